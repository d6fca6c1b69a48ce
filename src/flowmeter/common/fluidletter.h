#pragma once

#include <QString>

namespace FlowMeter {

// The letter of a process fluid code in the names of DN files and EEPROM workbooks (В, Г, П, К, ТЖ for
// codes 0 to 4); empty for an unknown code.
QString fluidLetter(qint64 fluid);

} // namespace FlowMeter
