/*
 * Keeps the original package bytes untouched and records edits beside them until save. load checks
 * the archive against the entry and size limits and builds a case-insensitive name map; read
 * serves replaced content first and otherwise unpacks from the source with size checks. setContent
 * and remove only change the maps and sets; save writes a new archive with source entries in their
 * original order, skipping removed ones, writing replaced ones anew with the original entry's
 * metadata and copying the rest as raw compressed bytes, followed by added entries in the order
 * they were added.
 */
#include "zippackage.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>
#include <quazipnewinfo.h>

namespace QXlsx {

namespace {

QString zipError(int code) {
    return ZipPackage::tr("zip error %1").arg(code);
}

// Size fields of the original entry must not travel with it; the writer adds its own when needed.
QByteArray withoutZip64(const QByteArray& extra) {
    QByteArray kept;
    int i = 0;
    // Each extra-field record is a little-endian 2-byte id and 2-byte size followed by that many
    // bytes; a zip64 record 01 00 10 00 plus 16 bytes is 20 bytes dropped, and the next record
    // starts at i = 20. The loop stops once fewer than 4 bytes remain.
    while (i + 4 <= extra.size()) {
        const int id = uchar(extra.at(i)) | uchar(extra.at(i + 1)) << 8;
        const int size = uchar(extra.at(i + 2)) | uchar(extra.at(i + 3)) << 8;
        if (id != 0x0001)
            kept += extra.mid(i, 4 + size);
        i += 4 + size;
    }
    return kept;
}

// Starts from the original entry's info, strips zip64 records from both extra fields and sets the
// uncompressed size from the original explicitly.
QuaZipNewInfo copiedInfo(const QuaZipFileInfo64& original) {
    QuaZipNewInfo info(original);
    info.extraLocal = withoutZip64(info.extraLocal);
    info.extraGlobal = withoutZip64(info.extraGlobal);
    info.uncompressedSize = original.uncompressedSize;
    return info;
}

} // namespace

bool ZipPackage::load(const QByteArray& data, QString* error) {
    // Stored before the QBuffer is made over it, so the buffer reads the member; read and
    // copySource later open new readers over the same bytes.
    m_source = data;
    QBuffer buffer(&m_source);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdUnzip)) {
        *error = tr("it is not a zip archive (%1)").arg(zipError(zip.getZipError()));
        return false;
    }
    if (zip.getEntriesCount() > MaxEntries) {
        *error = tr("it holds more than %1 parts").arg(MaxEntries);
        return false;
    }
    // The sizes declared here are checked again while a part is unpacked, since they may lie.
    quint64 total = 0;
    // The total is checked after each entry so an oversized package fails early: three entries of
    // 100 MiB pass at 100 and 200 and fail at 300 MiB.
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFileInfo64 info;
        zip.getCurrentFileInfo(&info);
        m_sourceNames.append(info.name);
        total += info.uncompressedSize;
        if (total > quint64(MaxTotalBytes)) {
            *error = tr("its parts unpack to more than %1 MiB").arg(MaxTotalBytes >> 20);
            return false;
        }
    }
    // Iteration also ends on a read failure, so the error code tells a damaged table of contents
    // from its normal end.
    if (zip.getZipError() != UNZ_OK) {
        *error = tr("its table of contents cannot be read (%1)").arg(zipError(zip.getZipError()));
        return false;
    }
    // Only filled on success; with names differing only in case, the later one wins the lower-case
    // key.
    for (const QString& name : qAsConst(m_sourceNames))
        m_names.insert(name.toLower(), name);
    return true;
}

QString ZipPackage::storedName(const QString& name) const {
    return m_names.value(name.toLower());
}

bool ZipPackage::contains(const QString& name) const {
    return m_names.contains(name.toLower());
}

bool ZipPackage::read(const QString& name, QByteArray* content, QString* error) const {
    const QString stored = storedName(name);
    if (stored.isEmpty()) {
        *error = tr("the package has no part %1").arg(name);
        return false;
    }
    // Replaced content is served first, so reads see unsaved edits, including those of added
    // entries.
    if (m_replaced.contains(stored)) {
        *content = m_replaced.value(stored);
        return true;
    }
    QBuffer buffer(const_cast<QByteArray*>(&m_source));
    QuaZip zip(&buffer);
    QuaZipFile file(&zip);
    QuaZipFileInfo64 info;
    if (zip.open(QuaZip::mdUnzip) && zip.setCurrentFile(stored) && zip.getCurrentFileInfo(&info) &&
        file.open(QIODevice::ReadOnly)) {
        const QString tooLarge = tr("the part %1 unpacks to more than %2 MiB").arg(name).arg(MaxPartBytes >> 20);
        // The declared size is checked first, then the bytes actually unpacked are counted in 64
        // KiB blocks; an entry declaring 1 KiB but unpacking to 70 MiB stops one block past 64 MiB
        // and fails.
        if (info.uncompressedSize > quint64(MaxPartBytes)) {
            *error = tooLarge;
            return false;
        }
        QByteArray data;
        while (!file.atEnd() && data.size() <= MaxPartBytes) {
            const QByteArray block = file.read(64 * 1024);
            if (block.isEmpty())
                break;
            data += block;
        }
        if (data.size() > MaxPartBytes) {
            *error = tooLarge;
            return false;
        }
        // Closing is where minizip reports a CRC mismatch, so content is handed out only after it
        // succeeds.
        file.close();
        if (file.getZipError() == UNZ_OK) {
            *content = data;
            return true;
        }
    }
    // The file's error is preferred because it is the later step; otherwise the archive open or
    // lookup failed.
    const int code = file.getZipError() != UNZ_OK ? file.getZipError() : zip.getZipError();
    *error = tr("the part %1 cannot be unpacked (%2)").arg(name, zipError(code));
    return false;
}

