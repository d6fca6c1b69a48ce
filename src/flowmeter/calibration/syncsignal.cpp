/*
 * Maps the stored line number to a serial pinout flag and tests whether the pins read from the
 * port show the active level of that line.
 */
#include "syncsignal.h"

#include <algorithm>

namespace FlowMeter {

SyncSignal::SyncSignal(int type, bool highLevel)
    : m_type(type)
    , m_highLevel(highLevel)
{
}

QSerialPort::PinoutSignal SyncSignal::pinoutFlag(int type)
{
    switch (type) {
    case Cts: return QSerialPort::ClearToSendSignal;
    case Dsr: return QSerialPort::DataSetReadySignal;
    case Di: return QSerialPort::RingIndicatorSignal;
    default: return QSerialPort::NoSignal;
    }
}

bool SyncSignal::isActive(QSerialPort::PinoutSignals pins) const
{
    const QSerialPort::PinoutSignal flag = pinoutFlag(m_type);
    if (flag == QSerialPort::NoSignal)
        return false;
    // With high level off, a cleared line counts as active: Dsr with highLevel false is active
    // when the pins lack DataSetReadySignal.
    return pins.testFlag(flag) == m_highLevel;
}

} // namespace FlowMeter
