/*
 * Export dialog that fills a tree of BIVs and their stored calibration results from the database,
 * then writes the checked results to spreadsheets. Device rows arrive through devicesSelected, and
 * each device then asks for its results. These arrive through calibrationResultsSelected and are
 * hung under the device found by its id, with one child per graduation point. An export picks a
 * folder, copies the checked results into m_jobs and writes one file per event-loop turn through
 * exportNext. exportNext asks before replacing existing files and collects failures, and
 * finishExport reports the outcome and resets the state. While m_exporting is set, both buttons
 * are disabled and reject does nothing.
 */
#include "exportdialog.h"
#include "ui_exportdialog.h"

#include "calibrationdatabase.h"
#include "calibrationresultdata.h"
#include "graduationtable.h"

#include <core/prompter.h>
#include <databasedriver/idatabasetransaction.h>

#include <QColor>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>

using DataBaseDriver::Internal::IDataBaseTransaction;

namespace FlowMeter {

namespace {
// Background of the main point's row and of each result's K-factor cell.
const QColor mainPointColor(255, 202, 143);
// Failures named in the final notice; the rest are counted.
const int listedFailures = 5;

// One part of a file name taken from the database: nothing in it may leave the folder or be refused by the
// file system.
QString fileNamePart(const QString& text)
{
    // Each control character, DEL and file-system reserved character becomes '_'. For example,
    // "a/b:c" gives "a_b_c" and "..\x" gives "__x".
    QString part;
    for (const QChar c : text)
        part += c.unicode() < 0x20 || c.unicode() == 0x7f || QStringLiteral("/\\:*?\"<>|").contains(c)
                    ? QLatin1Char('_')
                    : c;
    // Built once. A run of two or more dots becomes a single '_', so no part can step out of the
    // folder; a single dot is kept.
    static const QRegularExpression dots(QStringLiteral("\\.{2,}"));
    return part.replace(dots, QStringLiteral("_"));
}
} // namespace

ExportDialog::ExportDialog(Connection* connection, const QString& exportPath, QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , m_ui(new Ui::ExportDialog)
    , m_db(new CalibrationDataBase(this))
    , m_exportPath(exportPath)
{
    m_ui->setupUi(this);
    m_ui->treeWidget->setHeaderLabels(
        {tr("BIV/Date/Point, m³/h"), tr("Stream velocity, m/s"), tr("Reference flow rate, m³/h"), tr("Frequency, Hz"),
         tr("STD, Hz"), tr("Coefficient of variation, %"), tr("K-factor"), tr("Nonlinearity"), tr("Amplitude, mV")});
    // Export stays disabled until at least one result has been listed under a device.
    m_ui->pushButtonExport->setEnabled(false);
    m_ui->progressBar->setValue(0);
    m_ui->progressBar->hide();

    // The dialog only reads: the calibration page makes the tables.
    m_db->setConnection(connection, false);
    connect(m_db, &CalibrationDataBase::devicesSelected, this, &ExportDialog::onSelectionDevice);
    connect(m_db, &CalibrationDataBase::calibrationResultsSelected, this,
            QOverload<bool, const QVector<QVector<QVariant>>&>::of(&ExportDialog::selectionDateCalib));
    connect(m_ui->treeWidget, &QTreeWidget::itemExpanded, this, &ExportDialog::onItemExpanded);
    // The tree fills in through the slots connected above: first the devices, then each device's
    // results.
    selectionDevice();
}

ExportDialog::~ExportDialog()
{
    delete m_ui;
}

QString ExportDialog::exportResults(Connection* connection, const QString& exportPath, QWidget* parent, bool* accepted)
{
    ExportDialog dialog(connection, exportPath, parent);
    const int result = Core::Prompter::instance()->exec(&dialog);
    if (accepted)
        *accepted = result == QDialog::Accepted;
    // The folder is returned whether or not the dialog was accepted. After an export that got a
    // folder, it is the folder that was picked.
    return dialog.exportPath();
}

QString ExportDialog::exportFileName(const QString& folder, const QString& dn, const QString& serialNumber,
                                     const QString& environment, const QString& date)
{
    // A stored time such as "yyyy-MM-dd hh:mm:ss" becomes "yyyyMMdd_hhmmss". Text in any other
    // form is kept as it is and only cleaned.
    const QDateTime dateTime = QDateTime::fromString(date, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    const QString dateText = dateTime.isValid() ? dateTime.toString(QStringLiteral("yyyyMMdd_hhmmss")) : date;
    // Only the parts are cleaned; the folder is used as given.
    return folder +
           QStringLiteral("/DN%1_%2_%3_D%4.xlsx")
               .arg(fileNamePart(dn), fileNamePart(serialNumber), fileNamePart(environment), fileNamePart(dateText));
}

void ExportDialog::on_pushButtonExport_clicked()
{
    const int count = checkedResults().size();
    // With nothing checked, no folder is asked for.
    if (count == 0) {
        Core::tell(this, tr("Warning"), tr("Select the data to export"), QMessageBox::Warning);
        return;
    }
    exportData(count);
}

void ExportDialog::on_pushButtonExit_clicked()
{
    close();
}

void ExportDialog::reject()
{
    if (!m_exporting)
        QDialog::reject();
}

void ExportDialog::selectionDevice()
{
    m_db->selectionTableDevice();
}

void ExportDialog::onSelectionDevice(bool isOk, const QVector<QVector<QVariant>>& selectDataTable)
{
    if (!isOk)
        return;
    for (const QVector<QVariant>& row : selectDataTable) {
        if (row.isEmpty())
            continue;
        // Row layout: column 0 is the id, column 2 the serial number, column 3 the DN and column 4
        // the environment.
        const int id = row.value(0).toInt();
        // Serial numbers and DN are kept as stored: "DN50" or "0042/7" are not numbers.
        const QString serialNumber = IDataBaseTransaction::stringPreparation(row.value(2).toString());
        const QString dn = IDataBaseTransaction::stringPreparation(row.value(3).toString());
        auto* device = new QTreeWidgetItem(m_ui->treeWidget);
        device->setText(0, tr("S/N: %1 DN: %2").arg(serialNumber, dn));
        device->setData(0, DeviceIdRole, id);
        device->setData(0, SerialNumberRole, serialNumber);
        device->setData(0, DnRole, dn);
        device->setData(0, EnvironmentRole, IDataBaseTransaction::stringPreparation(row.value(4).toString()));
        // With auto-tristate, the device's check state follows its results: it is checked,
        // unchecked or partly checked.
        device->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
        device->setCheckState(0, Qt::Checked);
        // One result query per device, made after its item exists so that searchDevice can find
        // it.
        selectionDateCalib(id);
    }
    resizeColumns();
}

void ExportDialog::selectionDateCalib(int deviceId)
{
    m_db->searchCalibrationResults(deviceId);
}

void ExportDialog::selectionDateCalib(bool isOk, const QVector<QVector<QVariant>>& selectDataTable)
{
    // A failed or empty query only resizes the columns.
    if (isOk && !selectDataTable.isEmpty()) {
        for (const QVector<QVariant>& row : selectDataTable) {
            // Column 1 holds the device id; results of a device not in the tree are dropped.
            QTreeWidgetItem* device = row.isEmpty() ? nullptr : searchDevice(row.value(1).toInt());
            if (!device)
                continue;
            const QString data = IDataBaseTransaction::stringPreparation(row.value(3).toString());
            CalibrationResultData result;
            QString error;
            // Result data that does not parse is left out of the tree, so it can never be
            // exported.
            if (!result.parse(data, &error))
                continue;
            const QString date = row.value(2).toString();
            auto* item = new QTreeWidgetItem(device);
            item->setText(0, tr("Date: %1 Points, %2").arg(date, result.typePoints().trimmed()));
            item->setData(0, TypePointsRole, result.typePoints());
            item->setData(0, DateRole, date);
            item->setData(0, ResultDataRole, data);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(0, Qt::Checked);
            if (result.kFactor().isValid())
                item->setText(KFactorColumn, QString::number(result.kFactor().toDouble(), 'f', 4));
            // The main point's index is stored even when there is no valid K-factor to show.
            item->setData(KFactorColumn, Qt::UserRole, result.kFactorIdx());
            item->setBackground(KFactorColumn, mainPointColor);

            const GraduationTable points = GraduationTable::fromResult(result);
            // Tree columns of the graduation table's columns: amplitude goes last.
            static const int treeColumn[GraduationTable::ColumnCount] = {0, 1, 2, 3, 4, 5, 8, 6, 7};
            for (int i = 0; i < points.rows.size(); ++i) {
                auto* point = new QTreeWidgetItem(item);
                point->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                for (int column = 0; column < GraduationTable::ColumnCount; ++column) {
                    point->setText(treeColumn[column], points.cell(i, column));
                    point->setTextAlignment(treeColumn[column], Qt::AlignCenter);
                    // The main point is highlighted across every cell of its row.
                    if (i == points.mainRow)
                        point->setBackground(treeColumn[column], mainPointColor);
                }
            }
            // A result being listed while an export runs must not re-enable the button that
            // setBusy disabled.
            if (!m_exporting)
                m_ui->pushButtonExport->setEnabled(true);
        }
    }
    resizeColumns();
}

void ExportDialog::onItemExpanded(QTreeWidgetItem*)
{
    resizeColumns();
}

QTreeWidgetItem* ExportDialog::searchDevice(int id) const
{
    for (int i = 0; i < m_ui->treeWidget->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_ui->treeWidget->topLevelItem(i);
        // Returns the first device with the id; ids are compared as integers.
        if (item->data(0, DeviceIdRole).toInt() == id)
            return item;
    }
    return nullptr;
}

QVector<ExportDialog::Job> ExportDialog::checkedResults() const
{
    QVector<Job> jobs;
    for (int i = 0; i < m_ui->treeWidget->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* device = m_ui->treeWidget->topLevelItem(i);
        // Partly checked devices are kept, and only their checked results are taken.
        if (device->checkState(0) == Qt::Unchecked)
            continue;
        // Every job of a device shares this identity, which also names its file.
        const GraduationSheet::Identity identity{device->data(0, SerialNumberRole).toString(),
                                                 device->data(0, DnRole).toString(),
                                                 device->data(0, EnvironmentRole).toString()};
        for (int r = 0; r < device->childCount(); ++r) {
            const QTreeWidgetItem* result = device->child(r);
            if (result->checkState(0) == Qt::Checked)
                jobs.append(
                    {identity, result->data(0, DateRole).toString(), result->data(0, ResultDataRole).toString()});
        }
    }
    return jobs;
}

void ExportDialog::exportData(int countFileExport)
{
    if (countFileExport <= 0)
        return;
    m_exporting = true;
    // The buttons are disabled before the folder dialog, so the busy state covers the whole
    // export.
    setBusy(true);
    m_ui->progressBar->setRange(0, countFileExport);
    m_ui->progressBar->setValue(0);
    m_ui->progressBar->show();
    if (m_exportPath.isEmpty())
        m_exportPath = QDir::currentPath();
    const QString folder = Core::Prompter::instance()->existingDirectory(
        this, tr("Select the folder to export the data to"), m_exportPath);
    // A cancelled choice is no folder: nothing is written and the last folder is kept.
    if (folder.isEmpty()) {
        m_ui->progressBar->setRange(0, 0);
        m_ui->progressBar->setValue(0);
        m_ui->progressBar->hide();
        m_exporting = false;
        setBusy(false);
        return;
    }
    m_exportPath = folder;
    // The checked results are copied now, so later changes to the tree do not affect the running
    // export.
    m_jobs = checkedResults();
    m_next = 0;
    m_exported = 0;
    // A "to all" answer lasts only for one export.
    m_overwrite = Ask;
    m_written.clear();
    m_failures.clear();
    // Each file is written in its own event-loop turn, so the dialog repaints the progress bar
    // between files.
    QTimer::singleShot(0, this, &ExportDialog::exportNext);
}

void ExportDialog::exportNext()
{
    if (m_next >= m_jobs.size()) {
        finishExport();
        return;
    }
    // m_next is advanced before writing, so each job runs exactly once.
    const Job job = m_jobs.at(m_next++);
    const QString fileName = exportFileName(m_exportPath, job.identity.dn, job.identity.serialNumber,
                                            job.identity.environmentCode, job.date);
    if (mayWrite(fileName)) {
        CalibrationResultData result;
        QString error;
        // The parse result is not checked here: only results that parsed when listed are in the
        // tree.
        result.parse(job.data, &error);
        if (GraduationSheet::save(GraduationSheet::templatePath(), fileName, job.identity,
                                  GraduationTable::fromResult(result), &error)) {
            ++m_exported;
            m_written.insert(fileName);
        } else {
            // Failure lines give the bare file name, without the folder.
            m_failures << QStringLiteral("%1: %2").arg(QFileInfo(fileName).fileName(), error);
        }
    } else {
        m_failures << tr("%1: the file that was there is kept.").arg(QFileInfo(fileName).fileName());
    }
    // Written, failed and kept files all advance the bar, so it ends at the job count.
    m_ui->progressBar->setValue(m_ui->progressBar->value() + 1);
    QTimer::singleShot(0, this, &ExportDialog::exportNext);
}

bool ExportDialog::mayWrite(const QString& fileName)
{
    // Results of one BIV saved in the same second share a name; the later one replaces the earlier.
    if (!QFileInfo::exists(fileName) || m_written.contains(fileName) || m_overwrite == OverwriteAll)
        return true;
    if (m_overwrite == KeepAll)
        return false;
    const QMessageBox::StandardButton answer = Core::Prompter::instance()->message(
        this, QMessageBox::Question, tr("Attention!"),
        tr("The file %1 already exists. Replace it?").arg(QDir::toNativeSeparators(fileName)),
        QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::No | QMessageBox::NoToAll, QMessageBox::No);
    if (answer == QMessageBox::YesToAll)
        m_overwrite = OverwriteAll;
    else if (answer == QMessageBox::NoToAll)
        m_overwrite = KeepAll;
    // No and NoToAll keep the file; the caller records it as a failure.
    return answer == QMessageBox::Yes || answer == QMessageBox::YesToAll;
}

void ExportDialog::finishExport()
{
    const int count = m_jobs.size();
    // Success is reported only when every job was written.
    if (m_exported == count) {
        Core::tell(this, tr("Information"), tr("Data exported successfully!"));
    } else {
        // Eight failures, for example, show five lines plus "... and 3 more.".
        QStringList lines = m_failures.mid(0, listedFailures);
        if (m_failures.size() > listedFailures)
            lines << tr("... and %n more.", nullptr, m_failures.size() - listedFailures);
        Core::tell(this, tr("Warning"),
                   tr("Not all data was exported successfully!") + QStringLiteral("\n\n") +
                       tr("%1 of %2 files written.").arg(m_exported).arg(count) + QLatin1Char('\n') +
                       lines.join(QLatin1Char('\n')),
                   QMessageBox::Warning);
    }
    // The bar is reset before hiding, so the next export starts from an empty bar.
    m_ui->progressBar->setRange(0, 0);
    m_ui->progressBar->setValue(0);
    m_ui->progressBar->hide();
    m_exporting = false;
    m_jobs.clear();
    setBusy(false);
    // Emitted after the state is reset, with the counts of this export; m_exported keeps its value
    // until the next export.
    emit exportFinished(m_exported, count);
}

void ExportDialog::setBusy(bool busy)
{
    // Both buttons follow the busy state together; leaving busy re-enables Export even if no
    // result is checked.
    m_ui->pushButtonExport->setEnabled(!busy);
    m_ui->pushButtonExit->setEnabled(!busy);
}

void ExportDialog::resizeColumns()
{
    // All nine columns are resized, including those of collapsed branches.
    for (int column = 0; column < ColumnCount; ++column)
        m_ui->treeWidget->resizeColumnToContents(column);
}

} // namespace FlowMeter
