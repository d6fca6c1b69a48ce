/*
 * Fills in the missing time, meter, firmware and access level of journal entries and queues them
 * on the calibration database. The database answers asynchronously through journalStored, which
 * becomes recordFailed and recordsSettled.
 */
#include "calibrationjournal.h"

namespace FlowMeter {

CalibrationJournal::CalibrationJournal(QObject* parent)
    : QObject(parent)
{
    // Each store result is reported as a failure first, when it failed, and recordsSettled follows
    // in every case.
    connect(&m_database, &CalibrationDataBase::journalStored, this, [this](bool ok, const QString& error) {
        if (!ok)
            emit recordFailed(error);
        emit recordsSettled();
    });
}

void CalibrationJournal::setConnection(CalibrationDataBase::Connection* connection)
{
    // The table is created only when setConnection returns true and the new connection is not
    // null.
    if (m_database.setConnection(connection, false) && connection)
        m_database.createJournalTable();
}

bool CalibrationJournal::record(const QVector<JournalEntry>& entries, QString* error)
{
    if (!m_database.connection()) {
        if (error)
            *error = tr("There is no database connection for the device journal.");
        return false;
    }
    if (entries.isEmpty())
        return true;
    // With no provider set, an empty Session is used, so blank fields stay blank.
    const Session session = m_session ? m_session() : Session();
    QVector<JournalEntry> filled = entries;
    // One UTC time for the whole batch, so entries recorded together carry the same time.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (JournalEntry& entry : filled) {
        if (!entry.time.isValid())
            entry.time = now;
        if (entry.serialNumber.isEmpty())
            entry.serialNumber = session.serialNumber;
        if (entry.firmware.isEmpty())
            entry.firmware = session.firmware;
        if (entry.accessLevel.isEmpty())
            entry.accessLevel = session.accessLevel;
    }
    // The back-end may have been switched since the start: the table is made where the rows go.
    m_database.createJournalTable();
    m_database.insertJournal(filled);
    // True means only that the rows were queued; a storage failure arrives later through
    // recordFailed.
    return true;
}

} // namespace FlowMeter
