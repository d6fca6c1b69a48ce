#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>

namespace BivSim {

class SimDevice;

// The --state file: registers, coils, EEPROM and rig settings of every BIV, as JSON, written atomically.
class StateFile {
    Q_DECLARE_TR_FUNCTIONS(StateFile)

public:
    static bool save(const QString& path, const QString& firmware, const QList<SimDevice*>& devices,
                     QString* errorString);
    // A missing file is no error: the BIVs start fresh. A file of another firmware is refused.
    static bool load(const QString& path, const QString& firmware, const QList<SimDevice*>& devices,
                     QString* errorString);
};

} // namespace BivSim
