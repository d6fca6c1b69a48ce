// The driver's side of a reply: RTU resynchronisation in a noisy buffer, MBAP framing and the decoder of
// each request shape. Input: function selector, address, count, record length, slave, then the bytes.
#include "fuzzsupport.h"

#include <modbusdriver/modbusframing.h>
#include <modbusdriver/modbusrequest.h>

#include <cstdlib>

using ModbusDriver::ModbusDriverCore::ModbusFraming;
using ModbusDriver::ModbusDriverCore::ModbusReply;
using ModbusDriver::ModbusDriverCore::ModbusRequest;

namespace {

const int Functions[] = {1, 2, 3, 4, 5, 6, 15, 16, 17, 20, 21};

// Header bytes: 0 picks the function, 1 and 2 give a big-endian address, 3 the count and 4 the
// record length, e.g. 01 02 gives address 258.
ModbusRequest requestOf(const uint8_t* head)
{
    ModbusRequest request;
    // Taking the selector modulo the 11 codes makes every byte value choose one.
    request.function = Functions[head[0] % (sizeof(Functions) / sizeof(Functions[0]))];
    request.address = quint16(head[1] << 8 | head[2]);
    request.count = head[3];
    request.fileNumber = 1;
    request.recordNumber = request.address;
    // Clearing the low bit keeps the length even, e.g. 7 becomes 6, so function 21 gets 3
    // registers.
    request.recordLength = quint16(head[4] & ~1);
    if (request.function == 5)
        request.bits = {bool(head[3] & 1)};
    if (request.function == 6)
        request.registers = {request.address};
    if (request.function == 15)
        request.bits = QVector<bool>(request.count, true);
    if (request.function == 16)
        request.registers = QVector<quint16>(request.count, 0x1234);
    if (request.function == 21)
        request.registers = QVector<quint16>(request.recordLength / 2, 0x5678);
    return request;
}

// Aborting makes libFuzzer keep the input as a crash.
void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 6)
        return 0;
    const ModbusRequest request = requestOf(data);
    const quint8 slave = data[5];
    const QByteArray bytes(reinterpret_cast<const char*>(data + 6), int(size - 6));

    // The decoder runs only when validation finds no problem.
    if (request.validate().isEmpty()) {
        const ModbusReply reply = request.decodeReply(bytes);
        // A reply taken as good carries exactly what was asked for.
        if (reply.ok && (request.function == 3 || request.function == 4))
            check(reply.registers.size() == request.count);
        if (reply.ok && (request.function == 1 || request.function == 2))
            check(reply.bits.size() == request.count);
        // The record length is in bytes and each register takes two.
        if (reply.ok && request.function == 20)
            check(reply.registers.size() * 2 == request.recordLength);
        // A rejected reply must carry an error text.
        check(reply.ok || !reply.error.isEmpty());
    }

    const ModbusFraming::RtuScan scan = ModbusFraming::scanRtu(bytes, slave);
    // A negative start means no frame for this slave was found.
    if (scan.start >= 0) {
        check(scan.length >= 4 && scan.start + scan.length <= bytes.size());
        check(quint8(bytes.at(scan.start)) == slave);
        const QByteArray frame = bytes.mid(scan.start, scan.length);
        // Rebuilding from the bytes between the slave byte and the last two must give back the
        // same frame.
        check(ModbusFraming::rtuFrame(slave, frame.mid(1, frame.size() - 3)) == frame);
    }

    QByteArray stream = bytes;
    for (;;) {
        const int before = stream.size();
        const ModbusFraming::TcpFrame frame = ModbusFraming::takeTcpFrame(stream);
        if (frame.outcome != ModbusFraming::TcpFrame::Frame)
            break;
        // Each frame taken must shorten the buffer, or the loop would never end.
        check(stream.size() < before);
    }
    return 0;
}
