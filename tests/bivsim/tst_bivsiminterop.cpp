/*
 * Runs interoperability tests between the bivsim simulator and outside Modbus clients: the mbpoll
 * tool, a pymodbus script, and raw Modbus TCP, RTU and control-port traffic built by hand. One
 * simulator started in initTestCase is shared by most test slots. QtTest runs those slots in
 * declaration order, so state they change carries forward; for example, the DN register written to
 * 80 in factorySettingNeedsUnlock is no longer 50 for the tests after it. Other tests start their
 * own BivSim with different options, which is stopped when it leaves scope. The helpers in the
 * anonymous namespace start child processes, frame Modbus TCP requests and build file-record write
 * sub-requests.
 */
#include <bivsimprocess.h>
#include <testenv.h>

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSerialPort>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const char Python[] = "/usr/bin/python3";

// bivsim with the old-generation firmware and the serial number the tests read back.
class BivSim : public BivSimProcess {
public:
    // The fixed firmware and serial arguments come first and the caller's options are appended, so
    // every test can expect serial 190001 to be read back.
    bool start(const QStringList& extra)
    {
        return BivSimProcess::start(QStringList{QStringLiteral("--firmware"), QStringLiteral("19.19"),
                                                QStringLiteral("--serial"), QStringLiteral("190001")} +
                                    extra);
    }
};

// Waits up to 20 s and kills a process that hangs, so a stuck client fails its test instead of
// blocking the run. Standard output and standard error are joined, so callers can match text
// written to either stream.
QString run(const QString& program, const QStringList& arguments, int* exitCode = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
    }
    // After a kill, the exit code read here is the killed process's code, not a successful one.
    if (exitCode)
        *exitCode = process.exitCode();
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

// The script receives the port first, then the subcommand and its arguments. Its output is
// trimmed, so a single-line result compares directly with a literal such as "ok".
QString pymodbus(int port, const QStringList& arguments)
{
    const QString script = TestEnv::sourceDir() + QStringLiteral("/tests/bivsim/pymodbus_client.py");
    return run(QString::fromLatin1(Python), QStringList{script, QString::number(port)} + arguments).trimmed();
}

// One Modbus TCP transaction on a fresh connection: the reply's PDU, or empty when none came.
QByteArray tcpTransaction(int port, const QByteArray& pdu)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(port));
    if (!socket.waitForConnected(5000))
        return QByteArray();
    // The four fixed bytes fill the MBAP transaction and protocol fields. The length that follows
    // counts the unit id as well as the PDU, so a 5-byte PDU gives the length bytes 00 06,
    // followed by unit id 1.
    QByteArray frame = QByteArray::fromHex("00070000");
    frame.append(char((pdu.size() + 1) >> 8)).append(char((pdu.size() + 1) & 0xFF)).append(char(1)).append(pdu);
    socket.write(frame);
    QByteArray reply;
    const QDeadlineTimer deadline(10000);
    // The loop reads until the six header bytes have arrived and then until the whole frame the
    // header's length announces is present. For a length of 4, that is 10 bytes. It stops early
    // when 10 s pass.
    while ((reply.size() < 6 || reply.size() < 6 + (quint8(reply.at(4)) << 8 | quint8(reply.at(5)))) &&
           !deadline.hasExpired()) {
        socket.waitForReadyRead(100);
        reply += socket.readAll();
    }
    // Drops the 7-byte MBAP header and unit id. A reply that is short or missing after the
    // deadline yields whatever PDU bytes did arrive, possibly none.
    return reply.mid(7);
}

// Each sub-request is 7 + 2·n bytes: reference type 6, a big-endian file number, a big-endian
// record number, a length byte equal to twice the word count, then the words high byte first. Two
// words give 11 bytes with length byte 4.
QByteArray fileSubRequest(int file, int record, const QVector<quint16>& words)
{
    QByteArray out;
    out.append(char(6)).append(char(file >> 8)).append(char(file & 0xFF));
    out.append(char(record >> 8)).append(char(record & 0xFF));
    out.append(char(0)).append(char(words.size() * 2));
    for (quint16 w : words)
        out.append(char(w >> 8)).append(char(w & 0xFF));
    return out;
}

} // namespace

class TestBivSimInterop : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void mbpollReadsSerialAndDn_data();
    void mbpollReadsSerialAndDn();
    void pymodbusIdentityAndFileRecords();
    void factorySettingNeedsUnlock();
    void restartMakesCounterDrop();
    void pacedReadTakesLineTime();
    void linkRemovedOnTerminate();
    void controlPortOnlyOnLoopback();
    void fileRecordWriteIsAllOrNothing();
    void overlongControlLineIsRefusedWhole();
    void overlongRtuFrameIsDropped();

