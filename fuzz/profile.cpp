// A configuration profile file.
#include "fuzzsupport.h"

#include <flowmeter/profiles/profileread.h>

// Every input goes through the same reader set up the same way, and the return value is always 0.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FlowMeter::ProfileRead reader;
    // The version base is set before reading, so every input is read against the same version
    // text.
    reader.setVersionBase(QStringLiteral("19.19"));
    reader.readProfile(QByteArray(reinterpret_cast<const char*>(data), int(size)));
    return 0;
}
