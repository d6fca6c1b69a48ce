#pragma once

#include <QByteArray>
#include <QVector>

// Zip archives written byte by byte, so that a test can declare the sizes, names and counts a hostile
// file would: a small archive that unpacks to gigabytes, an entry that is larger than it claims, an
// entry without a name.
class ZipForge {
public:
    // Entries added from now on are encrypted with the traditional zip encryption; empty: none.
    void setPassword(const QByteArray& password) { m_password = password; }
    // An entry stored as it is.
    void addStored(const QByteArray& name, const QByteArray& content);
    // An entry whose content is `pattern` repeated `repeat` times, deflated in blocks that each
    // stand alone, so gigabytes cost a few kilobytes. `declaredSize` < 0 declares the true size.
    void addRepeated(const QByteArray& name, const QByteArray& pattern, qint64 repeat, qint64 declaredSize = -1);

    QByteArray bytes() const;
    // Writes the archive; false when the file cannot be written.
    bool save(const QString& path) const;

private:
    struct Entry {
        QByteArray name;
        QByteArray data;
        quint16 method;
        quint16 flags;
        quint32 crc;
        quint32 size;
    };
    QByteArray encrypted(const QByteArray& data, quint32 crc) const;

    QVector<Entry> m_entries;
    QByteArray m_password;
};
