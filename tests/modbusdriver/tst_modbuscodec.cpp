/*
 * Checks the Modbus driver's encoding and decoding without a device. Request PDUs and whole RTU
 * and TCP frames are compared byte for byte with frames built by pymodbus, read once in
 * initTestCase from a Python script's JSON output, and pymodbus replies are fed back through
 * scanRtu, takeTcpFrame and decodeReply. Further data-driven slots cover the CRC, file-record byte
 * addressing, malformed replies, request size limits, RTU resynchronisation, TCP stream splitting,
 * host address normalisation and the RTU inter-frame silence.
 */
#include <modbusdriver/modbusframing.h>
#include <modbusdriver/modbusrequest.h>
#include <modbusdriver/serialtransport.h>
#include <modbusdriver/tcptransport.h>
#include <testenv.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

using namespace ModbusDriver::ModbusDriverCore;

// Registering the type lets ModbusRequest be a column in the data-driven tables.
Q_DECLARE_METATYPE(ModbusRequest)

namespace {

ModbusRequest request(int function, quint16 address = 0, quint16 count = 0)
{
    ModbusRequest r;
    r.function = function;
    r.address = address;
    r.count = count;
    return r;
}

ModbusRequest withRegisters(ModbusRequest r, const QVector<quint16>& values)
{
    r.registers = values;
    return r;
}

ModbusRequest withBits(ModbusRequest r, const QVector<bool>& values)
{
    r.bits = values;
    return r;
}

// count is set from the number of values, so a read request has count 0 and a write has one per
// register. recordLength is passed separately in bytes and can disagree with the values on
// purpose.
ModbusRequest fileRequest(int function, quint16 file, quint16 record, quint16 length,
                          const QVector<quint16>& values = {})
{
    ModbusRequest r = request(function);
    r.fileNumber = file;
    r.recordNumber = record;
    r.recordLength = length;
    r.count = quint16(values.size());
    r.registers = values;
    return r;
}

// Sets every bit whose index is a multiple of modulo; pattern(37, 3) sets bits 0, 3, 6 and so on
// up to 36.
QVector<bool> pattern(int count, int modulo)
{
    QVector<bool> bits;
    for (int i = 0; i < count; ++i)
        bits.append(i % modulo == 0);
    return bits;
}

const QVector<bool> CoilPattern{true, false, true, true, false, false, true, true, true, false};

} // namespace

class TestModbusCodec : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void crc_data();
    void crc();
    void requestsMatchPymodbus_data();
    void requestsMatchPymodbus();
    void repliesFromPymodbus_data();
    void repliesFromPymodbus();
    void fileRecordsCountBytes();
    void malformedReplies_data();
    void malformedReplies();
    void requestLimits_data();
    void requestLimits();
    void rtuResynchronises_data();
    void rtuResynchronises();
    void tcpFraming();
    void hostAddresses_data();
    void hostAddresses();
    void frameSilence_data();
    void frameSilence();

private:
    QJsonObject m_pymodbus;
};

// The script prints one JSON object keyed by case name, each holding "rtu" and "tcp" hex strings.
// A failing script or empty output stops the whole test.
void TestModbusCodec::initTestCase()
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {TestEnv::sourceDir() + QStringLiteral("/tests/modbusdriver/pymodbus_frames.py")});
    QVERIFY(python.waitForFinished(20000));
    QCOMPARE(python.exitCode(), 0);
    m_pymodbus = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    QVERIFY(!m_pymodbus.isEmpty());
}

void TestModbusCodec::crc_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("crc");
    // "123456789" is the standard CRC-16/MODBUS check input. An empty input returns the initial
    // register value 0xFFFF unchanged.
    QTest::newRow("check value") << QByteArray("123456789") << 0x4B37;
    QTest::newRow("read one register") << QByteArray::fromHex("010300000001") << 0x0A84;
    QTest::newRow("empty") << QByteArray() << 0xFFFF;
}

