/*
 * Serves Modbus TCP. A QTcpServer accepts clients, and each socket gets its own receive buffer in
 * m_buffers. Bytes go through ModbusFraming::takeTcpFrame until a whole frame is present, each
 * frame is handed to SimBus::serveTcp, and the reply is written back on the same socket. A
 * socket's buffer is removed and the socket deleted when it disconnects.
 */
#include "tcplink.h"
#include "simbus.h"

#include <modbusdriver/modbusframing.h>

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace BivSim {

using ModbusDriver::ModbusDriverCore::ModbusFraming;

TcpLink::TcpLink(SimBus* bus, QObject* parent)
    : QObject(parent)
    , m_bus(bus)
    , m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &TcpLink::onNewConnection);
}

bool TcpLink::listen(const QString& host, quint16 port, QString* errorString)
{
    if (!m_server->listen(QHostAddress(host), port)) {
        *errorString = tr("Cannot serve Modbus TCP on %1:%2: %3").arg(host).arg(port).arg(m_server->errorString());
        return false;
    }
    return true;
}

QString TcpLink::address() const
{
    return QStringLiteral("%1:%2").arg(m_server->serverAddress().toString()).arg(m_server->serverPort());
}

void TcpLink::onNewConnection()
{
    // Drains every pending connection. LowDelayOption turns off Nagle's algorithm so short replies
    // go out without waiting.
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        m_buffers.insert(socket, QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            // deleteLater, since the socket is still inside its own signal.
            socket->deleteLater();
        });
    }
}

void TcpLink::onReadyRead(QTcpSocket* socket)
{
    QByteArray& buffer = m_buffers[socket];
    buffer.append(socket->readAll());
    // One read can carry several frames, so the loop serves them all. NeedMore leaves the partial
    // frame in the buffer for the next readyRead, and a corrupt stream drops the connection.
    for (;;) {
        const ModbusFraming::TcpFrame frame = ModbusFraming::takeTcpFrame(buffer);
        if (frame.outcome == ModbusFraming::TcpFrame::NeedMore)
            return;
        if (frame.outcome == ModbusFraming::TcpFrame::Corrupt) {
            socket->abort();
            return;
        }
        const QByteArray reply = m_bus->serveTcp(frame.transactionId, frame.unit, frame.pdu);
        // An empty reply sends nothing, so the client gets no answer to that request.
        if (!reply.isEmpty())
            socket->write(reply);
    }
}

} // namespace BivSim
