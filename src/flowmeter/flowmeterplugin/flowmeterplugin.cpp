/*
 * Wires the flow-meter pages into the host application around one Modbus connection and settings
 * object that they share. initialize adds the file-menu actions and the four page tabs, takes the
 * chart widgets, and creates the connection, the link status and the traffic dock.
 * extensionsInitialized, which runs once the other plug-ins are up, reads the stored settings and
 * connects the tag base, viewer, access-level, toolbar and page signals to the plug-in's slots. It
 * then hands the shared objects to each consumer and schedules the device search. aboutToShutdown
 * undoes part of that wiring, saves the settings and deletes the timers; the destructor deletes
 * the connection and settings.
 */
#include "flowmeterplugin.h"
#include "updatedatasettingsdialog.h"
#include "ui_updatedatasettingsdialog.h"
#include "flowmeterlinkstatus.h"
#include "linkfailurereason.h"
#include <flowmeter/monitor/trafficmonitor.h>

#include <flowmeter/calibration/calibrationwidget.h>
#include <flowmeter/calibration/exportdialog.h>
#include <flowmeter/common/writejournal.h>
#include <flowmeter/eeprom/eepromwidget.h>
#include <flowmeter/factorysettings/factorysettings.h>
#include <flowmeter/journal/calibrationjournal.h>
#include <flowmeter/journal/journaldialog.h>
#include <flowmeter/profiles/profilemanagement.h>
#include <flowmeter/widgets/flowmetertoolbar.h>
#include <flowmeter/widgets/lightboxwidget.h>

#include <accesslevel/accesslevelplugin.h>
#include <charts/chartsplugin.h>
#include <charts/curvechart.h>
#include <charts/histogramwidget.h>
#include <charts/oscilloscope.h>
#include <core/actionmanager.h>
#include <core/icore.h>
#include <core/mainwindow.h>
#include <core/prompter.h>
#include <core/settingsdatabase.h>
#include <dataviewer/dataviewerplugin.h>
#include <dataviewer/dataviewerwidget.h>
#include <modbusdriver/modbusconnection.h>
#include <modbusdriver/modbusdriverplugin.h>
#include <osdnotification/osdnotificationplugin.h>
#include <osdnotification/qosdnotification.h>
#include <tagbasemanager/basetag.h>
#include <tagbasemanager/tagbase.h>
#include <tagbasemanager/tagbaseloader.h>
#include <tagbasemanager/tagbasemanagerplugin.h>
#include <databasedriver/databasedriverplugin.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QGroupBox>
#include <QLCDNumber>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>

