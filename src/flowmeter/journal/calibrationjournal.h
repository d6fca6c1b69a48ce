#pragma once

#include <flowmeter/calibration/calibrationdatabase.h>
#include <flowmeter/common/devicejournal.h>

#include <QObject>
#include <functional>

namespace FlowMeter {

// The device journal kept in the calibration database, so rigs sharing a server share one journal.
// Entries are queued on the database connection; record() fails at once only when they cannot be
// queued, and a later failure of the database is reported by recordFailed().
class CalibrationJournal : public QObject, public DeviceJournal {
    Q_OBJECT
public:
    // Meter, firmware and access level of the running session.
    struct Session {
        QString serialNumber;
        QString firmware;
        QString accessLevel;
    };

    explicit CalibrationJournal(QObject* parent = nullptr);

    // A new connection gets the journal table when it has none.
    void setConnection(CalibrationDataBase::Connection* connection);
    CalibrationDataBase::Connection* connection() const { return m_database.connection(); }
    // Asked for each entry that leaves meter, firmware or level empty.
    void setSessionProvider(std::function<Session()> provider) { m_session = std::move(provider); }

    bool record(const QVector<JournalEntry>& entries, QString* error) override;

signals:
    void recordFailed(const QString& reason);
    // Every entry handed to record() so far has been stored or has failed.
    void recordsSettled();

private:
    CalibrationDataBase m_database;
    std::function<Session()> m_session;
};

} // namespace FlowMeter
