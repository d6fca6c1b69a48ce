/*
 * Checks the flow-meter plugin as loaded by a PluginFixture into the core main window. It covers
 * which tabs, File-menu entries and toolbar appear at each access level, the defaults it writes to
 * an empty settings store, and how readSettings and writeSettings map store keys onto the pages.
 * It also covers how the settings dialog changes the plugin's flags and what metadata the built
 * shared library declares. Every slot but the metadata one builds its own fixture as a local, so
 * the plugin lives only as long as that slot.
 */
#include "pluginfixture.h"
#include "scriptedprompter.h"

#include <accesslevel/accesslevelplugin.h>
#include <core/coreplugin.h>
#include <core/icore.h>
#include <core/mainwindow.h>
#include <core/settingsdatabase.h>
#include <flowmeter/calibration/calibrationwidget.h>
#include <flowmeter/eeprom/eepromwidget.h>
#include <flowmeter/factorysettings/factorysettings.h>
#include <flowmeter/flowmeterplugin/flowmeterplugin.h>
#include <flowmeter/profiles/profilemanagement.h>
#include <flowmeter/widgets/flowmetertoolbar.h>
#include <modbusdriver/qmodbussettings.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QMenuBar>
#include <QPluginLoader>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

using FlowMeter::FlowMeterPlugin;

namespace {
// Casts the main window's central widget to QTabWidget; the result is null if the central widget
// is another type, and callers dereference it without checking.
QTabWidget* tabs()
{
    return qobject_cast<QTabWidget*>(Core::ICore::mainWindow()->centralWidget());
}

// Calls tabs() on every pass, so the titles reflect the tab widget as it is at the moment of the
// call, in tab order.
QStringList tabTitles()
{
    QStringList titles;
    for (int i = 0; i < tabs()->count(); ++i)
        titles << tabs()->tabText(i);
    return titles;
}

// A checked auto-exclusive radio button ignores setChecked(false), so exclusivity is switched off
// around the call; afterwards the group can have no button checked.
void uncheckAll(const QList<QRadioButton*>& buttons)
{
    for (QRadioButton* b : buttons) {
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
}
} // namespace

// Each private slot is a separate QtTest case, run in declaration order by QTEST_MAIN.
class TestFlowMeterPlugin : public QObject {
    Q_OBJECT
private slots:
    // Follows the page set and the plugin's wiring through access-level changes, then inspects the
    // File menu, toolbar and timers.
    void pagesToolbarAndMenu()
    {
        PluginFixture fixture;
        FlowMeterPlugin* plugin = fixture.plugin();
        QCOMPARE(FlowMeterPlugin::instance(), plugin);
        // The starting level "user" is applied before anything is shown.
        QCOMPARE(tabTitles(), QStringList({"Configurations"}));
        // At the starting level the export action exists but stays hidden.
        QVERIFY(!plugin->exportAction()->isVisible());
        // Raising the level to "service" appends three pages after "Configurations" and shows the
        // export action; the current index stays 0, so adding tabs does not switch pages.
        AccessLevel::AccessLevelPlugin::instance()->setCurrentAccessLevel(QStringLiteral("service"));
        QCOMPARE(tabTitles(), QStringList({"Configurations", "Calibration", "EEPROM", "Factory settings"}));
        QVERIFY(plugin->exportAction()->isVisible());
        QCOMPARE(tabs()->currentIndex(), 0);
        // Back to "user" and up again: the pages only ever live in the tabs, never as windows of their own.
        Core::ICore::mainWindow()->show();
        // Dropping to "user" and raising to "factory" must end with exactly four tabs, so
        // re-adding pages after removal creates no duplicates.
        AccessLevel::AccessLevelPlugin::instance()->setCurrentAccessLevel(QStringLiteral("user"));
        AccessLevel::AccessLevelPlugin::instance()->setCurrentAccessLevel(QStringLiteral("factory"));
        QCOMPARE(tabs()->count(), 4);
        // With tab 0 current, the other pages are hidden inside the tab widget, and none of them
        // is a top-level window.
        for (QWidget* page :
             {static_cast<QWidget*>(plugin->calibrationWidget()), static_cast<QWidget*>(plugin->eepromWidget()),
              static_cast<QWidget*>(plugin->factorySettings())})
            QVERIFY(!page->isVisible() && !page->isWindow());
        Core::ICore::mainWindow()->hide();
        // At "factory" level only the factory settings page is enabled among these four.
        QVERIFY(!plugin->profileManagement()->isEnabled());
        QVERIFY(!plugin->calibrationWidget()->isEnabled());
        QVERIFY(!plugin->eepromWidget()->isEnabled());
        QVERIFY(plugin->factorySettings()->isEnabled());
        // Pointer equality: the EEPROM page and profile management use the plugin's own connection
        // and settings objects, not copies.
        QVERIFY(plugin->modbusConnection());
        QCOMPARE(plugin->eepromWidget()->modbusConnection(), plugin->modbusConnection());
        QCOMPARE(plugin->profileManagement()->modbusSettings(), plugin->modbusSettings());

        // The first QMenu child of the menu bar is taken as the File menu; value(0) yields null
        // when there is none, hence the check.
        QMenu* file = Core::ICore::mainWindow()->menuBar()->findChildren<QMenu*>().value(0);
        QVERIFY(file);
        QStringList entries;
        for (QAction* a : file->actions())
            if (!a->isSeparator())
                entries << a->text();
        // Separators are skipped, and only the first three entries are fixed; more may follow.
        QCOMPARE(entries.mid(0, 3), QStringList({"Export", "Working folder", "Settings folder"}));
        QCOMPARE(plugin->toolBar()->parentWidget(), Core::ICore::mainWindow());
        QVERIFY(Core::ICore::mainWindow()->findChildren<FlowMeter::FlowMeterToolBar*>().contains(plugin->toolBar()));
        // The restart timer is created but not started; intervals are in milliseconds, 5000 and
        // 1000.
        QVERIFY(plugin->timerCheckRestart() && !plugin->timerCheckRestart()->isActive());
        QCOMPARE(plugin->timerCheckRestart()->interval(), 5000);
        QCOMPARE(plugin->timerWriteProtected()->interval(), 1000);
    }

