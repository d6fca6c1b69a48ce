/*
 * Works out RTU request lengths from the function byte, and line timing at 11 bits a character.
 */
#include "rtuframing.h"

namespace BivSim {
namespace RtuFraming {

namespace {
const int BitsPerCharacter = 11;
}

int requestLength(const QByteArray& buffer)
{
    if (buffer.size() < 2)
        return -1;
    const auto byteAt = [&buffer](int i) { return i < buffer.size() ? quint8(buffer.at(i)) : -1; };
    switch (byteAt(1)) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 8:
        return 8;
    case 7: case 11: case 12: case 17:
        return 4;
    case 15:
    case 16:
        // Address, function, start, count, byte count and CRC make 9 bytes around the data: 4 data
        // bytes give 13.
        return byteAt(6) < 0 ? -1 : 9 + byteAt(6);
    case 20:
    case 21:
        return byteAt(2) < 0 ? -1 : 5 + byteAt(2);
    case 22:
        return 10;
    case 23:
        return byteAt(10) < 0 ? -1 : 13 + byteAt(10);
    case 24:
        return 6;
    default:
        return 0;
    }
}

int silenceMicroseconds(int baud)
{
    if (baud <= 0)
        return 0;
    // At 9600 bit/s, 3.5 × 11 × 1000000 / 9600 truncates to 4010 µs.
    return baud > 19200 ? 1750 : int(3.5 * BitsPerCharacter * 1000000.0 / baud);
}

qint64 lineMicroseconds(int requestBytes, int replyBytes, int baud)
{
    if (baud <= 0)
        return 0;
    return qint64(requestBytes + replyBytes) * BitsPerCharacter * 1000000 / baud + silenceMicroseconds(baud);
}

} // namespace RtuFraming
} // namespace BivSim
