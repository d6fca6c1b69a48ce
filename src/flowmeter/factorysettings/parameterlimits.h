#pragma once

#include <QMap>
#include <QString>

namespace FlowMeter {

// Default and editing limits of one factory parameter, from the configuration files.
struct ParameterLimits {
    double defaultValue = 0;
    double min = 0;
    double max = 0;
    int decimals = 0;
};

using LimitsMap = QMap<QString, ParameterLimits>;

} // namespace FlowMeter