void TestModbusCodec::crc()
{
    QFETCH(QByteArray, data);
    QFETCH(int, crc);
    QCOMPARE(int(ModbusFraming::crc16(data)), crc);
}

void TestModbusCodec::requestsMatchPymodbus_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<ModbusRequest>("request");
    QTest::newRow("FC1") << "fc1" << request(1, 19, 37);
    QTest::newRow("FC2") << "fc2" << request(2, 196, 22);
    QTest::newRow("FC3") << "fc3" << request(3, 107, 3);
    QTest::newRow("FC4") << "fc4" << request(4, 8, 1);
    QTest::newRow("FC5") << "fc5" << withBits(request(5, 172, 1), {true});
    QTest::newRow("FC6") << "fc6" << withRegisters(request(6, 1, 1), {3});
    QTest::newRow("FC15") << "fc15" << withBits(request(15, 19, 10), CoilPattern);
    QTest::newRow("FC16") << "fc16" << withRegisters(request(16, 1, 2), {0x000A, 0x0102});
    QTest::newRow("FC17") << "fc17" << request(17);
}

void TestModbusCodec::requestsMatchPymodbus()
{
    QFETCH(QString, name);
    QFETCH(ModbusRequest, request);
    QVERIFY(request.validate().isEmpty());
    const QJsonObject frames = m_pymodbus.value(name).toObject();
    // Every case uses unit 17, and transaction id 0x1234 for TCP, matching what the script used
    // for the same names.
    QCOMPARE(ModbusFraming::rtuFrame(17, request.pdu()).toHex(), frames.value("rtu").toString().toLatin1());
    QCOMPARE(ModbusFraming::tcpFrame(0x1234, 17, request.pdu()).toHex(), frames.value("tcp").toString().toLatin1());
}

void TestModbusCodec::repliesFromPymodbus_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<ModbusRequest>("request");
    QTest::addColumn<QVector<quint16>>("registers");
    QTest::addColumn<QVector<bool>>("bits");
    QTest::addColumn<QVector<quint8>>("bytes");
    QTest::addColumn<int>("exception");
    const QVector<quint16> none;
    QTest::newRow("FC1") << "reply-fc1" << request(1, 19, 37) << none << pattern(37, 3) << QVector<quint8>() << 0;
    QTest::newRow("FC3") << "reply-fc3" << request(3, 107, 3) << QVector<quint16>{0x022B, 0, 0x64} << QVector<bool>()
                         << QVector<quint8>() << 0;
    QTest::newRow("FC4") << "reply-fc4" << request(4, 8, 1) << QVector<quint16>{10} << QVector<bool>()
                         << QVector<quint8>() << 0;
    QTest::newRow("FC5") << "reply-fc5" << withBits(request(5, 172, 1), {true}) << none << QVector<bool>()
                         << QVector<quint8>() << 0;
    QTest::newRow("FC6") << "reply-fc6" << withRegisters(request(6, 1, 1), {3}) << none << QVector<bool>()
                         << QVector<quint8>() << 0;
    QTest::newRow("FC15") << "reply-fc15" << withBits(request(15, 19, 10), CoilPattern) << none
                          << QVector<bool>() << QVector<quint8>() << 0;
    QTest::newRow("FC16") << "reply-fc16" << withRegisters(request(16, 1, 2), {0x000A, 0x0102}) << none
                          << QVector<bool>() << QVector<quint8>() << 0;
    // Byte count 4, "BIV", run indicator: delivered from the byte count on.
    QTest::newRow("FC17") << "reply-fc17" << request(17) << none << QVector<bool>()
                          << QVector<quint8>{4, 'B', 'I', 'V', 0xFF} << 0;
    QTest::newRow("exception") << "reply-exception" << request(3, 0, 1) << none << QVector<bool>()
                               << QVector<quint8>() << 2;
}

