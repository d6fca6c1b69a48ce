/*
 * Stores calibration profiles, devices, calibration results and a change journal through a
 * database connection. Every request is a Transaction that the connection builds; queue connects
 * its end signal to a member slot and hands it to the connection. Each slot releases the
 * transaction, then either emits a result signal or starts the next request. Some requests form
 * chains whose state is kept in members between steps. A device lookup goes from profile name to
 * profileID, from there to the device row (inserted when absent) and on to its results. Saving a
 * profile inserts the profile row, reads its new id and then inserts the settings row.
 * setConnection must come first, and setDevice before a device chain.
 */
#include "calibrationdatabase.h"

#include <QDateTime>
#include <QDebug>
#include <QTimer>

using DataBaseDriver::Internal::IDataBaseTransaction;

namespace FlowMeter {

namespace {
// Every request is queued with this same priority.
constexpr int priority = 1;

// Numbers are written unquoted, e.g. 42 gives 42.
QString integer(int value)
{
    return QString::number(value);
}
// Every string value and every string comparison in a WHERE goes through protect and is wrapped in
// single quotes.
QString text(const QString& value)
{
    return QStringLiteral("'%1'").arg(IDataBaseTransaction::protect(value));
}
// Times are stored as hh:mm:ss text, the form settingsFromRow parses back; e.g. 01:30:00 is
// written as '01:30:00'.
QString timeOfDay(const QTime& time)
{
    return text(time.toString(QStringLiteral("hh:mm:ss")));
}
// The current local time as formatted by the driver's protect, used without the quotes that text()
// adds.
QString now()
{
    return IDataBaseTransaction::protect(QDateTime::currentDateTime());
}
// Criterion shared by the settings select, update and delete; e.g. 7 gives WHERE profileID = 7.
QString whereProfile(int profileId)
{
    return QStringLiteral("WHERE profileID = %1").arg(profileId);
}

// The values are matched with these columns by position against settingsValues, so both lists must
// change together.
const QStringList settingsColumns = {QStringLiteral("DN"),         QStringLiteral("typeEnvironment"),
                                     QStringLiteral("typePoints"), QStringLiteral("measurementTime"),
                                     QStringLiteral("points"),     QStringLiteral("pointKfactor")};
} // namespace

// The table is picked by comparing its name with the table getters; an unknown name gives an empty
// list.
QStringList CalibrationDataBase::columnDefinitions(const QString& table)
{
    if (table == profileTable())
        return {QStringLiteral("profileID INTEGER PRIMARY KEY AUTOINCREMENT"), QStringLiteral("dateCreate DATETIME"),
                QStringLiteral("profileName STRING")};
    if (table == profileSettingsTable())
        return {QStringLiteral("profileSettingsID INTEGER PRIMARY KEY AUTOINCREMENT"),
                QStringLiteral("profileID INTEGER REFERENCES profileTable(profileID)"),
                QStringLiteral("DN INTEGER"),
                QStringLiteral("typeEnvironment INTEGER"),
                QStringLiteral("typePoints INTEGER"),
                QStringLiteral("measurementTime STRING"),
                QStringLiteral("points STRING"),
                QStringLiteral("pointKfactor INTEGER")};
    if (table == devicesTable())
        return {QStringLiteral("idDevices INTEGER PRIMARY KEY AUTOINCREMENT"),
                QStringLiteral("profileID INTEGER REFERENCES profileTable(profileID)"),
                // The BIV's DN is its text as read ("50", "DN50"): a number column would refuse or change it.
                QStringLiteral("serialNumberDevice STRING"), QStringLiteral("DN STRING"),
                QStringLiteral("Environment STRING")};
    if (table == calibrationResultTable())
        return {QStringLiteral("idCalib INTEGER PRIMARY KEY AUTOINCREMENT"),
                QStringLiteral("idDevices INTEGER REFERENCES devices(idDevices)"), QStringLiteral("date DATETIME"),
                QStringLiteral("data STRING")};
    if (table == journalTable())
        return {QStringLiteral("idJournal INTEGER PRIMARY KEY AUTOINCREMENT"),
                QStringLiteral("writeTime STRING"),
                QStringLiteral("serialNumber STRING"),
                QStringLiteral("firmware STRING"),
                QStringLiteral("accessLevel STRING"),
                QStringLiteral("page STRING"),
                QStringLiteral("parameter STRING"),
                QStringLiteral("unit STRING"),
                QStringLiteral("oldValue STRING"),
                QStringLiteral("newValue STRING"),
                QStringLiteral("confirmed INTEGER")};
    return {};
}

// Fields are read by position as columnDefinitions orders profileSettings: 0 is profileSettingsID,
// 1 profileID, then 2 DN through 7 pointKfactor. A missing position reads as an empty QVariant and
// so gives 0 or an invalid time. A points text that fails to parse is only logged, and the
// settings are still returned.
CalibrationSettings CalibrationDataBase::settingsFromRow(const QVector<QVariant>& row, const QString& name)
{
    CalibrationSettings settings;
    settings.setName(name);
    settings.setDn(row.value(2).toInt());
    settings.setTypeEnvironment(row.value(3).toInt());
    settings.setTypePoints(row.value(4).toInt());
    settings.setMeasurementTime(QTime::fromString(row.value(5).toString(), QStringLiteral("hh:mm:ss")));
    QString error;
    if (!settings.setPointsJson(IDataBaseTransaction::stringPreparation(row.value(6).toString()), &error))
        qDebug() << error;
    settings.setPointKfactor(row.value(7).toInt());
    return settings;
}

CalibrationDataBase::CalibrationDataBase(QObject* parent)
    : QObject(parent)
{
}

// Giving the same connection again returns false and creates nothing, so tables are not created
// twice for it; a null connection is stored and returns true.
bool CalibrationDataBase::setConnection(Connection* connection, bool createTables)
{
    if (connection == m_connection)
        return false;
    m_connection = connection;
    if (m_connection && createTables)
        this->createTables();
    return true;
}

// The serial is used to look up the device; the DN text and environment code are written only when
// the device has to be inserted.
void CalibrationDataBase::setDevice(const QString& serialNumber, const QString& dnText, const QString& environmentCode)
{
    m_serialNumber = serialNumber;
    m_dnText = dnText;
    m_environmentCode = environmentCode;
}

// With no connection or no transaction the slot still gets false, but later from the event loop
// through a zero timer, never during this call.
void CalibrationDataBase::queue(Transaction* transaction, DoneSlot slot)
{
    if (!m_connection || !transaction) {
        QTimer::singleShot(0, this, [this, slot] { (this->*slot)(false); });
        return;
    }
    // The slot is connected before the transaction is handed over, so the end signal cannot be
    // missed.
    connect(transaction, QOverload<bool>::of(&Transaction::transactionExecutionEnded), this, slot);
    m_connection->addTransactionExec(transaction);
}

// Same as the other queue, for slots that take rows; the failure path passes an empty row list.
void CalibrationDataBase::queue(Transaction* transaction, RowsSlot slot)
{
    if (!m_connection || !transaction) {
        QTimer::singleShot(0, this, [this, slot] { (this->*slot)(false, {}); });
        return;
    }
    connect(transaction, QOverload<bool, QVector<QVector<QVariant>>>::of(&Transaction::transactionExecutionEnded), this,
            slot);
    m_connection->addTransactionExec(transaction);
}

// single passes 1 instead of -1 in the driver's count argument; the profile, device and settings
// lookups use it.
void CalibrationDataBase::select(const QString& table, const QStringList& columns, const QString& criterion,
                                 bool single, RowsSlot slot)
{
    Transaction* t =
        m_connection ? m_connection->selectionDataTable(table, columns, {}, criterion, single ? 1 : -1, -1, priority)
                     : nullptr;
    queue(t, slot);
}

// Each completion slot calls this first. When the call came from the zero timer in queue, the
// sender is not a Transaction, so the cast gives null and nothing is marked.
void CalibrationDataBase::release()
{
    if (auto* t = qobject_cast<Transaction*>(sender()))
        t->setStatus(Transaction::Released);
}

// Only the four calibration tables; the journal has its own createJournalTable. The pending count
// rises by four before the first request is queued, so tablesCreated is emitted once, after the
// fourth answer, even with no connection.
void CalibrationDataBase::createTables()
{
    const QStringList tables = {profileTable(), profileSettingsTable(), devicesTable(), calibrationResultTable()};
    m_tablesPending += tables.size();
    for (const QString& table : tables)
        queue(m_connection ? m_connection->createTable(table, columnDefinitions(table), priority) : nullptr,
              &CalibrationDataBase::onCreateTable);
}

// Failures are collected until the last pending answer; e.g. answers true, false, true, true emit
// tablesCreated(false). m_tablesOk is set back to true afterwards for the next round.
void CalibrationDataBase::onCreateTable(bool isOk)
{
    release();
    m_tablesOk = m_tablesOk && isOk;
    if (--m_tablesPending > 0)
        return;
    emit tablesCreated(m_tablesOk);
    m_tablesOk = true;
}

// m_deviceId stays 0 until the chain finds or inserts the device, and m_deviceError holds the
// reason a step stopped it.
void CalibrationDataBase::startDeviceChain(const QString& profileName)
{
    m_deviceId = 0;
    m_deviceError.clear();
    m_chainProfileName = profileName;
    searchProfileId(profileName);
}

// The failing transaction's own error text is kept when there is one; otherwise a generic reason
// is chosen by whether a connection exists. No signal is emitted here.
void CalibrationDataBase::failDeviceChain()
{
    auto* t = qobject_cast<Transaction*>(sender());
    const QString reason = t ? t->errorString() : QString();
    if (!reason.isEmpty())
        m_deviceError = reason;
    else
        m_deviceError = m_connection ? tr("the database refused the request") : tr("no database connection");
}

void CalibrationDataBase::searchProfileId(const QString& nameProfile)
{
    select(profileTable(), {}, QStringLiteral("WHERE profileName = %1").arg(text(nameProfile)), true,
           &CalibrationDataBase::onSearchProfileId);
}

// An empty result is no database error, but it still ends the chain with a message naming the
// profile. When several rows share the name, the last one is used.
void CalibrationDataBase::onSearchProfileId(bool isOk, const QVector<QVector<QVariant>>& selectDataTable)
{
    if (!isOk)
        failDeviceChain();
    else if (selectDataTable.isEmpty())
        m_deviceError = tr("the profile \"%1\" is not saved in it. Save the profile in the calibration settings, "
                           "choose it again and save the result.")
                            .arg(m_chainProfileName);
    release();
    if (!isOk || selectDataTable.isEmpty())
        return;
    // Column 0 of a profileTable row is profileID.
    m_profileId = selectDataTable.last().value(0).toInt();
    emit profileIdFound(m_profileId);
    searchDeviceId(m_profileId, m_serialNumber);
}

void CalibrationDataBase::searchDeviceId(int profileId, const QString& serialNumberDevice)
{
    select(
        devicesTable(), {},
        QStringLiteral("WHERE profileID = %1 AND serialNumberDevice = %2").arg(profileId).arg(text(serialNumberDevice)),
        true, &CalibrationDataBase::onSearchDeviceId);
}

// No row means the device is new for this profile and gets inserted, which also ends in
// deviceIdChanged. Calibration results are selected only for a device found here, not for one just
// inserted.
void CalibrationDataBase::onSearchDeviceId(bool isOk, const QVector<QVector<QVariant>>& selectDataTable)
{
    if (!isOk)
        failDeviceChain();
    release();
    if (!isOk)
        return;
    if (selectDataTable.isEmpty()) {
        insertDevice();
        return;
    }
    m_deviceId = selectDataTable.last().value(0).toInt();
    emit deviceIdChanged(m_deviceId);
    searchCalibrationResults(m_deviceId);
}

// m_profileId comes from the profile lookup of the same chain; the DN is stored as the text given
// to setDevice.
void CalibrationDataBase::insertDevice()
{
    const QStringList columns = {QStringLiteral("profileID"), QStringLiteral("serialNumberDevice"),
                                 QStringLiteral("DN"), QStringLiteral("Environment")};
    const QStringList values = {integer(m_profileId), text(m_serialNumber), text(m_dnText), text(m_environmentCode)};
    queue(m_connection ? m_connection->insertDataTable(devicesTable(), columns, values, priority) : nullptr,
          &CalibrationDataBase::onInsertDevice);
}

void CalibrationDataBase::onInsertDevice(bool isOk)
{
    if (!isOk)
        failDeviceChain();
    release();
    if (isOk)
        lastInsertDeviceId();
}

void CalibrationDataBase::lastInsertDeviceId()
{
    queue(m_connection ? m_connection->lastInsertRowid(priority) : nullptr, &CalibrationDataBase::onLastInsertDeviceId);
}

// An empty answer fails the chain just like a refused request. The first column of the first row
// is taken as the new idDevices.
void CalibrationDataBase::onLastInsertDeviceId(bool isOk, const QVector<QVector<QVariant>>& selectDataTable)
{
    if (!isOk || selectDataTable.isEmpty())
        failDeviceChain();
    release();
    if (!isOk || selectDataTable.isEmpty())
        return;
    m_deviceId = selectDataTable.first().value(0).toInt();
    emit deviceIdChanged(m_deviceId);
}

// All result rows for the device, with no single limit; calibrationResultsSelected is emitted even
// when isOk is false.
void CalibrationDataBase::searchCalibrationResults(int deviceId)
{
    select(calibrationResultTable(), {}, QStringLiteral("WHERE idDevices = %1").arg(deviceId), false,
           &CalibrationDataBase::onSearchCalibrationResults);
}

void CalibrationDataBase::onSearchCalibrationResults(bool isOk, const QVector<QVector<QVariant>>& selectDataTable)
{
    release();
    emit calibrationResultsSelected(isOk, selectDataTable);
}

// The whole devices table, with no criterion.
void CalibrationDataBase::selectionTableDevice()
{
    select(devicesTable(), {}, {}, false, &CalibrationDataBase::onSelectionTableDevice);
}

void CalibrationDataBase::onSelectionTableDevice(bool isOk, const QVector<QVector<QVariant>>& selectDataTable)
{
    release();
    emit devicesSelected(isOk, selectDataTable);
}

// Without a connection this returns at once and settingProfileUpdated is not emitted. It updates
// the row of m_profileId from the last profile lookup and leaves DN and typePoints unchanged.
void CalibrationDataBase::updateSettingProfile(const CalibrationSettings& settings)
{
    if (!m_connection)
        return;
    const QStringList columns = {QStringLiteral("typeEnvironment"), QStringLiteral("measurementTime"),
                                 QStringLiteral("points"), QStringLiteral("pointKfactor")};
    const QStringList values = {integer(settings.typeEnvironment()), timeOfDay(settings.measurementTime()),
                                text(settings.pointsJson()), integer(settings.pointKfactor())};
    queue(m_connection->updateDataTable(profileSettingsTable(), columns, values, whereProfile(m_profileId), priority),
          &CalibrationDataBase::onUpdateSettingProfile);
}

void CalibrationDataBase::onUpdateSettingProfile(bool isOk)
{
    release();
    emit settingProfileUpdated(isOk);
}

// idCalib 0 means a new result and an insert; any other value updates that row, e.g. 12 gives
// WHERE idCalib = 12. The row is tied to m_deviceId from the device chain and stamped with the
// current time.
void CalibrationDataBase::saveResultCalibration(const QString& data, int idCalib)
{
    save(calibrationResultTable(), {QStringLiteral("idDevices"), QStringLiteral("date"), QStringLiteral("data")},
         {integer(m_deviceId), now(), text(data)},
         idCalib != 0 ? QStringLiteral("WHERE idCalib = %1").arg(idCalib) : QString());
}

// An empty criterion chooses an insert; any other criterion chooses an update with it.
void CalibrationDataBase::save(const QString& tableName, const QStringList& columns, const QStringList& values,
                               const QString& criterion)
{
    Transaction* t = nullptr;
    if (m_connection) {
        t = criterion.isEmpty() ? m_connection->insertDataTable(tableName, columns, values, priority)
                                : m_connection->updateDataTable(tableName, columns, values, criterion, priority);
    }
    queue(t, &CalibrationDataBase::onSave);
}

// After a successful save the device's results are selected again, so calibrationResultsSelected
// follows resultSaved with the new list.
void CalibrationDataBase::onSave(bool isOk)
{
    release();
    emit resultSaved(isOk);
    if (isOk)
        searchCalibrationResults(m_deviceId);
}

// Only the three profile columns, in the order they are defined.
void CalibrationDataBase::selectProfile()
{
    select(profileTable(), {QStringLiteral("profileID"), QStringLiteral("dateCreate"), QStringLiteral("profileName")},
           {}, false, &CalibrationDataBase::onSelectProfile);
}

void CalibrationDataBase::onSelectProfile(bool isOk, const QVector<QVector<QVariant>>& selectDataTable)
{
    release();
    emit profilesSelected(isOk, selectDataTable);
}

// At most one settings row per profile is asked for.
void CalibrationDataBase::selectProfileSettings(int profileId)
{
    select(profileSettingsTable(), {}, whereProfile(profileId), true, &CalibrationDataBase::onSelectProfileSettings);
}

void CalibrationDataBase::onSelectProfileSettings(bool isOk, const QVector<QVector<QVariant>>& selectDataTable)
{
    release();
    emit profileSettingsSelected(isOk, selectDataTable);
}

// The order is DN, typeEnvironment, typePoints, measurementTime, points, pointKfactor, matching
// settingsColumns.
QStringList CalibrationDataBase::settingsValues(const CalibrationSettings& settings)
{
    return {integer(settings.dn()),         integer(settings.typeEnvironment()),
            integer(settings.typePoints()), timeOfDay(settings.measurementTime()),
            text(settings.pointsJson()),    integer(settings.pointKfactor())};
}

// The settings are kept in m_savedSettings because the settings row is written two steps later,
// from a completion slot. Each failing step ends in profileSaved(false, 0).
void CalibrationDataBase::insertProfile(const CalibrationSettings& settings)
{
    m_savedSettings = settings;
    m_savedProfileId = 0;
    queue(m_connection ? m_connection->insertDataTable(profileTable(),
                                                       {QStringLiteral("dateCreate"), QStringLiteral("profileName")},
                                                       {now(), text(settings.name())}, priority)
                       : nullptr,
          &CalibrationDataBase::onInsertProfile);
}

void CalibrationDataBase::onInsertProfile(bool isOk)
{
    release();
    if (isOk)
        getLastInsetIdProfile();
    else
        emit profileSaved(false, 0);
}

void CalibrationDataBase::getLastInsetIdProfile()
{
    queue(m_connection ? m_connection->lastInsertRowid(priority) : nullptr,
          &CalibrationDataBase::onGetLastInsetIdProfile);
}

// The first column of the first row is the new profileID; it becomes the profileID of the settings
// row.
void CalibrationDataBase::onGetLastInsetIdProfile(bool isOk, const QVector<QVector<QVariant>>& selectDataTable)
{
    release();
    if (!isOk || selectDataTable.isEmpty()) {
        emit profileSaved(false, 0);
        return;
    }
    m_savedProfileId = selectDataTable.first().value(0).toInt();
    insertSettingProfile();
}

void CalibrationDataBase::insertSettingProfile()
{
    // profileID goes in front of both the columns and the values, so positions still match.
    queue(m_connection ? m_connection->insertDataTable(
                             profileSettingsTable(), QStringList{QStringLiteral("profileID")} + settingsColumns,
                             QStringList{integer(m_savedProfileId)} + settingsValues(m_savedSettings), priority)
                       : nullptr,
          &CalibrationDataBase::onUpdateInsertSettingProfile);
}

// Answers through the same slot as an insert, so profileSaved carries profileId on success.
void CalibrationDataBase::updateProfileSettings(int profileId, const CalibrationSettings& settings)
{
    m_savedSettings = settings;
    m_savedProfileId = profileId;
    queue(m_connection ? m_connection->updateDataTable(profileSettingsTable(), settingsColumns,
                                                       settingsValues(settings), whereProfile(profileId), priority)
                       : nullptr,
          &CalibrationDataBase::onUpdateInsertSettingProfile);
}

// The end shared by insert and update: the id is reported only on success, otherwise 0.
void CalibrationDataBase::onUpdateInsertSettingProfile(bool isOk)
{
    release();
    emit profileSaved(isOk, isOk ? m_savedProfileId : 0);
}

// The settings rows refer to the profile by profileID, so they are deleted first; the profile row
// is deleted only after they are gone.
void CalibrationDataBase::deleteProfile(int profileId)
{
    m_deletedProfileId = profileId;
    deleteProfileSettings(profileId);
}

void CalibrationDataBase::deleteProfileSettings(int profileId)
{
    queue(m_connection ? m_connection->deleteDataTable(profileSettingsTable(), whereProfile(profileId), priority)
                       : nullptr,
          &CalibrationDataBase::onDeleteProfileSettings);
}

// The id comes from m_deletedProfileId, since the slot receives only the result flag. A failed
// settings delete leaves the profile row in place.
void CalibrationDataBase::onDeleteProfileSettings(bool isOk)
{
    release();
    if (!isOk) {
        emit profileDeleted(false);
        return;
    }
    queue(m_connection ? m_connection->deleteDataTable(profileTable(), whereProfile(m_deletedProfileId), priority)
                       : nullptr,
          &CalibrationDataBase::onDeleteProfile);
}

void CalibrationDataBase::onDeleteProfile(bool isOk)
{
    release();
    emit profileDeleted(isOk);
}

// Journal times are stored as UTC text with milliseconds. Comparing these strings orders them like
// the times, which selectJournal relies on; e.g. 09:05 local at UTC+2 is stored with hour 07.
QString CalibrationDataBase::journalTimeText(const QDateTime& time)
{
    return time.toUTC().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
}

// Column 0 (idJournal) is skipped. The text carries no zone, so the parsed time is marked UTC to
// undo journalTimeText; a text that does not match the format gives an invalid time.
JournalEntry CalibrationDataBase::journalEntryFromRow(const QVector<QVariant>& row)
{
    JournalEntry entry;
    entry.time = QDateTime::fromString(row.value(1).toString(), QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
    entry.time.setTimeSpec(Qt::UTC);
    entry.serialNumber = row.value(2).toString();
    entry.firmware = row.value(3).toString();
    entry.accessLevel = row.value(4).toString();
    entry.page = row.value(5).toString();
    entry.parameter = row.value(6).toString();
    entry.unit = row.value(7).toString();
    entry.oldValue = row.value(8).toString();
    entry.newValue = row.value(9).toString();
    entry.confirmed = row.value(10).toInt() != 0;
    return entry;
}

// Answers through journalTableCreated, separately from tablesCreated.
void CalibrationDataBase::createJournalTable()
{
    queue(m_connection ? m_connection->createTable(journalTable(), columnDefinitions(journalTable()), priority)
                       : nullptr,
          &CalibrationDataBase::onCreateJournalTable);
}

void CalibrationDataBase::onCreateJournalTable(bool isOk)
{
    release();
    emit journalTableCreated(isOk);
}

// One insert per entry. m_journalPending counts unanswered inserts across calls, and the error is
// cleared only when none were pending, so the first error of a whole batch is kept. An empty list
// queues nothing and emits nothing.
void CalibrationDataBase::insertJournal(const QVector<JournalEntry>& entries)
{
    const QStringList columns = {QStringLiteral("writeTime"), QStringLiteral("serialNumber"),
                                 QStringLiteral("firmware"),  QStringLiteral("accessLevel"),
                                 QStringLiteral("page"),      QStringLiteral("parameter"),
                                 QStringLiteral("unit"),      QStringLiteral("oldValue"),
                                 QStringLiteral("newValue"),  QStringLiteral("confirmed")};
    if (m_journalPending == 0)
        m_journalError.clear();
    m_journalPending += entries.size();
    for (const JournalEntry& e : entries) {
        const QStringList values = {text(journalTimeText(e.time)),
                                    text(e.serialNumber),
                                    text(e.firmware),
                                    text(e.accessLevel),
                                    text(e.page),
                                    text(e.parameter),
                                    text(e.unit),
                                    text(e.oldValue),
                                    text(e.newValue),
                                    integer(e.confirmed ? 1 : 0)};
        queue(m_connection ? m_connection->insertDataTable(journalTable(), columns, values, priority) : nullptr,
              &CalibrationDataBase::onInsertJournal);
    }
}

// Only the first error is kept. journalStored is emitted once, when the last pending insert has
// answered; e.g. three entries with the second failing give journalStored(false, its error) after
// the third answer.
void CalibrationDataBase::onInsertJournal(bool isOk)
{
    auto* t = qobject_cast<Transaction*>(sender());
    if (!isOk && m_journalError.isEmpty() && t)
        m_journalError = t->errorString();
    // Without a transaction the request was never made: no connection, or the driver refused it.
    if (!isOk && m_journalError.isEmpty())
        m_journalError = m_connection ? tr("the database refused the entry") : tr("no database connection");
    release();
    if (--m_journalPending > 0)
        return;
    emit journalStored(m_journalError.isEmpty(), m_journalError);
}

// Only the filled fields become conditions, joined with AND, and both time bounds are inclusive
// string comparisons; e.g. serial 190001 plus a from time gives WHERE serialNumber = '190001' AND
// writeTime >= '…'. Rows come newest first by idJournal.
void CalibrationDataBase::selectJournal(const JournalFilter& filter)
{
    QStringList conditions;
    if (!filter.serialNumber.isEmpty())
        conditions << QStringLiteral("serialNumber = %1").arg(text(filter.serialNumber));
    if (!filter.page.isEmpty())
        conditions << QStringLiteral("page = %1").arg(text(filter.page));
    if (filter.from.isValid())
        conditions << QStringLiteral("writeTime >= %1").arg(text(journalTimeText(filter.from)));
    if (filter.to.isValid())
        conditions << QStringLiteral("writeTime <= %1").arg(text(journalTimeText(filter.to)));
    const QString criterion =
        conditions.isEmpty() ? QString() : QStringLiteral("WHERE ") + conditions.join(QStringLiteral(" AND "));
    QMap<QString, DataBaseDriver::Internal::DBSelectionDataTable::TypeSort> sort;
    sort.insert(QStringLiteral("idJournal"), DataBaseDriver::Internal::DBSelectionDataTable::DESC);
    Transaction* t = m_connection
                         ? m_connection->selectionDataTable(journalTable(), {}, sort, criterion, -1, -1, priority)
                         : nullptr;
    queue(t, &CalibrationDataBase::onSelectJournal);
}

void CalibrationDataBase::onSelectJournal(bool isOk, const QVector<QVector<QVariant>>& selectDataTable)
{
    release();
    emit journalSelected(isOk, selectDataTable);
}

} // namespace FlowMeter
