/*
 * Runs every test once per back-end row, with a fresh fixture holding only deviceJournal and a
 * CalibrationJournal whose session supplies serial 190001, firmware 19.19 and level "service".
 * Entries may carry their own serial, firmware, access level and time, which are stored in place
 * of the session's. record() finishes asynchronously, so settle waits for recordsSettled before
 * anything is read back. Rows are read through the fixture's client, through
 * CalibrationDataBase::selectJournal or through JournalDialog, which also exports to xlsx, checked
 * with python's openpyxl. cleanup deletes the journal, then its connection, then the fixture.
 */
#include "backendfixture.h"

#include <flowmeter/calibration/calibrationdatabase.h>
#include <flowmeter/journal/calibrationjournal.h>
#include <flowmeter/journal/journaldialog.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace FlowMeter;

namespace {
const QString kTable = QStringLiteral("deviceJournal");
// Holds a quote, a statement separator and a comment marker. It must be stored and read back
// unchanged, with the table still present afterwards.
const QString kHostile = QStringLiteral("'); DROP TABLE deviceJournal; --");

// Leaves serial, firmware, access level and time empty, so the session and the moment of recording
// fill them.
JournalEntry entry(const QString& page, const QString& parameter, const QString& oldValue, const QString& newValue)
{
    JournalEntry e;
    e.page = page;
    e.parameter = parameter;
    e.unit = QStringLiteral("m³/h");
    e.oldValue = oldValue;
    e.newValue = newValue;
    e.confirmed = true;
    return e;
}

// The spy exists before record() is called, so a signal sent during record() is already counted
// and needs no wait. If record() fails, && skips the wait entirely.
bool settle(CalibrationJournal* journal, const QVector<JournalEntry>& entries, QString* error = nullptr)
{
    QSignalSpy settled(journal, &CalibrationJournal::recordsSettled);
    return journal->record(entries, error) && (settled.count() > 0 || settled.wait(20000));
}
} // namespace

// The journal of device writes on each back-end, read back with the back-end's own client.
class TestJournal : public QObject {
    Q_OBJECT
private slots:
    void initTestCase_data() { BackendFixture::addBackendRows(); }
    void init();
    void cleanup();

    void entriesAreStoredWithTheSession();
    void filters_data();
    void filters();
    void viewShowsAndExportsTheRows();
    void withoutConnectionNothingIsClaimed();

private:
    std::unique_ptr<BackendFixture> m_fixture;
    // Made per test and deleted in cleanup, after the journal that writes through it.
    BackendFixture::Connection* m_connection = nullptr;
    CalibrationJournal* m_journal = nullptr;
};

void TestJournal::init()
{
    QFETCH_GLOBAL(QString, backend);
    m_fixture = std::make_unique<BackendFixture>(backend, QStringList{kTable});
    m_connection = m_fixture->connect(this);
    m_journal = new CalibrationJournal(this);
    // Fixed session, so entries that give no serial, firmware or level are stored with these
    // values.
    m_journal->setSessionProvider([] {
        return CalibrationJournal::Session{QStringLiteral("190001"), QStringLiteral("19.19"), "service"};
    });
    m_journal->setConnection(m_connection);
}

void TestJournal::cleanup()
{
    delete m_journal;
    m_journal = nullptr;
    delete m_connection;
    m_connection = nullptr;
    m_fixture.reset();
}