void TestModbusCodec::repliesFromPymodbus()
{
    QFETCH(QString, name);
    QFETCH(ModbusRequest, request);
    QFETCH(QVector<quint16>, registers);
    QFETCH(QVector<bool>, bits);
    QFETCH(QVector<quint8>, bytes);
    QFETCH(int, exception);
    const QJsonObject frames = m_pymodbus.value(name).toObject();

    const QByteArray rtu = QByteArray::fromHex(frames.value("rtu").toString().toLatin1());
    // The pymodbus RTU reply must be accepted as one frame filling the whole buffer.
    const ModbusFraming::RtuScan scan = ModbusFraming::scanRtu(rtu, 17);
    QCOMPARE(scan.start, 0);
    QCOMPARE(scan.length, rtu.size());
    QByteArray tcp = QByteArray::fromHex(frames.value("tcp").toString().toLatin1());
    const ModbusFraming::TcpFrame frame = ModbusFraming::takeTcpFrame(tcp);
    QCOMPARE(frame.outcome, ModbusFraming::TcpFrame::Frame);
    QCOMPARE(frame.transactionId, quint16(0x1234));
    QCOMPARE(frame.unit, quint8(17));
    // The TCP PDU must equal the RTU frame without its address byte and its two CRC bytes, tying
    // both framings to the same payload.
    QCOMPARE(frame.pdu, rtu.mid(1, rtu.size() - 3));

    const ModbusReply reply = request.decodeReply(frame.pdu);
    // For a device exception, ok is false and exceptionCode carries the code, with the error text
    // naming it.
    QCOMPARE(reply.ok, exception == 0);
    QCOMPARE(reply.exceptionCode, exception);
    QCOMPARE(reply.registers, registers);
    QCOMPARE(reply.bits, bits);
    QCOMPARE(reply.bytes, bytes);
    if (exception)
        QVERIFY(reply.error.contains(QLatin1String("illegal data address")));
}

void TestModbusCodec::fileRecordsCountBytes()
{
    // Registers 10 and 11 of file 1: record number 20, length 4 bytes.
    const ModbusRequest read = fileRequest(20, 1, 20, 4);
    QVERIFY(read.validate().isEmpty());
    // Bytes are function 0x14, byte count 7, reference type 6, file 0x0001, record 0x0014 (20) and
    // length 0x0004.
    QCOMPARE(read.pdu().toHex(' '), QByteArray("14 07 06 00 01 00 14 00 04"));
    // Reply: function, response length 6, sub-response length 5, reference type 6, then the four
    // data bytes.
    const ModbusReply reply = read.decodeReply(QByteArray::fromHex("14060506abcd1234"));
    QVERIFY2(reply.ok, qPrintable(reply.error));
    QCOMPARE(reply.registers, (QVector<quint16>{0xABCD, 0x1234}));

    const ModbusRequest write = fileRequest(21, 2, 488, 4, {0xABCD, 0x1234});
    QVERIFY(write.validate().isEmpty());
    const QByteArray pdu = write.pdu();
    // Record 488 appears as 01 e8 and the length 4 as 00 04, followed by the two words. The byte
    // count 0x0b covers the seven header bytes plus four data bytes.
    QCOMPARE(pdu.toHex(' '), QByteArray("15 0b 06 00 02 01 e8 00 04 ab cd 12 34"));
    // A file-write reply echoes the request, so decoding the request's own PDU must succeed.
    QVERIFY(write.decodeReply(pdu).ok);
}

