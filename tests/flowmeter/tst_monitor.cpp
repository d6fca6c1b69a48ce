// The message log and the Modbus traffic monitor against bivsim, with the plug-ins in a main window.
// TV_SCREENSHOT_DIR keeps pictures of both docks and of the charts.
#include "devicesession.h"

#include <accesslevel/accesslevelplugin.h>
#include <charts/chartsplugin.h>
#include <charts/curvechart.h>
#include <charts/histogramwidget.h>
#include <charts/oscilloscope.h>
#include <core/icore.h>
#include <dataviewer/dataviewerplugin.h>
#include <dataviewer/dataviewerwidget.h>
#include <dataviewer/parametertree.h>
#include <flowmeter/flowmeterplugin/flowmeterlinkstatus.h>
#include <flowmeter/flowmeterplugin/flowmeterplugin.h>
#include <flowmeter/monitor/trafficmonitor.h>
#include <flowmeter/widgets/flowmetertoolbar.h>
#include <modbusdriver/modbusconnection.h>
#include <osdnotification/messagelog.h>
#include <osdnotification/osdnotificationplugin.h>
#include <tagbasemanager/tag.h>
#include <tagbasemanager/tagbase.h>
#include <tagbasemanager/tagbasemanagerplugin.h>

#include <QDockWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_histogram.h>

using FlowMeter::TrafficModel;
using FlowMeter::TrafficMonitor;
using ModbusDriver::ModbusDriverCore::ModbusConnection;
using OSDNotification::MessageLog;
using OSDNotification::MessageLogModel;
using OSDNotification::OSDNotificationPlugin;

namespace {
constexpr int kFailWaitMs = 60000;

void showWindow()
{
    QMainWindow* window = Core::ICore::mainWindow();
    window->resize(1280, 800);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void screenshot(const QString& name)
{
    const QString folder = qEnvironmentVariable("TV_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QTest::qWait(300); // let the last paint settle
    QVERIFY(Core::ICore::mainWindow()->grab().save(QDir(folder).filePath(name)));
}

QDockWidget* dock(const QString& name)
{
    return Core::ICore::mainWindow()->findChild<QDockWidget*>(name);
}

// Brings one bottom dock to the front and hides the other two, so the picture shows it at a readable size.
void showOnly(const QString& name)
{
    for (const QString& other :
         {QStringLiteral("chartsDock"), QStringLiteral("messageLogDock"), QStringLiteral("trafficMonitorDock")}) {
        if (QDockWidget* d = dock(other))
            d->setVisible(other == name);
    }
}
} // namespace

class TestMonitor : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qRegisterMetaType<QSerialPort::SerialPortError>(); }
    void messageLogKeepsFailuresWithReasons();
    void trafficMonitorKeepsItsLimit();
    void chartsDuringPolling();
};

