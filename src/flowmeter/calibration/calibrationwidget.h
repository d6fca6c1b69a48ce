#pragma once

#include <dataviewer/informationdevice.h>
#include <flowmeter/widgets/devicepage.h>

class QComboBox;
class QGroupBox;
class QRadioButton;

namespace DataBaseDriver {
namespace Internal {
class DataBaseConnection;
}
}

namespace FlowMeter {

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

public slots:
    void changeCurrentDevice(DataViewer::InformationDevice informationDevice);

signals:
    void launched();
    void clearGraphicalData();

private:
    DataBaseDriver::Internal::DataBaseConnection* m_dataBase = nullptr;
    DataViewer::InformationDevice m_device;
    QGroupBox* m_groupBoxSyncSignal = nullptr;
    QComboBox* m_comboBoxPortName = nullptr;
    QRadioButton* m_radioButtonCTS = nullptr;
    QRadioButton* m_radioButtonDSR = nullptr;
    QRadioButton* m_radioButtonDI = nullptr;
    QRadioButton* m_radioButtonHI = nullptr;
    QRadioButton* m_radioButtonLO = nullptr;
    QString m_pathFileQref;
    QString m_pathFileResult;
};

} // namespace FlowMeter
