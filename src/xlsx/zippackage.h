#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

class QIODevice;
class QuaZip;
struct QuaZipFileInfo64;

namespace QXlsx {

// The zip container of a workbook. Entries that are not replaced are copied to the saved file
// exactly as they were stored (compressed bytes, CRC, time stamp), so nothing the program does not
// understand is lost or altered.
class ZipPackage {
    Q_DECLARE_TR_FUNCTIONS(QXlsx::ZipPackage)

public:
    // Far above any real workbook, so that a small hostile file cannot make the program unpack
    // gigabytes: entries in the package, bytes of one part the program reads, and bytes of all
    // entries together (also the most a package file may have).
    static constexpr int MaxEntries = 10000;
    static constexpr qint64 MaxPartBytes = 64 * 1024 * 1024;
    static constexpr qint64 MaxTotalBytes = 256 * 1024 * 1024;

    // Takes the bytes of an existing package; false with a reason when they are not a zip archive or
    // pass the limits above.
    bool load(const QByteArray& data, QString* error);

    bool contains(const QString& name) const;
    // The stored content of an entry (name compared without regard to case).
    bool read(const QString& name, QByteArray* content, QString* error) const;
    // Replaces an entry's content, or adds the entry at the end.
    void setContent(const QString& name, const QByteArray& content);
    void remove(const QString& name);

    bool save(QIODevice* device, QString* error) const;

private:
    QString storedName(const QString& name) const;
    bool copySource(QuaZip& out, QString* error) const;
    bool writeEntry(QuaZip& out, const QString& name, const QByteArray& content, const QuaZipFileInfo64* original,
                    QString* error) const;

    QByteArray m_source;
    QStringList m_sourceNames;
    QStringList m_addedNames;
    QHash<QString, QString> m_names;
    QHash<QString, QByteArray> m_replaced;
    QSet<QString> m_removed;
};

} // namespace QXlsx