void TestJournal::entriesAreStoredWithTheSession()
{
    // An entry that sets every field itself, with an empty old value, a quoted new value and a
    // fixed time.
    JournalEntry own = entry(QStringLiteral("Factory settings"), kHostile, QString(), QStringLiteral("it's \"x\""));
    own.serialNumber = QStringLiteral("777");
    own.firmware = QStringLiteral("20.1");
    own.accessLevel = QStringLiteral("factory");
    own.confirmed = false;
    own.time = QDateTime(QDate(2026, 3, 1), QTime(8, 30, 0), Qt::UTC);
    QString error;
    QVERIFY(settle(m_journal, {entry(QStringLiteral("Profiles"), QStringLiteral("Operator's note"), "1", "2"), own},
                   &error));
    QVERIFY2(error.isEmpty(), qPrintable(error));

    QVERIFY(m_fixture->tables().contains(kTable.toLower()));
    const QStringList rows =
        m_fixture
            ->client(QStringLiteral("SELECT serialNumber, firmware, accessLevel, page, parameter, unit, oldValue, "
                                    "newValue, confirmed FROM deviceJournal ORDER BY idJournal"))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Rows come back in insertion order. The first takes the session's values, the empty old value
    // shows as an empty field, and confirmed is stored as 1 or 0.
    QCOMPARE(rows,
             QStringList({QStringLiteral("190001|19.19|service|Profiles|Operator's note|m³/h|1|2|1"),
                          QStringLiteral("777|20.1|factory|Factory settings|%1|m³/h||it's \"x\"|0").arg(kHostile)}));
    // An entry without a time gets the moment it was recorded, in UTC; one with a time keeps it.
    const QStringList times =
        m_fixture->client(QStringLiteral("SELECT writeTime FROM deviceJournal ORDER BY idJournal"))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(times.size(), 2);
    // fromString gives local time; re-wrapping the date and time as UTC below keeps the 600 s
    // tolerance free of the machine's time-zone offset.
    const QDateTime stamped = QDateTime::fromString(times.at(0), QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
    QVERIFY(qAbs(QDateTime(stamped.date(), stamped.time(), Qt::UTC).secsTo(QDateTime::currentDateTimeUtc())) < 600);
    // The explicit time comes back unchanged, with milliseconds.
    QCOMPARE(times.at(1), QStringLiteral("2026-03-01 08:30:00.000"));
}

void TestJournal::filters_data()
{
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("fromDay");
    QTest::addColumn<int>("toDay");
    QTest::addColumn<QStringList>("parameters");
    // Entries a to d are recorded on days 1 to 4 at noon. Serials are 190001, 777, N'1 and 777;
    // pages are Profiles, EEPROM, EEPROM and Profiles. Results are newest first, and a day of 0
    // leaves that bound unset.
    QTest::newRow("all, newest first") << QString() << QString() << 0 << 0 << QStringList{"d", "c", "b", "a"};
    QTest::newRow("meter") << "777" << QString() << 0 << 0 << QStringList{"d", "b"};
    QTest::newRow("quoted meter") << "N'1" << QString() << 0 << 0 << QStringList{"c"};
    QTest::newRow("page") << QString() << "EEPROM" << 0 << 0 << QStringList{"c", "b"};
    // From day 3 at midnight keeps only d and c. "Up to" 2 ends at 23:59 of day 2, keeping b and
    // a.
    QTest::newRow("from") << QString() << QString() << 3 << 0 << QStringList{"d", "c"};
    QTest::newRow("up to") << QString() << QString() << 0 << 2 << QStringList{"b", "a"};
    // Serial 777 gives b and d, EEPROM narrows that to b, and days 2 to 3 still hold b.
    QTest::newRow("all three") << "777"
                               << "EEPROM" << 2 << 3 << QStringList{"b"};
    QTest::newRow("none") << "999" << QString() << 0 << 0 << QStringList();
}

void TestJournal::filters()
{
    QFETCH(QString, serial);
    QFETCH(QString, page);
    QFETCH(int, fromDay);
    QFETCH(int, toDay);
    QFETCH(QStringList, parameters);
    const QList<std::tuple<QString, QString, QString>> rows = {
        {"190001", "Profiles", "a"}, {"777", "EEPROM", "b"}, {"N'1", "EEPROM", "c"}, {"777", "Profiles", "d"}};
    QVector<JournalEntry> entries;
    for (int i = 0; i < rows.size(); ++i) {
        // Entry i is recorded on day i + 1, so a is the oldest and d the newest.
        JournalEntry e = entry(std::get<1>(rows.at(i)), std::get<2>(rows.at(i)), "0", "1");
        e.serialNumber = std::get<0>(rows.at(i));
        e.time = QDateTime(QDate(2026, 5, i + 1), QTime(12, 0), Qt::UTC);
        entries.append(e);
    }
    QVERIFY(settle(m_journal, entries));

    CalibrationDataBase db;
    db.setConnection(m_connection, false);
    // Empty serial and page strings select all rows, as the first data row shows.
    CalibrationDataBase::JournalFilter filter{serial, page, {}, {}};
    if (fromDay > 0)
        filter.from = QDateTime(QDate(2026, 5, fromDay), QTime(0, 0), Qt::UTC);
    if (toDay > 0)
        filter.to = QDateTime(QDate(2026, 5, toDay), QTime(23, 59), Qt::UTC);
    QSignalSpy selected(&db, &CalibrationDataBase::journalSelected);
    db.selectJournal(filter);
    // journalSelected carries a success flag and the rows, each decoded by journalEntryFromRow.
    QVERIFY(selected.wait(20000));
    QVERIFY(selected.first().at(0).toBool());
    QStringList found;
    for (const QVector<QVariant>& row : selected.first().at(1).value<QVector<QVector<QVariant>>>())
        found << CalibrationDataBase::journalEntryFromRow(row).parameter;
    QCOMPARE(found, parameters);
}

void TestJournal::viewShowsAndExportsTheRows()
{
    JournalEntry e = entry(QStringLiteral("EEPROM"), QStringLiteral("File 1, word 12"), "0012", "004D");
    JournalEntry other = entry(QStringLiteral("Profiles"), QStringLiteral("Contrast"), "11", "73");
    other.serialNumber = QStringLiteral("555");
    QVERIFY(settle(m_journal, {e, other}));

    // The dialog loads the journal once on creation, so refreshed is awaited before any explicit
    // refresh.
    JournalDialog dialog(m_connection);
    QSignalSpy refreshed(&dialog, &JournalDialog::refreshed);
    QVERIFY(refreshed.wait(20000));
    QCOMPARE(dialog.table()->rowCount(), 2);
    // Filtering on the session serial drops the entry recorded with serial 555.
    dialog.findChild<QLineEdit*>(QStringLiteral("lineEditSerialNumber"))->setText(QStringLiteral("190001"));
    dialog.refresh();
    QVERIFY(refreshed.wait(20000));
    QCOMPARE(dialog.table()->rowCount(), 1);
    QCOMPARE(dialog.table()->item(0, 5)->text(), QStringLiteral("File 1, word 12"));
    QCOMPARE(dialog.table()->item(0, 8)->text(), QStringLiteral("004D"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("journal.xlsx"));
    QString error;
    QVERIFY2(JournalDialog::exportEntries(path, dialog.entries(), &error), qPrintable(error));
    // openpyxl reads the file back, and each sheet row is printed as a JSON array.
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, json, openpyxl\n"
                                 "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                                 "print(json.dumps([[c.value for c in r] for r in ws.iter_rows()]))"),
                  path});
    QVERIFY(python.waitForFinished(120000));
    QCOMPARE(python.exitCode(), 0);
    const QJsonArray sheet = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
    // One header row and one data row, matching the filtered dialog.
    QCOMPARE(sheet.size(), 2);
    QCOMPARE(sheet.at(0).toArray().at(5).toString(), QStringLiteral("Parameter"));
    const QJsonArray row = sheet.at(1).toArray();
    QCOMPARE(row.at(1).toString(), QStringLiteral("190001"));
    QCOMPARE(row.at(5).toString(), QStringLiteral("File 1, word 12"));
    // toString returns an empty string for a JSON number, so these checks also require the values
    // to be stored as text, keeping the leading zeros of "0012".
    QCOMPARE(row.at(7).toString(), QStringLiteral("0012"));
    QCOMPARE(row.at(8).toString(), QStringLiteral("004D"));

    // A folder that cannot be written leaves no file and says so.
    QVERIFY(
        !JournalDialog::exportEntries(dir.filePath(QStringLiteral("missing/journal.xlsx")), dialog.entries(), &error));
    QVERIFY(!error.isEmpty());
}

void TestJournal::withoutConnectionNothingIsClaimed()
{
    CalibrationJournal journal;
    QString error;
    // With no connection set, record() must return false and explain why rather than report
    // success.
    QVERIFY(!journal.record({entry(QStringLiteral("Profiles"), QStringLiteral("x"), "1", "2")}, &error));
    QVERIFY(!error.isEmpty());
}

QTEST_MAIN(TestJournal)
#include "tst_journal.moc"
