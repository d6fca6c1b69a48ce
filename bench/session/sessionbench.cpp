// Time from choosing a device to the pages being enabled, against a simulated BIV that paces its
// replies to the line speed, beside the time the same requests need on the line.
// Usage: sessionbench [runs]   (run from the build tree: bin/sessionbench)
#include "bivsimprocess.h"
#include "pluginfixture.h"
#include "scriptedprompter.h"

#include <dataviewer/dataviewerplugin.h>
#include <flowmeter/flowmeterplugin/flowmeterplugin.h>
#include <flowmeter/widgets/flowmetertoolbar.h>
#include <tagbasemanager/basetag.h>
#include <tagbasemanager/pollplan.h>
#include <tagbasemanager/tagbaseloader.h>
#include <tagbasemanager/tagbasemanagerplugin.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <algorithm>

namespace {
const int kBaud = 115200;
const double kByteSeconds = 11.0 / kBaud;
// The silence between frames, per the line's rules (1.75 ms above 19200 bit/s).
const double kSilenceSeconds = 0.00175;

// Line time of a whole-base read: each request and its reply on the wire, and the silence after each frame.
double lineTimeOfWholeRead(TagBaseManager::BaseTag* base, int* requests)
{
    QList<TagBaseManager::Tag*> readable;
    for (TagBaseManager::Tag* tag : base->allTags())
        if (tag->isReadable())
            readable << tag;
    const TagBaseManager::PollPlan plan = TagBaseManager::PollPlan::fromTags(readable);
    double seconds = 0;
    for (int i = 0; i < plan.requestCount(); ++i) {
        const TagBaseManager::PollRequest& r = plan.request(i);
        const bool bits = r.type == TagBaseManager::Tag::DI || r.type == TagBaseManager::Tag::CO;
        const int dataBytes = bits ? (r.count + 7) / 8 : 2 * r.count;
        const int requestBytes = 8;               // address, function, start, count, CRC
        const int replyBytes = 5 + dataBytes;     // address, function, byte count, data, CRC
        seconds += (requestBytes + replyBytes) * kByteSeconds + 2 * kSilenceSeconds;
    }
    *requests = plan.requestCount();
    return seconds;
}
} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? QByteArray(argv[1]).toInt() : 5;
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
    QTest::qWait(700);

    ModbusDriver::ModbusDriverCore::QModbusSettings settings;
    settings.setPortName(link);
    settings.setPortBaudRate(kBaud);
    settings.setEnableRTS(false);
    DataViewer::InformationDevice device;
    device.setSerialNumber(QStringLiteral("190001"));
    device.setSoftwareVersion(QStringLiteral("19.19"));
    device.setModbusSettings(settings);

    QVector<double> times;
    double line = 0;
    int requests = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        emit DataViewer::DataViewerPlugin::instance()->changeCurrentDevice(device);
        FlowMeter::FlowMeterPlugin* plugin = fixture.plugin();
        while (plugin->lightBoxWidget() || !plugin->toolBar()->runStopUpdateAction()->isEnabled()) {
            if (timer.elapsed() > 60000) {
                out << "the device was not read\n";
                return 1;
            }
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
        times << timer.nsecsElapsed() / 1e9;
        // A run that lost requests would look fast; it must not count.
        int missing = 0;
        for (TagBaseManager::Tag* tag : TagBaseManager::TagBaseManagerPlugin::instance()->tagBaseLoader()->base()->allTags())
            missing += tag->isReadable() && !tag->hasValue();
        out << QStringLiteral("run %1: %2 ms, %3 tags unread\n").arg(run + 1).arg(times.last() * 1000, 0, 'f', 1).arg(missing);
        out.flush();
        if (missing)
            return 1;
        line = lineTimeOfWholeRead(TagBaseManager::TagBaseManagerPlugin::instance()->tagBaseLoader()->base(), &requests);
        emit DataViewer::DataViewerPlugin::instance()->changeCurrentDevice(DataViewer::InformationDevice());
        QTest::qWait(100);
    }
    std::sort(times.begin(), times.end());
    const double median = times.at(times.size() / 2);
    out << QStringLiteral("whole-base read: %1 requests, line time %2 ms\n").arg(requests).arg(line * 1000, 0, 'f', 1);
    out << QStringLiteral("choose -> pages enabled: median %1 ms over %2 runs (min %3, max %4)\n")
               .arg(median * 1000, 0, 'f', 1)
               .arg(runs)
               .arg(times.first() * 1000, 0, 'f', 1)
               .arg(times.last() * 1000, 0, 'f', 1);
    out << QStringLiteral("ratio: %1\n").arg(median / line, 0, 'f', 3);
    return 0;
}
