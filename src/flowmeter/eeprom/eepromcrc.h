#pragma once

#include <QVector>

namespace FlowMeter {

// Modbus CRC-16 (0xA001 reflected, initial 0xFFFF) over usLen bytes; 0xFFFF for no bytes.
// The value is returned as a number: 0x4B37 for "123456789"; on a line its low byte goes first.
quint16 usMBCRC16(const quint8* array, quint16 usLen);
// The CRC of registers as the BIV keeps them in its EEPROM: each register low byte first.
quint16 registersCRC16(const QVector<quint16>& registers);

} // namespace FlowMeter
