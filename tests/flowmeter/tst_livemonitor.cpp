/*
 * Tests LiveMonitor against one bivsim process that is started in initTestCase and shared by every
 * test function. The tests cover four things: decoding of register words, the start and stop
 * rules, timed reads of a simulated signal, and failed reads or missing tags. Each test builds its
 * own ModbusConnection and gets a wired LiveMonitor from monitor(), so all of them share
 * m_settings and m_base. A test that sets a signal or fault on the simulator sets it back at its
 * end, so the next test sees a quiet device.
 */
#include "bivsimprocess.h"
#include "testenv.h"

#include <flowmeter/calibration/livemonitor.h>
#include <modbusdriver/modbusconnection.h>
#include <modbusdriver/qmodbussettings.h>
#include <tagbasemanager/basetag.h>
#include <tagbasemanager/tagbaseloader.h>

#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <cstring>
#include <memory>

using FlowMeter::LiveMonitor;
using ModbusDriver::ModbusDriverCore::ModbusConnection;
using ModbusDriver::ModbusDriverCore::QModbusSettings;

namespace {

// Splits the IEEE bits of a float into two words, high word first; for example 1.0f has bits
// 0x3F800000 and gives {0x3F80, 0x0000}.
QPair<quint16, quint16> floatWords(float value)
{
    quint32 bits;
    // memcpy copies the bit pattern without the undefined behaviour of a pointer cast.
    std::memcpy(&bits, &value, sizeof bits);
    return {quint16(bits >> 16), quint16(bits & 0xFFFF)};
}

} // namespace

class TestLiveMonitor : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void decode_data();
    void decode();
    void startsOnlyOnARunningConnection();
    void secondStartKeepsOneTimer();
    void readsTheSignalOfTheDevice();
    void failedReadIsReported();
    void missingTagsSendNothing();

private:
    std::unique_ptr<LiveMonitor> monitor(ModbusConnection* connection);

    BivSimProcess m_sim;
    QModbusSettings m_settings;
    std::unique_ptr<TagBaseManager::BaseTag> m_base;
};

