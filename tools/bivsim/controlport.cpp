/*
 * Accepts TCP clients on a loopback address and feeds each one's input, line by line, to that
 * client's own ControlInterpreter, writing every answer back with a newline. onNewConnection
 * creates the Session and wires readyRead and disconnected. onReadyRead collects bytes in the
 * session buffer, cuts complete lines at '\n', and applies MaxLine both to complete lines and to
 * an unfinished buffer. A "quit" answer is flushed before quitRequested is emitted.
 */
#include "controlport.h"
#include "controlinterpreter.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace BivSim {

namespace {
// A line longer than this is not a command.
const int MaxLine = 4096;
} // namespace

ControlPort::ControlPort(SimBus* bus, QObject* parent)
    : QObject(parent)
    , m_bus(bus)
    , m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &ControlPort::onNewConnection);
}

bool ControlPort::listen(const QString& host, quint16 port, QString* errorString)
{
    // QHostAddress parses only numeric addresses, so "localhost" is mapped to 127.0.0.1. Any other
    // host name parses to a null address, which is not loopback and is refused.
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

// When listen was given port 0 the system picks a free port, and this reports the port actually
// bound.
QString ControlPort::address() const
{
    return QStringLiteral("%1:%2").arg(m_server->serverAddress().toString()).arg(m_server->serverPort());
}

void ControlPort::onNewConnection()
{
    // Drains every pending connection, since one newConnection signal can stand for several.
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        // Bounded, so a client that sends without end cannot fill the memory.
        socket->setReadBufferSize(MaxLine);
        m_sessions.insert(socket, Session{std::make_shared<ControlInterpreter>(m_bus), QByteArray(), false});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // The session is dropped on disconnect. The socket is deleted later from the event
            // loop, because it is still emitting the signal being handled.
            m_sessions.remove(socket);
            socket->deleteLater();
        });
    }
}

void ControlPort::onReadyRead(QTcpSocket* socket)
{
    if (!m_sessions.contains(socket))
        return;
    // A reference stays valid: nothing here adds or removes sessions.
    Session& session = m_sessions[socket];
    const std::shared_ptr<ControlInterpreter> interpreter = session.interpreter;
    // Reads at most MaxLine bytes at a time, so the length limit is checked after each chunk
    // rather than after all the data.
    while (socket->bytesAvailable() > 0) {
        session.line += socket->read(MaxLine);
        for (int end = session.line.indexOf('\n'); end >= 0; end = session.line.indexOf('\n')) {
            const QByteArray line = session.line.left(end);
            session.line.remove(0, end + 1);
            // The first newline after an over-long stretch ends that line, and the part before it
            // is dropped without an answer.
            if (session.discarding) {
                session.discarding = false;
                continue;
            }
            // A complete line can still be too long when it ends in the chunk that made the buffer
            // long: up to MaxLine bytes were left over, plus a new chunk of up to MaxLine.
            if (line.size() > MaxLine) {
                socket->write("error line too long\n");
                continue;
            }
            bool quit = false;
            // trimmed also strips a trailing '\r', so clients that end lines with CRLF are
            // understood.
            socket->write(interpreter->execute(QString::fromUtf8(line).trimmed(), &quit).toUtf8() + '\n');
            if (quit) {
                socket->flush();
                emit quitRequested();
                // Processing stops at quit, and lines still in the buffer get no answer.
                return;
            }
        }
        // No command is this long: the whole line is refused, whatever follows in it.
        if (session.line.size() > MaxLine) {
            // Only one error is sent per over-long line, however many chunks it spans.
            if (!session.discarding)
                socket->write("error line too long\n");
            session.discarding = true;
            session.line.clear();
        }
    }
}

} // namespace BivSim
