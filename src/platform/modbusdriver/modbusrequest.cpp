/*
 * Encodes one ModbusRequest into a PDU and checks a reply PDU against it. pdu() writes whatever
 * the fields say and checks no counts, so only validate() ensures that counts, payload sizes and
 * frame limits agree. decodeReply handles exception replies and wrong function codes first, then
 * dispatches to one decoder per function. Each decoder checks every length byte against the
 * request before it reads any data. replyPduLength gives the expected size of a good reply for
 * wire-time budgeting.
 */
#include "modbusrequest.h"

#include <QtEndian>

namespace ModbusDriver {
namespace ModbusDriverCore {

namespace {

// A PDU is at most 253 bytes; these are the payload limits that follow from it.
constexpr int MaxReadBits = 2000;
// Worked limits: a 2000-bit read reply is 2 + 250 bytes and a 125-register one is 2 + 250. A
// 1968-bit or 123-register write request is 6 + 246. A 248-byte file read reply is 4 + 248, and a
// 244-byte file write is 9 + 244 = 253.
constexpr int MaxReadRegisters = 125;
constexpr int MaxWriteBits = 1968;
constexpr int MaxWriteRegisters = 123;
constexpr int MaxFileReadBytes = 248;
constexpr int MaxFileWriteBytes = 244;
// Report Slave ID replies have no fixed size; the BIV's is 18 bytes. Budgeting for the largest
// possible frame would add seconds to every unanswered search step at low speeds.
constexpr int SlaveIdReplyAllowance = 64;

// Big-endian: high byte first.
void putWord(QByteArray& out, quint16 value)
{
    out.append(char(value >> 8));
    out.append(char(value & 0xFF));
}

// Registers go into a buffer grown once, byte by byte through a pointer: appending each byte on its own cost more
// than the rest of a transaction for a long write, and write replies are checked against the request rebuilt.
void putWords(QByteArray& out, const QVector<quint16>& values)
{
    // The buffer is resized once, then each value is written high byte first at the old end.
    const int at = out.size();
    out.resize(at + 2 * values.size());
    auto* p = reinterpret_cast<uchar*>(out.data()) + at;
    for (const quint16 value : values) {
        *p++ = uchar(value >> 8);
        *p++ = uchar(value & 0xFF);
    }
}

// Words of a reply from byte `from` on, read through a pointer into a vector sized once.
QVector<quint16> takeWords(const QByteArray& data, int from, int count)
{
    // Reads 2*count bytes from `from`; the decoders check the PDU size before calling, so the read
    // stays in range.
    QVector<quint16> words(count);
    // Qt swaps a whole run of big-endian words at once (with SIMD where the processor has it).
    qFromBigEndian<quint16>(data.constData() + from, count, words.data());
    return words;
}

quint8 byteAt(const QByteArray& data, int index)
{
    return quint8(data.at(index));
}

QByteArray packBits(const QVector<bool>& bits)
{
    // Bits are packed least significant first. Ten bits give 2 bytes, and bit 9 lands in bit 1 of
    // byte 1; the unused high bits stay 0.
    QByteArray packed((bits.size() + 7) / 8, '\0');
    for (int i = 0; i < bits.size(); ++i) {
        if (bits.at(i))
            packed[i / 8] = char(quint8(packed.at(i / 8)) | (1 << (i % 8)));
    }
    return packed;
}

// Seven bytes: reference type, then file, record and length as big-endian words. FC20 and FC21
// share it, and decodeFileWrite relies on pdu() rebuilding it byte for byte.
QByteArray fileRecordHeader(const ModbusRequest& r)
{
    QByteArray out;
    out.append(char(r.referenceType));
    putWord(out, r.fileNumber);
    putWord(out, r.recordNumber);
    putWord(out, r.recordLength);
    return out;
}

} // namespace

QString ModbusRequest::validate() const
{
    // Both bounds are inclusive.
    auto outOf = [](int value, int low, int high) { return value < low || value > high; };
    switch (function) {
    case 1:
    case 2:
        return outOf(count, 1, MaxReadBits) ? tr("A read of %1 coils does not fit a frame").arg(count) : QString();
    case 3:
    case 4:
        return outOf(count, 1, MaxReadRegisters) ? tr("A read of %1 registers does not fit a frame").arg(count)
                                                 : QString();
    case 5:
        // FC5 and FC6 check only the payload size; count is not used by them.
        return bits.size() == 1 ? QString() : tr("A single coil write needs one value");
    case 6:
        return registers.size() == 1 ? QString() : tr("A single register write needs one value");
    case 15:
        // The payload must also equal count, or the count written into the PDU would not describe
        // the packed data.
        return outOf(bits.size(), 1, MaxWriteBits) || bits.size() != count
            ? tr("A write of %1 coils does not fit a frame").arg(bits.size())
            : QString();
    case 16:
        return outOf(registers.size(), 1, MaxWriteRegisters) || registers.size() != count
            ? tr("A write of %1 registers does not fit a frame").arg(registers.size())
            : QString();
    case 17:
        // Report Slave ID has no fields to check.
        return QString();
    case 20:
        // The data travels as registers, so the byte count must be even.
        if (recordLength % 2 != 0 || outOf(recordLength, 2, MaxFileReadBytes))
            return tr("A file record read of %1 bytes is not an even count from 2 to %2")
                .arg(recordLength)
                .arg(MaxFileReadBytes);
        return QString();
    case 21:
        if (recordLength % 2 != 0 || outOf(recordLength, 2, MaxFileWriteBytes))
            return tr("A file record write of %1 bytes is not an even count from 2 to %2")
                .arg(recordLength)
                .arg(MaxFileWriteBytes);
        // For example, a recordLength of 8 needs exactly 4 registers.
        if (registers.size() * 2 != recordLength)
            return tr("A file record length of %1 bytes does not match %2 registers")
                .arg(recordLength)
                .arg(registers.size());
        return QString();
    default:
        // pdu() would emit only the function byte for these.
        return tr("Function %1 is not supported").arg(function);
    }
}

QByteArray ModbusRequest::pdu() const
{
    QByteArray out;
    // An estimate only; the array grows if it is too small.
    out.reserve(8 + 2 * registers.size() + bits.size() / 8 + 1);
    out.append(char(function));
    switch (function) {
    case 1:
    case 2:
    case 3:
    case 4:
        putWord(out, address);
        putWord(out, count);
        break;
    case 5:
        putWord(out, address);
        // A coil is on only as 0xFF00; an empty bits vector writes off.
        putWord(out, bits.value(0) ? 0xFF00 : 0x0000);
        break;
    case 6:
        putWord(out, address);
        putWord(out, registers.value(0));
        break;
    case 15: {
        const QByteArray packed = packBits(bits);
        putWord(out, address);
        putWord(out, count);
        // The byte count precedes the packed bits; for example, 10 coils give 2 bytes.
        out.append(char(packed.size()));
        out.append(packed);
        break;
    }
    case 16:
        putWord(out, address);
        putWord(out, count);
        // The byte count is twice the register count: 123 registers give 246.
        out.append(char(registers.size() * 2));
        putWords(out, registers);
        break;
    case 20:
        // One sub-request, so the byte count is one 7-byte header.
        out.append(char(7));
        out.append(fileRecordHeader(*this));
        break;
    case 21:
        // The header plus the data: 244 data bytes give 251.
        out.append(char(7 + recordLength));
        out.append(fileRecordHeader(*this));
        putWords(out, registers);
        break;
    default:
        break;
    }
    return out;
}

int ModbusRequest::replyPduLength() const
{
    switch (function) {
    case 1:
    case 2:
        // For example, 10 coils give 2 + 2 = 4.
        return 2 + (count + 7) / 8;
    case 3:
    case 4:
        return 2 + 2 * count;
    case 17:
        // Not an exact size; the reply has no fixed length.
        return SlaveIdReplyAllowance;
    case 20:
        // Function, data length, response length, reference type, then the data.
        return 4 + recordLength;
    case 21:
        // The echo is the function, byte count, the 7-byte header and the data.
        return 9 + recordLength;
    default:
        // FC5, FC6, FC15 and FC16 replies are all 5 bytes.
        return 5;
    }
}

ModbusReply ModbusRequest::decodeReply(const QByteArray& pdu) const
{
    if (pdu.isEmpty())
        return ModbusReply::failure(tr("Empty reply"));
    const int code = byteAt(pdu, 0);
    // An exception reply has the function code with its high bit set, plus one code byte; ok stays
    // false.
    if (code == (function | 0x80)) {
        if (pdu.size() != 2)
            return ModbusReply::failure(tr("Malformed exception reply"));
        ModbusReply reply;
        reply.exceptionCode = byteAt(pdu, 1);
        reply.error = exceptionText(reply.exceptionCode);
        return reply;
    }
    // Any other code, such as a reply to a different request, is refused.
    if (code != function)
        return ModbusReply::failure(tr("The reply has function code %1 instead of %2").arg(code).arg(function));
    switch (function) {
    case 1:
    case 2:
        return decodeBits(pdu);
    case 3:
    case 4:
        return decodeRegisters(pdu);
    case 17:
        return decodeSlaveId(pdu);
    case 20:
        return decodeFileRead(pdu);
    case 21:
        return decodeFileWrite(pdu);
    default:
        return decodeEcho(pdu);
    }
}

ModbusReply ModbusRequest::decodeBits(const QByteArray& pdu) const
{
    // For example, count 10 needs 2 bytes, so the PDU must be 4 bytes with a byte count of 2.
    const int byteCount = (count + 7) / 8;
    if (pdu.size() != 2 + byteCount || byteAt(pdu, 1) != byteCount)
        return ModbusReply::failure(tr("The reply does not carry %1 bits").arg(count));
    ModbusReply reply;
    reply.ok = true;
    reply.bits.resize(count);
    bool* out = reply.bits.data();
    for (int i = 0; i < count; ++i)
        out[i] = byteAt(pdu, 2 + i / 8) & (1 << (i % 8));
    return reply;
}

ModbusReply ModbusRequest::decodeRegisters(const QByteArray& pdu) const
{
    // For example, count 3 needs a 6 in the count byte and an 8-byte PDU.
    if (pdu.size() != 2 + 2 * count || byteAt(pdu, 1) != 2 * count)
        return ModbusReply::failure(tr("The reply does not carry %1 registers").arg(count));
    ModbusReply reply;
    reply.ok = true;
    reply.registers = takeWords(pdu, 2, count);
    return reply;
}

ModbusReply ModbusRequest::decodeEcho(const QByteArray& pdu) const
{
    // Single writes echo the request; multiple writes echo its first five bytes (function, address, count),
    // which need not be built from the whole payload.
    QByteArray echo;
    echo.reserve(5);
    echo.append(char(function));
    putWord(echo, address);
    if (function == 5)
        putWord(echo, bits.value(0) ? 0xFF00 : 0x0000);
    else if (function == 6)
        putWord(echo, registers.value(0));
    else
        putWord(echo, count);
    // The comparison is exact: any extra or missing byte fails.
    if (pdu != echo)
        return ModbusReply::failure(tr("The reply does not confirm the write"));
    ModbusReply reply;
    reply.ok = true;
    return reply;
}

ModbusReply ModbusRequest::decodeSlaveId(const QByteArray& pdu) const
{
    // The size check comes first so that byte 1 is never read from a 1-byte PDU.
    if (pdu.size() < 2 || pdu.size() != 2 + byteAt(pdu, 1))
        return ModbusReply::failure(tr("The byte count of the reply does not match its length"));
    ModbusReply reply;
    reply.ok = true;
    // The bytes start at index 1, so bytes[0] holds the byte count itself and the device's data
    // follows.
    for (int i = 1; i < pdu.size(); ++i)
        reply.bytes.append(byteAt(pdu, i));
    return reply;
}

ModbusReply ModbusRequest::decodeFileRead(const QByteArray& pdu) const
{
    // One sub-response: data length, file response length (data + 1), reference type, data.
    if (pdu.size() < 4 || pdu.size() != 2 + byteAt(pdu, 1) || byteAt(pdu, 2) != byteAt(pdu, 1) - 1)
        return ModbusReply::failure(tr("The byte counts of the file record reply do not match its length"));
    if (byteAt(pdu, 3) != referenceType)
        return ModbusReply::failure(tr("The file record reply has reference type %1").arg(byteAt(pdu, 3)));
    if (pdu.size() - 4 != recordLength)
        return ModbusReply::failure(
            tr("The file record reply carries %1 bytes instead of %2").arg(pdu.size() - 4).arg(recordLength));
    ModbusReply reply;
    reply.ok = true;
    // validate() keeps recordLength even, so the division is exact.
    reply.registers = takeWords(pdu, 4, (pdu.size() - 4) / 2);
    return reply;
}

ModbusReply ModbusRequest::decodeFileWrite(const QByteArray& pdu) const
{
    // The reply echoes the request whole, data included, as FC6 and FC16 replies are checked.
    if (pdu.size() < 9 || pdu.size() != 2 + byteAt(pdu, 1))
        return ModbusReply::failure(tr("The byte count of the reply does not match its length"));
    // The whole PDU is rebuilt from the fields and compared, data included.
    if (pdu != this->pdu())
        return ModbusReply::failure(tr("The reply does not confirm the file record write"));
    ModbusReply reply;
    reply.ok = true;
    return reply;
}

QString ModbusRequest::exceptionText(int code)
{
    QString name;
    switch (code) {
    case 1:
        name = tr("illegal function");
        break;
    case 2:
        name = tr("illegal data address");
        break;
    case 3:
        name = tr("illegal data value");
        break;
    case 4:
        name = tr("server device failure");
        break;
    case 5:
        name = tr("acknowledge");
        break;
    case 6:
        name = tr("server device busy");
        break;
    case 8:
        name = tr("memory parity error");
        break;
    case 10:
        name = tr("gateway path unavailable");
        break;
    case 11:
        name = tr("gateway target device failed to respond");
        break;
    // Codes not listed, such as 7 or 9, land here.
    default:
        name = tr("unknown exception");
        break;
    }
    // For example: "Modbus exception 2 (illegal data address)".
    return tr("Modbus exception %1 (%2)").arg(code).arg(name);
}

} // namespace ModbusDriverCore
} // namespace ModbusDriver
