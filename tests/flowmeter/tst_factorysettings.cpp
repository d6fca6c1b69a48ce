/*
 * Drives the factory settings page of the flow-meter plugin against one simulated BIV and checks
 * what the page reads, writes and saves to files. Each test builds a Session, which adds to
 * DeviceSession lookups of the page's widgets by object name and helpers that queue the answers to
 * the page's questions before clicking Read or Write. The simulator's control port seeds register
 * values before a read and checks them after a write. Tab 0 is the order form, tab 1 the sensor
 * and environment table and tab 2 the basic-parameter tree. Every test ends by asserting that the
 * scripted prompter recorded no problems.
 */
#include "bivsimprocess.h"
#include "devicesession.h"
#include "pluginfixture.h"
#include "scriptedprompter.h"

#include <accesslevel/accesslevelplugin.h>
#include <core/icore.h>
#include <dataviewer/dataviewerplugin.h>
#include <flowmeter/journal/writediffdialog.h>
#include <flowmeter/factorysettings/factorysettings.h>
#include <flowmeter/flowmeterplugin/flowmeterplugin.h>
#include <flowmeter/widgets/flowmetertoolbar.h>
#include <flowmeter/widgets/lightboxwidget.h>
#include <modbusdriver/qmodbussettings.h>
#include <osdnotification/osdnotificationplugin.h>
#include <tagbasemanager/basetag.h>
#include <tagbasemanager/tagbaseloader.h>
#include <tagbasemanager/tagbasemanagerplugin.h>

#include <QDomDocument>
#include <QMainWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

using FlowMeter::FactorySettings;
using ModbusDriver::ModbusDriverCore::QModbusSettings;

