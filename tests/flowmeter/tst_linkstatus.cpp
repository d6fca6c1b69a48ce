// The link's state in the status bar, the stale values in the viewer and the gaps in the curves, against bivsim.
// TV_SCREENSHOT_DIR keeps pictures of the status bar in each state and of the greyed values.
#include "devicesession.h"

#include <charts/chartsplugin.h>
#include <charts/curvechart.h>
#include <core/icore.h>
#include <dataviewer/dataviewerplugin.h>
#include <dataviewer/dataviewerwidget.h>
#include <dataviewer/parametertree.h>
#include <flowmeter/flowmeterplugin/flowmeterlinkstatus.h>
#include <flowmeter/flowmeterplugin/flowmeterplugin.h>
#include <flowmeter/widgets/flowmetertoolbar.h>
#include <modbusdriver/modbusconnection.h>
#include <tagbasemanager/basetag.h>
#include <tagbasemanager/tagbase.h>
#include <tagbasemanager/tagbaseloader.h>
#include <tagbasemanager/tagbasemanagerplugin.h>

#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QSet>
#include <QStatusBar>
#include <QTcpServer>
#include <QtTest>

using DataViewer::ParameterTree;
using FlowMeter::FlowMeterLinkStatus;
using TagBaseManager::TagBase;

namespace {
const QString kFlow = QStringLiteral("tavo::MeasuredValuesCommon::izmFlowV");
// A failed poll cycle takes a timeout per request and attempt; generous for a loaded machine.
constexpr int kFailWaitMs = 60000;

TagBase* poller()
{
    return TagBaseManager::TagBaseManagerPlugin::instance()->tagBase();
}

ParameterTree* tree()
{
    return DataViewer::DataViewerPlugin::instance()->dataViewerWidget()->parameterTree();
}

void screenshot(const QString& name, QWidget* widget, const QRect& part = QRect(QPoint(0, 0), QSize(-1, -1)))
{
    const QString folder = qEnvironmentVariable("TV_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QTest::qWait(200); // let the last paint settle
    QVERIFY(widget->grab(part).save(QDir(folder).filePath(name)));
}

// The right end of the status bar, where the link's state is.
void statusShot(const QString& name, FlowMeterLinkStatus* status)
{
    QWidget* bar = status->parentWidget();
    const int left = qMax(0, status->x() - 24);
    screenshot(name, bar, QRect(left, 0, bar->width() - left, bar->height()));
}

void showWindow()
{
    QMainWindow* window = Core::ICore::mainWindow();
    window->resize(1280, 800);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}
} // namespace

class TestLinkStatus : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qRegisterMetaType<QSerialPort::SerialPortError>(); }
    void followsTheSession();
    void countersOnClick();
    void refusedTcpLink();
    void pageAnswerEndsAFailedRead_data();
    void pageAnswerEndsAFailedRead();
};

