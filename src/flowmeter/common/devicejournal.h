#pragma once

#include <QDateTime>
#include <QString>
#include <QVector>

namespace FlowMeter {

// One parameter written into a meter, as the write and its read-back saw it.
struct JournalEntry {
    QDateTime time; // UTC; the journal fills it when left invalid
    QString serialNumber; // the journal fills meter, firmware and level from the session when left empty
    QString firmware;
    QString accessLevel;
    QString page; // where the write came from: "Viewer", "Factory settings", "Profiles", "EEPROM", "Calibration"
    QString parameter; // the tag's name as the tag base has it (or the EEPROM cell's name)
    QString unit;
    QString oldValue; // empty when the value in the meter was not read before the write
    QString newValue;
    bool confirmed = false; // the read-back equals what was sent
};

// Where the pages hand what they wrote; the plug-in installs the calibration database's journal.
class DeviceJournal {
public:
    virtual ~DeviceJournal() = default;
    // False with a reason when the entries could not be stored; the write itself is not undone.
    virtual bool record(const QVector<JournalEntry>& entries, QString* error) = 0;
};

} // namespace FlowMeter
