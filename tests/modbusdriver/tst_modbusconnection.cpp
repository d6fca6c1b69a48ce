/*
 * Runs ModbusConnection against scripted Modbus peers, over TCP and over a serial link on a
 * pseudo-terminal, and checks results, retries, error texts, counters, queue order, transaction
 * ownership and timing on the line. Each test gets a transaction from a factory method on the
 * connection and records every transactionExecutionEnded overload into an Outcome through watch.
 * It then queues the transaction with addTransactionExec and finally releases it by setting its
 * status to Released. The two shared peers start once in initTestCase and get a reset command
 * after every test row; the request counts and logs checked below rely on that. The two timing
 * tests drop the peer and instead read and write the device end of a fresh pseudo-terminal from a
 * thread.
 */
#include "modbuspeer.h"

#include <modbusdriver/modbusconnection.h>
#include <modbusdriver/modbusframing.h>
#include <modbusdriver/serialtransport.h>

#include <QElapsedTimer>
#include <QPointer>
#include <QTcpServer>
#include <QtTest>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <thread>

using namespace ModbusDriver::ModbusDriverCore;

namespace {

// Everything one transaction reported, signal by signal.
struct Outcome {
    // How often the bool-only overload fired; tests compare it with 1 to catch a missing or
    // repeated result.
    int endings = 0;
    // One count per other overload, so a test can check which overloads a kind of request fires: a
    // register read fires both register overloads and neither the byte nor the bit one.
    int withId = 0;
    int withRegisters = 0;
    int withRegistersAndId = 0;
    int withBytes = 0;
    int withBits = 0;
    // ok, error, exception and attempts are filled only by the bool-only slot, read from the
    // transaction while it emits.
    bool ok = false;
    // Stays -1 until the id overload fires; tests expect a real id to be positive.
    int id = -1;
    QVector<quint16> registers;
    QVector<quint8> bytes;
    QVector<bool> bits;
    // Also set by run when no result arrives in time, so a failed wait shows up in the failure
    // message.
    QString error;
    int exception = 0;
    int attempts = 0;
};

// Each connection uses the transaction as its context object, so Qt drops the slots when the
// transaction is deleted; o must outlive every emission before that.
void watch(IModbusTransaction* t, Outcome* o)
{
    using T = IModbusTransaction;
    // The error, exception code and attempt count are copied inside the signal, because run
    // releases the transaction right after the wait.
    QObject::connect(t, qOverload<bool>(&T::transactionExecutionEnded), t, [t, o](bool ok) {
        ++o->endings;
        o->ok = ok;
        o->error = t->errorString();
        o->exception = t->exceptionCode();
        o->attempts = t->attempts();
    });
    QObject::connect(t, qOverload<bool, int>(&T::transactionExecutionEnded), t, [o](bool, int id) {
        ++o->withId;
        o->id = id;
    });
    QObject::connect(t, qOverload<bool, QVector<quint16>>(&T::transactionExecutionEnded), t,
                     [o](bool, QVector<quint16> values) {
                         ++o->withRegisters;
                         o->registers = values;
                     });
    QObject::connect(t, qOverload<bool, QVector<quint16>, int>(&T::transactionExecutionEnded), t,
                     [o](bool, QVector<quint16>, int) { ++o->withRegistersAndId; });
    QObject::connect(t, qOverload<bool, QVector<quint8>>(&T::transactionExecutionEnded), t,
                     [o](bool, QVector<quint8> values) {
                         ++o->withBytes;
                         o->bytes = values;
                     });
    QObject::connect(t, qOverload<bool, QVector<bool>>(&T::transactionExecutionEnded), t,
                     [o](bool, QVector<bool> values) {
                         ++o->withBits;
                         o->bits = values;
                     });
}

// Queues the transaction, waits for its end and releases it, as every page does.
Outcome run(ModbusConnection& connection, IModbusTransaction* t, int waitMs = 5000)
{
    Outcome o;
    // A null transaction, which the factories return for impossible requests, gives an Outcome
    // with ok false and endings 0, so the caller's checks fail instead of crashing.
    if (!t)
        return o;
    watch(t, &o);
    connection.addTransactionExec(t);
    // On a time-out the error names the wait, and the transaction is still released below.
    if (!QTest::qWaitFor([&] { return o.endings > 0; }, waitMs))
        o.error = QStringLiteral("no result within %1 ms").arg(waitMs);
    // Released only after the result was copied, so the Outcome holds everything even if the
    // transaction is deleted soon after.
    t->setStatus(IModbusTransaction::Released);
    return o;
}

// Consecutive values, e.g. range(10, 5) gives 10, 11, 12, 13, 14; the tests use it for peer
// registers that are expected to hold their own address.
QVector<quint16> range(int from, int count)
{
    QVector<quint16> values;
    for (int i = 0; i < count; ++i)
        values.append(quint16(from + i));
    return values;
}

// The peer's files hold (16 * file + byte offset) & 0xFF until written.
QVector<quint16> fileWords(int file, int record, int length)
{
    // Two file bytes per word, high byte first: fileWords(3, 20, 8) takes bytes 68..75 and gives
    // 0x4445, 0x4647, 0x4849, 0x4A4B.
    QVector<quint16> words;
    for (int i = record; i < record + length; i += 2)
        words.append(quint16(((16 * file + i) & 0xFF) << 8 | ((16 * file + i + 1) & 0xFF)));
    return words;
}

} // namespace

class TestModbusConnection : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    // Each test whose data function is addLinks runs twice, as rows tcp and rtu.
    void registersAndCoils_data() { addLinks(); }
    void registersAndCoils();
    void reportSlaveId_data() { addLinks(); }
    void reportSlaveId();
    void fileRecordsCountBytes_data() { addLinks(); }
    void fileRecordsCountBytes();
    void exceptionIsNotRetried_data() { addLinks(); }
    void exceptionIsNotRetried();
    void timeoutRetries_data() { addLinks(); }
    void timeoutRetries();
    void damagedReplies_data();
    void damagedReplies();
    void countersSinceOpen_data();
    void countersSinceOpen();
    void priorityOrder_data() { addLinks(); }
    void priorityOrder();
    void batchOfWrites_data() { addLinks(); }
    void batchOfWrites();
    void stopFailsPending_data() { addLinks(); }
    void stopFailsPending();
    void releaseAndOwnership();
    void notRunning();
    void impossibleRequests();
    void startFailures();
    void serialPortVanishes();
    void controlLines();
    void silenceBetweenFrames();
    void silenceCountsFromTheLastByte();
    void bytesDuringTheSilenceRestartIt();
    void nextReadGoesBeforeTheSlots_data();
    void nextReadGoesBeforeTheSlots();

