/*
 * Reads the EEPROM layout XML into the image parameters and a list of EepromFile entries. It then
 * checks that the image size is usable and that both copies of every file lie inside the image.
 * fileOf later maps a Modbus file number to its entry and the register start of the matching copy.
 */
#include "eepromlayout.h"
#include "configlocator.h"

#include <QDomDocument>

namespace BivSim {

namespace {

int number(const QDomElement& element, const char* name)
{
    // A missing or non-numeric attribute reads as 0.
    return element.attribute(QLatin1String(name)).toInt();
}

} // namespace

bool EepromLayout::load(const QString& path, const QString& version, QString* errorString)
{
    QDomDocument document;
    if (!ConfigLocator::readXml(path, &document, errorString))
        return false;
    const QDomElement root = document.documentElement();
    // The root element must be eeprom and carry exactly the requested version.
    if (root.tagName() != QLatin1String("eeprom") || root.attribute(QStringLiteral("version")) != version) {
        *errorString = tr("%1 is not an EEPROM layout of version %2").arg(path, version);
        return false;
    }
    // Only the file list is cleared. The four image values keep their earlier values when the new
    // document lacks their element.
    m_files.clear();
    // Unknown elements are skipped, and files are kept in document order.
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const QString name = e.tagName();
        if (name == QLatin1String("DataEEBlanks"))
            m_blanks = number(e, "value");
        else if (name == QLatin1String("DataEESize"))
            m_size = number(e, "value");
        else if (name == QLatin1String("DataEEStartAddress"))
            m_startAddress = number(e, "value");
        else if (name == QLatin1String("DataEETotalSize"))
            m_totalSize = number(e, "value");
        else if (name == QLatin1String("file")) {
            EepromFile f;
            f.name = e.attribute(QStringLiteral("name"));
            f.idFirst = number(e, "idFirst");
            f.idSecond = number(e, "idSecond");
            f.size = number(e, "size");
            f.startFirst = number(e, "startAddressFirst");
            f.startSecond = number(e, "startAddressSecond");
            for (QDomElement t = e.firstChildElement(QStringLiteral("tag")); !t.isNull();
                 t = t.nextSiblingElement(QStringLiteral("tag")))
                f.tagIds << t.attribute(QStringLiteral("id"));
            m_files.append(f);
        }
    }
    // check's message is prefixed with the path, so every error names the file.
    if (!check(errorString)) {
        *errorString = path + QLatin1String(": ") + *errorString;
        return false;
    }
    return true;
}

bool EepromLayout::check(QString* errorString) const
{
    // The image size is counted in registers and must lie between 1 and 32768.
    if (m_totalSize <= 0 || m_totalSize > 32768) {
        *errorString = tr("the image size %1 is not usable").arg(m_totalSize);
        return false;
    }
    // Each size must be an even byte count of at least 2, and each copy must end inside the image.
    // With totalSize 1024, startSecond 1020 and size 8 bytes, the copy ends exactly at register
    // 1024 and fits.
    for (const EepromFile& f : m_files) {
        // In 64 bits: the numbers come from a file and their sum must not wrap round into range.
        const bool fits = f.size >= 2 && f.size % 2 == 0 && f.startFirst >= 0 && f.startSecond >= 0 &&
                          qint64(f.startFirst) + f.registers() <= m_totalSize &&
                          qint64(f.startSecond) + f.registers() <= m_totalSize;
        if (!fits) {
            *errorString = tr("file \"%1\" does not fit the image").arg(f.name);
            return false;
        }
    }
    return true;
}

const EepromFile* EepromLayout::fileOf(int fileNumber, int* start) const
{
    // The first matching entry wins, and a number equal to idFirst picks the first copy.
    for (const EepromFile& f : m_files) {
        if (f.idFirst == fileNumber || f.idSecond == fileNumber) {
            *start = f.idFirst == fileNumber ? f.startFirst : f.startSecond;
            return &f;
        }
    }
    return nullptr;
}

} // namespace BivSim
