/*
 * Drives each settings page of the flow-meter plugin against a simulated BIV and checks that a
 * page reports success only when the read-back matches what it sent, not just when the write was
 * acknowledged. Session connects, unlocks factory and user settings, and installs MemoryJournal
 * and LineWatch on the plugin. arm then sets up the outcome, either by telling the simulator to
 * ignore or alter writes or by having LineWatch silence it right after the last write reply. The
 * per-page helpers make one change, queue answers to the dialogs the page will raise, start the
 * write, wait for it to settle and return the reported text as Told. The test slots compare that
 * result and the journal entries with the armed outcome.
 */
#include "devicesession.h"

#include <dataviewer/dataviewerplugin.h>
#include <dataviewer/dataviewerwidget.h>
#include <flowmeter/calibration/calibrationtablewriter.h>
#include <flowmeter/calibration/calibrationwidget.h>
#include <flowmeter/calibration/scaleamplifierwidget.h>
#include <flowmeter/common/devicejournal.h>
#include <flowmeter/eeprom/eepromwidget.h>
#include <flowmeter/factorysettings/factorysettings.h>
#include <flowmeter/flowmeterplugin/flowmeterplugin.h>
#include <flowmeter/journal/writediffdialog.h>
#include <flowmeter/profiles/profilemanagement.h>
#include <modbusdriver/modbusconnection.h>
#include <modbusdriver/modbustraffic.h>
#include <tagbasemanager/basetag.h>
#include <tagbasemanager/tagbaseloader.h>
#include <tagbasemanager/tagbasemanagerplugin.h>
#include <tagbasemanager/writeverifier.h>

#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

#include <functional>

using ModbusDriver::ModbusDriverCore::ModbusFrame;
using TagBaseManager::Tag;

namespace {

// Upper bound in milliseconds for every wait on a page, notice or signal; a helper that hits it
// returns an empty Told.
const int kTimeout = 90000;
// Tag identifiers looked up through Session::tag and Session::name; each page's change touches one
// of them, and changedParameter maps a page to its tag.
const QString kKFactor = QStringLiteral("tavo::IndividualVariables::refKFactor");
const QString kContrast = QStringLiteral("tavo::SystemVariables::displayContrast");
const QString kModbusAddress = QStringLiteral("tavo::SystemVariables::modbusAddress");
const QString kFrequency1 = QStringLiteral("tavo::IndividualVariables::TPFF::PFF::frequency_1");
const QString kA0 = QStringLiteral("tavo::IndividualVariables::ScalableAmplifier::a0");
const QString kHysteresisHi = QStringLiteral("tavo::IndividualVariables::amplitude_hysteresis_hi");
// Row names of the Scale amplifier cases, also compared against in scaleAmplifierWrite's caller
// and in changedParameter.
const QString kCoefficients = QStringLiteral("Scale amplifier coefficients");
const QString kHysteresis = QStringLiteral("Scale amplifier hysteresis");

// What the pages hand over, kept for the test to look at.
class MemoryJournal : public FlowMeter::DeviceJournal {
public:
    // Appends each batch and always reports success, so a page never sees a journal failure and
    // m_entries holds every entry from every write of the session in order.
    bool record(const QVector<FlowMeter::JournalEntry>& entries, QString*) override
    {
        m_entries += entries;
        return true;
    }
    QVector<FlowMeter::JournalEntry> m_entries;
};

// Modbus write function codes: single coil, single register, multiple coils, multiple registers
// and write file record. Every other code, including file read 20, counts as a read.
bool isWrite(int function)
{
    return function == 5 || function == 6 || function == 15 || function == 16 || function == 21;
}

// Watches the line: adds up the bus time of writes and reads, and can make the BIV fall silent right
// after it acknowledged the last write of a transfer, so that only the read-back meets the silence.
class LineWatch : public ModbusDriver::ModbusDriverCore::ModbusTrafficTap {
public:
    // Only replies are counted, with a negative replyMs clamped to zero. The silence callback is
    // checked on each write reply. Once it returns true it is cleared, so the simulator's "fault
    // timeout" is sent exactly once and only the reads that follow meet the silence.
    void frame(const ModbusFrame& frame) override
    {
        if (frame.direction != ModbusFrame::Reply)
            return;
        const bool write = isWrite(frame.function());
        (write ? m_writeMs : m_readMs) += qMax(0.0, frame.replyMs);
        ++(write ? m_writes : m_reads);
        if (write && m_silenceAfterLastWrite && m_silenceAfterLastWrite()) {
            m_silenceAfterLastWrite = nullptr;
            m_sim->control(QStringLiteral("fault timeout"));
        }
    }
    // Zeroes the counters only. A pending silence callback and m_sim are kept.
    void reset()
    {
        m_writeMs = m_readMs = 0;
        m_writes = m_reads = 0;
    }

