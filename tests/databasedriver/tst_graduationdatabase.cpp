/*
 * Runs every test slot once per back-end row from BackendFixture. Each test gets a fresh fixture,
 * scripted prompter and calibration page, and cleanup fails the test if the prompter recorded any
 * problem. A profile is stored through a separate CalibrationDataBase that shares the page's
 * connection. applySettings then registers the device (BIV) in the devices table asynchronously,
 * and the save button writes calibrationResult rows that the results tree reloads. Everything is
 * read back with the fixture's own SQL client, whose multi-column rows come back joined by '|'.
 */
#include "backendfixture.h"
#include "scriptedprompter.h"

#include <flowmeter/calibration/calibrationdatabase.h>
#include <flowmeter/calibration/calibrationwidget.h>
#include <flowmeter/calibration/graduationwidget.h>

#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using namespace FlowMeter;

namespace {
// Tables handed to BackendFixture for each test, named in the mixed case the page uses; init looks
// for them in lowercase.
const QStringList calibrationTables = {"calibrationResult", "devices", "profileSettings", "profileTable"};

// Three-point flow profile whose name holds quotes and a space. Both storing it and quoting it in
// the save message must keep those characters intact. The same value is stored and applied, so a
// stored profile and the applied settings agree.
CalibrationSettings settings()
{
    CalibrationSettings s;
    s.setName(QStringLiteral("DN50 'rig 3'"));
    s.setDn(50);
    s.setTypeEnvironment(CalibrationSettings::Liquid);
    s.setTypePoints(CalibrationSettings::FlowPoints);
    s.setMeasurementTime(QTime(0, 1, 0));
    // Three points give the three table rows that fill writes and the three children of each
    // result in the tree.
    s.setPoints({{0.5, 5.0}, {1.0, 10.0}, {2.0, 20.0}});
    s.setPointKfactor(1);
    return s;
}
} // namespace

// The Flow tab's results on each back-end: the BIV row, the stored record and the results tree.
class TestGraduationDataBase : public QObject {
    Q_OBJECT
private slots:
    void initTestCase_data() { BackendFixture::addBackendRows(); }
    void init();
    void cleanup();

    void tablesHaveTheirKeysAndReferences();
    void saveInsertsThenUpdates();
    void unsavedProfileIsNamedOnSave();

private:
    void fill(double offset);
    // Counts rows with the back-end's client; if the output is not a number, toInt yields 0.
    int rows(const QString& table) const
    {
        return m_fixture->client(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
    }

    // Created in init and reset in cleanup in reverse order, so the page goes before the prompter
    // and the fixture it connects through.
    std::unique_ptr<BackendFixture> m_fixture;
    std::unique_ptr<ScriptedPrompter> m_prompter;
    std::unique_ptr<CalibrationWidget> m_page;
    // Owned by m_page; it must not be used after m_page is reset.
    GraduationWidget* m_g = nullptr;
};

void TestGraduationDataBase::init()
{
    QFETCH_GLOBAL(QString, backend);
    // One fixture per back-end row, limited to the calibration tables.
    m_fixture = std::make_unique<BackendFixture>(backend, calibrationTables);
    m_prompter = std::make_unique<ScriptedPrompter>();
    m_page = std::make_unique<CalibrationWidget>();
    m_g = m_page->graduation();
    // The page makes its tables as soon as it has a connection.
    m_page->setDataBaseConnection(m_fixture->connect(m_page.get()));
    // The page creates its tables asynchronously, so this polls for up to 20 s before any test
    // touches them.
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture->tables().contains(QStringLiteral("calibrationresult")), 20000);
}

void TestGraduationDataBase::cleanup()
{
    // An unexpected or unanswered message fails the test here, with the prompter's own
    // description.
    QVERIFY2(m_prompter->problems().isEmpty(), qPrintable(m_prompter->problems()));
    m_page.reset();
    m_prompter.reset();
    m_fixture.reset();
}

