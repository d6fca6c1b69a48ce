/*
 * Computes the Modbus CRC with two 256-entry byte tables built at compile time. usMBCRC16 updates
 * the low and high bytes of the running value for each input byte, and registersCRC16 flattens the
 * registers into bytes before calling it.
 */
#include "eepromcrc.h"

#include <QByteArray>
#include <array>

namespace FlowMeter {
namespace {

// The two byte tables of the table-driven Modbus CRC, one for each half of the running value.
struct CrcTables {
    std::array<quint8, 256> hi{};
    std::array<quint8, 256> lo{};
};

constexpr CrcTables makeTables()
{
    CrcTables tables;
    for (int i = 0; i < 256; ++i) {
        // Each entry is its index shifted through eight reflected steps, then split into the low
        // and high table bytes.
        quint16 crc = quint16(i);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
        tables.lo[std::size_t(i)] = quint8(crc & 0xFF);
        tables.hi[std::size_t(i)] = quint8(crc >> 8);
    }
    return tables;
}

constexpr CrcTables kTables = makeTables();

} // namespace

quint16 usMBCRC16(const quint8* array, quint16 usLen)
{
    quint8 crcLo = 0xFF;
    quint8 crcHi = 0xFF;
    for (quint16 i = 0; i < usLen; ++i) {
        const std::size_t index = crcLo ^ array[i];
        crcLo = quint8(crcHi ^ kTables.lo[index]);
        crcHi = kTables.hi[index];
    }
    return quint16(crcHi << 8 | crcLo);
}

quint16 registersCRC16(const QVector<quint16>& registers)
{
    QByteArray bytes;
    bytes.reserve(registers.size() * 2);
    for (quint16 word : registers) {
        // Low byte first: register 0x1234 contributes 0x34 and then 0x12.
        bytes.append(char(word & 0xFF));
        bytes.append(char(word >> 8));
    }
    return usMBCRC16(reinterpret_cast<const quint8*>(bytes.constData()), quint16(bytes.size()));
}

} // namespace FlowMeter
