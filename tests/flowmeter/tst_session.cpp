/*
 * Qt Test cases that drive the flow-meter plug-in against a simulated BIV process reached over a
 * pseudo-serial link. Each test builds a DeviceSession, checks it started, chooses a device
 * through it, waits for `ready()`, and then checks widget enable states, user notices and the
 * simulator's registers, which are read through its control channel. `Search` wraps a search
 * dialog bound to the plug-in's own connection, and `OtherLine` starts a second simulator on its
 * own link. The session's scripted prompter answers message boxes and dialogs in the order they
 * are queued. Tests then check `pending()` and `problems()` to confirm that every expected prompt
 * came and nothing unexpected did.
 */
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
#include <tagbasemanager/tagbase.h>
#include <tagbasemanager/tagbaseloader.h>
#include <tagbasemanager/tagbasemanagerplugin.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

using FlowMeter::FlowMeterPlugin;
using ModbusDriver::ModbusDriverCore::QModbusSettings;

namespace {
// Bound for every wait on a whole read. It is taken from the session so that the tests and the
// session agree on it.
const int kReadTimeout = DeviceSession::readTimeoutMs;

using Session = DeviceSession;

// The search dialog on the plug-in's connection, set to look at the simulator's line.
struct Search {
    // The dialog is built in the initializer on the plug-in's connection and settings, so a search
    // uses the same connection whose `isRun()` the tests check afterwards. Zero retries means each
    // silent address is asked once before the search moves on.
    Search(Session& s, int firstAddress, int lastAddress)
        : dialog(s.plugin()->modbusConnection(), s.plugin()->modbusSettings())
    {
        // The link is chosen by text, so a path that is not in the port list can still be
        // searched.
        dialog.findChild<QComboBox*>(QStringLiteral("comboBoxportName"))->setCurrentText(s.link);
        dialog.findChild<QSpinBox*>(QStringLiteral("spinBoxModbusLastAddress"))->setValue(lastAddress);
        dialog.findChild<QSpinBox*>(QStringLiteral("spinBoxModbusFirstAddress"))->setValue(firstAddress);
        dialog.findChild<QSpinBox*>(QStringLiteral("spinBoxTimeout"))->setValue(800);
        dialog.findChild<QSpinBox*>(QStringLiteral("spinBoxRetries"))->setValue(0);
    }
    // Only starts the run. Tests then poll `state()` until it is Idle to know the search has
    // ended.
    void run() { dialog.findChild<QPushButton*>(QStringLiteral("pushButtonSearch"))->click(); }
    // The result tree holds one top-level item per answering device, each with a support child
    // item.
    QTreeWidget* tree() const { return dialog.findChild<QTreeWidget*>(QStringLiteral("treeWidgetResultSearch")); }
    QPushButton* append() const { return dialog.findChild<QPushButton*>(QStringLiteral("pushButtonAppend")); }
    FlowMeter::SearchDeviceDialog dialog;
};

// A second simulated BIV (serial 290001) on its own line.
struct OtherLine {
    // The second link lives in the session's link directory, so it goes away with the session.
    // `started` records whether the simulator came up, and tests verify it before relying on it.
    explicit OtherLine(Session& s)
        : link(s.linkDir.filePath(QStringLiteral("other")))
    {
        started = sim.start({QStringLiteral("--firmware"), QStringLiteral("19.19"), QStringLiteral("--serial"),
                             QStringLiteral("290001"), QStringLiteral("--rtu-link"), link});
    }
    // Copies the session's descriptor and changes only the port and serial. Address, speed and the
    // other settings therefore match the first meter.
    DataViewer::InformationDevice device(const Session& s) const
    {
        DataViewer::InformationDevice device = s.device();
        QModbusSettings settings = device.modbusSettings();
        settings.setPortName(link);
        device.setSerialNumber(QStringLiteral("290001"));
        device.setModbusSettings(settings);
        return device;
    }
    QString link;
    BivSimProcess sim;
    bool started = false;
};

// Which meter the plug-in's connection reaches: the serial number words as read through it, or empty.
QString serialWordsThroughSession(Session& s)
{
    // Reads two holding registers at the serial tag's address through the plug-in's connection and
    // settings. The result shows which simulator the session is really talking to, independent of
    // what the plug-in believes.
    TagBaseManager::Tag* serial = s.tag(QStringLiteral("tavo::SystemVariables::serialNumber"));
    auto* connection = s.plugin()->modbusConnection();
    auto* t = connection->readHoldings(quint16(serial->startAddress()), 2, s.plugin()->modbusSettings(), 4);
    // No transaction means no answer. The empty string then never equals a simulator reply.
    if (!t)
        return QString();
    // The spy is attached before the transaction is queued, so an early end signal cannot be
    // missed.
    QSignalSpy done(t, qOverload<bool, QVector<quint16>>(
                           &ModbusDriver::ModbusDriverCore::IModbusTransaction::transactionExecutionEnded));
    connection->addTransactionExec(t);
    // An empty result covers three cases: a timeout after 5000, a failed transaction, or a missing
    // end signal.
    if (!done.wait(5000) || !done.first().first().toBool())
        return QString();
    const auto words = done.first().at(1).value<QVector<quint16>>();
    // Formatted as "ok w0 w1" so that it compares directly with the simulator's `read-hr` reply
    // from `serialWordsOf`. Missing words read as 0 through `value()`.
    return QStringLiteral("ok %1 %2").arg(words.value(0)).arg(words.value(1));
}

// Asks a simulator directly over its control channel, bypassing the plug-in. The address comes
// from the session's tag base even for the other simulator, so both meters are taken to share one
// register map.
QString serialWordsOf(BivSimProcess& sim, Session& s)
{
    const int address = s.tag(QStringLiteral("tavo::SystemVariables::serialNumber"))->startAddress();
    return sim.control(QStringLiteral("read-hr %1 2").arg(address));
}

QStringList tabTitles()
{
    // The central widget is assumed to be the tab widget. `qobject_cast` gives null otherwise, and
    // the loop would then dereference it.
    auto* tabs = qobject_cast<QTabWidget*>(Core::ICore::mainWindow()->centralWidget());
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i)
        titles << tabs->tabText(i);
    return titles;
}
} // namespace

