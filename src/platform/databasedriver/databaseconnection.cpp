/*
 * Gives the GUI thread a queue-and-worker front to the calibration database. Each request method
 * fills a TransactionRequest, checks it with StatementBuilder and wraps it in an
 * IDataBaseTransaction parented to this connection. addTransactionExec pushes it into the
 * TransactionQueue shared with the DataBaseWorker and schedules processNext on the worker thread.
 * Results come back through the worker's executed signal to onExecuted, which finds the
 * transaction by id in m_pending. A transaction destroyed before it runs is withdrawn from both
 * the pending table and the queue.
 */
#include "databaseconnection.h"

#include "databaseworker.h"
#include "statementbuilder.h"

#include <QAtomicInteger>

namespace DataBaseDriver {
namespace Internal {

namespace {
// Gives each connection its own QSqlDatabase connection name: the first call yields
// "tv19vort-calibration-1", the next "tv19vort-calibration-2", even across threads.
QString nextConnectionName()
{
    static QAtomicInteger<quint32> counter;
    return QStringLiteral("tv19vort-calibration-%1").arg(++counter);
}
} // namespace

DataBaseConnection::DataBaseConnection(QObject* parent)
    : QObject(parent)
    , m_worker(new DataBaseWorker(&m_queue, nextConnectionName()))
{
    qRegisterMetaType<QVector<QVector<QVariant>>>();
    m_worker->moveToThread(&m_thread);
    // The worker emits on its own thread and this object lives on another, so the connection is
    // queued and onExecuted runs on this object's thread.
    connect(m_worker, &DataBaseWorker::executed, this, &DataBaseConnection::onExecuted);
    m_thread.setObjectName(QStringLiteral("DataBaseConnection"));
    m_thread.start();
}

DataBaseConnection::~DataBaseConnection()
{
    // Order matters here. Deleting the child transactions fires their withdraw handlers. Clearing
    // the queue stops further work. The blocking call closes the database on the thread that owns
    // it. The worker is deleted only after its thread has stopped.
    qDeleteAll(findChildren<IDataBaseTransaction*>(QString(), Qt::FindDirectChildrenOnly));
    m_queue.clear();
    DataBaseWorker* worker = m_worker;
    QMetaObject::invokeMethod(
        m_worker, [worker] { worker->shutdown(); }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
    delete m_worker;
}

void DataBaseConnection::setConfiguration(const DataBaseConfiguration& configuration, const QString& workPath)
{
    // The worker receives its own copies, captured by value, and closes any open session on its
    // thread, so its next open uses these settings.
    m_configuration = configuration;
    m_workPath = workPath;
    DataBaseWorker* worker = m_worker;
    QMetaObject::invokeMethod(
        m_worker, [worker, configuration, workPath] { worker->configure(configuration, workPath); },
        Qt::QueuedConnection);
}

IDataBaseTransaction* DataBaseConnection::createTable(const QString& tableName, const QStringList& columns,
                                                      int priority)
{
    TransactionRequest r;
    r.kind = TransactionRequest::CreateTable;
    r.table = tableName;
    r.columns = columns;
    return create(r, priority);
}

IDataBaseTransaction* DataBaseConnection::insertDataTable(const QString& tableName,
                                                          const QStringList& columns,
                                                          const QStringList& values, int priority)
{
    TransactionRequest r;
    r.kind = TransactionRequest::Insert;
    r.table = tableName;
    r.columns = columns;
    r.values = values;
    return create(r, priority);
}

IDataBaseTransaction* DataBaseConnection::updateDataTable(const QString& tableName,
                                                          const QStringList& columns,
                                                          const QStringList& values, const QString& criterion,
                                                          int priority)
{
    TransactionRequest r;
    r.kind = TransactionRequest::Update;
    r.table = tableName;
    r.columns = columns;
    r.values = values;
    r.criterion = criterion;
    return create(r, priority);
}

IDataBaseTransaction* DataBaseConnection::deleteDataTable(const QString& tableName, const QString& criterion,
                                                          int priority)
{
    TransactionRequest r;
    r.kind = TransactionRequest::Delete;
    r.table = tableName;
    r.criterion = criterion;
    return create(r, priority);
}

IDataBaseTransaction*
DataBaseConnection::selectionDataTable(const QString& tableName, const QStringList& columns,
                                       const QMap<QString, DBSelectionDataTable::TypeSort>& sort,
                                       const QString& criterion, int count, int offset, int priority)
{
    TransactionRequest r;
    r.kind = TransactionRequest::Select;
    r.table = tableName;
    r.columns = columns;
    r.sort = sort;
    r.criterion = criterion;
    r.limit = count;
    r.offset = offset;
    return create(r, priority);
}

IDataBaseTransaction* DataBaseConnection::lastInsertRowid(int priority)
{
    TransactionRequest r;
    r.kind = TransactionRequest::LastInsertRowid;
    return create(r, priority);
}

IDataBaseTransaction* DataBaseConnection::create(const TransactionRequest& request, int priority)
{
    // Checked now, so a caller learns of a malformed request at once; the worker builds it again
    // in the dialect of the database it has open.
    StatementBuilder::Statement statement;
    QString error;
    // The built statement is discarded; only success matters here, and a failure creates nothing.
    if (!StatementBuilder(StatementBuilder::SQLite).build(request, &statement, &error))
        return nullptr;
    // Ids start at 1 and only grow, so no id ever names two transactions. Parenting to the
    // connection lets the destructor find transactions that are still held.
    return new IDataBaseTransaction(m_nextId++, priority, request, this);
}

void DataBaseConnection::addTransactionExec(IDataBaseTransaction* transaction)
{
    // Only a Created transaction of this connection passes, so a second call on the same
    // transaction changes nothing.
    if (!transaction || transaction->m_connection != this
        || transaction->status() != IDataBaseTransaction::Created)
        return;
    const quint64 id = transaction->m_id;
    transaction->m_status = IDataBaseTransaction::Queued;
    m_pending.insert(id, transaction);
    // The id is captured by value because the transaction is being torn down when this runs.
    connect(transaction, &QObject::destroyed, this, [this, id] { withdraw(id); });
    m_queue.push({id, transaction->priority(), transaction->request()});
    // Wake the worker from the next turn of the GUI event loop, so that requests queued together
    // are all waiting before the first is taken and the most urgent really goes first.
    DataBaseWorker* worker = m_worker;
    QMetaObject::invokeMethod(
        this,
        [worker] {
            QMetaObject::invokeMethod(
                worker, [worker] { worker->processNext(); }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void DataBaseConnection::withdraw(quint64 id)
{
    // Either removal may find nothing. A transaction the worker has taken is no longer queued, and
    // one that has finished is no longer pending.
    m_pending.remove(id);
    m_queue.remove(id);
}

void DataBaseConnection::onExecuted(quint64 id, bool ok, const DataTable& rows, const QString& errorString)
{
    // take() drops the entry. The QPointer is null if the transaction was deleted meanwhile, and
    // then nothing is reported.
    const QPointer<IDataBaseTransaction> transaction = m_pending.take(id);
    if (transaction)
        transaction->finish(ok, rows, errorString);
}

} // namespace Internal
} // namespace DataBaseDriver
