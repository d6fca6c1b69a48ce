// Transfers of the program against the line and against libmodbus, side by side in one run: whole-base read,
// EEPROM image read and write, profile write and calibration table write, each through our stack (pages, tag
// base, driver) and then as the very same requests through libmodbus's RTU client, over one bivsim link paced to
// 115200 bit/s; then the polling rate of the viewer's shown tags against what the line allows.
// Usage: transferbench [rounds] [polling seconds]   (run from the build tree: bin/transferbench)
#include "bivsimprocess.h"
#include "libmodbusreplay.h"
#include "pluginfixture.h"
#include "scriptedprompter.h"

#include <core/icore.h>
#include <dataviewer/dataviewerplugin.h>
#include <flowmeter/calibration/calibrationtablewriter.h>
#include <flowmeter/eeprom/eepromwidget.h>
#include <flowmeter/flowmeterplugin/flowmeterplugin.h>
#include <flowmeter/profiles/profileblocks.h>
#include <flowmeter/profiles/profilemanagement.h>
#include <flowmeter/widgets/flowmetertoolbar.h>
#include <modbusdriver/modbusconnection.h>
#include <modbusdriver/modbustraffic.h>
#include <tagbasemanager/basetag.h>
#include <tagbasemanager/tagbase.h>
#include <tagbasemanager/tagbaseloader.h>
#include <tagbasemanager/tagbasemanagerplugin.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMainWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <functional>

using namespace ModbusDriver::ModbusDriverCore;
using TagBaseManager::Tag;

namespace {

const int kBaud = 115200;
const int kWaitMs = 60000;

// One request and its reply as the traffic tap saw them.
struct Exchange {
    QByteArray request;
    QByteArray reply;
    bool failed = false;
};

class Recorder : public ModbusTrafficTap {
public:
    void frame(const ModbusFrame& frame) override
    {
        if (frame.direction == ModbusFrame::Request) {
            m_exchanges.append({frame.pdu, {}, false});
        } else if (!m_exchanges.isEmpty()) {
            m_exchanges.last().reply = frame.pdu;
            m_exchanges.last().failed = frame.isError();
        }
    }
    QVector<Exchange> take() { return std::exchange(m_exchanges, {}); }

private:
    QVector<Exchange> m_exchanges;
};

// RTU frame sizes: slave address, PDU, CRC.
int wireBytes(const Exchange& e)
{
    return e.request.size() + 3 + e.reply.size() + 3;
}

// The line itself at 8N1: ten bits a byte, and a silence of 3.5 characters after each frame (fixed at 1.75 ms
// above 19200 bit/s).
double wireMs(const Exchange& e)
{
    return wireBytes(e) * 10.0 * 1000 / kBaud + 2 * 1.75;
}

// What bivsim --pace waits before it answers: request and reply at eleven bits a byte plus one 1.75 ms silence,
// handed to a millisecond timer. No client can be faster on the paced link.
double pacedMs(const Exchange& e)
{
    const qint64 us = qint64(wireBytes(e)) * 11 * 1000000 / kBaud + 1750;
    return double((us + 500) / 1000);
}

double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

// Runs the event loop until the condition holds. QTest::qWaitFor would sleep 10 ms between its passes, and every
// reply waiting out such a sleep would count against the transfer.
bool waitFor(const std::function<bool()>& condition, int timeoutMs = kWaitMs)
{
    if (condition())
        return true;
    QEventLoop loop;
    QTimer check;
    check.setTimerType(Qt::PreciseTimer);
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    // A timer of its own, stopped on return: a pending single-shot timer would outlive the wait as an object.
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(timeoutMs);
    check.start(1);
    loop.exec();
    return condition();
}

// The event loop for a while, without sleeping through it.
void runFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    waitFor([&clock, ms] { return clock.elapsed() >= ms; }, ms + 1000);
}

