// Whole-base reads with the Modbus traffic monitor absent, closed and open, side by side in one run.
// bivsim answers over Modbus TCP on loopback without pacing, so the line costs least and the monitor's own
// work shows most. Usage: monitorbench [rounds] [reads per sample]   (run from the build tree: bin/monitorbench)
#include "bivsimprocess.h"
#include "pluginfixture.h"
#include "scriptedprompter.h"

#include <core/icore.h>
#include <dataviewer/dataviewerplugin.h>
#include <flowmeter/flowmeterplugin/flowmeterplugin.h>
#include <flowmeter/monitor/trafficmonitor.h>
#include <flowmeter/widgets/flowmetertoolbar.h>
#include <modbusdriver/modbusconnection.h>
#include <tagbasemanager/basetag.h>
#include <tagbasemanager/tagbase.h>
#include <tagbasemanager/tagbaseloader.h>
#include <tagbasemanager/tagbasemanagerplugin.h>

#include <QApplication>
#include <QDateTime>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QTest>
#include <QTextStream>

#include <algorithm>

namespace {

// ModeCount is not a mode: it sizes the times array and bounds the rotation below.
enum Mode { NoMonitor, Closed, Open, ModeCount };

// Open, and any other value including ModeCount, fall to the default label.
const char* modeName(int mode)
{
    switch (mode) {
    case NoMonitor: return "no monitor";
    case Closed: return "monitor closed";
    default: return "monitor open";
    }
}

// Sorts a copy and takes the element at size/2, the upper middle one for an even count; of 9
// rounds that is the fifth smallest.
double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

} // namespace

