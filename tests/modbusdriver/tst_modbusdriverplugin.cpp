#include <extensionsystem/pluginmanager.h>
#include <modbusdriver/modbusconnection.h>
#include <modbusdriver/modbusdriverplugin.h>
#include <testenv.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using ModbusDriver::Internal::ModbusDriverPlugin;
using ModbusDriver::ModbusDriverCore::ModbusConnection;

class TestModbusDriverPlugin : public QObject {
    Q_OBJECT

private slots:
    void loadsAndKeepsTheRegistry();
};

void TestModbusDriverPlugin::loadsAndKeepsTheRegistry()
{
    // Only our plug-in in the folder, so the test does not depend on the others. A hard link (the
    // manager skips symbolic ones) is the very library this test links, not a second copy of it.
    QTemporaryDir folder(TestEnv::binaryDir() + QStringLiteral("/modbusdriverplugin-XXXXXX"));
    const QByteArray library = QFile::encodeName(TestEnv::pluginDir() + QStringLiteral("/libmodbusdriver.so"));
    const QByteArray linked = QFile::encodeName(folder.filePath(QStringLiteral("libmodbusdriver.so")));
    QCOMPARE(::link(library.constData(), linked.constData()), 0);
    ExtensionSystem::PluginManager manager;
    manager.setPluginPaths({folder.path()});
    manager.loadPlugins();
    QVERIFY2(manager.errors().isEmpty(), qPrintable(manager.errors().join('\n')));
    ExtensionSystem::PluginSpec* spec = manager.specForPlugin(QStringLiteral("ModbusDriver"));
    QVERIFY(spec);
    QCOMPARE(spec->version(), QStringLiteral("5.48.00"));
    QCOMPARE(spec->category(), QStringLiteral("TV19Vort_Config"));
    QVERIFY(!spec->isRequired());
    QCOMPARE(spec->state(), ExtensionSystem::PluginSpec::Running);
    ModbusDriverPlugin* plugin = ModbusDriverPlugin::instance();
    QVERIFY(plugin);
    QCOMPARE(static_cast<ExtensionSystem::IPlugin*>(plugin), spec->plugin());

    auto* first = new ModbusConnection;
    ModbusConnection second;
    plugin->connectDriver(first);
    plugin->connectDriver(first);
    plugin->connectDriver(&second);
    QCOMPARE(plugin->connections(), (QList<ModbusConnection*>{first, &second}));
    plugin->disconnectDriver(&second);
    QCOMPARE(plugin->connections(), QList<ModbusConnection*>{first});
    delete first; // never disconnected: it must not stay listed
    QVERIFY(plugin->connections().isEmpty());

    manager.shutdown();
    QVERIFY(!ModbusDriverPlugin::instance());
}

QTEST_GUILESS_MAIN(TestModbusDriverPlugin)
#include "tst_modbusdriverplugin.moc"
