#pragma once

#include <dataviewer/informationdevice.h>
#include <flowmeter/widgets/devicepage.h>

#include <memory>

class QBoxLayout;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace DataBaseDriver {
namespace Internal {
class DataBaseConnection;
}
} // namespace DataBaseDriver

namespace FlowMeter {

class GraduationWidget;
class LiveMonitor;
class ScaleAmplifierWidget;
class SyncLines;
class SyncSignal;
class SyncWatcher;

// Graduation of the flowmeter on a rig, scale amplifier calibration, results.
class CalibrationWidget : public DevicePage {
    Q_OBJECT
public:
    explicit CalibrationWidget(QWidget* parent = nullptr);

    // An unchanged connection is ignored.
    void setDataBaseConnection(DataBaseDriver::Internal::DataBaseConnection* connection);
    DataBaseDriver::Internal::DataBaseConnection* dataBaseConnection() const { return m_dataBase; }

    // Synchronisation-signal options the plug-in keeps in its settings.
    QGroupBox* groupBoxSyncSignal() const { return m_groupBoxSyncSignal; }
    QComboBox* comboBoxPortName() const { return m_comboBoxPortName; }
    QRadioButton* radioButtonCTS() const { return m_radioButtonCTS; }
    QRadioButton* radioButtonDSR() const { return m_radioButtonDSR; }
    QRadioButton* radioButtonDI() const { return m_radioButtonDI; }
    QRadioButton* radioButtonHI() const { return m_radioButtonHI; }
    QRadioButton* radioButtonLO() const { return m_radioButtonLO; }
    QString pathFileQref() const { return m_pathFileQref; }
    void setPathFileQref(const QString& path) { m_pathFileQref = path; }
    QString pathFileResult() const { return m_pathFileResult; }
    void setPathFileResult(const QString& path) { m_pathFileResult = path; }

    // The rig's synchronisation port, open only while a synchronised run goes on. False when it is
    // already open or cannot be opened; syncPortErrorString() then says why.
    bool openPortSyncSignal();
    void closePortSyncSignal();
    QString syncPortErrorString() const;
    // Chooses the stored port of the rig, or the first port listed when it is absent or the system lacks it.
    void setPortSyncSignal(const QString& port);
    // Whether the rig holds the measuring level on the chosen line and polarity now.
    bool isSyncLevelActive();
    SyncSignal syncSignal() const;
    SyncWatcher* syncWatcher() const { return m_syncWatcher; }
    // Test hook: the rig's lines come from `lines` instead of a serial port.
    void setSyncLines(std::unique_ptr<SyncLines> lines);
    LiveMonitor* liveMonitor() const { return m_liveMonitor; }
    GraduationWidget* graduation() const { return m_graduation; }
    ScaleAmplifierWidget* scaleAmplifier() const { return m_scaleAmplifier; }
    QTabWidget* tabWidgetCalibration() const { return m_tabs; }

    // The live values, and values that could not be read.
    void showMeasurement(float frequency, float amplitude);
    void showMeasurementFailed(const QString& reason);

    // Identity of the connected BIV as read from its tag base.
    QString serialNumber() const;
    QString dnText() const;
    QString environmentCode() const;
    // "НЧ" or "ВЧ" for units that tell their range (firmware 51 and later), else empty.
    QString rangeText() const { return m_rangeText; }
    // Test amplitudes of the scale amplifier's two points, mV, preset by the unit's range.
    double scaleAmplifierFirstPoint() const;
    double scaleAmplifierSecondPoint() const;

public slots:
    void changeCurrentDevice(DataViewer::InformationDevice informationDevice);
    void setBaseTag(TagBaseManager::BaseTag* base);
    void updateData(bool update) override;
    void on_pushButtonUpdatePortList_clicked();
    void on_pushButtonMonitorStart_clicked();
    void on_pushButtonMonitorStop_clicked();

signals:
    void launched();
    void stopped();
    void clearGraphicalData();

protected:
    void tagBaseChanged() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void onCurrentTabChanged(int index);

private:
    QGroupBox* createSyncBox();
    QGroupBox* createMonitorBox();

    DataBaseDriver::Internal::DataBaseConnection* m_dataBase = nullptr;
    DataViewer::InformationDevice m_device;
    QGroupBox* m_groupBoxSyncSignal = nullptr;
    QComboBox* m_comboBoxPortName = nullptr;
    QRadioButton* m_radioButtonCTS = nullptr;
    QRadioButton* m_radioButtonDSR = nullptr;
    QRadioButton* m_radioButtonDI = nullptr;
    QRadioButton* m_radioButtonHI = nullptr;
    QRadioButton* m_radioButtonLO = nullptr;
    QPushButton* m_pushButtonMonitorStart = nullptr;
    QPushButton* m_pushButtonMonitorStop = nullptr;
    QLabel* m_labelAmplitudeValue = nullptr;
    QLabel* m_labelFrequencyValue = nullptr;
    SyncWatcher* m_syncWatcher = nullptr;
    LiveMonitor* m_liveMonitor = nullptr;
    GraduationWidget* m_graduation = nullptr;
    ScaleAmplifierWidget* m_scaleAmplifier = nullptr;
    QTabWidget* m_tabs = nullptr;
    QBoxLayout* m_flowLayout = nullptr;
    QWidget* m_flowSide = nullptr;
    QWidget* m_flowViewport = nullptr;
    QWidget* m_saViewport = nullptr;
    QString m_pathFileQref;
    QString m_pathFileResult;
    QString m_rangeText;
    QString m_syncPortError;
};

} // namespace FlowMeter
