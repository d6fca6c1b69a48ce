// The EEPROM layout file, as the EEPROM page reads it (with the transfer ranges it derives) and as the
// simulator reads it.
#include "fuzzsupport.h"

#include <eepromlayout.h>
#include <flowmeter/common/configfileloader.h>
#include <flowmeter/eeprom/eepromlayout.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = FuzzSupport::writeInput(QStringLiteral("eeprom_configuration_19.19.xml"), data, size);
    FlowMeter::ConfigFileLoader loader;
    if (loader.load(path, QStringLiteral("eeprom"), QStringLiteral("19.19"))) {
        FlowMeter::EEPROMLayout layout;
        layout.read(loader.root());
        for (int typeFile = 0; typeFile <= 12; ++typeFile) {
            FlowMeter::RecordRange range;
            if (layout.transferRange(typeFile, &range)) {
                // The page's read and write frame sizes.
                FlowMeter::splitRecords(range, 238);
                FlowMeter::splitRecords(range, 244);
            }
        }
    }
    BivSim::EepromLayout simulated;
    QString error;
    if (simulated.load(path, QStringLiteral("19.19"), &error)) {
        int start = 0;
        for (int file = 0; file <= 12; ++file)
            simulated.fileOf(file, &start);
    }
    return 0;
}