private:
    void addLinks();
    QModbusSettings settings(const QString& link) const;
    bool open(ModbusConnection& connection, const QModbusSettings& settings);
    // Any link name other than tcp selects the RTU peer.
    ModbusPeer& peer(const QString& link) { return link == QLatin1String("tcp") ? m_tcpPeer : m_rtuPeer; }

    // Members are built in this order and destroyed in reverse, so the RTU peer goes before the
    // pseudo-terminal whose device end it uses.
    ModbusPeer m_tcpPeer;
    PtyPair m_pty;
    ModbusPeer m_rtuPeer;
};

void TestModbusConnection::initTestCase()
{
    // QSignalSpy can only record launched's SerialPortError argument once the type is registered.
    qRegisterMetaType<QSerialPort::SerialPortError>();
    QVERIFY2(m_tcpPeer.startTcp(), qPrintable(m_tcpPeer.errors()));
    // The pseudo-terminal must exist before the RTU peer can attach to its device end.
    QVERIFY(m_pty.start());
    QVERIFY2(m_rtuPeer.startRtu(m_pty.deviceEnd()), qPrintable(m_rtuPeer.errors()));
}

void TestModbusConnection::cleanup()
{
    // Runs after every data row, so each row starts with a fresh peer request count and log.
    QCOMPARE(m_tcpPeer.command("reset"), QStringLiteral("ok"));
    QCOMPARE(m_rtuPeer.command("reset"), QStringLiteral("ok"));
}

void TestModbusConnection::addLinks()
{
    QTest::addColumn<QString>("link");
    QTest::newRow("tcp") << "tcp";
    QTest::newRow("rtu") << "rtu";
}

QModbusSettings TestModbusConnection::settings(const QString& link) const
{
    QModbusSettings s;
    if (link == QLatin1String("tcp")) {
        s.setTypeModbusClient(QModbusSettings::TCP);
        s.setNetworkAddress(QStringLiteral("127.000.000.001"));
        s.setNetworkPort(m_tcpPeer.port());
    } else {
        s.setTypeModbusClient(QModbusSettings::RTU);
        s.setPortName(m_pty.driverEnd());
        // RTS switching is off for ordinary RTU tests; controlLines turns it on to watch the
        // lines.
        s.setEnableRTS(false);
    }
    s.setModbusAddress(1);
    // Long enough for a busy machine; only requests that are meant to fail wait for it.
    s.setTimeout(700);
    // No retries by default, so one damaged or missing reply fails the request; tests that need
    // retries raise this.
    s.setNumberOfRetries(0);
    return s;
}

bool TestModbusConnection::open(ModbusConnection& connection, const QModbusSettings& s)
{
    // The spy exists before start because launched can arrive after start returns, as
    // startFailures shows.
    QSignalSpy launched(&connection, &ModbusConnection::launched);
    if (!connection.start(s) || !launched.wait(5000))
        return false;
    // The first argument of the first launched emission is the open error; NoError means the link
    // is up.
    return launched.first().first().value<QSerialPort::SerialPortError>() == QSerialPort::NoError;
}

void TestModbusConnection::registersAndCoils()
{
    QFETCH(QString, link);
    const QModbusSettings s = settings(link);
    ModbusConnection c;
    QVERIFY(open(c, s));

    // The last argument is the priority that priorityOrder shows the queue sorts by.
    Outcome o = run(c, c.readHoldings(10, 5, &s, 4));
    QVERIFY2(o.ok, qPrintable(o.error));
    // The peer's holding registers hold their own address, so registers 10..14 read 10, 11, 12,
    // 13, 14.
    QCOMPARE(o.registers, range(10, 5));
    // Every overload that fits a register read, each once, with the transaction's id.
    QCOMPARE(o.endings, 1);
    QCOMPARE(o.withId, 1);
    QCOMPARE(o.withRegisters, 1);
    QCOMPARE(o.withRegistersAndId, 1);
    QCOMPARE(o.withBytes + o.withBits, 0);
    // A single attempt and a positive id are expected for a clean exchange.
    QVERIFY(o.id > 0);
    QCOMPARE(o.attempts, 1);

    // Input registers are expected to hold address plus 1000: 7..9 read 1007, 1008, 1009.
    QCOMPARE(run(c, c.readInputRegisters(7, 3, &s, 4)).registers, range(1007, 3));
    o = run(c, c.readCoils(0, 7, &s, 4));
    // The peer's starting coil pattern, which the later coil read builds on.
    QCOMPARE(o.bits, (QVector<bool>{true, false, false, true, false, false, true}));
    QCOMPARE(o.withBits, 1);
    QCOMPARE(run(c, c.readDiscreteInputs(1, 3, &s, 4)).bits, (QVector<bool>{false, true, false}));

    o = run(c, c.writeSingleRegister(20, 0xBEEF, &s, 4));
    QVERIFY2(o.ok, qPrintable(o.error));
    // A single-register write reports success but fires no register overload.
    QCOMPARE(o.withRegisters, 0);
    QVERIFY(run(c, c.writeMultipleRegisters(21, {1, 2, 0xFFFF}, &s, 4)).ok);
    // The two writes meet at 20..23: 0xBEEF from the single write, then 1, 2, 0xFFFF.
    QCOMPARE(run(c, c.readHoldings(20, 4, &s, 4)).registers, (QVector<quint16>{0xBEEF, 1, 2, 0xFFFF}));

    QVERIFY(run(c, c.writeSingleCoil(1, true, &s, 4)).ok);
    QVERIFY(run(c, c.writeMultipleCoils(2, {true, false, true}, &s, 4)).ok);
    // Coil 0 keeps its starting true, coil 1 was set alone, and coils 2..4 are true, false, true
    // from the multiple write.
    QCOMPARE(run(c, c.readCoils(0, 5, &s, 4)).bits, (QVector<bool>{true, true, true, false, true}));
}

