#pragma once

#include "modbustransport.h"

#include <QElapsedTimer>
#include <QTimer>

namespace ModbusDriver {
namespace ModbusDriverCore {

class FrameTimer;

// Modbus RTU on a serial port: frame silence, CRC check and resynchronisation, and the RS-485
// direction (DTR) and process-port (RTS) control lines.
class SerialTransport : public ModbusTransport {
    Q_OBJECT
public:
    enum Line { Rts, Dtr };
    Q_ENUM(Line)

    explicit SerialTransport(QObject* parent = nullptr);

    bool open(const QModbusSettings& settings, QSerialPort::SerialPortError* error, QString* errorString) override;
    void close() override;
    void send(quint8 unit, const QByteArray& pdu, const QModbusSettings& settings) override;
    void cancel() override;
    int allowanceMs(int requestPduSize, int replyPduSize, const QModbusSettings& settings) const override;
    QString rejection() const override { return m_rejection; }
    void setDebugPort(bool on) override;
    bool isFrameWaiting() const override;

    // Time of one character and the silence that must separate two frames, in microseconds: the
    // inter-frame delay, never less than 3.5 characters.
    static double characterTimeUs(const QModbusSettings& port);
    static int silenceUs(const QModbusSettings& port, int interFrameDelayUs);

signals:
    // Every change of a control line; `applied` is false where the port has no modem lines.
    void lineSet(SerialTransport::Line line, bool level, bool applied);

private:
    void setLine(Line line, bool level);
    void scheduleFrame();
    void writeFrame();
    void onReadyRead();
    void onError(QSerialPort::SerialPortError error);
    qint64 sinceLineActivityUs() const;

    QSerialPort* m_port;
    QModbusSettings m_settings;
    FrameTimer* m_sendTimer;
    QTimer m_dtrTimer;
    QElapsedTimer m_clock;
    qint64 m_lineFreeAtNs = 0;
    // The frame waiting to go out needs this much silence, and the transmitter enabled until then (0: no DTR).
    qint64 m_silenceUs = 0;
    qint64 m_transmitterReadyAtNs = 0;
    QByteArray m_frame;
    QByteArray m_buffer;
    QString m_rejection;
    quint8 m_slave = 0;
    bool m_waiting = false;
    bool m_debugPort = false;
    bool m_lost = false;
    int m_transientErrors = 0;
    qint64 m_transientSinceNs = 0;
    // Tells a loss reported late from one reported for the current opening.
    int m_session = 0;
};

} // namespace ModbusDriverCore
} // namespace ModbusDriver
