/*
 * Installs the build tree with cmake --install into a temporary prefix once, in initTestCase, and
 * then examines only that prefix. The layout and desktop-entry tests look at files. The plug-in
 * test compares the installed plug-in folder with the build's. ldd is run on each installed binary
 * to see where its libraries resolve. The installed program is then started in its check mode, and
 * its printed report is matched against the prefix's paths. Every child process goes through run,
 * which strips variables that could lead back into the build tree.
 */
#include "testenv.h"

#include <QProcess>
#include <QSettings>
#include <QtTest>

namespace {

QProcessEnvironment cleanEnvironment()
{
    // Nothing may point back into the build or source tree: the installed program finds its parts by itself.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Any of these variables could point the program or the dynamic loader at the build or source
    // tree and hide a broken installed layout.
    for (const char* name :
         {"TV_PLUGIN_DIR", "TV_DATA_DIR", "TV_SOURCE_DIR", "TV_BINARY_DIR", "LD_LIBRARY_PATH", "QT_PLUGIN_PATH"})
        environment.remove(QLatin1String(name));
    // The offscreen platform lets the GUI program run without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

QString run(const QString& program, const QStringList& arguments, int* exitCode)
{
    QProcess process;
    process.setProcessEnvironment(cleanEnvironment());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // Waits up to 240 s. On timeout the process is killed and reaped, and the caller sees -1.
    if (!process.waitForFinished(240000)) {
        process.kill();
        process.waitForFinished();
        *exitCode = -1;
    } else {
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
    // Output is read only after the process has ended. With merged channels it holds both streams.
    return QString::fromLocal8Bit(process.readAll());
}

QStringList sharedLibraries(const QString& dir)
{
    // Sorting by name makes the lists of two folders compare equal when the folders hold the same
    // files.
    return QDir(dir).entryList({QStringLiteral("*.so")}, QDir::Files, QDir::Name);
}

} // namespace

// Installs the build into a fresh prefix and runs the installed program from there.
class TestInstall : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_prefixDir.isValid());
        // The canonical path resolves links in the temporary folder, so it matches the paths that
        // the installed program prints and that ldd reports.
        m_prefix = QDir(m_prefixDir.path()).canonicalPath();
        int exitCode = 0;
        // TV_CMAKE names the cmake program. If this check fails, Qt Test skips every later test
        // function, because a failing initTestCase ends the run.
        const QString output =
            run(qEnvironmentVariable("TV_CMAKE"),
                {QStringLiteral("--install"), TestEnv::binaryDir(), QStringLiteral("--prefix"), m_prefix}, &exitCode);
        QVERIFY2(exitCode == 0, qPrintable(output));
    }

    void layout_data()
    {
        QTest::addColumn<QString>("path");
        // Each path is relative to the prefix and becomes its own row, named by the path.
        for (const char* path :
             {"bin/tv19vort-config", "bin/mbtool", "lib/tv19vort-config/libextensionsystem.so",
              "lib/tv19vort-config/plugins/libcore.so", "lib/tv19vort-config/plugins/libflowmeter.so",
              "share/tv19vort-config/data/TV19Vort_Config/configmodules/tagbasemanager/base_v19.19.xml",
              "share/tv19vort-config/translations/platform_ru.qm", "share/tv19vort-config/translations/flowmeter_ru.qm",
              "share/tv19vort-config/translations/data_ru.qm", "share/applications/tv19vort-config.desktop",
              "share/icons/hicolor/scalable/apps/tv19vort-config.svg",
              "share/icons/hicolor/64x64/apps/tv19vort-config.png",
              "share/icons/hicolor/256x256/apps/tv19vort-config.png", "share/doc/tv19vort-config/ports.md"})
            QTest::newRow(path) << QString::fromLatin1(path);
    }
    void layout()
    {
        QFETCH(QString, path);
        QVERIFY2(QFileInfo::exists(m_prefix + QLatin1Char('/') + path), qPrintable(path));
    }

    // Every plug-in the build makes is installed, also one added later; the libraries they and the program link are
    // checked below.
    void everyPluginIsInstalled()
    {
        // Comparing with the build's plug-in folder catches a plug-in that the build makes but the
        // install rules leave out.
        QCOMPARE(sharedLibraries(m_prefix + QStringLiteral("/lib/tv19vort-config/plugins")),
                 sharedLibraries(TestEnv::binaryDir() + QStringLiteral("/lib/tv19vort-config/plugins")));
    }

    // Each installed binary resolves our libraries inside the prefix, none from the build tree.
    void librariesResolveInsideThePrefix()
    {
        QStringList binaries{m_prefix + QStringLiteral("/bin/tv19vort-config"),
                             m_prefix + QStringLiteral("/bin/mbtool")};
        const QString plugins = m_prefix + QStringLiteral("/lib/tv19vort-config/plugins/");
        // The program, the tool and every installed plug-in all go through ldd.
        for (const QString& name : sharedLibraries(plugins))
            binaries << plugins + name;
        const QString buildTree = QDir(TestEnv::binaryDir()).canonicalPath();
        for (const QString& binary : qAsConst(binaries)) {
            int exitCode = 0;
            const QString output = run(QStringLiteral("ldd"), {binary}, &exitCode);
            QVERIFY2(exitCode == 0, qPrintable(binary + QLatin1Char('\n') + output));
            // "not found" means the loader could not resolve a library. The build tree's path in
            // the output means a library was resolved from outside the prefix.
            QVERIFY2(!output.contains(QStringLiteral("not found")), qPrintable(binary + QLatin1Char('\n') + output));
            QVERIFY2(!output.contains(buildTree), qPrintable(binary + QLatin1Char('\n') + output));
        }
    }

    void desktopEntryNamesInstalledFiles()
    {
        // The desktop entry is read with the INI parser, so its group and key form "Desktop
        // Entry/Exec".
        const QSettings entry(m_prefix + QStringLiteral("/share/applications/tv19vort-config.desktop"),
                              QSettings::IniFormat);
        const QString exec = entry.value(QStringLiteral("Desktop Entry/Exec")).toString();
        const QString icon = entry.value(QStringLiteral("Desktop Entry/Icon")).toString();
        // Only the first word of Exec is the program. The Icon name must match a 256x256 PNG in
        // the prefix.
        QVERIFY(QFileInfo::exists(m_prefix + QStringLiteral("/bin/") + exec.section(QLatin1Char(' '), 0, 0)));
        QVERIFY(QFileInfo::exists(m_prefix + QStringLiteral("/share/icons/hicolor/256x256/apps/") + icon +
                                  QStringLiteral(".png")));
    }

    // The check mode loads every plug-in, names the configuration set and the translations it found, and exits.
    void installedProgramFindsItsParts()
    {
        TestEnv env;
        // Setting OverrideLanguage to ru before the run makes the report name the Russian
        // translations.
        QSettings settings(env.settingsPath() + QStringLiteral("/tv19vort-config.ini"), QSettings::IniFormat);
        settings.setValue(QStringLiteral("General/OverrideLanguage"), QStringLiteral("ru"));
        settings.sync();
        int exitCode = 0;
        const QString output = run(m_prefix + QStringLiteral("/bin/tv19vort-config"),
                                   {QStringLiteral("-check"), QStringLiteral("-settingspath"), env.settingsPath(),
                                    QStringLiteral("-workpath"), env.workPath()},
                                   &exitCode);
        QVERIFY2(exitCode == 0, qPrintable(output));
        const QString plugins = m_prefix + QStringLiteral("/lib/tv19vort-config/plugins/");
        // Each installed plug-in must be reported as loaded from its installed path.
        for (const QString& name : sharedLibraries(plugins))
            QVERIFY2(output.contains(QStringLiteral(": loaded (%1%2)").arg(plugins, name)),
                     qPrintable(name + QLatin1Char('\n') + output));
        QVERIFY2(output.contains(QStringLiteral("Plug-in FlowMeter ")), qPrintable(output));
        QVERIFY2(
            output.contains(
                QStringLiteral("Configuration set: %1/share/tv19vort-config/data/TV19Vort_Config\n").arg(m_prefix)),
            qPrintable(output));
        QVERIFY2(output.contains(QStringLiteral("Language: ru\n")), qPrintable(output));
        QVERIFY2(
            output.contains(
                QStringLiteral("Translation: %1/share/tv19vort-config/translations/flowmeter_ru.qm\n").arg(m_prefix)),
            qPrintable(output));
        // The Qt base translation must be found as well, wherever it lives.
        QVERIFY2(output.contains(QStringLiteral("qtbase_ru.qm")), qPrintable(output));
        // Check mode still installs the configuration set into the settings folder.
        QVERIFY(QFileInfo::exists(env.settingsPath() +
                                  QStringLiteral("/TV19Vort_Config/configmodules/tagbasemanager/base_v19.19.xml")));
    }

private:
    QTemporaryDir m_prefixDir;
    QString m_prefix;
};

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