void TestModbusConnection::reportSlaveId()
{
    QFETCH(QString, link);
    const QModbusSettings s = settings(link);
    ModbusConnection c;
    QVERIFY(open(c, s));
    // The reply body comes through the byte overload.
    const Outcome o = run(c, c.reportSlaveID(&s, 4));
    QVERIFY2(o.ok, qPrintable(o.error));
    QCOMPARE(o.withBytes, 1);
    const QVector<quint8> b = o.bytes;
    // 17 bytes: the byte count 16 followed by the 16 bytes it counts.
    QCOMPARE(b.size(), 17);
    QCOMPARE(int(b[0]), 16);   // byte count
    QCOMPARE(int(b[1]), 0);    // device type: this flowmeter
    QCOMPARE(int(b[2]), 0xFF); // run indicator
    // Multi-byte fields are put together low byte first.
    QCOMPARE(b[3] | b[4] << 8 | b[5] << 16 | b[6] << 24, 190001);
    QCOMPARE(b[7] | b[8] << 8, 0x0102);
    QCOMPARE(b[9] | b[10] << 8, 19 << 8 | 19);
    QCOMPARE(QDate(b[15] | b[16] << 8, b[13] | b[14] << 8, b[11] | b[12] << 8), QDate(2024, 3, 15));
}

void TestModbusConnection::fileRecordsCountBytes()
{
    QFETCH(QString, link);
    const QModbusSettings s = settings(link);
    ModbusConnection c;
    QVERIFY(open(c, s));

    // Registers 10..13 of file 3 are bytes 20..27: record 20, length 8.
    Outcome o = run(c, c.readFileRecord(6, 3, 20, 8, &s, 3));
    QVERIFY2(o.ok, qPrintable(o.error));
    QCOMPARE(o.registers, fileWords(3, 20, 8));
    // File record reads fire the register-and-id overload like register reads.
    QCOMPARE(o.withRegistersAndId, 1);

    // A full 238-byte read, as the EEPROM page sends them.
    o = run(c, c.readFileRecord(6, 0, 476, 238, &s, 3));
    QVERIFY2(o.ok, qPrintable(o.error));
    // Length 238 bytes is 119 registers, starting at byte 476 of file 0.
    QCOMPARE(o.registers, fileWords(0, 476, 238));

    // Record and length count bytes: offset 10, length 6, which is the three words given.
    o = run(c, c.writeFileRecord(6, 4, 10, 6, {0x1111, 0x2222, 0x3333}, &s, 3));
    QVERIFY2(o.ok, qPrintable(o.error));
    QCOMPARE(o.withId, 1);
    // The peer stored them at byte offset 10 of its file.
    const QString file = peer(link).command("file 4");
    // After five characters of prefix come two hex digits per byte, so byte offset 10 starts at
    // character 25 and the six written bytes take 12 digits.
    QCOMPARE(file.mid(5 + 20, 12), QStringLiteral("111122223333"));
    QCOMPARE(run(c, c.readFileRecord(6, 4, 10, 6, &s, 3)).registers, (QVector<quint16>{0x1111, 0x2222, 0x3333}));

    // 122 words are 244 bytes, the length written next, with values 0x0100 upward.
    QVector<quint16> block(122);
    std::iota(block.begin(), block.end(), quint16(0x0100));
    QVERIFY(run(c, c.writeFileRecord(6, 5, 1000, 244, block, &s, 3)).ok);
    // Reading back 238 bytes gives the first 119 of the 122 words.
    QCOMPARE(run(c, c.readFileRecord(6, 5, 1000, 238, &s, 3)).registers, block.mid(0, 119));
}

void TestModbusConnection::exceptionIsNotRetried()
{
    QFETCH(QString, link);
    QModbusSettings s = settings(link);
    // Two retries are allowed, yet an exception reply must end the transaction at once.
    s.setNumberOfRetries(2);
    ModbusConnection c;
    QVERIFY(open(c, s));
    // Registers 995..1004 reach past what the peer answers, so it replies with exception 2,
    // illegal data address.
    const Outcome o = run(c, c.readHoldings(995, 10, &s, 4));
    QVERIFY(!o.ok);
    QCOMPARE(o.exception, 2);
    QVERIFY2(o.error.contains("illegal data address"), qPrintable(o.error));
    QCOMPARE(o.attempts, 1);
    // The register overload still fires once on failure, with an empty vector.
    QCOMPARE(o.withRegisters, 1);
    QVERIFY(o.registers.isEmpty());
    // One request on the line proves no retry went out; the count starts at zero because cleanup
    // reset the peer.
    QCOMPARE(peer(link).requestCount(), 1);
}

void TestModbusConnection::timeoutRetries()
{
    QFETCH(QString, link);
    QModbusSettings s = settings(link);
    // A short time-out keeps three failing attempts to about 450 ms.
    s.setTimeout(150);
    s.setNumberOfRetries(2);
    ModbusConnection c;
    QVERIFY(open(c, s));
    peer(link).command("mode silent 3");
    const Outcome o = run(c, c.readHoldings(0, 1, &s, 4));
    QVERIFY(!o.ok);
    QVERIFY2(o.error.contains("No reply within 150 ms"), qPrintable(o.error));
    QCOMPARE(o.attempts, 3);
    // 1 + 2 retries = 3 requests seen by the peer, matching attempts.
    QCOMPARE(peer(link).requestCount(), 1 + s.numberOfRetries());
}

void TestModbusConnection::damagedReplies_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("damage");
    QTest::addColumn<int>("retries");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("error");
    // The error column is a substring expected in errorString; rows with ok true check the values
    // instead.
    QTest::newRow("rtu crc") << "rtu" << "crc" << 0 << false << "CRC";
    // With one retry the same damage ends in success, so the retry must have got a usable reply.
    QTest::newRow("rtu crc, retried") << "rtu" << "crc" << 1 << true << "";
    // Over RTU, garbage ahead of the reply is expected to be skipped without a retry, while over
    // TCP the same damage fails the header.
    QTest::newRow("rtu garbage first") << "rtu" << "garbage" << 0 << true << "";
    QTest::newRow("rtu other slave") << "rtu" << "slave" << 0 << false << "slave address 2";
    QTest::newRow("rtu other function") << "rtu" << "function" << 0 << false << "function code 4 instead of 3";
    QTest::newRow("rtu truncated") << "rtu" << "truncate" << 0 << false << "Incomplete";
    // Over RTU the extra bytes show up as a CRC error; over TCP, which carries no checksum, the
    // same damage is caught by the register count.
    QTest::newRow("rtu oversized") << "rtu" << "extend" << 0 << false << "CRC";
    QTest::newRow("rtu byte count") << "rtu" << "bytecount" << 0 << false << "4 registers";
    // The reply comes after 1000 ms, beyond the 700 ms time-out from settings.
    QTest::newRow("rtu late") << "rtu" << "late:1000" << 0 << false << "No reply";
    QTest::newRow("tcp garbage") << "tcp" << "garbage" << 0 << false << "Malformed reply header";
    QTest::newRow("tcp garbage, retried") << "tcp" << "garbage" << 1 << true << "";
    QTest::newRow("tcp other unit") << "tcp" << "slave" << 0 << false << "unit 2";
    QTest::newRow("tcp other function") << "tcp" << "function" << 0 << false << "function code 4 instead of 3";
    QTest::newRow("tcp truncated") << "tcp" << "truncate" << 0 << false << "Incomplete";
    QTest::newRow("tcp oversized") << "tcp" << "extend" << 0 << false << "4 registers";
    QTest::newRow("tcp byte count") << "tcp" << "bytecount" << 0 << false << "4 registers";
    QTest::newRow("tcp late") << "tcp" << "late:1000" << 0 << false << "No reply";
    QTest::newRow("tcp dropped") << "tcp" << "close" << 0 << false << "closed";
    // A dropped TCP connection fails the request, but with one retry the connection is made again
    // and the read succeeds.
    QTest::newRow("tcp dropped, reconnected") << "tcp" << "close" << 1 << true << "";
}

