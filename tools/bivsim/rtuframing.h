#pragma once

#include <QByteArray>

namespace BivSim {
namespace RtuFraming {

// Length of the request frame (address to CRC) at the start of a receive buffer: -1 when more
// bytes are needed to tell, 0 for a function whose frame only the line's silence can end.
int requestLength(const QByteArray& buffer);

// The 3.5-character silence between frames (11 bits a character; fixed 1750 µs above 19200 bit/s).
int silenceMicroseconds(int baud);
// What a request and its reply take on the line, with the silence before the reply.
qint64 lineMicroseconds(int requestBytes, int replyBytes, int baud);

} // namespace RtuFraming
} // namespace BivSim
