/*
 * Maps fluid codes 0 to 4 to fixed letters in a switch; any other code, negative ones included,
 * gives an empty string.
 */
#include "fluidletter.h"

namespace FlowMeter {

QString fluidLetter(qint64 fluid)
{
    switch (fluid) {
    case 0: return QStringLiteral("В");
    case 1: return QStringLiteral("Г");
    case 2: return QStringLiteral("П");
    case 3: return QStringLiteral("К");
    case 4: return QStringLiteral("ТЖ");
    default: return QString();
    }
}

} // namespace FlowMeter