namespace FlowMeter {

using ModbusDriver::ModbusDriverCore::IModbusTransaction;
using ModbusDriver::ModbusDriverCore::ModbusConnection;
using ModbusDriver::ModbusDriverCore::QModbusSettings;
using TagBaseManager::Tag;
using TagBaseManager::TagBaseManagerPlugin;

namespace {
// Set by the constructor and cleared at shutdown and destruction. The static recordWrites reaches
// the plug-in through it and records nothing once it is null.
FlowMeterPlugin* s_instance = nullptr;

// The settings group used by both readSettings and writeSettings, so the two see the same keys.
const char kGroup[] = "FlowMeter";
} // namespace

FlowMeterPlugin::FlowMeterPlugin()
{
    s_instance = this;
    // Registered by name so these types can be carried in queued signal connections and in
    // QVariant.
    qRegisterMetaType<QVector<TagBaseManager::Tag*>>("QVector<TagBaseManager::Tag*>");
    qRegisterMetaType<QVector<quint16>>("QVector<quint16>");
    qRegisterMetaType<QVector<quint8>>("QVector<quint8>");
}

FlowMeterPlugin::~FlowMeterPlugin()
{
    // The port is closed on the way out rather than left to the end of the process.
    delete m_modbusConnection;
    delete m_modbusSettings;
    // Cleared only if it still points here, not if another instance has taken it since.
    if (s_instance == this)
        s_instance = nullptr;
}

FlowMeterPlugin* FlowMeterPlugin::instance() { return s_instance; }

// Always returns true; a missing plug-in, menu or main window only leaves its own part unset.
bool FlowMeterPlugin::initialize(const QStringList& arguments, QString* errorString)
{
    Q_UNUSED(arguments)
    Q_UNUSED(errorString)
    m_core = Core::ICore::instance();

    // The file menu may be absent; each action is still registered and connected, only not placed
    // in a menu.
    Core::ActionContainer* fileMenu = Core::ActionManager::actionContainer("App.Menu.File");
    const Core::Context global("Global Context");
    m_exportAction = new QAction(QIcon(QStringLiteral(":/flowmeter/icons/xls.png")), tr("Export"), this);
    Core::Command* command = Core::ActionManager::registerAction(m_exportAction, "App.ExportCalibration", global);
    if (fileMenu)
        fileMenu->addAction(command, "App.Group.File.Save");
    connect(m_exportAction, &QAction::triggered, this, &FlowMeterPlugin::onExportDialog);

    m_workingFolderAction = new QAction(QIcon(QStringLiteral(":/flowmeter/icons/folder_closed_green.png")),
                                        tr("Working folder"), this);
    connect(m_workingFolderAction, &QAction::triggered, this, &FlowMeterPlugin::onWorkingFolder);
    command = Core::ActionManager::registerAction(m_workingFolderAction, "App.WorkingFolder", global);
    if (fileMenu)
        fileMenu->addAction(command, "App.Group.File.Save");

    m_settingsFolderAction = new QAction(QIcon(QStringLiteral(":/flowmeter/icons/folder_closed_green.png")),
                                         tr("Settings folder"), this);
    connect(m_settingsFolderAction, &QAction::triggered, this, &FlowMeterPlugin::onSettingsFolder);
    command = Core::ActionManager::registerAction(m_settingsFolderAction, "App.SettingsFolder", global);
    if (fileMenu)
        fileMenu->addAction(command, "App.Group.File.Save");

    m_journalAction = new QAction(QIcon(QStringLiteral(":/flowmeter/icons/xls.png")), tr("Device journal…"), this);
    connect(m_journalAction, &QAction::triggered, this, &FlowMeterPlugin::onJournalDialog);
    command = Core::ActionManager::registerAction(m_journalAction, "App.DeviceJournal", global);
    if (fileMenu)
        fileMenu->addAction(command, "App.Group.File.Save");

    if (auto* dataBase = DataBaseDriver::Internal::DataBaseDriverPlugin::instance()) {
        m_dataBasePlugin = dataBase;
        m_dataBaseConnection = dataBase->dataBaseConnection();
    }
    // Runs after the database lookup so the journal gets the connection taken there.
    installJournal();

    // Null when the main window is not a MainWindow; then no tabs, link status or traffic dock are
    // created.
    m_mainWindow = qobject_cast<Core::Internal::MainWindow*>(Core::ICore::mainWindow());

    if (auto* charts = Charts::Internal::ChartsPlugin::instance()) {
        m_histogram = charts->histogramWidget();
        m_oscilloscope = charts->oscilloscopeWidget();
        m_curveChart = charts->curveChartWidget();
        // Colour changes made in a chart go back to the tags through chartChangedColor.
        if (m_histogram)
            connect(m_histogram, &Charts::Internal::HistogramWidget::changedColorChart, this,
                    &FlowMeterPlugin::chartChangedColor);
        if (m_oscilloscope)
            connect(m_oscilloscope, &Charts::Internal::Oscilloscope::changedColorChart, this,
                    &FlowMeterPlugin::chartChangedColor);
        if (m_curveChart)
            connect(m_curveChart, &Charts::Internal::CurveChart::changedColorChart, this,
                    &FlowMeterPlugin::chartChangedColor);
    }

    m_toolBar = new FlowMeterToolBar(tr("FlowMeterToolBar"), m_mainWindow);
    connect(m_toolBar->actionSearchDevice(), &QAction::triggered, this, &FlowMeterPlugin::showSearchDialog);
    addAutoReleasedObject(m_toolBar);

    // The pages are added only when the central widget is a QTabWidget.
    auto* tabs = m_mainWindow ? qobject_cast<QTabWidget*>(m_mainWindow->centralWidget()) : nullptr;
    if (tabs) {
        // Updates are off while four tabs are added so the widget does not repaint after each one;
        // the first tab, Configurations, ends up current.
        tabs->setUpdatesEnabled(false);
        m_profileManagement = new ProfileManagement(tabs);
        tabs->addTab(m_profileManagement, tr("Configurations"));
        m_calibrationWidget = new CalibrationWidget(tabs);
        tabs->addTab(m_calibrationWidget, tr("Calibration"));
        m_eepromWidget = new EEPROMWidget(tabs);
        tabs->addTab(m_eepromWidget, tr("EEPROM"));
        m_factorySettings = new FactorySettings(tabs);
        tabs->addTab(m_factorySettings, tr("Factory settings"));
        tabs->setCurrentIndex(0);
        tabs->setUpdatesEnabled(true);
    }

    // One settings object and one connection are shared by the pages, the tag base and the viewer,
    // and readSettings fills the settings later. The connection has no parent, so the destructor
    // deletes it.
    m_modbusSettings = new QModbusSettings();
    m_modbusConnection = new ModbusConnection(nullptr);
    connect(m_modbusConnection, &ModbusConnection::lost, this, &FlowMeterPlugin::onPortLost);
    if (m_mainWindow) {
        m_linkStatus = new FlowMeterLinkStatus(m_mainWindow);
        m_linkStatus->setModbusConnection(m_modbusConnection);
        m_mainWindow->addStatusWidget(m_linkStatus);
        // Closed until the user opens it: while closed the connection records no traffic.
        auto* dock = new QDockWidget(tr("Modbus traffic"), m_mainWindow);
        dock->setObjectName(QStringLiteral("trafficMonitorDock"));
        m_trafficMonitor = new TrafficMonitor(dock);
        m_trafficMonitor->setModbusConnection(m_modbusConnection);
        dock->setWidget(m_trafficMonitor);
        m_mainWindow->addDockWidget(Qt::BottomDockWidgetArea, dock);
        // Opened, it takes the charts' room as a tab: squeezed between charts and messages its frames were cut.
        if (auto* charts = m_mainWindow->findChild<QDockWidget*>(QStringLiteral("chartsDock")))
            m_mainWindow->tabifyDockWidget(charts, dock);
        // Showing the dock from its view action also raises it, which brings its tab forward when
        // it is tabbed with the charts.
        connect(dock->toggleViewAction(), &QAction::triggered, dock, [dock](bool shown) {
            if (shown)
                dock->raise();
        });
        dock->hide();
    }
    m_dataViewerPlugin = DataViewer::DataViewerPlugin::instance();

    if (m_calibrationWidget)
        m_calibrationWidget->setModbusConnection(m_modbusConnection);
    if (m_eepromWidget)
        m_eepromWidget->setModbusConnection(m_modbusConnection);
    if (m_factorySettings)
        m_factorySettings->setModbusConnection(m_modbusConnection);

    // Pages and charts start disabled. This call touches only the profile, calibration and EEPROM
    // pages, not factory settings.
    setPagesEnabled(false, false, false);
    setChartsEnabled(false);
    if (m_calibrationWidget)
        connect(m_calibrationWidget, &CalibrationWidget::clearGraphicalData, this, &FlowMeterPlugin::clearGraphicalData);
    return true;
}

void FlowMeterPlugin::extensionsInitialized()
{
    // Settings are read first so the shared Modbus settings and the page paths are filled before
    // the rest is wired.
    readSettings(Core::ICore::settingsDatabase());
    // Pages report a failed transfer in their own words; the message log adds why the link failed. Installed
    // here: the notices plug-in is not among those initialised before this one.
    if (auto* osd = OSDNotification::OSDNotificationPlugin::instance()) {
        // The provider is a child of the plug-in. The QPointer lets the stored lambda return an
        // empty reason once the provider is gone.
        const QPointer<LinkFailureReason> reasons = new LinkFailureReason(m_modbusConnection, this);
        osd->setReasonProvider([reasons] { return reasons ? reasons->take() : QString(); });
    }

    // Each of these plug-ins may be missing, so every use below checks its pointer.
    TagBaseManagerPlugin* tagManager = TagBaseManagerPlugin::instance();
    TagBaseManager::TagBase* tagBase = tagManager ? tagManager->tagBase() : nullptr;
    DataViewer::DataViewerWidget* viewer = m_dataViewerPlugin ? m_dataViewerPlugin->dataViewerWidget() : nullptr;
    AccessLevel::AccessLevelPlugin* access = AccessLevel::AccessLevelPlugin::instance();

    connect(m_toolBar->updateSettingsAction(), &QPushButton::clicked, this, &FlowMeterPlugin::onSettingsUpdate);
    connect(m_toolBar->debugPortEnable(), &QPushButton::clicked, this, &FlowMeterPlugin::onClickedDebugPortEnable);
    connect(m_toolBar->runStopUpdateAction(), &QPushButton::clicked, this, &FlowMeterPlugin::onRunStopUpdate);
    if (access)
        connect(m_toolBar->accessLevel(), &QAction::triggered, access,
                &AccessLevel::AccessLevelPlugin::showAccessLevelDialog);
    if (m_calibrationWidget)
        connect(m_calibrationWidget, &CalibrationWidget::launched, this, &FlowMeterPlugin::stopUpdate);
    if (m_dataViewerPlugin) {
        connect(m_dataViewerPlugin, &DataViewer::DataViewerPlugin::updateTagData, this, &FlowMeterPlugin::updateTagData);
        // The same button also reaches the viewer plug-in. Slots run in connection order, so the
        // plug-in's own onRunStopUpdate, connected above, runs first.
        connect(m_toolBar->runStopUpdateAction(), &QPushButton::clicked, m_dataViewerPlugin,
                &DataViewer::DataViewerPlugin::onRunStopUpdate);
        connect(this, &FlowMeterPlugin::clearListDevices, m_dataViewerPlugin,
                &DataViewer::DataViewerPlugin::clearListDevices);
        connect(m_dataViewerPlugin, &DataViewer::DataViewerPlugin::baseDataViewerLoaded, this,
                &FlowMeterPlugin::baseDataViewerLoaded);
        if (m_calibrationWidget)
            connect(m_dataViewerPlugin, &DataViewer::DataViewerPlugin::changeCurrentDevice, m_calibrationWidget,
                    &CalibrationWidget::changeCurrentDevice);
        connect(m_dataViewerPlugin, &DataViewer::DataViewerPlugin::changeCurrentDevice, this,
                &FlowMeterPlugin::changeCurrentDevice);
    }
    // Writes made from the viewer are recorded in the device journal under the page name Viewer.
    if (m_dataViewerPlugin)
        connect(m_dataViewerPlugin, &DataViewer::DataViewerPlugin::tagWritten, this,
                [](const TagBaseManager::VerifyReport& report) { recordWrites(QStringLiteral("Viewer"), report); });
    if (viewer) {
        connect(viewer, &DataViewer::DataViewerWidget::visibleChart, this, &FlowMeterPlugin::visibleChart);
        connect(viewer, &DataViewer::DataViewerWidget::changedColorChart, this, &FlowMeterPlugin::changedColorChart);
        connect(this, &FlowMeterPlugin::enableGroupParameters, viewer,
                &DataViewer::DataViewerWidget::enableGroupParameters);
    }
    if (m_profileManagement)
        connect(m_profileManagement, &ProfileManagement::deviceRead, this, &FlowMeterPlugin::deviceRead);
    if (tagBase) {
        connect(tagBase, &TagBaseManager::TagBase::updateIR, this, &FlowMeterPlugin::updateIR);
        connect(tagBase, &TagBaseManager::TagBase::updateHR, this, &FlowMeterPlugin::updateHR);
        connect(tagBase, &TagBaseManager::TagBase::updateDI, this, &FlowMeterPlugin::updateDI);
        connect(tagBase, &TagBaseManager::TagBase::updateCO, this, &FlowMeterPlugin::updateCO);
        connect(tagBase, &TagBaseManager::TagBase::updateAllBase, this, &FlowMeterPlugin::updateAllBase);
    }
    if (tagManager)
        connect(tagManager, &TagBaseManagerPlugin::baseLoaded, this, &FlowMeterPlugin::baseLoaded);
    if (access) {
        connect(access, &AccessLevel::AccessLevelPlugin::baseAccessLevelLoaded, this,
                &FlowMeterPlugin::baseAccessLevelLoaded);
        connect(access, &AccessLevel::AccessLevelPlugin::changeCurrentAccessLevel, this,
                &FlowMeterPlugin::changeCurrentAccessLevel);
    }

    connect(m_toolBar->unlockWriteAction(), &QAction::triggered, this, &FlowMeterPlugin::writeCLBUnlockRegister);
    // Called after the toolbar's run/stop button is wired, since the link status and the curve
    // breaks hang on that button.
    wireLinkStatus(tagBase);

    // The timers are created and connected here but not started: m_timerWriteProtected ticks every
    // second and m_timerCheckRestart every five seconds.
    m_timerWriteProtected = new QTimer(this);
    m_timerWriteProtected->setInterval(1000);
    connect(m_timerWriteProtected, &QTimer::timeout, this, &FlowMeterPlugin::onTimerWriteProtected);
    m_timerCheckRestart = new QTimer(this);
    m_timerCheckRestart->setInterval(5000);
    connect(m_timerCheckRestart, &QTimer::timeout, this, &FlowMeterPlugin::onTimerCheckRestart);

    if (m_calibrationWidget)
        m_calibrationWidget->setDataBaseConnection(m_dataBaseConnection);
    if (m_profileManagement) {
        // The profile page, the tag base and the viewer get the same connection and settings
        // objects that the calibration, EEPROM and factory pages already hold.
        m_profileManagement->setModbusConnection(m_modbusConnection);
        m_profileManagement->setModbusSettings(m_modbusSettings);
        if (viewer)
            connect(m_profileManagement, &ProfileManagement::fileRead, viewer, &DataViewer::DataViewerWidget::updateFromFile);
    }
    if (tagManager) {
        tagManager->setModbusConnection(m_modbusConnection);
        tagManager->setModbusSettings(m_modbusSettings);
    }
    if (m_dataViewerPlugin) {
        m_dataViewerPlugin->setModbusConnection(m_modbusConnection);
        m_dataViewerPlugin->setModbusSettings(m_modbusSettings);
    }
    if (viewer)
        viewer->setUnlockWrite(true);

    if (m_curveChart) {
        // Qwt axis ids: 2 is xBottom and 0 is yLeft.
        m_curveChart->setAxisTitle(2, tr("Time"));
        m_curveChart->setAxisTitle(0, tr("Value"));
    }
    if (m_histogram) {
        m_histogram->setAxisTitle(2, tr("Hz"));
        m_histogram->setAxisTitle(0, tr("Amplitude (conventional unit)"));
    }
    if (m_oscilloscope) {
        m_oscilloscope->setAxisTitle(2, tr("Time"));
        m_oscilloscope->setAxisTitle(0, tr("Amplitude (unit ADC)"));
    }

    // A single-shot timer fires only once the event loop runs, so the device search opens 500 ms
    // after start-up has finished.
    QTimer::singleShot(500, this, &FlowMeterPlugin::showTimerSearchDialog);
}

ExtensionSystem::IPlugin::ShutdownFlag FlowMeterPlugin::aboutToShutdown()
{
    // The toolbar slots are disconnected first so a click during shutdown no longer reaches the
    // plug-in.
    if (m_toolBar) {
        disconnect(m_toolBar->updateSettingsAction(), &QPushButton::clicked, this, &FlowMeterPlugin::onSettingsUpdate);
        disconnect(m_toolBar->debugPortEnable(), &QPushButton::clicked, this,
                   &FlowMeterPlugin::onClickedDebugPortEnable);
        disconnect(m_toolBar->runStopUpdateAction(), &QPushButton::clicked, this, &FlowMeterPlugin::onRunStopUpdate);
        if (auto* access = AccessLevel::AccessLevelPlugin::instance())
            disconnect(m_toolBar->accessLevel(), &QAction::triggered, access,
                       &AccessLevel::AccessLevelPlugin::showAccessLevelDialog);
        if (m_dataViewerPlugin)
            disconnect(m_toolBar->runStopUpdateAction(), &QPushButton::clicked, m_dataViewerPlugin,
                       &DataViewer::DataViewerPlugin::onRunStopUpdate);
    }
    if (m_calibrationWidget)
        disconnect(m_calibrationWidget, &CalibrationWidget::launched, this, &FlowMeterPlugin::stopUpdate);
    if (m_dataViewerPlugin)
        disconnect(this, &FlowMeterPlugin::clearListDevices, m_dataViewerPlugin,
                   &DataViewer::DataViewerPlugin::clearListDevices);

    // The empty provider stops the notices plug-in from asking this plug-in for a failure reason
    // after shutdown.
    if (auto* osd = OSDNotification::OSDNotificationPlugin::instance())
        osd->setReasonProvider({});
    // Settings are saved while the pages and shared objects they read from still exist.
    writeSettings(Core::ICore::settingsDatabase());

    if (m_timerWriteProtected) {
        disconnect(m_timerWriteProtected, &QTimer::timeout, this, &FlowMeterPlugin::onTimerWriteProtected);
        m_timerWriteProtected->stop();
        // Deleted and nulled here rather than left to the parent, so no later check sees a timer
        // that is gone.
        delete m_timerWriteProtected;
        m_timerWriteProtected = nullptr;
    }
    if (m_timerCheckRestart) {
        disconnect(m_timerCheckRestart, &QTimer::timeout, this, &FlowMeterPlugin::onTimerCheckRestart);
        m_timerCheckRestart->stop();
        delete m_timerCheckRestart;
        m_timerCheckRestart = nullptr;
    }
    // Cleared here too, so static helpers find no plug-in from shutdown on.
    s_instance = nullptr;
    // All the work above is finished by the time this returns, so no asynchronous shutdown is
    // asked for.
    return SynchronousShutdown;
}

// The status bar follows the session; the curves break where polling paused.
void FlowMeterPlugin::wireLinkStatus(TagBaseManager::TagBase* tagBase)
{
    QPushButton* runStop = m_toolBar->runStopUpdateAction();
    if (m_curveChart) {
        Charts::Internal::CurveChart* chart = m_curveChart;
        // Switching polling on breaks the curves, so the pause is not bridged by a straight line.
        connect(runStop, &QPushButton::toggled, chart, [chart](bool run) {
            if (run)
                chart->breakCurves();
        });
    }
    // Without the status widget, only the curve breaks are wired.
    if (!m_linkStatus)
        return;
    m_linkStatus->setTagBase(tagBase);
    // A device newly chosen in the viewer clears the status's failure history.
    if (m_dataViewerPlugin)
        connect(m_dataViewerPlugin, &DataViewer::DataViewerPlugin::changeCurrentDevice, m_linkStatus,
                &FlowMeterLinkStatus::setDevice);
    // The button changes before the plug-in switches polling; look once it has.
    connect(runStop, &QPushButton::toggled, m_linkStatus, &FlowMeterLinkStatus::refresh, Qt::QueuedConnection);
}

// Pages that were not created are skipped; the factory settings page is not touched.
void FlowMeterPlugin::setPagesEnabled(bool profile, bool calibration, bool eeprom)
{
    if (m_profileManagement)
        m_profileManagement->setEnabled(profile);
    if (m_calibrationWidget)
        m_calibrationWidget->setEnabled(calibration);
    if (m_eepromWidget)
        m_eepromWidget->setEnabled(eeprom);
}

// Charts that were not found are skipped; initialize calls this with false.
void FlowMeterPlugin::setChartsEnabled(bool enable)
{
    if (m_histogram)
        m_histogram->setEnabled(enable);
    if (m_oscilloscope)
        m_oscilloscope->setEnabled(enable);
    if (m_curveChart)
        m_curveChart->setEnabled(enable);
}

// ---- settings ----

void FlowMeterPlugin::readSettings(Core::SettingsDatabase* settings)
{
    if (!settings)
        return;
    // Each value has a default that is used when its key is absent, as on a first start.
    settings->beginGroup(QLatin1String(kGroup));
    // The archive and firmware paths default to the current working directory.
    m_pathArchive = settings->value(QStringLiteral("PathArchive"), QDir::currentPath()).toString();
    m_pathFirmWare = settings->value(QStringLiteral("PathFirmWare"), QDir::currentPath()).toString();
    m_autoUpdate = settings->value(QStringLiteral("AutoUpdate"), false).toBool();
    m_autoUpdateConnect = settings->value(QStringLiteral("AutoUpdateConnect"), true).toBool();
    m_enableArchive = settings->value(QStringLiteral("EnableArchive"), false).toBool();

    if (m_modbusSettings) {
        m_flowmeterMDName = settings->value(QStringLiteral("FlowmeterMDName"), QStringLiteral("flowmeter")).toString();
        // The settings are built in a local copy and applied in one call, so the shared object
        // changes at once. The pages are then handed the object again.
        QModbusSettings local;
        local.setTypeModbusClient(settings->value(QStringLiteral("FMB_type"), 0).toInt());
        local.setPortName(settings->value(QStringLiteral("FMB_SerialPortName"), QStringLiteral("COM1")).toString());
        local.setPortBaudRate(settings->value(QStringLiteral("FMB_SerialPortBaudrate"), 115200).toInt());
        local.setPortDataBits(settings->value(QStringLiteral("FMB_SerialPortData"), 8).toInt());
        local.setPortStopBits(settings->value(QStringLiteral("FMB_SerialPortStopBit"), 1).toInt());
        local.setPortParity(settings->value(QStringLiteral("FMB_SerialPortParity"), 0).toInt());
        local.setNetworkAddress(
            settings->value(QStringLiteral("FMB_TCP_IP_Address"), QStringLiteral("127.000.000.001")).toString());
        local.setNetworkPort(settings->value(QStringLiteral("FMB_TCP_IP_port"), 502).toInt());
        local.setModbusAddress(settings->value(QStringLiteral("FMBAddress"), 1).toInt());
        local.setInterFrameDelay(settings->value(QStringLiteral("FMBFrameDelay"), 2000).toInt());
        local.setNumberOfRetries(settings->value(QStringLiteral("FMBRetries"), 3).toInt());
        local.setTimeout(settings->value(QStringLiteral("FMBTimeout"), 500).toInt());
        local.setEnableDTR(settings->value(QStringLiteral("FMB_DTREnable"), false).toBool());
        local.setDTRDelay(settings->value(QStringLiteral("FMB_DTRDelay"), 30).toInt());
        local.setEnableRTS(settings->value(QStringLiteral("FMB_RTSEnable"), true).toBool());
        local.setRTSPolarity(settings->value(QStringLiteral("FMB_RTSPolarity"), true).toBool());
        local.setEnableDebugPortCommand(settings->value(QStringLiteral("FMB_DebugPortCommand"), true).toBool());
        m_modbusSettings->setModbusSettings(local);
        if (m_calibrationWidget)
            m_calibrationWidget->setModbusSettings(m_modbusSettings);
        if (m_eepromWidget)
            m_eepromWidget->setModbusSettings(m_modbusSettings);
        if (m_factorySettings)
            m_factorySettings->setModbusSettings(m_modbusSettings);
    }

    // The calibration page's sync-signal controls are restored directly through its widgets.
    if (m_calibrationWidget) {
        m_calibrationWidget->groupBoxSyncSignal()->setChecked(
            settings->value(QStringLiteral("EnableSyncSignal"), true).toBool());
        m_calibrationWidget->setPortSyncSignal(settings->value(QStringLiteral("PortSyncSignal")).toString());
        // TypeSignal values 1 to 3 each check one radio button. Any other value, including the 0
        // that writeSettings stores when none is checked, leaves the buttons as they are.
        switch (settings->value(QStringLiteral("TypeSignal"), 1).toInt()) {
        case 1: m_calibrationWidget->radioButtonCTS()->setChecked(true); break;
        case 2: m_calibrationWidget->radioButtonDSR()->setChecked(true); break;
        case 3: m_calibrationWidget->radioButtonDI()->setChecked(true); break;
        default: break;
        }
        // True, the default, selects HI; false selects LO.
        if (settings->value(QStringLiteral("PolaritySignal"), true).toBool())
            m_calibrationWidget->radioButtonHI()->setChecked(true);
        else
            m_calibrationWidget->radioButtonLO()->setChecked(true);
        m_calibrationWidget->setPathFileQref(settings->value(QStringLiteral("calibPathFileQref"), QString()).toString());
        m_calibrationWidget->setPathFileResult(
            settings->value(QStringLiteral("calibPathFileResult"), QString()).toString());
    }
    if (m_eepromWidget)
        m_eepromWidget->setPathFileEEPROM(settings->value(QStringLiteral("pathFileEEPROM"), QString()).toString());
    if (m_factorySettings)
        m_factorySettings->setPathFileFactorySettings(
            settings->value(QStringLiteral("pathFileFactorySettings"), QString()).toString());
    m_exportPath = settings->value(QStringLiteral("exportPath"), QString()).toString();
    settings->endGroup();
}

void FlowMeterPlugin::writeSettings(Core::SettingsDatabase* settings) const
{
    if (!settings)
        return;
    // All values go into one transaction, begun before the group and ended after it.
    settings->beginTransaction();
    settings->beginGroup(QLatin1String(kGroup));
    // An empty path is stored as the current directory, the same default that readSettings uses.
    settings->setValue(QStringLiteral("PathArchive"), m_pathArchive.isEmpty() ? QDir::currentPath() : m_pathArchive);
    settings->setValue(QStringLiteral("PathFirmWare"), m_pathFirmWare.isEmpty() ? QDir::currentPath() : m_pathFirmWare);
    settings->setValue(QStringLiteral("AutoUpdate"), m_autoUpdate);
    settings->setValue(QStringLiteral("AutoUpdateConnect"), m_autoUpdateConnect);
    settings->setValue(QStringLiteral("EnableArchive"), m_enableArchive);

    if (m_modbusSettings) {
        const QModbusSettings& s = *m_modbusSettings;
        settings->setValue(QStringLiteral("FlowmeterMDName"), m_flowmeterMDName);
        settings->setValue(QStringLiteral("FMB_type"), s.typeModbusClient());
        settings->setValue(QStringLiteral("FMB_SerialPortName"), s.portName());
        settings->setValue(QStringLiteral("FMB_SerialPortBaudrate"), s.portBaudRate());
        settings->setValue(QStringLiteral("FMB_SerialPortData"), s.portDataBits());
        settings->setValue(QStringLiteral("FMB_SerialPortStopBit"), s.portStopBits());
        settings->setValue(QStringLiteral("FMB_SerialPortParity"), s.portParity());
        settings->setValue(QStringLiteral("FMB_TCP_IP_Address"), s.networkAddress());
        settings->setValue(QStringLiteral("FMB_TCP_IP_port"), s.networkPort());
        settings->setValue(QStringLiteral("FMBAddress"), s.modbusAddress());
        settings->setValue(QStringLiteral("FMBFrameDelay"), s.interFrameDelay());
        settings->setValue(QStringLiteral("FMBRetries"), s.numberOfRetries());
        settings->setValue(QStringLiteral("FMBTimeout"), s.timeout());
        settings->setValue(QStringLiteral("FMB_DTREnable"), s.enableDTR());
        settings->setValue(QStringLiteral("FMB_DTRDelay"), s.DTRDelay());
        settings->setValue(QStringLiteral("FMB_RTSEnable"), s.enableRTS());
        settings->setValue(QStringLiteral("FMB_RTSPolarity"), s.RTSPolarity());
        settings->setValue(QStringLiteral("FMB_DebugPortCommand"), s.enableDebugPortCommand());
    }

    if (m_calibrationWidget) {
        const CalibrationWidget* page = m_calibrationWidget;
        settings->setValue(QStringLiteral("EnableSyncSignal"), page->groupBoxSyncSignal()->isChecked());
        settings->setValue(QStringLiteral("PortSyncSignal"), page->comboBoxPortName()->currentText());
        // Stays 0 when no source button is checked; readSettings ignores that value.
        int type = 0;
        if (page->radioButtonCTS()->isChecked())
            type = 1;
        else if (page->radioButtonDSR()->isChecked())
            type = 2;
        else if (page->radioButtonDI()->isChecked())
            type = 3;
        settings->setValue(QStringLiteral("TypeSignal"), type);
        // True unless LO is checked and HI is not, so both unchecked or both checked store true.
        settings->setValue(QStringLiteral("PolaritySignal"), !page->radioButtonLO()->isChecked() || page->radioButtonHI()->isChecked());
        // Paths are written only when set, so an empty path does not overwrite the stored value.
        if (!page->pathFileQref().isEmpty())
            settings->setValue(QStringLiteral("calibPathFileQref"), page->pathFileQref());
        if (!page->pathFileResult().isEmpty())
            settings->setValue(QStringLiteral("calibPathFileResult"), page->pathFileResult());
    }
    if (m_eepromWidget && !m_eepromWidget->pathFileEEPROM().isEmpty())
        settings->setValue(QStringLiteral("pathFileEEPROM"), m_eepromWidget->pathFileEEPROM());
    if (m_factorySettings && !m_factorySettings->pathFileFactorySettings().isEmpty())
        settings->setValue(QStringLiteral("pathFileFactorySettings"), m_factorySettings->pathFileFactorySettings());
    // The export path is written even when empty.
    settings->setValue(QStringLiteral("exportPath"), m_exportPath);
    settings->endGroup();
    settings->endTransaction();
}

void FlowMeterPlugin::onSettingsUpdate()
{
    UpdateDataSettingsDialog dialog(m_mainWindow);
    Ui::UpdateDataSettingsDialog* ui = dialog.ui();
    // The dialog opens on the current values; the members change only when it is accepted.
    ui->checkBoxAutoUpdate->setChecked(m_autoUpdate);
    ui->checkBoxUpdateStartConnect->setChecked(m_autoUpdateConnect);
    ui->checkBoxEnableArhiving->setChecked(m_enableArchive);
    // The path field and browse button start enabled only when archiving is on.
    ui->lineEditPath->setEnabled(m_enableArchive);
    ui->pushButtonBrowse->setEnabled(m_enableArchive);
    ui->lineEditPath->setText(m_pathArchive);
    if (Core::Prompter::instance()->exec(&dialog) != QDialog::Accepted)
        return;
    // m_pathArchive takes the field's text even when archiving is off.
    m_pathArchive = ui->lineEditPath->text();
    m_autoUpdate = ui->checkBoxAutoUpdate->checkState() == Qt::Checked;
    m_autoUpdateConnect = ui->checkBoxUpdateStartConnect->checkState() == Qt::Checked;
    m_enableArchive = ui->checkBoxEnableArhiving->checkState() == Qt::Checked;
}

void FlowMeterPlugin::onWorkingFolder()
{
    if (!m_mainWindow)
        return;
    // The folder is created first so there is something to open on a fresh install.
    const QString path = Core::Internal::MainWindow::workPath();
    QDir().mkpath(path);
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void FlowMeterPlugin::onSettingsFolder()
{
    QSettings* settings = Core::ICore::settings(QSettings::UserScope);
    if (!settings)
        return;
    // Opens the directory that contains the settings file, not the file itself.
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(settings->fileName()).absolutePath()));
}

