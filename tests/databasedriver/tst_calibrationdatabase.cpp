/*
 * Runs CalibrationDataBase against each back-end from the global data rows, on the tables
 * calibrationResult, devices, profileSettings and profileTable. Every request is asynchronous: a
 * test calls a method, then waits with awaited() for the matching result signal and reads its
 * arguments, with success first and then an id or a DataTable. Stored data is checked through the
 * back-end's command-line client. init() gives each test a new fixture, connection and
 * CalibrationDataBase, and cleanup() deletes the database object, then the connection, then the
 * fixture. The device-chain tests call setDevice() before startDeviceChain().
 */
#include "backendfixture.h"

#include <flowmeter/calibration/calibrationdatabase.h>
#include <flowmeter/calibration/calibrationresultdata.h>

#include <QDateTime>
#include <QSignalSpy>
#include <QTest>

using namespace FlowMeter;
using DataBaseDriver::Internal::IDataBaseTransaction;
using DataTable = QVector<QVector<QVariant>>;

namespace {
const QStringList calibrationTables = {"calibrationResult", "devices", "profileSettings", "profileTable"};

// A complete profile under the given name: DN 50, liquid, two flow points, a 2:30 measurement time
// and point 1 as the main point.
CalibrationSettings settings(const QString& name)
{
    CalibrationSettings s;
    s.setName(name);
    s.setDn(50);
    s.setTypeEnvironment(CalibrationSettings::Liquid);
    s.setTypePoints(CalibrationSettings::FlowPoints);
    s.setMeasurementTime(QTime(0, 2, 30));
    s.setPoints({{0.5, 3.5343}, {1.25, 8.8357}});
    s.setPointKfactor(1);
    return s;
}

// The arguments of the count-th emission, waited for; the test stops when it never comes.
QList<QVariant> awaited(QSignalSpy& spy, int count = 1)
{
    // qWaitFor keeps processing events while it polls, so queued transactions can finish. After 20
    // s, qFatal ends the whole run instead of reading a missing emission. The index count - 1
    // selects the count-th emission, so awaited(spy, 2) returns the second one.
    if (!QTest::qWaitFor([&] { return spy.count() >= count; }, 20000))
        qFatal("%s was not emitted %d times", spy.signal().constData(), count);
    return spy.at(count - 1);
}
} // namespace

// The calibration queries and chains on each back-end.
class TestCalibrationDataBase : public QObject {
    Q_OBJECT
private slots:
    void initTestCase_data() { BackendFixture::addBackendRows(); }
    void init();
    void cleanup();

    void profileSaveUpdateDelete();
    void deviceChain();
    void resultsInsertedThenUpdated();
    void mainPointUpdate();
    void hostileProfileNames_data();
    void hostileProfileNames();
    void withoutConnectionEverythingFails();

private:
    int saveProfile(const CalibrationSettings& s);

    std::unique_ptr<BackendFixture> m_fixture;
    BackendFixture::Connection* m_connection = nullptr;
    CalibrationDataBase* m_db = nullptr;
};

void TestCalibrationDataBase::init()
{
    QFETCH_GLOBAL(QString, backend);
    // On PostgreSQL the fixture drops the four tables, so CalibrationDataBase has to create them
    // again in every test.
    m_fixture = std::make_unique<BackendFixture>(backend, calibrationTables);
    m_connection = m_fixture->connect(this);
    m_db = new CalibrationDataBase(this);
    QSignalSpy created(m_db, &CalibrationDataBase::tablesCreated);
    QVERIFY(m_db->setConnection(m_connection));
    // A second setConnection with the same connection returns false and starts no second table
    // creation, which created.count() == 1 confirms after the first answer.
    QVERIFY(!m_db->setConnection(m_connection));
    QCOMPARE(awaited(created).at(0).toBool(), true);
    QCOMPARE(created.count(), 1);
    // tables() lower-cases names, so the expected names are lowered too.
    for (const QString& table : calibrationTables)
        QVERIFY2(m_fixture->tables().contains(table.toLower()), qPrintable(table));
}

void TestCalibrationDataBase::cleanup()
{
    // m_db and m_connection have the test object as parent, and it lives for the whole run, so
    // deleting them here keeps each test's objects from piling up. m_db goes before the connection
    // it was given, and resetting the fixture removes its temporary directory last.
    delete m_db;
    delete m_connection;
    m_fixture.reset();
}

int TestCalibrationDataBase::saveProfile(const CalibrationSettings& s)
{
    QSignalSpy saved(m_db, &CalibrationDataBase::profileSaved);
    m_db->insertProfile(s);
    const QList<QVariant> result = awaited(saved);
    // -1 marks a refused save, so the callers' id checks (> 0) fail instead of going on.
    return result.at(0).toBool() ? result.at(1).toInt() : -1;
}

