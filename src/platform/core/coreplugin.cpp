/*
 * Core plug-in that starts the application's services in a set order. It takes folder and port
 * options from the command line and creates ICore, installs the bundled configuration, installs
 * the decimal point filter, and creates ActionManager and then the main window. Start-up problems
 * are collected as notes and shown once the window is visible. Settings are synced at shutdown.
 */
#include "coreplugin.h"
#include "actionmanager.h"
#include "configinstaller.h"
#include "decimalpointfilter.h"
#include "icore.h"
#include "mainwindow.h"
#include "prompter.h"
#include "settingsdatabase.h"

#include <QDebug>
#include <QDir>
#include <QStandardPaths>
#include <QTimer>

namespace Core {
namespace Internal {

namespace {
QString optionValue(const QStringList& arguments, const QString& option)
{
    // The value is the argument right after the option: ["-workpath", "D"] gives "D", and an
    // option given last, with nothing after it, gives an empty string.
    const int i = arguments.indexOf(option);
    return i >= 0 && i + 1 < arguments.size() ? arguments.at(i + 1) : QString();
}
} // namespace

CorePlugin::CorePlugin() = default;

CorePlugin::~CorePlugin()
{
    // Deleted in reverse order of creation, so the window goes before the action manager and the
    // core it uses.
    delete m_mainWindow;
    delete m_actionManager;
    delete m_core;
}

QString CorePlugin::defaultSettingsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/tv19vort-config");
}

QString CorePlugin::defaultWorkPath()
{
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when the system reports no documents folder.
    if (documents.isEmpty())
        documents = QDir::homePath();
    return documents + QStringLiteral("/TV19Vort");
}

bool CorePlugin::initialize(const QStringList& arguments, QString* errorString)
{
    Q_UNUSED(errorString)
    QString settingsPath = optionValue(arguments, QStringLiteral("-settingspath"));
    QString workPath = optionValue(arguments, QStringLiteral("-workpath"));
    if (settingsPath.isEmpty())
        settingsPath = defaultSettingsPath();
    if (workPath.isEmpty())
        workPath = defaultWorkPath();
    QDir().mkpath(workPath);

    // ICore must exist before the installer below, whose folders come from its static accessors,
    // which return empty without it.
    m_core = new ICore(settingsPath, workPath);
    m_core->setStartPort(optionValue(arguments, QStringLiteral("-port")).trimmed());
    if (!ICore::settingsDatabase()->movedAsideFile().isEmpty())
        m_notes << tr("The settings could not be read and were moved to %1. The program starts with default settings.")
                       .arg(QDir::toNativeSeparators(ICore::settingsDatabase()->movedAsideFile()));

    // Install errors are only reported as notes; start-up continues either way.
    ConfigInstaller installer(ICore::resourcePath() + QStringLiteral("/TV19Vort_Config"),
                              ICore::settingsPath() + QStringLiteral("/TV19Vort_Config"));
    if (!installer.install())
        m_notes << installer.errors();

    DecimalPointFilter::install();
    // Created before the main window, whose constructor registers its menu and actions through the
    // manager's static functions.
    m_actionManager = new ActionManager;
    m_mainWindow = new MainWindow;
    m_core->setMainWindow(m_mainWindow);
    return true;
}

void CorePlugin::extensionsInitialized()
{
    // The layout is restored before showing, so the window first appears at its saved or default
    // size.
    m_mainWindow->restoreState();
    m_mainWindow->show();
    if (m_notes.isEmpty())
        return;
    // Each note is also logged, so it is kept even when the message box is not seen.
    for (const QString& note : qAsConst(m_notes))
        qWarning().noquote() << note;
    // Said once the window is up, so the message has a parent to sit on.
    QTimer::singleShot(0, m_mainWindow, [this] {
        tell(m_mainWindow, tr("Warning"), m_notes.join(QLatin1Char('\n')), QMessageBox::Warning);
    });
}

ExtensionSystem::IPlugin::ShutdownFlag CorePlugin::aboutToShutdown()
{
    // Both stores are synced when present, so changes made in this session reach disk before the
    // plug-ins unload.
    if (ICore::settingsDatabase())
        ICore::settingsDatabase()->sync();
    if (ICore::settings())
        ICore::settings()->sync();
    return SynchronousShutdown;
}

} // namespace Internal
} // namespace Core
