/*
 * Checks how a chosen sync line and its polarity turn serial pinout signals into a measuring
 * level, and how the watcher opens, polls and reports that level. Most cases hand the watcher a
 * ScriptedLines object and keep a raw pointer to it, so the test can set its pins and readability
 * between calls to poll(). Real ports are used only to see what a missing device and a
 * pseudo-terminal without control lines do. Port names are also checked for the order
 * PortList::sorted gives them.
 */
#include <flowmeter/calibration/serialsynclines.h>
#include <flowmeter/calibration/syncsignal.h>
#include <flowmeter/common/portlist.h>
#include <flowmeter/calibration/syncwatcher.h>

#include <QSignalSpy>
#include <QtTest>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

using namespace FlowMeter;

namespace {

// The rig's lines as the test sets them; a real port cannot be driven here.
class ScriptedLines : public SyncLines {
public:
    // Refuses a second open while already open, and opens only the name "COM1", so any other name
    // acts as a missing device.
    bool open(const QString& portName) override
    {
        if (m_open)
            return false;
        m_open = portName == QLatin1String("COM1");
        return m_open;
    }
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    // Hands back the scripted pins even when it fails; the result is true only while open and
    // readable, so clearing m_readable makes an open port unreadable.
    bool readPinoutSignals(QSerialPort::PinoutSignals& pins) override
    {
        pins = m_pins;
        return m_open && m_readable;
    }
    QString errorString() const override { return QStringLiteral("No such file or directory"); }

    // Set by the test between polls; the watcher sees them on its next read.
    QSerialPort::PinoutSignals m_pins;
    bool m_readable = true;

private:
    bool m_open = false;
};

// A pseudo-terminal: a port that opens but has no control lines.
class PseudoTerminal {
public:
    // Opens a pty master, then grants and unlocks its slave; if any step fails the slave path
    // stays empty, and a later open of it fails.
    PseudoTerminal()
    {
        m_master = posix_openpt(O_RDWR | O_NOCTTY);
        if (m_master >= 0 && grantpt(m_master) == 0 && unlockpt(m_master) == 0)
            m_slave = QString::fromLocal8Bit(ptsname(m_master));
    }
    // Only the master descriptor is owned here; the slave is opened by the watcher under test.
    ~PseudoTerminal()
    {
        if (m_master >= 0)
            ::close(m_master);
    }
    QString slavePath() const { return m_slave; }

private:
    int m_master = -1;
    QString m_slave;
};

// The four input lines a pin read reports here; tests use it as "every other line" against a
// single flag, and as "all lines high" for NoLine.
const QSerialPort::PinoutSignals AllLines = QSerialPort::ClearToSendSignal | QSerialPort::DataSetReadySignal |
                                            QSerialPort::RingIndicatorSignal | QSerialPort::DataCarrierDetectSignal;

} // namespace

class TestSyncSignal : public QObject {
    Q_OBJECT
private slots:
    void flagsOfTheLines();
    void edges_data();
    void edges();
    void noLineNeverActive();
    void unreadableLinesAreInactive();
    void portList_data();
    void portList();
    void missingDeviceFailsToOpen();
    void secondOpenIsRefused();
    void refusedOpenKeepsTheLevel();
    void pseudoTerminalGivesNoLevel();
    void pollingFollowsTheTimer();
};

// The lines map onto QSerialPort's flags: 0x80 is ClearToSendSignal, 0x10 DataSetReadySignal and
// 0x20 RingIndicatorSignal; a type outside the three gives no flag.
void TestSyncSignal::flagsOfTheLines()
{
    QCOMPARE(int(SyncSignal::pinoutFlag(SyncSignal::Cts)), 0x80);
    QCOMPARE(int(SyncSignal::pinoutFlag(SyncSignal::Dsr)), 0x10);
    QCOMPARE(int(SyncSignal::pinoutFlag(SyncSignal::Di)), 0x20);
    QCOMPARE(int(SyncSignal::pinoutFlag(4)), 0);
}