    // Set by Session::open before the tap is installed. frame dereferences it only when a silence
    // callback is armed.
    BivSimProcess* m_sim = nullptr;
    // Called with no arguments on each write reply. It returns true when that reply belongs to the
    // transfer's last write, for example when a page's pendingWrites() has dropped to 1.
    std::function<bool()> m_silenceAfterLastWrite;
    double m_writeMs = 0;
    double m_readMs = 0;
    int m_writes = 0;
    int m_reads = 0;
};

class Session : public DeviceSession {
public:
    Session()
        : DeviceSession({QStringLiteral("--address"), QStringLiteral("1"), QStringLiteral("--pace")})
    {
    }
    // The plugin keeps raw pointers to the journal and the watch, which are members destroyed
    // right after this body runs. Clearing them first leaves the plugin holding no dangling tap or
    // journal.
    ~Session() override
    {
        if (plugin() && plugin()->modbusConnection())
            plugin()->modbusConnection()->setTrafficTap(nullptr);
        if (plugin())
            plugin()->setDeviceJournal(nullptr);
    }
    // Connected, both settings classes unlocked, the journal and the line watch installed.
    bool open()
    {
        // A short timeout: the read-back of the timeout case fails in seconds, not minutes.
        choose(device(false, 600));
        // Each step waits for the previous one. Unlocking before the link is ready, or unlocking
        // user settings before the factory notice arrives, would make the notice checks race.
        if (!QTest::qWaitFor([this] { return ready(); }, readTimeoutMs))
            return false;
        plugin()->writeCLBUnlockRegister(true);
        if (!QTest::qWaitFor(
                [this] { return lastNotice() == QLatin1String("Factory settings are unlocked for recording!"); },
                kTimeout))
            return false;
        plugin()->writeUSRUnlockRegister(true);
        if (!QTest::qWaitFor(
                [this] { return lastNotice() == QLatin1String("User settings are unlocked for recording!"); },
                kTimeout))
            return false;
        // Journal and tap are installed only after both unlocks have completed, so the unlock
        // writes reach neither MemoryJournal nor the watch's counters.
        plugin()->setDeviceJournal(&journal);
        watch.m_sim = &sim;
        plugin()->modbusConnection()->setTrafficTap(&watch);
        return true;
    }
    TagBaseManager::BaseTag* base() const
    {
        return TagBaseManager::TagBaseManagerPlugin::instance()->tagBaseLoader()->base();
    }
    // Empty string for an unknown id, which the test slot rejects with QVERIFY.
    QString name(const QString& id) const { return tag(id) ? tag(id)->name() : QString(); }
    // "stored": nothing; the faults by their bivsim names; "read-back timed out": silence after the last write.
    bool arm(const QString& outcome, std::function<bool()> lastWrite)
    {
        if (outcome == QLatin1String("not stored"))
            return sim.control(QStringLiteral("write-fault ignore")).startsWith(QLatin1String("ok"));
        if (outcome == QLatin1String("stored different"))
            return sim.control(QStringLiteral("write-fault alter")).startsWith(QLatin1String("ok"));
        if (outcome == QLatin1String("read-back timed out"))
            watch.m_silenceAfterLastWrite = std::move(lastWrite);
        return true;
    }

