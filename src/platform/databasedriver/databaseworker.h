#pragma once

#include "databaseconfiguration.h"
#include "transactionrequest.h"

#include <QObject>

namespace DataBaseDriver {
namespace Internal {

class TransactionQueue;

// Lives on the connection's own thread and owns its QSqlDatabase there. Opens the database on the
// first request after a (re)configuration, so the host can set the work path after start-up.
class DataBaseWorker : public QObject {
    Q_OBJECT
public:
    DataBaseWorker(TransactionQueue* queue, const QString& connectionName);

    void configure(const DataBaseConfiguration& configuration, const QString& workPath);
    // Runs the most urgent waiting request, if any.
    void processNext();
    // Closes and forgets the database; called on the worker thread before it stops.
    void shutdown();

signals:
    void executed(quint64 id, bool ok, const QVector<QVector<QVariant>>& rows, const QString& errorString);

private:
    bool open(QString* errorString);
    bool execute(const TransactionRequest& request, DataTable* rows, QString* errorString);

    TransactionQueue* m_queue;
    QString m_connectionName;
    DataBaseConfiguration m_configuration;
    QString m_workPath;
    bool m_connectionLost = false;
};

} // namespace Internal
} // namespace DataBaseDriver
