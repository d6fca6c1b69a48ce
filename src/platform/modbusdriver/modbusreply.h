#pragma once

#include <QString>
#include <QVector>

namespace ModbusDriver {
namespace ModbusDriverCore {

// What a decoded reply PDU yields: data on success, else an exception code or a reason.
struct ModbusReply {
    bool ok = false;
    // Modbus exception code of an exception reply, 0 otherwise.
    int exceptionCode = 0;
    QString error;
    QVector<quint16> registers;
    QVector<quint8> bytes;
    QVector<bool> bits;

    static ModbusReply failure(const QString& error)
    {
        ModbusReply reply;
        reply.error = error;
        return reply;
    }
};

} // namespace ModbusDriverCore
} // namespace ModbusDriver
