#pragma once

#include "imodbustransaction.h"
#include "qmodbussettings.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSerialPort>
#include <QVector>

namespace ModbusDriver {
namespace ModbusDriverCore {

class ModbusTrafficTap;

// The one Modbus link of the application (RTU on a serial port or TCP). Requests are built here,
// queued by priority and answered through their transactions' signals on the thread of this object.
class ModbusConnection : public QObject {
    Q_OBJECT
public:
    explicit ModbusConnection(QObject* parent = nullptr);
    ~ModbusConnection() override;

    // Opens the port (or connects the socket) described by the settings. The outcome is also
    // reported through launched(); false leaves the connection stopped.
    bool start(const QModbusSettings& settings);
    // Closes the link; transactions still queued fail with a reason. Emits stopped() when it was running.
    void stop();
    bool isRun() const;

    // State of the device's process port as last switched by the user.
    void enableDebugPort(bool enable);
    bool debugPortState() const;

    // Requests. A null settings pointer (or an impossible request) gives nullptr: nothing is sent.
    IModbusTransaction* readCoils(quint16 address, quint16 count, const QModbusSettings* settings, int priority);
    IModbusTransaction* readDiscreteInputs(quint16 address, quint16 count, const QModbusSettings* settings,
                                           int priority);
    IModbusTransaction* readHoldings(quint16 address, quint16 count, const QModbusSettings* settings, int priority);
    IModbusTransaction* readInputRegisters(quint16 address, quint16 count, const QModbusSettings* settings,
                                           int priority);
    IModbusTransaction* writeSingleCoil(quint16 address, bool value, const QModbusSettings* settings, int priority);
    IModbusTransaction* writeSingleRegister(quint16 address, quint16 value, const QModbusSettings* settings,
                                            int priority);
    IModbusTransaction* writeMultipleCoils(quint16 address, const QVector<bool>& values,
                                           const QModbusSettings* settings, int priority);
    IModbusTransaction* writeMultipleRegisters(quint16 address, const QVector<quint16>& values,
                                               const QModbusSettings* settings, int priority);
    // Reply bytes after the function code, starting with the byte count.
    IModbusTransaction* reportSlaveID(const QModbusSettings* settings, int priority);
    // File records: the BIV counts record numbers and lengths in bytes (register i is record 2*i).
    IModbusTransaction* readFileRecord(quint8 referenceType, quint16 fileNumber, quint16 recordNumber,
                                       quint16 recordLength, const QModbusSettings* settings, int priority);
    IModbusTransaction* writeFileRecord(quint8 referenceType, quint16 fileNumber, quint16 recordNumber,
                                        quint16 recordLength, const QVector<quint16>& registers,
                                        const QModbusSettings* settings, int priority);

    // Queues for execution; the connection takes the transactions until their result is emitted.
    void addTransactionExec(IModbusTransaction* transaction);
    void addTransactionExec(const QList<IModbusTransaction*>& transactions);

    int pendingTransactions() const;

    // What the line did since the port was last opened: every frame sent (retries included) and
    // how attempts failed. An exception is the device's answer; other errors are replies that
    // could not be used for another reason (wrong slave, wrong function, incomplete, dropped link).
    struct Counters {
        int requests = 0;
        int timeouts = 0;
        int crcErrors = 0;
        int exceptions = 0;
        int otherErrors = 0;
        // Replies of any kind (exceptions and unusable ones too), timed from the request's send.
        int replies = 0;
        double totalReplyMs = 0;
        double worstReplyMs = 0;
        double meanReplyMs() const { return replies > 0 ? totalReplyMs / replies : 0; }
    };
    Counters counters() const;
    // When the device last answered a request successfully since the port opened; invalid when it has not.
    QDateTime lastAnswerTime() const;
    // Why the last request that failed did so ("No reply within 500 ms", "Modbus exception 2 (...)");
    // empty when none failed since the port opened.
    QString lastError() const;
    // Why the link was last lost by itself (the serial port vanished); empty when it was not.
    QString lostReason() const;

    // Every frame sent and every reply or failed attempt goes to the tap while one is installed
    // (the traffic monitor); without one nothing is recorded. Takes no ownership.
    void setTrafficTap(ModbusTrafficTap* tap);
    ModbusTrafficTap* trafficTap() const;

signals:
    void launched(QSerialPort::SerialPortError error, QString errorString);
    void stopped();
    // The port went away by itself; stopped() follows.
    void lost(QString reason);
    void countersChanged();
    // A transaction's last attempt ended: with a usable reply, an exception (the device's answer) or,
    // exceptionCode 0 and not ok, no answer after its retries. Before its own signals.
    void transactionEnded(bool ok, int exceptionCode);

private:
    class Private;
    Private* d;
};

} // namespace ModbusDriverCore
} // namespace ModbusDriver
