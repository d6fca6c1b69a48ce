#pragma once

#include <databasedriver/databaseconnection.h>

#include <QTemporaryDir>

// One database for one test: a fresh SQLite file, or the test cluster's PostgreSQL database emptied of
// the tables the test names. Checks read the data back with the back-end's own client (sqlite3, psql).
class BackendFixture {
public:
    using Connection = DataBaseDriver::Internal::DataBaseConnection;
    using Transaction = DataBaseDriver::Internal::IDataBaseTransaction;
    using DataTable = QVector<QVector<QVariant>>;

    // Back-ends to run on, from TV_DB_BACKENDS ("sqlite" when unset); for QTest's global data.
    static void addBackendRows();

    BackendFixture(const QString& backend, const QStringList& tables);
    bool isPostgres() const { return m_backend == QLatin1String("postgres"); }
    DataBaseDriver::Internal::DataBaseConfiguration configuration() const { return m_configuration; }
    QString workPath() const { return m_dir.path(); }
    QString sqliteFile() const;

    // A connection on this database, owned by `parent`.
    Connection* connect(QObject* parent) const;

    // Queues the transaction and waits for its end; false and no rows when it was refused (null).
    static bool run(Connection* connection, Transaction* transaction, DataTable* rows = nullptr);

    // Output of the back-end's command-line client for one statement, one line per row, '|' between values.
    QString client(const QString& sql) const;
    // Names of the tables that exist, lower-case.
    QStringList tables() const;

private:
    QString m_backend;
    QTemporaryDir m_dir;
    DataBaseDriver::Internal::DataBaseConfiguration m_configuration;
};
