/*
 * Decodes one Modbus PDU by its function byte, checks its length and counts, and passes the
 * addresses to SimDevice, whose calls return 0 or an exception code that becomes an exception
 * reply. All 16-bit fields are big-endian. A file-record write is checked in full before any of
 * its records is written.
 */
#include "requesthandler.h"
#include "simdevice.h"

#include <tagbasemanager/tag.h>

namespace BivSim {

using TagBaseManager::Tag;

namespace {

// The Modbus limit on a PDU; only the file-record read checks it, as the other functions' count
// limits keep their replies below it.
const int MaxPdu = 253;

quint16 be16(const QByteArray& data, int at)
{
    return quint16(quint8(data.at(at)) << 8 | quint8(data.at(at + 1)));
}

void appendBe16(QByteArray* out, quint16 value)
{
    out->append(char(value >> 8));
    out->append(char(value & 0xFF));
}

} // namespace

QByteArray RequestHandler::exception(int function, int code)
{
    QByteArray pdu;
    // The reply's function byte is the request's with the high bit set, e.g. 3 becomes 0x83.
    pdu.append(char((function & 0x7F) | 0x80));
    pdu.append(char(code));
    return pdu;
}

QByteArray RequestHandler::handle(SimDevice& device, const QByteArray& pdu)
{
    // An empty PDU has no function code to answer with, so the reply is empty.
    if (pdu.isEmpty())
        return QByteArray();
    switch (quint8(pdu.at(0))) {
    case 1:
    case 2: return readBits(device, pdu);
    case 3:
    case 4: return readRegisters(device, pdu);
    case 5:
    case 6: return writeSingle(device, pdu);
    case 15: return writeMultipleCoils(device, pdu);
    case 16: return writeMultipleRegisters(device, pdu);
    // Report server ID takes no data: only the bare function byte is accepted, and the reply is
    // that byte followed by what slaveId returns.
    case 17: return pdu.size() == 1 ? char(17) + device.slaveId() : exception(17, SimDevice::IllegalValue);
    case 20: return readFileRecord(device, pdu);
    case 21: return writeFileRecord(device, pdu);
    default: return exception(quint8(pdu.at(0)), SimDevice::IllegalFunction);
    }
}

QByteArray RequestHandler::readBits(SimDevice& device, const QByteArray& pdu)
{
    const int function = quint8(pdu.at(0));
    if (pdu.size() != 5)
        return exception(function, SimDevice::IllegalValue);
    const quint16 count = be16(pdu, 3);
    if (count < 1 || count > 2000)
        return exception(function, SimDevice::IllegalValue);
    QVector<quint16> bits;
    // Function 1 reads coils, function 2 discrete inputs.
    const int type = function == 1 ? Tag::CO : Tag::DI;
    if (const int code = device.readRegisters(type, be16(pdu, 1), count, &bits))
        return exception(function, code);
    // Bits are packed eight to a byte, least significant first: a count of 10 gives 2 data bytes,
    // with bits 8 and 9 in bits 0 and 1 of the second.
    QByteArray reply(2 + (count + 7) / 8, '\0');
    reply[0] = char(function);
    reply[1] = char((count + 7) / 8);
    for (int i = 0; i < count; ++i) {
        if (bits.at(i))
            reply[2 + i / 8] = char(quint8(reply.at(2 + i / 8)) | (1 << (i % 8)));
    }
    return reply;
}

QByteArray RequestHandler::readRegisters(SimDevice& device, const QByteArray& pdu)
{
    const int function = quint8(pdu.at(0));
    if (pdu.size() != 5)
        return exception(function, SimDevice::IllegalValue);
    const quint16 count = be16(pdu, 3);
    // 125 registers make a reply of 2 + 250 bytes, which fits the 253-byte PDU.
    if (count < 1 || count > 125)
        return exception(function, SimDevice::IllegalValue);
    QVector<quint16> words;
    const int type = function == 3 ? Tag::HR : Tag::IR;
    if (const int code = device.readRegisters(type, be16(pdu, 1), count, &words))
        return exception(function, code);
    QByteArray reply;
    reply.append(char(function));
    reply.append(char(count * 2));
    for (quint16 w : qAsConst(words))
        appendBe16(&reply, w);
    return reply;
}

QByteArray RequestHandler::writeSingle(SimDevice& device, const QByteArray& pdu)
{
    const int function = quint8(pdu.at(0));
    if (pdu.size() != 5)
        return exception(function, SimDevice::IllegalValue);
    const quint16 value = be16(pdu, 3);
    int code = 0;
    if (function == 5) {
        // A coil write accepts only 0xFF00 for on and 0x0000 for off; the device stores 1 or 0.
        if (value != 0xFF00 && value != 0x0000)
            return exception(function, SimDevice::IllegalValue);
        code = device.writeRegisters(Tag::CO, be16(pdu, 1), {quint16(value ? 1 : 0)});
    } else {
        code = device.writeRegisters(Tag::HR, be16(pdu, 1), {value});
    }
    return code ? exception(function, code) : pdu;
}

QByteArray RequestHandler::writeMultipleCoils(SimDevice& device, const QByteArray& pdu)
{
    if (pdu.size() < 6)
        return exception(15, SimDevice::IllegalValue);
    const quint16 count = be16(pdu, 3);
    const int bytes = quint8(pdu.at(5));
    // The byte count must match the coil count exactly, e.g. 10 coils need 2 bytes and a PDU of 8
    // bytes, with nothing beyond them.
    if (count < 1 || count > 1968 || bytes != (count + 7) / 8 || pdu.size() != 6 + bytes)
        return exception(15, SimDevice::IllegalValue);
    QVector<quint16> bits(count);
    for (int i = 0; i < count; ++i)
        bits[i] = (quint8(pdu.at(6 + i / 8)) >> (i % 8)) & 1;
    if (const int code = device.writeRegisters(Tag::CO, be16(pdu, 1), bits))
        return exception(15, code);
    return pdu.left(5);
}

QByteArray RequestHandler::writeMultipleRegisters(SimDevice& device, const QByteArray& pdu)
{
    if (pdu.size() < 6)
        return exception(16, SimDevice::IllegalValue);
    const quint16 count = be16(pdu, 3);
    const int bytes = quint8(pdu.at(5));
    // Each register takes two data bytes, so 3 registers need a byte count of 6 and a PDU of 12.
    if (count < 1 || count > 123 || bytes != count * 2 || pdu.size() != 6 + bytes)
        return exception(16, SimDevice::IllegalValue);
    QVector<quint16> words(count);
    for (int i = 0; i < count; ++i)
        words[i] = be16(pdu, 6 + 2 * i);
    if (const int code = device.writeRegisters(Tag::HR, be16(pdu, 1), words))
        return exception(16, code);
    return pdu.left(5);
}

QByteArray RequestHandler::readFileRecord(SimDevice& device, const QByteArray& pdu)
{
    const int bytes = pdu.size() >= 2 ? quint8(pdu.at(1)) : 0;
    // Each sub-request is 7 bytes (reference type, file, record, length), so the byte count must
    // be a nonzero multiple of 7 up to 245 and match the PDU exactly.
    if (bytes < 7 || bytes > 0xF5 || bytes % 7 || pdu.size() != 2 + bytes)
        return exception(20, SimDevice::IllegalValue);
    QByteArray data;
    for (int at = 2; at < pdu.size(); at += 7) {
        // Only reference type 6 is served; any other is refused as an illegal address.
        if (quint8(pdu.at(at)) != 6)
            return exception(20, SimDevice::IllegalAddress);
        const int length = be16(pdu, at + 5);
        // The reply so far plus this sub-response's two header bytes and the requested length must
        // stay within 253: a lone request of length 249 passes, 250 is refused.
        if (2 + data.size() + 2 + length > MaxPdu)
            return exception(20, SimDevice::IllegalValue);
        QVector<quint16> words;
        if (const int code = device.readFileRecord(be16(pdu, at + 1), be16(pdu, at + 3), length, &words))
            return exception(20, code);
        // Each sub-response opens with its own length, counting the reference byte and two bytes
        // per word.
        data.append(char(1 + 2 * words.size()));
        data.append(char(6));
        for (quint16 w : qAsConst(words))
            appendBe16(&data, w);
    }
    return char(20) + (char(data.size()) + data);
}

QByteArray RequestHandler::writeFileRecord(SimDevice& device, const QByteArray& pdu)
{
    const int bytes = pdu.size() >= 2 ? quint8(pdu.at(1)) : 0;
    // A write needs at least one 7-byte header and one register of data, hence 9.
    if (bytes < 9 || bytes > 0xFB || pdu.size() != 2 + bytes)
        return exception(21, SimDevice::IllegalValue);
    struct Record {
        int file;
        int record;
        QVector<quint16> words;
    };
    QVector<Record> records;
    int at = 2;
    while (at < pdu.size()) {
        if (at + 7 > pdu.size())
            return exception(21, SimDevice::IllegalValue);
        const int length = be16(pdu, at + 5);
        // The length field is taken as a byte count here, so it must be even and its data must lie
        // inside the PDU.
        if (length % 2 || at + 7 + length > pdu.size())
            return exception(21, SimDevice::IllegalValue);
        if (quint8(pdu.at(at)) != 6)
            return exception(21, SimDevice::IllegalAddress);
        Record r{be16(pdu, at + 1), be16(pdu, at + 3), QVector<quint16>(length / 2)};
        for (int i = 0; i < r.words.size(); ++i)
            r.words[i] = be16(pdu, at + 7 + 2 * i);
        // The check gets the length in bytes, twice the number of words decoded.
        if (const int code = device.checkFileWrite(r.file, r.record, r.words.size() * 2))
            return exception(21, code);
        records.append(r);
        at += 7 + length;
    }
    // All or nothing: an exception reply means the EEPROM is as it was.
    for (const Record& r : qAsConst(records))
        device.writeFileRecord(r.file, r.record, r.words);
    return pdu;
}

} // namespace BivSim
