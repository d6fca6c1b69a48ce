/*
 * Holds one request and its result. DataBaseConnection creates it, queues it and calls finish()
 * when the worker reports back.
 */
#include "idatabasetransaction.h"

#include "databaseconnection.h"

namespace DataBaseDriver {
namespace Internal {

IDataBaseTransaction::IDataBaseTransaction(quint64 id, int priority, const TransactionRequest& request,
                                           DataBaseConnection* connection)
    : QObject(connection)
    , m_id(id)
    , m_priority(priority)
    , m_request(request)
    , m_connection(connection)
{
}

void IDataBaseTransaction::setStatus(int status)
{
    // Releasing a queued transaction withdraws it at once. A transaction that has already run is
    // only deleted later.
    if (status == Released && m_status == Queued)
        m_connection->withdraw(m_id);
    m_status = status;
    if (status == Released)
        deleteLater();
}

QString IDataBaseTransaction::protect(const QString& text)
{
    // Example: O'Brien becomes O''Brien.
    QString escaped = text;
    return escaped.replace(QLatin1Char('\''), QLatin1String("''"));
}

QString IDataBaseTransaction::protect(const QDateTime& dateTime)
{
    return QLatin1Char('\'') + dateTime.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + QLatin1Char('\'');
}

QString IDataBaseTransaction::stringPreparation(const QString& text) { return text; }

void IDataBaseTransaction::finish(bool ok, const DataTable& rows, const QString& errorString)
{
    // The result is stored before the signals fire, so slots can read isOk, errorString and
    // selectDataTable.
    m_status = Executed;
    m_ok = ok;
    m_rows = rows;
    m_errorString = errorString;
    emit transactionExecutionEnded(ok, rows);
    emit transactionExecutionEnded(ok);
}

} // namespace Internal
} // namespace DataBaseDriver
