#pragma once

#include "qmodbussettings.h"

#include <QObject>
#include <QVector>

namespace ModbusDriver {
namespace ModbusDriverCore {

// One queued request. The connection fills in the reply and emits every result signal that fits the
// request; the receiver connects the one it needs and releases the transaction with setStatus(Released).
class IModbusTransaction : public QObject {
    Q_OBJECT
public:
    // Higher numbers go first; within one priority requests keep their order.
    enum Priority { Lowest = 0, Low = 1, Normal = 2, High = 3, Highest = 4 };
    enum Status { Created = 0, Queued = 1, Executing = 2, Done = 3, Failed = 4, Released = 5 };
    enum Function {
        ReadCoils = 1, ReadDiscreteInputs = 2, ReadHoldingRegisters = 3, ReadInputRegisters = 4,
        WriteSingleCoil = 5, WriteSingleRegister = 6, WriteMultipleCoils = 15, WriteMultipleRegisters = 16,
        ReportSlaveId = 17, ReadFileRecord = 20, WriteFileRecord = 21
    };

    int transactionID() const { return m_id; }
    int priority() const { return m_priority; }
    Function function() const { return m_function; }
    int status() const { return m_status; }
    // Released deletes the transaction: right after its result signals when released from one of
    // their (directly connected) slots, else from the event loop. It must not be used afterwards.
    void setStatus(int status);

    const QModbusSettings& settings() const { return m_settings; }
    quint16 address() const { return m_address; }
    quint16 count() const { return m_count; }

    // Reply data, valid once the result signals were emitted.
    bool isOk() const { return m_ok; }
    QVector<quint16> registers() const { return m_registers; }
    QVector<quint8> bytes() const { return m_bytes; }
    QVector<bool> bits() const { return m_bits; }
    QString errorString() const { return m_errorString; }
    // Modbus exception code of the reply, 0 when there was none.
    int exceptionCode() const { return m_exceptionCode; }
    int attempts() const { return m_attempts; }

signals:
    void transactionExecutionEnded(bool isOk);
    void transactionExecutionEnded(bool isOk, int transactionId);
    void transactionExecutionEnded(bool isOk, QVector<quint16> registers);
    void transactionExecutionEnded(bool isOk, QVector<quint16> registers, int transactionId);
    void transactionExecutionEnded(bool isOk, QVector<quint8> bytes);
    void transactionExecutionEnded(bool isOk, QVector<bool> bits);

protected:
    friend class ModbusConnection;
    IModbusTransaction(Function function, const QModbusSettings& settings, int priority, QObject* parent = nullptr);

    int m_id = 0;
    int m_priority = Normal;
    Function m_function;
    int m_status = Created;
    QModbusSettings m_settings;
    quint16 m_address = 0;
    quint16 m_count = 0;
    // Request payload.
    QVector<quint16> m_writeRegisters;
    QVector<bool> m_writeBits;
    quint16 m_fileNumber = 0;
    quint16 m_recordNumber = 0;
    quint16 m_recordLength = 0;
    quint8 m_referenceType = 6;
    // Reply.
    bool m_ok = false;
    QVector<quint16> m_registers;
    QVector<quint8> m_bytes;
    QVector<bool> m_bits;
    QString m_errorString;
    int m_exceptionCode = 0;
    int m_attempts = 0;
    // True while the result signals go out: a release then is carried out right after them.
    bool m_delivering = false;
};

} // namespace ModbusDriverCore
} // namespace ModbusDriver