void TestModbusConnection::damagedReplies()
{
    QFETCH(QString, link);
    QFETCH(QString, damage);
    QFETCH(int, retries);
    QFETCH(bool, ok);
    QFETCH(QString, error);
    QModbusSettings s = settings(link);
    s.setNumberOfRetries(retries);
    ModbusConnection c;
    QVERIFY(open(c, s));
    peer(link).command("mode " + damage);

    // Registers 40..43 hold 40..43 when the reply arrives intact.
    Outcome o = run(c, c.readHoldings(40, 4, &s, 4));
    QCOMPARE(o.ok, ok);
    QCOMPARE(o.endings, 1);
    if (ok) {
        QCOMPARE(o.registers, range(40, 4));
    } else {
        QVERIFY2(o.error.contains(error), qPrintable(o.error));
        QVERIFY(o.registers.isEmpty());
    }
    // The link is back in step: the next request gets its own answer, also after a late reply.
    QTest::qWait(damage.startsWith("late") ? 500 : 0);
    o = run(c, c.readHoldings(60, 2, &s, 4));
    QVERIFY2(o.ok, qPrintable(o.error));
    QCOMPARE(o.registers, range(60, 2));
    // No damage stops the connection.
    QVERIFY(c.isRun());
}

void TestModbusConnection::countersSinceOpen_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("damage");
    QTest::addColumn<int>("retries");
    QTest::addColumn<int>("address");
    // requests, timeouts, CRC errors, exceptions, other errors
    QTest::addColumn<QVector<int>>("expected");
    // Example: rtu silent twice with two retries sends three requests, two time out, and the third
    // is answered.
    QTest::newRow("rtu clean") << "rtu" << "" << 0 << 40 << QVector<int>{1, 0, 0, 0, 0};
    QTest::newRow("rtu silent twice, retried") << "rtu" << "silent 2" << 2 << 40 << QVector<int>{3, 2, 0, 0, 0};
    QTest::newRow("rtu crc, retried") << "rtu" << "crc" << 1 << 40 << QVector<int>{2, 0, 1, 0, 0};
    QTest::newRow("rtu oversized") << "rtu" << "extend" << 0 << 40 << QVector<int>{1, 0, 1, 0, 0};
    QTest::newRow("rtu other slave") << "rtu" << "slave" << 0 << 40 << QVector<int>{1, 0, 0, 0, 1};
    // An exception is never retried, so two allowed retries still give one request and one
    // exception.
    QTest::newRow("rtu exception") << "rtu" << "" << 2 << 995 << QVector<int>{1, 0, 0, 1, 0};
    QTest::newRow("tcp silent") << "tcp" << "silent" << 0 << 40 << QVector<int>{1, 1, 0, 0, 0};
    QTest::newRow("tcp garbage, retried") << "tcp" << "garbage" << 1 << 40 << QVector<int>{2, 0, 0, 0, 1};
    QTest::newRow("tcp other function") << "tcp" << "function" << 0 << 40 << QVector<int>{1, 0, 0, 0, 1};
    QTest::newRow("tcp exception") << "tcp" << "" << 0 << 995 << QVector<int>{1, 0, 0, 1, 0};
}

void TestModbusConnection::countersSinceOpen()
{
    QFETCH(QString, link);
    QFETCH(QString, damage);
    QFETCH(int, retries);
    QFETCH(int, address);
    QFETCH(QVector<int>, expected);
    QModbusSettings s = settings(link);
    s.setNumberOfRetries(retries);
    ModbusConnection c;
    QVERIFY(open(c, s));
    // No answer has been received on a fresh connection, so the time is invalid.
    QVERIFY(!c.lastAnswerTime().isValid());
    // A good request first: the counts below are the damaged one's plus this one.
    QVERIFY(run(c, c.readHoldings(60, 2, &s, 4)).ok);
    const QDateTime answered = c.lastAnswerTime();
    QVERIFY(answered.isValid());
    if (!damage.isEmpty())
        peer(link).command("mode " + damage);
    QSignalSpy changed(&c, &ModbusConnection::countersChanged);
    // Waiting 20 ms makes a later answer carry a strictly later time than the first one.
    QTest::qWait(20);
    const bool ok = run(c, c.readHoldings(quint16(address), 10, &s, 4)).ok;
    // Only a usable reply is an answer; an exception or a failure leaves the time as it was.
    QCOMPARE(c.lastAnswerTime() > answered, ok);
    const ModbusConnection::Counters n = c.counters();
    // The good request above is taken off the request count so the rows can list the damaged read
    // alone.
    QCOMPARE((QVector<int>{n.requests - 1, n.timeouts, n.crcErrors, n.exceptions, n.otherErrors}), expected);
    // The counters change at least once for each request sent after the spy was made.
    QVERIFY(changed.count() >= expected.first());
    // Every counted request reached the peer.
    QCOMPARE(peer(link).requestCount(), n.requests);

    // Opening the port again starts from nothing.
    c.stop();
    // Stopping keeps the counts; only the next open clears them.
    QCOMPARE(c.counters().requests, n.requests);
    QVERIFY(open(c, s));
    QVERIFY(!c.lastAnswerTime().isValid());
    const ModbusConnection::Counters fresh = c.counters();
    QCOMPARE((QVector<int>{fresh.requests, fresh.timeouts, fresh.crcErrors, fresh.exceptions, fresh.otherErrors}),
             QVector<int>(5, 0));
}

