/*
 * Builds and parses the two Modbus wire framings. For RTU, scanRtu walks a receive buffer one
 * offset at a time. It uses replyPduLength to size each candidate frame and checks its CRC. It
 * also keeps the reason why the latest candidate was refused. For TCP, takeTcpFrame consumes one
 * whole MBAP frame from the front of a buffer per call. The CRC lookup table is built on the first
 * crc16 call and reused afterwards.
 */
#include "modbusframing.h"

#include <array>

namespace ModbusDriver {
namespace ModbusDriverCore {

namespace {

constexpr int MbapHeaderSize = 7;
// Bounds the MBAP length field to at most 254 (unit byte plus PDU).
constexpr int MaxPduSize = 253;

// Entry i is the remainder of byte i after eight shift-and-xor steps, so crc16 needs one lookup
// per data byte.
std::array<quint16, 256> makeCrcTable()
{
    std::array<quint16, 256> table{};
    for (int i = 0; i < 256; ++i) {
        quint16 crc = quint16(i);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
        table[size_t(i)] = crc;
    }
    return table;
}

quint8 byteAt(const char* data, int index)
{
    return quint8(data[index]);
}

} // namespace

quint16 ModbusFraming::crc16(const QByteArray& data)
{
    return crc16(data.constData(), data.size());
}

quint16 ModbusFraming::crc16(const char* data, int length)
{
    static const std::array<quint16, 256> table = makeCrcTable();
    quint16 crc = 0xFFFF;
    for (int i = 0; i < length; ++i)
        crc = quint16((crc >> 8) ^ table[(crc ^ byteAt(data, i)) & 0xFF]);
    return crc;
}

QByteArray ModbusFraming::rtuFrame(quint8 slave, const QByteArray& pdu)
{
    QByteArray frame;
    frame.reserve(pdu.size() + 3);
    frame.append(char(slave));
    frame.append(pdu);
    const quint16 crc = crc16(frame);
    frame.append(char(crc & 0xFF));
    // The CRC goes out low byte first, then high byte.
    frame.append(char(crc >> 8));
    return frame;
}

int ModbusFraming::replyPduLength(const char* pdu, int available)
{
    if (available < 1)
        return -1;
    const int code = byteAt(pdu, 0);
    // Exception replies are always the function code and one exception code: 2 bytes.
    if (code & 0x80)
        return 2;
    switch (code) {
    case 5:
    case 6:
    case 15:
    case 16:
        // Write replies echo the function, address and value or count: 5 bytes.
        return 5;
    case 1:
    case 2:
    case 3:
    case 4:
    case 17:
    case 20:
    case 21:
        // Byte-count replies are the function, the count byte and that many bytes. For example, a
        // count of 6 gives 8.
        return available < 2 ? -1 : 2 + byteAt(pdu, 1);
    default:
        // A 0 makes scanRtu treat this offset as noise and move on.
        return 0;
    }
}

ModbusFraming::RtuScan ModbusFraming::scanRtu(const QByteArray& buffer, quint8 slave)
{
    RtuScan scan;
    const char* data = buffer.constData();
    const int size = buffer.size();
    // Offsets with fewer than four bytes left after them are never tried.
    for (int i = 0; i + 4 <= size; ++i) {
        const int pduLength = replyPduLength(data + i + 1, size - i - 1);
        if (pduLength <= 0) {
            continue;
        }
        const int frameLength = 1 + pduLength + 2;
        if (i + frameLength > size) {
            // An incomplete frame from our slave is noted only if nothing else has been noted,
            // because more bytes may still arrive.
            if (byteAt(data, i) == slave && scan.rejection.isEmpty())
                scan.rejection = tr("Incomplete reply");
            continue;
        }
        const quint16 crc = quint16(byteAt(data, i + frameLength - 2) | byteAt(data, i + frameLength - 1) << 8);
        if (crc16(data + i, frameLength - 2) != crc) {
            // CRC failures count only for our slave's address; for any other address the byte is
            // treated as noise.
            if (byteAt(data, i) == slave)
                scan.rejection = tr("CRC error in the reply");
            continue;
        }
        if (byteAt(data, i) != slave) {
            scan.rejection = tr("Reply from slave address %1").arg(byteAt(data, i));
            // A valid frame from another slave is skipped whole: with the loop's ++i, the scan
            // resumes on the byte right after it.
            i += frameLength - 1;
            continue;
        }
        scan.start = i;
        scan.length = frameLength;
        return scan;
    }
    // An empty buffer leaves the rejection empty, meaning no bytes came.
    if (scan.rejection.isEmpty() && size > 0)
        scan.rejection = tr("Unreadable bytes instead of a reply");
    return scan;
}

QByteArray ModbusFraming::tcpFrame(quint16 transactionId, quint8 unit, const QByteArray& pdu)
{
    // The header in one piece: byte-wise appends cost a check and a terminator each, on every request.
    const int length = pdu.size() + 1;
    // MBAP header: big-endian transaction id, protocol id 0, then length counting the unit byte
    // plus the PDU (a 5-byte PDU gives 6), then the unit.
    const char header[MbapHeaderSize] = {char(transactionId >> 8), char(transactionId & 0xFF), 0,         0,
                                         char(length >> 8),        char(length & 0xFF),        char(unit)};
    QByteArray frame;
    frame.reserve(MbapHeaderSize + pdu.size());
    frame.append(header, MbapHeaderSize);
    frame.append(pdu);
    return frame;
}

ModbusFraming::TcpFrame ModbusFraming::takeTcpFrame(QByteArray& buffer)
{
    TcpFrame frame;
    // Too short for a header: NeedMore, with the buffer left untouched.
    if (buffer.size() < MbapHeaderSize)
        return frame;
    const char* data = buffer.constData();
    const int protocol = byteAt(data, 2) << 8 | byteAt(data, 3);
    const int length = byteAt(data, 4) << 8 | byteAt(data, 5);
    // A length of at least 2 covers the unit byte and a function code. Corrupt also leaves the
    // buffer untouched, so the caller must deal with the bytes.
    if (protocol != 0 || length < 2 || length > MaxPduSize + 1) {
        frame.outcome = TcpFrame::Corrupt;
        return frame;
    }
    // The length counts from byte 6 on, so the whole frame is 6 + length bytes.
    if (buffer.size() < 6 + length)
        return frame;
    frame.outcome = TcpFrame::Frame;
    frame.transactionId = quint16(byteAt(data, 0) << 8 | byteAt(data, 1));
    frame.unit = byteAt(data, 6);
    // The PDU starts after the unit byte and excludes it.
    frame.pdu = buffer.mid(MbapHeaderSize, length - 1);
    buffer.remove(0, 6 + length);
    return frame;
}

} // namespace ModbusDriverCore
} // namespace ModbusDriver