    // aboutToShutdown deletes both timers, leaving their getters null, and clears the static
    // instance; a second call must then cope with the null timers.
    void shutdownTwiceIsHarmless()
    {
        PluginFixture fixture;
        FlowMeterPlugin* plugin = fixture.plugin();
        plugin->aboutToShutdown();
        QVERIFY(!plugin->timerCheckRestart() && !plugin->timerWriteProtected());
        QVERIFY(!FlowMeterPlugin::instance());
        plugin->aboutToShutdown();
        QVERIFY(!plugin->timerCheckRestart());
    }

    // With charts disabled in the fixture the toolbar and export action are still created, and the
    // starting level shows one tab.
    void withoutChartsTheRestStillExists()
    {
        PluginFixture::Options options;
        options.charts = false;
        PluginFixture fixture(options);
        QVERIFY(fixture.plugin()->toolBar());
        QVERIFY(fixture.plugin()->exportAction());
        QCOMPARE(tabs()->count(), 1);
    }

    // Reads the values the plugin uses when the store holds nothing, then checks what shutdown
    // writes back.
    void defaultsOnAnEmptyStore()
    {
        PluginFixture fixture;
        FlowMeterPlugin* plugin = fixture.plugin();
        const ModbusDriver::ModbusDriverCore::QModbusSettings& s = *plugin->modbusSettings();
        QCOMPARE(s.typeModbusClient(), 0);
        QCOMPARE(s.portName(), QStringLiteral("COM1"));
        QCOMPARE(s.portBaudRate(), 115200);
        QCOMPARE(s.portDataBits(), 8);
        QCOMPARE(s.portStopBits(), 1);
        QCOMPARE(s.portParity(), 0);
        // The default network address is kept in zero-padded dotted form.
        QCOMPARE(s.networkAddress(), QStringLiteral("127.000.000.001"));
        QCOMPARE(s.networkPort(), 502);
        QCOMPARE(s.modbusAddress(), 1);
        QCOMPARE(s.interFrameDelay(), 2000);
        QCOMPARE(s.numberOfRetries(), 3);
        QCOMPARE(s.timeout(), 500);
        QVERIFY(!s.enableDTR());
        QCOMPARE(s.DTRDelay(), 30);
        QVERIFY(s.enableRTS() && s.RTSPolarity() && s.enableDebugPortCommand());
        QVERIFY(!plugin->autoUpdate() && plugin->autoUpdateConnect() && !plugin->enableArchive());
        QCOMPARE(plugin->flowmeterModelName(), QStringLiteral("flowmeter"));
        FlowMeter::CalibrationWidget* page = plugin->calibrationWidget();
        QVERIFY(page->groupBoxSyncSignal()->isChecked());
        // No rig port stored: the first port this system lists, never a name it lacks.
        QCOMPARE(page->comboBoxPortName()->currentText(),
                 page->comboBoxPortName()->count() > 0 ? page->comboBoxPortName()->itemText(0) : QString());
        // The sync-signal page starts on CTS with high polarity.
        QVERIFY(page->radioButtonCTS()->isChecked() && page->radioButtonHI()->isChecked());

        Core::SettingsDatabase* store = Core::ICore::settingsDatabase();
        // Shutting the fixture down makes the plugin save its settings; the file is then opened
        // with a separate SettingsDatabase on the same path and name.
        fixture.shutdown();
        Q_UNUSED(store)
        Core::SettingsDatabase reopened(fixture.env().settingsPath(), QStringLiteral("tv19vort-config"));
        reopened.beginGroup(QStringLiteral("FlowMeter"));
        // Archive and firmware folders default to the process's current directory.
        QCOMPARE(reopened.value(QStringLiteral("PathArchive")).toString(), QDir::currentPath());
        QCOMPARE(reopened.value(QStringLiteral("PathFirmWare")).toString(), QDir::currentPath());
        QCOMPARE(reopened.value(QStringLiteral("FMBFrameDelay")).toInt(), 2000);
        QCOMPARE(reopened.value(QStringLiteral("TypeSignal")).toInt(), 1);
        // An empty EEPROM path is not written at all, whereas exportPath is always present.
        QVERIFY(!reopened.contains(QStringLiteral("pathFileEEPROM")));
        QVERIFY(reopened.contains(QStringLiteral("exportPath")));
    }

