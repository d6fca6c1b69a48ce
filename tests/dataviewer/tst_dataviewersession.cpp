// A device session through the whole host: the FlowMeter module, the viewer, the access tables and the
// tag base against a pymodbus device on TCP. TV_SCREENSHOT_DIR keeps a picture of the main window.
#include "../flowmeter/pluginfixture.h"
#include "tagbasepeer.h"

#include <accesslevel/accesslevelplugin.h>
#include <core/icore.h>
#include <dataviewer/dataviewerplugin.h>
#include <dataviewer/parametertree.h>
#include <flowmeter/flowmeterplugin/flowmeterplugin.h>
#include <flowmeter/widgets/flowmetertoolbar.h>
#include <tagbasemanager/basetag.h>
#include <tagbasemanager/tagbase.h>
#include <tagbasemanager/tagbaseloader.h>
#include <tagbasemanager/tagbasemanagerplugin.h>

#include <scriptedprompter.h>

#include <QMainWindow>
#include <QPushButton>
#include <QtTest>

using DataViewer::DataViewerPlugin;
using DataViewer::ParameterTree;
using TagBaseManager::Tag;
using TagBaseManager::TagBase;
using TagBaseManager::TagBaseManagerPlugin;

class TestDataViewerSession : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void sessionShowsLiveValues();
};

void TestDataViewerSession::initTestCase()
{
    // Registered so that signals carrying these types can be recorded by QSignalSpy and delivered
    // through queued connections.
    qRegisterMetaType<QSerialPort::SerialPortError>();
    qRegisterMetaType<QVector<Tag*>>();
}

void TestDataViewerSession::sessionShowsLiveValues()
{
    TagBasePeer peer;
    // If the server does not come up, its stderr becomes the failure message.
    QVERIFY2(peer.start(TagBasePeer::baseFile(QStringLiteral("19.19"))), qPrintable(peer.errors()));
    ScriptedPrompter prompter;
    // Starting the host shows SearchDeviceDialog, which is rejected. Waiting for pending to reach
    // 0 confirms that the dialog appeared before the test goes on.
    prompter.expectDialog(QStringLiteral("SearchDeviceDialog"), [](QDialog*) { return int(QDialog::Rejected); });
    PluginFixture host;
    QTRY_COMPARE_WITH_TIMEOUT(prompter.pending(), 0, 5000);

    DataViewerPlugin* viewer = DataViewerPlugin::instance();
    TagBase* poller = TagBaseManagerPlugin::instance()->tagBase();
    ModbusDriver::ModbusDriverCore::QModbusSettings settings = peer.settings();
    settings.setEnableRTS(false);
    DataViewer::InformationDevice device;
    device.setNameModel(QStringLiteral("KORVAT-RV"));
    device.setSerialNumber(QStringLiteral("190001"));
    device.setSoftwareVersion(QStringLiteral("19.19"));
    // The viewer's device record and the module's shared record below get the same peer settings.
    device.setModbusSettings(settings);
    // The module opens the port with its shared record, which the device search fills.
    host.plugin()->modbusSettings()->setModbusSettings(settings);
    QSignalSpy readAll(poller, &TagBase::updateAllBase);
    // Selecting the device makes the tag base read the whole base, which updateAllBase reports.
    viewer->setInformationDevices({device});
    viewer->dataViewerWidget()->selectDevice(0);
    QVERIFY(readAll.wait(20000));

    TagBaseManager::BaseTag* base = TagBaseManagerPlugin::instance()->tagBaseLoader()->base();
    QVERIFY(base);
    ParameterTree* tree = viewer->dataViewerWidget()->parameterTree();
    // The tree must show the same base that the loader holds.
    QCOMPARE(tree->tagBase(), base);
    // The user's table hides the calibration table.
    QCOMPARE(AccessLevel::AccessLevelPlugin::instance()->currentAccessLevel(), QStringLiteral("user"));
    QVERIFY(!tree->groupItem(QStringLiteral("TablesPointFrequencyFlowrate")));
    QCOMPARE(tree->tagItem(QStringLiteral("tavo::MeasuredValuesCommon::izmFlowV"))->text(ParameterTree::ValueColumn),
             QStringLiteral("12.500"));

    // Run: the toolbar's button starts cyclic polling of the rows on screen only.
    QSignalSpy holdings(poller, &TagBase::updateHR);
    host.plugin()->toolBar()->runStopUpdateAction()->click();
    QVERIFY(poller->isPolling());
    // Holding registers are read at least once while polling runs.
    QVERIFY(holdings.wait(10000));
    QVERIFY(base->findTag(QStringLiteral("tavo::MeasuredValuesCommon::izmFlowV"))->isUpdate());
    QVERIFY(!base->findTag(QStringLiteral("tavo::ConfigurationParametersCommon::lineSize"))->isUpdate());
    // The totalizer on screen shows the value read from the peer during polling.
    QCOMPARE(tree->tagItem(QStringLiteral("tavo::Totalizers::totalV"))->text(ParameterTree::ValueColumn),
             QStringLiteral("15234.250"));

    // The screenshot is taken only when the variable is set. The window is resized and given 300
    // ms to lay out before grab().
    const QString folder = qEnvironmentVariable("TV_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        QMainWindow* window = Core::ICore::mainWindow();
        window->resize(1400, 850);
        QTest::qWait(300);
        QVERIFY(window->grab().save(QDir(folder).filePath(QStringLiteral("session.png"))));
    }
    // The same button toggles, so a second click stops polling.
    host.plugin()->toolBar()->runStopUpdateAction()->click();
    QVERIFY(!poller->isPolling());
}

QTEST_MAIN(TestDataViewerSession)
#include "tst_dataviewersession.moc"
