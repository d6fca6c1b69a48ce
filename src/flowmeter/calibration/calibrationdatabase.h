#pragma once

#include "calibrationsettings.h"

#include <flowmeter/common/devicejournal.h>

#include <databasedriver/databaseconnection.h>

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QVector>

namespace FlowMeter {

// Every query on the calibration tables ("profileTable", "profileSettings", "devices",
// "calibrationResult"), the journal of device writes ("deviceJournal") and the chains that join them,
// without widgets. The calibration page, each
// wizard page and the export dialog use an object of their own, so an answer reaches only the asker.
// Answers arrive as the signals below, in the order the requests were made; a request that cannot be
// made (no connection, or refused by the driver) is answered with a failure all the same.
class CalibrationDataBase : public QObject {
    Q_OBJECT
public:
    using Connection = DataBaseDriver::Internal::DataBaseConnection;
    using DataTable = QVector<QVector<QVariant>>;

    static QString profileTable() { return QStringLiteral("profileTable"); }
    static QString profileSettingsTable() { return QStringLiteral("profileSettings"); }
    static QString devicesTable() { return QStringLiteral("devices"); }
    static QString calibrationResultTable() { return QStringLiteral("calibrationResult"); }
    static QString journalTable() { return QStringLiteral("deviceJournal"); }
    // Column definitions of one of the four tables, in table order.
    static QStringList columnDefinitions(const QString& table);
    // A "profileSettings" row (all columns, table order) as settings named `name`; points that are
    // not valid JSON leave the points empty and print the parser's message on the debug stream.
    static CalibrationSettings settingsFromRow(const QVector<QVariant>& row, const QString& name);

    // Journal rows: idJournal, writeTime (UTC text "yyyy-MM-dd hh:mm:ss.zzz", so that text order is
    // time order on every back-end), serialNumber, firmware, accessLevel, page, parameter, unit,
    // oldValue, newValue, confirmed (0 or 1).
    static JournalEntry journalEntryFromRow(const QVector<QVariant>& row);
    static QString journalTimeText(const QDateTime& time);
    // Which journal rows to show; an empty text or an invalid time does not restrict.
    struct JournalFilter {
        QString serialNumber;
        QString page;
        QDateTime from;
        QDateTime to;
    };

    explicit CalibrationDataBase(QObject* parent = nullptr);

    Connection* connection() const { return m_connection; }
    // A new, different connection gets the four tables (created when missing, unless `createTables` is
    // false); returns whether it changed.
    bool setConnection(Connection* connection, bool createTables = true);

    // Identity of the connected BIV, used when its device row must be inserted.
    void setDevice(const QString& serialNumber, const QString& dnText, const QString& environmentCode);
    int profileId() const { return m_profileId; }
    int deviceId() const { return m_deviceId; }
    // Why the last device chain ended without a device id; empty while it runs or when it found one.
    QString deviceError() const { return m_deviceError; }

public slots:
    void createTables();

    // The chain run when wizard settings are accepted: device id back to 0, then profile by name →
    // device by profile and serial number → (insert the device → its new id) or its stored results.
    void startDeviceChain(const QString& profileName);
    void searchProfileId(const QString& nameProfile);
    void searchDeviceId(int profileId, const QString& serialNumberDevice);
    void insertDevice();
    void lastInsertDeviceId();
    void searchCalibrationResults(int deviceId);
    void selectionTableDevice();
    // The medium, time, points and main point of the current profile (the main point moved on the page).
    void updateSettingProfile(const CalibrationSettings& settings);
    // Stores a result for the current device: a new row, or the row `idCalib` when it is not 0.
    void saveResultCalibration(const QString& data, int idCalib);
    void save(const QString& tableName, const QStringList& columns, const QStringList& values,
              const QString& criterion);

    // The wizard's requests.
    void selectProfile();
    void selectProfileSettings(int profileId);
    // New profile row, its id, then its settings row.
    void insertProfile(const CalibrationSettings& settings);
    // All six settings columns of an existing profile.
    void updateProfileSettings(int profileId, const CalibrationSettings& settings);
    // Its settings row, then the profile row.
    void deleteProfile(int profileId);