private:
    // The temporary directory holds the RTU symlink for the whole run and is removed together with
    // the fixture.
    QTemporaryDir m_dir;
    BivSim m_sim;
    QString m_link;
};

void TestBivSimInterop::initTestCase()
{
    // Port 0 on TCP and control lets the system pick free ports; the tests read them back through
    // tcpPort() and control().
    m_link = m_dir.filePath(QStringLiteral("biv"));
    QVERIFY2(m_sim.start({QStringLiteral("--rtu-link"), m_link, QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:0"),
                          QStringLiteral("--control"), QStringLiteral("127.0.0.1:0")}),
             m_sim.process().readAllStandardError().constData());
    QVERIFY(QFileInfo(m_link).isSymLink());
}

void TestBivSimInterop::mbpollReadsSerialAndDn_data()
{
    QTest::addColumn<bool>("rtu");
    QTest::newRow("tcp") << false;
    QTest::newRow("rtu") << true;
}

void TestBivSimInterop::mbpollReadsSerialAndDn()
{
    QFETCH(bool, rtu);
    // The RTU case talks through the pseudo-terminal symlink at 115200 baud with no parity. The
    // TCP case uses the port the simulator chose.
    const QStringList link = rtu ? QStringList{"-m", "rtu", "-b", "115200", "-P", "none", m_link}
                                 : QStringList{"-m", "tcp", "-p", QString::number(m_sim.tcpPort()), "127.0.0.1"};
    // Slave address 1, zero-based register numbers, and a single poll instead of a loop.
    const QStringList once = {QStringLiteral("-a"), QStringLiteral("1"), QStringLiteral("-0"), QStringLiteral("-1")};
    int exitCode = -1;
    const QString serial =
        run(QStringLiteral("mbpoll"), once + QStringList{"-t", "4:int", "-B", "-r", "0", "-c", "1"} + link, &exitCode);
    QCOMPARE(exitCode, 0);
    // 190001 is the serial passed in BivSim::start, read as one 32-bit value.
    QVERIFY2(serial.contains(QLatin1String("[0]: \t190001")), qPrintable(serial));
    const QString dn =
        run(QStringLiteral("mbpoll"), once + QStringList{"-t", "4", "-r", "300", "-c", "1"} + link, &exitCode);
    QCOMPARE(exitCode, 0);
    // Expects the DN to still be 50. This only holds because this slot runs before
    // factorySettingNeedsUnlock changes it.
    QVERIFY2(dn.contains(QLatin1String("[300]: \t50")), qPrintable(dn));
}

void TestBivSimInterop::pymodbusIdentityAndFileRecords()
{
    QCOMPARE(pymodbus(m_sim.tcpPort(), {QStringLiteral("slave-id")}),
             QStringLiteral("00 ff 31 e6 02 00 03 02 13 13 05 00 03 00 e5 07"));
    const QString layout =
        TestEnv::sourceDir() +
        QStringLiteral("/data/TV19Vort_Config/configmodules/flowmeter/eeprom/eeprom_configuration_19.19.xml");
    const QStringList lines = pymodbus(m_sim.tcpPort(), {QStringLiteral("files"), layout}).split(QLatin1Char('\n'));
    // The script must report exactly 12 file lines. Fields 3 and 4 of each line must agree for the
    // file to pass.
    QCOMPARE(lines.size(), 12);
    for (const QString& line : lines) {
        const QStringList fields = line.split(QLatin1Char(' '));
        QVERIFY2(fields.size() == 5 && fields.at(0) == QLatin1String("file"), qPrintable(line));
        QVERIFY2(fields.at(3) == fields.at(4), qPrintable(line));
    }
}

void TestBivSimInterop::factorySettingNeedsUnlock()
{
    const int port = m_sim.tcpPort();
    // Without the unlock write, register 300 refuses writes with exception 4 and keeps its value.
    QCOMPARE(pymodbus(port, {"write", "300", "80"}), QStringLiteral("exception 4"));
    QCOMPARE(pymodbus(port, {"read", "300", "1"}), QStringLiteral("50"));
    QCOMPARE(pymodbus(port, {"write", "1279", "0x6B2D"}), QStringLiteral("ok"));
    QCOMPARE(pymodbus(port, {"write", "300", "80"}), QStringLiteral("ok"));
    QCOMPARE(pymodbus(port, {"read", "300", "1"}), QStringLiteral("80"));
    // A restart restores the lock, but the value written while unlocked stays at 80.
    QCOMPARE(m_sim.control(QStringLiteral("restart")), QStringLiteral("ok restart"));
    QCOMPARE(pymodbus(port, {"write", "300", "50"}), QStringLiteral("exception 4"));
    QCOMPARE(pymodbus(port, {"read", "300", "1"}), QStringLiteral("80"));
}