void TestLinkStatus::followsTheSession()
{
    DeviceSession s;
    QVERIFY(s.started);
    FlowMeterLinkStatus* status = s.plugin()->linkStatus();
    QVERIFY(status);
    QCOMPARE(status->parentWidget(), Core::ICore::mainWindow()->statusBar());
    QCOMPARE(status->state(), FlowMeterLinkStatus::NoDevice);
    QCOMPARE(status->text(), QStringLiteral("No device"));
    showWindow();
    QCOMPARE(s.sim.control(QStringLiteral("flow 12.5")), QStringLiteral("ok flow 12.5"));

    // Chosen and read: connected, with the line's settings.
    s.choose(s.device(false, 600));
    QTRY_VERIFY_WITH_TIMEOUT(s.ready(), DeviceSession::readTimeoutMs);
    QCOMPARE(status->state(), FlowMeterLinkStatus::Connected);
    QCOMPARE(status->text(), QStringLiteral("Connected \u2014 %1, 115200 bit/s, 8N1, address 1").arg(s.link));

    // Every cycle reports, in the order of the cycles, the state it left behind.
    QStringList states;
    QSet<qint64> lamps;
    connect(poller(), &TagBase::readFinished, status, [&states, &lamps, status] {
        states << QString::fromLatin1(QMetaEnum::fromType<FlowMeterLinkStatus::State>().valueToKey(status->state()));
        lamps << status->icon().cacheKey();
    });
    QPushButton* runStop = s.plugin()->toolBar()->runStopUpdateAction();
    runStop->click();
    QTRY_COMPARE(status->state(), FlowMeterLinkStatus::Polling);
    QTRY_VERIFY_WITH_TIMEOUT(states.size() >= 8, 20000);
    QCOMPARE(states.count(QStringLiteral("Polling")), states.size());
    // The lamp stays the same icon while the state does: a new one each cycle is a new entry in Qt's pixmap cache.
    QCOMPARE(lamps.size(), 1);
    QVERIFY(status->text().startsWith(QStringLiteral("Polling \u2014 ")));
    statusShot(QStringLiteral("linkstate-polling.png"), status);

    // A pause in polling breaks the curves: no line over the time nothing was read.
    auto* chart = Charts::Internal::ChartsPlugin::instance()->curveChartWidget();
    QVERIFY(chart->plotCurveChart(kFlow));
    runStop->click();
    QTRY_COMPARE(status->state(), FlowMeterLinkStatus::Connected);
    const int segments = int(chart->segmentStarts(kFlow).size());
    QVERIFY(segments >= 1);
    if (!qEnvironmentVariableIsEmpty("TV_SCREENSHOT_DIR"))
        QTest::qWait(1000); // a pause long enough to see in the picture
    runStop->click();
    QTRY_COMPARE_WITH_TIMEOUT(int(chart->segmentStarts(kFlow).size()), segments + 1, 10000);
    const int cycles = states.size();
    QTRY_VERIFY_WITH_TIMEOUT(states.size() >= cycles + 8, 20000);

    // The device falls silent: no answer since the first failed cycle, values greyed.
    QCOMPARE(s.sim.control(QStringLiteral("fault timeout")), QStringLiteral("ok fault timeout"));
    const QDateTime silentFrom = QDateTime::currentDateTime();
    QTRY_COMPARE_WITH_TIMEOUT(status->state(), FlowMeterLinkStatus::NoAnswer, kFailWaitMs);
    // Since the last answer, not since the failed cycle ended seconds later (replies already on
    // the line when the fault was set may still arrive).
    const QDateTime since = status->failingSince();
    QVERIFY(since.isValid());
    QVERIFY2(since <= silentFrom.addMSecs(1000),
             qPrintable(since.toString("hh:mm:ss.zzz") + " > " + silentFrom.toString("hh:mm:ss.zzz")));
    QCOMPARE(status->text().section(QStringLiteral(" \u2014 "), 0, 0),
             QStringLiteral("No answer since ") + since.toString(QStringLiteral("hh:mm:ss")));
    QVERIFY(s.plugin()->modbusConnection()->counters().timeouts > 0);
    QTreeWidgetItem* flowRow = tree()->tagItem(kFlow);
    QVERIFY(flowRow);
    QVERIFY(ParameterTree::isShownStale(flowRow));
    QVERIFY(flowRow->toolTip(ParameterTree::ValueColumn).startsWith(QStringLiteral("Not read in the last poll")));
    statusShot(QStringLiteral("linkstate-noanswer.png"), status);
    screenshot(QStringLiteral("linkstate-stale.png"), Core::ICore::mainWindow());

    // A garbled line is no answer either, and counts its CRC errors.
    QCOMPARE(s.sim.control(QStringLiteral("fault crc")), QStringLiteral("ok fault crc"));
    QTRY_VERIFY_WITH_TIMEOUT(s.plugin()->modbusConnection()->counters().crcErrors > 0, kFailWaitMs);
    QCOMPARE(status->state(), FlowMeterLinkStatus::NoAnswer);
    QCOMPARE(status->failingSince(), since);

    // Recovery: polling again, values normal.
    QCOMPARE(s.sim.control(QStringLiteral("fault none")), QStringLiteral("ok fault none"));
    QTRY_COMPARE_WITH_TIMEOUT(status->state(), FlowMeterLinkStatus::Polling, kFailWaitMs);
    QVERIFY(!status->failingSince().isValid());
    QTRY_VERIFY_WITH_TIMEOUT(!ParameterTree::isShownStale(flowRow), 10000);

    // Some requests of a cycle unanswered: an incomplete cycle, then a complete one.
    states.clear();
    QCOMPARE(s.sim.control(QStringLiteral("fault drop 2")), QStringLiteral("ok fault drop 2"));
    QTRY_VERIFY_WITH_TIMEOUT(
        states.contains(QStringLiteral("Polling")) && states.indexOf(QStringLiteral("PartialAnswer")) >= 0 &&
            states.lastIndexOf(QStringLiteral("Polling")) > states.indexOf(QStringLiteral("PartialAnswer")),
        kFailWaitMs);

    // The simulator goes away with its pseudo-terminal: the port is lost.
    s.sim.stop();
    QTRY_COMPARE_WITH_TIMEOUT(status->state(), FlowMeterLinkStatus::PortLost, 10000);
    QVERIFY(status->text().startsWith(QStringLiteral("Port lost at ")));
    QVERIFY(status->toolTip().contains(QStringLiteral("was lost")));
    statusShot(QStringLiteral("linkstate-portlost.png"), status);
    runStop->click();

    // Deselected: no device.
    s.choose(DataViewer::InformationDevice());
    QCOMPARE(status->state(), FlowMeterLinkStatus::NoDevice);
    QCOMPARE(status->text(), QStringLiteral("No device"));
}

