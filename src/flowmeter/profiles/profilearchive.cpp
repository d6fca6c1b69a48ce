/*
 * Reads and writes password-protected zip archives of configuration files through QuaZip, with
 * entry names stored in code page 866. Lookups walk the entries one by one so that an entry
 * without a name does not stop them, and reading an entry counts the unpacked bytes against the
 * XML size limit. addFile() builds the whole new archive in a memory buffer, starting from the old
 * file's bytes when appending, then replaces the file with a single QSaveFile commit. The password
 * comes from the settings database, with a built-in default when there is no database.
 */
#include "profilearchive.h"

#include <core/icore.h>
#include <core/settingsdatabase.h>
#include <tagbasemanager/xmllimits.h>

#include <quacrc32.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>
#include <quazipnewinfo.h>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace FlowMeter {

namespace {

const char kCodec[] = "IBM866";
// Files and entries are read and written in blocks of this size.
const qint64 kBlock = 4096;

// The archive is rebuilt in memory when an entry is added, so its size is bounded first.
bool readAll(const QString& path, QByteArray* bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > ProfileArchive::MaxArchiveBytes)
        return false;
    *bytes = file.readAll();
    // A read that stops short shows up as a file error, so a partly read archive is rejected.
    return file.error() == QFileDevice::NoError;
}

bool crcOf(const QString& path, quint32* crc)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QuaCrc32 sum;
    while (!file.atEnd()) {
        const QByteArray block = file.read(kBlock);
        // An empty read before the end counts as a failure instead of looping forever.
        if (block.isEmpty())
            return false;
        sum.update(block);
    }
    *crc = sum.value();
    return true;
}

// Entry by entry: the zip library's own list gives up on the whole archive at an entry without a name.
QStringList namesIn(QIODevice* device, bool* ok)
{
    QuaZip zip(device);
    zip.setFileNameCodec(kCodec);
    *ok = zip.open(QuaZip::mdUnzip) && zip.getEntriesCount() <= ProfileArchive::MaxEntries;
    QStringList names;
    for (bool more = *ok && zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        const QString name = zip.getCurrentFileName();
        if (!name.isEmpty())
            names.append(name);
    }
    *ok = *ok && zip.getZipError() == UNZ_OK;
    zip.close();
    return *ok ? names : QStringList();
}

// The real CRC goes into the local header: with no data descriptor, other zip tools check the
// password against its high byte.
bool compress(QuaZip* zip, const QFileInfo& source, const QByteArray& password)
{
    quint32 crc = 0;
    QFile file(source.absoluteFilePath());
    // The CRC is computed in a separate pass before the entry is opened, because it must be known
    // when the local header is written.
    if (!crcOf(source.absoluteFilePath(), &crc) || !file.open(QIODevice::ReadOnly))
        return false;
    QuaZipNewInfo info(source.fileName(), source.absoluteFilePath());
    info.setFileNTFSTimes(source.absoluteFilePath());
    QuaZipFile entry(zip);
    if (!entry.open(QIODevice::WriteOnly, info, password.constData(), crc, Z_DEFLATED, Z_DEFAULT_COMPRESSION))
        return false;
    bool ok = true;
    while (ok && !file.atEnd()) {
        const QByteArray block = file.read(kBlock);
        // An empty read or a short write ends the copy as a failure.
        ok = !block.isEmpty() && entry.write(block) == block.size();
    }
    entry.close();
    // The zip's error after closing is checked together with the copy result, so a failure while
    // finishing the entry also fails the call.
    return ok && entry.getZipError() == ZIP_OK;
}

// Unbuffered: a buffered short write (disk full) is not reported by commit(), and would leave a cut file.
bool save(const QString& path, const QByteArray& image)
{
    QSaveFile file(path);
    // The target is replaced only by commit(), after every byte was written; on any earlier
    // failure the old file stays as it was.
    return file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && file.write(image) == image.size() &&
           file.commit();
}

// Makes `name` the current entry. The zip library's own lookup gives up at an entry without a name.
bool goToEntry(QuaZip* zip, const QString& name)
{
    for (bool more = zip->goToFirstFile(); more; more = zip->goToNextFile()) {
        if (zip->getCurrentFileName() == name)
            return true;
    }
    return false;
}

