/*
 * The application's main window, with tabbed pages in the centre and docks around them. The
 * constructor builds the File, View and Help menus through ActionManager and adds toolbars from
 * the plug-in pool. Docks that plug-ins add are wrapped in scroll areas when their content asks
 * for too much room. restoreState() must run before the window is shown: it fits the docks, then
 * applies the saved geometry and state, or a default layout if none was applied. closeEvent()
 * saves them again.
 */
#include "mainwindow.h"
#include "actionmanager.h"
#include "icore.h"
#include "itoolbar.h"
#include "prompter.h"
#include "settingsdatabase.h"
#include "settingsdialog.h"

#include <extensionsystem/pluginmanager.h>
#include <extensionsystem/pluginspec.h>

#include <QAction>
#include <QApplication>
#include <QChildEvent>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QVector>
#include <QToolBar>

#include <algorithm>

namespace Core {
namespace Internal {

namespace {
// The most a dock may ask for before it scrolls: with the viewer beside it and the pages above, the window
// still fits a 1280 x 800 laptop screen.
constexpr int kDockMaximumMinimumWidth = 640;
// Same role as the width limit, for height.
constexpr int kDockMaximumMinimumHeight = 260;
// Room left on the first start for the window frame and a desktop panel; the window manager places it.
constexpr int kScreenMargin = 40;
} // namespace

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
    // The groups are declared in this order, so the entries put into them appear in this order
    // whatever order they are added in.
    m_fileMenu->appendGroup("App.Group.File.Open");
    m_fileMenu->appendGroup("App.Group.File.Save");
    m_fileMenu->appendGroup("App.Group.File.Exit");
    auto* settings = new QAction(tr("&Settings..."), this);
    settings->setObjectName(QStringLiteral("actionSettings"));
    connect(settings, &QAction::triggered, this, [this] {
        SettingsDialog dialog(this);
        Prompter::instance()->exec(&dialog);
    });
    ActionManager::registerAction(settings, "App.Settings");
    // Settings, the separator and Exit are each appended to the end of the Exit group, so the menu
    // ends with Settings, a separator line and Exit.
    m_fileMenu->addAction(settings, "App.Group.File.Exit");
    auto* quit = new QAction(tr("E&xit"), this);
    quit->setShortcut(QKeySequence::Quit);
    connect(quit, &QAction::triggered, this, &QWidget::close);
    ActionManager::registerAction(quit, "App.Exit");
    m_fileMenu->addSeparator("App.Group.File.Exit");
    m_fileMenu->addAction(quit, "App.Group.File.Exit");

    // Filled each time it opens, so docks that plug-ins add at any time are listed.
    m_viewMenu = menuBar()->addMenu(tr("&View"));
    m_viewMenu->setObjectName(QStringLiteral("menuView"));
    connect(m_viewMenu, &QMenu::aboutToShow, this, &MainWindow::fillViewMenu);

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    help->setObjectName(QStringLiteral("menuHelp"));
    auto* about = new QAction(tr("&About..."), this);
    about->setObjectName(QStringLiteral("actionAbout"));
    connect(about, &QAction::triggered, this, [this] { tell(this, tr("About"), aboutText()); });
    ActionManager::registerAction(about, "App.About");
    help->addAction(about);

    statusBar()->setObjectName(QStringLiteral("statusBar"));

    if (auto* pm = ExtensionSystem::PluginManager::instance()) {
        // Connected before the loop, so toolbars already in the pool are added by the loop and
        // later ones by the signal.
        connect(pm, &ExtensionSystem::PluginManager::objectAdded, this, &MainWindow::objectAdded);
        for (QObject* o : ExtensionSystem::PluginManager::allObjects())
            objectAdded(o);
    }
}

MainWindow::~MainWindow() = default;

QString MainWindow::workPath()
{
    return ICore::workPath();
}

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
    // Docks are wrapped before the saved state is applied, so it is applied to their final
    // widgets.
    fitDocks();
    SettingsDatabase* settings = ICore::settingsDatabase();
    bool restored = false;
    if (settings) {
        settings->beginGroup(QStringLiteral("MainWindow"));
        const QByteArray geometry = settings->value(QStringLiteral("geometry")).toByteArray();
        const QByteArray state = settings->value(QStringLiteral("state")).toByteArray();
        settings->endGroup();
        restored = !geometry.isEmpty() && restoreGeometry(geometry);
        // Restoring the state is attempted even when the geometry failed; the default layout is
        // used unless both succeed, including when nothing was saved.
        restored = QMainWindow::restoreState(state) && restored;
    }
    if (!restored)
        applyDefaultLayout();
}