void TestMonitor::messageLogKeepsFailuresWithReasons()
{
    DeviceSession s;
    QVERIFY(s.started);
    showWindow();
    QDockWidget* logDock = dock(QStringLiteral("messageLogDock"));
    QVERIFY(logDock);
    QVERIFY(!logDock->windowTitle().isEmpty());
    auto* log = logDock->findChild<MessageLog*>();
    QVERIFY(log);
    showOnly(QStringLiteral("messageLogDock"));

    // A silent BIV: the first read fails, and the log says why.
    QCOMPARE(s.sim.control(QStringLiteral("fault timeout")), QStringLiteral("ok fault timeout"));
    s.choose(s.device(false, 300));
    QTRY_VERIFY_WITH_TIMEOUT(s.lastNotice() == QStringLiteral("The BIV did not answer: no parameter was read."),
                             kFailWaitMs);
    const OSDNotificationPlugin::Record silent = OSDNotificationPlugin::instance()->history().last();
    QCOMPARE(silent.type, int(OSDNotificationPlugin::Failure));
    QCOMPARE(silent.reason, QStringLiteral("No reply within 300 ms"));
    QVERIFY(silent.time.isValid());

    // The device refuses: the exception and its meaning are the reason.
    QCOMPARE(s.sim.control(QStringLiteral("fault exception")), QStringLiteral("ok fault exception"));
    const int before = s.notices();
    s.plugin()->writeUSRUnlockRegister(true);
    QTRY_VERIFY_WITH_TIMEOUT(s.notices() > before, kFailWaitMs);
    const OSDNotificationPlugin::Record refused = OSDNotificationPlugin::instance()->history().last();
    QCOMPARE(refused.body, QStringLiteral("Error unlocking user settings for recording!"));
    QVERIFY2(refused.reason.startsWith(QStringLiteral("Modbus exception 4 (")), qPrintable(refused.reason));

    // The port goes away: the reason is the driver's.
    s.sim.stop();
    QTRY_VERIFY_WITH_TIMEOUT(s.lastNotice().startsWith(QStringLiteral("The port ")), 10000);
    QVERIFY(OSDNotificationPlugin::instance()->history().last().reason.contains(QStringLiteral("was lost")));

    // Failures only, then a text: the rows the user asked for, with their reasons, in the saved file too.
    log->setOutcomeFilter(MessageLog::FailuresOnly);
    const int failures = log->shownRows()->rowCount();
    QVERIFY(failures >= 3);
    for (int row = 0; row < failures; ++row)
        QCOMPARE(log->shownRows()->index(row, MessageLogModel::OutcomeColumn).data().toString(),
                 QStringLiteral("Failure"));
    // The pop-ups go after their 2 s; the log keeps every notice.
    QTRY_COMPARE_WITH_TIMEOUT(OSDNotificationPlugin::instance()->visibleCount(), 0, 10000);
    screenshot(QStringLiteral("monitor-messagelog.png"));
    log->setTextFilter(QStringLiteral("exception"));
    QCOMPARE(log->shownRows()->rowCount(), 1);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("messages.txt"));
    s.prompter.expectSaveFile(QStringLiteral("message log"), path);
    log->findChild<QPushButton*>(QStringLiteral("messageLogSave"))->click();
    QVERIFY2(s.prompter.problems().isEmpty(), qPrintable(s.prompter.problems()));
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(saved.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1);
    const QStringList fields = lines.first().split(QLatin1Char('\t'));
    QCOMPARE(fields.size(), int(MessageLogModel::ColumnCount));
    QCOMPARE(fields.at(MessageLogModel::TextColumn), refused.body);
    QCOMPARE(fields.at(MessageLogModel::ReasonColumn), refused.reason);
}

