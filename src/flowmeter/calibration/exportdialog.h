#pragma once

#include "graduationsheet.h"

#include <QDialog>
#include <QSet>
#include <QStringList>
#include <QVariant>
#include <QVector>

class QDateTime;
class QTreeWidgetItem;

namespace DataBaseDriver {
namespace Internal {
class DataBaseConnection;
}
} // namespace DataBaseDriver

namespace FlowMeter {

namespace Ui {
class ExportDialog;
}

class CalibrationDataBase;

// Lists the calibrated BIVs and their stored results and writes each checked result into a spreadsheet of its
// own, filled from the calibration template, in a folder the user picks.
class ExportDialog : public QDialog {
    Q_OBJECT
public:
    using Connection = DataBaseDriver::Internal::DataBaseConnection;

    // Item data of a BIV (top level).
    enum DeviceRole { DeviceIdRole = Qt::UserRole, SerialNumberRole, DnRole, EnvironmentRole };
    // Item data of a result (second level); column 6 keeps the main point's index under Qt::UserRole.
    enum ResultRole { TypePointsRole = Qt::UserRole, DateRole, ResultDataRole };
    enum Column { KFactorColumn = 6, ColumnCount = 9 };

    ExportDialog(Connection* connection, const QString& exportPath, QWidget* parent = nullptr,
                 Qt::WindowFlags flags = Qt::WindowFlags());
    ~ExportDialog() override;

    // Runs the dialog modally; returns the export folder it ends with.
    static QString exportResults(Connection* connection, const QString& exportPath, QWidget* parent = nullptr,
                                 bool* accepted = nullptr);

    QString exportPath() const { return m_exportPath; }
    bool isExporting() const { return m_exporting; }

    // "<folder>/DN<dn>_<serial>_<environment>_D<date>.xlsx". The parts come from the database, so every
    // character that cannot stand in a file name, and every run of dots, becomes '_': the file always lands
    // in `folder`.
    static QString exportFileName(const QString& folder, const QString& dn, const QString& serialNumber,
                                  const QString& environment, const QString& date);

public slots:
    void on_pushButtonExport_clicked();
    void on_pushButtonExit_clicked();
    void selectionDevice();
    void onSelectionDevice(bool isOk, const QVector<QVector<QVariant>>& selectDataTable);
    void selectionDateCalib(int deviceId);
    void selectionDateCalib(bool isOk, const QVector<QVector<QVariant>>& selectDataTable);
    void onItemExpanded(QTreeWidgetItem* item);
    QTreeWidgetItem* searchDevice(int id) const;
    // Asks for the folder, then writes the checked results one per event-loop turn.
    void exportData(int countFileExport);

signals:
    // End of an export that got its folder: how many of the chosen results were written.
    void exportFinished(int exported, int count);

protected:
    // The dialog stays open while files are written, so an export is never cut off halfway.
    void reject() override;

private:
    struct Job {
        GraduationSheet::Identity identity;
        QString date;
        QString data;
    };
    enum Overwrite { Ask, OverwriteAll, KeepAll };

    QVector<Job> checkedResults() const;
    void exportNext();
    bool mayWrite(const QString& fileName);
    void finishExport();
    void setBusy(bool busy);
    void resizeColumns();

    Ui::ExportDialog* m_ui;
    CalibrationDataBase* m_db;
    QString m_exportPath;

    bool m_exporting = false;
    QVector<Job> m_jobs;
    int m_next = 0;
    int m_exported = 0;
    Overwrite m_overwrite = Ask;
    QSet<QString> m_written;
    QStringList m_failures;
};

} // namespace FlowMeter
