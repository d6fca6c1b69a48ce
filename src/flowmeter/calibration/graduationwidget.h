#pragma once

#include "calibrationsettings.h"
#include "graduationtable.h"

#include <QPointer>
#include <QTime>
#include <QVariant>
#include <QVector>
#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QProgressBar;
class QProgressIndicator;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace DataBaseDriver {
namespace Internal {
class DataBaseConnection;
}
} // namespace DataBaseDriver

namespace FlowMeter {

class CalibrationDataBase;
class CalibrationTableWriter;
class CalibrationWidget;
class DoubleSpinBoxDelegate;
class GraduationPlot;

// The "Flow" tab of the calibration page: the graduation table and its run point by point, the stored
// results, and what is done with a graduation (database, BIV, spreadsheets, plot).
class GraduationWidget : public QWidget {
    Q_OBJECT
public:
    enum State { Finish = 0, ChoosePoint = 1, WaitForRig = 2, Accumulate = 3 };
    enum TableIndex { CalibrationTableTab = 0, CalibrationResultsTab = 1 };
    static constexpr int AccumulateInterval = 1000;
    static constexpr int WaitInterval = 500;

    explicit GraduationWidget(CalibrationWidget* page);

    void setDataBaseConnection(DataBaseDriver::Internal::DataBaseConnection* connection);
    // Identity of the connected BIV: serial number, DN text and one-letter medium code.
    void setIdentity(const QString& serialNumber, const QString& dnText, const QString& environmentCode);
    QString serialNumber() const { return m_serialNumber; }
    QString dnText() const { return m_dnText; }
    QString environmentCode() const { return m_environmentCode; }

    CalibrationSettings settings() const { return m_settings; }
    // Takes over accepted settings: rebuilds the table and looks up the BIV under the profile.
    void applySettings(const CalibrationSettings& settings);

    unsigned state() const { return m_state; }
    int currentPoint() const { return m_currentPoint; }
    bool isFinished() const { return m_finished; }
    bool isRunning() const { return m_processTimer != nullptr; }
    int frequencySampleCount() const { return m_frequencySamples.size(); }
    int selectedResultId() const { return m_selectedResultId; }
    // Test hook: the re-arm intervals of accumulating and of waiting for the rig, in milliseconds.
    void setStepIntervals(int accumulateMs, int waitMs);

    GraduationTable graduationTable() const;
    // The stored result of a top-level item of the results tree.
    GraduationTable resultTable(const QTreeWidgetItem* item) const;

    // Rows of the calibration table kept in view at any window size (the Flow tab scrolls rather than hide them).
    static constexpr int kShownRows = 8;
    QTabWidget* tabWidgetFlow() const { return m_tabWidgetFlow; }
    QTableWidget* table() const { return m_table; }
    QTreeWidget* tree() const { return m_tree; }
    QRadioButton* kFactorButton(int row) const;
    GraduationPlot* plot() const { return m_plot; }
    CalibrationDataBase* database() const { return m_db; }
    CalibrationTableWriter* writer() const { return m_writer; }

public slots:
    void onPlay(bool checked = false);
    void onStop();
    void onStopMessage();
    void processCalibration();
    void readMeasurementVariables(bool monitor);
    void updateKf(int row);
    void updateKfNonLinear(int row);
    void itemChangedTable(QTableWidgetItem* item);
    void onClickedRadioButton();
    void updateTable();
    void clearTable();
    void on_checkBoxSelectAll_clicked(bool checked);
    void on_pushButtonSettings_clicked();
    void on_pushButtonSaveResult_clicked();
    void saveResultCalibration(bool update);
    void onSearchCalibrationResults(bool isOk, const QVector<QVector<QVariant>>& selectDataTable);
    void itemClicked(QTreeWidgetItem* item, int column);
    void on_pushButtonWrite_clicked();
    void on_pushButtonSaveFile_clicked();
    void on_pushButtonReadFile_clicked();
    void on_pushButtonReadFileQref_clicked();

signals:
    void launched();
    void stopped();
    void clearGraphicalData();

private slots:
    void onReadMeasurementVariables(bool result, QVector<quint16> data);
    void onSave(bool isOk);
    void notify(const QString& text, int type);

private:
    QWidget* createButtons();
    void fitTableRows();
    bool isSynchronised() const;
    void arm(int msec);
    void stepChoosePoint();
    void stepWaitForRig();
    void stepAccumulate();
    void endManualPoint();
    void endSynchronisedPoint();
    void setControlsRunning(bool running);
    void showStatistics();
    void setRowBackground(int row, int firstColumn, int lastColumn, const QColor& color);
    void setCell(int row, int column, const QString& text);
    QString cellText(int row, int column) const;
    // The flow in m³/h that row's point stands for.
    double pointFlow(int row) const;
    int mainRow() const;
    bool dn(double* value) const;
    void refreshPlot();
    QTreeWidgetItem* selectedResultItem() const;
    bool sourceTable(GraduationTable* table);

    CalibrationWidget* m_page;
    QTabWidget* m_tabWidgetFlow = nullptr;
    QTableWidget* m_table = nullptr;
    QTreeWidget* m_tree = nullptr;
    QButtonGroup* m_kFactorGroup = nullptr;
    DoubleSpinBoxDelegate* m_delegate = nullptr;
    GraduationPlot* m_plot = nullptr;
    QCheckBox* m_checkBoxSelectAll = nullptr;
    QPushButton* m_pushButtonSettings = nullptr;
    QPushButton* m_pushButtonStart = nullptr;
    QPushButton* m_pushButtonStop = nullptr;
    QPushButton* m_pushButtonSaveResult = nullptr;
    QPushButton* m_pushButtonWrite = nullptr;
    QPushButton* m_pushButtonSaveFile = nullptr;
    QPushButton* m_pushButtonReadFile = nullptr;
    QPushButton* m_pushButtonReadFileQref = nullptr;
    QProgressBar* m_progressBar = nullptr;
    QLabel* m_labelTimeValue = nullptr;
    QLabel* m_labelMessage = nullptr;
    QProgressIndicator* m_busy = nullptr;
    CalibrationDataBase* m_db = nullptr;
    CalibrationTableWriter* m_writer = nullptr;

    unsigned m_state = Finish;
    int m_currentPoint = 0;
    bool m_finished = false;
    QVector<float> m_frequencySamples;
    QVector<float> m_amplitudeSamples;
    QTime m_elapsed;
    QTimer* m_processTimer = nullptr;
    // Replies of reads issued for an earlier point (or run) are late and must not count for this one.
    quint64 m_pointSerial = 0;
    int m_accumulateInterval = AccumulateInterval;
    int m_waitInterval = WaitInterval;
    CalibrationSettings m_settings;
    QString m_serialNumber;
    QString m_dnText;
    QString m_environmentCode;
    int m_selectedResultId = 0;
};

} // namespace FlowMeter
