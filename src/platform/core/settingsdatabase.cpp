/*
 * Keeps every setting in a map in memory and mirrors each change into one SQLite table, one row
 * per full key, with the value stored as a QDataStream blob. The constructor opens and checks the
 * file, then loads all rows. If either step fails, it moves the file aside under a time-stamped
 * name and starts again empty. Reads touch only the map. setValue and remove update the map and
 * then write the row, and the transaction calls batch those writes.
 */
#include "settingsdatabase.h"

#include <QDataStream>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace Core {

namespace {
QByteArray serialize(const QVariant& value)
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    // Pinning the stream version keeps the blob encoding the same whatever Qt version later reads
    // it back.
    out.setVersion(QDataStream::Qt_5_15);
    out << value;
    return data;
}

QVariant deserialize(const QByteArray& data, bool* ok)
{
    QDataStream in(data);
    in.setVersion(QDataStream::Qt_5_15);
    QVariant value;
    in >> value;
    *ok = in.status() == QDataStream::Ok;
    return value;
}
} // namespace

SettingsDatabase::SettingsDatabase(const QString& path, const QString& application, QObject* parent)
    : QObject(parent)
    , m_fileName(QDir(path).absoluteFilePath(application + QStringLiteral(".db")))
    , m_connectionName(QStringLiteral("settings-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    QDir().mkpath(path);
    if (open() && load())
        return;
    // Keep the unreadable file for the user; start again with defaults.
    QSqlDatabase::database(m_connectionName, false).close();
    QSqlDatabase::removeDatabase(m_connectionName);
    m_values.clear();
    m_movedAside = m_fileName + QStringLiteral(".unreadable-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    // If the rename fails, the file stays where it is and movedAsideFile() reports nothing.
    if (!QFile::rename(m_fileName, m_movedAside)) {
        qWarning().noquote() << tr("Cannot move the unreadable settings store %1 aside").arg(m_fileName);
        m_movedAside.clear();
    }
    if (!open() || !load())
        qWarning().noquote() << tr("Settings cannot be stored in %1").arg(m_fileName);
}

SettingsDatabase::~SettingsDatabase()
{
    sync();
    {
        // The handle lives in its own scope so that no QSqlDatabase copy is still alive when
        // removeDatabase drops the connection; Qt warns otherwise.
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

bool SettingsDatabase::open()
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    db.setDatabaseName(m_fileName);
    m_open = db.open();
    if (!m_open)
        return false;
    QSqlQuery check(db);
    // quick_check returns the single row "ok" for a sound file. Anything else, including a file
    // that is not a database at all, counts as unreadable.
    if (!check.exec(QStringLiteral("PRAGMA quick_check")) || !check.next()
        || check.value(0).toString() != QLatin1String("ok"))
        return m_open = false;
    QSqlQuery create(db);
    // A new or empty file gets its table here, so a fresh store loads as zero rows.
    m_open = create.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value BLOB)"));
    return m_open;
}

bool SettingsDatabase::load()
{
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    if (!query.exec(QStringLiteral("SELECT key, value FROM settings")))
        return false;
    while (query.next()) {
        bool ok = false;
        const QVariant value = deserialize(query.value(1).toByteArray(), &ok);
        // One undecodable row fails the whole load, which makes the constructor move the file
        // aside.
        if (!ok)
            return false;
        m_values.insert(query.value(0).toString(), value);
    }
    return true;
}

QString SettingsDatabase::effectiveKey(const QString& key) const
{
    // With the groups FlowMeter and Export, the key path becomes FlowMeter/Export/path.
    return m_groups.isEmpty() ? key : m_groups.join(QLatin1Char('/')) + QLatin1Char('/') + key;
}

void SettingsDatabase::write(const QString& key, const QVariant* value)
{
    // When the store could not be opened, changes live only in the map for this session.
    if (!m_open)
        return;
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    if (value) {
        query.prepare(QStringLiteral("INSERT OR REPLACE INTO settings (key, value) VALUES (?, ?)"));
        query.addBindValue(key);
        query.addBindValue(serialize(*value));
    } else {
        query.prepare(QStringLiteral("DELETE FROM settings WHERE key = ?"));
        query.addBindValue(key);
    }
    if (!query.exec())
        qWarning().noquote() << tr("Cannot store the setting %1: %2").arg(key, query.lastError().text());
}

void SettingsDatabase::setValue(const QString& key, const QVariant& value)
{
    const QString k = effectiveKey(key);
    // The type check matters because QVariant equality can match across types: a stored int 1 does
    // not stop a double 1.0 from being written.
    if (m_values.contains(k) && m_values.value(k) == value && m_values.value(k).userType() == value.userType())
        return;
    m_values.insert(k, value);
    write(k, &value);
}

QVariant SettingsDatabase::value(const QString& key, const QVariant& defaultValue) const
{
    return m_values.value(effectiveKey(key), defaultValue);
}

bool SettingsDatabase::contains(const QString& key) const { return m_values.contains(effectiveKey(key)); }

void SettingsDatabase::remove(const QString& key)
{
    const QString k = effectiveKey(key);
    // Only a key that was present gets a DELETE on disk.
    if (m_values.remove(k))
        write(k, nullptr);
}

void SettingsDatabase::beginGroup(const QString& prefix) { m_groups.append(prefix); }

void SettingsDatabase::endGroup()
{
    if (!m_groups.isEmpty())
        m_groups.removeLast();
}

QString SettingsDatabase::group() const { return m_groups.join(QLatin1Char('/')); }

QStringList SettingsDatabase::childKeys() const
{
    // The trailing slash keeps group A from matching the keys of a group AB. At top level the
    // prefix is empty, so every key without a slash is listed.
    const QString prefix = m_groups.isEmpty() ? QString() : group() + QLatin1Char('/');
    QStringList keys;
    for (auto it = m_values.constBegin(); it != m_values.constEnd(); ++it) {
        if (!it.key().startsWith(prefix))
            continue;
        const QString rest = it.key().mid(prefix.size());
        // Only direct children are listed: in group A, the key A/x gives x, while A/B/y is
        // skipped.
        if (!rest.contains(QLatin1Char('/')))
            keys.append(rest);
    }
    return keys;
}

void SettingsDatabase::beginTransaction()
{
    // Only the outermost begin opens a SQL transaction. The depth is counted even when the store
    // is not open, so calls must still pair up.
    if (m_transactionDepth++ == 0 && m_open)
        QSqlDatabase::database(m_connectionName, false).transaction();
}

void SettingsDatabase::endTransaction()
{
    // An unmatched end is ignored instead of driving the depth below zero.
    if (m_transactionDepth == 0)
        return;
    if (--m_transactionDepth == 0 && m_open)
        QSqlDatabase::database(m_connectionName, false).commit();
}

void SettingsDatabase::sync()
{
    // Closes every open level, committing the pending writes; the destructor relies on this before
    // closing the connection.
    while (m_transactionDepth > 0)
        endTransaction();
}

} // namespace Core
