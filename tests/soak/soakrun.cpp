/*
 * Runs a soak test: a device simulator is started, the full plug-in fixture is connected to it,
 * polling runs with no pause between cycles, and resource use is sampled as cycles pass. start()
 * must succeed before poll() is called. poll() waits for cycle counts reported through the tag
 * base readFinished signal and stores one SoakSample every few cycles. fitSamples fits a straight
 * line of any numeric sample field against the cycle count, so steady growth shows up as a
 * positive slope.
 */
#include "soakrun.h"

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
#include <QDialog>
#include <QDockWidget>
#include <QEventLoop>
#include <QFile>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>

#include <cmath>
#include <functional>

#include <malloc.h>
#include <unistd.h>

namespace {

const int kWaitMs = 60000;

// Runs the event loop until the condition holds, without the fixed sleeps of QTest::qWaitFor between passes.
bool waitFor(const std::function<bool()>& condition, qint64 timeoutMs)
{
    if (condition())
        return true;
    QEventLoop loop;
    QTimer check;
    // The condition is checked every 5 ms, and the loop ends as soon as it holds.
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    // A timer of its own, stopped on return: a pending single-shot timer would outlive the wait as an object.
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    // QTimer takes an int, so longer timeouts are clamped to INT_MAX milliseconds.
    deadline.start(int(qMin<qint64>(timeoutMs, INT_MAX)));
    check.start(5);
    loop.exec();
    // The result is read once more, so a deadline that fires just as the condition comes true
    // still counts as success.
    return condition();
}

double residentKb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // The second statm field is the resident page count; for example, 2500 pages of 4096 bytes
    // give 10000 KB. If the file cannot be read, 0 is returned.
    return fields.size() > 1 ? fields.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / 1024 : 0;
}

// Fits the measure against cycles by least squares. For example, samples (0,10), (10,20) and
// (20,30) give mean 20, slope 1, intercept 10 and residual deviation 0. Measure is a pointer to a
// member of SoakSample.
template <typename Measure> SoakFit fit(const QVector<SoakSample>& samples, Measure measure)
{
    SoakFit result;
    const int n = samples.size();
    if (n == 0)
        return result;
    double sx = 0, sy = 0;
    for (const SoakSample& s : samples) {
        sx += double(s.cycles);
        sy += double(s.*measure);
    }
    const double mx = sx / n;
    const double my = sy / n;
    double sxx = 0, sxy = 0;
    for (const SoakSample& s : samples) {
        sxx += (double(s.cycles) - mx) * (double(s.cycles) - mx);
        sxy += (double(s.cycles) - mx) * (double(s.*measure) - my);
    }
    result.mean = my;
    // When every sample has the same cycle count, the slope is 0 and the intercept is the mean.
    result.slope = sxx > 0 ? sxy / sxx : 0;
    result.intercept = my - result.slope * mx;
    double ss = 0;
    for (const SoakSample& s : samples) {
        const double r = double(s.*measure) - (result.intercept + result.slope * double(s.cycles));
        ss += r * r;
    }
    // Uses n-2 degrees of freedom, because two were spent on the line itself; two samples or fewer
    // give 0.
    result.residualSd = n > 2 ? std::sqrt(ss / (n - 2)) : 0;
    return result;
}

} // namespace

SoakFit fitSamples(const QVector<SoakSample>& samples, double SoakSample::*measure)
{
    return fit(samples, measure);
}

SoakFit fitSamples(const QVector<SoakSample>& samples, int SoakSample::*measure)
{
    return fit(samples, measure);
}

SoakRun::SoakRun() = default;

SoakRun::~SoakRun()
{
    // If polling is still running, one more click on the run/stop toggle stops it.
    if (m_polling && m_fixture)
        m_fixture->plugin()->toolBar()->runStopUpdateAction()->click();
}

