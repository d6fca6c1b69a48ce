// The factory-settings files: order form, limits of the factory settings and environment parameters, DN
// files. Input: a byte choosing the kind, then the file.
#include "fuzzsupport.h"

#include <flowmeter/common/configfileloader.h>
#include <flowmeter/factorysettings/factorysettingsfiles.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const QString path = FuzzSupport::writeInput(QStringLiteral("factory.xml"), data + 1, size - 1);
    FlowMeter::ConfigFileLoader loader;
    switch (data[0] % 3) {
    case 0:
        if (loader.load(path, QStringLiteral("orderform"), QStringLiteral("19.19")))
            FlowMeter::FactorySettingsFiles::readOrderForm(loader.root());
        break;
    case 1:
        if (loader.load(path, QStringLiteral("sens_env_params"), QStringLiteral("19.19")))
            FlowMeter::FactorySettingsFiles::readLimits(loader.root());
        break;
    default:
        if (loader.load(path, QStringLiteral("factorysettings"), QStringLiteral("19.19"))) {
            FlowMeter::FactorySettingsFiles::readLimits(loader.root());
            FlowMeter::FactorySettingsFiles::readDnValues(loader.root());
        }
        break;
    }
    return 0;
}