void TestBivSimInterop::restartMakesCounterDrop()
{
    QCOMPARE(m_sim.control(QStringLiteral("set ServiceVariables::uptimeCounter 5000")), QStringLiteral("ok"));
    const QStringList before = pymodbus(m_sim.tcpPort(), {"read", "1050", "2"}).split(QLatin1Char(' '));
    QCOMPARE(before.size(), 2);
    // Registers 1050 and 1051 combine high word first; for example, 0 and 5000 give 5000.
    const quint32 counter = before.at(0).toUInt() << 16 | before.at(1).toUInt();
    QVERIFY(counter >= 5000);
    QCOMPARE(m_sim.control(QStringLiteral("restart")), QStringLiteral("ok restart"));
    const QStringList after = pymodbus(m_sim.tcpPort(), {"read", "1050", "2"}).split(QLatin1Char(' '));
    QCOMPARE(after.size(), 2);
    // The counter reads lower after a restart than before it, so the restart reset it rather than
    // letting it keep counting.
    QVERIFY((after.at(0).toUInt() << 16 | after.at(1).toUInt()) < counter);
}

void TestBivSimInterop::pacedReadTakesLineTime()
{
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("paced"));
    BivSim paced;
    QVERIFY(paced.start({QStringLiteral("--rtu-link"), link, QStringLiteral("--baud"), QStringLiteral("9600"),
                         QStringLiteral("--pace")}));
    QSerialPort port(link);
    port.setBaudRate(9600);
    QVERIFY2(port.open(QIODevice::ReadWrite), qPrintable(port.errorString()));
    // 100 input registers: a request of 8 bytes and a reply of 205.
    const QByteArray request = QByteArray::fromHex("010400640064b03e");
    // 3 bytes of header, 200 data bytes for 100 registers, and 2 CRC bytes.
    const int replyBytes = 205;
    // Each byte takes 11 bit times at 9600 baud. The 213 bytes of request and reply take about
    // 244.1 ms, and the 3.5-character silence adds about 4.0 ms, giving an expected total of about
    // 248.1 ms.
    const double expected = 213 * 11 * 1000.0 / 9600 + 3.5 * 11 * 1000.0 / 9600;
    double best = 1e9;
    for (int attempt = 0; attempt < 3; ++attempt) {
        QElapsedTimer timer;
        timer.start();
        port.write(request);
        port.waitForBytesWritten(1000);
        QByteArray reply;
        while (reply.size() < replyBytes && timer.elapsed() < 3000) {
            if (port.waitForReadyRead(50))
                reply += port.readAll();
        }
        const double elapsed = timer.nsecsElapsed() / 1e6;
        QCOMPARE(reply.size(), replyBytes);
        QCOMPARE(reply.left(3).toHex(), QByteArray("0104c8"));
        // Only the fastest of three attempts is kept, so scheduler delays on a busy machine do not
        // push the result past the 10 % margin of about 24.8 ms.
        best = qMin(best, elapsed);
    }
    qInfo("paced reply after %.1f ms, line time %.1f ms", best, expected);
    QVERIFY2(qAbs(best - expected) < expected * 0.1,
             qPrintable(QStringLiteral("%1 ms, line time %2 ms").arg(best).arg(expected)));
}

void TestBivSimInterop::linkRemovedOnTerminate()
{
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("gone"));
    // A stale link from an earlier run is replaced.
    QVERIFY(QFile::link(QStringLiteral("/dev/null-nothing"), link));
    BivSim sim;
    QVERIFY(sim.start({QStringLiteral("--rtu-link"), link}));
    QVERIFY(QFileInfo(link).symLinkTarget().startsWith(QLatin1String("/dev/pts/")));
    sim.stop();
    // stop() must end the process normally so the simulator can remove its link, which the next
    // check requires.
    QCOMPARE(sim.process().exitStatus(), QProcess::NormalExit);
    QVERIFY(!QFileInfo(link).isSymLink());
}

void TestBivSimInterop::controlPortOnlyOnLoopback()
{
    BivSim sim;
    QVERIFY(!sim.start({QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--control"),
                        QStringLiteral("0.0.0.0:0")}));
    // The refused start leaves the process exiting by itself, and exit code 1 plus the message
    // identify the reason.
    sim.process().waitForFinished(5000);
    QCOMPARE(sim.process().exitCode(), 1);
    QVERIFY(sim.process().readAllStandardError().contains("only loopback"));
}

