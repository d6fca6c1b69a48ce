#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QVector>

namespace BivSim {

// One named block of the EEPROM image, stored twice; each copy ends with its CRC register.
struct EepromFile {
    QString name;
    int idFirst = 0;
    int idSecond = 0;
    // Bytes, as the file-record requests count them.
    int size = 0;
    // Registers of the image.
    int startFirst = 0;
    int startSecond = 0;
    QStringList tagIds;

    int registers() const { return size / 2; }
};

// The EEPROM layout file "eeprom_configuration_<version>.xml".
class EepromLayout {
    Q_DECLARE_TR_FUNCTIONS(EepromLayout)

public:
    bool load(const QString& path, const QString& version, QString* errorString);

    int blanks() const { return m_blanks; }
    int sizeBytes() const { return m_size; }
    int startAddress() const { return m_startAddress; }
    // Registers of the whole image.
    int totalSize() const { return m_totalSize; }
    QVector<EepromFile> files() const { return m_files; }
    // The file copy a Modbus file number (1 to 12) names; null when none.
    const EepromFile* fileOf(int fileNumber, int* start) const;

private:
    bool check(QString* errorString) const;

    int m_blanks = 0;
    int m_size = 0;
    int m_startAddress = 0;
    int m_totalSize = 0;
    QVector<EepromFile> m_files;
};

} // namespace BivSim
