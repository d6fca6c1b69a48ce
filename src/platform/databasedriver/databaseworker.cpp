/*
 * Runs requests on the connection's thread against one named QSqlDatabase. Each processNext takes
 * one item from the shared queue and opens the database if needed. It then rebuilds the statement
 * in the back-end's dialect, executes it with bound values and emits executed with the rows or the
 * error. configure and shutdown close the session, so the next request opens it afresh.
 */
#include "databaseworker.h"

#include "statementbuilder.h"
#include "transactionqueue.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace DataBaseDriver {
namespace Internal {

namespace {
// Both back-ends hand timestamps back as the same text.
QVariant normalised(const QVariant& value)
{
    if (value.type() == QVariant::DateTime)
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    return value;
}
} // namespace

DataBaseWorker::DataBaseWorker(TransactionQueue* queue, const QString& connectionName)
    : m_queue(queue)
    , m_connectionName(connectionName)
{
}

void DataBaseWorker::configure(const DataBaseConfiguration& configuration, const QString& workPath)
{
    // Closing first means the next open() finds no open session and builds one from the new
    // settings.
    shutdown();
    m_configuration = configuration;
    m_workPath = workPath;
}

void DataBaseWorker::shutdown()
{
    if (QSqlDatabase::contains(m_connectionName)) {
        // database(name, false) fetches the handle without opening it. Only a temporary is used,
        // so no copy is alive when removeDatabase forgets the name.
        QSqlDatabase::database(m_connectionName, false).close();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
}

bool DataBaseWorker::open(QString* errorString)
{
    // An open session is reused across requests; a registered but closed one is discarded and
    // rebuilt.
    if (QSqlDatabase::contains(m_connectionName) && QSqlDatabase::database(m_connectionName, false).isOpen())
        return true;
    shutdown();
    const bool server = m_configuration.backend() == DataBaseConfiguration::PostgreSQL;
    QSqlDatabase db = QSqlDatabase::addDatabase(server ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"),
                                                m_connectionName);
    if (server) {
        db.setHostName(m_configuration.host());
        db.setPort(m_configuration.port());
        db.setDatabaseName(m_configuration.databaseName());
        db.setUserName(m_configuration.userName());
        // No password is ever set here: libpq then reads PGPASSWORD or the password file itself.
        db.setConnectOptions(QStringLiteral("connect_timeout=10;application_name=tv19vort-config"));
    } else {
        const QString file = m_configuration.sqliteFilePath(m_workPath);
        // The work path may not exist on first use, so the folder is created before SQLite creates
        // the file.
        QDir().mkpath(QFileInfo(file).absolutePath());
        db.setDatabaseName(file);
        // Another program (or a second connection) may hold the write lock for a moment.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    }
    if (db.open())
        return true;
    *errorString = tr("Cannot open the calibration database (%1): %2")
                       .arg(m_configuration.description(m_workPath), db.lastError().text());
    return false;
}

void DataBaseWorker::processNext()
{
    TransactionQueue::Item item;
    // take() finds nothing once the transaction was withdrawn; then no signal is emitted.
    if (!m_queue->take(&item))
        return;
    DataTable rows;
    QString error;
    const bool ok = open(&error) && execute(item.request, &rows, &error);
    // Only a connection-level error sets this flag. The session is then reopened on the next
    // request, while ordinary SQL errors keep it.
    if (m_connectionLost) {
        m_connectionLost = false;
        shutdown(); // reopen on the next request
    }
    emit executed(item.id, ok, rows, error);
}

bool DataBaseWorker::execute(const TransactionRequest& request, DataTable* rows, QString* errorString)
{
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    const bool server = m_configuration.backend() == DataBaseConfiguration::PostgreSQL;
    StatementBuilder::Statement statement;
    if (!StatementBuilder(server ? StatementBuilder::PostgreSQL : StatementBuilder::SQLite)
             .build(request, &statement, errorString))
        return false;
    QSqlQuery query(db);
    // Rows are read once, in order, so forward-only mode avoids caching them in the query.
    query.setForwardOnly(true);
    bool ok = false;
    if (statement.bindings.isEmpty()) {
        // The server cannot prepare DDL, and there is nothing to bind anyway.
        ok = query.exec(statement.sql);
    } else if (query.prepare(statement.sql)) {
        for (const QVariant& value : qAsConst(statement.bindings))
            query.addBindValue(value);
        ok = query.exec();
    }
    if (!ok) {
        *errorString = query.lastError().text();
        m_connectionLost = query.lastError().type() == QSqlError::ConnectionError;
        return false;
    }
    // isSelect() is false for statements without a result set, which return an empty table.
    while (query.isSelect() && query.next()) {
        QVector<QVariant> row;
        const int count = query.record().count();
        row.reserve(count);
        for (int i = 0; i < count; ++i)
            row << normalised(query.value(i));
        rows->append(row);
    }
    return true;
}

} // namespace Internal
} // namespace DataBaseDriver
