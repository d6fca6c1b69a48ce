#pragma once

#include "fuzzsupport.h"

#include <eepromlayout.h>
#include <simbus.h>
#include <simdevice.h>
#include <tagbasemanager/basetag.h>
#include <tagbasemanager/tagbaseloader.h>

#include <cstdlib>
#include <memory>

// One simulated BIV at address 1 on a bus, built afresh for every input so that no run depends on the
// one before; the tag base and the layout are loaded once.
class SimRig {
public:
    SimRig()
    {
        static const Shared shared;
        device = std::make_unique<BivSim::SimDevice>(shared.base.get(), &shared.layout, 1, identity(),
                                                     QHash<QString, QString>(), [this] { return now; });
        bus.addDevice(device.get());
    }

    qint64 now = 0;
    std::unique_ptr<BivSim::SimDevice> device;
    BivSim::SimBus bus;

private:
    struct Shared {
        Shared()
        {
            QString error;
            base.reset(TagBaseManager::TagBaseLoader::loadFile(
                FuzzSupport::configFile(QStringLiteral("tagbasemanager/base_v19.19.xml")), &error));
            if (!base ||
                !layout.load(FuzzSupport::configFile(QStringLiteral("flowmeter/eeprom/eeprom_configuration_19.19.xml")),
                             QStringLiteral("19.19"), &error))
                std::abort();
        }
        std::unique_ptr<TagBaseManager::BaseTag> base;
        BivSim::EepromLayout layout;
    };

    static BivSim::Identity identity()
    {
        BivSim::Identity identity;
        identity.serial = 190001;
        identity.firmware = 0x1313;
        identity.hardware = 0x0203;
        return identity;
    }
};
