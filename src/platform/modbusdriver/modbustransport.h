#pragma once

#include "qmodbussettings.h"

#include <QByteArray>
#include <QObject>
#include <QSerialPort>

namespace ModbusDriver {
namespace ModbusDriverCore {

// The link under a connection: carries one request at a time and hands back the reply PDU meant for it.
// Everything runs on the owner's thread, driven by the port's signals and timers; nothing waits.
class ModbusTransport : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // False, with the error and its text, when the link cannot be opened. A TCP link opens
    // asynchronously: true means the attempt started and opened() or openFailed() follows.
    virtual bool open(const QModbusSettings& settings, QSerialPort::SerialPortError* error, QString* errorString) = 0;
    virtual void close() = 0;
    // Sends one request; an earlier request still waiting for its reply is forgotten.
    virtual void send(quint8 unit, const QByteArray& pdu, const QModbusSettings& settings) = 0;
    // Forgets the outstanding request (its time is up).
    virtual void cancel() = 0;
    // Time the request and its reply of the given PDU sizes need on the line besides the timeout.
    virtual int allowanceMs(int requestPduSize, int replyPduSize, const QModbusSettings& settings) const = 0;
    // Why the bytes received for the outstanding request were not taken; empty when none came.
    virtual QString rejection() const = 0;
    // State of the device's process port; only a serial line has a wire for it.
    virtual void setDebugPort(bool) {}
    // True while the request handed to send() still waits for the line (a serial line's silence);
    // frameSent() follows once it is out.
    virtual bool isFrameWaiting() const { return false; }

signals:
    void frameSent();
    void replyReceived(const QByteArray& pdu);
    // The outstanding request cannot be answered any more (connection dropped or refused).
    void attemptBroken(const QString& reason);
    void opened();
    void openFailed(QSerialPort::SerialPortError error, const QString& errorString);
    // The link is gone for good (serial device removed).
    void lost(const QString& reason);
};

} // namespace ModbusDriverCore
} // namespace ModbusDriver
