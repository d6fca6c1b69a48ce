/*
 * Drives the profile, EEPROM and factory-settings pages of the flow-meter plug-in against a
 * simulated meter. It checks that each write shows a WriteDiffDialog first and then sends only the
 * words that differ. Session adds control commands for the simulator: get and set values, count
 * and reset the words written, unlock the meter, and place a profile file where the profile tree
 * finds it. Before each page action a test registers the prompts the action should raise, and
 * answer records what the dialog showed and returns the chosen button. MemoryJournal temporarily
 * replaces the plug-in's device journal to capture the entries a write hands over.
 */
#include "devicesession.h"

#include <databasedriver/databaseconnection.h>
#include <databasedriver/databasedriverplugin.h>
#include <flowmeter/common/devicejournal.h>
#include <flowmeter/eeprom/eepromwidget.h>
#include <flowmeter/factorysettings/factorysettings.h>
#include <flowmeter/flowmeterplugin/flowmeterplugin.h>
#include <flowmeter/journal/writediffdialog.h>
#include <flowmeter/profiles/profilemanagement.h>
#include <flowmeter/profiles/profilestorage.h>
#include <flowmeter/profiles/profiletreewidget.h>
#include <modbusdriver/imodbustransaction.h>
#include <modbusdriver/modbusconnection.h>
#include <tagbasemanager/tag.h>

#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

using FlowMeter::WriteDiffDialog;
using ModbusDriver::ModbusDriverCore::IModbusTransaction;

namespace {
// Milliseconds, used by every signal and QTRY wait.
const int kTimeout = 20000;
const QString kFluid = QStringLiteral("tavo::ConfigurationParametersCommon::processFluid");
const QString kContrast = QStringLiteral("tavo::SystemVariables::displayContrast");
const QString kText = QStringLiteral("tavo::SystemVariables::txt");
// selectProfile writes the file under this name and then finds it in the tree by exact match.
const QString kProfileName = QStringLiteral("KORVAT-RV_DN50_N190001_Ж_19_19.xml");

// What the comparison offered, and the answer given to it.
struct Shown {
    // The column-0 tooltip of each row. Tests compare these with tag ids, or with keys like "0:5"
    // on the EEPROM page.
    QStringList parameters;
    QStringList inMeter;
    QStringList toWrite;
    // Checked to tell the compare-only dialog from the write dialog.
    QString title;
};

// Returns the handler the prompter calls with the dialog. It copies the dialog's table into *shown
// and returns choice as the dialog's result. If the dialog is not a WriteDiffDialog, the null cast
// ends the loop at once and only the title is kept. *shown must outlive the action that raises the
// dialog.
std::function<int(QDialog*)> answer(Shown* shown, int choice)
{
    return [shown, choice](QDialog* dialog) {
        auto* diff = qobject_cast<WriteDiffDialog*>(dialog);
        shown->title = dialog->windowTitle();
        for (int row = 0; diff && row < diff->table()->rowCount(); ++row) {
            shown->parameters << diff->table()->item(row, 0)->toolTip();
            shown->inMeter << diff->table()->item(row, 2)->text();
            shown->toWrite << diff->table()->item(row, 3)->text();
        }
        return choice;
    };
}

// A simulated BIV, read whole, with the three pages that write into it.
class Session : public DeviceSession {
public:
    FlowMeter::ProfileManagement* profiles() const { return plugin()->profileManagement(); }
    // Sends "get <id>" and drops the first three characters of the reply.
    QString get(const QString& id) { return sim.control(QStringLiteral("get ") + id).mid(3); }
    // Succeeds only when the reply begins with "ok".
    bool set(const QString& id, const QString& value)
    {
        return sim.control(QStringLiteral("set %1 %2").arg(id, value)).startsWith(QLatin1String("ok"));
    }
    // Words the bus wrote since the last call: holdings, coils, file words, requests.
    QVector<int> writes()
    {
        // Tokens 2, 4, 6 and 8 of the reply are the four counts. A missing token reads as 0.
        const QStringList parts = sim.control(QStringLiteral("writes")).split(QLatin1Char(' '));
        // Resetting makes the next call count only later writes, so tests call writes() once to
        // clear the counts before the action they measure.
        sim.control(QStringLiteral("writes reset"));
        return {parts.value(2).toInt(), parts.value(4).toInt(), parts.value(6).toInt(), parts.value(8).toInt()};
    }
    // Writes the same word to registers 1278 and 1279 in turn, each as its own transaction, and
    // waits for each to end. A timeout or failed result returns false before the second write is
    // sent.
    bool unlock()
    {
        for (quint16 address : {quint16(1278), quint16(1279)}) {
            IModbusTransaction* t =
                plugin()->modbusConnection()->writeSingleRegister(address, 0x6B2D, plugin()->modbusSettings(), 4);
            // The spy exists before the transaction is queued, so an end signal emitted during
            // execution is already recorded.
            QSignalSpy done(t, qOverload<bool>(&IModbusTransaction::transactionExecutionEnded));
            plugin()->modbusConnection()->addTransactionExec(t);
            if (!done.wait(kTimeout) || !done.first().first().toBool())
                return false;
        }
        return true;
    }
    // Overwrites the same user profile file on each call, creating its folder when needed. It then
    // reloads the tree so the file appears, selects the file as a click would, and succeeds only
    // if the tree reports that file as current.
    bool selectProfile(const QString& xml)
    {
        const QString path = FlowMeter::ProfileStorage::rootPath() + QStringLiteral("/user/") + kProfileName;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(xml.toUtf8()) < 0)
            return false;
        file.close();
        FlowMeter::ProfileTreeWidget* tree = profiles()->tree();
        tree->updateData(false);
        const auto items = tree->findItems(kProfileName, Qt::MatchExactly | Qt::MatchRecursive);
        if (items.isEmpty())
            return false;
        tree->setCurrentItem(items.first());
        tree->onItemClicked(items.first(), 0);
        return tree->currentFilePath() == path;
    }
    // The page is idle when no profile writes are pending and the write button is enabled again.
    // Tests poll this with QTRY after a click.
    bool profileIdle() const
    {
        return profiles()->pendingWrites() == 0 &&
               profiles()->findChild<QPushButton*>(QStringLiteral("pushButtonReadFileWriteDevice"))->isEnabled();
    }
};

