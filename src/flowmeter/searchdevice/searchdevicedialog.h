/*
 * Declares a dialog that searches for devices by stepping through SearchOption combinations of
 * serial port, frame format and Modbus address, and collects what it finds as InformationDevice
 * records. The State enum names the steps of a run, and schedule() with m_stepTimer moves the run
 * from one step to the next, optionally after a delay. m_options holds the combinations to try,
 * m_current the one in progress and m_tried those already attempted. The shared connection is
 * driven through m_connection, and the dialog's transaction is watched through a guarded pointer.
 * Results are read back through informationDevices() or the static getInformationDevices().
 */
#pragma once

#include "searchoption.h"

#include <dataviewer/informationdevice.h>
#include <modbusdriver/qmodbussettings.h>

#include <QDate>
#include <QDialog>
#include <QPair>
#include <QPointer>
#include <QSerialPort>
#include <QTimer>
#include <QVector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace ModbusDriver {
namespace ModbusDriverCore {
class IModbusTransaction;
class ModbusConnection;
} // namespace ModbusDriverCore
} // namespace ModbusDriver

namespace FlowMeter {

// Finds BIVs by trying ports, frame formats and addresses with Report Slave ID.
class SearchDeviceDialog : public QDialog {
    Q_OBJECT
public:
    // The explicit values fix the step order from Start through Finish; m_state starts at Idle,
    // which is 0.
    enum State {
        Idle = 0,
        Start = 1,
        NextOption = 2,
        OpenPort = 3,
        DebugPort = 4,
        Identify = 5,
        ClosePort = 6,
        Finish = 7
    };

    // connection is the shared ModbusConnection that the search drives; modbusSettings only seeds
    // the form, as the comment on m_settings says.
    SearchDeviceDialog(ModbusDriver::ModbusDriverCore::ModbusConnection* connection,
                       ModbusDriver::ModbusDriverCore::QModbusSettings* modbusSettings, QWidget* parent = nullptr,
                       Qt::WindowFlags flags = Qt::WindowFlags());
    ~SearchDeviceDialog() override;

    // Takes the constructor's arguments plus an ok out-pointer and returns the found devices, so a
    // caller needs no dialog object of its own.
    static QVector<DataViewer::InformationDevice>
    getInformationDevices(ModbusDriver::ModbusDriverCore::ModbusConnection* connection,
                          ModbusDriver::ModbusDriverCore::QModbusSettings* modbusSettings, bool* ok, QWidget* parent,
                          Qt::WindowFlags flags);

    // Returns m_devices by value, so the caller's vector is not affected by devices added in a
    // later run.
    QVector<DataViewer::InformationDevice> informationDevices() const { return m_devices; }
    State state() const { return m_state; }
    int optionCount() const { return m_options.size(); }
    // Returns the pointer list by value; the SearchOption objects it points to are not copied.
    QList<SearchOption*> options() const { return m_options; }
    // Delay after a failed process-port write before the identity request (the device recovers meanwhile).
    void setDebugPortRetryDelay(int milliseconds) { m_debugPortRetryDelay = milliseconds; }

    // Ends a run on every way out of the dialog, so the shared connection is never left on a searched port.
    void done(int result) override;

public slots:
    void createVectorSearchOptions();
    void enableDebugPort();
    void onEnableDebugPort(bool isOk);
    void searchSerialDevice();
    void searchTargetDevice();
    void onSearchTargetDevice(bool isOk, QVector<quint8> value);
    void stoppedModbusDriver();
    void addDevice(QString nameModel, quint32 serialNumber, quint32 hardwareVersion, quint32 softwareVersion,
                   QDate productionDate, ModbusDriver::ModbusDriverCore::QModbusSettings modbusSettings);
    void processSearch();
    void clearResult();
    void itemChangedResultSearch(QTreeWidgetItem* item, int column);
    void changedPage(int idx);
    void restoreDefaultsSettings();
    void showMessage(QString message);
    void removeMessageWidget(int result);
    void portErrorOccurred(QSerialPort::SerialPortError error, QString errorString);
    int selectSettingItemData(QComboBox* comboBox, QString itemText);
    void on_pushButtonUpdatePortName_clicked();
    void on_checkBoxSearchAll_clicked(bool checked);
    void on_pushButtonSearch_clicked();
    void on_pushButtonStopSearch_clicked();
    void on_spinBoxModbusFirstAddress_valueChanged(int arg1);
    void on_spinBoxModbusLastAddress_valueChanged(int arg1);
    void on_checkBoxDTREnable_clicked(bool checked);

private:
    void buildForm();
    void selectStartPort();
    QWidget* buildSearchTab();
    QWidget* buildOptionsTab();
    // delay is in milliseconds and defaults to 0.
    void schedule(State next, int delay = 0);
    void connectConnection();
    void disconnectConnection();
    void watch(ModbusDriver::ModbusDriverCore::IModbusTransaction* transaction);
    void releaseTransaction();
    void closeOwnPort();
    void abandonRun();
    void portNotOpened(QSerialPort::SerialPortError error, const QString& reason);
    void restoreControls();
    void reportOutcome();
    QString triedSettingsText() const;
    QString portOf(int index) const;
    void notify(const QString& text, int type = 0);
    // Builds a QModbusSettings value for one combination; the option is taken by const reference
    // and is not changed.
    ModbusDriver::ModbusDriverCore::QModbusSettings deviceSettings(const SearchOption& option) const;