namespace {

// The user writes everything the comparison before a write lists.
int writeAll(QDialog*)
{
    // The scripted diff dialog reports this code as the user's choice, so each write below goes
    // ahead with every listed change.
    return FlowMeter::WriteDiffDialog::WriteAll;
}
// Milliseconds, for the QTRY waits on reads and writes that travel over the pseudo-terminal.
const int kReadTimeout = 20000;
// The role just past Qt::UserRole holds the chosen code id of an order-form cell, while
// Qt::UserRole itself holds the section or tag name that the lookups below match.
const int kCodeIdRole = Qt::UserRole + 1;

// One simulated BIV on a pseudo-terminal, read whole, and the factory settings page with its files.
class Session : public DeviceSession {
public:
    // Chooses the device without reading it or loading files, so a test can watch the page load on
    // its own.
    void select() { choose(device()); }
    // The && short-circuits, so the configuration files are loaded only after the device was
    // chosen and read.
    bool connect() { return chooseAndRead() && page()->loadConfigurationFiles(); }
    FactorySettings* page() const { return fixture->plugin()->factorySettings(); }
    // The lookups go by object name, and callers dereference the result directly, so these names
    // must match the page's widgets.
    QTabWidget* tabs() const { return page()->findChild<QTabWidget*>(QStringLiteral("tabWidgetOrderForm")); }
    QTableWidget* orderForm() const {
        return page()->findChild<QTableWidget*>(QStringLiteral("tableWidgetOrderForm"));
    }
    QTableWidget* envParams() const {
        return page()->findChild<QTableWidget*>(QStringLiteral("tableWidgetEnvParam"));
    }
    QTreeWidget* tree() const {
        return page()->findChild<QTreeWidget*>(QStringLiteral("treeWidgetBasicParameters"));
    }
    // The name is wrapped as Latin-1, so button names must be plain ASCII.
    QPushButton* button(const char* name) const {
        return page()->findChild<QPushButton*>(QLatin1String(name));
    }
    // The row of an order-form section, or of a parameter by the end of its tag name.
    int orderRow(const QString& section) const
    {
        // Matches column 1's section name exactly. The -1 for a missing section goes straight into
        // item() at the callers.
        for (int row = 0; row < orderForm()->rowCount(); ++row) {
            if (orderForm()->item(row, 1)->data(Qt::UserRole).toString() == section)
                return row;
        }
        return -1;
    }
    int envRow(const QString& name) const
    {
        // Matches by the end of the tag name, so the namespace prefix need not be given. The first
        // matching row wins.
        for (int row = 0; row < envParams()->rowCount(); ++row) {
            if (envParams()->item(row, 0)->data(Qt::UserRole).toString().endsWith(name))
                return row;
        }
        return -1;
    }
    QTreeWidgetItem* treeItem(const QString& name) const
    {
        // Searches only top-level items and returns nullptr when no tag name ends with the given
        // name.
        for (int i = 0; i < tree()->topLevelItemCount(); ++i) {
            if (tree()->topLevelItem(i)->data(0, Qt::UserRole).toString().endsWith(name))
                return tree()->topLevelItem(i);
        }
        return nullptr;
    }
    void chooseCode(const QString& section, const QString& codeId)
    {
        // Sets only the code id role, leaving the text alone and calling no edit slot. The write
        // that follows in writeReachesTheBivWhenUnlocked still carries the code to the BIV.
        orderForm()->item(orderRow(section), 1)->setData(kCodeIdRole, codeId);
    }
    void read(int tab)
    {
        // Switches tab first, because a read covers only the current tab's tags.
        tabs()->setCurrentIndex(tab);
        // Expectations are queued before the click that raises them and are answered in the order
        // given.
        prompter.expectMessage(QStringLiteral("Read parameters from the BIV?"), QMessageBox::Yes);
        button("pushButtonRead")->click();
        // Checked right after the click: Write stays disabled while the read runs.
        QVERIFY(!button("pushButtonWrite")->isEnabled());
        // Polls the latest notice until it reads the success text, for up to kReadTimeout.
        QTRY_COMPARE_WITH_TIMEOUT(lastNotice(), QStringLiteral("Data successfully read!"), kReadTimeout);
        QVERIFY(button("pushButtonWrite")->isEnabled());
    }
    // Writes the current tab and waits for its end.
    void write(const QString& notice)
    {
        // Three prompts in this order: the confirmation, the diff dialog answered by writeAll,
        // then the reminder to re-read.
        prompter.expectMessage(QStringLiteral("Write parameters in BIV?"), QMessageBox::Yes);
        prompter.expectDialog(QStringLiteral("WriteDiffDialog"), writeAll);
        prompter.expectMessage(QStringLiteral("Re-read all the parameters or restart the program!"),
                               QMessageBox::Ok);
        button("pushButtonWrite")->click();
        // The end of a write is when no writes are pending, and only then is the notice compared,
        // so it is the write's final notice.
        QTRY_COMPARE_WITH_TIMEOUT(page()->pendingWrites(), 0, kReadTimeout);
        QCOMPARE(lastNotice(), notice);
    }
    double simValue(const QString& tag) {
        return sim.control(QStringLiteral("get ") + tag).mid(3).toDouble();
    }
    // Every writable holding register of the BIV, tag by tag, as its control port reads them.
    QMap<QString, QString> writableRegisters()
    {
        QMap<QString, QString> registers;
        // Only holding-register tags of the loaded base are taken, and of them only the read-write
        // ones.
        const auto tags =
            TagBaseManager::TagBaseManagerPlugin::instance()->tagBaseLoader()->base()->tagHash(TagBaseManager::Tag::HR);
        for (TagBaseManager::Tag* tag : tags) {
            if (TagBaseManager::Tag::stringToTypeAccess(tag->access()) == TagBaseManager::Tag::ReadWrite)
                registers.insert(
                    tag->Id(),
                    sim.control(QStringLiteral("read-hr %1 %2").arg(tag->startAddress()).arg(tag->sizeRegisters())));
        }
        return registers;
    }
    void unlock()
    {
        // Unlocks factory (CLB) and then user (USR) settings. Each notice is awaited before the
        // next unlock so that each check sees its own notice.
        fixture->plugin()->writeCLBUnlockRegister(true);
        QTRY_COMPARE(lastNotice(), QStringLiteral("Factory settings are unlocked for recording!"));
        fixture->plugin()->writeUSRUnlockRegister(true);
        QTRY_COMPARE(lastNotice(), QStringLiteral("User settings are unlocked for recording!"));
    }
};
} // namespace