void TestModbusCodec::malformedReplies_data()
{
    QTest::addColumn<ModbusRequest>("request");
    QTest::addColumn<QByteArray>("pdu");
    QTest::addColumn<QString>("error");
    // All FC3 rows ask for 2 registers, so any reply not carrying exactly 4 data bytes must be
    // refused.
    const ModbusRequest fc3 = request(3, 0, 2);
    QTest::newRow("empty") << fc3 << QByteArray() << "Empty reply";
    QTest::newRow("other function") << fc3 << QByteArray::fromHex("040400010002") << "function code 4 instead of 3";
    QTest::newRow("byte count too small") << fc3 << QByteArray::fromHex("03020001") << "2 registers";
    QTest::newRow("byte count lies") << fc3 << QByteArray::fromHex("030600010002") << "2 registers";
    // Byte count 4 and two registers are right, but two extra bytes follow; trailing data is an
    // error too.
    QTest::newRow("oversized") << fc3 << QByteArray::fromHex("0304000100020000") << "2 registers";
    QTest::newRow("exception too long") << fc3 << QByteArray::fromHex("830200") << "Malformed exception";
    // The echo carries value 0xFFFF instead of 7, so the write counts as unconfirmed.
    QTest::newRow("write not confirmed") << withRegisters(request(6, 5, 1), {7}) << QByteArray::fromHex("060005ffff")
                                         << "confirm";
    QTest::newRow("multiple write count differs")
        << withRegisters(request(16, 5, 2), {1, 2}) << QByteArray::fromHex("1000050003") << "confirm";
    QTest::newRow("slave id count lies") << request(17) << QByteArray::fromHex("1105aabb") << "byte count";
    // Requested length 4, but the sub-response length 3 leaves room for only 2 data bytes after
    // the reference type.
    QTest::newRow("file read short") << fileRequest(20, 1, 0, 4) << QByteArray::fromHex("1404030600ff")
                                     << "carries 2 bytes instead of 4";
    // Response length 4 cannot hold a sub-response of length 4 plus its own length byte.
    QTest::newRow("file read counts disagree") << fileRequest(20, 1, 0, 2) << QByteArray::fromHex("1404040600ff")
                                               << "byte counts";
    QTest::newRow("file read reference type") << fileRequest(20, 1, 0, 2) << QByteArray::fromHex("1404030700ff")
                                              << "reference type 7";
    // The echo names record 4 instead of 2; in the next row the record matches but the data word
    // is 8 instead of 9.
    QTest::newRow("file write other record") << fileRequest(21, 1, 2, 2, {9})
                                             << QByteArray::fromHex("1509060001000400020009") << "confirm";
    QTest::newRow("file write other data") << fileRequest(21, 1, 2, 2, {9})
                                           << QByteArray::fromHex("1509060001000200020008") << "confirm";
}

void TestModbusCodec::malformedReplies()
{
    QFETCH(ModbusRequest, request);
    QFETCH(QByteArray, pdu);
    QFETCH(QString, error);
    const ModbusReply reply = request.decodeReply(pdu);
    QVERIFY(!reply.ok);
    // Malformed replies are never reported as device exceptions: exceptionCode stays 0 and only
    // the error text explains.
    QCOMPARE(reply.exceptionCode, 0);
    QVERIFY2(reply.error.contains(error), qPrintable(reply.error));
}

void TestModbusCodec::requestLimits_data()
{
    QTest::addColumn<ModbusRequest>("request");
    QTest::addColumn<bool>("valid");
    // The rows pin the largest accepted sizes: 125 read registers, 2000 bits, 123 written
    // registers, 248 bytes of file read and 244 bytes of file write. The next value above each is
    // refused, as are zero counts, odd byte lengths, mismatched value counts and unknown
    // functions.
    QTest::newRow("125 registers") << request(3, 0, 125) << true;
    QTest::newRow("126 registers") << request(3, 0, 126) << false;
    QTest::newRow("no register") << request(4, 0, 0) << false;
    QTest::newRow("2000 coils") << request(1, 0, 2000) << true;
    QTest::newRow("2001 coils") << request(2, 0, 2001) << false;
    QTest::newRow("write 123") << withRegisters(request(16, 0, 123), QVector<quint16>(123)) << true;
    QTest::newRow("write 124") << withRegisters(request(16, 0, 124), QVector<quint16>(124)) << false;
    QTest::newRow("write count differs") << withRegisters(request(16, 0, 3), QVector<quint16>(2)) << false;
    QTest::newRow("file read 238") << fileRequest(20, 0, 0, 238) << true;
    QTest::newRow("file read 248") << fileRequest(20, 0, 0, 248) << true;
    QTest::newRow("file read 250") << fileRequest(20, 0, 0, 250) << false;
    QTest::newRow("file read odd") << fileRequest(20, 0, 0, 7) << false;
    QTest::newRow("file write 244") << fileRequest(21, 0, 0, 244, QVector<quint16>(122)) << true;
    QTest::newRow("file write 246") << fileRequest(21, 0, 0, 246, QVector<quint16>(123)) << false;
    QTest::newRow("file write length differs") << fileRequest(21, 0, 0, 8, QVector<quint16>(3)) << false;
    QTest::newRow("unknown function") << request(43) << false;
}