void TestGraduationDataBase::tablesHaveTheirKeysAndReferences()
{
    // On Postgres, the four tables must have four primary keys and the database exactly three
    // foreign keys. That count is not limited to these tables, so any other foreign key would
    // change it. devices.dn must be text so that a DN like "DN50-Ду" fits.
    if (m_fixture->isPostgres()) {
        QCOMPARE(m_fixture->client(QStringLiteral("SELECT count(*) FROM information_schema.table_constraints "
                                                  "WHERE constraint_type = 'PRIMARY KEY' AND table_name IN "
                                                  "('profiletable','profilesettings','devices','calibrationresult')")),
                 QStringLiteral("4"));
        QCOMPARE(m_fixture->client(QStringLiteral("SELECT count(*) FROM information_schema.table_constraints "
                                                  "WHERE constraint_type = 'FOREIGN KEY'")),
                 QStringLiteral("3"));
        QCOMPARE(m_fixture->client(QStringLiteral("SELECT data_type FROM information_schema.columns "
                                                  "WHERE table_name = 'devices' AND column_name = 'dn'")),
                 QStringLiteral("text"));
    } else {
        QCOMPARE(m_fixture->client(QStringLiteral("SELECT count(*) FROM pragma_foreign_key_list('devices')")),
                 QStringLiteral("1"));
        QCOMPARE(m_fixture->client(QStringLiteral("SELECT type FROM pragma_table_info('devices') WHERE name = 'DN'")),
                 QStringLiteral("TEXT"));
    }
}

// Writes the three result rows. Column 3 gets 30, 40 and 50 plus the offset with three decimals,
// and column 2 gets 5, 10 and 15 with four decimals. For example, fill(0) puts "50.000" in row 2
// and fill(1) puts "51.000", which the update check finds as "51". The items must already exist,
// since item() returns null otherwise.
void TestGraduationDataBase::fill(double offset)
{
    for (int row = 0; row < 3; ++row) {
        m_g->table()->item(row, 3)->setText(QString::number(30 + 10 * row + offset, 'f', 3));
        m_g->table()->item(row, 2)->setText(QString::number(5 + 5 * row, 'f', 4));
    }
}