// Keeps what the pages hand the device journal while it is installed in place of the plug-in's own.
class MemoryJournal : public FlowMeter::DeviceJournal {
public:
    // Keeps the plug-in's current journal and installs itself in its place. The destructor puts
    // the kept journal back, so the replacement lasts only for the enclosing test scope.
    explicit MemoryJournal(FlowMeter::FlowMeterPlugin* plugin)
        : m_plugin(plugin)
        , m_previous(plugin->deviceJournal())
    {
        m_plugin->setDeviceJournal(this);
    }
    ~MemoryJournal() override { m_plugin->setDeviceJournal(m_previous); }
    // Collects every entry and always reports success. The error text is never set.
    bool record(const QVector<FlowMeter::JournalEntry>& entries, QString*) override
    {
        m_entries += entries;
        return true;
    }
    // The entry of a parameter by its name; an empty one when none was handed over.
    FlowMeter::JournalEntry entry(const QString& parameter) const
    {
        // The first entry with that parameter wins.
        for (const FlowMeter::JournalEntry& e : m_entries) {
            if (e.parameter == parameter)
                return e;
        }
        return {};
    }
    // Public so a test can clear it between pages and look only at the next write's entries.
    QVector<FlowMeter::JournalEntry> m_entries;

private:
    FlowMeter::FlowMeterPlugin* m_plugin;
    FlowMeter::DeviceJournal* m_previous;
};