class TestFactorySettings : public QObject {
    Q_OBJECT
private slots:
    void readFillsTheThreeViews()
    {
        // Checks the row counts the configuration files give, values from the first read, and that
        // a tab's read refreshes only that tab while the order form re-derives dependent codes.
        Session s;
        QVERIFY(s.started);
        QVERIFY(s.connect());
        // These counts come from the loaded configuration files: 8 order-form sections, 7
        // environment parameters and 14 tree items.
        QCOMPARE(s.orderForm()->rowCount(), 8);
        QCOMPARE(s.envParams()->rowCount(), 7);
        QCOMPARE(s.tree()->topLevelItemCount(), 14);
        QCOMPARE(s.page()->serialNumber(), QStringLiteral("190001"));
        QCOMPARE(s.page()->fluidLetter(), QStringLiteral("В"));
        // Changed on the BIV after the page's read, so only a later read of the right tab can show
        // them.
        QCOMPARE(s.sim.control(QStringLiteral("set IndividualVariables::specifiedDensity 1.24")),
                 QStringLiteral("ok"));
        QCOMPARE(s.sim.control(QStringLiteral("set ConfigurationParametersCommon::izmFlowVMax 71")),
                 QStringLiteral("ok"));
        QCOMPARE(s.sim.control(QStringLiteral("set IndividualVariables::refKFactor 20.5")),
                 QStringLiteral("ok"));

        s.read(1);
        // The 1.24 set on the BIV shows as "1.2": the page shows the decimals its configuration
        // gives this parameter.
        QCOMPARE(s.envParams()->item(s.envRow(QStringLiteral("specifiedDensity")), 1)->text(),
                 QStringLiteral("1.2"));
        QCOMPARE(s.envParams()->item(s.envRow(QStringLiteral("specifiedPressure")), 1)->text(),
                 QStringLiteral("101.325"));
        QCOMPARE(s.envParams()->item(s.envRow(QStringLiteral("sensType")), 1)->text(), QStringLiteral("1"));
        // Only this tab's tags were read; the others show what the base held.
        QCOMPARE(s.treeItem(QStringLiteral("refKFactor"))->text(1), QStringLiteral("18.4600"));
        // Read-from-file is off after reading tab 1 and comes on after reading tab 2 below.
        QVERIFY(!s.button("pushButtonReadFile")->isEnabled());

        s.read(0);
        // Column 1 holds the chosen code and column 2 its description.
        const auto shown = [&](const char* section, int column) {
            return s.orderForm()->item(s.orderRow(QLatin1String(section)), column)->text();
        };
        QCOMPARE(shown("serialNumber", 1), QStringLiteral("190001"));
        QCOMPARE(shown("productionDate", 1), QStringLiteral("05.03.2021"));
        QCOMPARE(shown("Temperature", 2), QStringLiteral("-40...+150 °C"));
        QCOMPARE(shown("Pressure", 1), QStringLiteral("P16"));
        QCOMPARE(shown("ProcessFluid", 1), QStringLiteral("В"));
        QCOMPARE(shown("FlangeType", 1), QStringLiteral("F"));
        QCOMPARE(shown("DN", 1), QStringLiteral("50"));
        QCOMPARE(shown("Range", 1), QStringLiteral("L50"));
        // The shown text and the code id differ: "L50" on screen, "R50L" in the role.
        QCOMPARE(s.orderForm()->item(s.orderRow(QStringLiteral("Range")), 1)->data(kCodeIdRole).toString(),
                 QStringLiteral("R50L"));
        // Codes that no longer go with the choices made are cleared.
        const auto choose = [&](const char* section, const char* code) {
            // Sets the code id and then calls the page's edit-finished slot on the same cell by
            // its model index.
            QTableWidgetItem* item = s.orderForm()->item(s.orderRow(QLatin1String(section)), 1);
            item->setData(kCodeIdRole, QLatin1String(code));
            s.page()->onTableOrderFormEditFinished(s.orderForm()->model()->index(item->row(), 1));
        };
        // A threaded flange still allows DN 50, so DN keeps its code.
        choose("FlangeType", "Threaded");
        QCOMPARE(shown("DN", 1), QStringLiteral("50"));
        QCOMPARE(shown("FlangeType", 2), QStringLiteral("Threaded"));
        // Choosing DN80 here clears the DN text itself and the Range text and code id.
        choose("DN", "DN80");
        QVERIFY(shown("DN", 1).isEmpty());
        QVERIFY(shown("Range", 1).isEmpty());
        QVERIFY(s.orderForm()->item(s.orderRow(QStringLiteral("Range")), 1)->data(kCodeIdRole).isNull());

        // Reading tab 2 brings in the 20.5 set earlier, shown with four decimals.
        s.read(2);
        QCOMPARE(s.treeItem(QStringLiteral("refKFactor"))->text(1), QStringLiteral("20.5000"));
        QVERIFY(s.button("pushButtonReadFile")->isEnabled());
        QVERIFY2(s.prompter.problems().isEmpty(), qPrintable(s.prompter.problems()));
    }

