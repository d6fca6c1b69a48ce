#pragma once

#include <tagbasemanager/writeverifier.h>

#include <QHash>
#include <QVector>
#include <QWidget>

class QBoxLayout;
class QDoubleSpinBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTableWidgetItem;
class QTimer;

namespace ModbusDriver {
namespace ModbusDriverCore {
class IModbusTransaction;
}
} // namespace ModbusDriver
namespace FlowMeter {

class CalibrationSADelegate;
class CalibrationWidget;

// The "Scale amplifier" tab of the calibration page: measures the amplifier at two test amplitudes,
// fits PWM = a0 ln(Ku) + b0 at the calibration temperature, and moves the coefficients and the gain
// control's hysteresis window between the table and the BIV.
class ScaleAmplifierWidget : public QWidget {
    Q_OBJECT
public:
    enum TypeRowSA { FirstPoint = 0, SecondPoint = 1 };
    enum Column {
        TemperatureColumn = 0,
        UinColumn = 1,
        UoutColumn = 2,
        KuColumn = 3,
        PwmColumn = 4,
        A0Column = 5,
        B0Column = 6,
        A1Column = 7,
        B1Column = 8,
        TclbColumn = 9,
        ColumnCount = 10
    };
    enum State {
        Finish = 0,
        StartPoint = 1,
        DelayTemperature = 2,
        MeasureTemperature = 3,
        Stabilize = 4,
        Measure = 5,
        MeasureTemperatureAgain = 6
    };
    static constexpr int StepInterval = 1000;

    explicit ScaleAmplifierWidget(CalibrationWidget* page);

    unsigned state() const { return m_saState; }
    int point() const { return m_saPoint; }
    bool isRunning() const { return m_timer != nullptr; }
    int levelSampleCount() const { return m_levelSamples.size(); }
    int temperatureSampleCount() const { return m_temperatureSamples.size(); }
    // Test hook: the re-arm interval that stands for one second, in milliseconds.
    void setStepInterval(int msec) { m_stepInterval = msec; }

    QTableWidget* table() const { return m_table; }
    QDoubleSpinBox* doubleSpinBoxFirstPoint() const { return m_firstPoint; }
    QDoubleSpinBox* doubleSpinBoxSecondPoint() const { return m_secondPoint; }
    QSpinBox* spinBoxDelayTemp() const { return m_delayTemp; }
    QSpinBox* spinBoxPeriodTemp() const { return m_periodTemp; }
    QSpinBox* spinBoxDelayMeasurements() const { return m_delayMeasurements; }
    QSpinBox* spinBoxPeriodMeasurements() const { return m_periodMeasurements; }
    QSpinBox* spinBoxHysteresisHI() const { return m_hysteresisHi; }
    QSpinBox* spinBoxHysteresisLO() const { return m_hysteresisLo; }
    QLabel* labelInfo() const { return m_labelInfo; }
    QProgressBar* progressBar() const { return m_progressBar; }
    // Test amplitudes of the two points, mV.
    void setPoints(double first, double second);
    // The first time the tab is shown with a device, its hysteresis window and coefficients are read.
    void readOnFirstShow();
    // A new device: its values are read again the next time the tab is shown.
    void forgetFirstRead();

public slots:
    void on_pushButtonStartSA_clicked();
    void on_pushButtonStopSA_clicked();
    void stopSA();
    void processCalibrationSA();
    void readGain();
    void readAmplitude();
    void readLevelSignal(bool waitingStabilization);
    void readVoltagePower(bool accumulationData);
    void readPWMValue(bool accumulationData);
    void readTemperatureDevice();
    void calcSA(FlowMeter::ScaleAmplifierWidget::TypeRowSA point);
    void calcABSA();
    void clearTableSA(bool full);
    void on_pushButtonClear_clicked();
    void on_pushButtonCalc_clicked();
    void on_doubleSpinBoxFirstPoint_valueChanged(double arg1);
    void on_doubleSpinBoxSecondPoint_valueChanged(double arg1);
    void on_pushButtonReadCoeff_clicked();
    void on_pushButtonWriteCoeff_clicked();
    void on_pushButtonHysteresisHILORead_clicked();
    void on_pushButtonHysteresisHILOWrite_clicked();
    // The transfers without their question.
    bool readCoeff();
    bool writeCoeff();
    bool readHysteresis();
    bool writeHysteresis();

private slots:
    void onReadGain(bool result, QVector<quint16> data);
    void onReadAmplitude(bool result, QVector<quint16> data);
    void onReadLevelSignal(bool result, QVector<quint16> data);
    void onReadVoltagePower(bool result, QVector<quint16> data);
    void onReadPWMValue(bool result, QVector<quint16> data);
    void onReadTemperatureDevice(bool result, QVector<quint16> data);
    void onReadCoeff(bool result, QVector<quint16> data);
    // The BIV's answer to the coefficient block; an acknowledged block is read back before it counts.
    void onWriteCoeff(bool isOk);
    void onHysteresisHILORead(bool result, QVector<quint16> data);
    // The BIV's answer to the two limits; acknowledged limits are read back before they count.
    void onHysteresisHILOWrite(bool isOk);
    // Where a write ends: the read-back decides the notice, and the journal gets every parameter.
    void onWriteVerified(const TagBaseManager::VerifyReport& report);

public:
    // The page shown in a view this wide: the live values go below the parameters when both do not fit.
    void fitWidth(int width);

private:
    QWidget* createParameters();
    QWidget* createLiveValues();
    QWidget* createButtons();
    void setTabOrder();
    void relabelRows();
    void setControlsRunning(bool running);
    void arm(int msec);
    void stepStartPoint();
    void stepDelay();
    void stepStabilize();
    void finishRun();
    void stopOnFailedRead(const QString& what, ModbusDriver::ModbusDriverCore::IModbusTransaction* transaction);
    void issueReads(bool waitingStabilization, bool accumulationData);

