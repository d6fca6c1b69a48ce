/*
 * BackendFixture picks the back-ends a test runs on from TV_DB_BACKENDS and sets up a
 * DataBaseConfiguration for one of them. For SQLite that is a file under a new temporary
 * directory; for PostgreSQL it is the test cluster. The fixture hands out connections on that
 * configuration. Tests send transactions through run(), which blocks until the transaction's end
 * signal. They read results back on their own by running sqlite3 or psql through client().
 */
#include "backendfixture.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

using namespace DataBaseDriver::Internal;

// Each comma-separated name becomes one data row named after it, and empty entries are skipped:
// "sqlite,postgres" gives two rows, while an unset variable gives only "sqlite".
void BackendFixture::addBackendRows()
{
    QTest::addColumn<QString>("backend");
    const QString list = qEnvironmentVariable("TV_DB_BACKENDS", QStringLiteral("sqlite"));
    for (const QString& backend : list.split(QLatin1Char(','), Qt::SkipEmptyParts))
        QTest::newRow(qPrintable(backend)) << backend;
}

BackendFixture::BackendFixture(const QString& backend, const QStringList& tables)
    : m_backend(backend)
{
    // For SQLite the default configuration is kept, and the database file lives in this fixture's
    // own temporary directory, so each fixture starts on a new, empty directory.
    if (!isPostgres())
        return;
    QFile portFile(qEnvironmentVariable("TV_PG_CLUSTER") + QStringLiteral("/port"));
    // Without the port file there is no cluster to reach, so the whole run stops here.
    if (!portFile.open(QIODevice::ReadOnly))
        qFatal("The PostgreSQL test cluster is not running (no %s)", qPrintable(portFile.fileName()));
    m_configuration.setBackend(DataBaseConfiguration::PostgreSQL);
    m_configuration.setHost(QStringLiteral("127.0.0.1"));
    m_configuration.setPort(portFile.readAll().trimmed().toInt());
    m_configuration.setDatabaseName(qEnvironmentVariable("TV_PG_DATABASE"));
    m_configuration.setUserName(qEnvironmentVariable("TV_PG_USER"));
    // The PostgreSQL database outlives the fixture, so the tables the test names are dropped
    // first; CASCADE also removes objects that depend on them.
    for (const QString& table : tables)
        client(QStringLiteral("DROP TABLE IF EXISTS %1 CASCADE").arg(table));
}

QString BackendFixture::sqliteFile() const
{
    return m_configuration.sqliteFilePath(workPath());
}

BackendFixture::Connection* BackendFixture::connect(QObject* parent) const
{
    auto* connection = new Connection(parent);
    connection->setConfiguration(m_configuration, workPath());
    return connection;
}

bool BackendFixture::run(Connection* connection, Transaction* transaction, DataTable* rows)
{
    if (!transaction)
        return false;
    // The spy is attached before the transaction is queued, so an end signal emitted early is
    // still caught.
    QSignalSpy spy(transaction, QOverload<bool, DataTable>::of(&Transaction::transactionExecutionEnded));
    connection->addTransactionExec(transaction);
    if (!spy.wait(20000))
        qFatal("A database transaction did not end");
    // The signal's first argument is the success flag and the second the rows read.
    const bool ok = spy.at(0).at(0).toBool();
    if (rows)
        *rows = spy.at(0).at(1).value<DataTable>();
    if (!ok)
        qWarning("transaction failed: %s", qPrintable(transaction->errorString()));
    // The status is set to Released only after the spy's arguments have been read.
    transaction->setStatus(Transaction::Released);
    return ok;
}

QString BackendFixture::client(const QString& sql) const
{
    QProcess process;
    if (isPostgres()) {
        // -X skips the psqlrc file, -A (unaligned) and -t (tuples only) print bare rows with '|'
        // between values, and -q drops status messages. This matches the shape of sqlite3's
        // default list output.
        process.start(QStringLiteral("psql"),
                      {QStringLiteral("-X"), QStringLiteral("-A"), QStringLiteral("-t"), QStringLiteral("-q"),
                       QStringLiteral("-h"), m_configuration.host(), QStringLiteral("-p"),
                       QString::number(m_configuration.port()), QStringLiteral("-U"), m_configuration.userName(),
                       QStringLiteral("-d"), m_configuration.databaseName(), QStringLiteral("-c"), sql});
    } else {
        // The program's own connection may hold the file's lock for a moment after answering: the client waits
        // for it as the program's driver does, instead of failing with "database is locked".
        process.start(QStringLiteral("sqlite3"),
                      {QStringLiteral("-cmd"), QStringLiteral(".timeout 10000"), sqliteFile(), sql});
    }
    // A failing client only warns. Whatever it printed is still returned, trimmed, so a one-value
    // answer compares as a plain string.
    if (!process.waitForFinished(20000) || process.exitCode() != 0)
        qWarning("client failed on %s: %s", qPrintable(sql), process.readAllStandardError().constData());
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QStringList BackendFixture::tables() const
{
    // sqlite_master keeps names as written (for example "profileSettings"), while PostgreSQL folds
    // unquoted names to lower case, so lower() makes both lists comparable.
    const QString sql = isPostgres()
                            ? QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = 'public' ORDER BY 1")
                            : QStringLiteral("SELECT lower(name) FROM sqlite_master WHERE type = 'table' ORDER BY 1");
    const QString out = client(sql);
    // Empty output gives an empty list instead of a list holding one empty string.
    return out.isEmpty() ? QStringList() : out.split(QLatin1Char('\n'));
}