void TestLinkStatus::countersOnClick()
{
    DeviceSession s;
    QVERIFY(s.started);
    FlowMeterLinkStatus* status = s.plugin()->linkStatus();
    showWindow();
    s.choose(s.device(false, 600));
    QTRY_VERIFY_WITH_TIMEOUT(s.ready(), DeviceSession::readTimeoutMs);
    // Exceptions: the device refuses every request. It answers, so the link is not silent.
    QCOMPARE(s.sim.control(QStringLiteral("fault exception")), QStringLiteral("ok fault exception"));
    s.plugin()->deviceRead();
    QTRY_COMPARE_WITH_TIMEOUT(status->state(), FlowMeterLinkStatus::Refused, kFailWaitMs);
    QVERIFY2(status->text().startsWith(QStringLiteral("Requests refused since ")) &&
                 status->text().contains(QStringLiteral("(exception 4)")),
             qPrintable(status->text()));
    const ModbusDriver::ModbusDriverCore::ModbusConnection::Counters n = s.plugin()->modbusConnection()->counters();
    QVERIFY(n.exceptions > 0);
    QVERIFY(n.requests >= n.exceptions);

    QTest::mouseClick(status, Qt::LeftButton);
    QFrame* popup = status->countersPopup();
    QTRY_VERIFY(popup->isVisible());
    const QString shown = popup->findChild<QLabel*>()->text();
    QVERIFY2(shown.contains(QStringLiteral("<td>Requests</td><td align=right>%1</td>").arg(n.requests)),
             qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("<td>Exceptions</td><td align=right>%1</td>").arg(n.exceptions)),
             qPrintable(shown));
    QVERIFY(status->toolTip().contains(QStringLiteral("<td>Exceptions</td>")));
    screenshot(QStringLiteral("linkstate-counters.png"), popup);

    // The counters follow the line while shown, and start again when the port opens again.
    QCOMPARE(s.sim.control(QStringLiteral("fault none")), QStringLiteral("ok fault none"));
    s.plugin()->deviceRead();
    QTRY_COMPARE_WITH_TIMEOUT(status->state(), FlowMeterLinkStatus::Connected, kFailWaitMs);
    const int requests = s.plugin()->modbusConnection()->counters().requests;
    QVERIFY(requests > n.requests);
    QVERIFY(popup->findChild<QLabel*>()->text().contains(
        QStringLiteral("<td>Requests</td><td align=right>%1</td>").arg(requests)));
    popup->hide();
    s.choose(DataViewer::InformationDevice());
    s.choose(s.device(false, 600));
    QCOMPARE(s.plugin()->modbusConnection()->counters().requests, 0);
}

// A whole read that failed set the state; a page's request answered afterwards shows the BIV is there again.
void TestLinkStatus::pageAnswerEndsAFailedRead_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("failed");
    QTest::newRow("silence") << "timeout" << int(FlowMeterLinkStatus::NoAnswer);
    QTest::newRow("refusals") << "exception" << int(FlowMeterLinkStatus::Refused);
}