    void writeReachesTheBivWhenUnlocked()
    {
        Session s;
        QVERIFY(s.started);
        // Runs the same write twice, locked and then unlocked, and then writes tab 1 and tab 0,
        // checking each value on the simulator.
        QVERIFY(s.connect());
        // Locked: the BIV refuses, and the page says so.
        s.tabs()->setCurrentIndex(2);
        s.treeItem(QStringLiteral("refKFactor"))->setText(1, QStringLiteral("19.75"));
        s.write(QStringLiteral("Data recording error!"));
        // The refused write left the BIV's seeded 18.46.
        QCOMPARE(s.simValue(QStringLiteral("IndividualVariables::refKFactor")), 18.46);

        s.unlock();
        s.write(QStringLiteral("Data recorded successfully!"));
        QCOMPARE(s.simValue(QStringLiteral("IndividualVariables::refKFactor")), 19.75);
        // Write-to-file is on after a write of tab 2.
        QVERIFY(s.button("pushButtonWriteFile")->isEnabled());

        s.tabs()->setCurrentIndex(1);
        s.envParams()
            ->item(s.envRow(QStringLiteral("specifiedTemperature")), 1)
            ->setText(QStringLiteral("85.5"));
        // The mode is changed on the BIV without a re-read. Writing the specified temperature then
        // brings the mode to 1 with it, as checked below.
        QCOMPARE(s.sim.control(QStringLiteral("set ConfigurationParametersCommon::processTempMode 2")),
                 QStringLiteral("ok"));
        s.write(QStringLiteral("Data recorded successfully!"));
        QCOMPARE(s.simValue(QStringLiteral("IndividualVariables::specifiedTemperature")), 85.5);
        QCOMPARE(s.simValue(QStringLiteral("ConfigurationParametersCommon::processTempMode")), 1.0);

        s.tabs()->setCurrentIndex(0);
        // Codes are set through the role only, and the dates and serial through the cell text.
        s.chooseCode(QStringLiteral("ProcessFluid"), QStringLiteral("Steam"));
        s.chooseCode(QStringLiteral("Pressure"), QStringLiteral("P25"));
        s.chooseCode(QStringLiteral("DN"), QStringLiteral("DN80"));
        s.orderForm()
            ->item(s.orderRow(QStringLiteral("productionDate")), 1)
            ->setText(QStringLiteral("17.11.2026"));
        s.orderForm()->item(s.orderRow(QStringLiteral("serialNumber")), 1)->setText(QStringLiteral("190777"));
        s.write(QStringLiteral("Data recorded successfully!"));
        // One write of order-form codes fills several registers: fluid, flow-speed limits,
        // pressure maximum, line size, inside diameter and serial number.
        QCOMPARE(s.simValue(QStringLiteral("ConfigurationParametersCommon::processFluid")), 2.0);
        QCOMPARE(s.simValue(QStringLiteral("ConfigurationParametersCommon::velosityFlowHi")), 80.0);
        QCOMPARE(s.simValue(QStringLiteral("ConfigurationParametersCommon::velosityFlowLo")), 2.4);
        QCOMPARE(s.simValue(QStringLiteral("ConfigurationParametersCommon::izmPKpaMax")), 2500.0);
        QCOMPARE(s.simValue(QStringLiteral("ConfigurationParametersCommon::lineSize")), 80.0);
        QCOMPARE(s.simValue(QStringLiteral("ConfigurationParametersCommon::pipeInsideDiam")), 80.0);
        QCOMPARE(s.simValue(QStringLiteral("SystemVariables::serialNumber")), 190777.0);
        // Holding registers 2 to 4 hold the production date as day, month and year.
        QCOMPARE(s.sim.control(QStringLiteral("read-hr 2 3")), QStringLiteral("ok 17 11 2026"));
        // What was written reads back as the same codes.
        s.read(0);
        // Read back, the pressure shows its code again and the Steam fluid shows its letter.
        QCOMPARE(s.orderForm()->item(s.orderRow(QStringLiteral("Pressure")), 1)->text(),
                 QStringLiteral("P25"));
        QCOMPARE(s.orderForm()->item(s.orderRow(QStringLiteral("ProcessFluid")), 1)->text(),
                 QStringLiteral("П"));
        QVERIFY2(s.prompter.problems().isEmpty(), qPrintable(s.prompter.problems()));
    }