    // Plants raw keys in the FlowMeter group, reads them into the plugin, then writes back and
    // checks the stored values.
    void settingsRoundTrip()
    {
        PluginFixture::Options options;
        // Extensions are not initialized, so readSettings is called explicitly on the planted
        // values.
        options.initializeExtensions = false;
        PluginFixture fixture(options);
        FlowMeterPlugin* plugin = fixture.plugin();
        Core::SettingsDatabase* store = Core::ICore::settingsDatabase();
        store->beginGroup(QStringLiteral("FlowMeter"));
        const QList<QPair<QString, QVariant>> stored = {{"FMB_type", 1},
                                                        {"FMB_SerialPortName", "/tmp/korvat-biv"},
                                                        {"FMB_SerialPortBaudrate", 9600},
                                                        {"FMB_SerialPortParity", 2},
                                                        {"FMB_SerialPortStopBit", 2},
                                                        {"FMBAddress", 17},
                                                        {"FMBTimeout", 900},
                                                        {"FMB_RTSEnable", false},
                                                        {"FMB_TCP_IP_Address", "10.0.0.5"},
                                                        {"TypeSignal", 3},
                                                        {"PolaritySignal", false},
                                                        {"PortSyncSignal", "ttyUSB1"},
                                                        {"pathFileEEPROM", "/data/eeprom.xlsx"},
                                                        {"pathFileFactorySettings", "/data/fs"},
                                                        {"calibPathFileQref", "/data/qref"},
                                                        {"exportPath", "/data/export"},
                                                        {"EnableArchive", true}};
        for (const auto& kv : stored)
            store->setValue(kv.first, kv.second);
        store->endGroup();

        // readSettings receives the database itself and opens the FlowMeter group on its own,
        // which is why the group was closed above.
        plugin->readSettings(store);
        const ModbusDriver::ModbusDriverCore::QModbusSettings& s = *plugin->modbusSettings();
        QCOMPARE(s.typeModbusClient(), 1);
        QCOMPARE(s.portName(), QStringLiteral("/tmp/korvat-biv"));
        QCOMPARE(s.portBaudRate(), 9600);
        QCOMPARE(s.portParity(), 2);
        QCOMPARE(s.portStopBits(), 2);
        QCOMPARE(s.modbusAddress(), 17);
        QVERIFY(!s.enableRTS());
        // TypeSignal 3 selects the DI radio button and PolaritySignal false selects LO.
        QVERIFY(plugin->calibrationWidget()->radioButtonDI()->isChecked());
        QVERIFY(plugin->calibrationWidget()->radioButtonLO()->isChecked());
        QCOMPARE(plugin->eepromWidget()->pathFileEEPROM(), QStringLiteral("/data/eeprom.xlsx"));
        QCOMPARE(plugin->exportPath(), QStringLiteral("/data/export"));
        // The calibration page receives the plugin's settings object, not a copy.
        QCOMPARE(plugin->calibrationWidget()->modbusSettings(), plugin->modbusSettings());

        // Empty page paths keep what is stored; no radio checked stores 0; neither polarity stores true.
        plugin->eepromWidget()->setPathFileEEPROM(QString());
        plugin->factorySettings()->setPathFileFactorySettings(QStringLiteral("/data/fs2"));
        FlowMeter::CalibrationWidget* page = plugin->calibrationWidget();
        // Leaves all five signal buttons unchecked so writeSettings must take its fallback for
        // both the type and the polarity.
        uncheckAll({page->radioButtonCTS(), page->radioButtonDSR(), page->radioButtonDI(), page->radioButtonHI(),
                    page->radioButtonLO()});
        plugin->writeSettings(store);
        store->beginGroup(QStringLiteral("FlowMeter"));
        QCOMPARE(store->value(QStringLiteral("pathFileEEPROM")).toString(), QStringLiteral("/data/eeprom.xlsx"));
        QCOMPARE(store->value(QStringLiteral("pathFileFactorySettings")).toString(), QStringLiteral("/data/fs2"));
        QCOMPARE(store->value(QStringLiteral("TypeSignal")).toInt(), 0);
        QCOMPARE(store->value(QStringLiteral("PolaritySignal")).toBool(), true);
        // Keys that no page changed, including the TCP address and the reference-flow path, reach
        // the store unchanged.
        QCOMPARE(store->value(QStringLiteral("FMB_SerialPortName")).toString(), QStringLiteral("/tmp/korvat-biv"));
        QCOMPARE(store->value(QStringLiteral("FMB_TCP_IP_Address")).toString(), QStringLiteral("10.0.0.5"));
        QCOMPARE(store->value(QStringLiteral("calibPathFileQref")).toString(), QStringLiteral("/data/qref"));
        QCOMPARE(store->value(QStringLiteral("EnableArchive")).toBool(), true);
        // A signal type outside 1..3 leaves the radio buttons as they are.
        store->setValue(QStringLiteral("TypeSignal"), 7);
        store->endGroup();
        // DSR is checked before reading so the test can see that TypeSignal 7 leaves it checked.
        page->radioButtonDSR()->setChecked(true);
        plugin->readSettings(store);
        QVERIFY(page->radioButtonDSR()->isChecked());
        // A null store must be tolerated by writeSettings without touching anything.
        plugin->writeSettings(nullptr);
    }

