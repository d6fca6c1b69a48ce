#include "tcptransport.h"

#include "modbusframing.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QTcpSocket>

namespace ModbusDriver {
namespace ModbusDriverCore {

namespace {

constexpr int MinConnectTimeoutMs = 1000;

QSerialPort::SerialPortError toPortError(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::HostNotFoundError:
        return QSerialPort::DeviceNotFoundError;
    case QAbstractSocket::SocketAccessError:
        return QSerialPort::PermissionError;
    case QAbstractSocket::SocketTimeoutError:
        return QSerialPort::TimeoutError;
    default:
        return QSerialPort::OpenError;
    }
}

} // namespace

TcpTransport::TcpTransport(QObject* parent)
    : ModbusTransport(parent)
    , m_socket(new QTcpSocket(this))
{
    // Reserved, and emptied with resize(0) rather than clear(), the reply buffer keeps its memory from one reply
    // to the next instead of being allocated and freed for each.
    m_buffer.reserve(1024);
    m_openTimer.setSingleShot(true);
    connect(&m_openTimer, &QTimer::timeout, this, &TcpTransport::onOpenTimeout);
    connect(m_socket, &QTcpSocket::connected, this, &TcpTransport::onConnected);
    connect(m_socket, &QTcpSocket::readyRead, this, &TcpTransport::onReadyRead);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &TcpTransport::onError);
    connect(m_socket, &QTcpSocket::disconnected, this,
            [this] { breakAttempt(tr("The connection was closed by the peer")); });
}

QString TcpTransport::normalizedHost(const QString& address)
{
    static const QRegularExpression dottedQuad(QStringLiteral("^(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})$"));
    const QString trimmed = address.trimmed();
    const QRegularExpressionMatch match = dottedQuad.match(trimmed);
    if (!match.hasMatch())
        return trimmed;
    QStringList parts;
    for (int i = 1; i <= 4; ++i) {
        const int value = match.captured(i).toInt();
        if (value > 255)
            return QString();
        parts.append(QString::number(value));
    }
    return parts.join(QLatin1Char('.'));
}

bool TcpTransport::open(const QModbusSettings& settings, QSerialPort::SerialPortError* error,
                        QString* errorString)
{
    m_settings = settings;
    m_host = normalizedHost(settings.networkAddress());
    if (m_host.isEmpty() || settings.networkPort() < 1 || settings.networkPort() > 65535) {
        *error = QSerialPort::DeviceNotFoundError;
        *errorString = tr("Invalid network address %1:%2").arg(settings.networkAddress()).arg(settings.networkPort());
        return false;
    }
    m_opening = true;
    m_socket->abort();
    connectToPeer();
    m_openTimer.start(qMax(MinConnectTimeoutMs, settings.timeout()));
    *error = QSerialPort::NoError;
    errorString->clear();
    return true;
}

void TcpTransport::close()
{
    m_opening = false;
    m_openTimer.stop();
    m_waiting = false;
    m_pending.clear();
    m_socket->abort();
}

void TcpTransport::send(quint8 unit, const QByteArray& pdu, const QModbusSettings&)
{
    const QAbstractSocket::SocketState state = m_socket->state();
    const bool underway = state == QAbstractSocket::HostLookupState || state == QAbstractSocket::ConnectingState;
    if (state != QAbstractSocket::ConnectedState && !underway)
        m_socket->abort();
    m_buffer.resize(0);
    m_rejection.clear();
    m_unit = unit;
    ++m_transactionId;
    const QByteArray frame = ModbusFraming::tcpFrame(m_transactionId, unit, pdu);
    m_waiting = true;
    if (state == QAbstractSocket::ConnectedState) {
        write(frame);
        return;
    }
    m_pending = frame;
    if (!underway)
        connectToPeer();
}

void TcpTransport::cancel()
{
    m_waiting = false;
    m_pending.clear();
    // A connection still being made starts afresh with the next attempt.
    if (m_socket->state() != QAbstractSocket::ConnectedState && !m_opening)
        m_socket->abort();
}

