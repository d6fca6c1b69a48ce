#pragma once

#include <QDomElement>
#include <QList>
#include <QPair>
#include <QString>
#include <QVector>

namespace FlowMeter {

// One tag of an EEPROM file: its id, editor type and the editor's (name, value) options. The names of a
// drop-down editor's choices are shown, so they come in the interface language; the values are what is stored.
struct EEPROMTag {
    QString id;
    QString widget;
    QVector<QPair<QString, QString>> options;
};

// A named block of the image, stored twice. Start addresses count registers, size counts bytes.
struct EEPROMFile {
    QString name;  // as the layout file has it: the key
    QString title; // the name in the interface language
    int idFirst = 0;
    int idSecond = 0;
    int size = 0;
    int startAddressFirst = 0;
    int startAddressSecond = 0;
    QList<EEPROMTag> tags;
};

// One file copy as a transfer sees it.
struct EEPROMCopy {
    int fileNumber = 0;
    int startAddress = 0;
    int size = 0;
    QString fileName;
    QString fileTitle;
    bool second = false;
};

// A file-record request: record number and length, both in bytes.
struct RecordRange {
    int recordNumber = 0;
    int length = 0;
    bool operator==(const RecordRange& other) const
    {
        return recordNumber == other.recordNumber && length == other.length;
    }
};

// The EEPROM layout of one firmware version, read from its configuration file (no widgets).
class EEPROMLayout {
public:
    // Reads the root "eeprom" element; values missing stay 0.
    void read(const QDomElement& root);
    void clear();

    int blanks() const { return m_blanks; }
    int dataSize() const { return m_size; }
    int startAddress() const { return m_startAddress; }
    int totalSize() const { return m_totalSize; }
    const QList<EEPROMFile>& files() const { return m_files; }
    // Every copy of every file, first copies of a file before its second.
    QList<EEPROMCopy> copies() const;

    // The bytes a transfer of file number typeFile covers: 0 the whole image, 1-6 first copies
    // (lower half), 7-12 second copies (upper half). False when the layout has no such copy.
    bool transferRange(int typeFile, RecordRange* range) const;

private:
    int m_blanks = 0;
    int m_size = 0;
    int m_startAddress = 0;
    int m_totalSize = 0;
    QList<EEPROMFile> m_files;
};

// A range cut into requests of at most maxUnits bytes each.
QVector<RecordRange> splitRecords(const RecordRange& range, int maxUnits);

} // namespace FlowMeter
