/*
 * Routes decoded requests to the simulated devices and frames their replies for RTU or TCP. For
 * each reply, the fault plan chooses to answer normally, stay silent, send exception 4, corrupt
 * the CRC or send random bytes. RTU broadcasts and RTU requests for an unknown address return
 * before any fault is drawn. Every TCP request draws one fault.
 */
#include "simbus.h"
#include "requesthandler.h"
#include "simdevice.h"

#include <modbusdriver/modbusframing.h>

#include <QRandomGenerator>

namespace BivSim {

using ModbusDriver::ModbusDriverCore::ModbusFraming;

namespace {
const int GatewayTargetFailed = 11;
}

SimDevice* SimBus::device(int address) const
{
    for (SimDevice* d : m_devices) {
        if (d->address() == address)
            return d;
    }
    return nullptr;
}

QByteArray SimBus::garbage(int length)
{
    // At least 4 bytes, so even an empty reply is replaced by noise.
    QByteArray bytes(qMax(length, 4), '\0');
    for (char& b : bytes)
        b = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

QByteArray SimBus::serveRtu(const QByteArray& frame)
{
    const quint8 address = quint8(frame.at(0));
    // Drops the address byte and the two CRC bytes.
    const QByteArray pdu = frame.mid(1, frame.size() - 3);
    if (address == 0) {
        // Every device carries out a broadcast, and none replies.
        for (SimDevice* d : qAsConst(m_devices))
            RequestHandler::handle(*d, pdu);
        return QByteArray();
    }
    SimDevice* d = device(address);
    if (!d)
        return QByteArray();
    QByteArray reply = RequestHandler::handle(*d, pdu);
    switch (m_faults.next()) {
    case FaultPlan::Answer:
        return ModbusFraming::rtuFrame(address, reply);
    case FaultPlan::Silence:
        return QByteArray();
    case FaultPlan::ExceptionReply:
        return ModbusFraming::rtuFrame(address, RequestHandler::exception(quint8(pdu.at(0)), SimDevice::DeviceFailure));
    case FaultPlan::BadCrc:
        reply = ModbusFraming::rtuFrame(address, reply);
        // Inverting the last CRC byte (e.g. 0x12 to 0xED) makes the receiver's CRC check fail.
        reply[reply.size() - 1] = char(~quint8(reply.at(reply.size() - 1)));
        return reply;
    case FaultPlan::Garbage:
        return garbage(reply.size() + 3);
    }
    return QByteArray();
}

QByteArray SimBus::serveTcp(quint16 transactionId, quint8 unit, const QByteArray& pdu)
{
    // Units 0 and 255 go to the first device. With no devices the result is nullptr, which
    // produces exception 11.
    SimDevice* d = (unit == 0 || unit == 255) && !m_devices.isEmpty() ? m_devices.first() : device(unit);
    const quint8 function = pdu.isEmpty() ? 0 : quint8(pdu.at(0));
    QByteArray reply = d ? RequestHandler::handle(*d, pdu) : RequestHandler::exception(function, GatewayTargetFailed);
    switch (m_faults.next()) {
    case FaultPlan::Answer:
        return ModbusFraming::tcpFrame(transactionId, unit, reply);
    case FaultPlan::Silence:
        return QByteArray();
    case FaultPlan::ExceptionReply:
        return ModbusFraming::tcpFrame(transactionId, unit, RequestHandler::exception(function, SimDevice::DeviceFailure));
    case FaultPlan::BadCrc:
    case FaultPlan::Garbage: {
        // TCP has no CRC: both faults send a header that cannot be MBAP.
        QByteArray bytes = garbage(reply.size() + 7);
        // Byte 2 is the high byte of the MBAP protocol identifier, which must be 0. Setting it to
        // 0xFF makes the header invalid.
        bytes[2] = char(0xFF);
        return bytes;
    }
    }
    return QByteArray();
}

} // namespace BivSim
