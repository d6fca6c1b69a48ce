#pragma once

#include "transactionrequest.h"

#include <QDateTime>
#include <QObject>

namespace DataBaseDriver {
namespace Internal {

class DataBaseConnection;

// One queued database operation. The caller connects transactionExecutionEnded, hands the
// transaction to DataBaseConnection::addTransactionExec and calls setStatus(Released) in its result
// slot. Both forms of the signal are emitted once, on the GUI thread; connect the one you need.
class IDataBaseTransaction : public QObject {
    Q_OBJECT
public:
    enum Status { Created = 0, Queued = 1, Executed = 2, Released = 3 };

    int status() const { return m_status; }
    // Released (3) deletes the transaction once control returns to the event loop.
    void setStatus(int status);
    int priority() const { return m_priority; }
    bool isOk() const { return m_ok; }
    QString errorString() const { return m_errorString; }
    QVector<QVector<QVariant>> selectDataTable() const { return m_rows; }
    TransactionRequest request() const { return m_request; }

    // Text to put between single quotes in an SQL literal: quotes are doubled, which is the whole
    // escape of a standard SQL string (the driver binds the value it reads from the literal).
    static QString protect(const QString& text);
    // A complete timestamp literal, quotes included: "'yyyy-MM-dd hh:mm:ss'".
    static QString protect(const QDateTime& dateTime);
    // Text read back is stored exactly as it was given, so nothing is left to undo; kept so that
    // callers need not know how values are stored.
    static QString stringPreparation(const QString& text);

signals:
    void transactionExecutionEnded(bool isOk);
    void transactionExecutionEnded(bool isOk, QVector<QVector<QVariant>> selectDataTable);

private:
    friend class DataBaseConnection;
    IDataBaseTransaction(quint64 id, int priority, const TransactionRequest& request,
                         DataBaseConnection* connection);
    void finish(bool ok, const DataTable& rows, const QString& errorString);

    quint64 m_id;
    int m_priority;
    TransactionRequest m_request;
    DataBaseConnection* m_connection;
    int m_status = Created;
    bool m_ok = false;
    QString m_errorString;
    DataTable m_rows;
};

} // namespace Internal
} // namespace DataBaseDriver
