#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace DataBaseDriver {
namespace Internal {

// Where the calibration database lives: an SQLite file (the default) or a PostgreSQL server.
// It never holds a password: libpq takes it from PGPASSWORD or the password file itself.
class DataBaseConfiguration {
    Q_DECLARE_TR_FUNCTIONS(DataBaseConfiguration)
public:
    enum Backend { SQLite, PostgreSQL };

    Backend backend() const { return m_backend; }
    void setBackend(Backend backend) { m_backend = backend; }
    // Relative names are taken inside the work path.
    QString sqliteFile() const { return m_sqliteFile; }
    void setSqliteFile(const QString& file) { m_sqliteFile = file; }
    QString host() const { return m_host; }
    void setHost(const QString& host) { m_host = host; }
    int port() const { return m_port; }
    void setPort(int port) { m_port = port; }
    QString databaseName() const { return m_databaseName; }
    void setDatabaseName(const QString& name) { m_databaseName = name; }
    QString userName() const { return m_userName; }
    void setUserName(const QString& name) { m_userName = name; }

    // The SQLite file as an absolute path, relative names resolved against `workPath`.
    QString sqliteFilePath(const QString& workPath) const;
    // Human-readable target for messages, e.g. "PostgreSQL rig@db.local:5432/tv19vort".
    QString description(const QString& workPath) const;

    // Overrides from the command line: -db-sqlite FILE, -db-host, -db-port, -db-name, -db-user.
    // A host switches to PostgreSQL, a file to SQLite; both at once, a missing value or a bad port is an
    // error.
    bool applyArguments(const QStringList& arguments, QString* errorString);

    // The form kept in the host's settings store; a "password" entry is ignored on purpose.
    static DataBaseConfiguration fromVariantMap(const QVariantMap& map);
    QVariantMap toVariantMap() const;

    bool operator==(const DataBaseConfiguration& other) const;
    bool operator!=(const DataBaseConfiguration& other) const { return !(*this == other); }

    static QString defaultSqliteFile() { return QStringLiteral("calibration.sqlite"); }
    static QString defaultDatabaseName() { return QStringLiteral("tv19vort"); }
    static int defaultPort() { return 5432; }

private:
    Backend m_backend = SQLite;
    QString m_sqliteFile = defaultSqliteFile();
    QString m_host;
    int m_port = defaultPort();
    QString m_databaseName = defaultDatabaseName();
    QString m_userName;
};

} // namespace Internal
} // namespace DataBaseDriver
