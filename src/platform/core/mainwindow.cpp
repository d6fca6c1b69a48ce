#include "mainwindow.h"
#include "actionmanager.h"
#include "icore.h"
#include "itoolbar.h"
#include "settingsdatabase.h"

#include <extensionsystem/pluginmanager.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>

namespace Core {
namespace Internal {

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
    , m_tabs(new QTabWidget(this))
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(tr("KORVAT-RV configurator"));
    setWindowIcon(QIcon(QStringLiteral(":/core/icons/tv19vort-config.png")));
    m_tabs->setObjectName(QStringLiteral("centralTabWidget"));
    m_tabs->setDocumentMode(true);
    setCentralWidget(m_tabs);
    setDockNestingEnabled(true);

    auto* menu = menuBar()->addMenu(tr("&File"));
    m_fileMenu = ActionManager::createMenu("App.Menu.File", menu);
    m_fileMenu->appendGroup("App.Group.File.Open");
    m_fileMenu->appendGroup("App.Group.File.Save");
    m_fileMenu->appendGroup("App.Group.File.Exit");
    auto* quit = new QAction(tr("E&xit"), this);
    quit->setShortcut(QKeySequence::Quit);
    connect(quit, &QAction::triggered, this, &QWidget::close);
    ActionManager::registerAction(quit, "App.Exit");
    m_fileMenu->addSeparator("App.Group.File.Exit");
    m_fileMenu->addAction(quit, "App.Group.File.Exit");
    statusBar()->setObjectName(QStringLiteral("statusBar"));

    if (auto* pm = ExtensionSystem::PluginManager::instance()) {
        connect(pm, &ExtensionSystem::PluginManager::objectAdded, this, &MainWindow::objectAdded);
        for (QObject* o : ExtensionSystem::PluginManager::allObjects())
            objectAdded(o);
    }
    resize(1400, 900);
}

MainWindow::~MainWindow() = default;

QString MainWindow::workPath() { return ICore::workPath(); }

void MainWindow::objectAdded(QObject* object)
{
    if (auto* toolBar = qobject_cast<IToolBar*>(object))
        addToolBar(Qt::TopToolBarArea, toolBar);
}

void MainWindow::addStatusWidget(QWidget* widget)
{
    if (widget)
        statusBar()->addPermanentWidget(widget);
}

void MainWindow::restoreState()
{
    SettingsDatabase* settings = ICore::settingsDatabase();
    if (!settings)
        return;
    settings->beginGroup(QStringLiteral("MainWindow"));
    restoreGeometry(settings->value(QStringLiteral("geometry")).toByteArray());
    QMainWindow::restoreState(settings->value(QStringLiteral("state")).toByteArray());
    settings->endGroup();
}

void MainWindow::saveState()
{
    SettingsDatabase* settings = ICore::settingsDatabase();
    if (!settings)
        return;
    settings->beginTransaction();
    settings->beginGroup(QStringLiteral("MainWindow"));
    settings->setValue(QStringLiteral("geometry"), saveGeometry());
    settings->setValue(QStringLiteral("state"), QMainWindow::saveState());
    settings->endGroup();
    settings->endTransaction();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    saveState();
    emit closing();
    event->accept();
    QApplication::closeAllWindows();
}

} // namespace Internal
} // namespace Core