// Builds a profile with one holding-register tag element per pair, the first item as id and the
// second as value, and an empty coil section.
QString profileXml(const QList<QPair<QString, QString>>& values)
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<base version=\"19.19\">\n <hr>\n");
    for (const auto& value : values)
        xml += QStringLiteral("  <tag id=\"%1\" value=\"%2\"/>\n").arg(value.first, value.second);
    return xml + QStringLiteral(" </hr>\n <co/>\n</base>\n");
}
} // namespace

class TstWriteDiffDevice : public QObject {
    Q_OBJECT
private slots:
    void profileSendsOnlyWhatDiffers_data();
    void profileSendsOnlyWhatDiffers();
    void cancelAndCompareWriteNothing();
    void eepromSendsOnlyTheChangedWords();
    void factorySettingsSendOnlyTheChangedRow();
    void journalTakesTheSessionsMeter();
    void journalOldValuesAreTheMeters();
};

void TstWriteDiffDevice::profileSendsOnlyWhatDiffers_data()
{
    // The tag ids whose file value differs from the meter's, and the button the dialog returns.
    QTest::addColumn<QStringList>("changed");
    QTest::addColumn<int>("choice");
    QTest::newRow("none") << QStringList() << int(WriteDiffDialog::WriteDifferences);
    QTest::newRow("some") << QStringList{kContrast} << int(WriteDiffDialog::WriteDifferences);
    QTest::newRow("all") << QStringList{kFluid, kContrast, kText} << int(WriteDiffDialog::WriteDifferences);
    // Nothing differs, yet WriteAll must still send every register.
    QTest::newRow("none, write all") << QStringList() << int(WriteDiffDialog::WriteAll);
}

