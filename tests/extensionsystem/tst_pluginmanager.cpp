/*
 * Drives a real PluginManager over the test plug-ins in the folder named by TEST_PLUGIN_DIR. It
 * checks the order of lifecycle calls, how failed and unresolvable plug-ins are reported, which
 * metadata fields are read, and how a wanted version is matched against a plug-in's Version and
 * CompatVersion. The test plug-ins report into the application's pluginLog property, which is
 * emptied before each test.
 */
#include <extensionsystem/iplugin.h>
#include <extensionsystem/pluginmanager.h>
#include <extensionsystem/pluginspec.h>

#include <QtTest>

using ExtensionSystem::PluginManager;
using ExtensionSystem::PluginSpec;

class TestPluginManager : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs init before every test function, so each test sees only its own log entries.
    void init() { QCoreApplication::instance()->setProperty("pluginLog", QStringList()); }

    void lifecycleRunsInDependencyOrder()
    {
        {
            PluginManager manager;
            manager.setPluginPaths({qEnvironmentVariable("TEST_PLUGIN_DIR")});
            manager.loadPlugins();
            // The expected log has alpha initialized before beta, and extensionsInitialized then
            // running in the opposite order.
            QCOMPARE(QCoreApplication::instance()->property("pluginLog").toStringList(),
                     QStringList({"alpha:init", "beta:init", "beta:extensions", "alpha:extensions"}));
            manager.shutdown();
            // Calling shutdown twice must still yield only one shutdown entry per plug-in, as the
            // check below shows.
            manager.shutdown();
        }
        // mid(4) skips the four start-up entries. What remains must be exactly beta then alpha, so
        // neither the second shutdown nor destroying the manager at the closing brace may log
        // again.
        QCOMPARE(QCoreApplication::instance()->property("pluginLog").toStringList().mid(4),
                 QStringList({"beta:shutdown", "alpha:shutdown"}));
    }

    void brokenAndUnresolvedPluginsAreNamed()
    {
        PluginManager manager;
        manager.setPluginPaths({qEnvironmentVariable("TEST_PLUGIN_DIR")});
        manager.loadPlugins();
        PluginSpec* gamma = manager.specForPlugin(QStringLiteral("Gamma"));
        QVERIFY(gamma);
        // Gamma must have a spec yet end Failed with no plug-in instance, while Beta below still
        // reaches Running.
        QCOMPARE(gamma->state(), PluginSpec::Failed);
        QVERIFY(!gamma->plugin());
        const QString errors = manager.errors().join(QLatin1Char('\n'));
        QVERIFY2(errors.contains(QLatin1String("Gamma")) && errors.contains(QLatin1String("Omega")),
                 qPrintable(errors));
        // The broken library must be reported by its file name.
        QVERIFY2(errors.contains(QLatin1String("libtestplugin_broken.so")), qPrintable(errors));
        QCOMPARE(manager.specForPlugin(QStringLiteral("Beta"))->state(), PluginSpec::Running);
    }

    void metadataIsRead()
    {
        PluginManager manager;
        manager.setPluginPaths({qEnvironmentVariable("TEST_PLUGIN_DIR")});
        // Only the specs are parsed and no library is loaded, hence there is no plugin() instance
        // at the end.
        manager.readMetaDataOnly();
        PluginSpec* alpha = manager.specForPlugin(QStringLiteral("Alpha"));
        QVERIFY(alpha);
        QCOMPARE(alpha->version(), QStringLiteral("1.2.0"));
        QCOMPARE(alpha->compatVersion(), QStringLiteral("1.0.0"));
        QVERIFY(alpha->isRequired());
        QCOMPARE(alpha->category(), QStringLiteral("Test"));
        QCOMPARE(alpha->license(), QStringLiteral("none"));
        QCOMPARE(alpha->argumentDescriptions().size(), 1);
        QCOMPARE(alpha->argumentDescriptions().first().parameter, QStringLiteral("color"));
        QVERIFY(!alpha->plugin());
    }

    void versionRanges_data()
    {
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<bool>("provided");
        // The spec provides Alpha from CompatVersion 1.0.0 up to Version 1.2.0, both ends
        // included; 1.3 lies above that range and 0.9.9 below it.
        QTest::newRow("exact") << "1.2.0" << true;
        QTest::newRow("compat lower bound") << "1.0.0" << true;
        QTest::newRow("between") << "1.1.5" << true;
        QTest::newRow("too new") << "1.3" << false;
        QTest::newRow("too old") << "0.9.9" << false;
        // An empty wanted version matches any version.
        QTest::newRow("any") << "" << true;
    }
    void versionRanges()
    {
        QFETCH(QString, wanted);
        QFETCH(bool, provided);
        PluginSpec spec;
        QJsonObject meta{
            {"IID", "app.Plugin"},
            {"MetaData", QJsonObject{{"Name", "Alpha"}, {"Version", "1.2.0"}, {"CompatVersion", "1.0.0"}}}};
        QVERIFY(spec.readMetaData(QStringLiteral("x"), meta));
        QCOMPARE(spec.provides(QStringLiteral("Alpha"), wanted), provided);
    }
};

QTEST_GUILESS_MAIN(TestPluginManager)
#include "tst_pluginmanager.moc"
