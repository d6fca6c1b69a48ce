// The Report Slave ID reply of a device found by the search.
#include "fuzzsupport.h"

#include <flowmeter/searchdevice/deviceidentity.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QVector<quint8> reply(static_cast<int>(size));
    for (size_t i = 0; i < size; ++i)
        reply[int(i)] = data[i];
    FlowMeter::DeviceIdentity identity;
    if (FlowMeter::DeviceIdentity::decode(reply, &identity, QStringLiteral("KORVAT-RV"))) {
        FlowMeter::DeviceIdentity::softwareVersionText(identity.softwareVersion);
        FlowMeter::DeviceIdentity::hardwareVersionText(identity.hardwareVersion, identity.softwareVersion);
    }
    return 0;
}
