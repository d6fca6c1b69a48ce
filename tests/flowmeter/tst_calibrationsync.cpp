/*
 * Exercises the calibration page's sync-signal and live-monitor controls. It covers port listing
 * and selection, the mapping of the line and polarity radios to a SyncSignal, opening the sync
 * port on a pseudo-terminal, room for the title in the manual-point dialogs, and the monitor's
 * start and stop buttons reading a simulated device over Modbus TCP. Each test builds its own
 * CalibrationWidget and finds its child widgets by object name.
 */
#include "bivsimprocess.h"
#include "testenv.h"

#include <core/prompter.h>
#include <flowmeter/calibration/calibrationwidget.h>
#include <flowmeter/calibration/livemonitor.h>
#include <flowmeter/calibration/syncsignal.h>
#include <flowmeter/common/portlist.h>
#include <modbusdriver/modbusconnection.h>
#include <modbusdriver/qmodbussettings.h>
#include <tagbasemanager/basetag.h>
#include <tagbasemanager/tagbaseloader.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSerialPortInfo>
#include <QTimer>
#include <QtTest>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <memory>

using FlowMeter::CalibrationWidget;
using FlowMeter::SyncSignal;
namespace PortList = FlowMeter::PortList;
using ModbusDriver::ModbusDriverCore::ModbusConnection;
using ModbusDriver::ModbusDriverCore::QModbusSettings;

class TestCalibrationSync : public QObject {
    Q_OBJECT
private slots:
    void portListOfTheSystem();
    void signalFromTheRadios_data();
    void signalFromTheRadios();
    void syncPortOpensOnce();
    void storedPortOrFirstListed_data();
    void storedPortOrFirstListed();
    void pointDialogsShowTheirTitle_data();
    void pointDialogsShowTheirTitle();
    void monitorButtons();

private:
    static QPushButton* button(QWidget* page, const char* name)
    {
        // Null when no button has that object name.
        return page->findChild<QPushButton*>(QLatin1String(name));
    }
};

void TestCalibrationSync::portListOfTheSystem()
{
    CalibrationWidget page;
    // The page's combo box is filled from the system port list when the page is built.
    const auto listed = PortList::available();
    QCOMPARE(page.comboBoxPortName()->count(), listed.size());
    // A port name the system does not list is planted; the update button must refill the box from
    // the system list and drop it.
    page.comboBoxPortName()->clear();
    page.comboBoxPortName()->addItem(QStringLiteral("COM99"));
    button(&page, "pushButtonUpdatePortList")->click();
    QCOMPARE(page.comboBoxPortName()->count(), listed.size());
    QVERIFY(page.comboBoxPortName()->findText(QStringLiteral("COM99")) < 0);
}

void TestCalibrationSync::signalFromTheRadios_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("polarity");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("highLevel");
    QTest::newRow("CTS high") << "radioButtonCTS"
                              << "radioButtonHI" << int(SyncSignal::Cts) << true;
    QTest::newRow("DSR low") << "radioButtonDSR"
                             << "radioButtonLO" << int(SyncSignal::Dsr) << false;
    QTest::newRow("DI high") << "radioButtonDI"
                             << "radioButtonHI" << int(SyncSignal::Di) << true;
    // With no radio checked, the signal is NoLine and its level still reads high.
    QTest::newRow("nothing checked") << QString() << QString() << int(SyncSignal::NoLine) << true;
}

void TestCalibrationSync::signalFromTheRadios()
{
    QFETCH(QString, line);
    QFETCH(QString, polarity);
    QFETCH(int, type);
    QFETCH(bool, highLevel);
    CalibrationWidget page;
    for (QRadioButton* radio : page.findChildren<QRadioButton*>()) {
        // With auto-exclusion on, radios cannot be cleared one by one. With it off, each radio is
        // checked exactly when its name is the row's line or polarity, and all of them are cleared
        // for the nothing-checked row.
        radio->setAutoExclusive(false);
        radio->setChecked(radio->objectName() == line || radio->objectName() == polarity);
    }
    QCOMPARE(page.syncSignal().type(), type);
    QCOMPARE(page.syncSignal().highLevel(), highLevel);
    // No sync port was opened here, and the level is expected to read inactive.
    QVERIFY(!page.isSyncLevelActive());
}