// One row per line, polarity and edge; an edge starts measuring when it moves toward the active
// level, hence startsMeasuring = (rising == high). For example, in "DSR low rises" the active
// level is low and the line leaves it, so measuring ends.
void TestSyncSignal::edges_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("highLevel");
    QTest::addColumn<bool>("rising");
    QTest::addColumn<bool>("startsMeasuring");

    const QList<QPair<int, const char*>> lines = {
        {SyncSignal::Cts, "CTS"}, {SyncSignal::Dsr, "DSR"}, {SyncSignal::Di, "DI"}};
    for (const auto& line : lines) {
        for (bool high : {true, false}) {
            for (bool rising : {true, false}) {
                const QByteArray name =
                    QByteArray(line.second) + (high ? " high" : " low") + (rising ? " rises" : " falls");
                QTest::newRow(name.constData()) << line.first << high << rising << (rising == high);
            }
        }
    }
}

// The chosen line moves while every other line holds the opposite level, so a wrong flag shows.
void TestSyncSignal::edges()
{
    QFETCH(int, type);
    QFETCH(bool, highLevel);
    QFETCH(bool, rising);
    QFETCH(bool, startsMeasuring);

    // For "CTS high rises": before = DSR|RI|DCD, which is inactive although the other lines are
    // high, and after = CTS alone, which is active. A falling edge swaps the two.
    const QSerialPort::PinoutSignals flag = SyncSignal::pinoutFlag(type);
    const QSerialPort::PinoutSignals before = rising ? (AllLines & ~flag) : flag;
    const QSerialPort::PinoutSignals after = rising ? flag : (AllLines & ~flag);

    auto lines = std::make_unique<ScriptedLines>();
    ScriptedLines* pins = lines.get();
    SyncWatcher watcher(std::move(lines));
    watcher.setSignal(SyncSignal(type, highLevel));
    QVERIFY(watcher.open(QStringLiteral("COM1")));
    QSignalSpy started(&watcher, &SyncWatcher::measuringStarted);
    QSignalSpy ended(&watcher, &SyncWatcher::measuringEnded);

    pins->m_pins = before;
    // The first poll sets the level; a start here only means the level before the edge was already
    // active, and it is cleared so that only the edge is counted.
    watcher.poll();
    QCOMPARE(watcher.isLevelActive(), !startsMeasuring);
    QCOMPARE(started.count(), startsMeasuring ? 0 : 1);
    started.clear();

    pins->m_pins = after;
    // A second poll with the same pins must add nothing, so counts of exactly one show the watcher
    // reacts to changes and not to a held level.
    watcher.poll();
    watcher.poll();
    QCOMPARE(watcher.isLevelActive(), startsMeasuring);
    QCOMPARE(watcher.lastLevel(), startsMeasuring);
    QCOMPARE(started.count(), startsMeasuring ? 1 : 0);
    QCOMPARE(ended.count(), startsMeasuring ? 0 : 1);
}

// NoLine is not active under either polarity or any set of pins, not even an empty set with the
// active-low choice.
void TestSyncSignal::noLineNeverActive()
{
    for (bool high : {true, false}) {
        const SyncSignal none(SyncSignal::NoLine, high);
        QVERIFY(!none.isActive(AllLines));
        QVERIFY(!none.isActive(QSerialPort::NoSignal));
    }
}

// DSR is active low, so with no pins set it would read active; each false result here therefore
// comes from the port being closed or unreadable.
void TestSyncSignal::unreadableLinesAreInactive()
{
    auto lines = std::make_unique<ScriptedLines>();
    ScriptedLines* pins = lines.get();
    SyncWatcher watcher(std::move(lines));
    watcher.setSignal(SyncSignal(SyncSignal::Dsr, false));
    QVERIFY(!watcher.isLevelActive());
    QVERIFY(watcher.open(QStringLiteral("COM1")));
    QVERIFY(watcher.isLevelActive());
    pins->m_readable = false;
    QVERIFY(!watcher.isLevelActive());
}

