#include "controlport.h"
#include "controlinterpreter.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace BivSim {

namespace {
// A line longer than this is not a command.
const int MaxLine = 4096;
}

ControlPort::ControlPort(SimBus* bus, QObject* parent)
    : QObject(parent)
    , m_bus(bus)
    , m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &ControlPort::onNewConnection);
}

bool ControlPort::listen(const QString& host, quint16 port, QString* errorString)
{
    const QHostAddress address(host == QLatin1String("localhost") ? QStringLiteral("127.0.0.1") : host);
    if (!address.isLoopback()) {
        *errorString = tr("The control port serves only loopback addresses, not %1").arg(host);
        return false;
    }
    if (!m_server->listen(address, port)) {
        *errorString = tr("Cannot open the control port %1:%2: %3").arg(host).arg(port).arg(m_server->errorString());
        return false;
    }
    return true;
}

QString ControlPort::address() const
{
    return QStringLiteral("%1:%2").arg(m_server->serverAddress().toString()).arg(m_server->serverPort());
}

void ControlPort::onNewConnection()
{
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        m_sessions.insert(socket, std::make_shared<ControlInterpreter>(m_bus));
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_sessions.remove(socket);
            socket->deleteLater();
        });
    }
}

void ControlPort::onReadyRead(QTcpSocket* socket)
{
    const std::shared_ptr<ControlInterpreter> interpreter = m_sessions.value(socket);
    if (!interpreter)
        return;
    while (socket->canReadLine()) {
        const QString line = QString::fromUtf8(socket->readLine(MaxLine)).trimmed();
        bool quit = false;
        socket->write(interpreter->execute(line, &quit).toUtf8() + '\n');
        if (quit) {
            socket->flush();
            emit quitRequested();
            return;
        }
    }
    if (socket->bytesAvailable() > MaxLine) {
        socket->write("error line too long\n");
        socket->abort();
    }
}

} // namespace BivSim
