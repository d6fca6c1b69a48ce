/*
 * Tests the mbtool command-line program end to end by running it as a child process against two
 * pymodbus peers: one on TCP, and one on RTU over a socat pseudo-terminal pair. Both are started
 * once in initTestCase. Each slot compares mbtool's exit code with its standard output or error
 * text. link builds the connection options for either peer, and the peer's own command channel is
 * used to check what a file write stored.
 */
#include "modbuspeer.h"

#include <testenv.h>

#include <QtTest>

namespace {

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// The exit code stays -1 when mbtool does not finish within 20 seconds or crashes, so such runs
// fail every exit-code comparison.
Run mbtool(const QStringList& arguments)
{
    QProcess process;
    process.start(TestEnv::binaryDir() + QStringLiteral("/bin/mbtool"), arguments);
    Run run;
    if (!process.waitForFinished(20000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

} // namespace

class TestMbtool : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void commands_data();
    void commands();
    void failures_data();
    void failures();
    void repeatPrintsSummary();
    void help();

private:
    QStringList link(const QString& name) const;

    ModbusPeer m_tcpPeer;
    PtyPair m_pty;
    // Declared after m_pty so it is destroyed first: the RTU server stops before socat removes its
    // device.
    ModbusPeer m_rtuPeer;
};

void TestMbtool::initTestCase()
{
    QVERIFY(m_tcpPeer.startTcp());
    QVERIFY(m_pty.start());
    // The RTU peer takes the device end at 19200 bit/s, the same rate link passes to mbtool on the
    // driver end.
    QVERIFY(m_rtuPeer.startRtu(m_pty.deviceEnd(), 19200));
}

QStringList TestMbtool::link(const QString& name) const
{
    // A one-second timeout with no retries, so a failing transaction ends a run quickly instead of
    // retrying.
    const QStringList common{"--timeout", "1000", "--retries", "0"};
    if (name == QLatin1String("tcp"))
        return QStringList{"--tcp", QStringLiteral("127.0.0.1:%1").arg(m_tcpPeer.port())} + common;
    return QStringList{"--rtu", m_pty.driverEnd(), "--baud", "19200", "--parity", "N", "--data", "8", "--stop", "1"}
        + common;
}

void TestMbtool::commands_data()
{
    QTest::addColumn<QString>("link");
    QTest::newRow("tcp") << "tcp";
    QTest::newRow("rtu") << "rtu";
}

void TestMbtool::commands()
{
    QFETCH(QString, link);
    const QStringList l = this->link(link);

    // Each output line is address, decimal value and hex value separated by tabs. The expectations
    // assume the peer's holding registers 16 and 17 hold their own addresses and input register 5
    // holds 1005.
    Run run = mbtool(l + QStringList{"read-hr", "0x10", "2"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QStringLiteral("16\t16\t0x0010\n17\t17\t0x0011\n"));
    QCOMPARE(mbtool(l + QStringList{"read-ir", "5", "1"}).out, QStringLiteral("5\t1005\t0x03ED\n"));

    QCOMPARE(mbtool(l + QStringList{"write-hr", "300", "0xBEEF"}).exitCode, 0);
    // Several values write consecutive registers from 301 on, so the read of 300 to 302 sees the
    // earlier single write and both of these.
    QCOMPARE(mbtool(l + QStringList{"write-hr", "301", "1", "65535"}).exitCode, 0);
    QCOMPARE(mbtool(l + QStringList{"read-hr", "300", "3"}).out,
             QStringLiteral("300\t48879\t0xBEEF\n301\t1\t0x0001\n302\t65535\t0xFFFF\n"));

    run = mbtool(l + QStringList{"slave-id"});
    QCOMPARE(run.exitCode, 0);
    const QStringList bytes = run.out.split('\n', Qt::SkipEmptyParts);
    // The slave-id reply is printed one byte per line; 17 lines are expected, with the first byte
    // 16 and the second 0.
    QCOMPARE(bytes.size(), 17);
    QCOMPARE(bytes.at(0), QStringLiteral("0\t16\t0x10"));
    QCOMPARE(bytes.at(1), QStringLiteral("1\t0\t0x00"));

    // Record numbers count bytes: the words land at byte offset 40 of file 7, read back from there.
    QCOMPARE(mbtool(l + QStringList{"write-file", "7", "40", "0x1234", "0x5678"}).exitCode, 0);
    // The peer's "file 7" answer is "file " followed by the file in hex. Byte offset 40 is 80 hex
    // digits in, so mid(5 + 80, 8) takes the two written words.
    ModbusPeer& peer = link == QLatin1String("tcp") ? m_tcpPeer : m_rtuPeer;
    QCOMPARE(peer.command("file 7").mid(5 + 80, 8), QStringLiteral("12345678"));
    QCOMPARE(mbtool(l + QStringList{"read-file", "7", "40", "4"}).out,
             QStringLiteral("40\t4660\t0x1234\n42\t22136\t0x5678\n"));
}

void TestMbtool::failures_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("reason");
    const QString tcp = QStringLiteral("127.0.0.1:%1").arg(m_tcpPeer.port());
    // Exit code 1 marks a transaction that failed on the line, 2 a rejected command line, and 3 a
    // port that cannot be opened, as the rows expect.
    QTest::newRow("exception") << QStringList{"--tcp", tcp, "read-hr", "995", "10"} << 1 << "illegal data address";
    QTest::newRow("no reply") << QStringList{"--tcp", tcp, "--address", "9", "--timeout", "100", "--retries", "0",
                                             "read-hr", "0", "1"}
                              << 1 << "No reply within 100 ms";
    QTest::newRow("no port") << QStringList{"--rtu", "/nonexistent/ttyUSB7", "slave-id"} << 3 << "Cannot open";
    // 126 registers exceeds the 125 a single read may carry, and a file read of 3 bytes is not a
    // whole number of registers; both are refused before anything is sent.
    QTest::newRow("too many registers") << QStringList{"--tcp", tcp, "read-hr", "0", "126"} << 2 << "does not fit";
    QTest::newRow("odd file length") << QStringList{"--tcp", tcp, "read-file", "1", "0", "3"} << 2 << "does not fit";
    QTest::newRow("no link") << QStringList{"read-hr", "0", "1"} << 2 << "--rtu";
    QTest::newRow("bad number") << QStringList{"--tcp", tcp, "write-hr", "1", "70000"} << 2 << "70000";
    QTest::newRow("bad parity") << QStringList{"--rtu", "x", "--parity", "X", "slave-id"} << 2 << "parity";
    QTest::newRow("unknown command") << QStringList{"--tcp", tcp, "erase"} << 2 << "Give a command";
}

void TestMbtool::failures()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, reason);
    const Run run = mbtool(arguments);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains(reason), qPrintable(run.err));
    // Every failing run must keep standard output empty, so scripts reading it get no partial
    // data.
    QVERIFY(run.out.isEmpty());
}

void TestMbtool::repeatPrintsSummary()
{
    const Run run = mbtool(link("tcp") + QStringList{"--repeat", "20", "read-hr", "0", "100"});
    QCOMPARE(run.exitCode, 0);
    // The pattern is anchored at both ends, so the summary must be the only line on standard
    // output: 20 repeated reads print no register values.
    const QRegularExpression summary(
        QStringLiteral("^20 transactions, 20 ok, 0 failed, [0-9.]+ s, [0-9.]+ transactions/s\n$"));
    QVERIFY2(summary.match(run.out).hasMatch(), qPrintable(run.out));
}

void TestMbtool::help()
{
    const Run run = mbtool({"--help"});
    QCOMPARE(run.exitCode, 0);
    for (const char* word : {"--rtu", "--tcp", "--repeat", "read-hr", "read-ir", "write-hr", "slave-id", "read-file",
                             "write-file", "count bytes", "microseconds", "milliseconds"})
        QVERIFY2(run.out.contains(QLatin1String(word)), word);
}

QTEST_GUILESS_MAIN(TestMbtool)
#include "tst_mbtool.moc"