int main(int argc, char* argv[])
{
    // This is set before QApplication is built, so the whole GUI, main window included, runs
    // without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The defaults are 9 rounds of 40 reads. Arguments are read with toInt, which gives 0 for text
    // that is not a number.
    const int rounds = argc > 1 ? QByteArray(argv[1]).toInt() : 9;
    const int reads = argc > 2 ? QByteArray(argv[2]).toInt() : 40;
    QTextStream out(stdout);

    BivSimProcess sim;
    // Port 0 lets the simulator take a free port, which is read back later through tcpPort.
    if (!sim.start({QStringLiteral("--firmware"), QStringLiteral("19.19"), QStringLiteral("--serial"),
                    QStringLiteral("190001"), QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:0")})) {
        out << "bivsim did not start\n";
        return 1;
    }
    ScriptedPrompter prompter;
    // The start-up search dialog is answered with Rejected, so it does not hold up the run.
    prompter.expectDialog(QStringLiteral("SearchDeviceDialog"), [](QDialog*) { return int(QDialog::Rejected); });
    PluginFixture fixture;
    QTest::qWait(700);
    QMainWindow* window = Core::ICore::mainWindow();
    window->resize(1280, 800);
    window->show();

    ModbusDriver::ModbusDriverCore::QModbusSettings settings;
    settings.setTypeModbusClient(ModbusDriver::ModbusDriverCore::QModbusSettings::TCP);
    settings.setNetworkAddress(QStringLiteral("127.0.0.1"));
    settings.setNetworkPort(sim.tcpPort());
    settings.setModbusAddress(1);
    settings.setTimeout(2000);
    DataViewer::InformationDevice device;
    device.setSerialNumber(QStringLiteral("190001"));
    device.setSoftwareVersion(QStringLiteral("19.19"));
    device.setModbusSettings(settings);

    FlowMeter::FlowMeterPlugin* plugin = fixture.plugin();
    // Emitting the device change starts the session. It counts as ready once the light box is gone
    // and the run/stop action is enabled, waited for up to 60 s.
    emit DataViewer::DataViewerPlugin::instance()->changeCurrentDevice(device);
    if (!QTest::qWaitFor(
            [plugin] { return !plugin->lightBoxWidget() && plugin->toolBar()->runStopUpdateAction()->isEnabled(); },
            60000)) {
        out << "the device was not read\n";
        return 1;
    }
    TagBaseManager::TagBase* poller = TagBaseManager::TagBaseManagerPlugin::instance()->tagBase();
    ModbusDriver::ModbusDriverCore::ModbusConnection* connection = plugin->modbusConnection();
    FlowMeter::TrafficMonitor* monitor = plugin->trafficMonitor();
    auto* dock = window->findChild<QDockWidget*>(QStringLiteral("trafficMonitorDock"));
    if (!monitor || !dock) {
        out << "no traffic monitor\n";
        return 1;
    }
    int wholeReads = 0;
    // Counts every whole-base read the poller reports; sample detects the end of a read when this
    // counter moves.
    QObject::connect(poller, &TagBaseManager::TagBase::updateAllBase, [&wholeReads] { ++wholeReads; });

    // One sample: `reads` whole-base reads one after the other, in ms per read.
    const auto sample = [&]() -> double {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < reads; ++i) {
            const int before = wholeReads;
            plugin->deviceRead();
            while (wholeReads == before) {
                // The 120 s limit applies to the whole sample, all reads together, not to each
                // read.
                if (timer.elapsed() > 120000)
                    return -1;
                // processEvents waits up to 5 ms for events, so the loop wakes on the reply
                // without spinning.
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            }
            // A read that ended without ReadComplete fails the sample just like a timeout, with
            // -1.
            if (poller->lastOutcome() != TagBaseManager::TagBase::ReadComplete)
                return -1;
        }
        // Gives milliseconds per read: 40 reads in 2 000 000 000 ns give 50 ms.
        return timer.nsecsElapsed() / 1e6 / reads;
    };
    const auto setMode = [&](int mode) {
        // The three modes differ only here. NoMonitor detaches the monitor from the connection,
        // Closed keeps it attached with its dock hidden, and Open attaches it and shows the dock.
        // processEvents lets the change take effect before the sample is timed.
        monitor->setModbusConnection(mode == NoMonitor ? nullptr : connection);
        dock->setVisible(mode == Open);
        QCoreApplication::processEvents();
    };

    // One vector per mode with one entry per round, in round order, so that round r of each mode
    // can be paired below.
    QVector<double> times[ModeCount];
    quint64 captured = 0;
    for (int round = 0; round < rounds; ++round) {
        // The order turns each round so that no mode always runs first after a pause.
        for (int step = 0; step < ModeCount; ++step) {
            // With three modes, round 0 runs modes 0, 1, 2; round 1 runs 1, 2, 0; and round 2 runs
            // 2, 0, 1.
            const int mode = (round + step) % ModeCount;
            setMode(mode);
            const quint64 before = monitor->log().received();
            const double ms = sample();
            if (ms < 0) {
                out << "a whole read did not complete\n";
                return 1;
            }
            // The monitor must have captured frames while open and none while closed or detached;
            // either mismatch ends the run with exit code 1.
            if ((mode == Open) != (monitor->log().received() > before)) {
                out << "the monitor captured " << (mode == Open ? "nothing while open" : "while not open") << "\n";
                return 1;
            }
            // received is read before and after each sample, and the difference is that sample's
            // frames.
            captured += monitor->log().received() - before;
            times[mode] << ms;
        }
        out << QStringLiteral("round %1: %2 / %3 / %4 ms per whole read\n")
                   .arg(round + 1)
                   .arg(times[NoMonitor].last(), 0, 'f', 2)
                   .arg(times[Closed].last(), 0, 'f', 2)
                   .arg(times[Open].last(), 0, 'f', 2);
        out.flush();
    }
    // Each round's ratio compares samples taken seconds apart: the shared machine's load moves less within a round.
    out << QStringLiteral("whole-base read over TCP, %1 reads per sample, median of %2 rounds; %3 frames captured\n")
               .arg(reads)
               .arg(rounds)
               .arg(captured);
    // The capture itself, apart from the noise of the line: a typical reply taken into a full log.
    {
        // This log is separate from the monitor's and is fed one million copies of a 43-byte reply
        // frame. The timestamp call is inside the timed loop, so it counts in the per-frame
        // figure.
        ModbusDriver::ModbusDriverCore::ModbusTrafficLog log;
        ModbusDriver::ModbusDriverCore::ModbusFrame frame;
        frame.direction = ModbusDriver::ModbusDriverCore::ModbusFrame::Reply;
        frame.pdu = QByteArray(43, '\x03');
        const int count = 1000000;
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < count; ++i) {
            frame.time = QDateTime::currentMSecsSinceEpoch();
            log.frame(frame);
        }
        out << QStringLiteral("capture of one frame: %1 ns\n").arg(double(timer.nsecsElapsed()) / count, 0, 'f', 0);
    }
    // Each round's time is divided by that round's NoMonitor time, and the median of these ratios
    // is printed, so NoMonitor's own ratio is 1.
    for (int mode = 0; mode < ModeCount; ++mode) {
        QVector<double> ratios;
        for (int round = 0; round < rounds; ++round)
            ratios << times[mode].at(round) / times[NoMonitor].at(round);
        out << QStringLiteral("%1: %2 ms per whole read, ratio to no monitor %3\n")
                   .arg(QString::fromLatin1(modeName(mode)), -15)
                   .arg(median(times[mode]), 0, 'f', 2)
                   .arg(median(ratios), 0, 'f', 3);
    }
    return 0;
}