    // The prompter answers the dialog named UpdateDataSettingsDialog by running the lambda on it;
    // the lambda's return value is the dialog's outcome.
    void settingsDialog()
    {
        PluginFixture fixture;
        FlowMeterPlugin* plugin = fixture.plugin();
        ScriptedPrompter prompter;
        prompter.expectDialog(QStringLiteral("UpdateDataSettingsDialog"), [](QDialog* dialog) {
            // click() toggles the box rather than setting it, so archiving ends up on only because
            // the fresh plugin starts with it off.
            dialog->findChild<QCheckBox*>(QStringLiteral("checkBoxEnableArhiving"))->click();
            dialog->findChild<QLineEdit*>(QStringLiteral("lineEditPath"))->setText(QStringLiteral("/archive"));
            dialog->findChild<QCheckBox*>(QStringLiteral("checkBoxAutoUpdate"))->setChecked(true);
            return int(QDialog::Accepted);
        });
        plugin->onSettingsUpdate();
        QVERIFY(plugin->enableArchive() && plugin->autoUpdate());
        QCOMPARE(plugin->pathArchive(), QStringLiteral("/archive"));
        // A rejected dialog discards the edits: autoUpdate stays true even though its box was
        // unchecked.
        prompter.expectDialog(QStringLiteral("UpdateDataSettingsDialog"), [](QDialog* dialog) {
            dialog->findChild<QCheckBox*>(QStringLiteral("checkBoxAutoUpdate"))->setChecked(false);
            return int(QDialog::Rejected);
        });
        plugin->onSettingsUpdate();
        QVERIFY(plugin->autoUpdate());
        // The prompter collects mismatches between expected and actual dialogs as text; an empty
        // string means none occurred.
        QVERIFY2(prompter.problems().isEmpty(), qPrintable(prompter.problems()));
    }