struct Scenario {
    Scenario(const QString& n, std::function<bool()> r)
        : name(n)
        , run(std::move(r))
    {
    }
    QString name;
    std::function<bool()> run; // through our stack; true when everything it sent succeeded
    QVector<double> ours, libmodbus, ratios;
    QVector<Exchange> exchanges;
};

// A graduation of ten points with its main K-factor at the fifth.
FlowMeter::GraduationTable graduation()
{
    FlowMeter::GraduationTable table;
    table.pointsHeader = QStringLiteral("Points, m³/h");
    for (int i = 0; i < 10; ++i) {
        QStringList row;
        for (int c = 0; c < FlowMeter::GraduationTable::ColumnCount; ++c)
            row << QString();
        const double flow = 2.5 * (i + 1);
        row[FlowMeter::GraduationTable::Point] = QString::number(flow, 'f', 1);
        row[FlowMeter::GraduationTable::ReferenceFlow] = QString::number(flow, 'f', 4);
        row[FlowMeter::GraduationTable::Frequency] = QString::number(flow * 18.46 / 3.6, 'f', 3);
        row[FlowMeter::GraduationTable::KFactor] = QStringLiteral("18.46%1").arg(i);
        table.rows << row;
    }
    table.mainRow = 4;
    table.mainKFactor = table.rows.at(4).at(FlowMeter::GraduationTable::KFactor);
    return table;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 5;
    const int pollSeconds = argc > 2 ? qMax(1, QByteArray(argv[2]).toInt()) : 10;
    QTextStream out(stdout);

    QTemporaryDir linkDir;
    const QString link = linkDir.filePath(QStringLiteral("biv"));
    BivSimProcess sim;
    if (!sim.start({QStringLiteral("--firmware"), QStringLiteral("19.19"), QStringLiteral("--serial"),
                    QStringLiteral("190001"), QStringLiteral("--rtu-link"), link, QStringLiteral("--baud"),
                    QString::number(kBaud), QStringLiteral("--pace")})) {
        out << "bivsim did not start\n";
        return 1;
    }
    ScriptedPrompter prompter;
    prompter.expectDialog(QStringLiteral("SearchDeviceDialog"), [](QDialog*) { return int(QDialog::Rejected); });
    PluginFixture fixture;
    if (!waitFor([&prompter] { return prompter.pending() == 0; })) {
        out << "the start-up search did not open\n";
        return 1;
    }
    QMainWindow* window = Core::ICore::mainWindow();
    window->resize(1280, 800);
    window->show();

    QModbusSettings settings;
    settings.setPortName(link);
    settings.setPortBaudRate(kBaud);
    settings.setModbusAddress(1);
    settings.setTimeout(1000);
    settings.setNumberOfRetries(1);
    settings.setEnableRTS(false);
    DataViewer::InformationDevice device;
    device.setNameModel(QStringLiteral("KORVAT-RV"));
    device.setSerialNumber(QStringLiteral("190001"));
    device.setSoftwareVersion(QStringLiteral("19.19"));
    device.setModbusSettings(settings);

    FlowMeter::FlowMeterPlugin* plugin = fixture.plugin();
    emit DataViewer::DataViewerPlugin::instance()->changeCurrentDevice(device);
    if (!waitFor(
            [plugin] { return !plugin->lightBoxWidget() && plugin->toolBar()->runStopUpdateAction()->isEnabled(); })) {
        out << "the device was not read\n";
        return 1;
    }
    ModbusConnection* connection = plugin->modbusConnection();
    TagBaseManager::TagBase* poller = TagBaseManager::TagBaseManagerPlugin::instance()->tagBase();
    TagBaseManager::BaseTag* base = TagBaseManager::TagBaseManagerPlugin::instance()->tagBaseLoader()->base();
    FlowMeter::EEPROMWidget* eeprom = plugin->eepromWidget();
    // The page loads its layout when the user first opens it.
    if (!eeprom->readFileConfiguration()) {
        out << "the EEPROM layout was not loaded\n";
        return 1;
    }
    Recorder recorder;
    connection->setTrafficTap(&recorder);

    // Both settings classes unlocked, as the pages do before they write (not timed).
    for (const quint16 address : {quint16(1278), quint16(1279)}) {
        bool answered = false;
        IModbusTransaction* t =
            connection->writeSingleRegister(address, 0x6B2D, &settings, IModbusTransaction::Highest);
        QObject::connect(t, qOverload<bool>(&IModbusTransaction::transactionExecutionEnded), t,
                         [&answered, t](bool ok) {
                             answered = ok;
                             t->setStatus(IModbusTransaction::Released);
                         });
        connection->addTransactionExec(t);
        if (!waitFor([&answered] { return answered; })) {
            out << "the BIV could not be unlocked\n";
            return 1;
        }
    }
    recorder.take();

    int wholeReads = 0;
    QObject::connect(poller, &TagBaseManager::TagBase::updateAllBase, [&wholeReads] { ++wholeReads; });

    QVector<Scenario> scenarios;
    scenarios.append(Scenario(QStringLiteral("whole-base read"), [&] {
        const int before = wholeReads;
        plugin->deviceRead();
        return waitFor([&] { return wholeReads > before; }) &&
               poller->lastOutcome() == TagBaseManager::TagBase::ReadComplete;
    }));
    scenarios.append(Scenario(QStringLiteral("EEPROM image read"), [&] {
        eeprom->readEEPROM(0);
        return waitFor([&] { return eeprom->pendingTransactions() == 0; });
    }));
    scenarios.append(Scenario(QStringLiteral("EEPROM image write"), [&] {
        // The page offers to read the image back afterwards; this user declines.
        prompter.expectMessage(QStringLiteral("Read data from EEPROM?"), QMessageBox::No);
        eeprom->writeEEPROM(0);
        return waitFor([&] { return eeprom->pendingTransactions() == 0 && prompter.pending() == 0; });
    }));
    scenarios.append(Scenario(QStringLiteral("profile write"), [&] {
        // Every profile parameter of the BIV written back as it was read, in the page's blocks.
        FlowMeter::ProfileData data;
        QList<Tag*> tags;
        for (Tag* tag : base->tagHash(Tag::HR)) {
            if (FlowMeter::ProfileManagement::isProfileParameter(tag)) {
                data.insert(Tag::HR, tag->Id(), tag->value());
                tags << tag;
            }
        }
        std::sort(tags.begin(), tags.end(), Tag::lessThan);
        QList<IModbusTransaction*> batch;
        int pending = 0;
        bool allOk = true;
        for (const FlowMeter::ProfileBlocks::Block& block : FlowMeter::ProfileBlocks::cut(tags, data)) {
            IModbusTransaction* t = connection->writeMultipleRegisters(block.address, block.registers, &settings, 3);
            QObject::connect(t, qOverload<bool, int>(&IModbusTransaction::transactionExecutionEnded), t,
                             [&pending, &allOk, t](bool ok, int) {
                                 allOk = allOk && ok;
                                 --pending;
                                 t->setStatus(IModbusTransaction::Released);
                             });
            batch << t;
        }
        pending = batch.size();
        connection->addTransactionExec(batch);
        return waitFor([&pending] { return pending == 0; }) && allOk;
    }));
    FlowMeter::CalibrationTableWriter writer;
    writer.setConnection(connection);
    writer.setModbusSettings(&settings);
    writer.setBaseTag(base);
    const FlowMeter::GraduationTable table = graduation();
    scenarios.append(Scenario(QStringLiteral("calibration table write"), [&] {
        bool ended = false;
        bool ok = false;
        const QMetaObject::Connection c =
            QObject::connect(&writer, &FlowMeter::CalibrationTableWriter::finished, [&](bool result) {
                ended = true;
                ok = result;
            });
        const bool sent = writer.write(table) && waitFor([&ended] { return ended; });
        QObject::disconnect(c);
        return sent && ok;
    }));

    out << "bivsim --pace at " << kBaud << " bit/s on a pseudo-terminal; " << rounds
        << " rounds, ours and libmodbus alternating\n";
    for (int round = 0; round < rounds; ++round) {
        for (Scenario& s : scenarios) {
            // The order turns each round so that neither side always runs first after a pause.
            for (int step = 0; step < 2; ++step) {
                const bool oursNow = (round + step) % 2 == 0;
                QElapsedTimer clock;
                if (oursNow) {
                    // Work the GUI put off while libmodbus held this thread (repaints, notices, the port opened
                    // again) is done first, so that it does not land on the first request of the timed run.
                    runFor(300);
                    recorder.take();
                    clock.start();
                    const bool ok = s.run();
                    const double ms = clock.nsecsElapsed() / 1e6;
                    const QVector<Exchange> exchanges = recorder.take();
                    const bool clean = std::none_of(exchanges.begin(), exchanges.end(),
                                                    [](const Exchange& e) { return e.failed || e.reply.isEmpty(); });
                    if (!ok || !clean || exchanges.isEmpty()) {
                        out << s.name << ": our transfer failed or was retried (" << (ok ? "ended" : "did not end")
                            << ", " << exchanges.size() << " requests)\n";
                        for (const Exchange& e : exchanges)
                            out << "  " << e.request.toHex() << " -> " << e.reply.toHex() << "\n";
                        return 1;
                    }
                    if (!s.exchanges.isEmpty() && s.exchanges.size() != exchanges.size()) {
                        out << s.name << ": the request list changed between rounds\n";
                        return 1;
                    }
                    s.exchanges = exchanges;
                    s.ours << ms;
                } else {
                    if (s.exchanges.isEmpty())
                        continue;
                    // Only one client may hold the line: ours lets go of the port while libmodbus runs.
                    connection->stop();
                    {
                        LibmodbusReplay replay(link, kBaud, 1);
                        if (!replay.isOpen()) {
                            out << "libmodbus could not open " << link << "\n";
                            return 1;
                        }
                        clock.start();
                        for (const Exchange& e : s.exchanges) {
                            if (!replay.exchange(e.request)) {
                                out << s.name << ": libmodbus failed: " << replay.error() << "\n";
                                return 1;
                            }
                        }
                        s.libmodbus << clock.nsecsElapsed() / 1e6;
                    }
                    connection->start(settings);
                    if (!waitFor([connection] { return connection->isRun(); })) {
                        out << "the port could not be opened again\n";
                        return 1;
                    }
                }
            }
            // A round whose libmodbus run came first has no request list yet for it; it is counted once both ran.
            if (s.ours.size() == s.libmodbus.size() && !s.ours.isEmpty())
                s.ratios << s.ours.last() / s.libmodbus.last();
        }
        out << "round " << round + 1 << ":";
        for (const Scenario& s : scenarios)
            out << QStringLiteral(" %1 %2/%3 ms;")
                       .arg(s.name)
                       .arg(s.ours.isEmpty() ? 0 : s.ours.last(), 0, 'f', 1)
                       .arg(s.libmodbus.isEmpty() ? 0 : s.libmodbus.last(), 0, 'f', 1);
        out << "\n";
        out.flush();
    }

    // Our driver keeps the line silent for the inter-frame delay (2 ms, at least 3.5 characters) after each reply
    // before it sends again, as RTU requires of a master; libmodbus sends at once. "libmodbus + silence" is what
    // libmodbus would take if it kept the same silence.
    const double silenceMs = qMax(1750, settings.interFrameDelay()) / 1000.0;
    out << "\n| transfer | requests | bytes on the wire | 8N1 line | paced floor | floor + silence | ours | libmodbus "
           "| ours / libmodbus | ours / (floor + silence) | libmodbus / floor | ours / (libmodbus + silence) |\n"
           "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    for (const Scenario& s : scenarios) {
        int bytes = 0;
        double wire = 0;
        double paced = 0;
        for (const Exchange& e : s.exchanges) {
            bytes += wireBytes(e);
            wire += wireMs(e);
            paced += pacedMs(e);
        }
        const double kept = paced + silenceMs * s.exchanges.size();
        QVector<double> keptRatios;
        for (int i = 0; i < qMin(s.ours.size(), s.libmodbus.size()); ++i)
            keptRatios << s.ours.at(i) / (s.libmodbus.at(i) + silenceMs * s.exchanges.size());
        out << QStringLiteral("| %1 | %2 | %3 | %4 ms | %5 ms | %6 ms | %7 ms | %8 ms | %9 | %10 | %11 | %12 |\n")
                   .arg(s.name)
                   .arg(s.exchanges.size())
                   .arg(bytes)
                   .arg(wire, 0, 'f', 1)
                   .arg(paced, 0, 'f', 1)
                   .arg(kept, 0, 'f', 1)
                   .arg(median(s.ours), 0, 'f', 1)
                   .arg(median(s.libmodbus), 0, 'f', 1)
                   .arg(median(s.ratios), 0, 'f', 3)
                   .arg(median(s.ours) / kept, 0, 'f', 3)
                   .arg(median(s.libmodbus) / paced, 0, 'f', 3)
                   .arg(median(keptRatios), 0, 'f', 3);
    }
    out.flush();

    // Polling: the run/stop button, as the user starts it, reads the tags the viewer shows, cycle after cycle.
    int shown = 0;
    for (Tag* tag : base->allTags())
        shown += tag->isUpdate() && tag->isReadable();
    int cycles = 0;
    // The requests of one whole cycle, taken at the cycle's ends: the next cycle may already be on the line when a
    // wait notices the end, and a window taken then holds a request without its reply.
    int boundaries = 0;
    QVector<Exchange> cycle;
    QObject::connect(poller, &TagBaseManager::TagBase::readFinished, [&](int type, int outcome) {
        if (type != TagBaseManager::TagBase::CyclicUpdate || outcome != TagBaseManager::TagBase::ReadComplete)
            return;
        ++cycles;
        if (boundaries > 0 && --boundaries < 2) {
            const QVector<Exchange> taken = recorder.take();
            if (boundaries == 0)
                cycle = taken;
        }
    });
    out << "\npolling " << shown << " shown tags, " << pollSeconds << " s per setting:\n";
    for (const int period : {200, 0}) {
        poller->setPollPeriod(period);
        plugin->toolBar()->runStopUpdateAction()->click();
        // The first cycle starts after the pause; counting begins at the end of one.
        const int first = cycles;
        if (!waitFor([&] { return cycles > first; })) {
            out << "polling did not run\n";
            return 1;
        }
        // The requests of one whole cycle give the time the line needs for it.
        cycle.clear();
        boundaries = 2;
        if (!waitFor([&] { return boundaries == 0; })) {
            out << "polling stopped\n";
            return 1;
        }
        double floorMs = 0;
        for (const Exchange& e : cycle)
            floorMs += pacedMs(e);
        const int start = cycles;
        QElapsedTimer clock;
        clock.start();
        runFor(pollSeconds * 1000);
        const double rate = (cycles - start) / (clock.nsecsElapsed() / 1e9);
        plugin->toolBar()->runStopUpdateAction()->click();
        const double allowed = 1000.0 / (floorMs + period);
        const double allowedWithSilence = 1000.0 / (floorMs + silenceMs * cycle.size() + period);
        out << QStringLiteral("  pause %1 ms: %2 cycles/s of %3 requests; the line allows %4 cycles/s "
                              "(%5 ms of line a cycle), %6 with the silence; ratio %7, %8 with the silence\n")
                   .arg(period)
                   .arg(rate, 0, 'f', 2)
                   .arg(cycle.size())
                   .arg(allowed, 0, 'f', 2)
                   .arg(floorMs, 0, 'f', 1)
                   .arg(allowedWithSilence, 0, 'f', 2)
                   .arg(rate / allowed, 0, 'f', 3)
                   .arg(rate / allowedWithSilence, 0, 'f', 3);
        out.flush();
        runFor(500);
    }
    connection->setTrafficTap(nullptr);
    return 0;
}
