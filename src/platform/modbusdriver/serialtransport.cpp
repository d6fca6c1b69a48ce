#include "serialtransport.h"

#include "frametimer.h"
#include "modbusframing.h"

#include <QFileInfo>

#include <cmath>

namespace ModbusDriver {
namespace ModbusDriverCore {

namespace {

constexpr int RtuOverhead = 3; // address and CRC around the PDU
constexpr int MaxBufferedBytes = 4096;

int toMs(double microseconds)
{
    return int(std::ceil(microseconds / 1000.0));
}

bool isPortLost(QSerialPort::SerialPortError error)
{
    return error == QSerialPort::ResourceError || error == QSerialPort::ReadError
        || error == QSerialPort::WriteError;
}

// The device node behind a port name or path; a link to a vanished pseudo-terminal counts as gone.
bool deviceExists(const QString& portName)
{
    return QFileInfo::exists(portName.startsWith(QLatin1Char('/')) ? portName : QStringLiteral("/dev/") + portName);
}

// A pseudo-terminal can report a read of nothing as a read error while its other end is alive;
// only a run of such reports in a short time means the port is gone.
constexpr int TransientErrorLimit = 20;
constexpr qint64 TransientErrorWindowNs = 200 * 1000 * 1000;

} // namespace

SerialTransport::SerialTransport(QObject* parent)
    : ModbusTransport(parent)
    , m_port(new QSerialPort(this))
    , m_sendTimer(new FrameTimer(this))
{
    m_dtrTimer.setSingleShot(true);
    m_dtrTimer.setTimerType(Qt::PreciseTimer);
    m_clock.start();
    connect(m_sendTimer, &FrameTimer::timeout, this, &SerialTransport::writeFrame);
    connect(&m_dtrTimer, &QTimer::timeout, this, [this] { setLine(Dtr, false); });
    connect(m_port, &QSerialPort::readyRead, this, &SerialTransport::onReadyRead);
    connect(m_port, &QSerialPort::errorOccurred, this, &SerialTransport::onError);
}

double SerialTransport::characterTimeUs(const QModbusSettings& settings)
{
    const double stopBits = settings.portStopBits() == QSerialPort::OneAndHalfStop ? 1.5
        : settings.portStopBits() == QSerialPort::TwoStop                          ? 2.0
                                                                                   : 1.0;
    const int parityBits = settings.portParity() == QSerialPort::NoParity ? 0 : 1;
    const double bits = 1 + settings.portDataBits() + parityBits + stopBits;
    return bits * 1e6 / qMax(1, settings.portBaudRate());
}

int SerialTransport::silenceUs(const QModbusSettings& port, int interFrameDelayUs)
{
    // Above 19200 bit/s the 3.5-character silence is fixed at 1750 us.
    const int t35 = port.portBaudRate() > 19200 ? 1750 : int(std::ceil(3.5 * characterTimeUs(port)));
    return qMax(t35, interFrameDelayUs);
}

bool SerialTransport::open(const QModbusSettings& settings, QSerialPort::SerialPortError* error,
                           QString* errorString)
{
    m_settings = settings;
    ++m_session;
    m_lost = false;
    m_transientErrors = 0;
    m_waiting = false;
    m_buffer.clear();
    m_port->setPortName(settings.portName());
    m_port->setBaudRate(settings.portBaudRate());
    m_port->setDataBits(QSerialPort::DataBits(settings.portDataBits()));
    m_port->setParity(QSerialPort::Parity(settings.portParity()));
    m_port->setStopBits(QSerialPort::StopBits(settings.portStopBits()));
    m_port->setFlowControl(QSerialPort::NoFlowControl);
    if (!m_port->open(QIODevice::ReadWrite)) {
        *error = m_port->error();
        *errorString = m_port->errorString();
        m_port->clearError();
        return false;
    }
    if (settings.enableDTR())
        setLine(Dtr, false);
    if (settings.enableRTS())
        setDebugPort(m_debugPort);
    m_lineFreeAtNs = m_clock.nsecsElapsed();
    *error = QSerialPort::NoError;
    errorString->clear();
    return true;
}

void SerialTransport::close()
{
    cancel();
    ++m_session;
    if (m_port->isOpen())
        m_port->close();
}

void SerialTransport::send(quint8 unit, const QByteArray& pdu, const QModbusSettings& settings)
{
    // Whatever arrived since the last reply belongs to no request of ours.
    m_port->readAll();
    m_buffer.clear();
    m_rejection.clear();
    m_slave = unit;
    m_frame = ModbusFraming::rtuFrame(unit, pdu);
    m_waiting = true;
    m_silenceUs = silenceUs(m_settings, settings.interFrameDelay());
    m_transmitterReadyAtNs = 0;
    if (m_settings.enableDTR()) {
        setLine(Dtr, true);
        m_transmitterReadyAtNs = m_clock.nsecsElapsed() + qint64(m_settings.DTRDelay()) * 1000000;
    }
    scheduleFrame();
}

// The silence is counted from the last byte on the line, so the time spent on the reply since then already
// counts toward it: the frame goes out at the later of now and the end of the silence (and of the DTR delay).
void SerialTransport::scheduleFrame()
{
    const qint64 waitUs =
        qMax(m_silenceUs - sinceLineActivityUs(), (m_transmitterReadyAtNs - m_clock.nsecsElapsed()) / 1000);
    if (waitUs <= 0)
        writeFrame();
    else
        m_sendTimer->start(waitUs);
}

void SerialTransport::writeFrame()
{
    if (!m_port->isOpen() || !m_waiting)
        return;
    m_port->write(m_frame);
    // Out now rather than from the port's write notifier on a later pass of the event loop.
    m_port->flush();
    const double wireUs = m_frame.size() * characterTimeUs(m_settings);
    m_lineFreeAtNs = m_clock.nsecsElapsed() + qint64(wireUs * 1000);
    if (m_settings.enableDTR())
        m_dtrTimer.start(toMs(wireUs));
    emit frameSent();
}

bool SerialTransport::isFrameWaiting() const
{
    return m_waiting && m_sendTimer->isActive();
}

void SerialTransport::cancel()
{
    m_waiting = false;
    m_sendTimer->stop();
    if (m_dtrTimer.isActive()) {
        m_dtrTimer.stop();
        setLine(Dtr, false);
    }
}

int SerialTransport::allowanceMs(int requestPduSize, int replyPduSize, const QModbusSettings& settings) const
{
    const double wireUs = (requestPduSize + replyPduSize + 2 * RtuOverhead) * characterTimeUs(m_settings);
    const double dtrUs = m_settings.enableDTR() ? m_settings.DTRDelay() * 1000.0 : 0.0;
    return toMs(wireUs + qMax(dtrUs, double(silenceUs(m_settings, settings.interFrameDelay()))));
}

void SerialTransport::setDebugPort(bool on)
{
    m_debugPort = on;
    if (m_port->isOpen() && m_settings.enableRTS())
        setLine(Rts, on ? m_settings.RTSPolarity() : !m_settings.RTSPolarity());
}

void SerialTransport::setLine(Line line, bool level)
{
    // A port without modem lines (a pseudo-terminal) refuses; the link works without them.
    const bool applied = line == Rts ? m_port->setRequestToSend(level) : m_port->setDataTerminalReady(level);
    if (!applied)
        m_port->clearError();
    emit lineSet(line, level, applied);
}

void SerialTransport::onReadyRead()
{
    const QByteArray data = m_port->readAll();
    m_lineFreeAtNs = qMax(m_lineFreeAtNs, m_clock.nsecsElapsed());
    if (!m_waiting)
        return;
    if (m_sendTimer->isActive()) {
        // Bytes while our frame waits for its silence: the line was not silent, so the silence starts again,
        // and they answer no request of ours (it is not out yet), whatever they look like.
        m_sendTimer->stop();
        scheduleFrame();
        return;
    }
    m_buffer.append(data);
    if (m_buffer.size() > MaxBufferedBytes)
        m_buffer.remove(0, m_buffer.size() - MaxBufferedBytes / 2);
    const ModbusFraming::RtuScan scan = ModbusFraming::scanRtu(m_buffer, m_slave);
    if (scan.start < 0) {
        m_rejection = scan.rejection;
        return;
    }
    m_waiting = false;
    const QByteArray pdu = m_buffer.mid(scan.start + 1, scan.length - RtuOverhead);
    m_buffer.clear();
    emit replyReceived(pdu);
}

void SerialTransport::onError(QSerialPort::SerialPortError error)
{
    if (!isPortLost(error) || m_lost || !m_port->isOpen())
        return;
    if (error != QSerialPort::ResourceError && deviceExists(m_settings.portName())) {
        const qint64 now = m_clock.nsecsElapsed();
        if (now - m_transientSinceNs > TransientErrorWindowNs) {
            m_transientSinceNs = now;
            m_transientErrors = 0;
        }
        if (++m_transientErrors < TransientErrorLimit) {
            m_port->clearError();
            return;
        }
    }
    // Closing at once also stops the notifier that would report the dead device again and again.
    m_lost = true;
    cancel();
    m_port->close();
    // Reported from the event loop: receivers may reopen the port, which must not happen inside
    // the port's own signal.
    const QString reason = tr("The serial port %1 was lost (unplugged or failed)").arg(m_settings.portName());
    const int session = m_session;
    QMetaObject::invokeMethod(
        this,
        [this, reason, session] {
            if (session == m_session)
                emit lost(reason);
        },
        Qt::QueuedConnection);
}

qint64 SerialTransport::sinceLineActivityUs() const
{
    return (m_clock.nsecsElapsed() - m_lineFreeAtNs) / 1000;
}

} // namespace ModbusDriverCore
} // namespace ModbusDriver