// First start: the window fills the screen it opens on, the pages get most of the height and the docks at the
// bottom about a third.
void MainWindow::applyDefaultLayout()
{
    // Uses the primary screen, or an 800-pixel-high laptop size when there is none; a 1920 x 1080
    // area gives 1880 x 1040, grown to the minimum size hint if that is larger.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
    const QSize size = available.size() - QSize(kScreenMargin, kScreenMargin);
    resize(size.expandedTo(minimumSizeHint()));
    QList<QDockWidget*> bottom;
    QList<QDockWidget*> left;
    for (QDockWidget* dock : findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Floating docks keep their own size.
        if (dock->isFloating())
            continue;
        if (dockWidgetArea(dock) == Qt::BottomDockWidgetArea)
            bottom << dock;
        else if (dockWidgetArea(dock) == Qt::LeftDockWidgetArea)
            left << dock;
    }
    // One size per dock: Qt ignores the call when the lists differ in length.
    if (!bottom.isEmpty())
        resizeDocks(bottom, QVector<int>(bottom.size(), height() / 3).toList(), Qt::Vertical);
    if (!left.isEmpty())
        resizeDocks(left, QVector<int>(left.size(), width() / 3).toList(), Qt::Horizontal);
}

bool MainWindow::event(QEvent* event)
{
    if (event->type() == QEvent::ChildAdded) {
        if (auto* dock = qobject_cast<QDockWidget*>(static_cast<QChildEvent*>(event)->child())) {
            // The plug-in sets the dock's content after creating it: look once it had the chance.
            QTimer::singleShot(0, dock, [this, dock] { fitDock(dock); });
        }
    }
    return QMainWindow::event(event);
}

void MainWindow::fitDocks()
{
    for (QDockWidget* dock : findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly))
        fitDock(dock);
}

// A dock whose content asks for more than its share of a laptop screen scrolls instead of pushing the window, and
// with it the content's own edges, off the screen.
void MainWindow::fitDock(QDockWidget* dock)
{
    QWidget* content = dock->widget();
    // An absent widget is skipped, and so is one that is already a scroll area, so fitting a dock
    // twice, from restoreState() and the timer, wraps it only once.
    if (!content || qobject_cast<QScrollArea*>(content))
        return;
    const QSize needed = content->minimumSizeHint().expandedTo(content->minimumSize());
    // Content needing 700 x 200 exceeds the 640 width limit and is wrapped; 600 x 250 stays as it
    // is.
    if (needed.width() <= kDockMaximumMinimumWidth && needed.height() <= kDockMaximumMinimumHeight)
        return;
    auto* scroll = new QScrollArea(dock);
    scroll->setObjectName(dock->objectName() + QStringLiteral("ScrollArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The scroll area replaces the content in the dock first, then takes the content as its own
    // widget.
    dock->setWidget(scroll);
    scroll->setWidget(content);
}

void MainWindow::fillViewMenu()
{
    // Rebuilt from the current children on every opening, so docks and toolbars are listed by
    // title in the user's locale order.
    m_viewMenu->clear();
    auto byTitle = [](const QWidget* a, const QWidget* b) {
        return a->windowTitle().localeAwareCompare(b->windowTitle()) < 0;
    };
    QList<QDockWidget*> docks = findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly);
    std::sort(docks.begin(), docks.end(), byTitle);
    for (QDockWidget* dock : qAsConst(docks))
        m_viewMenu->addAction(dock->toggleViewAction());
    QList<QToolBar*> toolBars = findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly);
    std::sort(toolBars.begin(), toolBars.end(), byTitle);
    // A separator only when both kinds are listed, so an empty section leaves no stray line.
    if (!docks.isEmpty() && !toolBars.isEmpty())
        m_viewMenu->addSeparator();
    for (QToolBar* toolBar : qAsConst(toolBars))
        m_viewMenu->addAction(toolBar->toggleViewAction());
}

QString MainWindow::aboutText() const
{
    QStringList plugins;
    if (const ExtensionSystem::PluginManager* manager = ExtensionSystem::PluginManager::instance()) {
        for (const ExtensionSystem::PluginSpec* spec : manager->plugins()) {
            QString line = spec->name() + QLatin1Char(' ') + spec->version();
            // Plug-ins that failed to load are still listed, with their error.
            if (spec->hasError())
                line += QLatin1Char(' ') + tr("(not loaded: %1)").arg(spec->errorString());
            plugins << line;
        }
    }
    if (plugins.isEmpty())
        plugins << tr("none");
    return tr("KORVAT-RV configurator %1\n\nPlug-ins:\n%2\n\nSettings folder: %3\nWork path: %4")
        .arg(QApplication::applicationVersion(), plugins.join(QLatin1Char('\n')),
             QDir::toNativeSeparators(ICore::settingsPath()), QDir::toNativeSeparators(ICore::workPath()));
}

void MainWindow::saveState()
{
    SettingsDatabase* settings = ICore::settingsDatabase();
    if (!settings)
        return;
    // The geometry and state are written inside one transaction of the settings database.
    settings->beginTransaction();
    settings->beginGroup(QStringLiteral("MainWindow"));
    settings->setValue(QStringLiteral("geometry"), saveGeometry());
    settings->setValue(QStringLiteral("state"), QMainWindow::saveState());
    settings->endGroup();
    settings->endTransaction();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Saved before emitting closing(), so the layout is stored before any handler of the signal
    // runs.
    saveState();
    emit closing();
    event->accept();
    // Closing the main window also closes every other top-level window.
    QApplication::closeAllWindows();
}

} // namespace Internal
} // namespace Core