    MemoryJournal journal;
    LineWatch watch;
};

// Looks the button up by object name; returns null when the page has none.
QPushButton* button(QWidget* page, const char* name)
{
    return page->findChild<QPushButton*>(QLatin1String(name));
}

// The comparison with the meter before a write is answered "Write all": the read-back is about what was sent.
void writeAllAfterTheDiff(Session& s)
{
    // Queued before the write starts, because the comparison dialog opens during the write and is
    // answered from the prompter's queue.
    s.prompter.expectDialog(QStringLiteral("WriteDiffDialog"),
                            [](QDialog*) { return int(FlowMeter::WriteDiffDialog::WriteAll); });
}

// The outcome a page told: its last notice, or the viewer's status line.
struct Told {
    // Empty when the helper gave up on a failed setup step or a timeout, which the test reports as
    // "the write did not end".
    QString text;
    bool success = false;
};

// Writes 19.75 to the K-factor through the viewer. The lastWrite predicate is always true because
// a single tag write has exactly one write reply, so silence follows that reply.
Told viewerWrite(Session& s, const QString& outcome)
{
    DataViewer::DataViewerWidget* viewer = DataViewer::DataViewerPlugin::instance()->dataViewerWidget();
    // The unlock button must be enabled and checked, or the viewer does not accept the write.
    viewer->unlockButton()->setEnabled(true);
    viewer->unlockButton()->setChecked(true);
    Tag* tag = s.tag(kKFactor);
    const QString before = viewer->statusText();
    if (!s.arm(outcome, [] { return true; }) || !viewer->writeValue(tag, QStringLiteral("19.75")))
        return {};
    // The status is captured before the write so the wait sees a new text, and a text ending in
    // "..." is still in progress and is skipped.
    if (!QTest::qWaitFor(
            [&] { return viewer->statusText() != before && !viewer->statusText().endsWith(QLatin1String("...")); },
            kTimeout))
        return {};
    return {viewer->statusText(), viewer->statusText() == QObject::tr("%1 is written.").arg(tag->name())};
}

// Edits the K-factor row of the basic-parameters tree and writes with the page's Write button.
// Silence is armed for the moment only one write is still pending.
Told factoryWrite(Session& s, const QString& outcome)
{
    FlowMeter::FactorySettings* page = s.plugin()->factorySettings();
    // Loads the configuration files that fill the tree before the tree is searched.
    if (!page->loadConfigurationFiles())
        return {};
    page->findChild<QTabWidget*>(QStringLiteral("tabWidgetOrderForm"))->setCurrentIndex(2);
    auto* tree = page->findChild<QTreeWidget*>(QStringLiteral("treeWidgetBasicParameters"));
    QTreeWidgetItem* item = nullptr;
    // Matches on the tag id in Qt::UserRole of column 0, not on the shown text. If several rows
    // match, the last one wins.
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        if (tree->topLevelItem(i)->data(0, Qt::UserRole).toString() == kKFactor)
            item = tree->topLevelItem(i);
    }
    if (!item || !s.arm(outcome, [page] { return page->pendingWrites() == 1; }))
        return {};
    item->setText(1, QStringLiteral("19.75"));
    // Expectations are queued in the order the page raises them: the write confirmation, the
    // comparison, then the closing re-read advice.
    s.prompter.expectMessage(QStringLiteral("Write parameters in BIV?"), QMessageBox::Yes);
    writeAllAfterTheDiff(s);
    s.prompter.expectMessage(QStringLiteral("Re-read all the parameters or restart the program!"), QMessageBox::Ok);
    button(page, "pushButtonWrite")->click();
    // The page is done when pendingWrites() reaches 0, whatever the outcome; the last notice then
    // tells which outcome it was.
    if (!QTest::qWaitFor([&] { return page->pendingWrites() == 0; }, kTimeout))
        return {};
    return {s.lastNotice(), s.lastNotice() == QLatin1String("Data recorded successfully!")};
}

// The whole profile of the BIV as it stands, with the display contrast changed.
Told profileWrite(Session& s, const QString& outcome)
{
    FlowMeter::ProfileManagement* page = s.plugin()->profileManagement();
    // Builds the profile from the holding-register tags as they currently stand, so every
    // parameter is sent and only the contrast differs.
    FlowMeter::ProfileData data = page->parseDataWriteFile(Tag::HR, s.base()->tagHash(Tag::HR));
    if (!data.hash(Tag::HR).contains(kContrast) || !s.arm(outcome, [page] { return page->pendingWrites() == 1; }))
        return {};
    data.insert(Tag::HR, kContrast, 42);
    // The notice counter is compared after the write, since the last notice alone could be an old
    // one with the same text.
    const int before = s.notices();
    writeAllAfterTheDiff(s);
    if (!page->writeDeviceProcess(data))
        return {};
    if (!QTest::qWaitFor([&] { return page->pendingWrites() == 0 && s.notices() > before; }, kTimeout))
        return {};
    return {s.lastNotice(), s.lastNotice() == QLatin1String("Data recorded successfully!")};
}