void TestModbusConnection::priorityOrder()
{
    QFETCH(QString, link);
    const QModbusSettings s = settings(link);
    ModbusConnection c;
    QVERIFY(open(c, s));
    // All six are added before any address is taken, so no later growth can move an Outcome that a
    // slot writes to.
    QList<Outcome> outcomes;
    for (int i = 0; i < 6; ++i)
        outcomes.append(Outcome());
    QList<IModbusTransaction*> batch;
    // The first read (priority 0) starts at once; of the rest, the two 4s go first (102, 104),
    // then 3 (103), then the two 1s (101, 105).
    const int priorities[] = {0, 1, 4, 3, 4, 1};
    for (int i = 0; i < 6; ++i) {
        IModbusTransaction* t = c.readHoldings(quint16(100 + i), 1, &s, priorities[i]);
        watch(t, &outcomes[i]);
        if (i == 0)
            c.addTransactionExec(t); // starts at once, before the batch is queued
        else
            batch.append(t);
    }
    c.addTransactionExec(batch);
    // Six pending: the one on the line still counts along with the five queued.
    QCOMPARE(c.pendingTransactions(), 6);
    QVERIFY(QTest::qWaitFor([&] { return c.pendingTransactions() == 0; }, 5000));
    // Higher priority first, first come first served within one priority.
    QCOMPARE(peer(link).command("log"), QStringLiteral("log 3:100 3:102 3:104 3:103 3:101 3:105"));
    for (const Outcome& o : outcomes)
        QVERIFY(o.ok);
}

void TestModbusConnection::batchOfWrites()
{
    QFETCH(QString, link);
    const QModbusSettings s = settings(link);
    ModbusConnection c;
    QVERIFY(open(c, s));
    QList<IModbusTransaction*> batch;
    // Both sets are keyed by transactionID, the id that the id overload reports.
    QSet<int> pending;
    QSet<int> succeeded;
    for (int i = 0; i < 5; ++i) {
        IModbusTransaction* t = c.writeMultipleRegisters(quint16(200 + 2 * i), {quint16(i), quint16(i * i)}, &s, 4);
        pending.insert(t->transactionID());
        connect(t, qOverload<bool, int>(&IModbusTransaction::transactionExecutionEnded), this,
                [&, t](bool ok, int id) {
                    QCOMPARE(id, t->transactionID());
                    if (ok)
                        succeeded.insert(id);
                    pending.remove(id);
                    t->setStatus(IModbusTransaction::Released);
                });
        batch.append(t);
    }
    c.addTransactionExec(batch);
    QVERIFY(QTest::qWaitFor([&] { return pending.isEmpty(); }, 5000));
    QCOMPARE(succeeded.size(), 5);
    // Write i puts i and i*i at 200+2i, giving 0, 0, 1, 1, 2, 4, 3, 9, 4, 16 over 200..209.
    QCOMPARE(run(c, c.readHoldings(200, 10, &s, 4)).registers,
             (QVector<quint16>{0, 0, 1, 1, 2, 4, 3, 9, 4, 16}));
}

void TestModbusConnection::stopFailsPending()
{
    QFETCH(QString, link);
    QModbusSettings s = settings(link);
    // A long time-out keeps all three requests pending when stop comes 50 ms later.
    s.setTimeout(2000);
    ModbusConnection c;
    QVERIFY(open(c, s));
    // The silent peer leaves the first request waiting on the line and the others queued.
    peer(link).command("mode silent");
    QSignalSpy stopped(&c, &ModbusConnection::stopped);
    QList<Outcome> outcomes{Outcome(), Outcome(), Outcome()};
    for (Outcome& o : outcomes) {
        IModbusTransaction* t = c.readHoldings(0, 1, &s, 4);
        watch(t, &o);
        c.addTransactionExec(t);
    }
    QTest::qWait(50);
    c.stop();
    QCOMPARE(stopped.count(), 1);
    QVERIFY(!c.isRun());
    // Stop empties the queue and delivers every failure before it returns, as the checks right
    // after it show.
    QCOMPARE(c.pendingTransactions(), 0);
    for (const Outcome& o : outcomes) {
        QCOMPARE(o.endings, 1);
        QVERIFY(!o.ok);
        QVERIFY2(o.error.contains("closed"), qPrintable(o.error));
    }
    // A second stop on a stopped connection emits nothing more.
    c.stop();
    QCOMPARE(stopped.count(), 1);
}

void TestModbusConnection::releaseAndOwnership()
{
    const QModbusSettings s = settings("tcp");
    // Declared outside the block so it can be checked after the connection is destroyed.
    QPointer<IModbusTransaction> forgotten;
    {
        ModbusConnection c;
        QVERIFY(open(c, s));
        QPointer<IModbusTransaction> released = c.readHoldings(0, 1, &s, 4);
        QVERIFY(run(c, released).ok);
        // Release ends in a deferred deletion; flushing those events lets the QPointer show it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(released.isNull());

        // Released in its own slot: gone once the last result signal is out, and every
        // overload was still delivered.
        QPointer<IModbusTransaction> inSlot = c.readHoldings(0, 1, &s, 4);
        Outcome o;
        connect(inSlot, qOverload<bool>(&IModbusTransaction::transactionExecutionEnded), this,
                [&inSlot] { inSlot->setStatus(IModbusTransaction::Released); });
        watch(inSlot, &o);
        c.addTransactionExec(inSlot.data());
        // The QPointer turns null once the deferred deletion has run.
        QVERIFY(QTest::qWaitFor([&] { return inSlot.isNull(); }, 5000));
        QCOMPARE(o.withRegistersAndId, 1);

        // Released before its turn: skipped, and the others still run.
        IModbusTransaction* first = c.readHoldings(1, 1, &s, 4);
        QPointer<IModbusTransaction> cancelled = c.readHoldings(2, 1, &s, 4);
        IModbusTransaction* last = c.readHoldings(3, 1, &s, 4);
        Outcome o1, o3;
        watch(first, &o1);
        watch(last, &o3);
        c.addTransactionExec({first, cancelled.data(), last});
        // Released after it was queued but before its turn came.
        cancelled->setStatus(IModbusTransaction::Released);
        // Its deletion may come after the reply that frees the line (a loaded machine): hold it back.
        QCoreApplication::removePostedEvents(cancelled.data(), QEvent::DeferredDelete);
        QVERIFY(QTest::qWaitFor([&] { return o3.endings == 1; }, 5000));
        QVERIFY(o1.ok && o3.ok);
        // Still alive only because its deletion event was removed above; it is deleted by hand
        // next.
        QVERIFY(!cancelled.isNull());
        cancelled->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(cancelled.isNull());
        // The two reads of 0 above, then 1 and 3; the released read of 2 never went out.
        QCOMPARE(m_tcpPeer.command("log"), QStringLiteral("log 3:0 3:0 3:1 3:3"));

        // Never released, so only the connection's destruction at the end of the block can delete
        // it.
        forgotten = c.readHoldings(4, 1, &s, 4);
        o = Outcome();
        watch(forgotten, &o);
        c.addTransactionExec(forgotten.data());
        QVERIFY(QTest::qWaitFor([&] { return o.endings == 1; }, 5000));
        QVERIFY(!forgotten.isNull());
    }
    // Never released: it went with its connection.
    QVERIFY(forgotten.isNull());
}