// A BIV whose DN text is not a number is registered on both back-ends; a result is inserted twice,
// then the chosen one is updated, and the tree follows the database each time.
void TestGraduationDataBase::saveInsertsThenUpdates()
{
    // Stores the profile first; without it, registering the BIV fails, as the next test shows.
    CalibrationDataBase profiles;
    profiles.setConnection(m_page->dataBaseConnection(), false);
    QSignalSpy saved(&profiles, &CalibrationDataBase::profileSaved);
    profiles.insertProfile(settings());
    QVERIFY(saved.wait(20000));
    // The first argument of profileSaved is the success flag.
    QVERIFY(saved.first().first().toBool());

    // The DN text is not numeric, and both it and the environment hold Cyrillic letters, which
    // must come back verbatim from the devices table.
    m_g->setIdentity(QStringLiteral("190001"), QStringLiteral("DN50-Ду"), QStringLiteral("В"));
    m_g->applySettings(settings());
    // Registration is asynchronous; deviceId stays 0 until the devices row is known.
    QTRY_VERIFY_WITH_TIMEOUT(m_g->database()->deviceId() != 0, 20000);
    QCOMPARE(m_fixture->client(QStringLiteral("SELECT serialNumberDevice, DN, Environment FROM devices")),
             QStringLiteral("190001|DN50-Ду|В"));

    // Saving with an empty table must only warn and write nothing. Applying the same settings
    // again must reuse the device row, so devices still has one row.
    m_prompter->expectMessage(QStringLiteral("No calibration was performed"), QMessageBox::Ok);
    m_g->clearTable();
    m_g->on_pushButtonSaveResult_clicked();
    m_g->applySettings(settings());
    QTRY_VERIFY_WITH_TIMEOUT(m_g->database()->deviceId() != 0, 20000);
    QCOMPARE(rows(QStringLiteral("devices")), 1);

    fill(0);
    m_prompter->expectMessage(QStringLiteral("The result of the calibration saved successfully!"), QMessageBox::Ok);
    // First real save: a new calibrationResult row, and the tree reloads with one top-level
    // result.
    m_g->on_pushButtonSaveResult_clicked();
    QTRY_COMPARE_WITH_TIMEOUT(m_g->tree()->topLevelItemCount(), 1, 20000);
    const QString data = m_fixture->client(QStringLiteral("SELECT data FROM calibrationResult"));
    int last = -1;
    // The stored data must list these keys in this order, since each indexOf must exceed the
    // previous one. A missing key gives -1, which never exceeds last, so absence fails too. The
    // quotes keep "K-factor" from matching inside "K-factorManual" or "K-factorIdx".
    for (const char* key : {"\"Point\"", "\"StreamVelocity\"", "\"FrequencyManual\"", "\"FrequencySKOManual\"",
                            "\"FrequencyCV\"", "\"AmplitudeManual\"", "\"ReferenceFlowManual\"", "\"K-factorManual\"",
                            "\"Nonlinearity\"", "\"K-factor\"", "\"K-factorIdx\"", "\"TypePoints\""}) {
        const int at = data.indexOf(QLatin1String(key));
        QVERIFY2(at > last, key);
        last = at;
    }
    QTreeWidgetItem* top = m_g->tree()->topLevelItem(0);
    // The title joins serial, DN and save date and ends with the point type and unit. Column 6
    // shows the same text as k-factor button 1.
    QVERIFY2(top->text(0).startsWith(QStringLiteral("S/N: 190001 DN:DN50-Ду Date: ")), qPrintable(top->text(0)));
    QVERIFY(top->text(0).endsWith(QStringLiteral("Points, m³/h")));
    QCOMPARE(top->text(6), m_g->kFactorButton(1)->text());
    QCOMPARE(top->childCount(), 3);
    // Child 2 is the third point, showing fill(0)'s "50.000" from row 2.
    QCOMPARE(top->child(2)->text(3), QStringLiteral("50.000"));
    QCOMPARE(top->child(2)->text(6), m_g->kFactorButton(2)->text());

    m_prompter->expectMessage(QStringLiteral("The result of the calibration saved successfully!"), QMessageBox::Ok);
    // With no result chosen, a second save inserts: two results in the tree and two rows.
    m_g->on_pushButtonSaveResult_clicked();
    QTRY_COMPARE_WITH_TIMEOUT(m_g->tree()->topLevelItemCount(), 2, 20000);
    QCOMPARE(rows(QStringLiteral("calibrationResult")), 2);

    // Choose the first result and answer "No": that row is rewritten, no row is added.
    QTreeWidgetItem* first = m_g->tree()->topLevelItem(0);
    // Choosing a result sets selectedResultId, and the next save asks whether to make a new
    // calibration.
    m_g->itemClicked(first, 0);
    QVERIFY(m_g->selectedResultId() != 0);
    const QString id = QString::number(m_g->selectedResultId());
    fill(1);
    m_prompter->expectMessage(QStringLiteral("To save the new calibration"), QMessageBox::No);
    m_prompter->expectMessage(QStringLiteral("The result of the calibration saved successfully!"), QMessageBox::Ok);
    m_g->on_pushButtonSaveResult_clicked();
    // The count is already 2 before the save finishes, so this passes at once; the pending check
    // below is what waits until both messages were shown.
    QTRY_COMPARE_WITH_TIMEOUT(m_g->tree()->topLevelItemCount(), 2, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(m_prompter->pending(), 0, 20000);
    QCOMPARE(rows(QStringLiteral("calibrationResult")), 2);
    // The rewritten row now holds fill(1)'s "51.000" for the third point.
    QVERIFY(m_fixture->client(QStringLiteral("SELECT data FROM calibrationResult WHERE idCalib = ") + id)
                .contains(QLatin1String("51")));
}

// Settings used without storing their profile register no BIV; saving a result then says why instead of
// pointing at the device. Once the profile is stored, the same settings register the BIV.
void TestGraduationDataBase::unsavedProfileIsNamedOnSave()
{
    // With no profile stored, registration fails and leaves deviceError set instead of a device
    // id.
    m_g->setIdentity(QStringLiteral("190001"), QStringLiteral("50"), QStringLiteral("В"));
    m_g->applySettings(settings());
    QTRY_VERIFY_WITH_TIMEOUT(!m_g->database()->deviceError().isEmpty(), 20000);
    fill(0);
    // The save message names the profile with its quotes intact, and nothing is written.
    m_prompter->expectMessage(QStringLiteral("The BIV is not registered in the calibration database: the profile "
                                             "\"DN50 'rig 3'\" is not saved in it."),
                              QMessageBox::Ok);
    m_g->on_pushButtonSaveResult_clicked();
    QCOMPARE(rows(QStringLiteral("calibrationResult")), 0);

    CalibrationDataBase profiles;
    profiles.setConnection(m_page->dataBaseConnection(), false);
    QSignalSpy saved(&profiles, &CalibrationDataBase::profileSaved);
    profiles.insertProfile(settings());
    QVERIFY(saved.wait(20000));
    // Applying the same settings after storing the profile registers the BIV and clears the
    // earlier error.
    m_g->applySettings(settings());
    QTRY_VERIFY_WITH_TIMEOUT(m_g->database()->deviceId() != 0, 20000);
    QVERIFY(m_g->database()->deviceError().isEmpty());
    QCOMPARE(m_fixture->client(QStringLiteral("SELECT serialNumberDevice FROM devices")), QStringLiteral("190001"));
}

QTEST_MAIN(TestGraduationDataBase)
#include "tst_graduationdatabase.moc"