// Both copies of "Communication and display", its Modbus address changed in the table.
Told eepromWrite(Session& s, const QString& outcome, bool wholeImage = false)
{
    // Reads the whole EEPROM first so the table holds the device's contents, then edits one cell
    // and writes. With wholeImage the first tab stays current and the whole image is written;
    // otherwise only the selected file is written.
    FlowMeter::EEPROMWidget* page = s.plugin()->eepromWidget();
    auto* tabs = page->findChild<QTabWidget*>(QStringLiteral("tabWidgetEEPROM"));
    auto* table = page->findChild<QTableWidget*>(QStringLiteral("tableWidgetEEPROM"));
    auto* tree = page->findChild<QTreeWidget*>(QStringLiteral("treeWidgetFiles"));
    if (!page->readFileConfiguration())
        return {};
    tabs->setCurrentIndex(0);
    // The notice counter is snapshotted again before the write, because the read above already
    // produced notices.
    int before = s.notices();
    button(page, "pushButtonRead")->click();
    if (!QTest::qWaitFor([&] { return page->pendingTransactions() == 0 && s.notices() > before; }, kTimeout) ||
        s.lastNotice() != QLatin1String("Data read successfully!"))
        return {};
    // Register 32 is the file's first, the Modbus address.
    table->item(2, 0)->setText(QStringLiteral("7"));
    QTreeWidgetItem* file = nullptr;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        if (tree->topLevelItem(i)->text(0) == QLatin1String("Communication and display"))
            file = tree->topLevelItem(i);
    }
    // Silence is armed for the moment one transaction remains, which is the last write of the
    // transfer.
    if (!file || !s.arm(outcome, [page] { return page->pendingTransactions() == 1; }))
        return {};
    tabs->setCurrentIndex(wholeImage ? 0 : 1);
    tree->setCurrentItem(file);
    s.prompter.expectMessage(QStringLiteral("Write data to an EEPROM?"), QMessageBox::Yes);
    writeAllAfterTheDiff(s);
    // The closing "Read data from EEPROM?" question is queued only for the stored case and
    // answered No; the failure cases are not expected to ask it.
    const bool expectSuccess = outcome == QLatin1String("stored");
    if (expectSuccess)
        s.prompter.expectMessage(QStringLiteral("Read data from EEPROM?"), QMessageBox::No);
    // Counters are zeroed right before the write, so readBackBusTime sees only this transfer's bus
    // time.
    s.watch.reset();
    before = s.notices();
    button(page, "pushButtonWrite")->click();
    if (!QTest::qWaitFor([&] { return page->pendingTransactions() == 0 && s.notices() > before; }, kTimeout))
        return {};
    return {s.lastNotice(), s.lastNotice() == QLatin1String("Data recorded successfully!")};
}

// Uses a standalone CalibrationTableWriter wired to the plugin's connection, settings and tag base
// rather than a page. Two graduation rows are written, each with an empty second column.
Told calibrationWrite(Session& s, const QString& outcome)
{
    FlowMeter::CalibrationTableWriter writer;
    writer.setConnection(s.plugin()->modbusConnection());
    writer.setModbusSettings(s.plugin()->modbusSettings());
    writer.setBaseTag(s.base());
    FlowMeter::GraduationTable table;
    table.rows << QStringList{QStringLiteral("1"), QString(), QStringLiteral("10.5"), QStringLiteral("120.25")}
               << QStringList{QStringLiteral("2"), QString(), QStringLiteral("20.5"), QStringLiteral("235.5")};
    QStringList notices;
    // Every notice is collected and joined with '|' so the text checks in the test can find the
    // failure message among progress notices.
    QObject::connect(&writer, &FlowMeter::CalibrationTableWriter::notice,
                     [&notices](const QString& text, int) { notices << text; });
    QSignalSpy finished(&writer, &FlowMeter::CalibrationTableWriter::finished);
    // Fails when arming fails, when write refuses to start, or when finished does not arrive
    // within kTimeout. Success is the finished signal's first argument.
    if (!s.arm(outcome, [] { return true; }) || !writer.write(table) || !finished.wait(kTimeout))
        return {};
    return {notices.join(QLatin1Char('|')), finished.first().first().toBool()};
}

