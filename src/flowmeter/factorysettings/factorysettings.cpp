#include "factorysettings.h"

namespace FlowMeter {

FactorySettings::FactorySettings(QWidget* parent)
    : DevicePage(parent)
{
    setObjectName(QStringLiteral("FactorySettings"));
}

} // namespace FlowMeter