void TstWriteDiffDevice::profileSendsOnlyWhatDiffers()
{
    QFETCH(QStringList, changed);
    QFETCH(int, choice);
    Session s;
    QVERIFY(s.started);
    QVERIFY(s.chooseAndRead());
    QVERIFY(s.unlock());
    // Known meter values let the file's unchanged entries equal the meter exactly.
    QVERIFY(s.set(kContrast, QStringLiteral("11")));
    QVERIFY(s.set(kText, QStringLiteral("FT-1")));
    const QMap<QString, QString> inMeter = {{kFluid, s.get(kFluid)}, {kContrast, "11"}, {kText, "FT-1"}};
    const QMap<QString, QString> other = {
        {kFluid, inMeter.value(kFluid) == "1" ? "0" : "1"}, {kContrast, "42"}, {kText, "FT-202"}};
    QList<QPair<QString, QString>> file;
    int changedRegisters = 0;
    int allRegisters = 0;
    // For each id the file gets the other value when the id is changed and the meter's value
    // otherwise. Register sizes are summed for the expected write counts. In the "some" row only
    // the contrast's registers count as changed.
    for (const QString& id : inMeter.keys()) {
        file.append({id, changed.contains(id) ? other.value(id) : inMeter.value(id)});
        allRegisters += s.tag(id)->sizeRegisters();
        if (changed.contains(id))
            changedRegisters += s.tag(id)->sizeRegisters();
    }
    QVERIFY(s.selectProfile(profileXml(file)));
    // Clears the counts left by reading and unlocking, so only the profile write is measured.
    s.writes();

    Shown shown;
    s.prompter.expectMessage(QStringLiteral("Write the data to the BIV?"), QMessageBox::Yes);
    // After the Yes to the confirmation, the diff dialog is answered with the row's choice.
    s.prompter.expectDialog(QStringLiteral("WriteDiffDialog"), answer(&shown, choice));
    s.profiles()->findChild<QPushButton*>(QStringLiteral("pushButtonReadFileWriteDevice"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(s.profileIdle(), kTimeout);
    QVERIFY2(s.prompter.problems().isEmpty(), qPrintable(s.prompter.problems()));

    QStringList expected;
    for (const QString& id : inMeter.keys())
        if (changed.contains(id))
            expected << id;
    // Listed in register order.
    shown.parameters.sort();
    // Sorting both sides compares the sets, not the order.
    expected.sort();
    QCOMPARE(shown.parameters, expected);
    if (changed.contains(kContrast)) {
        const int row = shown.parameters.indexOf(kContrast);
        // The dialog shows the meter's value 11 next to the file's 42.
        QCOMPARE(shown.inMeter.at(row), QStringLiteral("11"));
        QCOMPARE(shown.toWrite.at(row), QStringLiteral("42"));
    }
    const QVector<int> written = s.writes();
    // Holding words written must equal all listed registers for WriteAll and only the changed
    // tags' registers otherwise, which is 0 in the "none" row.
    QCOMPARE(written.at(0), choice == WriteDiffDialog::WriteAll ? allRegisters : changedRegisters);
    for (const QString& id : inMeter.keys())
        QCOMPARE(s.get(id), changed.contains(id) ? other.value(id) : inMeter.value(id));
    // Only WriteDifferences with nothing differing reports that nothing was written. WriteAll with
    // no differences still reports a recorded write.
    QCOMPARE(s.lastNotice(), changed.isEmpty() && choice == WriteDiffDialog::WriteDifferences
                                 ? QStringLiteral("The BIV already holds these values: nothing had to be written.")
                                 : QStringLiteral("Data recorded successfully!"));
}

// Cancel in the write dialog sends nothing. The compare button then shows the same difference
// under its own title and sends nothing even when the dialog answers WriteAll.
void TstWriteDiffDevice::cancelAndCompareWriteNothing()
{
    Session s;
    QVERIFY(s.started);
    QVERIFY(s.chooseAndRead());
    QVERIFY(s.unlock());
    QVERIFY(s.set(kContrast, QStringLiteral("11")));
    QVERIFY(s.selectProfile(profileXml({{kContrast, QStringLiteral("42")}})));
    s.writes();

    Shown cancelled;
    s.prompter.expectMessage(QStringLiteral("Write the data to the BIV?"), QMessageBox::Yes);
    s.prompter.expectDialog(QStringLiteral("WriteDiffDialog"), answer(&cancelled, WriteDiffDialog::Cancel));
    s.profiles()->findChild<QPushButton*>(QStringLiteral("pushButtonReadFileWriteDevice"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(s.profileIdle(), kTimeout);
    // The cancelled dialog still listed the contrast as differing.
    QCOMPARE(cancelled.parameters, QStringList{kContrast});

    // The comparison alone offers no write, whatever the dialog answers.
    Shown compared;
    s.prompter.expectDialog(QStringLiteral("WriteDiffDialog"), answer(&compared, WriteDiffDialog::WriteAll));
    s.profiles()->findChild<QPushButton*>(QStringLiteral("pushButtonCompare"))->click();
    // Waiting for no pending prompts makes sure the dialog handler has run before its record is
    // checked.
    QTRY_VERIFY_WITH_TIMEOUT(s.profileIdle() && s.prompter.pending() == 0, kTimeout);
    QCOMPARE(compared.title, QStringLiteral("Compare with meter"));
    QCOMPARE(compared.parameters, QStringList{kContrast});
    QCOMPARE(compared.inMeter, QStringList{"11"});
    // No word of any kind, holding, coil, file or request, has been written since the reset before
    // the first click.
    QCOMPARE(s.writes(), QVector<int>({0, 0, 0, 0}));
    QCOMPARE(s.get(kContrast), QStringLiteral("11"));
    QVERIFY2(s.prompter.problems().isEmpty(), qPrintable(s.prompter.problems()));
}

// Reads the first EEPROM tab, changes two words far apart, and writes with WriteDifferences. Only
// those words and the CRCs of their files should be sent.
void TstWriteDiffDevice::eepromSendsOnlyTheChangedWords()
{
    Session s;
    QVERIFY(s.started);
    QVERIFY(s.chooseAndRead());
    FlowMeter::EEPROMWidget* page = s.plugin()->eepromWidget();
    QVERIFY(page->readFileConfiguration());
    auto* tabs = page->findChild<QTabWidget*>(QStringLiteral("tabWidgetEEPROM"));
    auto button = [&](const char* name) { return page->findChild<QPushButton*>(QLatin1String(name)); };
    tabs->setCurrentIndex(0);
    s.prompter.expectMessage(QStringLiteral("Read data from EEPROM?"), QMessageBox::No);
    // Keeping the count lets the wait notice a new notice rather than an old one.
    const int notices = s.notices();
    button("pushButtonRead")->click();
    QTRY_VERIFY_WITH_TIMEOUT(s.notices() > notices && page->pendingTransactions() == 0, kTimeout);
    QCOMPARE(s.lastNotice(), QStringLiteral("Data read successfully!"));
    s.prompter.clear();

    // Two words far apart: two short writes, nothing else.
    for (int index : {5, 700}) {
        QTableWidgetItem* cell = page->searchItemTable(index);
        // XOR with 0x00FF flips the low byte so the word is sure to differ. For example, "12AB"
        // becomes 0x1254, written back as the four hex digits "1254".
        cell->setText(QStringLiteral("%1").arg(cell->text().toUInt(nullptr, 16) ^ 0x00FF, 4, 16, QLatin1Char('0')));
    }
    s.writes();
    Shown shown;
    s.prompter.expectMessage(QStringLiteral("Write data to an EEPROM?"), QMessageBox::Yes);
    s.prompter.expectDialog(QStringLiteral("WriteDiffDialog"), answer(&shown, WriteDiffDialog::WriteDifferences));
    // After the write the page offers a read, which is answered No.
    s.prompter.expectMessage(QStringLiteral("Read data from EEPROM?"), QMessageBox::No);
    const int before = s.notices();
    button("pushButtonWrite")->click();
    QTRY_VERIFY_WITH_TIMEOUT(s.notices() > before && page->pendingTransactions() == 0, kTimeout);
    QCOMPARE(s.lastNotice(), QStringLiteral("Data recorded successfully!"));
    // The two words and the CRCs of the files they belong to, and exactly those words sent.
    QVERIFY(shown.parameters.contains(QStringLiteral("0:5")));
    QVERIFY(shown.parameters.contains(QStringLiteral("0:700")));
    QVERIFY(shown.parameters.size() <= 4);
    const QVector<int> written = s.writes();
    // The file words sent must equal the rows shown, one per differing word or CRC.
    QCOMPARE(written.at(2), shown.parameters.size());
    QVERIFY(written.at(3) <= shown.parameters.size());
    // The first token of the dump is dropped, and the rest are indexed by word. The dump is
    // compared with the table case-insensitively because both are hex text.
    const QStringList dump = s.sim.control(QStringLiteral("dump-eeprom")).split(QLatin1Char(' ')).mid(1);
    for (int index : {5, 700})
        QCOMPARE(dump.value(index).toUpper(), page->searchItemTable(index)->text().toUpper());
    QVERIFY2(s.prompter.problems().isEmpty(), qPrintable(s.prompter.problems()));
}

// Reads the basic parameters, changes only refKFactor, and checks that only that tag's registers
// are sent.
void TstWriteDiffDevice::factorySettingsSendOnlyTheChangedRow()
{
    Session s;
    QVERIFY(s.started);
    QVERIFY(s.chooseAndRead());
    FlowMeter::FactorySettings* page = s.plugin()->factorySettings();
    QVERIFY(page->loadConfigurationFiles());
    QVERIFY(s.unlock());
    auto button = [&](const char* name) { return page->findChild<QPushButton*>(QLatin1String(name)); };
    page->findChild<QTabWidget*>(QStringLiteral("tabWidgetOrderForm"))->setCurrentIndex(2);
    s.prompter.expectMessage(QStringLiteral("Read parameters from the BIV?"), QMessageBox::Yes);
    button("pushButtonRead")->click();
    QTRY_COMPARE_WITH_TIMEOUT(s.lastNotice(), QStringLiteral("Data successfully read!"), kTimeout);

    auto* tree = page->findChild<QTreeWidget*>(QStringLiteral("treeWidgetBasicParameters"));
    QTreeWidgetItem* item = nullptr;
    // Looks for the top-level row whose stored tag id ends with refKFactor.
    for (int i = 0; i < tree->topLevelItemCount() && !item; ++i)
        if (tree->topLevelItem(i)->data(0, Qt::UserRole).toString().endsWith(QLatin1String("refKFactor")))
            item = tree->topLevelItem(i);
    QVERIFY(item);
    // More than three rows, so a one-row dialog shows that the unchanged rows were filtered out.
    QVERIFY(tree->topLevelItemCount() > 3);
    item->setText(1, QStringLiteral("19.75"));
    s.writes();
    Shown shown;
    s.prompter.expectMessage(QStringLiteral("Write parameters in BIV?"), QMessageBox::Yes);
    s.prompter.expectDialog(QStringLiteral("WriteDiffDialog"), answer(&shown, WriteDiffDialog::WriteDifferences));
    // After writing, the page asks for a re-read, which is answered Ok.
    s.prompter.expectMessage(QStringLiteral("Re-read all the parameters"), QMessageBox::Ok);
    button("pushButtonWrite")->click();
    QTRY_VERIFY_WITH_TIMEOUT(page->pendingWrites() == 0 && s.prompter.pending() == 0, kTimeout);
    QCOMPARE(s.lastNotice(), QStringLiteral("Data recorded successfully!"));
    QCOMPARE(shown.parameters, QStringList{QStringLiteral("tavo::IndividualVariables::refKFactor")});
    QCOMPARE(shown.toWrite.value(0).toDouble(), 19.75);
    const TagBaseManager::Tag* tag = s.tag(QStringLiteral("tavo::IndividualVariables::refKFactor"));
    // Holding words written must equal the tag's own register size.
    QCOMPARE(s.writes().at(0), int(tag->sizeRegisters()));
    // The simulator is queried here with the id without its "tavo::" prefix.
    QCOMPARE(s.get(QStringLiteral("IndividualVariables::refKFactor")).toDouble(), 19.75);
    QVERIFY2(s.prompter.problems().isEmpty(), qPrintable(s.prompter.problems()));
}

// The plug-in's journal stores into the calibration database and names the chosen meter itself.
void TstWriteDiffDevice::journalTakesTheSessionsMeter()
{
    // Records one entry through the plug-in's own journal, then reads the SQLite file with the
    // sqlite3 command-line tool until the row appears. The serial number and firmware in the
    // expected row are not set on the entry, so they must come from the meter chosen in the
    // session.
    Session s;
    QVERIFY(s.started);
    QVERIFY(s.chooseAndRead());
    FlowMeter::DeviceJournal* journal = s.plugin()->deviceJournal();
    QVERIFY(journal);
    FlowMeter::JournalEntry entry;
    entry.page = QStringLiteral("Profiles");
    entry.parameter = QStringLiteral("Display contrast");
    entry.oldValue = QStringLiteral("11");
    entry.newValue = QStringLiteral("42");
    entry.confirmed = true;
    QString error;
    QVERIFY2(journal->record({entry}, &error), qPrintable(error));

    auto* connection = DataBaseDriver::Internal::DataBaseDriverPlugin::instance()->dataBaseConnection();
    const QString file = connection->configuration().sqliteFilePath(connection->workPath());
    // Starts a fresh sqlite3 process on each call, so QTRY can retry until the row is stored.
    // sqlite3's default output separates columns with "|" and shows the true confirmed flag as 1.
    const auto stored = [&] {
        QProcess sqlite;
        sqlite.start(QStringLiteral("sqlite3"),
                     {file, QStringLiteral("SELECT serialNumber, firmware, page, parameter, oldValue, newValue, "
                                           "confirmed FROM deviceJournal")});
        sqlite.waitForFinished(20000);
        return QString::fromUtf8(sqlite.readAllStandardOutput()).trimmed();
    };
    QTRY_COMPARE_WITH_TIMEOUT(stored(), QStringLiteral("190001|19.19|Profiles|Display contrast|11|42|1"), kTimeout);
}

// The old value of each journal entry is what the meter held when it was read just before the write, also
// where the page shows something else (a profile file, a stale poll) and when everything was written.
void TstWriteDiffDevice::journalOldValuesAreTheMeters()
{
    Session s;
    QVERIFY(s.started);
    QVERIFY(s.chooseAndRead());
    QVERIFY(s.unlock());
    // Installed after setup, so only this test's writes are captured. The plug-in's own journal
    // comes back when the test returns.
    MemoryJournal journal(s.plugin());

    // Profile, "Write all": the contrast changes, the text is written again as the meter holds it.
    QVERIFY(s.set(kContrast, QStringLiteral("11")));
    QVERIFY(s.set(kText, QStringLiteral("FT-1")));
    // The file's text equals the meter's and only the contrast differs. WriteAll still writes the
    // text, so its entry has the same old and new value.
    QVERIFY(s.selectProfile(profileXml({{kContrast, QStringLiteral("42")}, {kText, QStringLiteral("FT-1")}})));
    Shown shown;
    s.prompter.expectMessage(QStringLiteral("Write the data to the BIV?"), QMessageBox::Yes);
    s.prompter.expectDialog(QStringLiteral("WriteDiffDialog"), answer(&shown, WriteDiffDialog::WriteAll));
    s.profiles()->findChild<QPushButton*>(QStringLiteral("pushButtonReadFileWriteDevice"))->click();
    // The journal entries are checked right after this, so the wait also requires that at least
    // one has arrived.
    QTRY_VERIFY_WITH_TIMEOUT(s.profileIdle() && !journal.m_entries.isEmpty(), kTimeout);
    QCOMPARE(s.lastNotice(), QStringLiteral("Data recorded successfully!"));
    // Entries are found by tag name, not by tag id.
    const FlowMeter::JournalEntry contrast = journal.entry(s.tag(kContrast)->name());
    QCOMPARE(contrast.oldValue, QStringLiteral("11"));
    QCOMPARE(contrast.newValue, QStringLiteral("42"));
    QVERIFY(contrast.confirmed);
    const FlowMeter::JournalEntry text = journal.entry(s.tag(kText)->name());
    QCOMPARE(text.oldValue, QStringLiteral("FT-1"));
    QCOMPARE(text.newValue, QStringLiteral("FT-1"));

    // EEPROM: the Modbus address of "Communication and display" and the file's CRC, old words from the image.
    FlowMeter::EEPROMWidget* page = s.plugin()->eepromWidget();
    QVERIFY(page->readFileConfiguration());
    auto button = [&](const char* name) { return page->findChild<QPushButton*>(QLatin1String(name)); };
    page->findChild<QTabWidget*>(QStringLiteral("tabWidgetEEPROM"))->setCurrentIndex(0);
    int notices = s.notices();
    button("pushButtonRead")->click();
    QTRY_VERIFY_WITH_TIMEOUT(s.notices() > notices && page->pendingTransactions() == 0, kTimeout);
    QCOMPARE(s.lastNotice(), QStringLiteral("Data read successfully!"));
    QVERIFY2(s.prompter.problems().isEmpty(), qPrintable(s.prompter.problems()));
    const TagBaseManager::Tag* address = s.tag(QStringLiteral("tavo::SystemVariables::modbusAddress"));
    // The old address text is taken from image word 32 through the tag's own formatting, before
    // the cell is edited.
    const QString oldAddress = address->textOf({quint16(page->searchItemTable(32)->text().toUInt(nullptr, 16))});
    QVERIFY(!oldAddress.isEmpty());
    // The word "0007" is expected to be journaled as "7".
    page->searchItemTable(32)->setText(QStringLiteral("0007"));
    // Clearing leaves only this write's entries to check.
    journal.m_entries.clear();
    s.prompter.expectMessage(QStringLiteral("Write data to an EEPROM?"), QMessageBox::Yes);
    s.prompter.expectDialog(QStringLiteral("WriteDiffDialog"), answer(&shown, WriteDiffDialog::WriteDifferences));
    s.prompter.expectMessage(QStringLiteral("Read data from EEPROM?"), QMessageBox::No);
    notices = s.notices();
    button("pushButtonWrite")->click();
    QTRY_VERIFY_WITH_TIMEOUT(s.notices() > notices && page->pendingTransactions() == 0, kTimeout);
    QCOMPARE(s.lastNotice(), QStringLiteral("Data recorded successfully!"));
    const FlowMeter::JournalEntry written = journal.entry(address->name());
    QCOMPARE(written.oldValue, oldAddress);
    QCOMPARE(written.newValue, QStringLiteral("7"));
    const FlowMeter::JournalEntry crc = journal.entry(QStringLiteral("Communication and display CRC"));
    QVERIFY(!crc.oldValue.isEmpty());
    // The file's content changed, so its CRC must change too.
    QVERIFY(crc.oldValue != crc.newValue);

    // Factory settings: the meter's K-factor changed behind the page's back after the page read it.
    FlowMeter::FactorySettings* factory = s.plugin()->factorySettings();
    QVERIFY(factory->loadConfigurationFiles());
    factory->findChild<QTabWidget*>(QStringLiteral("tabWidgetOrderForm"))->setCurrentIndex(2);
    auto* tree = factory->findChild<QTreeWidget*>(QStringLiteral("treeWidgetBasicParameters"));
    QTreeWidgetItem* item = nullptr;
    for (int i = 0; i < tree->topLevelItemCount() && !item; ++i)
        if (tree->topLevelItem(i)->data(0, Qt::UserRole).toString().endsWith(QLatin1String("refKFactor")))
            item = tree->topLevelItem(i);
    QVERIFY(item);
    TagBaseManager::Tag* kFactor = s.tag(QStringLiteral("tavo::IndividualVariables::refKFactor"));
    // The meter now holds 13.5.
    QVERIFY(s.set(QStringLiteral("IndividualVariables::refKFactor"), QStringLiteral("13.5")));
    // The page's own idea of the value, as a poll left it, is not what the meter holds now.
    kFactor->setRawData(kFactor->encode(QStringLiteral("12.25")));
    item->setText(1, QStringLiteral("19.75"));
    journal.m_entries.clear();
    s.prompter.expectMessage(QStringLiteral("Write parameters in BIV?"), QMessageBox::Yes);
    s.prompter.expectDialog(QStringLiteral("WriteDiffDialog"), answer(&shown, WriteDiffDialog::WriteDifferences));
    s.prompter.expectMessage(QStringLiteral("Re-read all the parameters"), QMessageBox::Ok);
    factory->findChild<QPushButton*>(QStringLiteral("pushButtonWrite"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(factory->pendingWrites() == 0 && s.prompter.pending() == 0, kTimeout);
    QCOMPARE(s.lastNotice(), QStringLiteral("Data recorded successfully!"));
    const FlowMeter::JournalEntry k = journal.entry(kFactor->name());
    // Both sides go through encode and textOf, so the expected text uses the tag's own formatting.
    QCOMPARE(k.oldValue, kFactor->textOf(kFactor->encode(QStringLiteral("13.5"))));
    QCOMPARE(k.newValue, kFactor->textOf(kFactor->encode(QStringLiteral("19.75"))));
    QVERIFY2(s.prompter.problems().isEmpty(), qPrintable(s.prompter.problems()));
}

QTEST_MAIN(TstWriteDiffDevice)
#include "tst_writediffdevice.moc"