// The Scale amplifier tab's coefficient block or hysteresis window, every value unlike the BIV's.
Told scaleAmplifierWrite(Session& s, const QString& outcome, bool hysteresis)
{
    // Fills the first point's five columns and both hysteresis spin boxes in every case, but only
    // the block chosen by hysteresis is written.
    FlowMeter::ScaleAmplifierWidget* sa = s.plugin()->calibrationWidget()->scaleAmplifier();
    using SA = FlowMeter::ScaleAmplifierWidget;
    const QList<QPair<int, QString>> cells = {{SA::TclbColumn, QStringLiteral("27.25")},
                                              {SA::A0Column, QStringLiteral("-9.1250")},
                                              {SA::A1Column, QStringLiteral("0.0250")},
                                              {SA::B0Column, QStringLiteral("61.5000")},
                                              {SA::B1Column, QStringLiteral("0.5000")}};
    for (const auto& cell : cells)
        sa->table()->item(SA::FirstPoint, cell.first)->setText(cell.second);
    sa->spinBoxHysteresisHI()->setValue(66);
    sa->spinBoxHysteresisLO()->setValue(44);
    const int before = s.notices();
    if (!s.arm(outcome, [] { return true; }) || !(hysteresis ? sa->writeHysteresis() : sa->writeCoeff()))
        return {};
    if (!QTest::qWaitFor([&] { return s.notices() > before; }, kTimeout))
        return {};
    // Each block has its own success notice, and only an exact match counts as success.
    const QString success = hysteresis ? QStringLiteral("Hysteresis limits are write successfully!")
                                       : QStringLiteral("The graduation data has been successfully write!");
    return {s.lastNotice(), s.lastNotice() == success};
}

// The parameter a page changed, by which the failure notice must name it.
QString changedParameter(Session& s, const QString& page)
{
    // Viewer and Factory settings fall through to the K-factor, which both of them change.
    if (page == QLatin1String("Profiles"))
        return s.name(kContrast);
    if (page == QLatin1String("EEPROM"))
        return s.name(kModbusAddress);
    if (page == QLatin1String("Calibration"))
        return s.name(kFrequency1);
    if (page == kCoefficients)
        return s.name(kA0);
    if (page == kHysteresis)
        return s.name(kHysteresisHi);
    return s.name(kKFactor);
}

} // namespace

