#pragma once

#include "eepromlayout.h"

#include <QVector>

namespace BivSim {

// The BIV's EEPROM: a flat array of registers, erased to 0xFFFF, holding the files of its layout.
class EepromImage {
public:
    void reset(int registers);
    int size() const { return m_words.size(); }
    QVector<quint16> words() const { return m_words; }
    void setWords(const QVector<quint16>& words);

    // The file's CRC: Modbus CRC-16 over the registers laid out low byte first.
    static quint16 crc(const QVector<quint16>& registers);

    // Writes the data registers of a file into both copies and closes each with its CRC.
    void storeFile(const EepromFile& file, const QVector<quint16>& data);
    // Data registers of one copy (without the CRC); false when the stored CRC does not match.
    bool fileData(const EepromFile& file, int start, QVector<quint16>* data) const;

    // Registers from a byte offset (record number) and a byte count; false outside the image.
    bool read(int record, int length, QVector<quint16>* out) const;
    bool write(int record, const QVector<quint16>& registers);

private:
    QVector<quint16> m_words;
};

} // namespace BivSim
