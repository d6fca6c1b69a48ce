/*
 * Declares the value type that carries everything needed to reach one Modbus peer, either RTU over
 * a serial port or TCP over the network, with a default for each field. Getter and setter pairs
 * store each value exactly as given, with no range or enum checks. setModbusSettings replaces the
 * whole set at once, and the equality operators compare every field. Q_DECLARE_METATYPE lets the
 * type travel inside QVariant and queued signals.
 */
#pragma once

#include <QMetaType>
#include <QString>

namespace ModbusDriver {
namespace ModbusDriverCore {

// Connection parameters of one Modbus peer; a plain value copied freely.
// Units: timeout and DTR delay in milliseconds, inter-frame delay in microseconds.
class QModbusSettings {
public:
    // These values go into the plain int type field. Because the setter accepts any int, a value
    // other than 0 or 1 is kept unchanged.
    enum TypeModbus { RTU = 0, TCP = 1 };

    QModbusSettings() = default;

    // Returns an int rather than TypeModbus, so callers compare it against RTU or TCP themselves.
    int typeModbusClient() const { return m_type; }
    void setTypeModbusClient(int type) { m_type = type; }
    // A name such as "ttyUSB0" or "COM3", or a full device path such as "/tmp/korvat-biv".
    QString portName() const { return m_portName; }
    void setPortName(const QString& name) { m_portName = name; }
    int portBaudRate() const { return m_baudRate; }
    void setPortBaudRate(int baud) { m_baudRate = baud; }
    int portDataBits() const { return m_dataBits; }
    void setPortDataBits(int bits) { m_dataBits = bits; }
    // QSerialPort::StopBits: 1 one, 3 one and a half, 2 two.
    int portStopBits() const { return m_stopBits; }
    void setPortStopBits(int bits) { m_stopBits = bits; }
    // QSerialPort::Parity: 0 none, 2 even, 3 odd, 4 space, 5 mark.
    int portParity() const { return m_parity; }
    void setPortParity(int parity) { m_parity = parity; }
    QString networkAddress() const { return m_networkAddress; }
    void setNetworkAddress(const QString& address) { m_networkAddress = address; }
    int networkPort() const { return m_networkPort; }
    void setNetworkPort(int port) { m_networkPort = port; }
    // Unit address placed in each request: the first byte of an RTU frame, or the unit id of a TCP
    // frame.
    int modbusAddress() const { return m_modbusAddress; }
    void setModbusAddress(int address) { m_modbusAddress = address; }
    int interFrameDelay() const { return m_interFrameDelay; }
    void setInterFrameDelay(int microseconds) { m_interFrameDelay = microseconds; }
    int numberOfRetries() const { return m_retries; }
    void setNumberOfRetries(int retries) { m_retries = retries; }
    int timeout() const { return m_timeout; }
    void setTimeout(int milliseconds) { m_timeout = milliseconds; }
    bool enableDTR() const { return m_enableDTR; }
    void setEnableDTR(bool enable) { m_enableDTR = enable; }
    int DTRDelay() const { return m_DTRDelay; }
    void setDTRDelay(int milliseconds) { m_DTRDelay = milliseconds; }
    bool enableRTS() const { return m_enableRTS; }
    void setEnableRTS(bool enable) { m_enableRTS = enable; }
    // Level the RTS line takes while the debug port is switched on. The opposite level is used
    // while it is off, and only when enableRTS is set.
    bool RTSPolarity() const { return m_RTSPolarity; }
    void setRTSPolarity(bool high) { m_RTSPolarity = high; }
    bool enableDebugPortCommand() const { return m_debugPortCommand; }
    void setEnableDebugPortCommand(bool enable) { m_debugPortCommand = enable; }

    // Copy-assigns every field, exactly as operator= does.
    void setModbusSettings(const QModbusSettings& other) { *this = other; }

    bool operator==(const QModbusSettings& o) const;
    // Defined through operator==, so both operators always agree.
    bool operator!=(const QModbusSettings& o) const { return !(*this == o); }

private:
    int m_type = RTU;
    QString m_portName = QStringLiteral("COM1");
    int m_baudRate = 115200;
    int m_dataBits = 8;
    int m_stopBits = 1;
    int m_parity = 0;
    QString m_networkAddress = QStringLiteral("127.0.0.1");
    int m_networkPort = 502;
    int m_modbusAddress = 1;
    // With the defaults of 115200 baud, 8 data bits, no parity and 1 stop bit, a character is 10
    // bits, about 86.8 us. Above 19200 baud the 3.5-character silence is fixed at 1750 us, so this
    // 2000 us delay is the silence actually used.
    int m_interFrameDelay = 2000;
    int m_retries = 3;
    int m_timeout = 500;
    bool m_enableDTR = false;
    // Time DTR is held before the frame is sent, in milliseconds.
    int m_DTRDelay = 30;
    bool m_enableRTS = true;
    bool m_RTSPolarity = true;
    bool m_debugPortCommand = true;
};

} // namespace ModbusDriverCore
} // namespace ModbusDriver

// Registers the type with Qt's meta-type system so it can be stored in a QVariant.
Q_DECLARE_METATYPE(ModbusDriver::ModbusDriverCore::QModbusSettings)
