#pragma once

#include <quazip.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace FlowMeter {

// Password-protected zip archives of configuration files. Entry names are stored in code page 866.
// An archive is rebuilt in memory and replaces the old file in one step, so a failed change keeps it whole.
class ProfileArchive {
    Q_DECLARE_TR_FUNCTIONS(FlowMeter::ProfileArchive)
public:
    enum Result { Added, Skipped, EntryExists, Failed };

    // Far above a real archive (one configuration file per fluid); an entry may unpack to at most the
    // size of an XML file, and an archive being extended is read whole, so it is bounded too.
    static constexpr int MaxEntries = 1024;
    static constexpr qint64 MaxArchiveBytes = 64 * 1024 * 1024;

    // The archive password lives in the settings database, group "FlowMeter".
    static QString passwordKey();
    static QString defaultPassword();
    static QString password();

    // Entries without a name are left out; ok is false when the archive cannot be read or holds more than
    // MaxEntries entries.
    static QStringList entryNames(const QString& archivePath, bool* ok = nullptr);
    // An entry already exists when some entry name contains `fileName`.
    static bool containsEntry(const QStringList& entryNames, const QString& fileName);
    // False when the archive or entry cannot be opened, the password is wrong, the data is damaged or the
    // entry unpacks to more than an XML file may hold; errorString then tells why.
    static bool readEntry(const QString& archivePath, const QString& entryName, const QString& password,
                          QByteArray* content, QString* errorString = nullptr);
    // Adds a file from disk under its bare name. mdCreate starts a new archive, mdAdd appends to an
    // existing one. A path that is not a regular file, or the archive itself, is skipped and nothing is
    // written: an archive is only created with a real first entry (the zip library cannot reopen an empty one).
    static Result addFile(const QString& archivePath, const QString& filePath, QuaZip::Mode mode,
                          const QString& password);
};

} // namespace FlowMeter