    TagBaseManager::Tag* tag(const QString& id) const;
    // Queues a read of `count` registers from `first`; null when nothing was sent.
    ModbusDriver::ModbusDriverCore::IModbusTransaction*
    queueRead(const TagBaseManager::Tag* first, int count, void (ScaleAmplifierWidget::*slot)(bool, QVector<quint16>));
    ModbusDriver::ModbusDriverCore::IModbusTransaction* queueWrite(const QVector<TagBaseManager::Tag*>& tags,
                                                                   const QVector<quint16>& words,
                                                                   void (ScaleAmplifierWidget::*slot)(bool));
    enum class WriteKind { Coefficients, Hysteresis };
    void acknowledged(WriteKind kind, bool isOk);
    // The tag's value from a reply of this run, loaded into the tag; false when the reply brought none.
    bool take(const QString& id, bool result, const QVector<quint16>& data, QVariant* value) const;
    // Whether a reply belongs to the run going on now.
    bool isCurrent(const ModbusDriver::ModbusDriverCore::IModbusTransaction* transaction) const;
    QVector<TagBaseManager::Tag*> coefficientTags() const;
    QVector<TagBaseManager::Tag*> hysteresisTags() const;

    QTableWidgetItem* cell(int row, int column);
    QString cellText(int row, int column) const;
    bool cellNumber(int row, int column, float* value) const;
    // Shows a value; an exact one is kept beside the text, so an unedited cell goes back as it came.
    void setCell(int row, int column, double value, int decimals, const QColor& color);
    bool exactValue(int row, int column, int decimals, double* value) const;
    void notify(const QString& text, int type);
    QString failureReason(const QString& what,
                          const ModbusDriver::ModbusDriverCore::IModbusTransaction* transaction) const;

    CalibrationWidget* m_page;
    QTableWidget* m_table = nullptr;
    CalibrationSADelegate* m_delegate = nullptr;
    QSpinBox* m_delayTemp = nullptr;
    QSpinBox* m_periodTemp = nullptr;
    QSpinBox* m_delayMeasurements = nullptr;
    QSpinBox* m_periodMeasurements = nullptr;
    QDoubleSpinBox* m_firstPoint = nullptr;
    QDoubleSpinBox* m_secondPoint = nullptr;
    QSpinBox* m_hysteresisHi = nullptr;
    QSpinBox* m_hysteresisLo = nullptr;
    QLabel* m_labelGain = nullptr;
    QLabel* m_labelAmplitude = nullptr;
    QLabel* m_labelLevel = nullptr;
    QLabel* m_labelVoltage = nullptr;
    QLabel* m_labelPwm = nullptr;
    QLabel* m_labelInfo = nullptr;
    QProgressBar* m_progressBar = nullptr;
    QBoxLayout* m_parametersRow = nullptr;
    QBoxLayout* m_parametersColumns = nullptr;
    QWidget* m_liveValues = nullptr;
    QPushButton* m_pushButtonStart = nullptr;
    QPushButton* m_pushButtonStop = nullptr;
    QPushButton* m_pushButtonClear = nullptr;
    QPushButton* m_pushButtonCalc = nullptr;
    QPushButton* m_pushButtonReadCoeff = nullptr;
    QPushButton* m_pushButtonWriteCoeff = nullptr;
    QPushButton* m_pushButtonHysteresisRead = nullptr;
    QPushButton* m_pushButtonHysteresisWrite = nullptr;
    QWidget* m_parameters = nullptr;

    unsigned m_saState = Finish;
    int m_saPoint = -1;
    int m_delayCounter = 0;
    int m_stabilizationCounter = 0;
    int m_measurementCounter = 0;
    QVector<float> m_temperatureSamples;
    QVector<float> m_pwmSamples;
    QVector<float> m_voltageSamples;
    QVector<float> m_levelSamples;
    QTimer* m_timer = nullptr;
    int m_stepInterval = StepInterval;
    // Replies of reads sent by an earlier run must not feed this one.
    quint64 m_runSerial = 0;
    // The signal level of the current tick, which the output voltage is computed from.
    quint64 m_tick = 0;
    quint64 m_levelTick = 0;
    int m_level = 0;
    // What each write in flight sent, with the values the tags held before it.
    QHash<const ModbusDriver::ModbusDriverCore::IModbusTransaction*, QVector<TagBaseManager::WrittenParameter>> m_sent;
    TagBaseManager::WriteVerifier* m_verifier = nullptr;
    // What each read-back queued in the verifier is about, oldest first.
    QVector<WriteKind> m_verifying;
};

} // namespace FlowMeter