QString TcpTransport::rejection() const
{
    if (m_socket->state() != QAbstractSocket::ConnectedState)
        return tr("No connection to %1").arg(peerName());
    if (m_rejection.isEmpty() && !m_buffer.isEmpty())
        return tr("Incomplete reply");
    return m_rejection;
}

void TcpTransport::write(const QByteArray& frame)
{
    m_socket->write(frame);
}

void TcpTransport::connectToPeer()
{
    // Unbuffered: requests go straight to the socket and replies are read straight from it,
    // without Qt's buffers and the notifier churn that costs a pass of the event loop each.
    m_socket->connectToHost(m_host, quint16(m_settings.networkPort()), QIODevice::ReadWrite | QIODevice::Unbuffered);
}

void TcpTransport::onConnected()
{
    // Requests are small and answered one by one: waiting to coalesce them only adds latency.
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    if (m_opening) {
        m_opening = false;
        m_openTimer.stop();
        emit opened();
    }
    if (!m_pending.isEmpty()) {
        write(m_pending);
        m_pending.clear();
    }
}

void TcpTransport::onReadyRead()
{
    // One read per notification: a reply fits easily, and anything left is announced again.
    char chunk[1024];
    const qint64 received = m_socket->read(chunk, sizeof chunk);
    if (received < 0) {
        // An unbuffered socket learns of the peer's close here, without a signal of its own.
        breakAttempt(tr("The connection was closed by the peer"));
        m_socket->abort();
        return;
    }
    m_buffer.append(chunk, int(received));
    while (m_waiting) {
        ModbusFraming::TcpFrame frame = ModbusFraming::takeTcpFrame(m_buffer);
        if (frame.outcome == ModbusFraming::TcpFrame::NeedMore)
            return;
        if (frame.outcome == ModbusFraming::TcpFrame::Corrupt) {
            // The stream has lost its framing; only a new connection can restore it.
            m_buffer.clear();
            breakAttempt(tr("Malformed reply header from %1; the connection is reset").arg(peerName()));
            m_socket->abort();
            return;
        }
        if (frame.transactionId != m_transactionId) {
            m_rejection = tr("Reply to an earlier request (transaction %1)").arg(frame.transactionId);
            continue;
        }
        if (frame.unit != m_unit) {
            m_rejection = tr("Reply from unit %1").arg(frame.unit);
            continue;
        }
        m_waiting = false;
        m_buffer.resize(0);
        emit replyReceived(frame.pdu);
    }
}

void TcpTransport::onError(QAbstractSocket::SocketError error)
{
    if (m_opening) {
        m_opening = false;
        m_openTimer.stop();
        const QString text = m_socket->errorString();
        m_socket->abort();
        emit openFailed(toPortError(error), text);
        return;
    }
    breakAttempt(tr("%1: %2").arg(peerName(), m_socket->errorString()));
}

void TcpTransport::onOpenTimeout()
{
    m_opening = false;
    m_socket->abort();
    emit openFailed(QSerialPort::TimeoutError,
                    tr("Connecting to %1 took longer than %2 ms").arg(peerName()).arg(m_openTimer.interval()));
}

void TcpTransport::breakAttempt(const QString& reason)
{
    m_pending.clear();
    if (!m_waiting)
        return;
    m_waiting = false;
    // Reported from the event loop: the retry must not start inside the socket's own signal.
    const quint16 attempt = m_transactionId;
    QMetaObject::invokeMethod(
        this,
        [this, reason, attempt] {
            if (attempt == m_transactionId)
                emit attemptBroken(reason);
        },
        Qt::QueuedConnection);
}

QString TcpTransport::peerName() const
{
    return QStringLiteral("%1:%2").arg(m_host).arg(m_settings.networkPort());
}

} // namespace ModbusDriverCore
} // namespace ModbusDriver