void TestCalibrationDataBase::profileSaveUpdateDelete()
{
    const int first = saveProfile(settings(QStringLiteral("DN50 water")));
    const int second = saveProfile(settings(QStringLiteral("DN80 gas")));
    // Ids grow with each insert, so the second profile's id is the larger one.
    QVERIFY(first > 0 && second > first);

    QSignalSpy profiles(m_db, &CalibrationDataBase::profilesSelected);
    m_db->selectProfile();
    // The profile list comes in id order: row 1 is the second profile, with its id, creation time
    // and name in columns 0, 1 and 2.
    DataTable rows = awaited(profiles).at(1).value<DataTable>();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(1).at(0).toInt(), second);
    QCOMPARE(rows.at(1).at(2).toString(), QStringLiteral("DN80 gas"));
    const QDateTime created =
        QDateTime::fromString(rows.at(1).at(1).toString(), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // The creation time must lie within a minute of now, which shows the insert set it.
    QVERIFY(qAbs(created.secsTo(QDateTime::currentDateTime())) < 60);

    // The points as stored: Qt's indented JSON with V before Q; the time as hh:mm:ss.
    QCOMPARE(m_fixture->client(
                 QStringLiteral("SELECT points FROM profileSettings WHERE profileID = %1").arg(first)),
             settings({}).pointsJson().trimmed());
    // Codes as stored: Liquid is 0, FlowPoints is 2, and the main point is 1.
    QCOMPARE(m_fixture->client(
                 QStringLiteral("SELECT DN, typeEnvironment, typePoints, measurementTime, pointKfactor "
                                "FROM profileSettings WHERE profileID = %1")
                     .arg(first)),
             QStringLiteral("50|0|2|00:02:30|1"));

    CalibrationSettings changed = settings(QStringLiteral("DN50 water"));
    changed.setDn(65);
    changed.setTypeEnvironment(CalibrationSettings::Gas);
    changed.setPoints({{2.0, 1.0}});
    QSignalSpy saved(m_db, &CalibrationDataBase::profileSaved);
    // Updating keeps the profile's id, so the save signal carries true and the same id.
    m_db->updateProfileSettings(first, changed);
    QCOMPARE(awaited(saved), QList<QVariant>({true, first}));

    QSignalSpy loaded(m_db, &CalibrationDataBase::profileSettingsSelected);
    m_db->selectProfileSettings(first);
    rows = awaited(loaded).at(1).value<DataTable>();
    QCOMPARE(rows.size(), 1);
    // The row read back is turned into settings again. Equality leaves the main point out (see the
    // settings tests), so pointKfactor is compared separately.
    const CalibrationSettings back = CalibrationDataBase::settingsFromRow(rows.at(0), changed.name());
    QCOMPARE(back, changed);
    QCOMPARE(back.pointKfactor(), changed.pointKfactor());

    QSignalSpy deleted(m_db, &CalibrationDataBase::profileDeleted);
    // Deleting one profile removes both its name row and its settings row, leaving only the second
    // profile's.
    m_db->deleteProfile(first);
    QCOMPARE(awaited(deleted).at(0).toBool(), true);
    QCOMPARE(m_fixture->client(QStringLiteral("SELECT profileName FROM profileTable")),
             QStringLiteral("DN80 gas"));
    QCOMPARE(m_fixture->client(QStringLiteral("SELECT profileID FROM profileSettings")),
             QString::number(second));
}