// Each slot builds its own Session, so plug-in state, links and simulators do not carry over
// between tests.
class TestSession : public QObject {
    Q_OBJECT
private slots:
    // Choosing opens the port at once and shows the overlay while the whole read runs. Only after
    // `ready()` do the pages unlock.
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
        // Counts overlays among the main window's children. A duplicate from the second choice
        // would make this 2.
        QCOMPARE(Core::ICore::mainWindow()->findChildren<FlowMeter::LightBoxWidget*>().size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(s.ready(), kReadTimeout);
        QVERIFY(plugin->profileManagement()->isEnabled());
        QVERIFY(plugin->calibrationWidget()->isEnabled());
        QVERIFY(plugin->eepromWidget()->isEnabled());
        QVERIFY(plugin->eepromWidget()->isUpdateDate());
        QVERIFY(plugin->toolBar()->updateSettingsAction()->isEnabled());
        // 190001 is the serial of the session's own simulator (the other line uses 290001), so
        // this proves the read reached the chosen meter.
        QCOMPARE(s.tag(QStringLiteral("tavo::SystemVariables::serialNumber"))->value().toULongLong(), 190001ull);
        QVERIFY2(s.prompter.problems().isEmpty(), qPrintable(s.prompter.problems()));

        // Polling runs while the button is down and the pages wait. It reads the rows the viewer shows, so a
        // shown total that the rig flow drives must climb (the uptime counter is not shown at this level).
        QCOMPARE(s.sim.control(QStringLiteral("flow 25")), QStringLiteral("ok flow 25"));
        TagBaseManager::Tag* total = s.tag(QStringLiteral("tavo::Totalizers::totalV"));
        QVERIFY(total);
        // Polling only reads shown rows, so the total must be among the viewer's shown tags for
        // the climb below to be possible.
        QVERIFY(DataViewer::DataViewerPlugin::instance()->dataViewerWidget()->shownTags().contains(total));
        const double before = total->value().toDouble();
        // The first click starts polling, which disables the EEPROM page and the update-settings
        // action.
        plugin->toolBar()->runStopUpdateAction()->click();
        QVERIFY(!plugin->eepromWidget()->isEnabled());
        QVERIFY(!plugin->toolBar()->updateSettingsAction()->isEnabled());
        // Two successive rises prove polling keeps running. A single rise could come from one
        // leftover read.
        QTRY_VERIFY_WITH_TIMEOUT(total->value().toDouble() > before, 10000);
        const double later = total->value().toDouble();
        QTRY_VERIFY_WITH_TIMEOUT(total->value().toDouble() > later, 10000);
        // The second click stops polling and gives the pages back.
        plugin->toolBar()->runStopUpdateAction()->click();
        QVERIFY(plugin->eepromWidget()->isEnabled());

        // Choosing no device closes the port and disables the pages.
        s.choose(DataViewer::InformationDevice());
        QVERIFY(!plugin->modbusConnection()->isRun());
        QVERIFY(!plugin->profileManagement()->isEnabled());
        QVERIFY(!plugin->eepromWidget()->isEnabled());
        QVERIFY(!plugin->toolBar()->runStopUpdateAction()->isEnabled());
        // Factory settings stay enabled without a device, unlike the other pages.
        QVERIFY(plugin->factorySettings()->isEnabled());
    }