    // Values finer than the page shows, a pressure between two codes, flow-speed limits of no fluid
    // code and a measured-temperature mode: a write with no edits must leave every one of them.
    void unchangedWriteKeepsTheBivsValues_data()
    {
        // Each row writes one tab unedited after a read of that tab.
        QTest::addColumn<int>("tab");
        QTest::newRow("order form") << 0;
        QTest::newRow("sensor and environment") << 1;
        QTest::newRow("basic parameters DN") << 2;
    }
    void unchangedWriteKeepsTheBivsValues()
    {
        QFETCH(int, tab);
        Session s;
        QVERIFY(s.started);
        // Seeded before connect, so the first read already sees values finer than the page shows
        // and modes and limits that no code gives.
        for (const char* command :
             {"set IndividualVariables::refKFactor 18.46123", "set IndividualVariables::strouhalNumber 0.212345",
              "set IndividualVariables::specifiedDynamicViscosity 1.002",
              "set IndividualVariables::specifiedDensity 998.25",
              "set ConfigurationParametersCommon::processTempMode 2",
              "set ConfigurationParametersCommon::processPressMode 2",
              "set ConfigurationParametersCommon::izmPKpaMax 16500",
              "set ConfigurationParametersCommon::velosityFlowHi 12.5"})
            QCOMPARE(s.sim.control(QLatin1String(command)), QStringLiteral("ok"));
        QVERIFY(s.connect());
        // Both settings are unlocked, so a change that a write makes would reach the registers
        // rather than be refused.
        s.unlock();
        s.read(tab);
        // The page shows the configuration file's decimals.
        if (tab == 1)
            QCOMPARE(s.envParams()->item(s.envRow(QStringLiteral("specifiedDynamicViscosity")), 1)->text(),
                     QStringLiteral("1.002"));
        if (tab == 2)
            QCOMPARE(s.treeItem(QStringLiteral("refKFactor"))->text(1), QStringLiteral("18.4612"));
        // Raw register replies before and after the write must match for every writable tag seen
        // before.
        const QMap<QString, QString> before = s.writableRegisters();
        s.write(QStringLiteral("Data recorded successfully!"));
        const QMap<QString, QString> after = s.writableRegisters();
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key() + QStringLiteral(": ") + it.value() +
                                                                     QStringLiteral(" -> ") + after.value(it.key())));
        QVERIFY2(s.prompter.problems().isEmpty(), qPrintable(s.prompter.problems()));
    }

    // The BIV takes the specified temperature as its source only when that value was written too.
    void modeFollowsItsValue_data()
    {
        // Two ways for the specified temperature to stay unwritten: refused because factory
        // settings are locked, or text that is no number with them unlocked.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("factoryUnlocked");
        QTest::addColumn<QString>("notice");
        QTest::newRow("value refused by the BIV") << "85.5" << false << "Data recording error!";
        QTest::newRow("value that is no number") << "warm" << true << "Not all data was recorded!";
    }
    void modeFollowsItsValue()
    {
        QFETCH(QString, text);
        QFETCH(bool, factoryUnlocked);
        QFETCH(QString, notice);
        Session s;
        QVERIFY(s.started);
        // The BIV starts in mode 2, so a mode change by the write would show.
        QCOMPARE(s.sim.control(QStringLiteral("set ConfigurationParametersCommon::processTempMode 2")),
                 QStringLiteral("ok"));
        QVERIFY(s.connect());
        if (factoryUnlocked)
            s.unlock();
        // User settings are unlocked in both rows. Factory settings are unlocked only in the
        // second.
        s.fixture->plugin()->writeUSRUnlockRegister(true);
        QTRY_COMPARE(s.lastNotice(), QStringLiteral("User settings are unlocked for recording!"));
        s.read(1);
        s.envParams()->item(s.envRow(QStringLiteral("specifiedTemperature")), 1)->setText(text);
        // Density is edited too, so a write that goes through for other values can be told from
        // one that does nothing.
        s.envParams()->item(s.envRow(QStringLiteral("specifiedDensity")), 1)->setText(QStringLiteral("1000.5"));
        s.prompter.expectMessage(QStringLiteral("Write parameters in BIV?"), QMessageBox::Yes);
        s.prompter.expectDialog(QStringLiteral("WriteDiffDialog"), writeAll);
        // This prompt names the parameter left out and takes the place of the re-read reminder,
        // which is why Session::write is not used here.
        s.prompter.expectMessage(QStringLiteral("Not written: Specified temperature"), QMessageBox::Ok);
        s.button("pushButtonWrite")->click();
        QTRY_COMPARE_WITH_TIMEOUT(s.page()->pendingWrites(), 0, kReadTimeout);
        // Waits until every queued prompt was answered, since the last message may come after the
        // writes end.
        QTRY_COMPARE(s.prompter.pending(), 0);
        // startsWith, since the notice may carry more text after the expected words.
        QVERIFY(s.lastNotice().startsWith(notice));
        // The mode stays 2 and the temperature stays 20 because the value was not written.
        QCOMPARE(s.simValue(QStringLiteral("ConfigurationParametersCommon::processTempMode")), 2.0);
        QCOMPARE(s.simValue(QStringLiteral("IndividualVariables::specifiedTemperature")), 20.0);
        // Density reaches the BIV only with factory settings unlocked. Otherwise it keeps the
        // BIV's earlier value.
        QCOMPARE(s.simValue(QStringLiteral("IndividualVariables::specifiedDensity")), factoryUnlocked ? 1000.5 : 998.2);
        QVERIFY2(s.prompter.problems().isEmpty(), qPrintable(s.prompter.problems()));
    }

    // Before anything was read or loaded the tree holds no values: a DN file would hold zeros.
    void dnFileNeedsValues()
    {
        Session s;
        QVERIFY(s.started);
        QVERIFY(s.connect());
        QTemporaryDir folder;
        // Files go to a temporary folder, deleted with the QTemporaryDir at the end of the test.
        s.page()->setPathFileFactorySettings(folder.path());
        s.tabs()->setCurrentIndex(2);
        // With no values the page answers the confirmation with a refusal and saves nothing, so no
        // save dialog is expected.
        s.prompter.expectMessage(QStringLiteral("Write parameters to a file?"), QMessageBox::Yes);
        s.prompter.expectMessage(QStringLiteral("No parameter has a value to save"), QMessageBox::Ok);
        s.button("pushButtonWriteFile")->click();
        QVERIFY(QDir(folder.path()).entryList(QDir::Files).isEmpty());
        // Only what was read goes into the file.
        s.read(2);
        // Clearing one parameter's text keeps it out of the file.
        s.treeItem(QStringLiteral("strouhalNumber"))->setText(1, QString());
        s.prompter.expectMessage(QStringLiteral("Write parameters to a file?"), QMessageBox::Yes);
        // The file name is built from DN50 and the fluid letter read from the BIV.
        s.prompter.expectSaveFile(QStringLiteral("Open file..."), folder.filePath(QStringLiteral("DN50_В.xml")));
        s.prompter.expectMessage(QStringLiteral("File saved successfully!"), QMessageBox::Ok);
        s.button("pushButtonWriteFile")->click();
        QFile file(folder.filePath(QStringLiteral("DN50_В.xml")));
        QDomDocument document;
        QVERIFY(file.open(QIODevice::ReadOnly) && document.setContent(&file));
        QMap<QString, QString> stored;
        // Each stored parameter is a tag element with id and value attributes.
        const QDomNodeList tags = document.documentElement().elementsByTagName(QStringLiteral("tag"));
        for (int i = 0; i < tags.size(); ++i)
            stored.insert(tags.at(i).toElement().attribute(QStringLiteral("id")),
                          tags.at(i).toElement().attribute(QStringLiteral("value")));
        // All tree items but the cleared one: 13 of 14.
        QCOMPARE(stored.size(), s.tree()->topLevelItemCount() - 1);
        // Ids carry the full tag path with its prefix, which treeItem matches by suffix.
        QCOMPARE(stored.value(QStringLiteral("tavo::IndividualVariables::refKFactor")), QStringLiteral("18.46"));
        QVERIFY(!stored.contains(QStringLiteral("tavo::IndividualVariables::strouhalNumber")));
        QVERIFY2(s.prompter.problems().isEmpty(), qPrintable(s.prompter.problems()));
    }

    void writeProtectionStopsTheWrite()
    {
        Session s;
        QVERIFY(s.started);
        // Protection is on before connect, so the first read already sees it.
        QCOMPARE(s.sim.control(QStringLiteral("protect on")), QStringLiteral("ok protect on"));
        QVERIFY(s.connect());
        s.tabs()->setCurrentIndex(2);
        // Only the protection message comes up. No write is queued, Write stays enabled and no
        // notice is added.
        s.prompter.expectMessage(QStringLiteral("Hardware write protection is enabled!"), QMessageBox::Ok);
        const int notices = OSDNotification::OSDNotificationPlugin::instance()->history().size();
        s.button("pushButtonWrite")->click();
        QCOMPARE(s.page()->pendingWrites(), 0);
        QVERIFY(s.button("pushButtonWrite")->isEnabled());
        QCOMPARE(OSDNotification::OSDNotificationPlugin::instance()->history().size(), notices);
        // Declining the question writes nothing either.
        QCOMPARE(s.sim.control(QStringLiteral("protect off")), QStringLiteral("ok protect off"));
        s.fixture->plugin()->deviceRead();
        QTRY_VERIFY_WITH_TIMEOUT(
            !TagBaseManager::TagBaseManagerPlugin::instance()
                 ->tagBaseLoader()
                 ->base()
                 ->findTag(QStringLiteral("tavo::MeasuredValuesCommon::izmFlowVErrHi::VFWriteProtection"))
                 ->isMaskSet(),
            kReadTimeout);
        // Answering No to the confirmation queues nothing, and read-from-file is still on for tab
        // 2.
        s.prompter.expectMessage(QStringLiteral("Write parameters in BIV?"), QMessageBox::No);
        s.button("pushButtonWrite")->click();
        QCOMPARE(s.page()->pendingWrites(), 0);
        QVERIFY(s.button("pushButtonReadFile")->isEnabled());
        // An order form with nothing chosen has nothing to write.
        s.tabs()->setCurrentIndex(0);
        s.prompter.expectMessage(QStringLiteral("Write parameters in BIV?"), QMessageBox::Yes);
        s.prompter.expectMessage(QStringLiteral("The parameters are not set!"), QMessageBox::Ok);
        s.button("pushButtonWrite")->click();
        QVERIFY(s.button("pushButtonWrite")->isEnabled());
        QVERIFY(!s.button("pushButtonReadFile")->isEnabled());
        // With the device deselected the port is closed: nothing is read, nothing claims success.
        emit DataViewer::DataViewerPlugin::instance()->changeCurrentDevice(DataViewer::InformationDevice());
        // The read is confirmed but does nothing: Read stays enabled and no notice is added.
        const int noticesBefore = OSDNotification::OSDNotificationPlugin::instance()->history().size();
        s.prompter.expectMessage(QStringLiteral("Read parameters from the BIV?"), QMessageBox::Yes);
        s.button("pushButtonRead")->click();
        QVERIFY(s.button("pushButtonRead")->isEnabled());
        QCOMPARE(OSDNotification::OSDNotificationPlugin::instance()->history().size(), noticesBefore);
        QVERIFY2(s.prompter.problems().isEmpty(), qPrintable(s.prompter.problems()));
    }

    void filesLoadWhenThePageIsFirstShown()
    {
        Session s;
        QVERIFY(s.started);
        // The folder is joined without a separator, so it ends in one. Renaming the order-form
        // file away makes the first load fail.
        const QString orderForm =
            FactorySettings::configurationFolder() + QStringLiteral("orderform_19.19.xml");
        QVERIFY(QFile::rename(orderForm, orderForm + QStringLiteral(".away")));
        // Only chosen, not loaded, so the page must still be unloaded once the device is ready.
        s.select();
        QTRY_VERIFY_WITH_TIMEOUT(s.ready(), kReadTimeout);
        QVERIFY(!s.page()->isLoaded());
        // The page is a tab only above the user level.
        AccessLevel::AccessLevelPlugin::instance()->setCurrentAccessLevel(QStringLiteral("service"));
        // The main window's central widget is the tab widget that holds the page.
        auto* tabs = qobject_cast<QTabWidget*>(Core::ICore::mainWindow()->centralWidget());
        s.prompter.expectMessage(QStringLiteral("File does not exist."), QMessageBox::Ok);
        // Showing the page starts the load, which meets the missing order-form file.
        tabs->setCurrentWidget(s.page());
        Core::ICore::mainWindow()->show();
        QTRY_COMPARE(s.prompter.pending(), 0);
        QVERIFY(!s.page()->isLoaded());
        // The environment table still fills although the load as a whole failed.
        QCOMPARE(s.envParams()->rowCount(), 7);
        // Shown again, the page tries again.
        QVERIFY(QFile::rename(orderForm + QStringLiteral(".away"), orderForm));
        tabs->setCurrentIndex(0);
        tabs->setCurrentWidget(s.page());
        QVERIFY(s.page()->isLoaded());
        QCOMPARE(s.orderForm()->rowCount(), 8);
        QCOMPARE(s.envParams()->rowCount(), 7);
        QVERIFY2(s.prompter.problems().isEmpty(), qPrintable(s.prompter.problems()));
    }

    void dnFileRoundTrip()
    {
        Session s;
        QVERIFY(s.started);
        QVERIFY(s.connect());
        QTemporaryDir folder;
        s.page()->setPathFileFactorySettings(folder.path());
        s.tabs()->setCurrentIndex(2);
        // No read first: only these two parameters hold values for the file.
        s.treeItem(QStringLiteral("refKFactor"))->setText(1, QStringLiteral("21.125"));
        s.treeItem(QStringLiteral("strouhalNumber"))->setText(1, QStringLiteral("0.2"));
        // The dialog's answer adds ".xml" to the proposed name.
        const QString proposed = folder.filePath(QStringLiteral("DN50_В"));
        s.prompter.expectMessage(QStringLiteral("Write parameters to a file?"), QMessageBox::Yes);
        s.prompter.expectSaveFile(QStringLiteral("Open file..."), proposed + QStringLiteral(".xml"));
        s.prompter.expectMessage(QStringLiteral("File saved successfully!"), QMessageBox::Ok);
        s.button("pushButtonWriteFile")->click();
        QFile file(proposed + QStringLiteral(".xml"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QDomDocument document;
        QVERIFY(document.setContent(&file));
        file.close();
        // The file's version matches the 19.19 in the order-form file's name.
        QCOMPARE(document.documentElement().attribute(QStringLiteral("version")), QStringLiteral("19.19"));
        // Only the two parameters that hold a value; the others were never read.
        QCOMPARE(document.documentElement().elementsByTagName(QStringLiteral("tag")).size(), 2);

        // The tree is overwritten so that reading the file must restore both values.
        s.treeItem(QStringLiteral("refKFactor"))->setText(1, QStringLiteral("1"));
        s.treeItem(QStringLiteral("strouhalNumber"))->setText(1, QStringLiteral("1"));
        s.prompter.expectMessage(QStringLiteral("Read parameters from a file?"), QMessageBox::Yes);
        s.prompter.expectMessage(QStringLiteral("File found, read it?"), QMessageBox::Yes);
        s.prompter.expectMessage(QStringLiteral("File read successfully!"), QMessageBox::Ok);
        s.button("pushButtonReadFile")->click();
        QCOMPARE(s.treeItem(QStringLiteral("refKFactor"))->text(1), QStringLiteral("21.125"));
        QCOMPARE(s.treeItem(QStringLiteral("strouhalNumber"))->text(1), QStringLiteral("0.2"));

        // A file of another version is refused and changes nothing.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray text = file.readAll().replace("version=\"19.19\"", "version=\"51.2\"");
        file.resize(0);
        file.write(text.replace("21.125", "3"));
        file.close();
        s.prompter.expectMessage(QStringLiteral("Read parameters from a file?"), QMessageBox::Yes);
        // Declining the found file leads to the open dialog, where the same file is picked and
        // refused for its version.
        s.prompter.expectMessage(QStringLiteral("File found, read it?"), QMessageBox::No);
        s.prompter.expectOpenFile(QStringLiteral("Open file..."), file.fileName());
        s.prompter.expectMessage(QStringLiteral("The file is not an version 19.19 file."), QMessageBox::Ok);
        s.prompter.expectMessage(QStringLiteral("File reading error!"), QMessageBox::Ok);
        s.button("pushButtonReadFile")->click();
        // A refused file changes no value.
        QCOMPARE(s.treeItem(QStringLiteral("refKFactor"))->text(1), QStringLiteral("21.125"));

        // No file for this DN: another folder may be chosen, or nothing.
        QVERIFY(file.remove());
        s.prompter.expectMessage(QStringLiteral("Read parameters from a file?"), QMessageBox::Yes);
        s.prompter.expectMessage(QStringLiteral("File is missing, open another directory?"), QMessageBox::No);
        s.button("pushButtonReadFile")->click();
        QVERIFY2(s.prompter.problems().isEmpty(), qPrintable(s.prompter.problems()));
    }
};

// QTEST_MAIN supplies main for these slots. The moc include is needed because the Q_OBJECT class
// lives in this .cpp.
QTEST_MAIN(TestFactorySettings)
#include "tst_factorysettings.moc"
