#pragma once

#include <QCoreApplication>
#include <QHash>
#include <QObject>

#include <memory>

class QTcpServer;
class QTcpSocket;

namespace BivSim {

class ControlInterpreter;
class SimBus;

// The control port: a loopback TCP server speaking the ControlInterpreter's line protocol.
class ControlPort : public QObject {
    Q_OBJECT
public:
    explicit ControlPort(SimBus* bus, QObject* parent = nullptr);

    // Only loopback addresses: the port can change the device and stop the program.
    bool listen(const QString& host, quint16 port, QString* errorString);
    QString address() const;

signals:
    void quitRequested();

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket* socket);

    SimBus* m_bus;
    QTcpServer* m_server;
    // One interpreter per client: each keeps its own selected BIV.
    QHash<QTcpSocket*, std::shared_ptr<ControlInterpreter>> m_sessions;
};

} // namespace BivSim
