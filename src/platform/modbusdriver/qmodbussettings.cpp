/*
 * Defines equality for the connection settings: two settings are equal only when every stored
 * parameter matches, whether serial, network, timing or control-line.
 */
#include "qmodbussettings.h"

namespace ModbusDriver {
namespace ModbusDriverCore {

bool QModbusSettings::operator==(const QModbusSettings& o) const
{
    // Compares all seventeen fields. A field added to the class but left out here would let
    // changed settings compare as unchanged.
    return m_type == o.m_type && m_portName == o.m_portName && m_baudRate == o.m_baudRate
        && m_dataBits == o.m_dataBits && m_stopBits == o.m_stopBits && m_parity == o.m_parity
        && m_networkAddress == o.m_networkAddress && m_networkPort == o.m_networkPort
        && m_modbusAddress == o.m_modbusAddress && m_interFrameDelay == o.m_interFrameDelay
        && m_retries == o.m_retries && m_timeout == o.m_timeout && m_enableDTR == o.m_enableDTR
        && m_DTRDelay == o.m_DTRDelay && m_enableRTS == o.m_enableRTS && m_RTSPolarity == o.m_RTSPolarity
        && m_debugPortCommand == o.m_debugPortCommand;
}

} // namespace ModbusDriverCore
} // namespace ModbusDriver
