// Host of the configurator: loads the plug-ins, shows the main window, stops cleanly on exit or signal.
#include <core/coreplugin.h>
#include <core/icore.h>
#include <core/mainwindow.h>
#include <core/translations.h>
#include <extensionsystem/pluginmanager.h>
#include <extensionsystem/pluginspec.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Socket pair used as a self-pipe: the signal handler writes into end 0 and the event loop watches
// end 1; both ends start at -1 before the pair is made.
int s_signalFds[2] = {-1, -1};

// Handler for SIGINT and SIGTERM that only passes one byte on to the event loop; the byte's value
// is never looked at.
void onSignal(int)
{
    const char byte = 1;
    // Only async-signal-safe work here; the event loop does the rest.
    [[maybe_unused]] const ssize_t n = ::write(s_signalFds[0], &byte, 1);
}

// SIGINT and SIGTERM close the main window, which takes the normal way out (settings written).
void installSignalHandlers(QObject* context)
{
    // Without the pair no handler is installed, so both signals keep their default action and
    // onSignal never writes to an unopened descriptor.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, s_signalFds) != 0)
        return;
    // The notifier is parented to context, so it lives as long as the application object passed
    // in.
    auto* notifier = new QSocketNotifier(s_signalFds[1], QSocketNotifier::Read, context);
    // Runs in the event loop: it closes an open modal dialog before the other windows, and quit
    // then ends app.exec even if a window stayed open.
    QObject::connect(notifier, &QSocketNotifier::activated, context, [] {
        char byte;
        // Reading the byte empties the socket, so the notifier does not fire again for the same
        // signal.
        [[maybe_unused]] const ssize_t n = ::read(s_signalFds[1], &byte, 1);
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
        QApplication::closeAllWindows();
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    // An empty mask blocks no further signals while the handler runs, and SA_RESTART makes system
    // calls interrupted by the signal resume instead of failing with EINTR.
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

// TV_PLUGIN_DIR wins when set and non-empty; otherwise the folder lies beside the executable's,
// e.g. a binary in <prefix>/bin gives <prefix>/lib/tv19vort-config/plugins as an absolute path.
QString pluginPath()
{
    const QString fromEnvironment = qEnvironmentVariable("TV_PLUGIN_DIR");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/tv19vort-config/plugins"))
        .absolutePath();
}

// Only the first occurrence of option counts; e.g. {app, -screenshot, a.png} gives a.png, while
// {app, -screenshot} with nothing after it gives an empty string.
QString optionValue(const QStringList& arguments, const QString& option)
{
    const int i = arguments.indexOf(option);
    return i >= 0 && i + 1 < arguments.size() ? arguments.at(i + 1) : QString();
}

// Window id 0 grabs the whole primary screen, not only this application's window; with no primary
// screen no file is written, but the application still closes and quits.
void scheduleScreenshot(const QString& file)
{
    // Long enough for the start-up search dialog to be on screen too.
    QTimer::singleShot(2500, qApp, [file] {
        QScreen* screen = QGuiApplication::primaryScreen();
        if (screen)
            screen->grabWindow(0).save(file);
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
        QApplication::closeAllWindows();
        QCoreApplication::quit();
    });
}

// The interface language is set before any plug-in builds a widget; the settings folder is the one the core
// plug-in will use.
QStringList installTranslations(const QStringList& arguments, QString* language)
{
    // The plug-ins are not loaded yet when this runs, so the option is read from the raw
    // arguments.
    QString settingsPath = optionValue(arguments, QStringLiteral("-settingspath"));
    if (settingsPath.isEmpty())
        settingsPath = Core::Internal::CorePlugin::defaultSettingsPath();
    *language = Core::Translations::effectiveLanguage(Core::Translations::configuredLanguage(settingsPath));
    // The list of installed translation files is returned for the -check report.
    return Core::Translations::install(*language);
}

// What an installation found: plug-ins, configuration set, translations. Fails when a plug-in did not load or
// the configuration set is missing.
int printCheck(const ExtensionSystem::PluginManager& manager, const QString& language, const QStringList& translations)
{
    QTextStream out(stdout);
    // An empty plug-in list already counts as incomplete; any plug-in with an error, or a missing
    // configuration set, makes the check fail too.
    bool complete = !manager.plugins().isEmpty();
    out << "Plug-in folder: " << pluginPath() << '\n';
    for (const ExtensionSystem::PluginSpec* spec : manager.plugins()) {
        out << "Plug-in " << spec->name() << ' ' << spec->version() << ": "
            << (spec->hasError() ? QStringLiteral("not loaded: %1").arg(spec->errorString()) : QStringLiteral("loaded"))
            << " (" << spec->filePath() << ")\n";
        complete = complete && !spec->hasError();
    }
    // The configuration set is looked for under the resource path; the configuration folder
    // printed below lies under the settings path and is not checked.
    const QString configurationSet = Core::ICore::resourcePath() + QStringLiteral("/TV19Vort_Config");
    const bool found = QFileInfo(configurationSet).isDir();
    complete = complete && found;
    out << "Configuration set: " << configurationSet << (found ? "" : " (missing)") << '\n';
    out << "Configuration folder: " << Core::ICore::settingsPath() << "/TV19Vort_Config\n";
    out << "Languages: " << Core::Translations::available().join(QStringLiteral(", ")) << '\n';
    out << "Language: " << language << '\n';
    for (const QString& file : translations)
        out << "Translation: " << file << '\n';
    return complete ? 0 : 1;
}

} // namespace

// Always returns 0, even when a plug-in is not loadable; that error is only printed next to its
// name.
int printVersions(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    ExtensionSystem::PluginManager manager;
    manager.setPluginPaths({pluginPath()});
    // Metadata only: printing versions needs neither a window nor a display.
    manager.readMetaDataOnly();
    QTextStream out(stdout);
    for (const ExtensionSystem::PluginSpec* spec : manager.plugins())
        out << spec->name() << ' ' << spec->version()
            << (spec->hasError() ? QStringLiteral(" (not loadable: %1)").arg(spec->errorString()) : QString()) << '\n';
    return 0;
}

int main(int argc, char* argv[])
{
    // -version is looked for before any QApplication exists, so it works without a display; it
    // counts at any position on the command line.
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "-version") == 0)
            return printVersions(argc, argv);
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tv19vort-config"));
    QApplication::setOrganizationName(QStringLiteral("TV19Vort"));
    QApplication::setApplicationVersion(QStringLiteral("5.48.00"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/app/tv19vort-config.png")));

    const QStringList arguments = QCoreApplication::arguments();

    // Plug-in paths and arguments are given to the manager before loadPlugins is called.
    ExtensionSystem::PluginManager manager;
    manager.setPluginPaths({pluginPath()});
    manager.setArguments(arguments);

    QString language;
    // Translations go in before loadPlugins, so widgets built while the plug-ins start already get
    // the chosen language.
    const QStringList translations = installTranslations(arguments, &language);
    manager.loadPlugins();
    // Load errors are printed but do not stop start-up; only an empty plug-in list does.
    for (const QString& error : manager.errors())
        QTextStream(stderr) << error << '\n';
    // -check is handled before the empty-list test, so a folder with no plug-ins still gets a full
    // report and exit code 1.
    if (arguments.contains(QStringLiteral("-check"))) {
        const int result = printCheck(manager, language, translations);
        manager.shutdown();
        return result;
    }
    if (manager.plugins().isEmpty()) {
        QTextStream(stderr) << QObject::tr("No plug-ins found in %1").arg(pluginPath()) << '\n';
        return 1;
    }
    // Handlers are installed only once the plug-ins are up, so a SIGINT before this point ends the
    // process with the default action.
    installSignalHandlers(&app);
    const QString screenshot = optionValue(arguments, QStringLiteral("-screenshot"));
    if (!screenshot.isEmpty())
        scheduleScreenshot(screenshot);
    // exec returns after quit, whether it came from the signal path, the screenshot path or the
    // last window closing; shutdown runs in each case.
    const int result = app.exec();
    manager.shutdown();
    return result;
}