void TestCalibrationDataBase::deviceChain()
{
    const int profile = saveProfile(settings(QStringLiteral("DN50 water")));
    m_db->setDevice(QStringLiteral("190001"), QStringLiteral("50"), QStringLiteral("В"));
    QSignalSpy profileFound(m_db, &CalibrationDataBase::profileIdFound);
    QSignalSpy device(m_db, &CalibrationDataBase::deviceIdChanged);
    QSignalSpy results(m_db, &CalibrationDataBase::calibrationResultsSelected);

    // First time: the BIV is not known under this profile, so its row is made.
    m_db->startDeviceChain(QStringLiteral("DN50 water"));
    // profileIdFound carries the profile's id first. deviceIdChanged then gives the id of the new
    // device row, which deviceId() also returns.
    QCOMPARE(awaited(profileFound).at(0).toInt(), profile);
    const int deviceId = awaited(device).at(0).toInt();
    QVERIFY(deviceId > 0);
    QCOMPARE(m_db->deviceId(), deviceId);
    QCOMPARE(
        m_fixture->client(QStringLiteral("SELECT idDevices, profileID, serialNumberDevice, DN, Environment "
                                         "FROM devices")),
        QStringLiteral("%1|%2|190001|50|В").arg(deviceId).arg(profile));
    // A newly made device has no results, so no result list is sent.
    QCOMPARE(results.count(), 0);

    // Second time it is found, and its (empty) results are listed.
    m_db->startDeviceChain(QStringLiteral("DN50 water"));
    QCOMPARE(awaited(device, 2).at(0).toInt(), deviceId);
    // For a known device the chain ends by listing its results: success and an empty table.
    QCOMPARE(awaited(results), QList<QVariant>({true, QVariant::fromValue(DataTable())}));
    // Running the chain again made no second device row.
    QCOMPARE(m_fixture->client(QStringLiteral("SELECT count(*) FROM devices")), QStringLiteral("1"));

    // The same BIV under another profile is another device row; an unknown profile stops the chain.
    const int other = saveProfile(settings(QStringLiteral("DN50 oil")));
    m_db->startDeviceChain(QStringLiteral("DN50 oil"));
    QCOMPARE(awaited(profileFound, 3).at(0).toInt(), other);
    // Device ids grow, so the new row under the other profile has a larger id.
    QVERIFY(awaited(device, 3).at(0).toInt() > deviceId);
    m_db->startDeviceChain(QStringLiteral("no such profile"));
    QSignalSpy devices(m_db, &CalibrationDataBase::devicesSelected);
    m_db->selectionTableDevice();
    // Two device rows remain, one for each profile the BIV was seen under. The unknown profile
    // added no fourth profileIdFound and reset deviceId() to 0.
    QCOMPARE(awaited(devices).at(1).value<DataTable>().size(), 2);
    QCOMPARE(profileFound.count(), 3);
    QCOMPARE(m_db->deviceId(), 0);
}

void TestCalibrationDataBase::resultsInsertedThenUpdated()
{
    saveProfile(settings(QStringLiteral("DN50 water")));
    m_db->setDevice(QStringLiteral("190002"), QStringLiteral("50"), QStringLiteral("Г"));
    QSignalSpy device(m_db, &CalibrationDataBase::deviceIdChanged);
    m_db->startDeviceChain(QStringLiteral("DN50 water"));
    const int deviceId = awaited(device).at(0).toInt();

    // One result row of nine text cells. The second argument of fromTable, 0, becomes the
    // document's main-point index.
    const QVector<QStringList> table = {{"1", "1.0", "7.0", "100", "0.1", "0.1", "500", "51.4", "0"}};
    const QString data = CalibrationResultData::fromTable(table, 0, QStringLiteral("Points, m/c"));
    QSignalSpy saved(m_db, &CalibrationDataBase::resultSaved);
    QSignalSpy results(m_db, &CalibrationDataBase::calibrationResultsSelected);
    // A chosen result of 0 means none is chosen, so both calls insert a row. Each save is followed
    // by a new result list, which is why both spies are waited on for their second emission.
    m_db->saveResultCalibration(data, 0);
    m_db->saveResultCalibration(data, 0);
    QCOMPARE(awaited(saved, 2).at(0).toBool(), true);
    DataTable rows = awaited(results, 2).at(1).value<DataTable>();
    QCOMPARE(rows.size(), 2);
    // Result columns: 0 is the id, 1 the device id, 2 the save time, and 3 the stored document.
    QCOMPARE(rows.at(0).at(1).toInt(), deviceId);
    QCOMPARE(rows.at(0).at(3).toString(), data);

    // With a stored result chosen, the same row is written again.
    const int chosen = rows.at(0).at(0).toInt();
    const QString other = CalibrationResultData::fromTable(table, -1, QStringLiteral("Points, m/c"));
    // A nonzero id makes the save overwrite that row instead of adding one. With -1 as the main
    // index, the K-factor in the document is null, so it differs from the first document.
    m_db->saveResultCalibration(other, chosen);
    QCOMPARE(awaited(saved, 3).at(0).toBool(), true);
    rows = awaited(results, 3).at(1).value<DataTable>();
    QCOMPARE(rows.size(), 2);
    // The updated row stays first in the list, and the other row keeps the first document.
    QCOMPARE(rows.at(0).at(0).toInt(), chosen);
    QCOMPARE(rows.at(0).at(3).toString(), other);
    QCOMPARE(rows.at(1).at(3).toString(), data);
    QVERIFY(
        QDateTime::fromString(rows.at(0).at(2).toString(), QStringLiteral("yyyy-MM-dd hh:mm:ss")).isValid());
    // Two rows in total: the update added none.
    QCOMPARE(m_fixture->client(QStringLiteral("SELECT count(*) FROM calibrationResult")),
             QStringLiteral("2"));
}

