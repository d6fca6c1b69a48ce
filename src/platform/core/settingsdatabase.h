#pragma once

#include <QMap>
#include <QObject>
#include <QStringList>
#include <QVariant>

namespace Core {

// Persistent key/value store of the host (SQLite). Keys are grouped like QSettings ("FlowMeter/exportPath").
// A file that cannot be read is moved aside and a fresh store is started.
class SettingsDatabase : public QObject {
    Q_OBJECT
public:
    SettingsDatabase(const QString& path, const QString& application, QObject* parent = nullptr);
    ~SettingsDatabase() override;

    void setValue(const QString& key, const QVariant& value);
    QVariant value(const QString& key, const QVariant& defaultValue = QVariant()) const;
    bool contains(const QString& key) const;
    void remove(const QString& key);

    void beginGroup(const QString& prefix);
    void endGroup();
    QString group() const;
    QStringList childKeys() const;

    // Writes between the two calls go to disk together.
    void beginTransaction();
    void endTransaction();
    void sync();

    QString fileName() const { return m_fileName; }
    // Where an unreadable store was moved; empty when the store opened normally.
    QString movedAsideFile() const { return m_movedAside; }

private:
    bool open();
    bool load();
    void write(const QString& key, const QVariant* value);
    QString effectiveKey(const QString& key) const;

    QString m_fileName;
    QString m_connectionName;
    QString m_movedAside;
    QStringList m_groups;
    QMap<QString, QVariant> m_values;
    int m_transactionDepth = 0;
    bool m_open = false;
};

} // namespace Core