    // The journal table, created when missing.
    void createJournalTable();
    // One row per entry; journalStored() once all of them have ended.
    void insertJournal(const QVector<FlowMeter::JournalEntry>& entries);
    // Matching rows, newest first.
    void selectJournal(const FlowMeter::CalibrationDataBase::JournalFilter& filter);

signals:
    void tablesCreated(bool ok);
    void profileIdFound(int profileId);
    void deviceIdChanged(int deviceId);
    // Rows of "calibrationResult": idCalib, idDevices, date, data.
    void calibrationResultsSelected(bool ok, const QVector<QVector<QVariant>>& rows);
    // Rows of "devices": idDevices, profileID, serialNumberDevice, DN, Environment.
    void devicesSelected(bool ok, const QVector<QVector<QVariant>>& rows);
    void settingProfileUpdated(bool ok);
    void resultSaved(bool ok);
    // Rows: profileID, dateCreate, profileName.
    void profilesSelected(bool ok, const QVector<QVector<QVariant>>& rows);
    // At most one row of "profileSettings", all columns.
    void profileSettingsSelected(bool ok, const QVector<QVector<QVariant>>& rows);
    // End of insertProfile or updateProfileSettings; the profile's id on success.
    void profileSaved(bool ok, int profileId);
    void profileDeleted(bool ok);
    void journalTableCreated(bool ok);
    // `error` names the driver's reason of the first entry that failed.
    void journalStored(bool ok, const QString& error);
    void journalSelected(bool ok, const QVector<QVector<QVariant>>& rows);

private slots:
    void onCreateTable(bool isOk);
    void onSearchProfileId(bool isOk, const QVector<QVector<QVariant>>& selectDataTable);
    void onSearchDeviceId(bool isOk, const QVector<QVector<QVariant>>& selectDataTable);
    void onInsertDevice(bool isOk);
    void onLastInsertDeviceId(bool isOk, const QVector<QVector<QVariant>>& selectDataTable);
    void onSearchCalibrationResults(bool isOk, const QVector<QVector<QVariant>>& selectDataTable);
    void onSelectionTableDevice(bool isOk, const QVector<QVector<QVariant>>& selectDataTable);
    void onUpdateSettingProfile(bool isOk);
    void onSave(bool isOk);
    void onSelectProfile(bool isOk, const QVector<QVector<QVariant>>& selectDataTable);
    void onSelectProfileSettings(bool isOk, const QVector<QVector<QVariant>>& selectDataTable);
    void onInsertProfile(bool isOk);
    void onGetLastInsetIdProfile(bool isOk, const QVector<QVector<QVariant>>& selectDataTable);
    void onUpdateInsertSettingProfile(bool isOk);
    void onDeleteProfileSettings(bool isOk);
    void onDeleteProfile(bool isOk);
    void onCreateJournalTable(bool isOk);
    void onInsertJournal(bool isOk);
    void onSelectJournal(bool isOk, const QVector<QVector<QVariant>>& selectDataTable);

private:
    using Transaction = DataBaseDriver::Internal::IDataBaseTransaction;
    using DoneSlot = void (CalibrationDataBase::*)(bool);
    using RowsSlot = void (CalibrationDataBase::*)(bool, const QVector<QVector<QVariant>>&);

    void queue(Transaction* transaction, DoneSlot slot);
    void queue(Transaction* transaction, RowsSlot slot);
    void select(const QString& table, const QStringList& columns, const QString& criterion, bool single, RowsSlot slot);
    void insertSettingProfile();
    void getLastInsetIdProfile();
    void deleteProfileSettings(int profileId);
    // Releases the transaction that sent the current answer.
    void release();
    // Ends the device chain at a failed step, keeping the reason.
    void failDeviceChain();
    static QStringList settingsValues(const CalibrationSettings& settings);

    QPointer<Connection> m_connection;
    int m_profileId = 0;
    int m_deviceId = 0;
    QString m_serialNumber;
    QString m_dnText;
    QString m_environmentCode;
    QString m_chainProfileName;
    QString m_deviceError;
    int m_tablesPending = 0;
    bool m_tablesOk = true;
    // One save and one delete chain at a time: the wizard waits for each to end.
    CalibrationSettings m_savedSettings;
    int m_savedProfileId = 0;
    int m_deletedProfileId = 0;
    int m_journalPending = 0;
    QString m_journalError;
};

} // namespace FlowMeter
