#pragma once

#include <QSerialPort>

namespace FlowMeter {

// Which control line carries the rig's measuring level, and which level counts as active.
class SyncSignal {
public:
    // Numbering as stored in the settings ("TypeSignal"); anything else means no line.
    enum Type { NoLine = 0, Cts = 1, Dsr = 2, Di = 3 };

    SyncSignal() = default;
    SyncSignal(int type, bool highLevel);

    int type() const { return m_type; }
    bool highLevel() const { return m_highLevel; }

    static QSerialPort::PinoutSignal pinoutFlag(int type);
    // With no line chosen the level never becomes active, whatever the pins say.
    bool isActive(QSerialPort::PinoutSignals pins) const;

private:
    int m_type = Cts;
    bool m_highLevel = true;
};

} // namespace FlowMeter