    // Four rounds of choose, read and close check that reopening a paced line still reads every
    // tag.
    void reopeningThePortReadsEverything()
    {
        // Paced like a real line: replies still on their way are what the pseudo-terminal reports oddly.
        Session s({QStringLiteral("--address"), QStringLiteral("1"), QStringLiteral("--baud"), QStringLiteral("115200"),
                   QStringLiteral("--pace")});
        // The extra arguments put the simulator at address 1, at 115200, with paced replies.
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
            // A short pause between closing and reopening the port.
            QTest::qWait(100);
        }
    }

    void searchListsEveryAnsweringBiv()
    {
        // The simulator answers at addresses 1 and 3 only.
        Session s({QStringLiteral("--address"), QStringLiteral("1,3")});
        QVERIFY(s.started);
        Search search(s, 1, 3);
        search.run();
        // Addresses 1, 2 and 3 are tried; only 1 and 3 answer.
        QCOMPARE(search.dialog.optionCount(), 3);
        QCOMPARE(search.dialog.options().last()->modbusAddress, 3);
        QTRY_COMPARE_WITH_TIMEOUT(search.dialog.state(), FlowMeter::SearchDeviceDialog::Idle, 10000);
        // Only answering addresses get a tree item: 2 of the 3 tried.
        QCOMPARE(search.tree()->topLevelItemCount(), 2);
        const QVector<DataViewer::InformationDevice> found = search.dialog.informationDevices();
        QCOMPARE(found.size(), 2);
        QCOMPARE(found.at(0).modbusSettings().modbusAddress(), 1);
        QCOMPARE(found.at(1).modbusSettings().modbusAddress(), 3);
        QCOMPARE(found.at(0).modbusSettings().portName(), s.link);
        QCOMPARE(found.at(0).softwareVersion(), QStringLiteral("19.19"));
        QCOMPARE(found.at(0).nameModel(), QStringLiteral("KORVAT-RV"));
        // "Supports" appears because a tag base for firmware 19.19 exists. The next test removes
        // it to get "Not support".
        QCOMPARE(search.tree()->topLevelItem(0)->child(0)->text(0), QStringLiteral("Supports"));
        // Two finds: nothing is ticked for the user.
        QCOMPARE(search.tree()->topLevelItem(0)->checkState(0), Qt::Unchecked);
        QVERIFY(!search.append()->isEnabled());
        search.tree()->topLevelItem(1)->setCheckState(0, Qt::Checked);
        QVERIFY(search.append()->isEnabled());
        QCOMPARE(s.lastNotice(), QStringLiteral("Device search completed!"));
        // A finished search leaves the plug-in's connection closed.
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
            // A single find is ticked automatically, so Append is enabled at once.
            QCOMPARE(search.tree()->topLevelItem(0)->checkState(0), Qt::Checked);
            QVERIFY(search.append()->isEnabled());
            QVERIFY(search.tree()->topLevelItem(0)->text(0).contains(QLatin1String("190001")));
        }
        // Deleting the 19.19 tag base makes the same meter unsupported. `QFile::remove` returning
        // true also proves the file was there.
        QVERIFY(QFile::remove(Core::ICore::settingsPath() +
                              QStringLiteral("/TV19Vort_Config/configmodules/tagbasemanager/base_v19.19.xml")));
        Search search(s, 1, 1);
        search.run();
        QTRY_COMPARE_WITH_TIMEOUT(search.dialog.state(), FlowMeter::SearchDeviceDialog::Idle, 10000);
        QCOMPARE(search.tree()->topLevelItem(0)->child(0)->text(0), QStringLiteral("Not support"));
        // An unsupported meter is listed in the tree but not offered as a device.
        QVERIFY(search.dialog.informationDevices().isEmpty());
    }

    void stopEndsTheSearchAfterThePortCloses()
    {
        Session s;
        QVERIFY(s.started);
        // The range 1..40 keeps the run going long enough to stop it after the first find.
        Search search(s, 1, 40);
        search.run();
        QTRY_VERIFY_WITH_TIMEOUT(search.tree()->topLevelItemCount() == 1, 10000);
        search.dialog.findChild<QPushButton*>(QStringLiteral("pushButtonStopSearch"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(search.dialog.state(), FlowMeter::SearchDeviceDialog::Idle, 2000);
        // A stopped run drops its remaining options.
        QCOMPARE(search.dialog.optionCount(), 0);
        QVERIFY(!s.plugin()->modbusConnection()->isRun());
        // Stopping reports the same notice as a run that ends normally.
        QCOMPARE(s.lastNotice(), QStringLiteral("Device search completed!"));
    }

    void searchWithoutASpeedEndsAtOnce()
    {
        Session s;
        QVERIFY(s.started);
        Search search(s, 1, 1);
        // The notice implies that unticking 115200 leaves no speed ticked, so no option can be
        // built.
        search.dialog.findChild<QCheckBox*>(QStringLiteral("checkBox115200"))->setChecked(false);
        search.run();
        // Checked straight after the click: the empty option list is known before any port is
        // opened.
        QCOMPARE(search.dialog.optionCount(), 0);
        QTRY_COMPARE(search.dialog.state(), FlowMeter::SearchDeviceDialog::Idle);
        QCOMPARE(s.lastNotice(),
                 QStringLiteral("Nothing to search: tick at least one speed, data bits, stop bits and parity."));
        QCOMPARE(search.tree()->topLevelItemCount(), 0);
    }

    // An empty port means the simulator's own link. `%1` is later filled with the path actually
    // searched. Address 5 has no simulator behind it.
    void searchSaysWhyNothingWasFound_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<int>("address");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nobody at the address")
            << QString() << 5
            << QStringLiteral(
                   "No device answered on %1 (speed 115200; data bits 8; parity None; stop bits 1; address 5).");
        QTest::newRow("missing port") << QStringLiteral("missing") << 1
                                      << QStringLiteral("The port %1 could not be opened: ");
        QTest::newRow("regular file") << QStringLiteral("file") << 1
                                      << QStringLiteral("The port %1 could not be opened: ");
        QTest::newRow("directory") << QStringLiteral("dir") << 1 << QStringLiteral("The port %1 could not be opened: ");
    }

    void searchSaysWhyNothingWasFound()
    {
        QFETCH(QString, port);
        QFETCH(int, address);
        QFETCH(QString, expected);
        Session s;
        QVERIFY(s.started);
        QString path = s.link;
        if (port == QLatin1String("missing"))
            path = s.linkDir.filePath(QStringLiteral("missing"));
        if (port == QLatin1String("file")) {
            // A regular file and a directory exist but are not serial devices, so opening them
            // fails differently from a missing path.
            path = s.linkDir.filePath(QStringLiteral("file"));
            QFile file(path);
            // Opening for writing creates the empty file. It closes when `file` leaves the block.
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        if (port == QLatin1String("dir")) {
            path = s.linkDir.filePath(QStringLiteral("dir"));
            QVERIFY(QDir().mkpath(path));
        }
        Search search(s, address, address);
        // Overrides the link that `Search` set with the path under test.
        search.dialog.findChild<QComboBox*>(QStringLiteral("comboBoxportName"))->setCurrentText(path);
        // Several speeds on a port that does not open: it is reported once, not once per speed.
        search.dialog.findChild<QCheckBox*>(QStringLiteral("checkBox9600"))->setChecked(!port.isEmpty());
        search.run();
        QTRY_COMPARE_WITH_TIMEOUT(search.dialog.state(), FlowMeter::SearchDeviceDialog::Idle, 10000);
        const QString text = s.lastNotice();
        // Silence gives the exact text. An open failure gives the prefix plus a non-empty,
        // single-line reason.
        if (port.isEmpty())
            QCOMPARE(text, expected.arg(path));
        // The system's reason follows, once.
        else
            QVERIFY2(text.startsWith(expected.arg(path)) && text.length() > expected.arg(path).length() &&
                         !text.contains(QLatin1Char('\n')),
                     qPrintable(text));
        // The dialog keeps the outcome in view after the notice is gone.
        auto* shown = search.dialog.findChild<QLabel*>(QStringLiteral("labelResult"));
        QVERIFY(shown);
        // The label shows the same text as the notice.
        QCOMPARE(shown->text(), text);
        QCOMPARE(search.tree()->topLevelItemCount(), 0);
        QVERIFY(!s.plugin()->modbusConnection()->isRun());

        // Choosing a device on such a port says why too, and reads nothing.
        if (port.isEmpty())
            return;
        DataViewer::InformationDevice device = s.device();
        QModbusSettings settings = device.modbusSettings();
        settings.setPortName(path);
        device.setModbusSettings(settings);
        // Choosing such a port fails the same way: no overlay, no open connection, no polling
        // action.
        s.choose(device);
        QTRY_VERIFY(s.lastNotice().startsWith(expected.arg(path)));
        QVERIFY(s.lastNotice().length() > expected.arg(path).length());
        QVERIFY(!s.plugin()->modbusConnection()->isRun());
        QVERIFY(!s.plugin()->lightBoxWidget());
        QVERIFY(!s.plugin()->toolBar()->runStopUpdateAction()->isEnabled());
    }

    void searchDialogStatesFollowTheRun()
    {
        Session s;
        QVERIFY(s.started);
        // The range 1..20 leaves time to stop after the first find. Two rounds show that a stopped
        // dialog can run again.
        Search search(s, 1, 20);
        auto* tabs = search.dialog.findChild<QTabWidget*>(QStringLiteral("tabWidget"));
        auto* searchButton = search.dialog.findChild<QPushButton*>(QStringLiteral("pushButtonSearch"));
        auto* stop = search.dialog.findChild<QPushButton*>(QStringLiteral("pushButtonStopSearch"));
        for (int round = 0; round < 2; ++round) {
            search.run();
            // Tab 1 is locked during a run, and only Stop is usable.
            QVERIFY(!tabs->isTabEnabled(1));
            QVERIFY(!searchButton->isEnabled() && stop->isEnabled());
            QTRY_VERIFY_WITH_TIMEOUT(search.tree()->topLevelItemCount() == 1, 10000);
            stop->click();
            // Until the run has closed its port, no second run can start.
            QVERIFY(!searchButton->isEnabled() || search.dialog.state() == FlowMeter::SearchDeviceDialog::Idle);
            QTRY_COMPARE_WITH_TIMEOUT(search.dialog.state(), FlowMeter::SearchDeviceDialog::Idle, 5000);
            // At Idle the tab, the buttons, the notice and the closed connection all return to
            // their between-runs state.
            QVERIFY(tabs->isTabEnabled(1));
            QVERIFY(searchButton->isEnabled() && !stop->isEnabled());
            QCOMPARE(s.lastNotice(), QStringLiteral("Device search completed!"));
            QVERIFY(!s.plugin()->modbusConnection()->isRun());
        }
        // Looking at the options and back keeps a ticked device appendable.
        tabs->setCurrentIndex(1);
        tabs->setCurrentIndex(0);
        QVERIFY(search.append()->isEnabled());

        // "Update the list of ports" keeps a typed path, also over a listed port.
        auto* ports = search.dialog.findChild<QComboBox*>(QStringLiteral("comboBoxportName"));
        // A listed port is selected first, so the typed link must win over a real list entry when
        // the list is refreshed.
        ports->addItem(QStringLiteral("ttyS9"), QStringLiteral("ttyS9"));
        ports->setCurrentIndex(ports->count() - 1);
        ports->setCurrentText(s.link);
        search.dialog.findChild<QPushButton*>(QStringLiteral("pushButtonUpdatePortName"))->click();
        QCOMPARE(ports->currentText(), s.link);
    }

    // Each way out of a toolbar search leaves the session on the meter it shows.
    void theSessionStaysOnTheChosenMeter_data()
    {
        // `exit` picks how the scripted dialog ends. "missing" searches a path that does not
        // exist.
        QTest::addColumn<QString>("exit");
        QTest::newRow("closed while running") << QStringLiteral("close");
        QTest::newRow("stopped, then closed") << QStringLiteral("stop");
        QTest::newRow("finished, then closed") << QStringLiteral("reject");
        QTest::newRow("finished, then appended") << QStringLiteral("accept");
        QTest::newRow("port not opened") << QStringLiteral("missing");
    }

    // After any ending of a search started from the toolbar, the session must be back on meter A
    // and reach A, not the meter the search found.
    void theSessionStaysOnTheChosenMeter()
    {
        QFETCH(QString, exit);
        Session s;
        QVERIFY(s.started);
        OtherLine other(s);
        QVERIFY(other.started);
        FlowMeterPlugin* plugin = s.plugin();
        const DataViewer::InformationDevice meterA = s.device();
        s.choose(meterA);
        QTRY_VERIFY_WITH_TIMEOUT(s.ready(), kReadTimeout);
        // The two simulators must differ in serial words, or the final check could not tell them
        // apart.
        const QString serialA = serialWordsOf(s.sim, s);
        QVERIFY(serialA != serialWordsOf(other.sim, s));
        QCOMPARE(serialWordsThroughSession(s), serialA);

        // Prompts are answered in this order: yes to searching, no to clearing the list, then the
        // dialog script.
        s.prompter.expectMessage(QStringLiteral("Search for devices?"), QMessageBox::Yes);
        s.prompter.expectMessage(QStringLiteral("Clear the current list of devices?"), QMessageBox::No);
        const QString port = exit == QLatin1String("missing") ? s.linkDir.filePath(QStringLiteral("none")) : other.link;
        // The script runs the dialog by hand and returns its result code. Each exit branch
        // rejects, except "accept" after the run is Idle.
        s.prompter.expectDialog(QStringLiteral("SearchDeviceDialog"), [&](QDialog* dialog) {
            auto* search = static_cast<FlowMeter::SearchDeviceDialog*>(dialog);
            search->findChild<QComboBox*>(QStringLiteral("comboBoxportName"))->setCurrentText(port);
            search->findChild<QSpinBox*>(QStringLiteral("spinBoxModbusLastAddress"))->setValue(30);
            search->findChild<QSpinBox*>(QStringLiteral("spinBoxTimeout"))->setValue(800);
            search->findChild<QSpinBox*>(QStringLiteral("spinBoxRetries"))->setValue(0);
            search->findChild<QPushButton*>(QStringLiteral("pushButtonSearch"))->click();
            auto* tree = search->findChild<QTreeWidget*>(QStringLiteral("treeWidgetResultSearch"));
            // Except for the missing port, the script waits for the other meter to be found. If it
            // is not found, it rejects so the test still ends.
            if (exit != QLatin1String("missing") &&
                !QTest::qWaitFor([&] { return tree->topLevelItemCount() == 1; }, 10000))
                return int(QDialog::Rejected);
            if (exit == QLatin1String("close"))
                return int(QDialog::Rejected);
            if (exit == QLatin1String("stop"))
                search->findChild<QPushButton*>(QStringLiteral("pushButtonStopSearch"))->click();
            // Runs that are not stopped may scan all 30 addresses, hence the long wait.
            const bool ended =
                QTest::qWaitFor([&] { return search->state() == FlowMeter::SearchDeviceDialog::Idle; }, 60000);
            if (!ended || exit != QLatin1String("accept"))
                return int(QDialog::Rejected);
            search->accept();
            return int(QDialog::Accepted);
        });
        // `pending()` reaching 0 means every queued prompt was consumed.
        plugin->showSearchDialog(true);
        QTRY_COMPARE_WITH_TIMEOUT(s.prompter.pending(), 0, 10000);
        QVERIFY2(s.prompter.problems().isEmpty(), qPrintable(s.prompter.problems()));

        // Open on meter A with A's own settings, pages live, and A is the meter that answers.
        QVERIFY(plugin->modbusConnection()->isRun());
        // The settings must equal A's exactly, even after accepting a search that found the other
        // meter.
        QVERIFY(*plugin->modbusSettings() == meterA.modbusSettings());
        QVERIFY(plugin->toolBar()->runStopUpdateAction()->isEnabled());
        QCOMPARE(serialWordsThroughSession(s), serialA);
    }

    void disconnectWhilePollingRestoresTheToolbar()
    {
        Session s;
        QVERIFY(s.started);
        FlowMeterPlugin* plugin = s.plugin();
        auto* viewerPlugin = DataViewer::DataViewerPlugin::instance();
        // Chooses through the viewer's device list instead of `s.choose`, to cover that path.
        viewerPlugin->setInformationDevices({s.device()});
        auto* list = viewerPlugin->dataViewerWidget()->findChild<QTreeWidget*>(QStringLiteral("treeWidgetDevices"));
        list->setCurrentItem(list->topLevelItem(0));
        QTRY_VERIFY_WITH_TIMEOUT(s.ready(), kReadTimeout);
        FlowMeter::FlowMeterToolBar* toolBar = plugin->toolBar();
        toolBar->runStopUpdateAction()->click();
        // Searching is barred while polling runs.
        QVERIFY(!toolBar->actionSearchDevice()->isEnabled());
        // Disconnect during polling must end polling and restore the toolbar to its no-device
        // state.
        viewerPlugin->dataViewerWidget()->findChild<QPushButton*>(QStringLiteral("pushButtonDisconnect"))->click();
        QVERIFY(!plugin->modbusConnection()->isRun());
        QVERIFY(!TagBaseManager::TagBaseManagerPlugin::instance()->tagBase()->isPolling());
        QVERIFY(!toolBar->runStopUpdateAction()->isChecked());
        QVERIFY(toolBar->actionSearchDevice()->isEnabled());
        QVERIFY(toolBar->accessLevel()->isEnabled());
        QVERIFY(!toolBar->runStopUpdateAction()->isEnabled());
        QVERIFY(!plugin->eepromWidget()->isEnabled());
    }

    // An adapter pulled out while polling: polling stops, the button comes up, and the user is told.
    void pollingStopsWhenThePortIsLost()
    {
        Session s;
        QVERIFY(s.started);
        // `chooseAndRead` combines choosing and the whole read. The test needs it to succeed
        // before polling.
        QVERIFY(s.chooseAndRead());
        FlowMeter::FlowMeterToolBar* toolBar = s.plugin()->toolBar();
        TagBaseManager::TagBase* tagBase = TagBaseManager::TagBaseManagerPlugin::instance()->tagBase();
        toolBar->runStopUpdateAction()->click();
        QVERIFY(tagBase->isPolling());
        // Stopping the simulator takes the far end of the link away, as if the adapter were pulled
        // out.
        s.sim.stop();
        // The button coming up is the sign that the loss was handled. The checks that follow
        // require the port closed and the user told.
        QTRY_VERIFY_WITH_TIMEOUT(!toolBar->runStopUpdateAction()->isChecked(), kReadTimeout);
        QVERIFY(!tagBase->isPolling());
        QVERIFY(!s.plugin()->modbusConnection()->isRun());
        QVERIFY2(s.lastNotice().contains(QStringLiteral("was lost")), qPrintable(s.lastNotice()));
        // No page acts on a meter whose port is gone.
        QVERIFY(!s.plugin()->eepromWidget()->isEnabled());
        QVERIFY(!s.plugin()->profileManagement()->isEnabled());
        QVERIFY(!toolBar->runStopUpdateAction()->isEnabled());
    }

    // The pages open on a BIV that never answered, but the user learns that nothing was read.
    void silentBivAtTheFirstReadIsReported()
    {
        Session s;
        QVERIFY(s.started);
        // The simulator stops answering before the device is chosen.
        QVERIFY(s.sim.control(QStringLiteral("fault timeout")).startsWith(QLatin1String("ok")));
        DataViewer::InformationDevice device = s.device(false, 100);
        auto settings = device.modbusSettings();
        // Zero retries keeps the silent first read short.
        settings.setNumberOfRetries(0);
        device.setModbusSettings(settings);
        s.choose(device);
        // `ready()` still comes true. The failure shows up only as the notice and as stale tags.
        QTRY_VERIFY_WITH_TIMEOUT(s.ready(), kReadTimeout);
        QVERIFY2(s.lastNotice().contains(QStringLiteral("did not answer")), qPrintable(s.lastNotice()));
        QVERIFY(s.tag(QStringLiteral("tavo::SystemVariables::serialNumber"))->isStale());
    }

    // Another whole read (a page's own) ending while polling runs does not unlock the pages polling locked.
    void wholeReadWhilePollingKeepsThePagesLocked()
    {
        Session s;
        QVERIFY(s.started);
        QVERIFY(s.chooseAndRead());
        FlowMeterPlugin* plugin = s.plugin();
        TagBaseManager::TagBase* tagBase = TagBaseManager::TagBaseManagerPlugin::instance()->tagBase();
        plugin->toolBar()->runStopUpdateAction()->click();
        QVERIFY(!plugin->eepromWidget()->isEnabled());
        // The spy is attached before the read is requested, so its end is seen.
        QSignalSpy whole(tagBase, &TagBaseManager::TagBase::updateAllBase);
        // Requests one whole read while polling holds the pages locked. Its end must not unlock
        // them.
        tagBase->setUpdateBase(TagBaseManager::TagBase::ReadAllOnce, true);
        QVERIFY(whole.wait(kReadTimeout));
        QVERIFY(!plugin->eepromWidget()->isEnabled());
        QVERIFY(!plugin->profileManagement()->isEnabled());
        QVERIFY(!plugin->toolBar()->updateSettingsAction()->isEnabled());
        // Only stopping polling gives the EEPROM page back.
        plugin->toolBar()->runStopUpdateAction()->click();
        QVERIFY(plugin->eepromWidget()->isEnabled());
    }

    void searchAllPortsTakesATypedPathToo()
    {
        QModbusSettings settings;
        // No connection is needed, since only the option list is built here.
        FlowMeter::SearchDeviceDialog dialog(nullptr, &settings);
        auto* ports = dialog.findChild<QComboBox*>(QStringLiteral("comboBoxportName"));
        ports->setCurrentText(QStringLiteral("/dev/pts/77"));
        dialog.findChild<QCheckBox*>(QStringLiteral("checkBoxSearchAll"))->setChecked(true);
        // Called directly, so options are built without any port being opened.
        dialog.createVectorSearchOptions();
        QStringList tried;
        for (const FlowMeter::SearchOption* option : dialog.options())
            tried << option->portName;
        // With a typed path that is not in the list, "search all" yields one option per listed
        // port plus the typed path last. Listed ports are identified by item data, not by display
        // text.
        QCOMPARE(tried.size(), ports->count() + 1);
        QCOMPARE(tried.last(), QStringLiteral("/dev/pts/77"));
        for (int i = 0; i < ports->count(); ++i)
            QCOMPARE(tried.at(i), ports->itemData(i).toString());
    }

    void verificationModeIsReported()
    {
        Session s;
        QVERIFY(s.started);
        // Work mode 1 on the simulator must raise the verification-mode message when the meter is
        // chosen.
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
        // The dialog is rejected at once, with no search run.
        s.prompter.expectDialog(QStringLiteral("SearchDeviceDialog"), [](QDialog*) { return int(QDialog::Rejected); });
        plugin->showSearchDialog(true);
        // `showSearchDialog` returns with the port closed, and the prompts finish afterwards. Only
        // then is the port reopened on the same link.
        QVERIFY(!plugin->modbusConnection()->isRun());
        QTRY_COMPARE(s.prompter.pending(), 0);
        QVERIFY(plugin->modbusConnection()->isRun());
        QCOMPARE(plugin->modbusSettings()->portName(), s.link);
        // The restart request is consumed by the reopening.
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

        // Each unlock write is confirmed by its own notice, so the waits tell the user and factory
        // unlocks apart.
        plugin->writeUSRUnlockRegister(true);
        QTRY_COMPARE(s.lastNotice(), QStringLiteral("User settings are unlocked for recording!"));
        plugin->writeCLBUnlockRegister(true);
        QTRY_COMPARE(s.lastNotice(), QStringLiteral("Factory settings are unlocked for recording!"));

        QAction* unlock = plugin->toolBar()->unlockWriteAction();
        // Checked by hand here. Restart detection must clear it.
        unlock->setChecked(true);
        // The first counter read can never look like a restart.
        QCOMPARE(plugin->lastRestartCounter(), 0u);
        // `>=` allows the counter to move on after the set. 5000 becomes the recorded counter.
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
        // The unlock action is hidden below the factory level.
        QVERIFY(!unlock->isVisible());
        AccessLevel::AccessLevelPlugin::instance()->setCurrentAccessLevel(QStringLiteral("factory"));
        QVERIFY(unlock->isVisible() && unlock->isEnabled());

        // A factory setting is refused while locked and taken once the lock is opened.
        TagBaseManager::Tag* limit = s.tag(QStringLiteral("tavo::IndividualVariables::vortexFreqHi"));
        auto write = [&] {
            auto* t = plugin->modbusConnection()->writeMultipleRegisters(limit->startAddress(), limit->encode(350.0),
                                                                         plugin->modbusSettings(), 4);
            QSignalSpy done(
                t, qOverload<bool>(&ModbusDriver::ModbusDriverCore::IModbusTransaction::transactionExecutionEnded));
            plugin->modbusConnection()->addTransactionExec(t);
            return done.wait(5000) && done.first().first().toBool();
        };
        // Refused while locked. After the unlock, the same write is taken and the restart timer
        // runs.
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

        // Dropping back to user hides the action again.
        AccessLevel::AccessLevelPlugin::instance()->setCurrentAccessLevel(QStringLiteral("user"));
        QVERIFY(!unlock->isVisible());
    }

    void lockingIsReportedAndWatchedOnlyWhileUnlocked()
    {
        Session s;
        QVERIFY(s.started);
        FlowMeterPlugin* plugin = s.plugin();
        s.choose(s.device());
        QTRY_VERIFY_WITH_TIMEOUT(s.ready(), kReadTimeout);
        AccessLevel::AccessLevelPlugin::instance()->setCurrentAccessLevel(QStringLiteral("factory"));
        QAction* padlock = plugin->toolBar()->unlockWriteAction();
        // Both locks are opened: factory from the padlock, user by a register write.
        padlock->trigger();
        QTRY_COMPARE(s.lastNotice(), QStringLiteral("Factory settings are unlocked for recording!"));
        plugin->writeUSRUnlockRegister(true);
        QTRY_COMPARE(s.lastNotice(), QStringLiteral("User settings are unlocked for recording!"));
        QVERIFY(plugin->timerCheckRestart()->isActive());
        // Relocking the factory setting alone keeps the restart timer running, because user
        // settings are still open.
        padlock->trigger();
        QTRY_COMPARE(s.lastNotice(), QStringLiteral("Factory settings are locked."));
        QVERIFY(!padlock->isChecked());
        QVERIFY(plugin->timerCheckRestart()->isActive());
        // The timer stops only when both locks are closed.
        plugin->writeUSRUnlockRegister(false);
        QTRY_COMPARE(s.lastNotice(), QStringLiteral("User settings are locked."));
        QVERIFY(!plugin->timerCheckRestart()->isActive());
    }

    void anotherMetersCounterIsNoRestart()
    {
        Session s;
        QVERIFY(s.started);
        OtherLine other(s);
        QVERIFY(other.started);
        FlowMeterPlugin* plugin = s.plugin();
        AccessLevel::AccessLevelPlugin::instance()->setCurrentAccessLevel(QStringLiteral("factory"));
        // Meter A's counter is set high, so the other meter's counter reads lower.
        QCOMPARE(s.sim.control(QStringLiteral("set tavo::ServiceVariables::uptimeCounter 90000")),
                 QStringLiteral("ok"));
        s.choose(s.device());
        QTRY_VERIFY_WITH_TIMEOUT(s.ready(), kReadTimeout);
        plugin->onTimerCheckRestart();
        QTRY_VERIFY(plugin->lastRestartCounter() >= 90000u);

        s.choose(DataViewer::InformationDevice());
        // Switching to the other meter. Its counter, read after the unlock, is below A's 90000,
        // yet the padlock stays checked: a counter recorded on one meter is not compared with
        // another's.
        s.choose(other.device(s));
        QTRY_VERIFY_WITH_TIMEOUT(s.ready(), kReadTimeout);
        QAction* padlock = plugin->toolBar()->unlockWriteAction();
        padlock->trigger();
        QTRY_COMPARE(s.lastNotice(), QStringLiteral("Factory settings are unlocked for recording!"));
        plugin->onTimerCheckRestart();
        QTRY_VERIFY(plugin->lastRestartCounter() > 0u && plugin->lastRestartCounter() < 90000u);
        QVERIFY(padlock->isChecked());
        QVERIFY(plugin->timerCheckRestart()->isActive());
    }

    void leavingAnUnlockedMeterLocksItFirst_data()
    {
        QTest::addColumn<bool>("toOtherMeter");
        QTest::newRow("disconnect") << false;
        QTest::newRow("another meter") << true;
    }

    void leavingAnUnlockedMeterLocksItFirst()
    {
        // The row decides whether leaving A means only disconnecting, or disconnecting and
        // choosing the other meter.
        QFETCH(bool, toOtherMeter);
        Session s;
        QVERIFY(s.started);
        OtherLine other(s);
        QVERIFY(other.started);
        FlowMeterPlugin* plugin = s.plugin();
        s.choose(s.device());
        QTRY_VERIFY_WITH_TIMEOUT(s.ready(), kReadTimeout);
        plugin->writeUSRUnlockRegister(true);
        QTRY_COMPARE(s.lastNotice(), QStringLiteral("User settings are unlocked for recording!"));
        // A user setting (register 9) is taken while unlocked.
        auto writeUserSetting = [&] {
            // Reads register 9's current value from the simulator (the second space-separated
            // field of "ok <value>") and writes it back. The setting is taken without being
            // changed.
            const quint16 value =
                quint16(s.sim.control(QStringLiteral("read-hr 9 1")).section(QLatin1Char(' '), 1).toUInt());
            auto* t = plugin->modbusConnection()->writeMultipleRegisters(9, {value}, plugin->modbusSettings(), 4);
            QSignalSpy done(
                t, qOverload<bool>(&ModbusDriver::ModbusDriverCore::IModbusTransaction::transactionExecutionEnded));
            plugin->modbusConnection()->addTransactionExec(t);
            return done.wait(5000) && done.first().first().toBool();
        };
        QVERIFY(writeUserSetting());

        // Leaving A must write the user lock before the port closes or switches, which the notice
        // confirms.
        s.choose(DataViewer::InformationDevice());
        if (toOtherMeter)
            s.choose(other.device(s));
        QTRY_COMPARE(s.lastNotice(), QStringLiteral("User settings are locked."));
        if (toOtherMeter) {
            QTRY_VERIFY_WITH_TIMEOUT(s.ready(), kReadTimeout);
            // After a switch, the session sits on the other link.
            QCOMPARE(plugin->modbusSettings()->portName(), other.link);
        } else {
            QTRY_VERIFY(!plugin->modbusConnection()->isRun());
        }
        // Back on the first meter, without unlocking: it refuses the setting.
        s.choose(DataViewer::InformationDevice());
        s.choose(s.device());
        QTRY_VERIFY_WITH_TIMEOUT(s.ready(), kReadTimeout);
        QVERIFY(!writeUserSetting());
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
        // The main window stays disabled until the outcome message is answered.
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

        // The spy records `enableGroupParameters`. Its second argument is compared after each
        // level change.
        QSignalSpy groups(plugin, &FlowMeterPlugin::enableGroupParameters);
        // Going through "service" first makes the switch to "user" a real change.
        access->setCurrentAccessLevel(QStringLiteral("service"));
        access->setCurrentAccessLevel(QStringLiteral("user"));
        QCOMPARE(tabTitles(), QStringList({"Configurations"}));
        QVERIFY(!plugin->exportAction()->isVisible());
        QCOMPARE(groups.last().at(1).toBool(), true);
        access->setCurrentAccessLevel(QStringLiteral("factory"));
        // Factory adds Calibration, EEPROM and Factory settings to Configurations and shows the
        // export action.
        QCOMPARE(tabTitles(), QStringList({"Configurations", "Calibration", "EEPROM", "Factory settings"}));
        QVERIFY(plugin->exportAction()->isVisible());
        QCOMPARE(groups.last().at(1).toBool(), false);
        // Between two higher levels nothing is added twice; letter case makes a different level.
        access->setCurrentAccessLevel(QStringLiteral("service"));
        // "User" is not "user", so the four factory tabs stay and none is added twice.
        access->setCurrentAccessLevel(QStringLiteral("User"));
        QCOMPARE(tabTitles().size(), 4);

        // The new level's table applies to the tags already read.
        access->setCurrentAccessLevel(QStringLiteral("factory"));
        QVERIFY(selfTest->visible());
        access->setCurrentAccessLevel(QStringLiteral("user"));
        QVERIFY(!selfTest->visible());
    }
};

// Q_OBJECT in a .cpp file needs its moc output included. `QTEST_MAIN` makes the application and
// runs each private slot.
QTEST_MAIN(TestSession)
#include "tst_session.moc"