// An acknowledged write is not a stored one: every page that writes settings reads back what it sent and
// tells success only when the BIV holds it.
class TestWriteVerify : public QObject {
    Q_OBJECT
private slots:
    // Seven pages times four outcomes gives 28 rows, named "page, outcome".
    void readBackDecidesTheOutcome_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("outcome");
        for (const char* page : {"Viewer", "Factory settings", "Profiles", "EEPROM", "Calibration",
                                 "Scale amplifier coefficients", "Scale amplifier hysteresis"}) {
            for (const char* outcome : {"stored", "not stored", "stored different", "read-back timed out"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(page), QLatin1String(outcome))))
                    << QString::fromLatin1(page) << QString::fromLatin1(outcome);
        }
    }
    void readBackDecidesTheOutcome()
    {
        QFETCH(QString, page);
        QFETCH(QString, outcome);
        // A fresh Session for each row, so a fault armed on the simulator in one row cannot reach
        // the next.
        Session s;
        QVERIFY(s.started);
        QVERIFY(s.open());
        Told told;
        if (page == QLatin1String("Viewer"))
            told = viewerWrite(s, outcome);
        else if (page == QLatin1String("Factory settings"))
            told = factoryWrite(s, outcome);
        else if (page == QLatin1String("Profiles"))
            told = profileWrite(s, outcome);
        else if (page == QLatin1String("EEPROM"))
            told = eepromWrite(s, outcome);
        else if (page == QLatin1String("Calibration"))
            told = calibrationWrite(s, outcome);
        else
            told = scaleAmplifierWrite(s, outcome, page == kHysteresis);
        QVERIFY2(!told.text.isEmpty(), "the write did not end");
        // Any dialog the prompter did not expect, or that it expected but never saw, fails the row
        // with the prompter's own description.
        QVERIFY2(s.prompter.problems().isEmpty(), qPrintable(s.prompter.problems()));

        const bool stored = outcome == QLatin1String("stored");
        QVERIFY2(told.success == stored, qPrintable(told.text));
        const QString name = changedParameter(s, page);
        QVERIFY(!name.isEmpty());
        // A silent read-back must be reported as unconfirmed together with the driver's timeout
        // text, not as a mismatch.
        if (outcome == QLatin1String("read-back timed out")) {
            QVERIFY2(told.text.contains(QLatin1String("could not be confirmed")), qPrintable(told.text));
            QVERIFY2(told.text.contains(QLatin1String("No reply within")), qPrintable(told.text));
        } else if (!stored) {
            QVERIFY2(told.text.contains(QLatin1String("The BIV does not hold what was written: ")),
                     qPrintable(told.text));
            // Where every parameter differs the notice names the first few; the one changed alone is named.
            if (outcome == QLatin1String("not stored"))
                QVERIFY2(told.text.contains(name), qPrintable(told.text));
        }

        // The journal got every parameter, confirmed exactly where the BIV holds what was sent.
        const QVector<FlowMeter::JournalEntry> entries = s.journal.m_entries;
        // At least one entry is required, so a page that journals nothing cannot pass the loop
        // below trivially.
        QVERIFY(!entries.isEmpty());
        bool changedSeen = false;
        // The Scale amplifier tab journals as the calibration page it belongs to.
        const QString journalPage =
            page.startsWith(QLatin1String("Scale amplifier")) ? QStringLiteral("Calibration") : page;
        for (const FlowMeter::JournalEntry& entry : entries) {
            QCOMPARE(entry.page, journalPage);
            // With "not stored" the BIV keeps its old values, so only the changed parameter's
            // confirmation is checked. In every other outcome each entry's confirmed flag must
            // equal the outcome.
            if (stored || outcome != QLatin1String("not stored"))
                QCOMPARE(entry.confirmed, stored);
            if (entry.parameter == name) {
                changedSeen = true;
                QCOMPARE(entry.confirmed, stored);
                QVERIFY(!entry.newValue.isEmpty());
            }
        }
        QVERIFY(changedSeen);
    }

    // The viewer's old value is the one read before the write; the tag shows what the BIV keeps.
    void viewerJournalsOldValueAndShowsTheDevice()
    {
        // Arms "write-fault alter" directly and then calls viewerWrite with "stored", so arm adds
        // nothing and the alteration alone decides the result.
        Session s;
        QVERIFY(s.started);
        QVERIFY(s.open());
        Tag* tag = s.tag(kKFactor);
        const QString before = tag->valueText();
        QVERIFY(!before.isEmpty());
        // The value is encoded the same way the viewer will send it; the two-word size is checked
        // so the bit-8 comparison below covers exactly both words.
        const QVector<quint16> sent = tag->encode(QStringLiteral("19.75"));
        QCOMPARE(sent.size(), 2);
        QVERIFY(s.sim.control(QStringLiteral("write-fault alter")).startsWith(QLatin1String("ok")));
        QVERIFY(!viewerWrite(s, QStringLiteral("stored")).success);
        QCOMPARE(s.journal.m_entries.size(), 1);
        const FlowMeter::JournalEntry entry = s.journal.m_entries.first();
        QCOMPARE(entry.oldValue, before);
        QCOMPARE(entry.newValue, tag->textOf(sent));
        QCOMPARE(entry.unit, tag->unit());
        QVERIFY(!entry.confirmed);
        // Bit 8 of each word inverted by the BIV: the tag holds that, not what was sent.
        QCOMPARE(tag->rawData(), (QVector<quint16>{quint16(sent.at(0) ^ 0x100), quint16(sent.at(1) ^ 0x100)}));
    }

    // What the read-back costs on the line, paced at 115200 bit/s: printed, not asserted.
    void readBackBusTime()
    {
        // Bus times are printed for the whole profile and then for the whole EEPROM image.
        // eepromWrite resets the watch itself right before its write, so the second line excludes
        // the profile and the EEPROM read.
        Session s;
        QVERIFY(s.started);
        QVERIFY(s.open());
        s.watch.reset();
        const Told profile = profileWrite(s, QStringLiteral("stored"));
        QVERIFY2(profile.success, qPrintable(profile.text));
        qInfo("whole profile: %d writes %.1f ms, %d read-backs %.1f ms", s.watch.m_writes, s.watch.m_writeMs,
              s.watch.m_reads, s.watch.m_readMs);
        const Told image = eepromWrite(s, QStringLiteral("stored"), true);
        QVERIFY2(image.success, qPrintable(image.text));
        qInfo("whole EEPROM image: %d writes %.1f ms, %d read-backs %.1f ms", s.watch.m_writes, s.watch.m_writeMs,
              s.watch.m_reads, s.watch.m_readMs);
    }
};

// QTEST_MAIN creates an application object, which the plugin's widgets need.
QTEST_MAIN(TestWriteVerify)
#include "tst_writeverify.moc"