void TestModbusConnection::notRunning()
{
    const QModbusSettings s = settings("tcp");
    ModbusConnection c;
    // Factories work on a connection that was never started.
    IModbusTransaction* t = c.readHoldings(0, 1, &s, 4);
    QVERIFY(t);
    Outcome o;
    watch(t, &o);
    c.addTransactionExec(t);
    QCOMPARE(o.endings, 0); // never inside addTransactionExec
    QVERIFY(QTest::qWaitFor([&] { return o.endings == 1; }, 1000));
    QVERIFY(!o.ok);
    // The failure arrives later from the event loop, with an error that says the link is not open.
    QVERIFY2(o.error.contains("not open"), qPrintable(o.error));
    // Queued twice: ignored the second time, still one result.
    c.addTransactionExec(t);
    QTest::qWait(20);
    QCOMPARE(o.endings, 1);
}

void TestModbusConnection::impossibleRequests()
{
    ModbusConnection c;
    QModbusSettings rtu = settings("rtu");
    // Without settings no transaction is made.
    QVERIFY(!c.readHoldings(0, 1, nullptr, 4));
    // A read of 126 registers is above the 125 a Modbus read can return.
    QVERIFY(!c.readHoldings(0, 126, &rtu, 4));
    QVERIFY(!c.writeMultipleRegisters(0, {}, &rtu, 4));
    // A file record length is in bytes and must be even; 7 is refused.
    QVERIFY(!c.readFileRecord(6, 1, 0, 7, &rtu, 3));
    // A length of 8 bytes does not match three words, which are 6 bytes.
    QVERIFY(!c.writeFileRecord(6, 1, 0, 8, {1, 2, 3}, &rtu, 3));
    // Over RTU, address 0 is the broadcast address and 248 lies above the last slave address, 247;
    // neither can answer a report, so both are refused.
    rtu.setModbusAddress(0);
    QVERIFY(!c.reportSlaveID(&rtu, 4));
    rtu.setModbusAddress(248);
    QVERIFY(!c.reportSlaveID(&rtu, 4));
    QModbusSettings tcp = settings("tcp");
    tcp.setModbusAddress(0);
    // Over TCP, unit 0 is accepted.
    QVERIFY(c.reportSlaveID(&tcp, 4));
}

void TestModbusConnection::startFailures()
{
    ModbusConnection c;
    QSignalSpy launched(&c, &ModbusConnection::launched);
    QModbusSettings s = settings("rtu");
    s.setPortName(QStringLiteral("/nonexistent/ttyUSB9"));
    QVERIFY(!c.start(s));
    // start returns false at once, but launched is not emitted inside start.
    QCOMPARE(launched.count(), 0);
    QVERIFY(launched.wait(1000));
    QCOMPARE(launched.first().first().value<QSerialPort::SerialPortError>(), QSerialPort::DeviceNotFoundError);
    // The second argument carries a readable error text.
    QVERIFY(!launched.first().at(1).toString().isEmpty());
    QVERIFY(!c.isRun());

    // Nobody listens on the port any more.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    s = settings("tcp");
    s.setNetworkPort(closed.serverPort());
    // Listening and then closing gives a local port that nobody serves.
    closed.close();
    launched.clear();
    // A TCP start returns true, and the refused connection is reported later through launched.
    QVERIFY(c.start(s));
    Outcome o;
    IModbusTransaction* t = c.readHoldings(0, 1, &s, 4);
    watch(t, &o);
    // A transaction queued while the connection is being made fails along with it.
    c.addTransactionExec(t);
    QVERIFY(launched.wait(3000));
    QVERIFY(launched.first().first().value<QSerialPort::SerialPortError>() != QSerialPort::NoError);
    QVERIFY(!c.isRun());
    QCOMPARE(o.endings, 1);
    QVERIFY(!o.ok);
}

void TestModbusConnection::serialPortVanishes()
{
    // A pseudo-terminal of its own, so killing it leaves the shared one for later tests.
    PtyPair pty;
    QVERIFY(pty.start());
    ModbusPeer device;
    QVERIFY(device.startRtu(pty.deviceEnd()));
    QModbusSettings s = settings("rtu");
    s.setPortName(pty.driverEnd());
    // The 3 s time-out is longer than the 2 s wait for stopped, so the requests can only fail
    // through the lost port.
    s.setTimeout(3000);
    ModbusConnection c;
    QVERIFY(open(c, s));
    QVERIFY(run(c, c.readHoldings(0, 2, &s, 4)).ok);
    // With the device silent, the first read stays on the line and the second stays queued.
    device.command("mode silent");
    QSignalSpy stopped(&c, &ModbusConnection::stopped);
    QStringList order;
    // Both slots append to one list so the test can check that lost comes before stopped.
    connect(&c, &ModbusConnection::lost, &c, [&order](const QString& reason) { order << "lost: " + reason; });
    connect(&c, &ModbusConnection::stopped, &c, [&order, &c] { order << "stopped: " + c.lostReason(); });
    Outcome first, second;
    IModbusTransaction* t1 = c.readHoldings(0, 1, &s, 4);
    IModbusTransaction* t2 = c.readHoldings(1, 1, &s, 4);
    watch(t1, &first);
    watch(t2, &second);
    c.addTransactionExec({t1, t2});
    QTest::qWait(50);
    pty.kill();
    QVERIFY(stopped.wait(2000));
    QCOMPARE(first.endings, 1);
    QCOMPARE(second.endings, 1);
    QVERIFY(!first.ok && !second.ok);
    // Both requests fail with the loss reason, not with a time-out.
    QVERIFY2(first.error.contains("was lost"), qPrintable(first.error));
    QVERIFY(!c.isRun());
    // A short wait shows that stopped is not emitted a second time.
    QTest::qWait(50);
    QCOMPARE(stopped.count(), 1);
    // The loss is told apart from a stop the program asked for, before stopped() and after it.
    QCOMPARE(order.size(), 2);
    QVERIFY2(order.at(0).startsWith("lost: ") && order.at(0).contains("was lost"), qPrintable(order.join('|')));
    // The stopped slot sees the same reason that lost carried.
    QCOMPARE(order.at(1), "stopped: " + order.at(0).mid(6));
    QVERIFY(c.lostReason().contains("was lost"));
    // A stop the program asks for is no loss.
    PtyPair again;
    QVERIFY(again.start());
    ModbusPeer device2;
    QVERIFY(device2.startRtu(again.deviceEnd()));
    s.setPortName(again.driverEnd());
    QVERIFY(open(c, s));
    // Opening again clears the previous loss reason.
    QVERIFY(c.lostReason().isEmpty());
    c.stop();
    QCOMPARE(order.size(), 3);
    // A stop the program asked for leaves the reason empty.
    QCOMPARE(order.at(2), QStringLiteral("stopped: "));
}

