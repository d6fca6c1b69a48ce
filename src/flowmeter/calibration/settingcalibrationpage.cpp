/*
 * A wizard page that edits calibration settings: medium, measurement time, how the points are
 * given, and up to 16 points in a two-column V/Q table with one main row. On entry it shows the
 * wizard's settings; when a profile id exists, it also loads that profile from the database behind
 * a waiting cover. Every user edit rebuilds the settings through pageSettings() and hands them to
 * the wizard. Code that fills the controls blocks their signals so this does not happen early.
 * validatePage() then picks the next page: Finish when nothing changed from the loaded profile,
 * otherwise the user chooses whether to save.
 */
#include "settingcalibrationpage.h"

#include "calibrationdatabase.h"
#include "calibrationsettingswizard.h"
#include "doublespinboxdelegatepage.h"
#include "waitingcover.h"

#include <core/prompter.h>

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace FlowMeter {

namespace {
// The background that marks the main row, whose index is stored as pointKfactor.
const QColor mainPointColor(255, 202, 143);
constexpr int maximumPoints = 16; // the capacity of the BIV's calibration table
// Upper bound on the wizard height that changeWidgetSize() may request.
constexpr int maximumWizardHeight = 860;
} // namespace

SettingCalibrationPage::SettingCalibrationPage(CalibrationSettingsWizard* wizard)
    : QWizardPage(wizard)
    , m_wizard(wizard)
    , m_db(new CalibrationDataBase(this))
    , m_profile(new QLabel(this))
    , m_dn(new QLabel(this))
    , m_environment(new QComboBox(this))
    , m_time(new QTimeEdit(this))
    , m_typePoints(new QComboBox(this))
    , m_quantity(new QSpinBox(this))
    , m_table(new QTableWidget(this))
    , m_delegate(new DoubleSpinBoxDelegatePage(this))
    , m_cover(new WaitingCover(this))
    , m_nextId(CalibrationSettingsWizard::SaveSettings)
{
    setTitle(tr("Setting the calibration procedure parameters"));
    m_environment->setObjectName(QStringLiteral("comboBoxEnvironment"));
    m_time->setObjectName(QStringLiteral("timeEditMeasurement"));
    m_typePoints->setObjectName(QStringLiteral("comboBoxTypePoints"));
    m_quantity->setObjectName(QStringLiteral("spinBoxQuantity"));
    m_table->setObjectName(QStringLiteral("tableWidgetPoints"));

    m_environment->addItem(tr("Unknown"), int(CalibrationSettings::UnknownEnvironment));
    m_environment->addItem(tr("Liquid"), int(CalibrationSettings::Liquid));
    m_environment->addItem(tr("Gas"), int(CalibrationSettings::Gas));
    m_time->setDisplayFormat(QStringLiteral("mm:ss"));
    m_time->setTimeRange(QTime(0, 1, 0), QTime(1, 0, 0));
    m_typePoints->addItem(tr("V, m/c"), int(CalibrationSettings::VelocityPoints));
    m_typePoints->addItem(tr("Q, m³/h"), int(CalibrationSettings::FlowPoints));
    m_quantity->setRange(1, maximumPoints);
    m_table->setColumnCount(2);
    m_table->setHorizontalHeaderLabels({tr("Value (V, m/c)"), tr("Value (Q, m³/h)")});
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Cells are opened only by the double-click handler, which checks that the cell's column is
    // editable.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setItemDelegate(m_delegate);
    // Tab leaves the table for the wizard's buttons; arrows move between its cells.
    m_table->setTabKeyNavigation(false);

    auto* environment = new QGroupBox(tr("Environment Settings"), this);
    auto* environmentForm = new QFormLayout(environment);
    environmentForm->addRow(tr("Profile:"), m_profile);
    environmentForm->addRow(tr("Flow meter DN (BIV):"), m_dn);
    environmentForm->addRow(tr("Type of &medium to be measured:"), m_environment);
    environmentForm->addRow(tr("Measurement &time:"), m_time);
    auto* points = new QGroupBox(tr("Graduation points"), this);
    auto* pointsLayout = new QVBoxLayout(points);
    auto* pointsForm = new QFormLayout;
    pointsForm->addRow(tr("&Graduation points:"), m_typePoints);
    pointsForm->addRow(tr("&Quantity:"), m_quantity);
    pointsLayout->addLayout(pointsForm);
    pointsLayout->addWidget(m_table);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(environment);
    layout->addWidget(points, 1);

    m_db->setConnection(wizard->connection(), false);
    connect(m_db, &CalibrationDataBase::profileSettingsSelected, this,
            &SettingCalibrationPage::onSelectProfileSettings);
    connect(m_environment, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SettingCalibrationPage::settingsEdited);
    connect(m_time, &QTimeEdit::timeChanged, this, &SettingCalibrationPage::settingsEdited);
    connect(m_typePoints, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SettingCalibrationPage::onComboBoxTypePoints);
    connect(m_quantity, QOverload<int>::of(&QSpinBox::valueChanged), this, &SettingCalibrationPage::pointsCountChange);
    // Edits reach the wizard at once; programmatic fills avoid this path through QSignalBlocker.
    connect(m_table, &QTableWidget::itemChanged, this, &SettingCalibrationPage::settingsEdited);
    connect(m_table, &QTableWidget::itemClicked, this, &SettingCalibrationPage::on_tableWidgetItemClicked);
    connect(m_table, &QTableWidget::itemDoubleClicked, this, &SettingCalibrationPage::on_tableWidgetItemDoubleClicked);
}

void SettingCalibrationPage::initializePage()
{
    const CalibrationSettings settings = m_wizard->settings();
    setTitle(tr("Calibration settings") + QStringLiteral(": ") + settings.name());
    m_profile->setText(settings.name().isEmpty() ? tr("not available") : settings.name());
    m_dn->setText(m_wizard->dn() > 0 ? QString::number(m_wizard->dn()) : tr("not available"));
    m_delegate->setDn(m_wizard->dn());
    m_nextId = CalibrationSettingsWizard::SaveSettings;
    setCalibrationSettings(settings);
    // The profile arrives asynchronously; until the reply, the page shows the wizard's own
    // settings.
    if (m_wizard->profileId() > 0)
        selectProfileSettings();
}

void SettingCalibrationPage::selectProfileSettings()
{
    // While the cover is waiting, isComplete() is false, so announcing the change disables the
    // wizard's navigation until the reply stops the cover.
    m_cover->start();
    emit completeChanged();
    m_db->selectProfileSettings(m_wizard->profileId());
}

void SettingCalibrationPage::onSelectProfileSettings(bool isOk, const QVector<QVector<QVariant>>& selectDataTable)
{
    m_cover->stop();
    // On a failed or empty query the page keeps what it shows, but completeChanged is still
    // emitted so navigation is re-enabled.
    if (isOk && !selectDataTable.isEmpty()) {
        const CalibrationSettings loaded =
            CalibrationDataBase::settingsFromRow(selectDataTable.first(), m_wizard->settings().name());
        // The loaded profile becomes the baseline that validatePage() compares against, as well as
        // the current settings.
        m_wizard->setLoadedSettings(loaded);
        m_wizard->setSettings(loaded);
        setCalibrationSettings(loaded);
    }
    emit completeChanged();
}

void SettingCalibrationPage::setCalibrationSettings(const CalibrationSettings& settings)
{
    // Without these blockers, each setter would fire settingsEdited() and push a half-filled page
    // over the wizard's settings.
    const QSignalBlocker blockEnvironment(m_environment);
    const QSignalBlocker blockTime(m_time);
    const QSignalBlocker blockType(m_typePoints);
    const QSignalBlocker blockQuantity(m_quantity);
    const QSignalBlocker blockTable(m_table);
    // findData() gives -1 for an unknown stored value, and qMax turns that into the first entry.
    m_environment->setCurrentIndex(qMax(0, m_environment->findData(settings.typeEnvironment())));
    m_time->setTime(settings.measurementTime().isValid() ? settings.measurementTime() : m_time->minimumTime());
    m_typePoints->setCurrentIndex(qMax(0, m_typePoints->findData(settings.typePoints())));
    const QVector<CalibrationSettings::Point> points = settings.points();
    // At least one row is shown even when there are no points; 0 points gives one empty row.
    m_quantity->setValue(qMax(1, points.size()));
    m_table->clearContents();
    m_table->setRowCount(m_quantity->value());
    for (int row = 0; row < m_table->rowCount(); ++row) {
        m_table->setItem(row, 0, newItem());
        m_table->setItem(row, 1, newItem());
        if (row < points.size()) {
            DoubleSpinBoxDelegatePage::setCellValue(m_table->model(), m_table->model()->index(row, 0),
                                                    points.at(row).first);
            DoubleSpinBoxDelegatePage::setCellValue(m_table->model(), m_table->model()->index(row, 1),
                                                    points.at(row).second);
            // Stored values are kept exactly, not as rounded for display.
            m_table->item(row, 0)->setData(Qt::UserRole, points.at(row).first);
            m_table->item(row, 1)->setData(Qt::UserRole, points.at(row).second);
        }
    }
    // Keeps the main row inside the table; pointKfactor 5 with 3 rows gives row 2.
    m_mainRow = qBound(0, settings.pointKfactor(), m_table->rowCount() - 1);
    m_delegate->setTypePoints(m_typePoints->currentData().toInt());
    setEditableColumn();
    markMainPoint();
}

QTableWidgetItem* SettingCalibrationPage::newItem() const
{
    auto* item = new QTableWidgetItem;
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

void SettingCalibrationPage::onComboBoxTypePoints(int)
{
    m_delegate->setTypePoints(m_typePoints->currentData().toInt());
    setEditableColumn();
    settingsEdited();
}

// Only the column the points are given in is typed; the other one follows from it.
void SettingCalibrationPage::setEditableColumn()
{
    const QSignalBlocker block(m_table);
    // With flow points only column 1 (Q) is typed; with any other type only column 0 (V) is.
    const int editable = m_typePoints->currentData().toInt() == CalibrationSettings::FlowPoints ? 1 : 0;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        for (int column = 0; column < 2; ++column) {
            QTableWidgetItem* item = m_table->item(row, column);
            item->setFlags(column == editable ? item->flags() | Qt::ItemIsEditable
                                              : item->flags() & ~Qt::ItemIsEditable);
            // The derived column is drawn in the placeholder colour to show that it cannot be
            // edited.
            item->setForeground(column == editable ? palette().text() : palette().placeholderText());
        }
    }
}

void SettingCalibrationPage::pointsCountChange(int points)
{
    // Only rows beyond the old count need new items; shrinking simply drops the trailing rows.
    const int oldCount = m_table->rowCount();
    {
        const QSignalBlocker block(m_table);
        m_table->setRowCount(points);
        for (int row = oldCount; row < points; ++row) {
            m_table->setItem(row, 0, newItem());
            m_table->setItem(row, 1, newItem());
        }
    }
    // If the main row was removed, the last row becomes main; for example, main row 4 with the
    // count cut to 3 gives row 2.
    m_mainRow = qMin(m_mainRow, points - 1);
    setEditableColumn();
    markMainPoint();
    settingsEdited();
    if (isVisible())
        changeWidgetSize(m_wizard->size());
}

void SettingCalibrationPage::changeWidgetSize(const QSize& size)
{
    // The height the rows need minus what the viewport has. For example, 10 rows of 30 px in a 240
    // px viewport miss 60 px, so the wizard asks for 60 px more, capped at 860.
    const int missing =
        m_table->rowCount() * m_table->verticalHeader()->defaultSectionSize() - m_table->viewport()->height();
    if (missing > 0)
        emit sizeRequested(QSize(size.width(), qMin(size.height() + missing, maximumWizardHeight)));
}

void SettingCalibrationPage::on_tableWidgetItemClicked(QTableWidgetItem* item)
{
    // A single click on any cell makes its row the main point.
    m_mainRow = item->row();
    markMainPoint();
    settingsEdited();
}

void SettingCalibrationPage::on_tableWidgetItemDoubleClicked(QTableWidgetItem* item)
{
    if (item->flags() & Qt::ItemIsEditable)
        m_table->editItem(item);
}

void SettingCalibrationPage::markMainPoint()
{
    const QSignalBlocker block(m_table);
    for (int row = 0; row < m_table->rowCount(); ++row) {
        for (int column = 0; column < 2; ++column)
            m_table->item(row, column)->setBackground(row == m_mainRow ? QBrush(mainPointColor) : QBrush());
    }
}

CalibrationSettings SettingCalibrationPage::pageSettings() const
{
    CalibrationSettings settings;
    settings.setName(m_wizard->settings().name());
    settings.setDn(m_wizard->dn());
    settings.setTypeEnvironment(m_environment->currentData().toInt());
    settings.setTypePoints(m_typePoints->currentData().toInt());
    settings.setMeasurementTime(m_time->time());
    QVector<CalibrationSettings::Point> points;
    int mainPoint = 0;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        // Values come from Qt::UserRole, not from the displayed text, so rounding for display
        // never reaches the saved points.
        const QVariant v = m_table->item(row, 0)->data(Qt::UserRole);
        const QVariant q = m_table->item(row, 1)->data(Qt::UserRole);
        if (!v.isValid() || !q.isValid())
            continue; // a point needs both values
        // The main index counts only the kept points. If rows 0 and 2 are complete, row 1 lacks Q,
        // and row 2 is main, then mainPoint is 1. If the main row itself is incomplete, mainPoint
        // stays 0.
        if (row == m_mainRow)
            mainPoint = points.size();
        points.append({v.toDouble(), q.toDouble()});
    }
    settings.setPoints(points);
    settings.setPointKfactor(mainPoint);
    return settings;
}

