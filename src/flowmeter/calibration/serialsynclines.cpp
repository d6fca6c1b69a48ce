/*
 * Wraps a single QSerialPort opened read-only so its control-line states can be polled. The port
 * is kept only after a successful open, so a non-null port means "open". Each failure stores its
 * text for errorString().
 */
#include "serialsynclines.h"

#include <flowmeter/common/portlist.h>

namespace FlowMeter {

SerialSyncLines::SerialSyncLines() = default;

SerialSyncLines::~SerialSyncLines() = default;

bool SerialSyncLines::open(const QString& portName)
{
    // A second open is refused rather than replacing the port already held.
    if (m_port) {
        m_error = tr("The port is already open");
        return false;
    }
    auto port = std::make_unique<QSerialPort>();
    port->setPortName(portName);
    if (!port->open(QIODevice::ReadOnly)) {
        m_error = PortList::openError(portName, port->error(), port->errorString());
        return false;
    }
    m_error.clear();
    m_port = std::move(port);
    return true;
}

void SerialSyncLines::close()
{
    if (m_port)
        m_port->close();
    m_port.reset();
}

bool SerialSyncLines::isOpen() const
{
    return m_port != nullptr;
}

bool SerialSyncLines::readPinoutSignals(QSerialPort::PinoutSignals& pins)
{
    if (!m_port)
        return false;
    // Clearing first means an old error cannot mark this read as failed; only an error raised by
    // pinoutSignals() counts.
    m_port->clearError();
    pins = m_port->pinoutSignals();
    if (m_port->error() == QSerialPort::NoError)
        return true;
    m_error = m_port->errorString();
    return false;
}

QString SerialSyncLines::errorString() const
{
    return m_error;
}

} // namespace FlowMeter
