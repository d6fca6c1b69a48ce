#pragma once

#include "databaseconfiguration.h"
#include "idatabasetransaction.h"
#include "transactionqueue.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QThread>

namespace DataBaseDriver {
namespace Internal {

class DataBaseWorker;

// The calibration database as the GUI sees it: operations become transactions that run one at a
// time, most urgent first, on a thread of their own with their own database session; results come
// back as signals on the GUI thread. Each connection is one session, so lastInsertRowid reports the
// connection's own last insert even when several programs share a server.
//
// Names of tables and columns must be plain identifiers; values are SQL literals ('text' with quotes
// doubled through IDataBaseTransaction::protect, numbers, NULL); a criterion is "WHERE ..." over
// names, operators and such literals. An operation that breaks these rules is refused: it returns
// null and nothing is queued.
class DataBaseConnection : public QObject {
    Q_OBJECT
public:
    explicit DataBaseConnection(QObject* parent = nullptr);
    ~DataBaseConnection() override;

    // Takes effect for the next request; the database is opened lazily by the worker.
    void setConfiguration(const DataBaseConfiguration& configuration, const QString& workPath);
    DataBaseConfiguration configuration() const { return m_configuration; }
    QString workPath() const { return m_workPath; }
    // Where the data goes, for messages; never contains a password.
    QString description() const { return m_configuration.description(m_workPath); }

    // CREATE TABLE IF NOT EXISTS with the column definitions ("name TYPE constraints").
    IDataBaseTransaction* createTable(const QString& tableName, const QStringList& columns, int priority = 1);
    IDataBaseTransaction* insertDataTable(const QString& tableName, const QStringList& columns,
                                          const QStringList& values, int priority = 1);
    IDataBaseTransaction* updateDataTable(const QString& tableName, const QStringList& columns,
                                          const QStringList& values, const QString& criterion,
                                          int priority = 1);
    IDataBaseTransaction* deleteDataTable(const QString& tableName, const QString& criterion,
                                          int priority = 1);
    // Empty columns select all in table order; rows come ordered by the sort map, else by the first
    // column. `count` > 0 limits the rows, `offset` > 0 skips rows (pass -1 for neither).
    IDataBaseTransaction* selectionDataTable(const QString& tableName, const QStringList& columns,
                                             const QMap<QString, DBSelectionDataTable::TypeSort>& sort,
                                             const QString& criterion, int count, int offset,
                                             int priority = 1);
    // The key of this connection's last insert as the first value of the only row.
    IDataBaseTransaction* lastInsertRowid(int priority = 1);

    // Queues a transaction made by this connection; anything else (null, foreign, queued twice) is ignored.
    void addTransactionExec(IDataBaseTransaction* transaction);

private:
    friend class IDataBaseTransaction;
    // A released transaction that has not run yet is taken out of the queue at once.
    void withdraw(quint64 id);
    IDataBaseTransaction* create(const TransactionRequest& request, int priority);
    void onExecuted(quint64 id, bool ok, const DataTable& rows, const QString& errorString);

    DataBaseConfiguration m_configuration;
    QString m_workPath;
    TransactionQueue m_queue;
    QThread m_thread;
    DataBaseWorker* m_worker;
    QHash<quint64, QPointer<IDataBaseTransaction>> m_pending;
    quint64 m_nextId = 1;
};

} // namespace Internal
} // namespace DataBaseDriver
