// The simulator's control port: lines of commands to one interpreter, cut as the port cuts them.
#include "simrig.h"

#include <controlinterpreter.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SimRig rig;
    BivSim::ControlInterpreter interpreter(&rig.bus);
    const QByteArray input(reinterpret_cast<const char*>(data), int(size));
    for (const QByteArray& line : input.split('\n')) {
        bool quit = false;
        rig.now += 1000;
        interpreter.execute(QString::fromUtf8(line).trimmed(), &quit);
        if (quit)
            break;
    }
    return 0;
}