void SettingCalibrationPage::settingsEdited()
{
    m_wizard->setSettings(pageSettings());
    emit completeChanged();
}

bool SettingCalibrationPage::isComplete() const
{
    // Navigation is blocked only while the profile query is outstanding.
    return !m_cover->isWaiting();
}

bool SettingCalibrationPage::validatePage()
{
    const CalibrationSettings settings = pageSettings();
    // Invalid settings keep the user on this page.
    if (!settings.isValid()) {
        Core::tell(this, tr("Information"), tr("Make the settings!"));
        return false;
    }
    m_wizard->setSettings(settings);
    const CalibrationSettings loaded = m_wizard->loadedSettings();
    // Settings identical to the loaded profile need no saving, so the wizard goes straight to
    // Finish.
    if (loaded.isValid() && loaded == settings) {
        m_nextId = CalibrationSettingsWizard::Finish;
        return true;
    }
    // Return answers OK: a key pressed out of habit must not drop the settings silently.
    const QMessageBox::StandardButton answer = Core::Prompter::instance()->message(
        this, QMessageBox::Information, tr("Information"), tr("The settings have been changed!\nSave the changes?"),
        QMessageBox::Ok | QMessageBox::No, QMessageBox::Ok);
    // Ok leads to the save page, and No finishes without saving.
    if (answer == QMessageBox::Ok)
        m_nextId = CalibrationSettingsWizard::SaveSettings;
    else if (answer == QMessageBox::No)
        m_nextId = CalibrationSettingsWizard::Finish;
    else
        return false; // the question was closed: stay here
    return true;
}

} // namespace FlowMeter
