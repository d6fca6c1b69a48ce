// Device session: search, opening and closing the port, whole-base read, polling, fan-out of refreshes.
#include "flowmeterplugin.h"

#include <flowmeter/calibration/calibrationwidget.h>
#include <flowmeter/common/portlist.h>
#include <flowmeter/eeprom/eepromwidget.h>
#include <flowmeter/factorysettings/factorysettings.h>
#include <flowmeter/profiles/profilemanagement.h>
#include <flowmeter/searchdevice/searchdevicedialog.h>
#include <flowmeter/widgets/flowmetertoolbar.h>
#include <flowmeter/widgets/lightboxwidget.h>

#include <accesslevel/accesslevelplugin.h>
#include <charts/curvechart.h>
#include <charts/histogramwidget.h>
#include <charts/oscilloscope.h>
#include <core/mainwindow.h>
#include <core/prompter.h>
#include <dataviewer/dataviewerplugin.h>
#include <dataviewer/dataviewerwidget.h>
#include <modbusdriver/modbusconnection.h>
#include <modbusdriver/modbusdriverplugin.h>
#include <osdnotification/osdnotificationplugin.h>
#include <tagbasemanager/basetag.h>
#include <tagbasemanager/tagbase.h>
#include <tagbasemanager/tagbaseloader.h>
#include <tagbasemanager/tagbasemanagerplugin.h>

#include <QAction>
#include <QLCDNumber>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace FlowMeter {

using ModbusDriver::ModbusDriverCore::ModbusConnection;
using TagBaseManager::Tag;
using TagBaseManager::TagBaseManagerPlugin;

namespace {
TagBaseManager::TagBase* pollingTagBase()
{
    TagBaseManagerPlugin* manager = TagBaseManagerPlugin::instance();
    return manager ? manager->tagBase() : nullptr;
}
} // namespace

// launched() is connected first: when the port cannot be opened, it brings the reason.
bool FlowMeterPlugin::openPort()
{
    // Both pointers are needed to start the port; without either, nothing is connected and the
    // caller sees a failure.
    if (!m_modbusConnection || !m_modbusSettings)
        return false;
    // UniqueConnection keeps repeated opens from connecting portErrorOccurred twice, so one
    // failure gives one message.
    connect(m_modbusConnection, &ModbusConnection::launched, this, &FlowMeterPlugin::portErrorOccurred,
            Qt::UniqueConnection);
    if (!m_modbusConnection->start(*m_modbusSettings))
        return false;
    // The driver is attached only after start() succeeded; on failure the function returns false
    // with the driver untouched.
    if (auto* driver = ModbusDriver::Internal::ModbusDriverPlugin::instance())
        driver->connectDriver(m_modbusConnection);
    // stopped() is connected only for a port that really started, and stoppedModbusDriver removes
    // both links again.
    connect(m_modbusConnection, &ModbusConnection::stopped, this, &FlowMeterPlugin::stoppedModbusDriver,
            Qt::UniqueConnection);
    return true;
}

void FlowMeterPlugin::closePort()
{
    if (!m_modbusConnection)
        return;
    // Runs openPort's steps in reverse: the driver is detached and both signal links are cut
    // before stop(), so a stop this plugin asked for reaches neither portErrorOccurred nor
    // stoppedModbusDriver.
    if (auto* driver = ModbusDriver::Internal::ModbusDriverPlugin::instance())
        driver->disconnectDriver(m_modbusConnection);
    disconnect(m_modbusConnection, &ModbusConnection::stopped, this, &FlowMeterPlugin::stoppedModbusDriver);
    disconnect(m_modbusConnection, &ModbusConnection::launched, this, &FlowMeterPlugin::portErrorOccurred);
    m_modbusConnection->stop();
}

void FlowMeterPlugin::closeLightBox()
{
    if (!m_lightBoxWidget)
        return;
    // Every link from the tag base to the box is cut before it is deleted, so no progress step
    // arrives at a box that is waiting for deleteLater.
    if (TagBaseManager::TagBase* tagBase = pollingTagBase())
        disconnect(tagBase, nullptr, m_lightBoxWidget, nullptr);
    m_lightBoxWidget->close();
    m_lightBoxWidget->deleteLater();
    // Clearing the member lets changeCurrentDevice create a fresh box, and makes the 10-second
    // fallback see that this box is no longer current.
    m_lightBoxWidget = nullptr;
}

