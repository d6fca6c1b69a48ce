/*
 * Sets up one simulated device session for the flowmeter tests. The constructor queues a scripted
 * answer to the start-up search dialog, starts the plug-ins and then the simulator on a link
 * inside a temporary folder, and waits until that dialog has been handled. The remaining methods
 * build matching connection settings, select the device through the viewer plug-in, and read back
 * state from the tag base and the notification history.
 */
#include "devicesession.h"

#include <dataviewer/dataviewerplugin.h>
#include <flowmeter/flowmeterplugin/flowmeterplugin.h>
#include <flowmeter/widgets/flowmetertoolbar.h>
#include <modbusdriver/qmodbussettings.h>
#include <osdnotification/osdnotificationplugin.h>
#include <tagbasemanager/basetag.h>
#include <tagbasemanager/tagbaseloader.h>
#include <tagbasemanager/tagbasemanagerplugin.h>

#include <QDialog>
#include <QtTest>

DeviceSession::DeviceSession(const QStringList& simArguments)
{
    // The start-up search opens 500 ms after start; this user closes it.
    prompter.expectDialog(QStringLiteral("SearchDeviceDialog"), [](QDialog*) { return int(QDialog::Rejected); });
    fixture.reset(new PluginFixture);
    // The same path is passed to the simulator as --rtu-link and used as the port name in
    // device(), so both ends meet there.
    link = linkDir.filePath(QStringLiteral("biv"));
    // simArguments follow the fixed firmware and serial options; by default they add --address 1,
    // which matches setModbusAddress(1) in device().
    started = sim.start(QStringList{QStringLiteral("--firmware"), QStringLiteral("19.19"), QStringLiteral("--serial"),
                                    QStringLiteral("190001"), QStringLiteral("--rtu-link"), link}
                        + simArguments);
    // The session counts as started once the search has been closed too.
    started = QTest::qWaitFor([this] { return prompter.pending() == 0; }, 5000) && started;
}

DeviceSession::~DeviceSession() = default;

DataViewer::InformationDevice DeviceSession::device(bool processPort, int timeoutMs) const
{
    ModbusDriver::ModbusDriverCore::QModbusSettings settings;
    settings.setPortName(link);
    settings.setPortBaudRate(115200);
    settings.setModbusAddress(1);
    settings.setTimeout(timeoutMs);
    settings.setNumberOfRetries(1);
    // processPort switches RTS and the debug-port command together.
    settings.setEnableRTS(processPort);
    settings.setEnableDebugPortCommand(processPort);
    DataViewer::InformationDevice device;
    device.setNameModel(QStringLiteral("KORVAT-RV"));
    device.setSerialNumber(QStringLiteral("190001"));
    device.setSoftwareVersion(QStringLiteral("19.19"));
    device.setModbusSettings(settings);
    return device;
}

void DeviceSession::choose(const DataViewer::InformationDevice& device) const
{
    // The device change reaches the plug-ins through the viewer's signal, as when a user picks the
    // device.
    emit DataViewer::DataViewerPlugin::instance()->changeCurrentDevice(device);
}

bool DeviceSession::chooseAndRead()
{
    choose(device());
    // ready() is polled for up to readTimeoutMs, which is 20 s.
    return QTest::qWaitFor([this] { return ready(); }, readTimeoutMs);
}

bool DeviceSession::ready() const
{
    // Ready means no light box is shown over the plug-in and the run/stop action is enabled.
    return !plugin()->lightBoxWidget() && plugin()->toolBar()->runStopUpdateAction()->isEnabled();
}

TagBaseManager::Tag* DeviceSession::tag(const QString& id) const
{
    TagBaseManager::BaseTag* base = TagBaseManager::TagBaseManagerPlugin::instance()->tagBaseLoader()->base();
    // Null before any base is loaded, as well as for an unknown id.
    return base ? base->findTag(id) : nullptr;
}

QString DeviceSession::lastNotice() const
{
    const auto history = OSDNotification::OSDNotificationPlugin::instance()->history();
    // An empty string when no notice has been shown yet.
    return history.isEmpty() ? QString() : history.last().body;
}

int DeviceSession::notices() const { return OSDNotification::OSDNotificationPlugin::instance()->history().size(); }