void TestCalibrationDataBase::mainPointUpdate()
{
    CalibrationSettings s = settings(QStringLiteral("DN50 water"));
    // The chain is run first, so that CalibrationDataBase knows which profile updateSettingProfile
    // writes to.
    const int profile = saveProfile(s);
    m_db->setDevice(QStringLiteral("190003"), QStringLiteral("50"), QStringLiteral("В"));
    QSignalSpy found(m_db, &CalibrationDataBase::profileIdFound);
    m_db->startDeviceChain(s.name());
    QCOMPARE(awaited(found).at(0).toInt(), profile);

    s.setPointKfactor(0);
    s.setMeasurementTime(QTime(0, 10, 0));
    QSignalSpy updated(m_db, &CalibrationDataBase::settingProfileUpdated);
    m_db->updateSettingProfile(s);
    QCOMPARE(awaited(updated).at(0).toBool(), true);
    // Only the measurement time and the main point are checked: 10 minutes is stored as "00:10:00"
    // and main point 0 as 0.
    QCOMPARE(m_fixture->client(QStringLiteral("SELECT measurementTime, pointKfactor FROM profileSettings")),
             QStringLiteral("00:10:00|0"));
}

// Names containing quotes and SQL text, each of which must be stored and matched as plain text.
void TestCalibrationDataBase::hostileProfileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("quote") << QStringLiteral("O'Brien's DN50");
    QTest::newRow("drop") << QStringLiteral("'); DROP TABLE devices; --");
    QTest::newRow("always true") << QStringLiteral("x' OR '1'='1");
}

void TestCalibrationDataBase::hostileProfileNames()
{
    QFETCH(QString, name);
    // The decoy is saved first. A name that matched every row would find the decoy's id before its
    // own and fail the id check.
    saveProfile(settings(QStringLiteral("decoy")));
    const int id = saveProfile(settings(name));
    QVERIFY(id > 0);

    // The same name also serves as the serial number and the environment text.
    m_db->setDevice(name, QStringLiteral("50"), name);
    QSignalSpy found(m_db, &CalibrationDataBase::profileIdFound);
    QSignalSpy device(m_db, &CalibrationDataBase::deviceIdChanged);
    m_db->startDeviceChain(name);
    QCOMPARE(awaited(found).at(0).toInt(), id);
    awaited(device);
    m_db->startDeviceChain(name); // now found by its serial number
    awaited(device, 2);
    // Both emissions carry the same device id, so no second device row was made.
    QCOMPARE(device.at(1), device.at(0));

    QSignalSpy profiles(m_db, &CalibrationDataBase::profilesSelected);
    m_db->selectProfile();
    const DataTable rows = awaited(profiles).at(1).value<DataTable>();
    QCOMPARE(rows.size(), 2);
    // The name read back, passed through stringPreparation, must equal the original.
    QCOMPARE(IDataBaseTransaction::stringPreparation(rows.at(1).at(2).toString()), name);

    QSignalSpy deleted(m_db, &CalibrationDataBase::profileDeleted);
    m_db->deleteProfile(id);
    QCOMPARE(awaited(deleted).at(0).toBool(), true);
    // Only the decoy remains, every table still exists, and the serial number is stored character
    // for character.
    QCOMPARE(m_fixture->client(QStringLiteral("SELECT profileName FROM profileTable")),
             QStringLiteral("decoy"));
    for (const QString& table : calibrationTables)
        QVERIFY2(m_fixture->tables().contains(table.toLower()), qPrintable(table));
    QCOMPARE(m_fixture->client(QStringLiteral("SELECT serialNumberDevice FROM devices")), name);
}

void TestCalibrationDataBase::withoutConnectionEverythingFails()
{
    // A CalibrationDataBase that never got a connection still answers: each request below emits
    // its signal with false. The spies are awaited in the order the calls were made.
    CalibrationDataBase db;
    QSignalSpy saved(&db, &CalibrationDataBase::profileSaved);
    QSignalSpy deleted(&db, &CalibrationDataBase::profileDeleted);
    QSignalSpy profiles(&db, &CalibrationDataBase::profilesSelected);
    QSignalSpy result(&db, &CalibrationDataBase::resultSaved);
    QSignalSpy updated(&db, &CalibrationDataBase::settingProfileUpdated);
    db.insertProfile(settings(QStringLiteral("x")));
    db.deleteProfile(1);
    db.selectProfile();
    db.saveResultCalibration(QStringLiteral("{}"), 0);
    db.updateSettingProfile(settings(QStringLiteral("x")));
    QCOMPARE(awaited(saved).at(0).toBool(), false);
    QCOMPARE(awaited(deleted).at(0).toBool(), false);
    QCOMPARE(awaited(profiles).at(0).toBool(), false);
    QCOMPARE(awaited(result).at(0).toBool(), false);
    QCOMPARE(updated.count(), 0); // the page's settings update is simply skipped
}

QTEST_MAIN(TestCalibrationDataBase)
#include "tst_calibrationdatabase.moc"