void TestMonitor::trafficMonitorKeepsItsLimit()
{
    DeviceSession s;
    QVERIFY(s.started);
    showWindow();
    QDockWidget* trafficDock = dock(QStringLiteral("trafficMonitorDock"));
    QVERIFY(trafficDock);
    QVERIFY(!trafficDock->windowTitle().isEmpty());
    TrafficMonitor* monitor = s.plugin()->trafficMonitor();
    QVERIFY(monitor);
    ModbusConnection* connection = s.plugin()->modbusConnection();

    // Closed, the connection has no tap: the whole read records nothing.
    QVERIFY(!trafficDock->isVisible());
    s.choose(s.device(false, 600));
    QTRY_VERIFY_WITH_TIMEOUT(s.ready(), DeviceSession::readTimeoutMs);
    QVERIFY(!connection->trafficTap());
    QCOMPARE(monitor->log().received(), quint64(0));

    // Open, during a long poll: the capture limit holds and the oldest frames go.
    showOnly(QStringLiteral("trafficMonitorDock"));
    QVERIFY(monitor->isCapturing());
    const int limit = 300;
    monitor->setCaptureLimit(limit);
    QPushButton* runStop = s.plugin()->toolBar()->runStopUpdateAction();
    runStop->click();
    QTRY_VERIFY_WITH_TIMEOUT(monitor->log().received() > quint64(4 * limit), kFailWaitMs);
    QCOMPARE(monitor->log().size(), limit);
    QCOMPARE(monitor->log().dropped(), monitor->log().received() - quint64(limit));
    QTRY_COMPARE(monitor->view()->model()->rowCount(), limit);
    // Requests and their replies, each reply timed and decoded.
    int replies = 0;
    for (int i = 0; i < monitor->log().size(); ++i) {
        const ModbusDriver::ModbusDriverCore::ModbusFrame& frame = monitor->log().at(i);
        QCOMPARE(frame.unit, quint8(1));
        QVERIFY(!frame.isError());
        if (frame.direction == ModbusDriver::ModbusDriverCore::ModbusFrame::Reply) {
            ++replies;
            QVERIFY(frame.replyMs >= 0);
            QVERIFY2(frame.summary().contains(QStringLiteral("register")), qPrintable(frame.summary()));
        }
    }
    QVERIFY(replies >= limit / 2 - 1);
    // The status bar's counters carry the reply times.
    const ModbusConnection::Counters n = connection->counters();
    QVERIFY(n.replies > 0 && n.worstReplyMs >= n.meanReplyMs() && n.meanReplyMs() > 0);
    QVERIFY(s.plugin()->linkStatus()->countersText().contains(QStringLiteral("<td>Worst reply time</td>")));
    screenshot(QStringLiteral("monitor-traffic.png"));

    // Errors show in red and can be picked out.
    QCOMPARE(s.sim.control(QStringLiteral("fault exception")), QStringLiteral("ok fault exception"));
    QTRY_VERIFY_WITH_TIMEOUT(connection->counters().exceptions > n.exceptions + 5, kFailWaitMs);
    monitor->refresh();
    monitor->setFilter(TrafficMonitor::ErrorsOnly);
    const QAbstractItemModel* shown = monitor->view()->model();
    QVERIFY(shown->rowCount() > 0);
    const QModelIndex first = shown->index(0, TrafficModel::SummaryColumn);
    QVERIFY2(first.data().toString().startsWith(QStringLiteral("Modbus exception 4")),
             qPrintable(first.data().toString()));
    QCOMPARE(first.data(Qt::ForegroundRole).value<QColor>(), QColor(200, 0, 0));
    // The filter holds as new frames come in.
    const quint64 seen = monitor->log().received();
    QTRY_VERIFY_WITH_TIMEOUT(monitor->log().received() > seen + 10, kFailWaitMs);
    monitor->refresh();
    QVERIFY(shown->rowCount() > 0);
    for (int row = 0; row < shown->rowCount(); ++row)
        QVERIFY2(shown->index(row, 0).data(TrafficModel::ErrorRole).toBool(),
                 qPrintable(shown->index(row, TrafficModel::SummaryColumn).data().toString()));
    screenshot(QStringLiteral("monitor-traffic-errors.png"));

    // Saved as text: the filtered rows under a header line.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("traffic.txt"));
    monitor->setPaused(true);
    QVERIFY(!connection->trafficTap());
    monitor->refresh();
    const int rows = shown->rowCount();
    s.prompter.expectSaveFile(QStringLiteral("Modbus traffic"), path);
    monitor->save();
    QVERIFY2(s.prompter.problems().isEmpty(), qPrintable(s.prompter.problems()));
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(saved.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), rows + 1);
    QVERIFY(lines.at(1).contains(QStringLiteral("Modbus exception 4")));

    // Paused, nothing more is captured; closed, the connection is left alone.
    const quint64 received = monitor->log().received();
    const int requests = connection->counters().requests;
    QTRY_VERIFY_WITH_TIMEOUT(connection->counters().requests > requests + 5, kFailWaitMs);
    QCOMPARE(monitor->log().received(), received);
    monitor->setPaused(false);
    QVERIFY(monitor->isCapturing());
    trafficDock->close();
    QVERIFY(!connection->trafficTap());
    runStop->click();
}