void TestModbusConnection::controlLines()
{
    QModbusSettings s = settings("rtu");
    // RTS on with low polarity, and DTR on with a delay of 5.
    s.setEnableRTS(true);
    s.setRTSPolarity(false);
    s.setEnableDTR(true);
    s.setDTRDelay(5);
    ModbusConnection c;
    // The slot keeps its own reference to the list, which record fills through the pointer.
    auto lines = std::make_shared<QStringList>();
    const auto record = [&c, lines] {
        // The transport is looked up among the connection's children, and QVERIFY returns from the
        // lambda only.
        auto* transport = c.findChild<SerialTransport*>();
        QVERIFY(transport);
        connect(transport, &SerialTransport::lineSet, transport,
                [lines](SerialTransport::Line line, bool level, bool applied) {
                    // A pseudo-terminal has no modem lines: each call fails, softly.
                    QVERIFY(!applied);
                    // Entries read like DTR=1, with the level as 0 or 1.
                    lines->append(QStringLiteral("%1=%2").arg(line == SerialTransport::Rts ? "RTS" : "DTR").arg(level));
                });
    };
    // The serial transport exists once a serial link was opened.
    QVERIFY(open(c, settings("rtu")));
    // The slot goes onto the transport of the first open; the lines seen after reopening show the
    // same transport object is kept across stop and start.
    record();
    c.stop();
    QVERIFY(open(c, s));
    // At open: transmitter off; process port off, which is RTS high for low polarity.
    QCOMPARE(*lines, (QStringList{"DTR=0", "RTS=1"}));
    lines->clear();
    // Turning the debug port on sets RTS low under the same low polarity.
    c.enableDebugPort(true);
    QVERIFY(c.debugPortState());
    QCOMPARE(*lines, (QStringList{"RTS=0"}));
    lines->clear();
    QVERIFY(run(c, c.readHoldings(0, 1, &s, 4)).ok);
    // The transmitter is enabled for the request only.
    QCOMPARE(*lines, (QStringList{"DTR=1", "DTR=0"}));
}

void TestModbusConnection::silenceBetweenFrames()
{
    QModbusSettings s = settings("rtu");
    // The delay is in microseconds, as the other timing tests compare it with microsecond gaps:
    // 30000 is 30 ms.
    s.setInterFrameDelay(30000);
    ModbusConnection c;
    QVERIFY(open(c, s));
    QList<IModbusTransaction*> batch;
    for (int i = 0; i < 4; ++i)
        batch.append(c.readHoldings(0, 1, &s, 4));
    QElapsedTimer clock;
    clock.start();
    c.addTransactionExec(batch);
    QVERIFY(QTest::qWaitFor([&] { return c.pendingTransactions() == 0; }, 5000));
    // 30 ms of silence before each frame that follows another frame.
    QVERIFY2(clock.elapsed() >= 3 * 30, qPrintable(QString::number(clock.elapsed())));
}

void TestModbusConnection::silenceCountsFromTheLastByte()
{
    // The device is this thread's neighbour on a pseudo-terminal of its own: it answers reads of one register
    // and notes, for each request after the first, how long the line was quiet since its reply went out. The
    // driver's time spent on the reply counts toward the silence, but the next frame must never come sooner.
    PtyPair pty;
    QVERIFY(pty.start());
    QModbusSettings s = settings("rtu");
    s.setPortName(pty.driverEnd());
    s.setInterFrameDelay(5000);
    // Six requests give five measured gaps.
    const int requests = 6;
    QVector<qint64> gapsUs;
    std::thread device([&] {
        // The thread opens the device end itself, with no peer in between.
        const int fd = ::open(QFile::encodeName(pty.deviceEnd()).constData(), O_RDWR | O_NOCTTY);
        if (fd < 0)
            return;
        QElapsedTimer clock;
        clock.start();
        qint64 repliedAt = -1;
        for (int i = 0; i < requests; ++i) {
            QByteArray request;
            qint64 arrivedAt = -1;
            // A read of holding registers is an 8-byte RTU frame.
            while (request.size() < 8) {
                pollfd p{fd, POLLIN, 0};
                char chunk[64];
                // Any read failure, or no data for 5 s, ends the thread.
                const ssize_t n = ::poll(&p, 1, 5000) > 0 ? ::read(fd, chunk, sizeof chunk) : -1;
                if (n <= 0) {
                    ::close(fd);
                    return;
                }
                // Only the first byte of a request is timed; the gap runs up to it.
                if (arrivedAt < 0)
                    arrivedAt = clock.nsecsElapsed();
                request.append(chunk, int(n));
            }
            if (repliedAt >= 0)
                gapsUs.append((arrivedAt - repliedAt) / 1000);
            // The reply's single register holds the request's index.
            const QByteArray reply = ModbusFraming::rtuFrame(1, QByteArray::fromHex("030200") + char(i));
            if (::write(fd, reply.constData(), size_t(reply.size())) != reply.size())
                break;
            repliedAt = clock.nsecsElapsed();
        }
        ::close(fd);
    });
    // Joined on every way out: a failed check returns early.
    const auto joinDevice = qScopeGuard([&device] {
        if (device.joinable())
            device.join();
    });
    ModbusConnection c;
    QVERIFY(open(c, s));
    QList<IModbusTransaction*> batch;
    for (int i = 0; i < requests; ++i)
        batch.append(c.readHoldings(0, 1, &s, 4));
    int answered = 0;
    for (IModbusTransaction* t : batch)
        connect(t, qOverload<bool>(&IModbusTransaction::transactionExecutionEnded), this,
                [&answered](bool ok) { answered += ok; });
    c.addTransactionExec(batch);
    QVERIFY(QTest::qWaitFor([&] { return c.pendingTransactions() == 0; }, 10000));
    QCOMPARE(answered, requests);
    // Joining before gapsUs is read makes the thread's writes visible to this thread.
    device.join();
    QCOMPARE(gapsUs.size(), requests - 1);
    for (qint64 gap : gapsUs)
        QVERIFY2(gap >= 5000, qPrintable(QStringLiteral("%1 us of silence").arg(gap)));
}