// Sizes in the archive may lie, so the data is counted as it is unpacked, not only checked up front.
bool readBounded(const QString& archivePath, const QString& entryName, const QString& password, QByteArray* content,
                 QString* error)
{
    using TagBaseManager::XmlLimits;
    QuaZip zip(archivePath);
    zip.setFileNameCodec(kCodec);
    // An empty entry name is refused with the same message as an archive that cannot be opened.
    if (!zip.open(QuaZip::mdUnzip) || entryName.isEmpty()) {
        *error = ProfileArchive::tr("The archive %1 cannot be opened.").arg(archivePath);
        return false;
    }
    if (zip.getEntriesCount() > ProfileArchive::MaxEntries) {
        *error = ProfileArchive::tr("The archive %1 holds more than %2 entries.")
                     .arg(archivePath)
                     .arg(ProfileArchive::MaxEntries);
        return false;
    }
    QuaZipFileInfo64 info;
    if (!goToEntry(&zip, entryName) || !zip.getCurrentFileInfo(&info)) {
        *error = ProfileArchive::tr("The archive %1 has no entry %2.").arg(archivePath, entryName);
        return false;
    }
    const QString tooLarge = ProfileArchive::tr("The entry %1: %2").arg(entryName, XmlLimits::tooLargeError());
    // The declared size refuses an oversized entry early; the loop below still counts the real
    // bytes.
    if (info.uncompressedSize > quint64(XmlLimits::MaxFileBytes)) {
        *error = tooLarge;
        return false;
    }
    const QByteArray secret = password.toUtf8();
    QuaZipFile entry(&zip);
    QByteArray data;
    // An empty password opens the entry without a password; otherwise its UTF-8 bytes are used.
    bool ok = entry.open(QIODevice::ReadOnly, password.isEmpty() ? nullptr : secret.constData()) &&
              entry.getZipError() == UNZ_OK;
    // The loop stops once the data passes the limit, so at most one block more than the limit is
    // held, and the check below then rejects it.
    while (ok && !entry.atEnd() && data.size() <= XmlLimits::MaxFileBytes) {
        const QByteArray block = entry.read(kBlock);
        ok = !block.isEmpty();
        data.append(block);
    }
    if (data.size() > XmlLimits::MaxFileBytes) {
        *error = tooLarge;
        return false;
    }
    entry.close();
    // A wrong password or damaged data shows as a CRC error only when the entry is closed.
    if (!ok || entry.getZipError() != UNZ_OK) {
        *error = ProfileArchive::tr("The entry %1 cannot be read: a wrong password or damaged data.").arg(entryName);
        return false;
    }
    *content = data;
    return true;
}

} // namespace

QString ProfileArchive::passwordKey()
{
    return QStringLiteral("ProfileArchivePassword");
}

QString ProfileArchive::defaultPassword()
{
    return QStringLiteral("TQprofileOvask");
}

QString ProfileArchive::password()
{
    Core::SettingsDatabase* settings = Core::ICore::settingsDatabase();
    // Without a settings database, the built-in default password is used.
    if (!settings)
        return defaultPassword();
    settings->beginGroup(QStringLiteral("FlowMeter"));
    const QString value = settings->value(passwordKey(), defaultPassword()).toString();
    settings->endGroup();
    return value;
}

QStringList ProfileArchive::entryNames(const QString& archivePath, bool* ok)
{
    QFile file(archivePath);
    bool opened = false;
    // A missing or unreadable file gives ok false and an empty list.
    const QStringList names = namesIn(&file, &opened);
    if (ok)
        *ok = opened;
    return names;
}

bool ProfileArchive::containsEntry(const QStringList& entryNames, const QString& fileName)
{
    for (const QString& name : entryNames) {
        // The match is by substring: "oil.xml" matches both an entry "oil.xml" and an entry
        // "crude-oil.xml".
        if (name.contains(fileName))
            return true;
    }
    return false;
}

bool ProfileArchive::readEntry(const QString& archivePath, const QString& entryName, const QString& password,
                               QByteArray* content, QString* errorString)
{
    QString error;
    const bool read = readBounded(archivePath, entryName, password, content, &error);
    if (errorString)
        *errorString = error;
    return read;
}

ProfileArchive::Result ProfileArchive::addFile(const QString& archivePath, const QString& filePath, QuaZip::Mode mode,
                                               const QString& password)
{
    const QFileInfo source(filePath);
    // Absolute paths are compared, so the archive is caught as its own source even when it is
    // given by a relative path.
    if (!source.isFile() || source.absoluteFilePath() == QFileInfo(archivePath).absoluteFilePath())
        return Skipped;
    QByteArray image;
    if (mode == QuaZip::mdAdd) {
        QBuffer current;
        bool opened = false;
        // When appending, the archive is read into image and checked through a buffer over those
        // bytes before anything is built, so an unreadable or oversized archive fails with nothing
        // written.
        if (!readAll(archivePath, &image))
            return Failed;
        current.setData(image);
        const QStringList names = namesIn(&current, &opened);
        if (!opened)
            return Failed;
        if (containsEntry(names, source.fileName()))
            return EntryExists;
    } else if (mode != QuaZip::mdCreate || !QDir().mkpath(QFileInfo(archivePath).absolutePath())) {
        return Failed;
    }
    QBuffer buffer(&image);
    QuaZip zip(&buffer);
    zip.setFileNameCodec(kCodec);
    // Data descriptors are turned off so that the CRC goes into the local header.
    zip.setDataDescriptorWritingEnabled(false);
    if (!zip.open(mode))
        return Failed;
    const bool copied = compress(&zip, source, password.toUtf8());
    // Closing writes the archive's central directory into the buffer, so it must come before the
    // image is saved.
    zip.close();
    // The file on disk changes only in save(), so any earlier failure leaves it as it was.
    if (!copied || zip.getZipError() != ZIP_OK || !save(archivePath, image))
        return Failed;
    return Added;
}

} // namespace FlowMeter
