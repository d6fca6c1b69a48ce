/*
 * Declares the flow-meter module's plug-in class, which holds raw pointers to its pages, toolbar,
 * charts, the shared Modbus connection and settings, and the database and data-viewer plug-ins it
 * works with; every one of them defaults to null. Sibling-module types appear only as forward
 * declarations, so including this header brings in just the plug-in interface, the
 * information-device and tag types, and a few Qt headers. Other code reaches the parts through
 * inline const getters, and only the device journal has a public setter. Signals announce unlock
 * and group-enable changes and list clearing. Public slots take in tag-base loading, device and
 * access-level changes, port errors and tag updates.
 */
#pragma once

#include <dataviewer/informationdevice.h>
#include <extensionsystem/iplugin.h>
#include <tagbasemanager/tag.h>

#include <QColor>
#include <QHash>
#include <QMap>
#include <QPointer>
#include <QSerialPort>
#include <QVector>

// Only pointers to these types are used here, so a forward declaration is enough, and any file
// that dereferences them must include the full header itself.
class QAction;
class QTimer;
class QwtPlotMarker;
class QwtPlotShapeItem;

namespace Charts {
namespace Internal {
class CurveChart;
class HistogramWidget;
class Oscilloscope;
}
}
namespace Core {
class ICore;
class SettingsDatabase;
namespace Internal {
class MainWindow;
}
}
namespace DataBaseDriver {
namespace Internal {
class DataBaseConnection;
class DataBaseDriverPlugin;
}
}
namespace DataViewer {
class DataViewerPlugin;
}
namespace ModbusDriver {
namespace ModbusDriverCore {
class ModbusConnection;
class QModbusSettings;
}
}
namespace TagBaseManager {
class BaseTag;
class TagBase;
struct VerifyReport;
}

namespace FlowMeter {

class CalibrationJournal;
class CalibrationWidget;
class DeviceJournal;
class EEPROMWidget;
class FactorySettings;
class FlowMeterLinkStatus;
class FlowMeterToolBar;
class LightBoxWidget;
class ProfileManagement;
class TrafficMonitor;

// The module's plug-in object: pages, toolbar, the shared Modbus connection and the wiring
// between them and the sibling plug-ins.
class FlowMeterPlugin : public ExtensionSystem::IPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "app.Plugin" FILE "FlowMeter.json")
    Q_INTERFACES(ExtensionSystem::IPlugin)
public:
    FlowMeterPlugin();
    ~FlowMeterPlugin() override;

    static FlowMeterPlugin* instance();

    // These override the extension system's plug-in hooks, which the framework calls in order:
    // initialize, then extensionsInitialized once the plug-ins this one depends on are set up,
    // then aboutToShutdown before unloading.
    bool initialize(const QStringList& arguments, QString* errorString) override;
    void extensionsInitialized() override;
    ShutdownFlag aboutToShutdown() override;

    // Read access for the pages' owners and for tests.
    ModbusDriver::ModbusDriverCore::ModbusConnection* modbusConnection() const { return m_modbusConnection; }
    // Each getter returns the stored pointer or value unchanged, so a pointer getter yields null
    // until its field has been assigned.
    ModbusDriver::ModbusDriverCore::QModbusSettings* modbusSettings() const { return m_modbusSettings; }
    FlowMeterToolBar* toolBar() const { return m_toolBar; }
    FlowMeterLinkStatus* linkStatus() const { return m_linkStatus; }
    TrafficMonitor* trafficMonitor() const { return m_trafficMonitor; }
    ProfileManagement* profileManagement() const { return m_profileManagement; }
    CalibrationWidget* calibrationWidget() const { return m_calibrationWidget; }
    EEPROMWidget* eepromWidget() const { return m_eepromWidget; }
    FactorySettings* factorySettings() const { return m_factorySettings; }
    LightBoxWidget* lightBoxWidget() const { return m_lightBoxWidget; }
    QAction* exportAction() const { return m_exportAction; }
    QAction* workingFolderAction() const { return m_workingFolderAction; }
    QAction* settingsFolderAction() const { return m_settingsFolderAction; }
    QAction* journalAction() const { return m_journalAction; }
    QTimer* timerWriteProtected() const { return m_timerWriteProtected; }
    QTimer* timerCheckRestart() const { return m_timerCheckRestart; }
    TagBaseManager::BaseTag* tagBaseTag() const { return m_baseTag; }
    quint32 lastRestartCounter() const { return m_lastRestartCounter; }
    // The getter's name differs from its field's: it reports m_restartConnection.
    bool restartConnectionAfterSearch() const { return m_restartConnection; }
    QString exportPath() const { return m_exportPath; }
    QString pathArchive() const { return m_pathArchive; }
    QString pathFirmWare() const { return m_pathFirmWare; }
    // Returns m_flowmeterMDName as it stands.
    QString flowmeterModelName() const { return m_flowmeterMDName; }
    bool autoUpdate() const { return m_autoUpdate; }
    bool autoUpdateConnect() const { return m_autoUpdateConnect; }
    bool enableArchive() const { return m_enableArchive; }
    // Null until a journal is installed; pages then record nothing.
    DeviceJournal* deviceJournal() const { return m_deviceJournal; }
    // Stores the pointer exactly as given and does nothing else: it neither takes ownership nor
    // releases the previous journal. Passing null restores the state in which pages record
    // nothing.
    void setDeviceJournal(DeviceJournal* journal) { m_deviceJournal = journal; }
    // Hands a verified write to the device journal when one is installed; `page` names where it came
    // from ("Viewer", "Factory settings", "Profiles", "EEPROM", "Calibration").
    static void recordWrites(const QString& page, const TagBaseManager::VerifyReport& report);

