#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

namespace ModbusDriver {
namespace ModbusDriverCore {

// The two ways a PDU travels: RTU (slave address, PDU, CRC-16 low byte first) and TCP (MBAP header).
class ModbusFraming {
    Q_DECLARE_TR_FUNCTIONS(ModbusFraming)

public:
    // Modbus CRC-16: reflected polynomial 0xA001, initial value 0xFFFF.
    static quint16 crc16(const QByteArray& data);
    static quint16 crc16(const char* data, int length);

    static QByteArray rtuFrame(quint8 slave, const QByteArray& pdu);

    // Length of a reply PDU from its first bytes: -1 when more bytes are needed to tell, 0 for a
    // function code whose replies we cannot frame.
    static int replyPduLength(const char* pdu, int available);

    // Where the first well-formed reply from `slave` starts in a receive buffer.
    struct RtuScan {
        int start = -1;  // -1: no complete frame yet
        int length = 0;  // whole frame, address to CRC
        QString rejection; // why bytes seen so far were not taken, for the timeout message
    };
    static RtuScan scanRtu(const QByteArray& buffer, quint8 slave);

    static QByteArray tcpFrame(quint16 transactionId, quint8 unit, const QByteArray& pdu);

    struct TcpFrame {
        enum Outcome { NeedMore, Frame, Corrupt } outcome = NeedMore;
        quint16 transactionId = 0;
        quint8 unit = 0;
        QByteArray pdu;
    };
    // Takes the first frame off the front of the buffer. Corrupt: the header cannot be an MBAP one.
    static TcpFrame takeTcpFrame(QByteArray& buffer);
};

} // namespace ModbusDriverCore
} // namespace ModbusDriver