void FlowMeterPlugin::showTimerSearchDialog()
{
    if (!m_modbusConnection || !m_modbusSettings)
        return;
    bool accepted = false;
    const QVector<DataViewer::InformationDevice> devices = SearchDeviceDialog::getInformationDevices(
        m_modbusConnection, m_modbusSettings, &accepted, m_mainWindow,
        Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The viewer's list is replaced only by an accepted, non-empty result; a cancelled or empty
    // search leaves it as it was.
    if (accepted && !devices.isEmpty() && m_dataViewerPlugin)
        m_dataViewerPlugin->setInformationDevices(devices);
    // Accepted or not, the device still chosen in the list gets its port back.
    if (!m_restartConnection)
        return;
    // The flag is reset before reopening so that a later search, started while no port is open,
    // does not reopen anything.
    m_restartConnection = false;
    reopenForCurrentDevice();
}

// The search closes every port it opened; the chosen device's own settings open its port again.
void FlowMeterPlugin::reopenForCurrentDevice()
{
    // Relies on the caller having checked m_modbusSettings and m_modbusConnection; with no device
    // chosen the port simply stays closed.
    if (!m_currentDevice.isValid())
        return;
    m_modbusSettings->setModbusSettings(m_currentDevice.modbusSettings());
    if (m_modbusConnection->isRun())
        closePort();
    // If the port cannot be opened, polling stops and the pages are disabled, just as when no
    // device is chosen.
    if (!openPort()) {
        stopUpdate();
        disableDevicePages();
        return;
    }
    if (m_modbusSettings->enableRTS() && m_modbusSettings->enableDebugPortCommand()) {
        // The flag is cleared so that onEnableDebugPort shows no "activated" message for this
        // automatic switch.
        setProperty("enablePortMessage", false);
        enableDebugPort();
    }
}

void FlowMeterPlugin::showSearchDialog(bool)
{
    if (!m_modbusConnection)
        return;
    // Declining the first question cancels the whole search, and the port stays as it is.
    if (!Core::ask(m_mainWindow, tr("Information"), tr("Search for devices?")))
        return;
    if (m_modbusConnection->isRun()) {
        // The search needs the port; m_restartConnection records that it must be reopened once the
        // dialog ends.
        closePort();
        m_restartConnection = true;
    }
    if (Core::ask(m_mainWindow, tr("Information"), tr("Clear the current list of devices?")))
        emit clearListDevices();
    // The dialog opens from the event loop 100 ms after this slot returns, not inside it.
    QTimer::singleShot(100, this, &FlowMeterPlugin::showTimerSearchDialog);
}

void FlowMeterPlugin::disableDevicePages()
{
    closeLightBox();
    if (m_profileManagement) {
        m_profileManagement->updateData(false);
        m_profileManagement->setEnabled(false);
    }
    setChartsEnabled(false);
    if (m_calibrationWidget) {
        m_calibrationWidget->setEnabled(false);
        m_calibrationWidget->updateData(false);
    }
    if (m_eepromWidget) {
        m_eepromWidget->setEnabled(false);
        m_eepromWidget->updateData(false);
    }
    m_toolBar->debugPortEnable()->setEnabled(false);
    m_toolBar->runStopUpdateAction()->setEnabled(false);
    m_toolBar->updateSettingsAction()->setEnabled(false);
    m_toolBar->lcdNumber()->setEnabled(false);
    // This must come after the run/stop action is disabled: updateUnlockAction reads that state,
    // and here it hides and unchecks the padlock.
    updateUnlockAction();
}

void FlowMeterPlugin::changeCurrentDevice(DataViewer::InformationDevice informationDevice)
{
    if (m_leaving) {
        // While the lock writes are pending, each new choice overwrites m_nextDevice, so only the
        // latest one is replayed by finishLeaving.
        m_nextDevice = informationDevice;
        return;
    }
    // Leaving means moving from a valid device to a different one, or to none: current A and
    // chosen A is not leaving; current A and chosen empty is leaving.
    const bool leaving = m_currentDevice.isValid() && !(informationDevice == m_currentDevice);
    if (leaving || !informationDevice.isValid())
        stopUpdate();
    // A device left unlocked would take writes from whoever talks to it next.
    if (leaving && (m_writeUnlocked || m_factoryUnlocked) && m_modbusConnection && m_modbusConnection->isRun()) {
        // m_leaving queues further calls; finishLeaving later re-enters this method, first with an
        // empty device and then with the queued one.
        m_leaving = true;
        m_nextDevice = informationDevice;
        lockBeforeLeaving();
        return;
    }
    if (leaving)
        forgetUnlock();
    // The restart counter of one device says nothing about another.
    ++m_deviceSession;
    // Resetting to 0 means the first counter read for the new device can never look like a
    // restart, because 0 > counter is always false.
    m_lastRestartCounter = 0;
    m_currentDevice = informationDevice;

    if (!informationDevice.isValid()) {
        // Deselection closes the port, so nothing keeps polling a device that is no longer chosen.
        if (m_modbusConnection && m_modbusConnection->isRun())
            closePort();
        disableDevicePages();
        clearChart();
        return;
    }

    clearChart();
    // The port is opened with the chosen device's settings; a port open for another device is reopened.
    const ModbusDriver::ModbusDriverCore::QModbusSettings chosen = informationDevice.modbusSettings();
    // A running port is kept when its settings equal the chosen ones; only different settings
    // force a close and a reopen.
    if (m_modbusConnection && m_modbusConnection->isRun() && chosen != *m_modbusSettings)
        closePort();
    m_modbusSettings->setModbusSettings(chosen);
    if (m_modbusConnection && !m_modbusConnection->isRun()) {
        // Nothing is read from a port that did not open; launched() tells the user why.
        if (!openPort()) {
            disableDevicePages();
            return;
        }
        if (m_modbusSettings->enableRTS()) {
            if (m_modbusSettings->enableDebugPortCommand()) {
                setProperty("enablePortMessage", false);
                enableDebugPort();
            } else if (m_mainWindow) {
                m_mainWindow->setEnabled(true);
            }
        }
    }
    if (!m_lightBoxWidget && m_mainWindow) {
        // One progress box per selection; the tag base's step signals drive its bar, and
        // updateAllBase closes it when the read ends.
        m_lightBoxWidget = new LightBoxWidget(m_mainWindow, true);
        if (TagBaseManager::TagBase* tagBase = pollingTagBase()) {
            connect(tagBase, &TagBaseManager::TagBase::updateStepCount, m_lightBoxWidget,
                    &LightBoxWidget::setProgressBarMaximum);
            connect(tagBase, &TagBaseManager::TagBase::updateStepClear, m_lightBoxWidget,
                    &LightBoxWidget::progressBarClear);
            connect(tagBase, &TagBaseManager::TagBase::updateStepIncrement, m_lightBoxWidget,
                    &LightBoxWidget::incrementProgressBarValue);
        }
        m_lightBoxWidget->show();
        // The guard keeps this fallback from closing a newer box that replaced this one; an
        // already deleted box leaves the pointer null.
        QPointer<LightBoxWidget> shown = m_lightBoxWidget;
        QTimer::singleShot(10000, this, [this, shown] {
            if (shown && shown == m_lightBoxWidget)
                closeLightBox();
        });
    }
    if (TagBaseManagerPlugin* manager = TagBaseManagerPlugin::instance())
        manager->setVersion(informationDevice.softwareVersion());
}

void FlowMeterPlugin::baseLoaded(QString version)
{
    TagBaseManagerPlugin* manager = TagBaseManagerPlugin::instance();
    // m_baseTag is null when the manager or its loader is missing; the pages still receive the
    // version together with the null base.
    m_baseTag = manager && manager->tagBaseLoader() ? manager->tagBaseLoader()->base() : nullptr;
    if (auto* access = AccessLevel::AccessLevelPlugin::instance())
        access->setVersion(version);
    const QList<DevicePage*> pages = {m_profileManagement, m_calibrationWidget, m_eepromWidget, m_factorySettings};
    for (DevicePage* page : pages) {
        if (!page)
            continue;
        page->setVersion(version);
        page->setTagBase(m_baseTag);
    }
    if (!m_baseTag)
        return;
    // Walks every register type from IR to CO by integer, so it depends on those enum values being
    // consecutive.
    for (int type = Tag::IR; type <= Tag::CO; ++type) {
        const QHash<QString, Tag*> tags = m_baseTag->tagHash(static_cast<Tag::RegisterType>(type));
        for (Tag* tag : tags) {
            // Only tags marked visible in the chart are shown, each with its stored colour.
            if (!tag->visibleChart())
                continue;
            visibleChart(tag->Id(), true);
            changedColorChart(tag->Id(), tag->colorChart());
        }
    }
}

void FlowMeterPlugin::baseDataViewerLoaded(QString version)
{
    Q_UNUSED(version)
    auto* access = AccessLevel::AccessLevelPlugin::instance();
    // The frequency/flow-rate tables are enabled only at the "user" level, or when no access-level
    // plugin is loaded.
    emit enableGroupParameters(QStringLiteral("TablesPointFrequencyFlowrate"),
                               !access || access->currentAccessLevel() == QLatin1String("user"));
    if (m_dataViewerPlugin)
        m_dataViewerPlugin->setTagBase(m_baseTag);
    if (TagBaseManager::TagBase* tagBase = pollingTagBase()) {
        // Marks this read as the first one after loading, so reportFirstRead reports its outcome
        // exactly once.
        m_firstReadPending = true;
        tagBase->setUpdateBase(TagBaseManager::TagBase::ReadAllOnce, true);
    }
}

void FlowMeterPlugin::deviceRead()
{
    if (TagBaseManager::TagBase* tagBase = pollingTagBase())
        tagBase->setUpdateBase(TagBaseManager::TagBase::ReadAllOnce, true);
}

void FlowMeterPlugin::updateAllBase()
{
    // The box is closed and the first read reported before the polling check, so both happen even
    // while polling runs.
    closeLightBox();
    reportFirstRead();
    // A page's own whole read can end while polling runs: the pages and settings stay locked as polling left them.
    if (m_toolBar->runStopUpdateAction()->isChecked())
        return;
    if (m_profileManagement) {
        m_profileManagement->setEnabled(true);
        m_profileManagement->updateData(false);
    }
    setChartsEnabled(true);
    if (m_calibrationWidget) {
        m_calibrationWidget->setEnabled(true);
        m_calibrationWidget->updateData(false);
    }
    if (m_eepromWidget) {
        m_eepromWidget->setEnabled(true);
        // Unlike the other pages, the EEPROM page is refreshed with true.
        m_eepromWidget->updateData(true);
    }
    QPushButton* debugPort = m_toolBar->debugPortEnable();
    const bool rts = m_modbusSettings && m_modbusSettings->enableRTS();
    debugPort->setEnabled(rts);
    // The process-port button is lit only when RTS is enabled and the connection reports its
    // process port as on.
    const bool portOn = rts && m_modbusConnection && m_modbusConnection->debugPortState();
    debugPort->setIcon(QIcon(portOn ? QStringLiteral(":/flowmeter/icons/connect_creating.png")
                                    : QStringLiteral(":/flowmeter/icons/connect_no.png")));
    debugPort->setChecked(portOn);
    m_toolBar->runStopUpdateAction()->setEnabled(true);
    m_toolBar->updateSettingsAction()->setEnabled(true);
    m_toolBar->lcdNumber()->setEnabled(true);
    // Comes after run/stop is enabled again, so the padlock is offered again above the "user"
    // level.
    updateUnlockAction();

    if (m_baseTag) {
        Tag* workMode = m_baseTag->tagHash(Tag::HR).value(QStringLiteral("tavo::Command::workMode"));
        bool ok = false;
        // A missing tag or a non-numeric value leaves ok false and shows nothing; a value of 3
        // shows the message, and 0 does not.
        const qulonglong mode = workMode ? workMode->value().toULongLong(&ok) : 0;
        if (ok && mode != 0)
            Core::tell(m_mainWindow, tr("Information"), tr("BIV in the verification mode!"));
    }
    updatePressSensorSettings();
    if (m_dataViewerPlugin)
        m_dataViewerPlugin->updateAllBaseFirst();
}

void FlowMeterPlugin::onRunStopUpdate(bool value)
{
    TagBaseManager::TagBase* tagBase = pollingTagBase();
    DataViewer::DataViewerWidget* viewer = m_dataViewerPlugin ? m_dataViewerPlugin->dataViewerWidget() : nullptr;
    if (value) {
        // Cyclic polling disables the settings action and clears the manager's status before
        // starting; without a tag base only the viewer and the pages change.
        if (tagBase) {
            m_toolBar->updateSettingsAction()->setEnabled(false);
            if (TagBaseManagerPlugin* manager = TagBaseManagerPlugin::instance())
                manager->clearStatusUpdate();
            tagBase->setUpdateBase(TagBaseManager::TagBase::CyclicUpdate, true);
        }
        if (viewer)
            viewer->setRunStopUpdate(true);
        // The pages stay disabled while polling runs; stopping re-enables all three.
        setPagesEnabled(false, false, false);
    } else {
        if (tagBase) {
            m_toolBar->updateSettingsAction()->setEnabled(true);
            tagBase->setUpdateBase(TagBaseManager::TagBase::StopUpdate, false);
        }
        if (viewer)
            viewer->setRunStopUpdate(false);
        setPagesEnabled(true, true, true);
    }
}

void FlowMeterPlugin::stopUpdate()
{
    QPushButton* runStop = m_toolBar->runStopUpdateAction();
    // No-op when polling is not running, so callers may call it unconditionally.
    if (!runStop->isChecked())
        return;
    runStop->setChecked(false);
    // The toolbar's slot is invoked by name at run time, because unchecking the button by code
    // does not click it; onRunStopUpdate then stops the tag base directly.
    QMetaObject::invokeMethod(m_toolBar, "clickedRunStop", Q_ARG(bool, false));
    onRunStopUpdate(false);
}

void FlowMeterPlugin::updateTagData(QVector<TagBaseManager::Tag*> tagVector)
{
    auto* access = AccessLevel::AccessLevelPlugin::instance();
    // Nothing changes without an access-level plugin, a base access level or a loaded base.
    if (!access || !access->currentBaseAccessLevel() || !m_baseTag)
        return;
    for (int type = Tag::IR; type <= Tag::CO; ++type) {
        const QHash<QString, Tag*> tags = m_baseTag->tagHash(static_cast<Tag::RegisterType>(type));
        for (Tag* tag : tags)
            tag->setUpdate(searchUpdateTagData(tagVector, tag->Id()));
    }
}

bool FlowMeterPlugin::searchUpdateTagData(QVector<TagBaseManager::Tag*> tagVector, QString idTag)
{
    // An empty Id never matches, and null entries in the vector are skipped.
    if (idTag.isEmpty())
        return false;
    for (const Tag* tag : qAsConst(tagVector))
        if (tag && tag->Id() == idTag)
            return true;
    return false;
}

void FlowMeterPlugin::updateIR()
{
    updateDataChart(Tag::IR);
    updateDataHistogram(Tag::IR);
    updateDataOscilloscope(Tag::IR);
}

void FlowMeterPlugin::updateHR()
{
    const QList<DevicePage*> pages = {m_profileManagement, m_calibrationWidget, m_eepromWidget, m_factorySettings};
    // Pages whose own update is running (isUpdateDate true) are skipped, so polling does not
    // overwrite them mid-update.
    for (DevicePage* page : pages)
        if (page && !page->isUpdateDate())
            page->updateData(true);
    updateDataChart(Tag::HR);
    updateDataHistogram(Tag::HR);
    updateDataOscilloscope(Tag::HR);
}

void FlowMeterPlugin::updateDI()
{
    // Discrete inputs and coils refresh only the curve chart; histogram and oscilloscope are fed
    // from IR and HR.
    updateDataChart(Tag::DI);
}

void FlowMeterPlugin::updateCO()
{
    updateDataChart(Tag::CO);
}

// launched() reports only how opening went; any error means the port stayed closed.
void FlowMeterPlugin::portErrorOccurred(QSerialPort::SerialPortError error, QString errorString)
{
    if (error == QSerialPort::NoError || !m_modbusConnection)
        return;
    // Both links are removed after a failure, so the next openPort connects them afresh.
    disconnect(m_modbusConnection, &ModbusConnection::launched, this, &FlowMeterPlugin::portErrorOccurred);
    disconnect(m_modbusConnection, &ModbusConnection::stopped, this, &FlowMeterPlugin::stoppedModbusDriver);
    if (error == QSerialPort::PermissionError && m_dataViewerPlugin)
        m_dataViewerPlugin->setPortError(QSerialPort::PermissionError);
    const QString message =
        PortList::openError(m_modbusSettings ? m_modbusSettings->portName() : QString(), error, errorString);
    notify(message, OSDNotification::OSDNotificationPlugin::Failure, errorString);
    showMessage(message);
}

// The pages open even on a silent BIV (the user may want to look at its files), but never as if it had answered.
void FlowMeterPlugin::reportFirstRead()
{
    TagBaseManager::TagBase* tagBase = pollingTagBase();
    if (!m_firstReadPending || !tagBase)
        return;
    // The flag is cleared before the lost-port check, so a lost port also uses up this one report.
    m_firstReadPending = false;
    // A port that went away during the read is reported as lost, not as a BIV that kept silent.
    if (m_modbusConnection && !m_modbusConnection->isRun() && !m_modbusConnection->lostReason().isEmpty())
        return;
    // A complete read reports nothing; none read and partly read each give one failure notice with
    // the link's last error.
    if (tagBase->lastOutcome() == TagBaseManager::TagBase::ReadNone)
        notify(tr("The BIV did not answer: no parameter was read."), OSDNotification::OSDNotificationPlugin::Failure, lastLinkError());
    else if (tagBase->lastOutcome() == TagBaseManager::TagBase::ReadPartial)
        notify(tr("Not all parameters were read from the BIV (%n not read); they are shown greyed.", nullptr,
                  tagBase->lastUnreadTags().size()),
               OSDNotification::OSDNotificationPlugin::Failure, lastLinkError());
}

// What the link last failed on, for the message log: the last failed request's reason, or else the counters.
QString FlowMeterPlugin::lastLinkError() const
{
    if (!m_modbusConnection)
        return QString();
    // Example of the fallback: 10 requests, 2 timeouts, 1 CRC error and no exceptions give "10
    // requests, 2 timeouts, 1 CRC errors, 0 exceptions".
    if (!m_modbusConnection->lastError().isEmpty())
        return m_modbusConnection->lastError();
    const ModbusConnection::Counters n = m_modbusConnection->counters();
    return tr("%1 requests, %2 timeouts, %3 CRC errors, %4 exceptions")
        .arg(n.requests)
        .arg(n.timeouts)
        .arg(n.crcErrors)
        .arg(n.exceptions);
}

// The device stays in the list, but nothing may act on it as if it were connected.
void FlowMeterPlugin::onPortLost(const QString& reason)
{
    // Polling is stopped before the pages are disabled, so the run/stop button is unchecked first.
    stopUpdate();
    disableDevicePages();
    notify(tr("The port %1 was lost: %2. Choose the device again when it is back.")
               .arg(m_modbusSettings ? m_modbusSettings->portName() : QString(), reason),
           OSDNotification::OSDNotificationPlugin::Failure, reason);
}

void FlowMeterPlugin::stoppedModbusDriver()
{
    if (!m_modbusConnection)
        return;
    // After a stop both links are gone; the next openPort reconnects them.
    disconnect(m_modbusConnection, &ModbusConnection::launched, this, &FlowMeterPlugin::portErrorOccurred);
    disconnect(m_modbusConnection, &ModbusConnection::stopped, this, &FlowMeterPlugin::stoppedModbusDriver);
}

void FlowMeterPlugin::showMessage(const QString& message)
{
    // Each message gets its own box and none is modal, so several port errors show several boxes
    // without blocking the window.
    auto* box = new QMessageBox(QMessageBox::Information, tr("Warning"), message, QMessageBox::Yes, m_mainWindow);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    connect(box, &QMessageBox::finished, this, &FlowMeterPlugin::removeMessageWidget);
    box->show();
}

void FlowMeterPlugin::removeMessageWidget(int result)
{
    Q_UNUSED(result)
    if (auto* box = qobject_cast<QMessageBox*>(sender())) {
        box->disconnect(this);
        box->deleteLater();
    }
}

} // namespace FlowMeter
