/*
 * Reads the EEPROM layout from an XML root into sizes and file descriptions, and derives the
 * record ranges to transfer. read() takes four sizes from value attributes and one EEPROMFile per
 * file element. copies() lists a first and a second copy of every file, and transferRange() looks
 * the requested file up among them. splitRecords() then cuts a range into parts of at most a given
 * number of units.
 */
#include "eepromlayout.h"

#include <core/translations.h>

namespace FlowMeter {
namespace {

int intAttribute(const QDomElement& element, const char* name)
{
    // A missing or non-numeric attribute gives 0.
    return element.attribute(QLatin1String(name)).toInt();
}

EEPROMTag readTag(const QDomElement& element)
{
    EEPROMTag tag;
    tag.id = element.attribute(QStringLiteral("id"));
    tag.widget = element.attribute(QStringLiteral("widget"));
    const bool choices = tag.widget == QLatin1String("QComboBox");
    // Options are numbered from 1 and read until the first missing number, so a gap ends the list;
    // only combo box option names are translated.
    for (int i = 1; element.hasAttribute(QStringLiteral("optionname_%1").arg(i)); ++i) {
        const QString name = element.attribute(QStringLiteral("optionname_%1").arg(i));
        tag.options.append(
            {choices ? Core::Translations::dataText(Core::Translations::kEEPROMLayoutContext, name) : name,
             element.attribute(QStringLiteral("optionvalue_%1").arg(i))});
    }
    return tag;
}

EEPROMFile readFile(const QDomElement& element)
{
    EEPROMFile file;
    file.name = element.attribute(QStringLiteral("name"));
    file.title = Core::Translations::dataText(Core::Translations::kEEPROMLayoutContext, file.name);
    file.idFirst = intAttribute(element, "idFirst");
    file.idSecond = intAttribute(element, "idSecond");
    file.size = intAttribute(element, "size");
    file.startAddressFirst = intAttribute(element, "startAddressFirst");
    file.startAddressSecond = intAttribute(element, "startAddressSecond");
    for (QDomElement tag = element.firstChildElement(QStringLiteral("tag")); !tag.isNull();
         tag = tag.nextSiblingElement(QStringLiteral("tag")))
        file.tags.append(readTag(tag));
    return file;
}

// File record numbers are 16-bit on the wire: a range past them can only come from a broken layout file,
// and would otherwise overflow or queue millions of requests.
bool recordRange(qint64 recordNumber, qint64 length, RecordRange* range)
{
    // Example: number 0xFFF0 with length 0x20 ends past 0x10000 and is refused, while 0 with
    // length 0x10000 is accepted. The qint64 arguments keep the sum from overflowing.
    if (recordNumber < 0 || length <= 0 || recordNumber + length > 0x10000)
        return false;
    *range = {int(recordNumber), int(length)};
    return true;
}

} // namespace

void EEPROMLayout::clear()
{
    m_blanks = m_size = m_startAddress = m_totalSize = 0;
    m_files.clear();
}

void EEPROMLayout::read(const QDomElement& root)
{
    // Cleared first, so a size element the file lacks reads as 0 and files never pile up across
    // reads. Unknown elements are skipped, and a repeated size element keeps its last value.
    clear();
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const QString name = e.tagName();
        const int value = e.attribute(QStringLiteral("value")).toInt();
        if (name == QLatin1String("DataEEBlanks"))
            m_blanks = value;
        else if (name == QLatin1String("DataEESize"))
            m_size = value;
        else if (name == QLatin1String("DataEEStartAddress"))
            m_startAddress = value;
        else if (name == QLatin1String("DataEETotalSize"))
            m_totalSize = value;
        else if (name == QLatin1String("file"))
            m_files.append(readFile(e));
    }
}

QList<EEPROMCopy> EEPROMLayout::copies() const
{
    QList<EEPROMCopy> result;
    for (const EEPROMFile& file : m_files) {
        result.append({file.idFirst, file.startAddressFirst, file.size, file.name, file.title,
                       file.startAddressFirst >= m_totalSize / 2});
        result.append({file.idSecond, file.startAddressSecond, file.size, file.name, file.title,
                       file.startAddressSecond >= m_totalSize / 2});
    }
    return result;
}

bool EEPROMLayout::transferRange(int typeFile, RecordRange* range) const
{
    // Type 0 means the whole EEPROM: the range begins at the start address and is twice the total
    // size long, so a total of 4096 gives length 8192.
    if (typeFile == 0)
        return recordRange(m_startAddress, 2 * qint64(m_totalSize), range);
    // Types above 6 select a second copy. The first copy matching both number and half wins, and
    // its start address is doubled while its size is not.
    const bool upper = typeFile > 6;
    for (const EEPROMCopy& copy : copies()) {
        if (copy.fileNumber == typeFile && copy.second == upper)
            return recordRange(2 * qint64(copy.startAddress), copy.size, range);
    }
    return false;
}

QVector<RecordRange> splitRecords(const RecordRange& range, int maxUnits)
{
    QVector<RecordRange> parts;
    if (maxUnits <= 0)
        return parts;
    // Example: range (100, 250) with maxUnits 100 gives (100,100), (200,100) and (300,50); a
    // length of 0 or less gives no parts.
    for (int done = 0; done < range.length; done += maxUnits)
        parts.append({range.recordNumber + done, qMin(maxUnits, range.length - done)});
    return parts;
}

} // namespace FlowMeter