void TestCalibrationSync::syncPortOpensOnce()
{
    CalibrationWidget page;
    // The warning names the port and the system's reason; without a port it asks for one.
    page.comboBoxPortName()->setEditText(QStringLiteral("/dev/ttyNoSuchSyncPort"));
    QVERIFY(!page.openPortSyncSignal());
    // The expected text ends with the system's reason for a missing file.
    QCOMPARE(page.syncPortErrorString(),
             QStringLiteral("The port /dev/ttyNoSuchSyncPort could not be opened: No such file or directory"));
    page.comboBoxPortName()->setEditText(QString());
    QVERIFY(!page.openPortSyncSignal());
    QVERIFY2(page.syncPortErrorString().startsWith(QLatin1String("No port is chosen")),
             qPrintable(page.syncPortErrorString()));

    // A pseudo-terminal gives a real serial-like device. grantpt and unlockpt must succeed before
    // the slave named by ptsname can be opened, and that slave is what the page opens.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    QVERIFY(master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0);
    page.comboBoxPortName()->setEditText(QString::fromLocal8Bit(ptsname(master)));
    QVERIFY2(page.openPortSyncSignal(), qPrintable(page.syncPortErrorString()));
    // A second open while the port is held must fail; after closing, opening works again.
    QVERIFY(!page.openPortSyncSignal());
    page.closePortSyncSignal();
    QVERIFY(page.openPortSyncSignal());
    page.closePortSyncSignal();
    ::close(master);
}

void TestCalibrationSync::storedPortOrFirstListed_data()
{
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("chosen");
    const QStringList two = {QStringLiteral("ttyS0"), QStringLiteral("ttyUSB1")};
    // A listed stored port is kept, and an empty or absent one falls back to the first listed
    // port. An existing path is kept even when it is not listed, and with no ports nothing is
    // chosen.
    QTest::newRow("stored and listed") << two << "ttyUSB1"
                                       << "ttyUSB1";
    QTest::newRow("nothing stored") << two << QString() << "ttyS0";
    QTest::newRow("COM1 on Linux") << two << "COM1"
                                   << "ttyS0";
    QTest::newRow("an existing path not listed") << two << "/dev/null"
                                                 << "/dev/null";
    QTest::newRow("no ports, nothing stored") << QStringList() << QString() << QString();
    QTest::newRow("no ports, COM1 stored") << QStringList() << "COM1" << QString();
}

// A port that is not there is never offered as the rig's: Start would only fail on it.
void TestCalibrationSync::storedPortOrFirstListed()
{
    QFETCH(QStringList, listed);
    QFETCH(QString, stored);
    QFETCH(QString, chosen);
    CalibrationWidget page;
    page.comboBoxPortName()->clear();
    page.comboBoxPortName()->addItems(listed);
    // The leftover text shows that the result comes from setPortSyncSignal and not from what the
    // box already held.
    page.comboBoxPortName()->setEditText(QStringLiteral("leftover"));
    page.setPortSyncSignal(stored);
    QCOMPARE(page.comboBoxPortName()->currentText(), chosen);
}

void TestCalibrationSync::pointDialogsShowTheirTitle_data()
{
    QTest::addColumn<bool>("number");
    QTest::addColumn<QString>("title");
    QTest::newRow("point choice") << false << "Calibration point.";
    QTest::newRow("rig's flow") << true << "Measured value";
}

// The real dialogs of a manual point leave the window manager room for the whole title beside its icon and
// buttons.
void TestCalibrationSync::pointDialogsShowTheirTitle()
{
    QFETCH(bool, number);
    QFETCH(QString, title);
    int width = 0;
    int titleWidth = 0;
    // The zero-delay timer fires once the modal dialog's own event loop runs. It measures the
    // dialog against its title in a bold font, then rejects the dialog so the blocking call
    // returns. A QVERIFY that fails in here only leaves the lambda.
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QFont bold = dialog->font();
        bold.setBold(true);
        titleWidth = QFontMetrics(bold).horizontalAdvance(title);
        width = dialog->width();
        dialog->reject();
    });
    bool ok = true;
    if (number)
        Core::getDouble(nullptr, title, QStringLiteral("Enter the flow value measured by the PU."), 3.5343, -2147483647,
                        2147483647, 4, &ok);
    else
        Core::getItem(nullptr, title, QStringLiteral("Select a calibration point"), {QStringLiteral("0.5")}, 0, false,
                      &ok);
    // The dialog was rejected, so ok must come back false.
    QVERIFY(!ok);
    QVERIFY(titleWidth > 0);
    // An icon and three buttons take at least this much of a title bar.
    const int decorations = 6 * QFontMetrics(QApplication::font()).height();
    QVERIFY2(width >= titleWidth + decorations,
             qPrintable(QStringLiteral("dialog %1 px, title %2 px").arg(width).arg(titleWidth)));
}