void TestMonitor::chartsDuringPolling()
{
    using Charts::Internal::ChartsPlugin;
    const QString flow = QStringLiteral("tavo::MeasuredValuesCommon::izmFlowV");
    const QString temperature = QStringLiteral("tavo::MeasuredValuesCommon::izmTemp");
    const QString mass = QStringLiteral("tavo::MeasuredValuesCommon::izmFlowM");
    const QString spectrum = QStringLiteral("tavo::DigitizedProcessedData::originalSpectrum");
    const QString samples = QStringLiteral("tavo::DigitizedProcessedData::samplesSigSenVor");
    DeviceSession s;
    QVERIFY(s.started);
    showWindow();
    showOnly(QStringLiteral("chartsDock"));
    QCOMPARE(s.sim.control(QStringLiteral("flow 12.5")), QStringLiteral("ok flow 12.5"));
    s.choose(s.device(false, 600));
    QTRY_VERIFY_WITH_TIMEOUT(s.ready(), DeviceSession::readTimeoutMs);
    auto* histogram = ChartsPlugin::instance()->histogramWidget();
    auto* scope = ChartsPlugin::instance()->oscilloscopeWidget();
    QVERIFY(histogram->plotHistogram(spectrum)->dataSize() > 0);
    QVERIFY(scope->plotOscilloscope(samples)->dataSize() > 0);

    // Ticked in the viewer, each curve is drawn in its swatch's colour.
    DataViewer::ParameterTree* tree = DataViewer::DataViewerPlugin::instance()->dataViewerWidget()->parameterTree();
    for (const QString& id : {temperature, mass}) {
        QTreeWidgetItem* row = tree->tagItem(id);
        QVERIFY2(row, qPrintable(id));
        row->setCheckState(DataViewer::ParameterTree::ChartColumn, Qt::Checked);
    }
    auto* chart = ChartsPlugin::instance()->curveChartWidget();
    for (const QString& id : {flow, temperature, mass}) {
        QVERIFY2(chart->plotCurveChart(id), qPrintable(id));
        QCOMPARE(chart->plotCurveChart(id)->pen().color(), s.tag(id)->colorChart());
    }
    chart->setCurveAxis(mass, QwtPlot::yRight);

    // At "user" the spectrum and oscillogram are not polled and keep the picture of the connect-time read.
    QPushButton* runStop = s.plugin()->toolBar()->runStopUpdateAction();
    runStop->click();
    // A picture wants a longer stretch of curve than the test does.
    const int points = qEnvironmentVariableIsEmpty("TV_SCREENSHOT_DIR") ? 12 : 40;
    QTRY_VERIFY_WITH_TIMEOUT(int(chart->plotCurveChart(mass)->dataSize()) >= points, kFailWaitMs);
    QVERIFY(histogram->plotHistogram(spectrum)->dataSize() > 0);
    QVERIFY(scope->plotOscilloscope(samples)->dataSize() > 0);
    runStop->click();
    if (auto* tabs =
            Core::ICore::mainWindow()->findChild<QDockWidget*>(QStringLiteral("chartsDock"))->findChild<QTabWidget*>())
        tabs->setCurrentWidget(chart);
    screenshot(QStringLiteral("monitor-charts.png"));

    // Above "user" they are polled: taken off by hand, they come back from the next reads.
    AccessLevel::AccessLevelPlugin::instance()->setCurrentAccessLevel(QStringLiteral("service"));
    QTRY_VERIFY(tree->tagItem(spectrum));
    histogram->setSamplesHistogram(spectrum, {});
    scope->setSamplesCurve(samples, {});
    runStop->click();
    QTRY_VERIFY_WITH_TIMEOUT(histogram->plotHistogram(spectrum)->dataSize() > 0, kFailWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(scope->plotOscilloscope(samples)->dataSize() > 0, kFailWaitMs);
    runStop->click();
}

QTEST_MAIN(TestMonitor)
#include "tst_monitor.moc"