void TestModbusConnection::bytesDuringTheSilenceRestartIt()
{
    // Something on the line while the next request waits out its silence (here a late copy of a reply): the
    // silence starts again from it, and it is not taken for the answer to a request that has not gone out.
    PtyPair pty;
    QVERIFY(pty.start());
    QModbusSettings s = settings("rtu");
    s.setPortName(pty.driverEnd());
    s.setInterFrameDelay(300000);
    s.setTimeout(3000);
    // Stays -1 unless the second request arrives after the stray copy.
    qint64 quietUs = -1;
    std::thread device([&] {
        const int fd = ::open(QFile::encodeName(pty.deviceEnd()).constData(), O_RDWR | O_NOCTTY);
        if (fd < 0)
            return;
        // receive returns what it has after 8 bytes or after a wait with no data, so a short
        // result means failure.
        const auto receive = [fd](int timeoutMs) {
            QByteArray request;
            while (request.size() < 8) {
                pollfd p{fd, POLLIN, 0};
                char chunk[64];
                const ssize_t n = ::poll(&p, 1, timeoutMs) > 0 ? ::read(fd, chunk, sizeof chunk) : -1;
                if (n <= 0)
                    break;
                request.append(chunk, int(n));
            }
            return request;
        };
        const auto send = [fd](const QByteArray& pdu) {
            const QByteArray frame = ModbusFraming::rtuFrame(1, QByteArray::fromHex(pdu));
            return ::write(fd, frame.constData(), size_t(frame.size())) == frame.size();
        };
        QElapsedTimer clock;
        clock.start();
        // The first request, its answer, and 20 ms later a stray copy with another value.
        if (receive(5000).size() == 8 && send("03020001")) {
            pollfd p{fd, POLLIN, 0};
            ::poll(&p, 1, 20);
            if (send("0302BEEF")) {
                const qint64 strayAt = clock.nsecsElapsed();
                if (receive(5000).size() == 8) {
                    // Measured once the whole second request has been read, from when the stray
                    // copy was written.
                    quietUs = (clock.nsecsElapsed() - strayAt) / 1000;
                    send("03020002");
                }
            }
        }
        ::close(fd);
    });
    const auto joinDevice = qScopeGuard([&device] {
        if (device.joinable())
            device.join();
    });
    ModbusConnection c;
    QVERIFY(open(c, s));
    IModbusTransaction* first = c.readHoldings(0, 1, &s, 4);
    IModbusTransaction* second = c.readHoldings(0, 1, &s, 4);
    Outcome o1, o2;
    watch(first, &o1);
    watch(second, &o2);
    c.addTransactionExec({first, second});
    QVERIFY(QTest::qWaitFor([&] { return o2.endings == 1; }, 10000));
    device.join();
    // The first read takes its own reply, 1.
    QCOMPARE(o1.registers, QVector<quint16>{1});
    QVERIFY2(o2.ok, qPrintable(o2.error));
    // The second read gets 2, not the stray copy's value, so bytes seen before it went out were
    // not taken as its answer.
    QCOMPARE(o2.registers, QVector<quint16>{2});
    // 300000 µs is the delay set above, counted again from the stray bytes.
    QVERIFY2(quietUs >= 300000, qPrintable(QStringLiteral("%1 us after the stray bytes").arg(quietUs)));
}

void TestModbusConnection::nextReadGoesBeforeTheSlots_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("nextIsWrite");
    for (const char* link : {"tcp", "rtu"}) {
        // Rows combine each link with a read or a write queued second.
        QTest::addRow("%s, read next", link) << link << false;
        QTest::addRow("%s, write next", link) << link << true;
    }
}

void TestModbusConnection::nextReadGoesBeforeTheSlots()
{
    // A queued read goes to the line before the results of the one before it run their slots, so the line
    // never waits for them; a write waits, and a slot that releases it keeps it off the line. A read released
    // after it went out reports nothing, even while its deletion is still pending.
    QFETCH(QString, link);
    QFETCH(bool, nextIsWrite);
    const QModbusSettings s = settings(link);
    ModbusConnection c;
    QVERIFY(open(c, s));
    IModbusTransaction* first = c.readHoldings(1, 1, &s, 4);
    QPointer<IModbusTransaction> second =
        nextIsWrite ? c.writeSingleRegister(30, 7, &s, 4) : c.readHoldings(2, 1, &s, 4);
    IModbusTransaction* third = c.readHoldings(3, 1, &s, 4);
    Outcome o1, o2, o3;
    watch(first, &o1);
    watch(second, &o2);
    watch(third, &o3);
    // Stays -1 if the first read's slot never runs.
    int sentBeforeTheSlot = -1;
    connect(first, qOverload<bool>(&IModbusTransaction::transactionExecutionEnded), this, [&] {
        // Requests sent so far: 2 when the following read already went out, 1 when a write waits.
        sentBeforeTheSlot = c.counters().requests;
        second->setStatus(IModbusTransaction::Released);
        // Removing the deferred deletion keeps the second transaction alive so the test can check
        // and delete it.
        QCoreApplication::removePostedEvents(second.data(), QEvent::DeferredDelete);
    });
    c.addTransactionExec({first, second.data(), third});
    QVERIFY(QTest::qWaitFor([&] { return o3.endings == 1; }, 5000));
    QVERIFY(o1.ok && o3.ok);
    QCOMPARE(sentBeforeTheSlot, nextIsWrite ? 1 : 2);
    // The released second transaction reported nothing, whether it had gone out or not.
    QCOMPARE(o2.endings, 0);
    QCOMPARE(c.pendingTransactions(), 0);
    // A queued write released in the slot never reaches the line, so only reads 1 and 3 show up.
    QCOMPARE(peer(link).command("log"),
             nextIsWrite ? QStringLiteral("log 3:1 3:3") : QStringLiteral("log 3:1 3:2 3:3"));
    QVERIFY(!second.isNull());
    // Deleted by hand, since its deferred deletion was removed.
    delete second.data();
}

QTEST_GUILESS_MAIN(TestModbusConnection)
#include "tst_modbusconnection.moc"
