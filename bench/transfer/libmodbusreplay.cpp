/*
 * Replays request PDUs through a libmodbus RTU client. The constructor opens the port 8N1 at the
 * given baud for one slave with a 2 s response timeout, and isOpen reports whether connecting
 * worked. exchange reads the function, address and count from the PDU and makes the matching
 * libmodbus call for functions 1 to 4, 6 and 16. Shorter PDUs and other functions go to
 * rawExchange, which sends the request raw and reads and checks the reply itself. A failure leaves
 * its reason in m_error and returns false.
 */
#include "libmodbusreplay.h"

#include <QVector>

#include <cerrno>
#include <cstring>

#include <sys/select.h>
#include <unistd.h>

namespace {

// CRC-16 as RTU frames carry it: it starts at 0xFFFF and shifts each byte in bit by bit.
// rawExchange compares it with the last two reply bytes, low byte first.
quint16 crc16(const QByteArray& bytes)
{
    quint16 crc = 0xFFFF;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
    }
    return crc;
}

// Reads a big-endian word starting at index: the bytes 0x01 0x2C give 300.
quint16 wordAt(const QByteArray& pdu, int index)
{
    return quint16(quint8(pdu.at(index)) << 8 | quint8(pdu.at(index + 1)));
}

} // namespace

LibmodbusReplay::LibmodbusReplay(const QString& port, int baud, int slave)
    : m_context(modbus_new_rtu(port.toLocal8Bit().constData(), baud, 'N', 8, 1))
    , m_slave(slave)
{
    // Without a context nothing else is set up, and m_open stays false; the destructor checks the
    // same pointer.
    if (!m_context)
        return;
    modbus_set_slave(m_context, slave);
    modbus_set_response_timeout(m_context, 2, 0);
    m_open = modbus_connect(m_context) == 0;
}

LibmodbusReplay::~LibmodbusReplay()
{
    if (!m_context)
        return;
    if (m_open)
        modbus_close(m_context);
    modbus_free(m_context);
}

bool LibmodbusReplay::exchange(const QByteArray& pdu)
{
    // Fewer than 5 bytes cannot hold function, address and count, so such a PDU is not decoded
    // here.
    if (pdu.size() < 5)
        return rawExchange(pdu);
    const int function = quint8(pdu.at(0));
    const int address = wordAt(pdu, 1);
    const int count = wordAt(pdu, 3);
    int done = -1;
    switch (function) {
    case 1:
    case 2: {
        // The values read are not kept; only whether the call succeeded counts.
        QVector<uint8_t> bits(count);
        done = function == 1 ? modbus_read_bits(m_context, address, count, bits.data())
                             : modbus_read_input_bits(m_context, address, count, bits.data());
        break;
    }
    case 3:
    case 4: {
        QVector<uint16_t> words(count);
        done = function == 3 ? modbus_read_registers(m_context, address, count, words.data())
                             : modbus_read_input_registers(m_context, address, count, words.data());
        break;
    }
    // For function 6 the second word is the value, not a count; a write of one register returns 1.
    case 6: done = modbus_write_register(m_context, address, wordAt(pdu, 3)) == 1 ? 1 : -1; break;
    case 16: {
        QVector<uint16_t> words(count);
        // Function 16 puts a byte count at index 5, so the values begin at index 6.
        for (int i = 0; i < count; ++i)
            words[i] = wordAt(pdu, 6 + 2 * i);
        done = modbus_write_registers(m_context, address, count, words.data());
        break;
    }
    default: return rawExchange(pdu);
    }
    // errno still holds libmodbus's error right after the failed call, so it is read before
    // anything else can change it.
    if (done < 0) {
        m_error = QString::fromLocal8Bit(modbus_strerror(errno));
        return false;
    }
    return true;
}

// File records have no call of their own in libmodbus, and its confirmation reader (3.1.6) knows the length
// of a reply only for functions 1 to 4, 17 and 23: an FC20/21 reply ends in "Invalid CRC". So the request
// goes out through libmodbus and the reply is taken as libmodbus takes the others, select() then read().
bool LibmodbusReplay::rawExchange(const QByteArray& pdu)
{
    QByteArray request(1, char(m_slave));
    request += pdu;
    if (modbus_send_raw_request(m_context, reinterpret_cast<const uint8_t*>(request.constData()), request.size()) < 0) {
        m_error = QString::fromLocal8Bit(modbus_strerror(errno));
        return false;
    }
    const int fd = modbus_get_socket(m_context);
    QByteArray reply;
    // The first 3 bytes are slave address, function, and byte count or exception code; once they
    // are in, the full length is known.
    int expected = 3;
    while (reply.size() < expected) {
        fd_set set;
        FD_ZERO(&set);
        FD_SET(fd, &set);
        timeval timeout{2, 0};
        if (select(fd + 1, &set, nullptr, nullptr, &timeout) <= 0) {
            m_error = QStringLiteral("no reply");
            return false;
        }
        char chunk[MODBUS_RTU_MAX_ADU_LENGTH];
        // The read asks for at most what is still expected, so bytes beyond this reply are not
        // consumed.
        const ssize_t n = ::read(fd, chunk, size_t(expected - reply.size()));
        if (n <= 0) {
            m_error = QString::fromLocal8Bit(strerror(errno));
            return false;
        }
        reply.append(chunk, int(n));
        if (reply.size() >= 3)
            expected = (quint8(reply.at(1)) & 0x80) ? 5 : 3 + quint8(reply.at(2)) + 2;
    }
    // The reply must echo the request's function and its CRC must match. An exception reply fails
    // the function check because its function byte has 0x80 set.
    if (reply.at(1) != pdu.at(0) ||
        crc16(reply.left(reply.size() - 2)) !=
            quint16(quint8(reply.at(reply.size() - 2)) | quint8(reply.at(reply.size() - 1)) << 8)) {
        m_error = QStringLiteral("bad reply %1").arg(QString::fromLatin1(reply.toHex()));
        return false;
    }
    return true;
}