    // QPluginLoader::metaData reads the JSON embedded in the library without loading the plugin.
    void metadataOfTheBuiltPlugin()
    {
        QPluginLoader loader(TestEnv::pluginDir() + QStringLiteral("/libflowmeter.so"));
        const QJsonObject meta = loader.metaData();
        QCOMPARE(meta.value(QStringLiteral("IID")).toString(), QStringLiteral("app.Plugin"));
        QCOMPARE(meta.value(QStringLiteral("className")).toString(), QStringLiteral("FlowMeterPlugin"));
        const QJsonObject data = meta.value(QStringLiteral("MetaData")).toObject();
        QCOMPARE(data.value(QStringLiteral("Name")).toString(), QStringLiteral("FlowMeter"));
        QCOMPARE(data.value(QStringLiteral("Version")).toString(), QStringLiteral("5.48.00"));
        QCOMPARE(data.value(QStringLiteral("CompatVersion")).toString(), QStringLiteral("5.48.00"));
        QCOMPARE(data.value(QStringLiteral("Required")).toBool(), true);
        QCOMPARE(data.value(QStringLiteral("Category")).toString(), QStringLiteral("TV19Vort_Config"));
        QCOMPARE(data.value(QStringLiteral("Description")).toString(),
                 QStringLiteral("Модуль работы с вихривым расходомером."));
        QCOMPARE(data.value(QStringLiteral("License")).toString(), QString());
        QStringList dependencies;
        // Every dependency must require the same version as the plugin itself.
        for (const QJsonValue& d : data.value(QStringLiteral("Dependencies")).toArray()) {
            QCOMPARE(d.toObject().value(QStringLiteral("Version")).toString(), QStringLiteral("5.48.00"));
            dependencies << d.toObject().value(QStringLiteral("Name")).toString();
        }
        // QStringList comparison is ordered, so the dependency order is part of the check.
        QCOMPARE(dependencies, QStringList({"Core", "ModbusDriver", "DataBaseDriver", "TagBaseManager", "DataViewer",
                                            "Charts", "AccessLevel"}));
        QCOMPARE(data.value(QStringLiteral("Arguments")).toArray().size(), 3);
    }
};

// QTEST_MAIN supplies main() with a QApplication; the .moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(TestFlowMeterPlugin)
#include "tst_flowmeterplugin.moc"