// A request whose second sub-request is refused must leave the EEPROM as it was.
void TestBivSimInterop::fileRecordWriteIsAllOrNothing()
{
    const QString before = m_sim.control(QStringLiteral("dump-eeprom"));
    QVERIFY(before.startsWith(QLatin1String("ok ")));
    const QByteArray good = fileSubRequest(0, 0, {0x1234, 0x5678});
    const QByteArray outside = fileSubRequest(13, 0, {0x1111});
    // Function 21 followed by the total byte count of both sub-requests: 11 + 9 = 20.
    QByteArray pdu = QByteArray(1, char(21)) + char(good.size() + outside.size()) + good + outside;
    // 95 is function 21 with the exception bit set, and 02 is the illegal-data-address code caused
    // by file 13.
    QCOMPARE(tcpTransaction(m_sim.tcpPort(), pdu).toHex(), QByteArray("9502"));
    QCOMPARE(m_sim.control(QStringLiteral("dump-eeprom")), before);

    // Both accepted: both written, and the reply is the request.
    const QByteArray second = fileSubRequest(0, 8, {0xABCD});
    pdu = QByteArray(1, char(21)) + char(good.size() + second.size()) + good + second;
    // A successful file-record write echoes the request PDU unchanged.
    QCOMPARE(tcpTransaction(m_sim.tcpPort(), pdu).toHex(), pdu.toHex());
    const QStringList words = m_sim.control(QStringLiteral("dump-eeprom")).split(QLatin1Char(' '));
    QCOMPARE(words.mid(1, 2), (QStringList{"1234", "5678"}));
    QCOMPARE(words.value(5), QStringLiteral("abcd"));
}

// Junk that fills a line past its limit must not let the tail of the line run as a command.
void TestBivSimInterop::overlongControlLineIsRefusedWhole()
{
    BivSim sim;
    QVERIFY(sim.start({QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:0")}));
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(sim.controlPort()));
    QVERIFY(socket.waitForConnected(5000));
    // Runs on the same connection with junk just under and far over any buffer size. The second
    // round therefore also checks that the refusal from the first round leaves the reader ready
    // for the next line.
    for (const int junk : {4095, 9000}) {
        socket.write(QByteArray(junk, 'x') + "quit\n" + "get SystemVariables::serialNumber\n");
        QByteArray answers;
        const QDeadlineTimer deadline(10000);
        while (answers.count('\n') < 2 && !deadline.hasExpired() && socket.state() == QAbstractSocket::ConnectedState) {
            socket.waitForReadyRead(100);
            answers += socket.readAll();
        }
        // "quit" arrives in the same overlong line as the junk, so it must be discarded with it.
        // Only the following get is answered.
        QCOMPARE(answers, QByteArray("error line too long\nok 190001\n"));
    }
    QCOMPARE(sim.process().state(), QProcess::Running);
}

// A frame longer than RTU allows is no request, even with a valid CRC, and is not kept; the line goes on
// working.
void TestBivSimInterop::overlongRtuFrameIsDropped()
{
    QSerialPort port(m_link);
    port.setBaudRate(115200);
    QVERIFY2(port.open(QIODevice::ReadWrite), qPrintable(port.errorString()));
    // 2 header bytes, 300 filler bytes and 2 CRC bytes give 304 bytes, beyond the 256-byte limit
    // of a Modbus RTU frame.
    QByteArray overlong = QByteArray::fromHex("0141") + QByteArray(300, char(0x55));
    // Computes the standard Modbus CRC-16: start at FFFF and use the reflected polynomial A001.
    // The result is appended low byte first, so the frame's CRC is valid and only its length can
    // cause the rejection.
    const quint16 crc = [&overlong] {
        quint16 value = 0xFFFF;
        for (const char byte : overlong) {
            value ^= quint8(byte);
            for (int bit = 0; bit < 8; ++bit)
                value = value & 1 ? (value >> 1) ^ 0xA001 : value >> 1;
        }
        return value;
    }();
    overlong.append(char(crc & 0xFF)).append(char(crc >> 8));
    port.write(overlong);
    QVERIFY(port.waitForBytesWritten(1000));
    // Nothing answers it: the line's silence (20 ms) passes well within this wait.
    QVERIFY2(!port.waitForReadyRead(1000), port.readAll().toHex().constData());

    const QByteArray request = QByteArray::fromHex("0103012c0001443f"); // register 300, the DN
    port.write(request);
    QVERIFY(port.waitForBytesWritten(1000));
    QByteArray reply;
    const QDeadlineTimer deadline(10000);
    while (reply.size() < 7 && !deadline.hasExpired()) {
        if (port.waitForReadyRead(100))
            reply += port.readAll();
    }
    // Only the address, function and byte count are checked, since the DN value itself was changed
    // by an earlier test.
    QCOMPARE(reply.left(3).toHex(), QByteArray("010302"));
}

QTEST_GUILESS_MAIN(TestBivSimInterop)
#include "tst_bivsiminterop.moc"