void TestCalibrationSync::monitorButtons()
{
    BivSimProcess sim;
    // Port 0 lets the system pick a free TCP port, which tcpPort() reports afterwards.
    QVERIFY(sim.start({QStringLiteral("--firmware"), QStringLiteral("19.19"), QStringLiteral("--serial"),
                       QStringLiteral("190001"), QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:0")}));
    // After this command the test expects the frequency label to read near 80.
    QVERIFY(sim.control(QStringLiteral("signal 500 80")).startsWith(QLatin1String("ok")));
    QModbusSettings settings;
    settings.setTypeModbusClient(QModbusSettings::TCP);
    settings.setNetworkAddress(QStringLiteral("127.0.0.1"));
    settings.setNetworkPort(sim.tcpPort());
    settings.setModbusAddress(1);
    settings.setTimeout(1000);
    QString error;
    // The 19.19 tag base from the source tree is loaded; loadFile returns null and fills error
    // when it fails.
    std::unique_ptr<TagBaseManager::BaseTag> base(TagBaseManager::TagBaseLoader::loadFile(
        TestEnv::sourceDir() + QStringLiteral("/data/TV19Vort_Config/configmodules/tagbasemanager/base_v19.19.xml"),
        &error));
    QVERIFY2(base, qPrintable(error));
    ModbusConnection connection;

    CalibrationWidget page;
    page.setModbusConnection(&connection);
    page.setModbusSettings(&settings);
    page.setTagBase(base.get());
    QPushButton* start = button(&page, "pushButtonMonitorStart");
    QPushButton* stop = button(&page, "pushButtonMonitorStop");
    QVERIFY(start->isEnabled() && !stop->isEnabled());

    // Without a started connection, Start does nothing: the monitor does not run and the button
    // stays enabled.
    start->click();
    QVERIFY(!page.liveMonitor()->isRunning());
    QVERIFY(start->isEnabled());

    QVERIFY(connection.start(settings));
    // A 20 ms interval keeps the polling fast for the test.
    page.liveMonitor()->setInterval(20);
    start->click();
    QVERIFY(!start->isEnabled() && stop->isEnabled());
    // Calling the slot again while the monitor runs must not add a second timer.
    page.on_pushButtonMonitorStart_clicked();
    QCOMPARE(page.liveMonitor()->findChildren<QTimer*>().size(), 1);

    auto* frequency = page.findChild<QLabel*>(QStringLiteral("labelFrequencyValue"));
    auto* amplitude = page.findChild<QLabel*>(QStringLiteral("labelAmplitudeValue"));
    QTRY_VERIFY(!frequency->text().isEmpty());
    QVERIFY(qAbs(frequency->text().toDouble() - 80.0) < 1.0);
    // The frequency is shown with three decimals, such as 80.000.
    QCOMPARE(frequency->text().section(QLatin1Char('.'), 1).size(), 3);
    QVERIFY(amplitude->text().toDouble() > 0.0);

    // The device is chosen again: a new base replaces the old one, which is deleted.
    std::unique_ptr<TagBaseManager::BaseTag> second(TagBaseManager::TagBaseLoader::loadFile(
        TestEnv::sourceDir() + QStringLiteral("/data/TV19Vort_Config/configmodules/tagbasemanager/base_v19.19.xml"),
        &error));
    QVERIFY2(second, qPrintable(error));
    // The page is given the new base before the old one is deleted, and readings must keep coming
    // from the new base.
    page.setTagBase(second.get());
    base.reset();
    QVERIFY(sim.control(QStringLiteral("signal 500 40")).startsWith(QLatin1String("ok")));
    QTRY_VERIFY(qAbs(frequency->text().toDouble() - 40.0) < 1.0);
    QVERIFY(frequency->isEnabled());

    // A BIV that stops answering greys the values instead of leaving them as if current.
    QVERIFY(sim.control(QStringLiteral("fault timeout")).startsWith(QLatin1String("ok")));
    // The greying may take up to 15 s, longer than QTRY_VERIFY's default of 5 s.
    QTRY_VERIFY_WITH_TIMEOUT(!frequency->isEnabled(), 15000);
    // The disabled value also carries a non-empty tooltip.
    QVERIFY(!frequency->toolTip().isEmpty());
    QVERIFY(sim.control(QStringLiteral("fault none")).startsWith(QLatin1String("ok")));
    QTRY_VERIFY_WITH_TIMEOUT(frequency->isEnabled(), 15000);

    // Stop halts the monitor and restores the initial button states.
    stop->click();
    QVERIFY(!page.liveMonitor()->isRunning());
    QVERIFY(start->isEnabled() && !stop->isEnabled());
}

QTEST_MAIN(TestCalibrationSync)
#include "tst_calibrationsync.moc"