signals:
    // Signal arguments are passed by value, so queued connections copy them; QString is implicitly
    // shared, which keeps those copies cheap.
    void changeUnlockWrite(bool unlock);
    void enableGroupParameters(QString nameGroup, bool enable);
    void clearListDevices();

public slots:
    void clearGraphicalData();
    void baseLoaded(QString version);
    void baseAccessLevelLoaded(QString version);
    void baseDataViewerLoaded(QString version);
    void deviceRead();
    void visibleChart(QString tagID, bool visible);
    void changedColorChart(QString tagID, QColor color);
    void chartChangedColor(QString tagID, QColor color);
    void onExportDialog();
    void onWorkingFolder();
    void onSettingsFolder();
    // The journal of device writes, filtered and exported.
    void onJournalDialog();
    // The calibration database's journal takes the pages' writes.
    void installJournal();
    void onSettingsUpdate();
    void onUnlockWrite(bool value);
    void onRunStopUpdate(bool value);
    void onClickedDebugPortEnable(bool checked);
    void stopUpdate();
    void changeCurrentDevice(DataViewer::InformationDevice informationDevice);
    void changeCurrentAccessLevel(QString level);
    void showTimerSearchDialog();
    void showSearchDialog(bool);
    void portErrorOccurred(QSerialPort::SerialPortError error, QString errorString);
    void stoppedModbusDriver();
    // The port went away by itself (adapter pulled out): polling stops and the user is told.
    void onPortLost(const QString& reason);
    void reportFirstRead();
    void updateTagData(QVector<TagBaseManager::Tag*> tagVector);
    void enableDebugPort();
    void onEnableDebugPort(bool isOk);
    // Although declared as a slot, this returns a bool. When it runs through a signal connection,
    // Qt discards the return value, so only direct callers can see whether the tag was found.
    bool searchUpdateTagData(QVector<TagBaseManager::Tag*> tagVector, QString idTag);
    void showMessage(const QString& message);
    void removeMessageWidget(int result);
    void readSettings(Core::SettingsDatabase* settings);
    // Because it is const, this can only read the plug-in's state while it writes that state into
    // the settings database.
    void writeSettings(Core::SettingsDatabase* settings) const;
    void writeUSRUnlockRegister(bool unlock);
    void writeCLBUnlockRegister(bool unlock);
    void onWriteUSRUnlockRegister(bool isOk);
    void onWriteCLBUnlockRegister(bool isOk);
    void onTimerWriteProtected();
    void onTimerCheckRestart();
    // Receives the read's success flag together with the returned 16-bit register words, taken by
    // value.
    void onTimerCheckRestartresult(bool isOk, QVector<quint16> data);
    void updateIR();
    void updateHR();
    void updateDI();
    void updateCO();
    void updateAllBase();
    void updateDataChart(TagBaseManager::Tag::RegisterType type);
    void updateDataHistogram(TagBaseManager::Tag::RegisterType type);
    void updateDataOscilloscope(TagBaseManager::Tag::RegisterType type);
    void updatePressSensorSettings();
    void clearChart();