void TestModbusCodec::requestLimits()
{
    QFETCH(ModbusRequest, request);
    QFETCH(bool, valid);
    QCOMPARE(request.validate().isEmpty(), valid);
}

void TestModbusCodec::rtuResynchronises_data()
{
    // A 7-byte frame for slave 1: address, four PDU bytes and two CRC bytes.
    const QByteArray good = ModbusFraming::rtuFrame(1, QByteArray::fromHex("0302002a"));
    QByteArray corrupt = good;
    // Flipping one bit of a data byte keeps the length but breaks the CRC.
    corrupt[4] = char(corrupt[4] ^ 0x01);
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("rejection");
    QTest::newRow("clean") << good << 0 << "";
    // Five junk bytes precede the frame, so the scan must find it at offset 5.
    QTest::newRow("garbage before") << QByteArray::fromHex("ff0103ff7e") + good << 5 << "";
    // A complete frame for slave 2 is 7 bytes long and is skipped, so slave 1's frame starts at 7.
    QTest::newRow("other slave first") << ModbusFraming::rtuFrame(2, QByteArray::fromHex("03020007")) + good << 7 << "";
    QTest::newRow("other slave only") << ModbusFraming::rtuFrame(2, QByteArray::fromHex("03020007")) << -1
                                      << "slave address 2";
    QTest::newRow("bad CRC") << corrupt << -1 << "CRC";
    QTest::newRow("incomplete") << good.left(5) << -1 << "Incomplete";
    QTest::newRow("noise") << QByteArray::fromHex("ff00ff00ff00") << -1 << "Unreadable";
    QTest::newRow("exception") << ModbusFraming::rtuFrame(1, QByteArray::fromHex("8302")) << 0 << "";
}

void TestModbusCodec::rtuResynchronises()
{
    QFETCH(QByteArray, buffer);
    QFETCH(int, start);
    QFETCH(QString, rejection);
    const ModbusFraming::RtuScan scan = ModbusFraming::scanRtu(buffer, 1);
    // On success the found frame must run to the end of the buffer. On failure start is -1 and the
    // rejection text gives the reason.
    QCOMPARE(scan.start, start);
    if (start >= 0)
        QCOMPARE(scan.start + scan.length, buffer.size());
    else
        QVERIFY2(scan.rejection.contains(rejection), qPrintable(scan.rejection));
}

