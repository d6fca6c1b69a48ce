/*
 * Holds the choice of database backend and its connection details. The values are read from a
 * variant map, overridden by -db- command-line options and written back to a map. The SQLite file
 * is resolved against a work folder only when asked for, so a relative name follows that folder.
 */
#include "databaseconfiguration.h"

#include <QDir>

namespace DataBaseDriver {
namespace Internal {

namespace {
const QString keyBackend = QStringLiteral("backend");
const QString keySqliteFile = QStringLiteral("sqliteFile");
const QString keyHost = QStringLiteral("host");
const QString keyPort = QStringLiteral("port");
const QString keyDatabaseName = QStringLiteral("databaseName");
const QString keyUserName = QStringLiteral("userName");
} // namespace

QString DataBaseConfiguration::sqliteFilePath(const QString& workPath) const
{
    // A relative name is taken inside workPath and an absolute one is kept; cleanPath folds the
    // dots, so work folder /data/work with ../db/meters.sqlite gives /data/db/meters.sqlite.
    const QString file = m_sqliteFile.isEmpty() ? defaultSqliteFile() : m_sqliteFile;
    return QDir::cleanPath(QDir(workPath).absoluteFilePath(file));
}

QString DataBaseConfiguration::description(const QString& workPath) const
{
    if (m_backend == SQLite)
        return QStringLiteral("SQLite %1").arg(sqliteFilePath(workPath));
    const QString user = m_userName.isEmpty() ? QString() : m_userName + QLatin1Char('@');
    return QStringLiteral("PostgreSQL %1%2:%3/%4").arg(user, m_host).arg(m_port).arg(m_databaseName);
}

bool DataBaseConfiguration::applyArguments(const QStringList& arguments, QString* errorString)
{
    // All options are applied to a copy, so any error leaves this configuration untouched.
    // errorString is written on every error path and must not be null.
    DataBaseConfiguration result = *this;
    bool sqliteAsked = false;
    bool serverAsked = false;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& option = arguments.at(i);
        // Other arguments are passed over, so the whole command line can be handed in.
        if (!option.startsWith(QLatin1String("-db-")))
            continue;
        if (i + 1 >= arguments.size()) {
            *errorString = tr("The option %1 needs a value.").arg(option);
            return false;
        }
        // The next argument is always consumed as the value, even one that itself starts with
        // -db-.
        const QString value = arguments.at(++i);
        if (option == QLatin1String("-db-sqlite")) {
            result.m_backend = SQLite;
            result.m_sqliteFile = value;
            sqliteAsked = true;
        } else if (option == QLatin1String("-db-host")) {
            // Only -db-sqlite and -db-host choose the backend; port, name and user change the
            // server details without switching it.
            result.m_backend = PostgreSQL;
            result.m_host = value;
            serverAsked = true;
        } else if (option == QLatin1String("-db-port")) {
            bool ok = false;
            result.m_port = value.toInt(&ok);
            // Ports 1 to 65535 are accepted. Text such as 54a fails toInt and is refused as well.
            if (!ok || result.m_port <= 0 || result.m_port > 65535) {
                *errorString = tr("The database port \"%1\" is not a port number.").arg(value);
                return false;
            }
        } else if (option == QLatin1String("-db-name")) {
            result.m_databaseName = value;
        } else if (option == QLatin1String("-db-user")) {
            result.m_userName = value;
        } else {
            *errorString = tr("Unknown database option %1.").arg(option);
            return false;
        }
    }
    // The conflict is checked after the loop, so the order of the two options on the command line
    // does not matter.
    if (sqliteAsked && serverAsked) {
        *errorString = tr("Give either -db-sqlite or -db-host, not both.");
        return false;
    }
    *this = result;
    return true;
}

DataBaseConfiguration DataBaseConfiguration::fromVariantMap(const QVariantMap& map)
{
    DataBaseConfiguration c;
    // Any backend text other than postgres, an absent key included, gives SQLite.
    c.m_backend = map.value(keyBackend).toString() == QLatin1String("postgres") ? PostgreSQL : SQLite;
    c.m_sqliteFile = map.value(keySqliteFile, defaultSqliteFile()).toString();
    c.m_host = map.value(keyHost).toString();
    // Missing keys fall back to the defaults, so an empty map gives a SQLite configuration with
    // the default file.
    c.m_port = map.value(keyPort, defaultPort()).toInt();
    c.m_databaseName = map.value(keyDatabaseName, defaultDatabaseName()).toString();
    c.m_userName = map.value(keyUserName).toString();
    return c;
}

QVariantMap DataBaseConfiguration::toVariantMap() const
{
    // Every field is written, so a map made here reads back through fromVariantMap to an equal
    // configuration.
    return {{keyBackend, m_backend == PostgreSQL ? QStringLiteral("postgres") : QStringLiteral("sqlite")},
            {keySqliteFile, m_sqliteFile},
            {keyHost, m_host},
            {keyPort, m_port},
            {keyDatabaseName, m_databaseName},
            {keyUserName, m_userName}};
}

bool DataBaseConfiguration::operator==(const DataBaseConfiguration& other) const
{
    return m_backend == other.m_backend && m_sqliteFile == other.m_sqliteFile && m_host == other.m_host
           && m_port == other.m_port && m_databaseName == other.m_databaseName
           && m_userName == other.m_userName;
}

} // namespace Internal
} // namespace DataBaseDriver