void TestLinkStatus::pageAnswerEndsAFailedRead()
{
    QFETCH(QString, fault);
    QFETCH(int, failed);
    using ModbusDriver::ModbusDriverCore::IModbusTransaction;
    DeviceSession s;
    QVERIFY(s.started);
    FlowMeterLinkStatus* status = s.plugin()->linkStatus();
    s.choose(s.device(false, 300));
    QTRY_VERIFY_WITH_TIMEOUT(s.ready(), DeviceSession::readTimeoutMs);
    QCOMPARE(s.sim.control(QStringLiteral("fault ") + fault), QStringLiteral("ok fault ") + fault);
    QSignalSpy readEnded(poller(), &TagBase::readFinished);
    s.plugin()->deviceRead();
    QVERIFY(readEnded.wait(kFailWaitMs));
    QCOMPARE(readEnded.first().at(1).toInt(), int(TagBase::ReadNone));
    QCOMPARE(int(status->state()), failed);
    QCOMPARE(s.sim.control(QStringLiteral("fault none")), QStringLiteral("ok fault none"));

    // A holding register the BIV has: the first readable one of its tag base.
    int address = -1;
    for (const TagBaseManager::Tag* tag :
         TagBaseManager::TagBaseManagerPlugin::instance()->tagBaseLoader()->base()->tagHash(TagBaseManager::Tag::HR)) {
        if (tag->isReadable() && (address < 0 || tag->startAddress() < address))
            address = tag->startAddress();
    }
    QVERIFY(address >= 0);
    IModbusTransaction* t = s.plugin()->modbusConnection()->readHoldings(
        quint16(address), 1, s.plugin()->modbusSettings(), IModbusTransaction::Normal);
    bool ended = false;
    QString error;
    connect(t, qOverload<bool>(&IModbusTransaction::transactionExecutionEnded), t, [&ended, &error, t](bool ok) {
        ended = true;
        error = ok ? QString() : t->errorString();
        t->setStatus(IModbusTransaction::Released);
    });
    s.plugin()->modbusConnection()->addTransactionExec(t);
    QTRY_VERIFY_WITH_TIMEOUT(ended, 10000);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(status->state(), FlowMeterLinkStatus::Connected);
    QVERIFY2(!status->failingSince().isValid(), qPrintable(status->text()));
}

void TestLinkStatus::refusedTcpLink()
{
    // A port nobody listens on.
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    const quint16 port = server.serverPort();
    server.close();
    ModbusDriver::ModbusDriverCore::ModbusConnection connection;
    FlowMeterLinkStatus status;
    status.setModbusConnection(&connection);
    ModbusDriver::ModbusDriverCore::QModbusSettings settings;
    settings.setTypeModbusClient(ModbusDriver::ModbusDriverCore::QModbusSettings::TCP);
    settings.setNetworkAddress(QStringLiteral("127.0.0.1"));
    settings.setNetworkPort(port);
    settings.setModbusAddress(7);
    DataViewer::InformationDevice device;
    device.setSerialNumber(QStringLiteral("190001"));
    device.setModbusSettings(settings);
    status.setDevice(device);
    QCOMPARE(status.portText(), QStringLiteral("127.0.0.1:%1, unit 7").arg(port));
    QCOMPARE(status.state(), FlowMeterLinkStatus::PortClosed);
    QCOMPARE(status.stateText(), QStringLiteral("Port closed"));
    // The connection starts connecting, then learns the refusal: the reason is shown, never "Connected".
    QSignalSpy launched(&connection, &ModbusDriver::ModbusDriverCore::ModbusConnection::launched);
    QVERIFY(connection.start(settings));
    QVERIFY(launched.wait(5000));
    QCOMPARE(status.state(), FlowMeterLinkStatus::PortClosed);
    QVERIFY2(status.stateText().startsWith(QStringLiteral("Port not opened: ")), qPrintable(status.stateText()));
    QVERIFY(status.text().endsWith(QStringLiteral(" \u2014 127.0.0.1:%1, unit 7").arg(port)));
}

QTEST_MAIN(TestLinkStatus)
#include "tst_linkstatus.moc"