void TestLiveMonitor::initTestCase()
{
    // Port 0 lets the system pick a free port, which tcpPort() reads back below; if the start
    // fails, the message shown is the simulator's stderr.
    QVERIFY2(m_sim.start({QStringLiteral("--firmware"), QStringLiteral("19.19"), QStringLiteral("--serial"),
                          QStringLiteral("190001"), QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:0")}),
             m_sim.process().readAllStandardError().constData());
    m_settings.setTypeModbusClient(QModbusSettings::TCP);
    m_settings.setNetworkAddress(QStringLiteral("127.0.0.1"));
    m_settings.setNetworkPort(m_sim.tcpPort());
    m_settings.setModbusAddress(1);
    m_settings.setTimeout(1000);
    // With no retries, a fault set on the simulator reaches the monitor on the first request.
    m_settings.setNumberOfRetries(0);
    QString error;
    m_base.reset(TagBaseManager::TagBaseLoader::loadFile(
        TestEnv::sourceDir() + QStringLiteral("/data/TV19Vort_Config/configmodules/tagbasemanager/base_v19.19.xml"),
        &error));
    QVERIFY2(m_base, qPrintable(error));
}

// The settings and tag base belong to the test object, so they must outlive every monitor made
// here.
std::unique_ptr<LiveMonitor> TestLiveMonitor::monitor(ModbusConnection* connection)
{
    auto live = std::make_unique<LiveMonitor>();
    live->setConnection(connection);
    live->setModbusSettings(&m_settings);
    live->setBaseTag(m_base.get());
    return live;
}

void TestLiveMonitor::decode_data()
{
    QTest::addColumn<float>("frequency");
    QTest::addColumn<float>("amplitude");
    QTest::newRow("typical") << 64.2f << 121.7f;
    QTest::newRow("zero") << 0.0f << 0.0f;
    // 3.4e38f is close to the largest float and checks that no range or sign is lost in the split.
    QTest::newRow("negative and large") << -1.5f << 3.4e38f;
}

void TestLiveMonitor::decode()
{
    QFETCH(float, frequency);
    QFETCH(float, amplitude);
    // The other words are filled with 0xFFFF, so a decode that reads the wrong words gets values
    // that differ from the expected ones.
    QVector<quint16> words(10, 0xFFFF);
    const auto f = floatWords(frequency);
    const auto a = floatWords(amplitude);
    words[0] = f.first;
    words[1] = f.second;
    words[8] = a.first;
    words[9] = a.second;
    // The outputs start at 1, a value no row expects, so an output the decode never writes fails
    // the comparison.
    float gotFrequency = 1;
    float gotAmplitude = 1;
    QVERIFY(LiveMonitor::decode(words, &gotFrequency, &gotAmplitude));
    QCOMPARE(gotFrequency, frequency);
    QCOMPARE(gotAmplitude, amplitude);
    // Nine words lack the second word of the amplitude, so decode must refuse them.
    QVERIFY(!LiveMonitor::decode(words.mid(0, 9), &gotFrequency, &gotAmplitude));
}

void TestLiveMonitor::startsOnlyOnARunningConnection()
{
    ModbusConnection connection;
    auto live = monitor(&connection);
    // The connection was never started, so start() fails, and it fails again with no connection at
    // all.
    QVERIFY(!live->start());
    QVERIFY(!live->isRunning());
    live->setConnection(nullptr);
    QVERIFY(!live->start());
}

void TestLiveMonitor::secondStartKeepsOneTimer()
{
    ModbusConnection connection;
    QVERIFY(connection.start(m_settings));
    auto live = monitor(&connection);
    QSignalSpy running(live.get(), &LiveMonitor::runningChanged);
    QVERIFY(live->start());
    // A second start() reports false and adds no timer; runningChanged fires only on real changes,
    // once for the start and once for the two stops.
    QVERIFY(!live->start());
    QCOMPARE(live->findChildren<QTimer*>().size(), 1);
    QCOMPARE(live->findChild<QTimer*>()->interval(), LiveMonitor::DefaultInterval);
    QCOMPARE(running.count(), 1);
    live->stop();
    live->stop();
    QVERIFY(!live->isRunning());
    QVERIFY(live->findChildren<QTimer*>().isEmpty());
    QCOMPARE(running.count(), 2);
    QVERIFY(live->start());
}

// The test signal fixes what the BIV measures, so the values read can be checked against it.
void TestLiveMonitor::readsTheSignalOfTheDevice()
{
    QVERIFY(m_sim.control(QStringLiteral("signal 500 80")).startsWith(QLatin1String("ok")));
    ModbusConnection connection;
    QVERIFY(connection.start(m_settings));
    auto live = monitor(&connection);
    // With a 20 ms interval, three measurements arrive well within the QTRY timeout.
    live->setInterval(20);
    QSignalSpy measured(live.get(), &LiveMonitor::measured);
    QVERIFY(live->start());
    QTRY_VERIFY(measured.count() >= 3);
    live->stop();
    const int count = measured.count();
    // Three intervals pass with no new measured signal, which shows that stop() halted the timer.
    QTest::qWait(60);
    QCOMPARE(measured.count(), count);
    const float frequency = measured.last().at(0).toFloat();
    const float amplitude = measured.last().at(1).toFloat();
    const float simFrequency =
        m_sim.control(QStringLiteral("get IndividualMeasurementVariables::vortex_freq_cap")).section(' ', 1).toFloat();
    const float simAmplitude =
        m_sim.control(QStringLiteral("get IndividualMeasurementVariables::amplitudeMiddleOriginal"))
            .section(' ', 1)
            .toFloat();
    const QString seen = QStringLiteral("read %1 Hz %2 mV, bivsim %3 Hz %4 mV")
                             .arg(frequency)
                             .arg(amplitude)
                             .arg(simFrequency)
                             .arg(simAmplitude);
    // The frequency must lie within 1 Hz of the 80 Hz test signal and of the simulator's own
    // value.
    QVERIFY2(qAbs(frequency - 80.0f) < 1.0f && qAbs(simFrequency - frequency) < 1.0f, qPrintable(seen));
    // The amplitude may differ from the simulator's by 5%; for example, 100 mV allows 95 to 105.
    QVERIFY2(amplitude > 0.0f && qAbs(simAmplitude - amplitude) <= 0.05f * simAmplitude, qPrintable(seen));
    m_sim.control(QStringLiteral("signal off"));
}

void TestLiveMonitor::failedReadIsReported()
{
    QVERIFY(m_sim.control(QStringLiteral("fault exception")).startsWith(QLatin1String("ok")));
    ModbusConnection connection;
    QVERIFY(connection.start(m_settings));
    auto live = monitor(&connection);
    QSignalSpy measured(live.get(), &LiveMonitor::measured);
    QSignalSpy failed(live.get(), &LiveMonitor::readFailed);
    // read() returns true because the request went out; the failure arrives later through
    // readFailed, with a message and no measurement.
    QVERIFY(live->read());
    QTRY_COMPARE(failed.count(), 1);
    QVERIFY(!failed.first().at(0).toString().isEmpty());
    QCOMPARE(measured.count(), 0);
    m_sim.control(QStringLiteral("fault none"));
}

void TestLiveMonitor::missingTagsSendNothing()
{
    ModbusConnection connection;
    QVERIFY(connection.start(m_settings));
    auto live = monitor(&connection);
    // An empty tag base lacks the tags the monitor reads, so read() refuses at once, just as it
    // does with no base.
    TagBaseManager::BaseTag empty;
    live->setBaseTag(&empty);
    QVERIFY(!live->read());
    live->setBaseTag(nullptr);
    QVERIFY(!live->read());
}

QTEST_GUILESS_MAIN(TestLiveMonitor)
#include "tst_livemonitor.moc"