void ZipPackage::setContent(const QString& name, const QByteArray& content) {
    QString stored = storedName(name);
    // A new name keeps the case it was given and is listed in m_addedNames so save appends it;
    // setting it again only replaces the content.
    if (stored.isEmpty()) {
        stored = name;
        m_names.insert(name.toLower(), name);
        m_addedNames.append(name);
    }
    m_replaced.insert(stored, content);
}

void ZipPackage::remove(const QString& name) {
    const QString stored = storedName(name);
    // Dropping the name hides it from contains and read; m_removed keeps copySource from copying
    // the original entry.
    m_names.remove(name.toLower());
    m_replaced.remove(stored);
    m_addedNames.removeAll(stored);
    m_removed.insert(stored);
}

bool ZipPackage::save(QIODevice* device, QString* error) const {
    QuaZip out(device);
    // The caller's device stays open after the archive is closed.
    out.setAutoClose(false);
    if (!out.open(QuaZip::mdCreate)) {
        *error = tr("the archive cannot be created (%1)").arg(zipError(out.getZipError()));
        return false;
    }
    out.setDataDescriptorWritingEnabled(false);
    bool ok = copySource(out, error);
    // Added entries follow the copied source entries, and stop at the first failure.
    for (int i = 0; ok && i < m_addedNames.size(); ++i)
        ok = writeEntry(out, m_addedNames.at(i), m_replaced.value(m_addedNames.at(i)), nullptr, error);
    out.close();
    // A close error is reported only when nothing failed before, so the first failure's message is
    // kept.
    if (ok && out.getZipError() != ZIP_OK) {
        *error = tr("the archive cannot be completed (%1)").arg(zipError(out.getZipError()));
        ok = false;
    }
    return ok;
}

bool ZipPackage::copySource(QuaZip& out, QString* error) const {
    // Without a loaded source only added entries are written.
    if (m_source.isEmpty())
        return true;
    QBuffer buffer(const_cast<QByteArray*>(&m_source));
    QuaZip in(&buffer);
    if (!in.open(QuaZip::mdUnzip)) {
        *error = tr("the original archive cannot be read (%1)").arg(zipError(in.getZipError()));
        return false;
    }
    for (bool more = in.goToFirstFile(); more; more = in.goToNextFile()) {
        QuaZipFileInfo64 info;
        in.getCurrentFileInfo(&info);
        if (m_removed.contains(info.name))
            continue;
        if (m_replaced.contains(info.name)) {
            if (!writeEntry(out, info.name, m_replaced.value(info.name), &info, error))
                return false;
            continue;
        }
        QuaZipFile source(&in);
        int method = 0;
        int level = 0;
        // Opened raw, giving the stored compressed bytes with their method and level instead of
        // unpacked data.
        if (!source.open(QIODevice::ReadOnly, &method, &level, true)) {
            *error = tr("the part %1 cannot be read (%2)").arg(info.name, zipError(source.getZipError()));
            return false;
        }
        const QByteArray raw = source.readAll();
        source.close();
        QuaZipFile target(&out);
        // Written raw with the original CRC, method and level, so the bytes are copied without
        // being recompressed.
        if (!target.open(QIODevice::WriteOnly, copiedInfo(info), nullptr, info.crc, method, level, true) ||
            target.write(raw) != raw.size()) {
            *error = tr("the part %1 cannot be copied (%2)").arg(info.name, zipError(target.getZipError()));
            return false;
        }
        target.close();
        if (target.getZipError() != ZIP_OK) {
            *error = tr("the part %1 cannot be copied (%2)").arg(info.name, zipError(target.getZipError()));
            return false;
        }
    }
    if (in.getZipError() != UNZ_OK) {
        *error = tr("the original archive cannot be read (%1)").arg(zipError(in.getZipError()));
        return false;
    }
    return true;
}

bool ZipPackage::writeEntry(QuaZip& out, const QString& name, const QByteArray& content,
                            const QuaZipFileInfo64* original, QString* error) const {
    QuaZipNewInfo info(name);
    // A replaced entry keeps its original time stamp and attributes; a new one gets the current
    // time and read-write for the owner, read-only for others.
    if (original) {
        info = copiedInfo(*original);
    } else {
        info.dateTime = QDateTime::currentDateTime();
        info.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    QuaZipFile target(&out);
    // Content is given unpacked and compressed by the writer, unlike the raw copies in copySource.
    if (!target.open(QIODevice::WriteOnly, info) || target.write(content) != content.size()) {
        *error = tr("the part %1 cannot be written (%2)").arg(name, zipError(target.getZipError()));
        return false;
    }
    target.close();
    if (target.getZipError() != ZIP_OK) {
        *error = tr("the part %1 cannot be written (%2)").arg(name, zipError(target.getZipError()));
        return false;
    }
    return true;
}

} // namespace QXlsx