void TestModbusCodec::tcpFraming()
{
    const QByteArray first = ModbusFraming::tcpFrame(7, 1, QByteArray::fromHex("03020001"));
    const QByteArray second = ModbusFraming::tcpFrame(8, 1, QByteArray::fromHex("8302"));
    // Five bytes are less than the seven-byte header, so more bytes are needed.
    QByteArray buffer = first.left(5);
    QCOMPARE(ModbusFraming::takeTcpFrame(buffer).outcome, ModbusFraming::TcpFrame::NeedMore);
    // takeTcpFrame removes a complete frame from the front of the buffer. After the first frame, 8
    // of the second's 9 bytes remain, which is still NeedMore.
    buffer = first + second.left(8);
    ModbusFraming::TcpFrame frame = ModbusFraming::takeTcpFrame(buffer);
    QCOMPARE(frame.outcome, ModbusFraming::TcpFrame::Frame);
    QCOMPARE(frame.transactionId, quint16(7));
    QCOMPARE(frame.pdu.toHex(), QByteArray("03020001"));
    QCOMPARE(ModbusFraming::takeTcpFrame(buffer).outcome, ModbusFraming::TcpFrame::NeedMore);
    buffer += second.mid(8);
    frame = ModbusFraming::takeTcpFrame(buffer);
    QCOMPARE(frame.transactionId, quint16(8));
    QCOMPARE(frame.pdu.toHex(), QByteArray("8302"));
    QVERIFY(buffer.isEmpty());

    // Protocol id 0x0001 instead of 0 makes the stream Corrupt rather than waiting for more.
    QByteArray wrongProtocol = QByteArray::fromHex("00070001000401030200");
    QCOMPARE(ModbusFraming::takeTcpFrame(wrongProtocol).outcome, ModbusFraming::TcpFrame::Corrupt);
    // A length field of 0x0200 is reported Corrupt at once, not NeedMore, although only three
    // bytes follow the header.
    QByteArray tooLong = QByteArray::fromHex("000700000200010302");
    QCOMPARE(ModbusFraming::takeTcpFrame(tooLong).outcome, ModbusFraming::TcpFrame::Corrupt);
}

void TestModbusCodec::hostAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("host");
    QTest::newRow("padded loopback") << "127.000.000.001" << "127.0.0.1";
    // Zero-padded octets are read as decimal, so 010 becomes 10 and not an octal 8. Surrounding
    // spaces are trimmed, names pass through, and an octet above 255 gives an empty host.
    QTest::newRow("padded octets are decimal") << "192.168.010.010" << "192.168.10.10";
    QTest::newRow("plain") << " 10.0.0.2 " << "10.0.0.2";
    QTest::newRow("name") << "localhost" << "localhost";
    QTest::newRow("out of range") << "300.0.0.1" << "";
}

void TestModbusCodec::hostAddresses()
{
    QFETCH(QString, address);
    QFETCH(QString, host);
    QCOMPARE(TcpTransport::normalizedHost(address), host);
}

void TestModbusCodec::frameSilence_data()
{
    QTest::addColumn<int>("baud");
    QTest::addColumn<int>("parity");
    QTest::addColumn<int>("delay");
    QTest::addColumn<int>("silence");
    // Expected silence in microseconds is 3.5 character times. At 9600 8N1 a character is 10 bits,
    // so 3.5 × 10 / 9600 s is 3645.8 µs, expected as 3646. With even parity a character is 11
    // bits, giving 2005.2 µs at 19200, expected as 2006. At 115200 the fixed 1750 µs applies. A
    // configured delay replaces the computed silence only when it is longer.
    QTest::newRow("9600 8N1") << 9600 << 0 << 0 << 3646;
    QTest::newRow("19200 8E1") << 19200 << 2 << 0 << 2006;
    QTest::newRow("115200 fixed 1.75 ms") << 115200 << 0 << 0 << 1750;
    QTest::newRow("longer delay wins") << 115200 << 0 << 2000 << 2000;
    QTest::newRow("shorter delay loses") << 9600 << 0 << 1000 << 3646;
}

void TestModbusCodec::frameSilence()
{
    QFETCH(int, baud);
    QFETCH(int, parity);
    QFETCH(int, delay);
    QFETCH(int, silence);
    QModbusSettings port;
    port.setPortBaudRate(baud);
    port.setPortParity(parity);
    QCOMPARE(SerialTransport::silenceUs(port, delay), silence);
}

QTEST_GUILESS_MAIN(TestModbusCodec)
#include "tst_modbuscodec.moc"
