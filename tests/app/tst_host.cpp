/*
 * Starts the built host program as a child process against a fresh TestEnv folder pair and checks
 * what it leaves behind. startHost waits until the configuration set's install manifest appears,
 * then lets the host settle before the test signals it. The tests then reopen the same settings
 * database to see what was saved on termination, or what was created after a damaged store was
 * moved aside. The version test runs the program with -version only and reads its standard output.
 */
#include "testenv.h"

#include <core/settingsdatabase.h>

#include <QProcess>
#include <QtTest>

#include <csignal>

namespace {
QString hostPath() { return TestEnv::binaryDir() + QStringLiteral("/bin/tv19vort-config"); }

// Starts the host in the fixture's folders and waits until the core has installed the configuration set.
bool startHost(QProcess& host, const TestEnv& env)
{
    // The offscreen platform lets the host open its window without a display.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    host.setProcessEnvironment(environment);
    // Merged channels make readAll return both output streams, which the tests print on failure.
    host.setProcessChannelMode(QProcess::MergedChannels);
    host.start(hostPath(), {QStringLiteral("-settingspath"), env.settingsPath(), QStringLiteral("-workpath"), env.workPath()});
    if (!host.waitForStarted())
        return false;
    const QString manifest = env.settingsPath() + QStringLiteral("/TV19Vort_Config/.installed-files.json");
    QElapsedTimer timer;
    timer.start();
    // Polls every 20 ms for at most 20 s. The manifest file is taken as the sign that the
    // configuration set is in place.
    while (!QFile::exists(manifest) && timer.elapsed() < 20000)
        QTest::qWait(20);
    // Let the event loop run: window shown, start-up search opened.
    QTest::qWait(1500);
    // Returns false if the manifest never appeared or if the host has already exited.
    return QFile::exists(manifest) && host.state() == QProcess::Running;
}
} // namespace

class TestHost : public QObject {
    Q_OBJECT
private slots:
    void terminationWritesSettings_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
    }
    void terminationWritesSettings()
    {
        QFETCH(int, signalNumber);
        TestEnv env;
        QProcess host;
        QVERIFY(startHost(host, env));
        ::kill(pid_t(host.processId()), signalNumber);
        QVERIFY(host.waitForFinished(20000));
        // A normal exit with code 0 shows that the signal led to an orderly shutdown rather than
        // the signal's default termination.
        QCOMPARE(host.exitStatus(), QProcess::NormalExit);
        QCOMPARE(host.exitCode(), 0);
        Core::SettingsDatabase settings(env.settingsPath(), QStringLiteral("tv19vort-config"));
        QVERIFY2(settings.contains(QStringLiteral("FlowMeter/PathArchive")), host.readAll().constData());
        QVERIFY(settings.contains(QStringLiteral("FlowMeter/FMB_SerialPortName")));
        QVERIFY(settings.contains(QStringLiteral("MainWindow/geometry")));
        // The tag base from the configuration set must also have been installed into the settings
        // folder.
        QVERIFY(QFile::exists(env.settingsPath() + QStringLiteral("/TV19Vort_Config/configmodules/tagbasemanager/base_v19.19.xml")));
    }

    void unreadableSettingsAreKept()
    {
        TestEnv env;
        const QString store = env.settingsPath() + QStringLiteral("/tv19vort-config.db");
        {
            QFile file(store);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The store file is filled with 8192 identical bytes before the host starts, so it
            // cannot be opened as a database.
            file.write(QByteArray(8192, '\x5a'));
        }
        QProcess host;
        QVERIFY(startHost(host, env));
        ::kill(pid_t(host.processId()), SIGTERM);
        QVERIFY(host.waitForFinished(20000));
        const QString output = QString::fromLocal8Bit(host.readAll());
        QVERIFY2(output.contains(QLatin1String("could not be read")), qPrintable(output));
        // Exactly one moved-aside copy must exist and must hold the bytes as written. The store
        // opened afterwards reports no further move and holds saved settings.
        const QStringList aside = QDir(env.settingsPath()).entryList({QStringLiteral("tv19vort-config.db.unreadable-*")});
        QCOMPARE(aside.size(), 1);
        QFile kept(env.settingsPath() + QLatin1Char('/') + aside.first());
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray(8192, '\x5a'));
        Core::SettingsDatabase settings(env.settingsPath(), QStringLiteral("tv19vort-config"));
        QVERIFY(settings.movedAsideFile().isEmpty());
        QVERIFY(settings.contains(QStringLiteral("FlowMeter/PathArchive")));
    }

    void versionListsPlugins()
    {
        QProcess host;
        host.start(hostPath(), {QStringLiteral("-version")});
        QVERIFY(host.waitForFinished(20000));
        const QString output = QString::fromUtf8(host.readAllStandardOutput());
        // Every listed plug-in must appear with its version, and none may be reported as not
        // loadable.
        for (const char* name : {"Core 5.48.00", "ModbusDriver 5.48.00", "TagBaseManager 5.48.00", "FlowMeter 5.48.00"})
            QVERIFY2(output.contains(QLatin1String(name)), qPrintable(output));
        QVERIFY2(!output.contains(QLatin1String("not loadable")), qPrintable(output));
    }
};

QTEST_MAIN(TestHost)
#include "tst_host.moc"