// The rows expect COM names first, numbers compared as numbers (COM3 before COM10), then other
// names in natural order; for the tie between "ttyUSB2" and "ttyUSB02" the shorter spelling comes
// first.
void TestSyncSignal::portList_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("numeric order") << QStringList{"COM10", "COM3", "COM1"} << QStringList{"COM1", "COM3", "COM10"};
    QTest::newRow("no ports") << QStringList() << QStringList();
    QTest::newRow("unix names after the numbered ones")
        << QStringList{"ttyUSB0", "COM2", "ttyS0"} << QStringList{"COM2", "ttyS0", "ttyUSB0"};
    QTest::newRow("natural order of unix names")
        << QStringList{"ttyUSB10", "ttyUSB2", "COMX", "ttyS0", "ttyUSB02"}
        << QStringList{"COMX", "ttyS0", "ttyUSB2", "ttyUSB02", "ttyUSB10"};
}

void TestSyncSignal::portList()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, listed);
    QCOMPARE(PortList::sorted(names), listed);
}

// A default watcher uses the real serial lines; a path with no device must fail, leave the port
// closed and give an error text.
void TestSyncSignal::missingDeviceFailsToOpen()
{
    SyncWatcher watcher;
    QVERIFY(!watcher.open(QStringLiteral("/dev/ttyNoSuchSyncPort")));
    QVERIFY(!watcher.isOpen());
    QVERIFY(!watcher.errorString().isEmpty());
    QVERIFY(!watcher.isLevelActive());
}

// A pseudo-terminal gives the real lines a device that opens on any Unix machine. A second open is
// refused without closing the first, and after close the same path opens again.
void TestSyncSignal::secondOpenIsRefused()
{
    PseudoTerminal pty;
    QVERIFY(!pty.slavePath().isEmpty());
    SyncWatcher watcher;
    QVERIFY2(watcher.open(pty.slavePath()), qPrintable(watcher.errorString()));
    QVERIFY(!watcher.open(pty.slavePath()));
    QVERIFY(watcher.isOpen());
    watcher.close();
    QVERIFY(!watcher.isOpen());
    QVERIFY(watcher.open(pty.slavePath()));
}

// CTS is set before the port opens, and the first poll reads it as active under the watcher's
// default signal and emits one start. The refused second open must neither clear lastLevel nor
// make the next poll see a fresh edge, so the start count stays at one.
void TestSyncSignal::refusedOpenKeepsTheLevel()
{
    auto lines = std::make_unique<ScriptedLines>();
    lines->m_pins = QSerialPort::ClearToSendSignal;
    SyncWatcher watcher(std::move(lines));
    QVERIFY(watcher.open(QStringLiteral("COM1")));
    QSignalSpy started(&watcher, &SyncWatcher::measuringStarted);
    watcher.poll();
    QVERIFY(!watcher.open(QStringLiteral("COM1")));
    QVERIFY(watcher.lastLevel());
    watcher.poll();
    QCOMPARE(started.count(), 1);
}

// Active-low CTS would read active with no line set, but a pty cannot report its lines; the level
// stays inactive and the failed read leaves an error text.
void TestSyncSignal::pseudoTerminalGivesNoLevel()
{
    PseudoTerminal pty;
    SyncWatcher watcher;
    watcher.setSignal(SyncSignal(SyncSignal::Cts, false));
    QVERIFY(watcher.open(pty.slavePath()));
    QVERIFY(!watcher.isLevelActive());
    QVERIFY(!watcher.errorString().isEmpty());
}

// With a 1 ms interval the timer polls soon after CTS is set, and levelChanged carries true.
// Closing stops the timer and forgets the last level.
void TestSyncSignal::pollingFollowsTheTimer()
{
    auto lines = std::make_unique<ScriptedLines>();
    ScriptedLines* pins = lines.get();
    SyncWatcher watcher(std::move(lines));
    QCOMPARE(watcher.pollInterval(), SyncWatcher::DefaultPollInterval);
    watcher.setPollInterval(1);
    QVERIFY(watcher.open(QStringLiteral("COM1")));
    QSignalSpy changed(&watcher, &SyncWatcher::levelChanged);
    watcher.startPolling();
    pins->m_pins = QSerialPort::ClearToSendSignal;
    QVERIFY(changed.wait(1000));
    QCOMPARE(changed.takeFirst().at(0).toBool(), true);
    watcher.close();
    QVERIFY(!watcher.isPolling());
    QVERIFY(!watcher.lastLevel());
}

QTEST_GUILESS_MAIN(TestSyncSignal)
#include "tst_syncsignal.moc"
