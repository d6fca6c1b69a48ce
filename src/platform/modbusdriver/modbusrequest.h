#pragma once

#include "modbusreply.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QVector>

namespace ModbusDriver {
namespace ModbusDriverCore {

// One request as the codec sees it: the fields of its PDU and the rules its reply must follow.
// File records use the BIV's convention: recordNumber and recordLength count bytes, so register i
// of a file is record 2*i and a length of L bytes carries L/2 registers.
struct ModbusRequest {
    Q_DECLARE_TR_FUNCTIONS(ModbusRequest)

public:
    int function = 0;
    quint16 address = 0;
    // Number of coils or registers read or written.
    quint16 count = 0;
    // FC6 (one value), FC16 and FC21 payload.
    QVector<quint16> registers;
    // FC5 (one value) and FC15 payload.
    QVector<bool> bits;
    quint8 referenceType = 6;
    quint16 fileNumber = 0;
    quint16 recordNumber = 0;
    quint16 recordLength = 0;

    // Empty when the request fits a frame and its payload matches its counts, else the reason.
    QString validate() const;
    QByteArray pdu() const;
    // Size of the PDU of a successful reply, used for the wire-time allowance on slow lines.
    int replyPduLength() const;
    ModbusReply decodeReply(const QByteArray& pdu) const;

    static QString exceptionText(int code);

private:
    ModbusReply decodeBits(const QByteArray& pdu) const;
    ModbusReply decodeRegisters(const QByteArray& pdu) const;
    ModbusReply decodeEcho(const QByteArray& pdu) const;
    ModbusReply decodeSlaveId(const QByteArray& pdu) const;
    ModbusReply decodeFileRead(const QByteArray& pdu) const;
    ModbusReply decodeFileWrite(const QByteArray& pdu) const;
};

} // namespace ModbusDriverCore
} // namespace ModbusDriver
