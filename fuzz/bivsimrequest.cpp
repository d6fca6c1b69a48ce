// The simulator's request side: RTU request framing and the handler of every function, fed a run of
// requests so that unlocking, writing and file records reach each other. Input: [length][PDU]...
#include "simrig.h"

#include <modbusdriver/modbusframing.h>
#include <rtuframing.h>

using ModbusDriver::ModbusDriverCore::ModbusFraming;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), int(size));
    for (int i = 0; i < input.size(); ++i)
        BivSim::RtuFraming::requestLength(input.mid(i));

    SimRig rig;
    int at = 0;
    while (at < input.size()) {
        const int length = quint8(input.at(at));
        const QByteArray pdu = input.mid(at + 1, length);
        at += 1 + length;
        if (pdu.isEmpty())
            continue;
        rig.now += 1000;
        if (length % 2 == 0)
            rig.bus.serveRtu(ModbusFraming::rtuFrame(1, pdu));
        else
            rig.bus.serveTcp(quint16(at), 1, pdu);
    }
    return 0;
}
