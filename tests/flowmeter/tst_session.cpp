#include "devicesession.h"
#include "pluginfixture.h"
#include "scriptedprompter.h"

#include <accesslevel/accesslevelplugin.h>
#include <core/icore.h>
#include <dataviewer/dataviewerplugin.h>
#include <flowmeter/calibration/calibrationwidget.h>
#include <flowmeter/eeprom/eepromwidget.h>
#include <flowmeter/factorysettings/factorysettings.h>
#include <flowmeter/flowmeterplugin/flowmeterplugin.h>
#include <flowmeter/profiles/profilemanagement.h>
#include <flowmeter/searchdevice/searchdevicedialog.h>
#include <flowmeter/searchdevice/searchoption.h>
#include <flowmeter/widgets/flowmetertoolbar.h>
#include <flowmeter/widgets/lightboxwidget.h>
#include <modbusdriver/modbusconnection.h>
#include <osdnotification/osdnotificationplugin.h>
#include <tagbasemanager/basetag.h>
#include <tagbasemanager/tagbasemanagerplugin.h>
#include <tagbasemanager/tagbaseloader.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMainWindow>
#include <QSpinBox>
#include <QTreeWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using FlowMeter::FlowMeterPlugin;
using ModbusDriver::ModbusDriverCore::QModbusSettings;

namespace {
const int kReadTimeout = DeviceSession::readTimeoutMs;

using Session = DeviceSession;

// The search dialog on the plug-in's connection, set to look at the simulator's line.
struct Search {
    Search(Session& s, int firstAddress, int lastAddress)
        : dialog(s.plugin()->modbusConnection(), s.plugin()->modbusSettings())
    {
        dialog.findChild<QComboBox*>(QStringLiteral("comboBoxportName"))->setCurrentText(s.link);
        dialog.findChild<QSpinBox*>(QStringLiteral("spinBoxModbusLastAddress"))->setValue(lastAddress);
        dialog.findChild<QSpinBox*>(QStringLiteral("spinBoxModbusFirstAddress"))->setValue(firstAddress);
        dialog.findChild<QSpinBox*>(QStringLiteral("spinBoxTimeout"))->setValue(800);
        dialog.findChild<QSpinBox*>(QStringLiteral("spinBoxRetries"))->setValue(0);
    }
    void run() { dialog.findChild<QPushButton*>(QStringLiteral("pushButtonSearch"))->click(); }
    QTreeWidget* tree() const { return dialog.findChild<QTreeWidget*>(QStringLiteral("treeWidgetResultSearch")); }
    QPushButton* append() const { return dialog.findChild<QPushButton*>(QStringLiteral("pushButtonAppend")); }
    FlowMeter::SearchDeviceDialog dialog;
};

QStringList tabTitles()
{
    auto* tabs = qobject_cast<QTabWidget*>(Core::ICore::mainWindow()->centralWidget());
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i)
        titles << tabs->tabText(i);
    return titles;
}
} // namespace