bool SoakRun::start(QString* error)
{
    // The search dialog that opens at start-up is answered with Rejected. pending() dropping to
    // zero below shows that the dialog appeared.
    m_prompter.expectDialog(QStringLiteral("SearchDeviceDialog"), [](QDialog*) { return int(QDialog::Rejected); });
    const QString link = m_linkDir.filePath(QStringLiteral("biv"));
    if (!m_sim.start({QStringLiteral("--firmware"), QStringLiteral("19.19"), QStringLiteral("--serial"),
                      QStringLiteral("190001"), QStringLiteral("--rtu-link"), link})) {
        *error = QStringLiteral("bivsim did not start");
        return false;
    }
    m_fixture.reset(new PluginFixture);
    if (!waitFor([this] { return m_prompter.pending() == 0; }, kWaitMs)) {
        *error = QStringLiteral("the start-up search did not open");
        return false;
    }
    QMainWindow* window = Core::ICore::mainWindow();
    window->resize(1280, 800);
    window->show();

    ModbusDriver::ModbusDriverCore::QModbusSettings settings;
    settings.setPortName(link);
    settings.setPortBaudRate(115200);
    settings.setModbusAddress(1);
    settings.setTimeout(2000);
    settings.setNumberOfRetries(1);
    settings.setEnableRTS(false);
    DataViewer::InformationDevice device;
    device.setNameModel(QStringLiteral("KORVAT-RV"));
    device.setSerialNumber(QStringLiteral("190001"));
    device.setSoftwareVersion(QStringLiteral("19.19"));
    device.setModbusSettings(settings);
    FlowMeter::FlowMeterPlugin* plugin = m_fixture->plugin();
    emit DataViewer::DataViewerPlugin::instance()->changeCurrentDevice(device);
    // The device counts as read once the light box has closed and run/stop is enabled.
    if (!waitFor(
            [plugin] { return !plugin->lightBoxWidget() && plugin->toolBar()->runStopUpdateAction()->isEnabled(); },
            kWaitMs)) {
        *error = QStringLiteral("the device was not read");
        return false;
    }
    for (const char* name : {"dataViewerDock", "chartsDock", "trafficMonitorDock"}) {
        auto* dock = window->findChild<QDockWidget*>(QLatin1String(name));
        if (!dock) {
            *error = QStringLiteral("no %1").arg(QLatin1String(name));
            return false;
        }
        dock->show();
    }
    TagBaseManager::TagBase* poller = TagBaseManager::TagBaseManagerPlugin::instance()->tagBase();
    // Only cyclic updates are counted; any outcome other than ReadComplete also counts as a failed
    // cycle.
    QObject::connect(poller, &TagBaseManager::TagBase::readFinished, poller, [this](int type, int outcome) {
        if (type != TagBaseManager::TagBase::CyclicUpdate)
            return;
        ++m_cycles;
        m_failedCycles += outcome != TagBaseManager::TagBase::ReadComplete;
    });
    // The shortest pause between cycles: the most polling per hour of the run.
    poller->setPollPeriod(0);
    plugin->toolBar()->runStopUpdateAction()->click();
    m_polling = true;
    if (!waitFor([this] { return m_cycles > 0; }, kWaitMs)) {
        *error = QStringLiteral("polling did not start");
        return false;
    }
    // The traffic monitor must already hold received frames, or the log size samples would track
    // nothing.
    if (!plugin->trafficMonitor() || plugin->trafficMonitor()->log().received() == 0) {
        *error = QStringLiteral("the traffic monitor captures nothing");
        return false;
    }
    return true;
}

int SoakRun::shownTags() const
{
    int shown = 0;
    for (TagBaseManager::Tag* tag :
         TagBaseManager::TagBaseManagerPlugin::instance()->tagBaseLoader()->base()->allTags())
        shown += tag->isUpdate() && tag->isReadable();
    return shown;
}

QSet<QObject*> SoakRun::liveObjects() const
{
    // Every object reachable from the application, its windows and the plug-ins, each counted once.
    QSet<QObject*> objects;
    // Null roots are skipped below, and the set stores an object reached from two roots only once.
    QList<QObject*> roots{qApp, m_fixture->plugin(), m_fixture->plugin()->modbusConnection(),
                          TagBaseManager::TagBaseManagerPlugin::instance(), DataViewer::DataViewerPlugin::instance()};
    for (QWidget* widget : QApplication::topLevelWidgets())
        roots << widget;
    for (QObject* root : roots) {
        if (!root)
            continue;
        objects.insert(root);
        for (QObject* child : root->findChildren<QObject*>())
            objects.insert(child);
    }
    return objects;
}

QMap<QString, int> SoakRun::objectClasses() const
{
    QMap<QString, int> classes;
    for (QObject* object : liveObjects())
        ++classes[QString::fromLatin1(object->metaObject()->className())];
    return classes;
}

SoakSample SoakRun::sample() const
{
    SoakSample s;
    s.cycles = m_cycles;
    s.rssKb = residentKb();
    const struct mallinfo2 heap = mallinfo2();
    // Heap use is the glibc in-use block bytes plus the bytes held in mmapped blocks.
    s.heapKb = double(heap.uordblks + heap.hblkhd) / 1024;
    s.objects = liveObjects().size();
    s.queue = m_fixture->plugin()->modbusConnection()->pendingTransactions();
    FlowMeter::TrafficMonitor* monitor = m_fixture->plugin()->trafficMonitor();
    s.logFrames = monitor ? monitor->log().size() : 0;
    return s;
}

bool SoakRun::poll(qint64 cycles, int every, QString* error)
{
    const qint64 end = m_cycles + cycles;
    qint64 next = m_cycles;
    while (m_cycles < end) {
        if (m_cycles >= next) {
            m_samples << sample();
            // The next sample point is counted from the current cycle, so if several cycles finish
            // in one wait the samples are at least `every` cycles apart.
            next = m_cycles + every;
        }
        const qint64 target = qMin(next, end);
        const qint64 before = m_cycles;
        // A generous allowance per cycle still waited for: a stalled poller fails, a slow machine does not.
        if (!waitFor([this, target] { return m_cycles >= target; }, kWaitMs + (target - before) * 1000)) {
            *error = QStringLiteral("polling stopped after %1 cycles").arg(m_cycles);
            return false;
        }
    }
    // A final sample is taken at the end count, so the fit always includes the last point.
    m_samples << sample();
    return true;
}
