#pragma once

#include <QCoreApplication>
#include <QHash>
#include <QObject>

class QTcpServer;
class QTcpSocket;

namespace BivSim {

class SimBus;

// Modbus TCP: any number of clients; each request is answered at once.
class TcpLink : public QObject {
    Q_OBJECT
public:
    explicit TcpLink(SimBus* bus, QObject* parent = nullptr);

    // Port 0 picks a free port; address() tells which.
    bool listen(const QString& host, quint16 port, QString* errorString);
    QString address() const;

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket* socket);

    SimBus* m_bus;
    QTcpServer* m_server;
    QHash<QTcpSocket*, QByteArray> m_buffers;
};

} // namespace BivSim
