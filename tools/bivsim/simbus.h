#pragma once

#include "faultplan.h"

#include <QByteArray>
#include <QList>

namespace BivSim {

class SimDevice;

// The BIVs sharing one line, and the fault the line suffers. Turns request frames into reply frames.
class SimBus {
public:
    void addDevice(SimDevice* device) { m_devices.append(device); }
    QList<SimDevice*> devices() const { return m_devices; }
    SimDevice* device(int address) const;
    FaultPlan& faults() { return m_faults; }

    // A request frame with a good CRC: the reply frame, or nothing (another slave's address, a
    // broadcast, or a fault that swallows it).
    QByteArray serveRtu(const QByteArray& frame);
    // A Modbus TCP request: the reply with its MBAP header, or nothing. Unit 0 and 255 address
    // the first BIV, another unit that no BIV has gets exception 11 as from a gateway.
    QByteArray serveTcp(quint16 transactionId, quint8 unit, const QByteArray& pdu);

private:
    QByteArray garbage(int length);

    QList<SimDevice*> m_devices;
    FaultPlan m_faults;
};

} // namespace BivSim