void FlowMeterPlugin::installJournal()
{
    // The journal is a child of the plug-in and becomes the device journal that recordWrites uses.
    m_calibrationJournal = new CalibrationJournal(this);
    m_calibrationJournal->setConnection(m_dataBaseConnection);
    // The provider runs when an entry is recorded, so each entry carries the device and access
    // level current at that moment.
    m_calibrationJournal->setSessionProvider([this] {
        auto* access = AccessLevel::AccessLevelPlugin::instance();
        return CalibrationJournal::Session{m_currentDevice.serialNumber(), m_currentDevice.softwareVersion(),
                                           access ? access->currentAccessLevel() : QString()};
    });
    // A failed record is reported as a failure notice.
    connect(m_calibrationJournal, &CalibrationJournal::recordFailed, this, [](const QString& reason) {
        if (auto* osd = OSDNotification::OSDNotificationPlugin::instance())
            osd->addNotification(
                new OSDNotification::QOSDNotification(
                    tr("Flowmeter plugin"), tr("The device journal could not be stored: %1").arg(reason), 2000),
                OSDNotification::OSDNotificationPlugin::Failure, true);
    });
    setDeviceJournal(m_calibrationJournal);
}

void FlowMeterPlugin::onJournalDialog()
{
    // The dialog reads the same database connection that the journal writes to.
    JournalDialog dialog(m_dataBaseConnection, Core::ICore::mainWindow());
    Core::Prompter::instance()->exec(&dialog);
}

void FlowMeterPlugin::onExportDialog()
{
    // The path chosen in the dialog is kept for the next export and saved by writeSettings.
    m_exportPath = ExportDialog::exportResults(m_dataBaseConnection, m_exportPath, m_mainWindow);
}

// A journal that cannot keep the entries does not undo the write; the user learns that the record is missing.
void FlowMeterPlugin::recordWrites(const QString& page, const TagBaseManager::VerifyReport& report)
{
    // Static, so it reaches the plug-in through instance(); before construction or after shutdown
    // nothing is recorded.
    FlowMeterPlugin* plugin = instance();
    DeviceJournal* journal = plugin ? plugin->deviceJournal() : nullptr;
    // An empty report has nothing to record.
    if (!journal || report.parameters.isEmpty())
        return;
    QString error;
    if (!journal->record(journalEntries(page, report), &error))
        plugin->notify(tr("The device journal could not record the write: %1").arg(error), 1, error);
}

} // namespace FlowMeter