class TestSession : public QObject {
    Q_OBJECT
private slots:
    void choosingADeviceReadsItWhole()
    {
        Session s;
        QVERIFY(s.started);
        FlowMeterPlugin* plugin = s.plugin();
        s.choose(s.device());
        QVERIFY(plugin->modbusConnection()->isRun());
        QVERIFY(plugin->lightBoxWidget());
        QVERIFY(plugin->lightBoxWidget()->isVisible());
        // A second choice while the overlay is up makes no second overlay.
        s.choose(s.device());
        QCOMPARE(Core::ICore::mainWindow()->findChildren<FlowMeter::LightBoxWidget*>().size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(s.ready(), kReadTimeout);
        QVERIFY(plugin->profileManagement()->isEnabled());
        QVERIFY(plugin->calibrationWidget()->isEnabled());
        QVERIFY(plugin->eepromWidget()->isEnabled());
        QVERIFY(plugin->eepromWidget()->isUpdateDate());
        QVERIFY(plugin->toolBar()->updateSettingsAction()->isEnabled());
        QCOMPARE(s.tag(QStringLiteral("tavo::SystemVariables::serialNumber"))->value().toULongLong(), 190001ull);
        QVERIFY2(s.prompter.problems().isEmpty(), qPrintable(s.prompter.problems()));

        // Polling runs while the button is down and the pages wait.
        TagBaseManager::Tag* counter = s.tag(QStringLiteral("tavo::ServiceVariables::uptimeCounter"));
        QVERIFY(counter);
        const qulonglong before = counter->value().toULongLong();
        plugin->toolBar()->runStopUpdateAction()->click();
        QVERIFY(!plugin->eepromWidget()->isEnabled());
        QVERIFY(!plugin->toolBar()->updateSettingsAction()->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(counter->value().toULongLong() > before, 5000);
        plugin->toolBar()->runStopUpdateAction()->click();
        QVERIFY(plugin->eepromWidget()->isEnabled());

        // Choosing no device closes the port and disables the pages.
        s.choose(DataViewer::InformationDevice());
        QVERIFY(!plugin->modbusConnection()->isRun());
        QVERIFY(!plugin->profileManagement()->isEnabled());
        QVERIFY(!plugin->eepromWidget()->isEnabled());
        QVERIFY(!plugin->toolBar()->runStopUpdateAction()->isEnabled());
        QVERIFY(plugin->factorySettings()->isEnabled());
    }

    void reopeningThePortReadsEverything()
    {
        // Paced like a real line: replies still on their way are what the pseudo-terminal reports oddly.
        Session s({QStringLiteral("--address"), QStringLiteral("1"), QStringLiteral("--baud"), QStringLiteral("115200"),
                   QStringLiteral("--pace")});
        QVERIFY(s.started);
        for (int round = 0; round < 4; ++round) {
            s.choose(s.device());
            QTRY_VERIFY_WITH_TIMEOUT(s.ready(), kReadTimeout);
            int unread = 0;
            for (TagBaseManager::Tag* tag :
                 TagBaseManager::TagBaseManagerPlugin::instance()->tagBaseLoader()->base()->allTags())
                unread += tag->isReadable() && !tag->hasValue();
            QCOMPARE(unread, 0);
            s.choose(DataViewer::InformationDevice());
            QTest::qWait(100);
        }
    }

    void searchListsEveryAnsweringBiv()
    {
        Session s({QStringLiteral("--address"), QStringLiteral("1,3")});
        QVERIFY(s.started);
        Search search(s, 1, 3);
        search.run();
        // Addresses 1, 2 and 3 are tried; only 1 and 3 answer.
        QCOMPARE(search.dialog.optionCount(), 3);
        QCOMPARE(search.dialog.options().last()->modbusAddress, 3);
        QTRY_COMPARE_WITH_TIMEOUT(search.dialog.state(), FlowMeter::SearchDeviceDialog::Idle, 10000);
        QCOMPARE(search.tree()->topLevelItemCount(), 2);
        const QVector<DataViewer::InformationDevice> found = search.dialog.informationDevices();
        QCOMPARE(found.size(), 2);
        QCOMPARE(found.at(0).modbusSettings().modbusAddress(), 1);
        QCOMPARE(found.at(1).modbusSettings().modbusAddress(), 3);
        QCOMPARE(found.at(0).modbusSettings().portName(), s.link);
        QCOMPARE(found.at(0).softwareVersion(), QStringLiteral("19.19"));
        QCOMPARE(found.at(0).nameModel(), QStringLiteral("KORVAT-RV"));
        QCOMPARE(search.tree()->topLevelItem(0)->child(0)->text(0), QStringLiteral("Supports"));
        // Two finds: nothing is ticked for the user.
        QCOMPARE(search.tree()->topLevelItem(0)->checkState(0), Qt::Unchecked);
        QVERIFY(!search.append()->isEnabled());
        search.tree()->topLevelItem(1)->setCheckState(0, Qt::Checked);
        QVERIFY(search.append()->isEnabled());
        QCOMPARE(s.lastNotice(), QStringLiteral("Device search completed!"));
        QVERIFY(!s.plugin()->modbusConnection()->isRun());
    }

    void searchFindsOneAndKnowsItsSupport()
    {
        Session s;
        QVERIFY(s.started);
        {
            Search search(s, 1, 1);
            search.run();
            QTRY_COMPARE_WITH_TIMEOUT(search.dialog.state(), FlowMeter::SearchDeviceDialog::Idle, 10000);
            QCOMPARE(search.tree()->topLevelItemCount(), 1);
            QCOMPARE(search.tree()->topLevelItem(0)->checkState(0), Qt::Checked);
            QVERIFY(search.append()->isEnabled());
            QVERIFY(search.tree()->topLevelItem(0)->text(0).contains(QLatin1String("190001")));
        }
        QVERIFY(QFile::remove(Core::ICore::settingsPath()
                              + QStringLiteral("/TV19Vort_Config/configmodules/tagbasemanager/base_v19.19.xml")));
        Search search(s, 1, 1);
        search.run();
        QTRY_COMPARE_WITH_TIMEOUT(search.dialog.state(), FlowMeter::SearchDeviceDialog::Idle, 10000);
        QCOMPARE(search.tree()->topLevelItem(0)->child(0)->text(0), QStringLiteral("Not support"));
        QVERIFY(search.dialog.informationDevices().isEmpty());
    }

    void stopEndsTheSearchAfterThePortCloses()
    {
        Session s;
        QVERIFY(s.started);
        Search search(s, 1, 40);
        search.run();
        QTRY_VERIFY_WITH_TIMEOUT(search.tree()->topLevelItemCount() == 1, 10000);
        search.dialog.findChild<QPushButton*>(QStringLiteral("pushButtonStopSearch"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(search.dialog.state(), FlowMeter::SearchDeviceDialog::Idle, 2000);
        QCOMPARE(search.dialog.optionCount(), 0);
        QVERIFY(!s.plugin()->modbusConnection()->isRun());
        QCOMPARE(s.lastNotice(), QStringLiteral("Device search completed!"));
    }

    void searchWithoutASpeedEndsAtOnce()
    {
        Session s;
        QVERIFY(s.started);
        Search search(s, 1, 1);
        search.dialog.findChild<QCheckBox*>(QStringLiteral("checkBox115200"))->setChecked(false);
        search.run();
        QCOMPARE(search.dialog.optionCount(), 0);
        QTRY_COMPARE(search.dialog.state(), FlowMeter::SearchDeviceDialog::Idle);
        QCOMPARE(s.lastNotice(), QStringLiteral("Device search completed!"));
        QCOMPARE(search.tree()->topLevelItemCount(), 0);
    }

    void searchAllPortsTakesATypedPathToo()
    {
        QModbusSettings settings;
        FlowMeter::SearchDeviceDialog dialog(nullptr, &settings);
        auto* ports = dialog.findChild<QComboBox*>(QStringLiteral("comboBoxportName"));
        ports->setCurrentText(QStringLiteral("/dev/pts/77"));
        dialog.findChild<QCheckBox*>(QStringLiteral("checkBoxSearchAll"))->setChecked(true);
        dialog.createVectorSearchOptions();
        QStringList tried;
        for (const FlowMeter::SearchOption* option : dialog.options())
            tried << option->portName;
        QCOMPARE(tried.size(), ports->count() + 1);
        QCOMPARE(tried.last(), QStringLiteral("/dev/pts/77"));
        for (int i = 0; i < ports->count(); ++i)
            QCOMPARE(tried.at(i), ports->itemData(i).toString());
    }

    void verificationModeIsReported()
    {
        Session s;
        QVERIFY(s.started);
        QCOMPARE(s.sim.control(QStringLiteral("set tavo::Command::workMode 1")), QStringLiteral("ok"));
        s.prompter.expectMessage(QStringLiteral("BIV in the verification mode!"), QMessageBox::Ok);
        s.choose(s.device());
        QTRY_VERIFY_WITH_TIMEOUT(s.ready(), kReadTimeout);
        QVERIFY2(s.prompter.problems().isEmpty(), qPrintable(s.prompter.problems()));
    }

    void rejectedToolbarSearchReopensThePort()
    {
        Session s;
        QVERIFY(s.started);
        FlowMeterPlugin* plugin = s.plugin();
        s.choose(s.device());
        QTRY_VERIFY_WITH_TIMEOUT(s.ready(), kReadTimeout);
        s.prompter.expectMessage(QStringLiteral("Search for devices?"), QMessageBox::Yes);
        s.prompter.expectMessage(QStringLiteral("Clear the current list of devices?"), QMessageBox::No);
        s.prompter.expectDialog(QStringLiteral("SearchDeviceDialog"), [](QDialog*) { return int(QDialog::Rejected); });
        plugin->showSearchDialog(true);
        QVERIFY(!plugin->modbusConnection()->isRun());
        QTRY_COMPARE(s.prompter.pending(), 0);
        QVERIFY(plugin->modbusConnection()->isRun());
        QCOMPARE(plugin->modbusSettings()->portName(), s.link);
        QVERIFY(!plugin->restartConnectionAfterSearch());
        // Declining the search changes nothing.
        s.prompter.expectMessage(QStringLiteral("Search for devices?"), QMessageBox::No);
        plugin->showSearchDialog(true);
        QVERIFY(plugin->modbusConnection()->isRun());
        QVERIFY2(s.prompter.problems().isEmpty(), qPrintable(s.prompter.problems()));
    }

    void unlockWritesAndRestartCheck()
    {
        Session s;
        QVERIFY(s.started);
        FlowMeterPlugin* plugin = s.plugin();
        s.choose(s.device());
        QTRY_VERIFY_WITH_TIMEOUT(s.ready(), kReadTimeout);

        plugin->writeUSRUnlockRegister(true);
        QTRY_COMPARE(s.lastNotice(), QStringLiteral("User settings are unlocked for recording!"));
        plugin->writeCLBUnlockRegister(true);
        QTRY_COMPARE(s.lastNotice(), QStringLiteral("Factory settings are unlocked for recording!"));

        QAction* unlock = plugin->toolBar()->unlockWriteAction();
        unlock->setChecked(true);
        // The first counter read can never look like a restart.
        QCOMPARE(plugin->lastRestartCounter(), 0u);
        QCOMPARE(s.sim.control(QStringLiteral("set tavo::ServiceVariables::uptimeCounter 5000")), QStringLiteral("ok"));
        plugin->onTimerCheckRestart();
        QTRY_VERIFY(plugin->lastRestartCounter() >= 5000u);
        QVERIFY(unlock->isChecked());
        QVERIFY(plugin->timerCheckRestart()->isActive());
        // The same counter again is no restart; a smaller one is.
        QCOMPARE(s.sim.control(QStringLiteral("restart")), QStringLiteral("ok restart"));
        plugin->onTimerCheckRestart();
        QTRY_VERIFY(!unlock->isChecked());
        QVERIFY(!plugin->timerCheckRestart()->isActive());
        QVERIFY(plugin->lastRestartCounter() < 5000u);
    }

    void factoryUnlockFromTheToolbar()
    {
        Session s;
        QVERIFY(s.started);
        FlowMeterPlugin* plugin = s.plugin();
        QAction* unlock = plugin->toolBar()->unlockWriteAction();
        s.choose(s.device());
        QTRY_VERIFY_WITH_TIMEOUT(s.ready(), kReadTimeout);
        QVERIFY(!unlock->isVisible());
        AccessLevel::AccessLevelPlugin::instance()->setCurrentAccessLevel(QStringLiteral("factory"));
        QVERIFY(unlock->isVisible() && unlock->isEnabled());

        // A factory setting is refused while locked and taken once the lock is opened.
        TagBaseManager::Tag* limit = s.tag(QStringLiteral("tavo::IndividualVariables::vortexFreqHi"));
        auto write = [&] {
            auto* t = plugin->modbusConnection()->writeMultipleRegisters(limit->startAddress(), limit->encode(350.0),
                                                                         plugin->modbusSettings(), 4);
            QSignalSpy done(t, qOverload<bool>(&ModbusDriver::ModbusDriverCore::IModbusTransaction::transactionExecutionEnded));
            plugin->modbusConnection()->addTransactionExec(t);
            return done.wait(5000) && done.first().first().toBool();
        };
        QVERIFY(!write());
        unlock->trigger();
        QTRY_COMPARE(s.lastNotice(), QStringLiteral("Factory settings are unlocked for recording!"));
        QVERIFY(unlock->isChecked());
        QVERIFY(plugin->timerCheckRestart()->isActive());
        QVERIFY(write());

        // A restart locks the device again and the action follows.
        QCOMPARE(s.sim.control(QStringLiteral("set tavo::ServiceVariables::uptimeCounter 9000")), QStringLiteral("ok"));
        plugin->onTimerCheckRestart();
        QTRY_VERIFY(plugin->lastRestartCounter() >= 9000u);
        QCOMPARE(s.sim.control(QStringLiteral("restart")), QStringLiteral("ok restart"));
        plugin->onTimerCheckRestart();
        QTRY_VERIFY(!unlock->isChecked());
        QVERIFY(!write());

        AccessLevel::AccessLevelPlugin::instance()->setCurrentAccessLevel(QStringLiteral("user"));
        QVERIFY(!unlock->isVisible());
    }

    void processPortWhenThePortOpens()
    {
        Session s;
        QVERIFY(s.started);
        FlowMeterPlugin* plugin = s.plugin();
        s.choose(s.device(true));
        QTRY_VERIFY_WITH_TIMEOUT(s.ready(), kReadTimeout);
        // Switched on without a word to the user.
        QTRY_COMPARE(s.sim.control(QStringLiteral("get tavo::Command::processPortEnable")), QStringLiteral("ok 1"));
        QVERIFY(Core::ICore::mainWindow()->isEnabled());
        QVERIFY(plugin->toolBar()->debugPortEnable()->isEnabled());

        // Asked for from the toolbar, the outcome is reported.
        QCOMPARE(s.sim.control(QStringLiteral("set tavo::Command::processPortEnable 0")), QStringLiteral("ok"));
        s.prompter.expectMessage(QStringLiteral("The process port is activated!"), QMessageBox::Ok);
        plugin->onClickedDebugPortEnable(true);
        QVERIFY(!Core::ICore::mainWindow()->isEnabled());
        QTRY_COMPARE(s.prompter.pending(), 0);
        QVERIFY(Core::ICore::mainWindow()->isEnabled());
        QVERIFY(plugin->modbusConnection()->debugPortState());
        QVERIFY2(s.prompter.problems().isEmpty(), qPrintable(s.prompter.problems()));
    }

    void accessLevelsGateTabsAndTags()
    {
        Session s;
        QVERIFY(s.started);
        FlowMeterPlugin* plugin = s.plugin();
        auto* access = AccessLevel::AccessLevelPlugin::instance();
        s.choose(s.device());
        QTRY_VERIFY_WITH_TIMEOUT(s.ready(), kReadTimeout);
        // The user's table hides and stops what a user must not see.
        TagBaseManager::Tag* selfTest = s.tag(QStringLiteral("tavo::Switches::selfTest"));
        QVERIFY(selfTest && !selfTest->visible());

        QSignalSpy groups(plugin, &FlowMeterPlugin::enableGroupParameters);
        access->setCurrentAccessLevel(QStringLiteral("service"));
        access->setCurrentAccessLevel(QStringLiteral("user"));
        QCOMPARE(tabTitles(), QStringList({"Configurations"}));
        QVERIFY(!plugin->exportAction()->isVisible());
        QCOMPARE(groups.last().at(1).toBool(), true);
        access->setCurrentAccessLevel(QStringLiteral("factory"));
        QCOMPARE(tabTitles(), QStringList({"Configurations", "Calibration", "EEPROM", "Factory settings"}));
        QVERIFY(plugin->exportAction()->isVisible());
        QCOMPARE(groups.last().at(1).toBool(), false);
        // Between two higher levels nothing is added twice; letter case makes a different level.
        access->setCurrentAccessLevel(QStringLiteral("service"));
        access->setCurrentAccessLevel(QStringLiteral("User"));
        QCOMPARE(tabTitles().size(), 4);

        // The new level's table applies to the tags already read.
        access->setCurrentAccessLevel(QStringLiteral("factory"));
        QVERIFY(selfTest->visible());
        access->setCurrentAccessLevel(QStringLiteral("user"));
        QVERIFY(!selfTest->visible());
    }
};

QTEST_MAIN(TestSession)
#include "tst_session.moc"