    // A plain pointer, unlike m_transaction, so nothing sets it to null if the connection is
    // destroyed while the dialog still holds it.
    ModbusDriver::ModbusDriverCore::ModbusConnection* m_connection;
    // Read for the form's starting values only: the chosen device keeps its settings while we search.
    ModbusDriver::ModbusDriverCore::QModbusSettings* m_settings;
    // Held by value and kept apart from *m_settings, which the search does not change.
    ModbusDriver::ModbusDriverCore::QModbusSettings m_searchSettings;
    // A member by value, so the timer and any pending step are destroyed with the dialog.
    QTimer m_stepTimer;
    // A QPointer reads as null once the transaction object is deleted, so a finished or destroyed
    // transaction is never dereferenced through it.
    QPointer<ModbusDriver::ModbusDriverCore::IModbusTransaction> m_transaction;
    // Starts false.
    bool m_portOpen = false;
    QStringList m_unopenedPorts;
    QList<SearchOption> m_tried;
    // Each pair links one checkbox on the options tab with the int value it carries; the same
    // layout is used for data bits, stop bits and parity.
    QVector<QPair<QCheckBox*, int>> m_baudRates;
    QVector<QPair<QCheckBox*, int>> m_dataBits;
    QVector<QPair<QCheckBox*, int>> m_stopBits;
    QVector<QPair<QCheckBox*, int>> m_parities;
    QList<SearchOption*> m_options;
    // Null until a combination is taken up.
    SearchOption* m_current = nullptr;
    State m_state = Idle;
    bool m_stop = false;
    // Default in milliseconds; setDebugPortRetryDelay() replaces it.
    int m_debugPortRetryDelay = 2100;
    QVector<DataViewer::InformationDevice> m_devices;

    // Every form pointer below starts as nullptr.
    QTabWidget* m_tabWidget = nullptr;
    QTreeWidget* m_treeWidgetResultSearch = nullptr;
    QProgressBar* m_progressBar = nullptr;
    QLabel* m_labelResult = nullptr;
    QCheckBox* m_checkBoxDTREnable = nullptr;
    QSpinBox* m_spinBoxDTRDelay = nullptr;
    QGroupBox* m_groupBoxDebugPort = nullptr;
    QRadioButton* m_radioButtonlowLevel = nullptr;
    QRadioButton* m_radioButtonHighLevel = nullptr;
    QCheckBox* m_checkBoxModbusSendCommand = nullptr;
    QSpinBox* m_spinBoxModbusFirstAddress = nullptr;
    QSpinBox* m_spinBoxModbusLastAddress = nullptr;
    QSpinBox* m_spinBoxTimeout = nullptr;
    QSpinBox* m_spinBoxRetries = nullptr;
    QSpinBox* m_spinBoxFrameDelay = nullptr;
    QComboBox* m_comboBoxportName = nullptr;
    QPushButton* m_pushButtonUpdatePortName = nullptr;
    QCheckBox* m_checkBoxSearchAll = nullptr;
    QPushButton* m_pushButtonSearch = nullptr;
    QPushButton* m_pushButtonStopSearch = nullptr;
    QPushButton* m_pushButtonAppend = nullptr;
    QPushButton* m_pushButtonClose = nullptr;
    QPushButton* m_pushButtonResoreDefaults = nullptr;
};

} // namespace FlowMeter
