#pragma once

#include "modbustransport.h"

#include <QAbstractSocket>
#include <QTimer>

class QTcpSocket;

namespace ModbusDriver {
namespace ModbusDriverCore {

// Modbus TCP: MBAP framing with a fresh transaction id per attempt, unit id = Modbus address, and a
// new connection whenever a request finds the old one dropped.
class TcpTransport : public ModbusTransport {
    Q_OBJECT
public:
    explicit TcpTransport(QObject* parent = nullptr);

    bool open(const QModbusSettings& settings, QSerialPort::SerialPortError* error, QString* errorString) override;
    void close() override;
    void send(quint8 unit, const QByteArray& pdu, const QModbusSettings& settings) override;
    void cancel() override;
    int allowanceMs(int, int, const QModbusSettings&) const override { return 0; }
    QString rejection() const override;

    // Dotted quads lose their leading zeros ("127.000.000.001"), which would otherwise read as octal.
    static QString normalizedHost(const QString& address);

private:
    void write(const QByteArray& frame);
    void connectToPeer();
    void onConnected();
    void onReadyRead();
    void onError(QAbstractSocket::SocketError error);
    void onOpenTimeout();
    void breakAttempt(const QString& reason);
    QString peerName() const;

    QTcpSocket* m_socket;
    QModbusSettings m_settings;
    QString m_host;
    QTimer m_openTimer;
    QByteArray m_pending;
    QByteArray m_buffer;
    QString m_rejection;
    quint16 m_transactionId = 0;
    quint8 m_unit = 0;
    bool m_waiting = false;
    bool m_opening = false;
};

} // namespace ModbusDriverCore
} // namespace ModbusDriver
