#pragma once

#include <QByteArray>

namespace BivSim {

class SimDevice;

// Answers one Modbus request PDU the way the BIV does: function codes 1-6, 15, 16, 17, 20 and 21;
// file records count bytes (register i is record 2 * i).
class RequestHandler {
public:
    // The reply PDU; an exception reply for a request the device refuses.
    static QByteArray handle(SimDevice& device, const QByteArray& pdu);
    static QByteArray exception(int function, int code);

private:
    static QByteArray readBits(SimDevice& device, const QByteArray& pdu);
    static QByteArray readRegisters(SimDevice& device, const QByteArray& pdu);
    static QByteArray writeSingle(SimDevice& device, const QByteArray& pdu);
    static QByteArray writeMultipleCoils(SimDevice& device, const QByteArray& pdu);
    static QByteArray writeMultipleRegisters(SimDevice& device, const QByteArray& pdu);
    static QByteArray readFileRecord(SimDevice& device, const QByteArray& pdu);
    static QByteArray writeFileRecord(SimDevice& device, const QByteArray& pdu);
};

} // namespace BivSim
