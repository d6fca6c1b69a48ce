/*
 * Keeps the EEPROM as a vector of 16-bit registers and offers two views of it. One view is file
 * copies addressed by register index, each closed by a Modbus CRC register; the other is raw
 * byte-addressed ranges for file-record requests. storeFile goes through write, turning each
 * copy's register start into a byte offset. reset sets the size, which setWords keeps afterwards.
 */
#include "eepromimage.h"

#include <modbusdriver/modbusframing.h>

namespace BivSim {

using ModbusDriver::ModbusDriverCore::ModbusFraming;

void EepromImage::reset(int registers)
{
    m_words.fill(0xFFFF, registers);
}

void EepromImage::setWords(const QVector<quint16>& words)
{
    // Longer input is cut and shorter input is padded with zero registers.
    const int size = m_words.size();
    m_words = words;
    m_words.resize(size);
}

quint16 EepromImage::crc(const QVector<quint16>& registers)
{
    QByteArray bytes;
    bytes.reserve(registers.size() * 2);
    for (quint16 r : registers) {
        bytes.append(char(r & 0xFF));
        bytes.append(char(r >> 8));
    }
    return ModbusFraming::crc16(bytes);
}

void EepromImage::storeFile(const EepromFile& file, const QVector<quint16>& data)
{
    QVector<quint16> copy = data;
    // The data is cut or zero-padded to the file's data registers. A size of 8 bytes gives 4
    // registers: 3 of data plus the CRC.
    copy.resize(file.registers() - 1);
    copy.append(crc(copy));
    // write takes a byte offset, hence the start register times two.
    write(file.startFirst * 2, copy);
    write(file.startSecond * 2, copy);
}

bool EepromImage::fileData(const EepromFile& file, int start, QVector<quint16>* data) const
{
    if (start < 0 || start + file.registers() > m_words.size() || file.registers() < 1)
        return false;
    *data = m_words.mid(start, file.registers() - 1);
    // *data is filled even when the stored CRC does not match.
    return crc(*data) == m_words.at(start + file.registers() - 1);
}

bool EepromImage::read(int record, int length, QVector<quint16>* out) const
{
    // Offsets and counts are in bytes and must be even. Record 10 with length 6 gives registers 5
    // to 7.
    if (record < 0 || length < 0 || record % 2 || length % 2 || (record + length) / 2 > m_words.size())
        return false;
    *out = m_words.mid(record / 2, length / 2);
    return true;
}

bool EepromImage::write(int record, const QVector<quint16>& registers)
{
    if (record < 0 || record % 2 || record / 2 + registers.size() > m_words.size())
        return false;
    std::copy(registers.begin(), registers.end(), m_words.begin() + record / 2);
    return true;
}

} // namespace BivSim
