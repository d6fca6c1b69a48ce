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

    // One per client: each keeps its own selected BIV and its unfinished line.
    struct Session {
        std::shared_ptr<ControlInterpreter> interpreter;
        QByteArray line;
        // The rest of a line that was too long is dropped up to its end.
        bool discarding = false;
    };

    SimBus* m_bus;
    QTcpServer* m_server;
    QHash<QTcpSocket*, Session> m_sessions;
};

} // namespace BivSim
