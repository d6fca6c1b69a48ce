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
    bool start(const QStringList& extra)
    {
        return BivSimProcess::start(QStringList{QStringLiteral("--firmware"), QStringLiteral("19.19"),
                                                QStringLiteral("--serial"), QStringLiteral("190001")}
                                    + extra);
    }
};

QString run(const QString& program, const QStringList& arguments, int* exitCode = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
    }
    if (exitCode)
        *exitCode = process.exitCode();
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

QString pymodbus(int port, const QStringList& arguments)
{
    const QString script = TestEnv::sourceDir() + QStringLiteral("/tests/bivsim/pymodbus_client.py");
    return run(QString::fromLatin1(Python), QStringList{script, QString::number(port)} + arguments).trimmed();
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

private:
    QTemporaryDir m_dir;
    BivSim m_sim;
    QString m_link;
};

void TestBivSimInterop::initTestCase()
{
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
    const QStringList link = rtu ? QStringList{"-m", "rtu", "-b", "115200", "-P", "none", m_link}
                                 : QStringList{"-m", "tcp", "-p", QString::number(m_sim.tcpPort()), "127.0.0.1"};
    const QStringList once = {QStringLiteral("-a"), QStringLiteral("1"), QStringLiteral("-0"), QStringLiteral("-1")};
    int exitCode = -1;
    const QString serial = run(QStringLiteral("mbpoll"),
                               once + QStringList{"-t", "4:int", "-B", "-r", "0", "-c", "1"} + link, &exitCode);
    QCOMPARE(exitCode, 0);
    QVERIFY2(serial.contains(QLatin1String("[0]: \t190001")), qPrintable(serial));
    const QString dn = run(QStringLiteral("mbpoll"), once + QStringList{"-t", "4", "-r", "300", "-c", "1"} + link, &exitCode);
    QCOMPARE(exitCode, 0);
    QVERIFY2(dn.contains(QLatin1String("[300]: \t50")), qPrintable(dn));
}

void TestBivSimInterop::pymodbusIdentityAndFileRecords()
{
    QCOMPARE(pymodbus(m_sim.tcpPort(), {QStringLiteral("slave-id")}),
             QStringLiteral("00 ff 31 e6 02 00 03 02 13 13 05 00 03 00 e5 07"));
    const QString layout =
        TestEnv::sourceDir() + QStringLiteral("/data/TV19Vort_Config/configmodules/flowmeter/eeprom/eeprom_configuration_19.19.xml");
    const QStringList lines = pymodbus(m_sim.tcpPort(), {QStringLiteral("files"), layout}).split(QLatin1Char('\n'));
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
    QCOMPARE(pymodbus(port, {"write", "300", "80"}), QStringLiteral("exception 4"));
    QCOMPARE(pymodbus(port, {"read", "300", "1"}), QStringLiteral("50"));
    QCOMPARE(pymodbus(port, {"write", "1279", "0x6B2D"}), QStringLiteral("ok"));
    QCOMPARE(pymodbus(port, {"write", "300", "80"}), QStringLiteral("ok"));
    QCOMPARE(pymodbus(port, {"read", "300", "1"}), QStringLiteral("80"));
    QCOMPARE(m_sim.control(QStringLiteral("restart")), QStringLiteral("ok restart"));
    QCOMPARE(pymodbus(port, {"write", "300", "50"}), QStringLiteral("exception 4"));
    QCOMPARE(pymodbus(port, {"read", "300", "1"}), QStringLiteral("80"));
}

void TestBivSimInterop::restartMakesCounterDrop()
{
    QCOMPARE(m_sim.control(QStringLiteral("set ServiceVariables::uptimeCounter 5000")), QStringLiteral("ok"));
    const QStringList before = pymodbus(m_sim.tcpPort(), {"read", "1050", "2"}).split(QLatin1Char(' '));
    QCOMPARE(before.size(), 2);
    const quint32 counter = before.at(0).toUInt() << 16 | before.at(1).toUInt();
    QVERIFY(counter >= 5000);
    QCOMPARE(m_sim.control(QStringLiteral("restart")), QStringLiteral("ok restart"));
    const QStringList after = pymodbus(m_sim.tcpPort(), {"read", "1050", "2"}).split(QLatin1Char(' '));
    QCOMPARE(after.size(), 2);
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
    const int replyBytes = 205;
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
        best = qMin(best, elapsed);
    }
    qInfo("paced reply after %.1f ms, line time %.1f ms", best, expected);
    QVERIFY2(qAbs(best - expected) < expected * 0.1, qPrintable(QStringLiteral("%1 ms, line time %2 ms").arg(best).arg(expected)));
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
    QCOMPARE(sim.process().exitStatus(), QProcess::NormalExit);
    QVERIFY(!QFileInfo(link).isSymLink());
}

void TestBivSimInterop::controlPortOnlyOnLoopback()
{
    BivSim sim;
    QVERIFY(!sim.start({QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--control"),
                        QStringLiteral("0.0.0.0:0")}));
    sim.process().waitForFinished(5000);
    QCOMPARE(sim.process().exitCode(), 1);
    QVERIFY(sim.process().readAllStandardError().contains("only loopback"));
}

QTEST_GUILESS_MAIN(TestBivSimInterop)
#include "tst_bivsiminterop.moc"