private:
    // These helpers are private non-slots. They can be connected only through function-pointer
    // connections or lambdas, not through the string-based SIGNAL/SLOT syntax.
    bool openPort();
    void closePort();
    void reopenForCurrentDevice();
    void disableDevicePages();
    void lockBeforeLeaving();
    void finishLeaving();
    void updateRestartWatch();
    void forgetUnlock();
    void closeLightBox();
    void applyAccessTable();
    void updateUnlockAction();
    // A pop-up notice that the message log keeps, with the reason of a failure.
    void notify(const QString& text, int type, const QString& reason = QString());
    QString lastLinkError() const;
    void setPagesEnabled(bool profile, bool calibration, bool eeprom);
    void setChartsEnabled(bool enable);
    void wireLinkStatus(TagBaseManager::TagBase* tagBase);
    TagBaseManager::Tag* findTag(const QString& id) const;
    // The rectangle map is passed by non-const reference, so this one routine can rebuild either
    // m_bandpassFilters or m_accelerometerFilters in place.
    void updateFilterRectangles(TagBaseManager::Tag::RegisterType type, const QString& prefix, const QString& title,
                                QMap<int, QwtPlotShapeItem*>& rectangles, bool requireTop);
    // The marker is passed as a reference to a pointer, so the routine can store a newly created
    // marker straight into the caller's field, for example m_markerVortexFreqHi while it is still
    // null.
    void placeFrequencyMarker(QwtPlotMarker*& marker, TagBaseManager::Tag* tag, const QString& label);
    // Reports success through the ok out-parameter instead of a sentinel return value, so callers
    // must check *ok before trusting the result.
    double samplingFrequency(TagBaseManager::Tag* tag, bool applyDecimation, bool* ok) const;

    Charts::Internal::CurveChart* m_chart = nullptr;
    QString m_flowmeterMDName;
    QString m_pathArchive;
    QString m_pathFirmWare;
    // Both unlock flags start false, so a newly constructed plug-in has neither one set.
    bool m_writeUnlocked = false;
    bool m_factoryUnlocked = false;
    bool m_autoUpdate = false;
    bool m_autoUpdateConnect = false;
    bool m_enableArchive = false;
    bool m_restartConnection = false;
    QTimer* m_timerWriteProtected = nullptr;
    QTimer* m_timerCheckRestart = nullptr;
    // Defaults to 1800; read in seconds, as the name gives it, that is 30 minutes.
    int m_writeProtectedSeconds = 1800;
    quint32 m_lastRestartCounter = 0;
    // Counter reads of an earlier device session are not compared with this one's.
    int m_deviceSession = 0;
    // Held by value, so the plug-in keeps its own copy of the device record rather than a pointer
    // into the viewer's data.
    DataViewer::InformationDevice m_currentDevice;
    // While the last device's unlock is written back to 0, the next choice waits here.
    bool m_leaving = false;
    // The connect-time whole read is under way; its outcome is reported when it ends.
    bool m_firstReadPending = false;
    // Starts at 0 and is declared with m_leaving and m_nextDevice as part of the device-switch
    // state.
    int m_pendingLocks = 0;
    DataViewer::InformationDevice m_nextDevice;
    Core::ICore* m_core = nullptr;
    Core::Internal::MainWindow* m_mainWindow = nullptr;
    CalibrationWidget* m_calibrationWidget = nullptr;
    EEPROMWidget* m_eepromWidget = nullptr;
    FactorySettings* m_factorySettings = nullptr;
    ProfileManagement* m_profileManagement = nullptr;
    FlowMeterToolBar* m_toolBar = nullptr;
    Charts::Internal::HistogramWidget* m_histogram = nullptr;
    Charts::Internal::Oscilloscope* m_oscilloscope = nullptr;
    Charts::Internal::CurveChart* m_curveChart = nullptr;
    TagBaseManager::BaseTag* m_baseTag = nullptr;
    ModbusDriver::ModbusDriverCore::QModbusSettings* m_modbusSettings = nullptr;
    ModbusDriver::ModbusDriverCore::ModbusConnection* m_modbusConnection = nullptr;
    DataBaseDriver::Internal::DataBaseDriverPlugin* m_dataBasePlugin = nullptr;
    DataBaseDriver::Internal::DataBaseConnection* m_dataBaseConnection = nullptr;
    DataViewer::DataViewerPlugin* m_dataViewerPlugin = nullptr;
    QAction* m_exportAction = nullptr;
    QAction* m_settingsFolderAction = nullptr;
    QAction* m_workingFolderAction = nullptr;
    LightBoxWidget* m_lightBoxWidget = nullptr;
    QString m_exportPath;
    // QMap keeps its entries sorted by the int key, so iterating over either filter map visits the
    // rectangles in ascending key order.
    QMap<int, QwtPlotShapeItem*> m_bandpassFilters;
    QMap<int, QwtPlotShapeItem*> m_accelerometerFilters;
    // Both vortex-frequency markers stay null until placeFrequencyMarker assigns them through its
    // pointer reference.
    QwtPlotMarker* m_markerVortexFreqHi = nullptr;
    QwtPlotMarker* m_markerVortexFreqLo = nullptr;
    // Starts at 0, before any frequency axis limit has been stored.
    double m_maxFrequencyAxis = 0;
    FlowMeterLinkStatus* m_linkStatus = nullptr;
    TrafficMonitor* m_trafficMonitor = nullptr;
    DeviceJournal* m_deviceJournal = nullptr;
    CalibrationJournal* m_calibrationJournal = nullptr;
    QAction* m_journalAction = nullptr;
};

} // namespace FlowMeter
