/*
 * Runs the Flow page of calibration: a table of points built from CalibrationSettings, a plot of
 * that table and of a chosen stored result, and a tree of results loaded from the calibration
 * database. A run is a state machine stepped by one single-shot timer. ChoosePoint picks a row,
 * WaitForRig (synchronised mode only) waits for the rig's sync level, Accumulate collects Modbus
 * reads of frequency and amplitude, and Finish stops. Each step re-arms the timer through arm, and
 * onStop deletes the timer, which turns every later step and every late sample into a no-op.
 * GraduationTable carries the table's texts to the database, the spreadsheet, the BIV writer and
 * the plot.
 */
#include "graduationwidget.h"

#include "calibrationdatabase.h"
#include "calibrationresultdata.h"
#include "calibrationsettingswizard.h"
#include "calibrationtablewriter.h"
#include "calibrationwidget.h"
#include "doublespinboxdelegate.h"
#include "doublespinboxdelegatepage.h"
#include "graduationmath.h"
#include "graduationplot.h"
#include "graduationsheet.h"
#include "livemonitor.h"
#include "syncwatcher.h"

#include <core/prompter.h>
#include <modbusdriver/imodbustransaction.h>
#include <modbusdriver/modbusconnection.h>
#include <osdnotification/osdnotificationplugin.h>
#include <osdnotification/qosdnotification.h>
#include <tagbasemanager/basetag.h>
#include <tagbasemanager/tag.h>
#include <widgets/qprogressindicator.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace FlowMeter {

using ModbusDriver::ModbusDriverCore::IModbusTransaction;

namespace {
const int ColumnCount = GraduationTable::ColumnCount;
// Item-data roles. MeasuredRole sits on each row's point item and marks it as measured in the
// current run; the other three sit on column 0 of a result's top tree item.
const int MeasuredRole = Qt::UserRole;
const int ResultIdRole = Qt::UserRole + 1;
const int TypePointsRole = Qt::UserRole + 2;
const int ResultDataRole = Qt::UserRole + 3;
// Same value as mainPointColor in graduationsheet.cpp, so the main point has one fill in the
// table, the tree and the sheet.
const QColor mainColor(255, 202, 143);
const QColor accumulatingColor(255, 255, 171);
const QColor measuredColor(166, 255, 170);
const Qt::WindowFlags dialogFlags =
    Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint | Qt::MSWindowsFixedSizeDialogHint;

// These are functions rather than constants, so tr runs at each call and follows the translator
// installed at that moment.
QString information()
{
    return GraduationWidget::tr("Information");
}
QString warning()
{
    return GraduationWidget::tr("Warning");
}
QString attention()
{
    return GraduationWidget::tr("Attention");
}
} // namespace

GraduationWidget::GraduationWidget(CalibrationWidget* page)
    : QWidget(page)
    , m_page(page)
{
    setObjectName(QStringLiteral("GraduationWidget"));
    // Database replies arrive as signals: a result search fills the tree, and a save reports
    // through onSave.
    m_db = new CalibrationDataBase(this);
    connect(m_db, &CalibrationDataBase::calibrationResultsSelected, this,
            &GraduationWidget::onSearchCalibrationResults);
    connect(m_db, &CalibrationDataBase::resultSaved, this, &GraduationWidget::onSave);
    m_writer = new CalibrationTableWriter(this);
    // Writer messages reach the user as on-screen notifications through notify.
    connect(m_writer, &CalibrationTableWriter::notice, this, &GraduationWidget::notify);

    // Created in the order they are seen, which is the order Tab visits them: buttons, tabs, table, results.
    QWidget* buttons = createButtons();
    m_tabWidgetFlow = new QTabWidget(this);
    m_tabWidgetFlow->setObjectName(QStringLiteral("tabWidgetFlow"));
    m_table = new QTableWidget(0, ColumnCount, this);
    m_table->setObjectName(QStringLiteral("tableWidgetManualCalibration"));
    // Labels follow the GraduationTable::Column order, so a table column index is also a
    // GraduationTable column.
    m_table->setHorizontalHeaderLabels({tr("Points, m/c"), tr("Stream velocity, m/s"), tr("Reference flow rate, m³/h"),
                                        tr("Frequency, Hz"), tr("STD, Hz"), tr("Coefficient of variation, %"),
                                        tr("Amplitude, mV"), tr("K-factor"), tr("Nonlinearity, %")});
    // Stretched, so that the K-factor buttons (cell widgets, unseen by ResizeToContents) stay in view.
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->horizontalHeader()->setMinimumSectionSize(70);

    m_delegate = new DoubleSpinBoxDelegate(m_table);
    // Only DoubleSpinBoxDelegate::FlowColumn is edited through the delegate; rows are built with
    // every other value column read-only.
    m_table->setItemDelegateForColumn(DoubleSpinBoxDelegate::FlowColumn, m_delegate);
    // Holds one radio button per row in the K-factor column. QButtonGroup is exclusive by default,
    // so at most one row is the main point.
    m_kFactorGroup = new QButtonGroup(this);
    // Any item edit recomputes and redraws. Code that fills many cells blocks the table's signals
    // so this does not run once per cell.
    connect(m_table, &QTableWidget::itemChanged, this, &GraduationWidget::itemChangedTable);

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("treeWidgetCalibrationResult"));
    m_tree->setColumnCount(ColumnCount);
    // The tree puts K-factor, Nonlinearity and Amplitude in a different order from the table;
    // onSearchCalibrationResults maps columns through treeColumn.
    m_tree->setHeaderLabels({tr("BIV/DN/Date/Point"), tr("Stream velocity, m/s"), tr("Reference flow rate, m³/h"),
                             tr("Frequency, Hz"), tr("STD, Hz"), tr("Coefficient of variation, %"), tr("K-factor"),
                             tr("Nonlinearity, %"), tr("Amplitude, mV")});
    connect(m_tree, &QTreeWidget::itemClicked, this, &GraduationWidget::itemClicked);

    m_tabWidgetFlow->addTab(m_table, tr("Calibration table"));
    m_tabWidgetFlow->addTab(m_tree, tr("Calibration results"));

    m_plot = new GraduationPlot(this);
    m_plot->setObjectName(QStringLiteral("graduationPlot"));
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("splitterFlow"));
    splitter->addWidget(m_tabWidgetFlow);
    splitter->addWidget(m_plot);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    splitter->setCollapsible(0, false);
    // Needs both the table and the tab widget to exist, since it sizes the tab widget from the
    // table's header and rows.
    fitTableRows();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buttons);
    layout->addWidget(splitter, 1);
    // Tab leaves the table for the next control; arrows move between its cells.
    m_table->setTabKeyNavigation(false);
}

// A rig run has up to a dozen points: the table always shows eight rows at once, however little height the
// docks leave; the Flow tab scrolls instead, and the plot below takes what is left.
void GraduationWidget::fitTableRows()
{
    QHeaderView* rows = m_table->verticalHeader();
    // Row height is one text line plus 6 px, at least 22 px: a 16 px font gives 22 and a 20 px
    // font gives 26.
    rows->setDefaultSectionSize(qMax(m_table->fontMetrics().height() + 6, 22));
    // Long titles ("Coefficient of variation, %") wrap onto three lines instead of being cut on a laptop screen.
    QHeaderView* columns = m_table->horizontalHeader();
    columns->setDefaultAlignment(Qt::AlignCenter | Qt::Alignment(int(Qt::TextWordWrap)));
    columns->setMinimumHeight(3 * m_table->fontMetrics().lineSpacing() + 6);
    // Adds up the header, kShownRows rows, the horizontal scroll bar and both frame edges. The tab
    // bar is added below, so the tab widget, not the splitter, refuses to shrink under this
    // height.
    const int table = qMax(columns->sizeHint().height(), columns->minimumHeight()) +
                      kShownRows * rows->defaultSectionSize() + m_table->horizontalScrollBar()->sizeHint().height() +
                      2 * m_table->frameWidth();
    m_tabWidgetFlow->setMinimumHeight(table + m_tabWidgetFlow->tabBar()->sizeHint().height() + 4);
}

QWidget* GraduationWidget::createButtons()
{
    auto* box = new QWidget(this);
    // Buttons are parented to the box so the grid below can lay them out, and each gets an object
    // name for findChild and style sheets.
    auto makeButton = [box](const QString& text, const char* name) {
        auto* button = new QPushButton(text, box);
        button->setObjectName(QLatin1String(name));
        return button;
    };
    m_pushButtonSettings = makeButton(tr("&Settings"), "pushButtonSettings");
    m_pushButtonStart = makeButton(tr("S&tart"), "pushButtonStart");
    m_pushButtonStop = makeButton(tr("St&op"), "pushButtonStop");
    m_checkBoxSelectAll = new QCheckBox(tr("Select &all"), box);
    m_checkBoxSelectAll->setObjectName(QStringLiteral("checkBoxSelectAll"));
    m_checkBoxSelectAll->setChecked(true);
    m_pushButtonSaveResult = makeButton(tr("Save to data&base"), "pushButtonSaveResult");
    m_pushButtonWrite = makeButton(tr("&Write BIV"), "pushButtonWrite");
    m_pushButtonWrite->setToolTip(
        tr("Recording pairs of vortex frequency and volume flow values in the \"Calibration\" table in BIV."));
    m_pushButtonSaveFile = makeButton(tr("Save to f&ile"), "pushButtonSaveFile");
    m_pushButtonReadFile = makeButton(tr("&Read from file"), "pushButtonReadFile");
    m_pushButtonReadFileQref = makeButton(tr("Reading from the &CS"), "pushButtonReadFileQref");
    // Stop is enabled only through setControlsRunning(true) when a run starts.
    m_pushButtonStop->setEnabled(false);

    connect(m_pushButtonSettings, &QPushButton::clicked, this, &GraduationWidget::on_pushButtonSettings_clicked);
    connect(m_pushButtonStart, &QPushButton::clicked, this, &GraduationWidget::onPlay);
    connect(m_pushButtonStop, &QPushButton::clicked, this, &GraduationWidget::onStopMessage);
    connect(m_pushButtonSaveResult, &QPushButton::clicked, this, &GraduationWidget::on_pushButtonSaveResult_clicked);
    connect(m_pushButtonWrite, &QPushButton::clicked, this, &GraduationWidget::on_pushButtonWrite_clicked);
    connect(m_pushButtonSaveFile, &QPushButton::clicked, this, &GraduationWidget::on_pushButtonSaveFile_clicked);
    connect(m_pushButtonReadFile, &QPushButton::clicked, this, &GraduationWidget::on_pushButtonReadFile_clicked);
    connect(m_pushButtonReadFileQref, &QPushButton::clicked, this,
            &GraduationWidget::on_pushButtonReadFileQref_clicked);
    connect(m_checkBoxSelectAll, &QCheckBox::clicked, this, &GraduationWidget::on_checkBoxSelectAll_clicked);

    m_progressBar = new QProgressBar(box);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setVisible(false);
    m_labelTimeValue = new QLabel(QStringLiteral("0"), box);
    m_labelTimeValue->setObjectName(QStringLiteral("labelTimeValue"));
    m_labelMessage = new QLabel(box);
    m_labelMessage->setObjectName(QStringLiteral("labelMessage"));
    m_labelMessage->setVisible(false);
    m_busy = new QProgressIndicator(box);
    m_busy->setObjectName(QStringLiteral("progressIndicator"));
    m_busy->setVisible(false);

    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    int column = 0;
    // Row 0 holds the run controls and status, with stretch after the message label pushing them
    // left. Row 1 holds the five data buttons, with the progress bar over the next four columns.
    for (QWidget* w : {static_cast<QWidget*>(m_pushButtonSettings), static_cast<QWidget*>(m_pushButtonStart),
                       static_cast<QWidget*>(m_pushButtonStop), static_cast<QWidget*>(m_checkBoxSelectAll)})
        grid->addWidget(w, 0, column++);
    grid->addWidget(new QLabel(tr("Time, s"), box), 0, column++);
    grid->addWidget(m_labelTimeValue, 0, column++);
    grid->addWidget(m_busy, 0, column++);
    grid->addWidget(m_labelMessage, 0, column++);
    grid->setColumnStretch(column, 1);
    column = 0;
    for (QPushButton* b : {m_pushButtonSaveResult, m_pushButtonWrite, m_pushButtonSaveFile, m_pushButtonReadFile,
                           m_pushButtonReadFileQref})
        grid->addWidget(b, 1, column++);
    grid->addWidget(m_progressBar, 1, column, 1, 4);
    return box;
}

void GraduationWidget::setDataBaseConnection(DataBaseDriver::Internal::DataBaseConnection* connection)
{
    m_db->setConnection(connection);
}

// The identity is passed on to the database, so saves and searches use this device. A DN that is
// not a number gives the delegate 0.
void GraduationWidget::setIdentity(const QString& serialNumber, const QString& dnText, const QString& environmentCode)
{
    m_serialNumber = serialNumber;
    m_dnText = dnText;
    m_environmentCode = environmentCode;
    m_db->setDevice(serialNumber, dnText, environmentCode);
    double value = 0;
    m_delegate->setDn(dn(&value) ? value : 0.0);
}

// Both values are in milliseconds: accumulateMs is the delay between Accumulate ticks, and waitMs
// the delay between polls of the rig while waiting.
void GraduationWidget::setStepIntervals(int accumulateMs, int waitMs)
{
    m_accumulateInterval = accumulateMs;
    m_waitInterval = waitMs;
}

// The DN text is trimmed first, so " 50 " reads as 50; *value is left untouched on failure.
bool GraduationWidget::dn(double* value) const
{
    bool ok = false;
    const double v = m_dnText.trimmed().toDouble(&ok);
    if (ok)
        *value = v;
    return ok;
}

// Read from the page each time. setControlsRunning disables that group box during a run, so the
// answer cannot change mid-run.
bool GraduationWidget::isSynchronised() const
{
    return m_page->groupBoxSyncSignal()->isChecked();
}

// The K-factor lives in the text of the row's radio button, not in an item. A missing button or
// item reads as empty.
QString GraduationWidget::cellText(int row, int column) const
{
    if (column == GraduationTable::KFactor) {
        const QRadioButton* button = kFactorButton(row);
        return button ? button->text() : QString();
    }
    const QTableWidgetItem* item = m_table->item(row, column);
    return item ? item->text() : QString();
}

// A missing item is created centred, and a K-factor for a row without a button is dropped. Writing
// an item emits itemChanged unless the caller holds a QSignalBlocker.
void GraduationWidget::setCell(int row, int column, const QString& text)
{
    if (column == GraduationTable::KFactor) {
        if (QRadioButton* button = kFactorButton(row))
            button->setText(text);
        return;
    }
    QTableWidgetItem* item = m_table->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignCenter);
        m_table->setItem(row, column, item);
    }
    item->setText(text);
}

QRadioButton* GraduationWidget::kFactorButton(int row) const
{
    return qobject_cast<QRadioButton*>(m_table->cellWidget(row, GraduationTable::KFactor));
}

int GraduationWidget::mainRow() const
{
    // Returns the first row whose button is checked, or -1 when none is, for example right after a
    // file adds new rows.
    for (int row = 0; row < m_table->rowCount(); ++row) {
        if (const QRadioButton* button = kFactorButton(row); button && button->isChecked())
            return row;
    }
    return -1;
}

GraduationTable GraduationWidget::graduationTable() const
{
    GraduationTable table;
    // Column 0's header carries the unit of the points, which pointFlow reads and save writes to
    // the sheet.
    table.pointsHeader = m_table->horizontalHeaderItem(0)->text();
    for (int row = 0; row < m_table->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < ColumnCount; ++column)
            cells << cellText(row, column);
        table.rows << cells;
    }
    table.mainRow = mainRow();
    if (table.mainRow >= 0)
        table.mainKFactor = cellText(table.mainRow, GraduationTable::KFactor);
    return table;
}

// ---- building the table ----

void GraduationWidget::updateTable()
{
    // Signals are blocked while rows are rebuilt, so itemChangedTable does not run for each new
    // item. The onClickedRadioButton call at the end brings nonlinearity and the plot up to date.
    const QSignalBlocker blocker(m_table);
    clearTable();
    const QVector<CalibrationSettings::Point> points = m_settings.points();
    const bool velocity = m_settings.typePoints() == CalibrationSettings::VelocityPoints;
    m_table->horizontalHeaderItem(0)->setText(velocity ? tr("Points, m/c") : tr("Points, m³/h"));
    m_table->setRowCount(points.size());
    for (int row = 0; row < points.size(); ++row) {
        // Velocity points use the first value of each settings pair and flow points the second;
        // 'g' with 6 digits prints 2.5 as "2.5" and 10 as "10".
        auto* point =
            new QTableWidgetItem(QString::number(velocity ? points.at(row).first : points.at(row).second, 'g', 6));
        // The point item is checkable but not editable. Its check state chooses which rows a
        // synchronised run measures and which rows a file or CS read may overwrite.
        point->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        point->setCheckState(Qt::Checked);
        point->setTextAlignment(Qt::AlignCenter);
        point->setData(MeasuredRole, false);
        m_table->setItem(row, 0, point);
        for (int column = 1; column < ColumnCount; ++column) {
            if (column == GraduationTable::KFactor)
                continue;
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            // Only the delegate's column stays editable; the other value columns are filled by a
            // run, by computation or from files.
            if (column != DoubleSpinBoxDelegate::FlowColumn)
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            m_table->setItem(row, column, item);
        }
        auto* button = new QRadioButton(m_table);
        QFont font = button->font();
        font.setPixelSize(16);
        font.setWeight(75);
        button->setFont(font);
        button->setAutoFillBackground(true);
        m_kFactorGroup->addButton(button);
        connect(button, &QRadioButton::clicked, this, &GraduationWidget::onClickedRadioButton);
        m_table->setCellWidget(row, GraduationTable::KFactor, button);
        // setChecked does not emit clicked, so the onClickedRadioButton call below styles the rows
        // and stores the main point.
        button->setChecked(row == m_settings.pointKfactor());
    }
    double value = 0;
    m_delegate->setDn(dn(&value) ? value : 0.0);
    m_checkBoxSelectAll->setChecked(true);
    m_checkBoxSelectAll->setText(tr("Select &all"));
    onClickedRadioButton();
}

void GraduationWidget::clearTable()
{
    // The group is emptied before the rows and their cell-widget buttons go, so it then holds only
    // buttons of rows built afterwards.
    for (QAbstractButton* button : m_kFactorGroup->buttons())
        m_kFactorGroup->removeButton(button);
    m_table->setRowCount(0);
    // Redraws the plot from the now empty table.
    refreshPlot();
}

void GraduationWidget::on_checkBoxSelectAll_clicked(bool checked)
{
    // Rows without a point item are skipped. stepChoosePoint and both file reads act on the check
    // states set here.
    for (int row = 0; row < m_table->rowCount(); ++row) {
        if (QTableWidgetItem* item = m_table->item(row, 0))
            item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
    m_checkBoxSelectAll->setText(checked ? tr("Select all") : tr("Remove all"));
}

// ---- computations on the table ----

void GraduationWidget::updateKf(int row)
{
    // Both the reference flow and the frequency must parse as numbers and Graduation::kFactor must
    // succeed; otherwise the K-factor text stays as it was. A result of 123.45678 is written as
    // "123.4568".
    bool okFlow = false;
    bool okFrequency = false;
    const float flow = cellText(row, GraduationTable::ReferenceFlow).toFloat(&okFlow);
    const float frequency = cellText(row, GraduationTable::Frequency).toFloat(&okFrequency);
    float k = 0;
    if (okFlow && okFrequency && Graduation::kFactor(frequency, flow, &k))
        setCell(row, GraduationTable::KFactor, QString::number(k, 'f', 4));
}

void GraduationWidget::updateKfNonLinear(int row)
{
    // With no main row nothing is computed and old nonlinearity texts stay. Inputs are the
    // four-decimal K-factor texts, so nonlinearity comes from rounded values and is written with
    // one decimal.
    const int main = mainRow();
    if (main < 0)
        return;
    bool okMain = false;
    bool okK = false;
    const float mainK = cellText(main, GraduationTable::KFactor).toFloat(&okMain);
    const float k = cellText(row, GraduationTable::KFactor).toFloat(&okK);
    float deviation = 0;
    if (okMain && okK && Graduation::nonlinearity(k, mainK, &deviation))
        setCell(row, GraduationTable::Nonlinearity, QString::number(deviation, 'f', 1));
}

void GraduationWidget::itemChangedTable(QTableWidgetItem* item)
{
    // Only reference-flow edits change a K-factor; every other item change just redraws. The
    // blocker keeps the K-factor and nonlinearity writes below from coming back here.
    if (item && item->column() == GraduationTable::ReferenceFlow) {
        const QSignalBlocker blocker(m_table);
        item->setTextAlignment(Qt::AlignCenter);
        updateKf(item->row());
        // A new main K-factor moves every point's nonlinearity.
        if (item->row() == mainRow()) {
            for (int row = 0; row < m_table->rowCount(); ++row)
                updateKfNonLinear(row);
        } else {
            updateKfNonLinear(item->row());
        }
    }
    refreshPlot();
}

void GraduationWidget::onClickedRadioButton()
{
    // Runs on every radio-button click and at the end of updateTable. It repaints every row, since
    // the row checked before must lose its fill.
    const QSignalBlocker blocker(m_table);
    for (int row = 0; row < m_table->rowCount(); ++row) {
        QRadioButton* button = kFactorButton(row);
        if (!button)
            continue;
        const bool checked = button->isChecked();
        button->setStyleSheet(checked ? QStringLiteral("background-color: #FFCA8F")
                                      : QStringLiteral("background-color: #FFFFFF"));
        QFont font = button->font();
        font.setBold(checked);
        button->setFont(font);
        for (int column = 0; column < ColumnCount; ++column) {
            if (QTableWidgetItem* item = m_table->item(row, column))
                item->setBackground(checked ? mainColor : QColor(Qt::white));
        }
        // Only a change of main row is stored. It goes into the settings and into the database
        // profile, so the next updateTable checks the same row.
        if (checked && m_settings.pointKfactor() != row) {
            m_settings.setPointKfactor(row);
            m_db->updateSettingProfile(m_settings);
        }
    }
    // The main K-factor may have changed, so every row's nonlinearity is recomputed against it.
    for (int row = 0; row < m_table->rowCount(); ++row)
        updateKfNonLinear(row);
    refreshPlot();
}

void GraduationWidget::refreshPlot()
{
    // Rebuilds the table snapshot on each call, so the plot shows the texts currently in the
    // table.
    m_plot->setCurrent(graduationTable());
}

// ---- the run ----

void GraduationWidget::onPlay(bool)
{
    // The first question can abort the start. The second only decides whether clearGraphicalData
    // is emitted and never stops it.
    if (!Core::ask(this, information(), tr("Start the graduation?")))
        return;
    if (Core::ask(this, information(), tr("Clear graphical data (graph, spectrum and oscilloscope) ?")))
        emit clearGraphicalData();
    if (m_settings.points().isEmpty()) {
        Core::tell(this, warning(), tr("Calibration settings are not set!"), QMessageBox::Warning);
        return;
    }
    // The page's own monitoring is stopped before the run starts polling.
    m_page->on_pushButtonMonitorStop_clicked();
    // Any timer from an earlier run is destroyed and a fresh single-shot one is connected.
    // Interval 0 makes the first step run on the next pass of the event loop.
    delete m_processTimer;
    m_processTimer = new QTimer(this);
    m_processTimer->setSingleShot(true);
    m_processTimer->setInterval(0);
    connect(m_processTimer, &QTimer::timeout, this, &GraduationWidget::processCalibration);
    // Any value other than 0 counts as an unfinished run, including the -1 that some stop paths
    // leave. Yes keeps the measured texts and resumes from m_currentPoint, No clears the value
    // columns, and Cancel or closing the box stops.
    if (m_currentPoint != 0) {
        const QMessageBox::StandardButton answer = Core::Prompter::instance()->message(
            this, QMessageBox::Question, attention(),
            tr("The previous calibration was not completed! To continue, click \"Yes\". to start over, click "
               "\"No\"."),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::No);
        if (answer == QMessageBox::No) {
            m_currentPoint = 0;
            const QSignalBlocker blocker(m_table);
            for (int row = 0; row < m_table->rowCount(); ++row) {
                for (int column = 1; column < ColumnCount; ++column) {
                    // The reference flow survives a restart, so flows read from a CS file
                    // beforehand are kept.
                    if (column == GraduationTable::ReferenceFlow)
                        continue;
                    setCell(row, column, QString());
                    if (QTableWidgetItem* item = m_table->item(row, column))
                        item->setBackground(Qt::white);
                }
            }
            refreshPlot();
        } else if (answer != QMessageBox::Yes) {
            // onStop here also deletes the timer created above, so nothing is left armed.
            onStop();
            return;
        }
    }
    // Elapsed time and samples start empty whether or not the run resumes; only the table texts
    // carry over.
    m_elapsed = QTime(0, 0);
    m_frequencySamples.clear();
    m_amplitudeSamples.clear();
    m_state = ChoosePoint;
    m_finished = false;
    setControlsRunning(true);
    // In synchronised mode the sync port must open, or the run stops at once with the page's
    // error.
    if (isSynchronised()) {
        if (!m_page->openPortSyncSignal()) {
            Core::tell(this, warning(), m_page->syncPortErrorString(), QMessageBox::Warning);
            onStop();
            return;
        }
        m_labelMessage->setVisible(true);
    }
    // Measured flags are reset on every start, so even a resumed synchronised run revisits every
    // checked row.
    for (int row = 0; row < m_table->rowCount(); ++row) {
        if (QTableWidgetItem* item = m_table->item(row, 0))
            item->setData(MeasuredRole, false);
    }
    // The serial tags each Modbus read. Replies carrying an older serial are ignored, so reads
    // sent before this start cannot add samples.
    ++m_pointSerial;
    m_processTimer->start();
    emit launched();
}

// During a run every data button, the select-all box, the sync group box, each point's check box
// and each radio button are disabled, so the rows to measure and the main point stay fixed.
void GraduationWidget::setControlsRunning(bool running)
{
    m_pushButtonStop->setEnabled(running);
    const QList<QWidget*> controls = {m_pushButtonSettings,     m_pushButtonStart,    m_pushButtonSaveResult,
                                      m_pushButtonWrite,        m_pushButtonSaveFile, m_pushButtonReadFile,
                                      m_pushButtonReadFileQref, m_checkBoxSelectAll,  m_page->groupBoxSyncSignal()};
    for (QWidget* w : controls)
        w->setEnabled(!running);
    const QSignalBlocker blocker(m_table);
    for (int row = 0; row < m_table->rowCount(); ++row) {
        if (QTableWidgetItem* item = m_table->item(row, 0))
            item->setFlags(running ? item->flags() & ~Qt::ItemIsEnabled : item->flags() | Qt::ItemIsEnabled);
        if (QRadioButton* button = kFactorButton(row))
            button->setEnabled(!running);
    }
}

// The timer is disconnected before it is stopped and freed later, so a timeout already queued
// cannot reach processCalibration. Nulling it makes arm and processCalibration no-ops until the
// next start.
void GraduationWidget::onStop()
{
    if (m_processTimer) {
        m_processTimer->disconnect(this);
        m_processTimer->stop();
        m_processTimer->deleteLater();
        m_processTimer = nullptr;
    }
    // Sync-port state is undone only in synchronised mode, which cannot change during a run.
    if (isSynchronised()) {
        m_page->closePortSyncSignal();
        m_busy->stopAnimation();
        m_busy->setVisible(false);
        m_labelMessage->setVisible(false);
    }
    // Bumping the serial discards any read still in flight.
    ++m_pointSerial;
    m_frequencySamples.clear();
    m_amplitudeSamples.clear();
    m_progressBar->setValue(0);
    m_progressBar->setVisible(false);
    setControlsRunning(false);
    emit stopped();
}

// Only the Stop button asks first. The state machine and read failures call onStop directly.
void GraduationWidget::onStopMessage()
{
    if (Core::ask(this, information(), tr("Stop the graduation?")))
        onStop();
}

// Every step ends by calling arm with the next delay. After onStop there is no timer, so the call
// does nothing and the run stays stopped.
void GraduationWidget::arm(int msec)
{
    if (!m_processTimer)
        return;
    m_processTimer->setInterval(msec);
    m_processTimer->start();
}

void GraduationWidget::processCalibration()
{
    if (!m_processTimer)
        return;
    // The timer is stopped before the step runs and each step re-arms it explicitly, so a step
    // that does not call arm ends the chain.
    m_processTimer->stop();
    switch (m_state) {
    case ChoosePoint: stepChoosePoint(); break;
    case WaitForRig: stepWaitForRig(); break;
    case Accumulate: stepAccumulate(); break;
    // Finish is reached through arm(0) after the last point or a cancelled point choice.
    // m_currentPoint is reset after onStop, so the next Start asks nothing.
    case Finish:
        if (m_finished && isSynchronised()) {
            m_busy->stopAnimation();
            m_busy->setVisible(false);
            m_labelMessage->clear();
            m_labelMessage->setVisible(false);
        }
        onStop();
        m_currentPoint = 0;
        break;
    default: break;
    }
}

void GraduationWidget::stepChoosePoint()
{
    // In synchronised mode rows are taken in table order: the first checked row not yet measured
    // in this run. When none is left the run stops with m_currentPoint at -1, so the next Start
    // asks whether to resume.
    if (isSynchronised()) {
        int found = -1;
        for (int row = 0; row < m_table->rowCount() && found < 0; ++row) {
            const QTableWidgetItem* item = m_table->item(row, 0);
            if (item && item->checkState() == Qt::Checked && !item->data(MeasuredRole).toBool())
                found = row;
        }
        if (found < 0) {
            m_finished = false;
            m_currentPoint = -1;
            m_state = Finish;
            onStop();
            return;
        }
        m_currentPoint = found;
        m_state = WaitForRig;
        m_labelMessage->setText(tr("Waiting for the measurement process!"));
        m_labelMessage->setVisible(true);
        m_busy->setVisible(true);
        m_busy->startAnimation();
        m_frequencySamples.clear();
        m_amplitudeSamples.clear();
        // A new serial, so reads answered for the previous point are not counted for this one.
        ++m_pointSerial;
        arm(0);
        return;
    }
    // In manual mode every row is offered by its point text, checked or not.
    QStringList points;
    for (int row = 0; row < m_table->rowCount(); ++row)
        points << cellText(row, 0);
    m_labelTimeValue->setText(QStringLiteral("0"));
    bool ok = false;
    // The preselected entry is m_currentPoint, which endManualPoint sets to the next row; -1 is
    // clamped to the first row.
    const QString chosen = Core::getItem(this, tr("Calibration point."), tr("Select a calibration point"), points,
                                         qMax(0, m_currentPoint), false, &ok, dialogFlags);
    // Cancelling the choice ends the run normally: Finish runs on the next tick and resets
    // m_currentPoint to 0.
    if (!ok) {
        m_finished = true;
        m_currentPoint = 0;
        m_state = Finish;
        arm(0);
        return;
    }
    // With two rows showing the same point text, indexOf returns the first, so the later row
    // cannot be picked.
    const int row = points.indexOf(chosen);
    if (row < 0) {
        m_finished = false;
        m_currentPoint = -1;
        m_state = Finish;
        onStop();
        return;
    }
    m_currentPoint = row;
    m_state = Accumulate;
    const QTime time = m_settings.measurementTime();
    // The bar runs from 0 to the measurement time in seconds, and endManualPoint adds 1 per tick.
    m_progressBar->setRange(0, Graduation::seconds(time.hour(), time.minute(), time.second()));
    m_progressBar->setValue(0);
    m_progressBar->setVisible(true);
    m_frequencySamples.clear();
    m_amplitudeSamples.clear();
    ++m_pointSerial;
    arm(0);
}

void GraduationWidget::stepWaitForRig()
{
    // While the sync watcher is closed the state stays the same and is polled again after
    // m_waitInterval.
    if (!m_page->syncWatcher()->isOpen()) {
        arm(m_waitInterval);
        return;
    }
    // An active sync level starts accumulation at once, with empty samples and a new serial.
    if (m_page->isSyncLevelActive()) {
        m_labelTimeValue->setText(QStringLiteral("0"));
        m_state = Accumulate;
        m_frequencySamples.clear();
        m_amplitudeSamples.clear();
        ++m_pointSerial;
        arm(0);
        return;
    }
    // While waiting, reads go out with monitor set, so the page shows live values but no samples
    // are kept.
    readMeasurementVariables(true);
    arm(m_waitInterval);
}

void GraduationWidget::stepAccumulate()
{
    // The read is asynchronous and its reply arrives later, so the statistics below cover only
    // samples from earlier ticks.
    readMeasurementVariables(false);
    showStatistics();
    if (!m_frequencySamples.isEmpty() && !m_amplitudeSamples.isEmpty())
        m_page->showMeasurement(m_frequencySamples.last(), m_amplitudeSamples.last());
    // The time label counts ticks, one per call, whatever m_accumulateInterval is.
    bool isInteger = false;
    const int time = m_labelTimeValue->text().toInt(&isInteger);
    if (isInteger)
        m_labelTimeValue->setText(QString::number(time + 1));
    if (isSynchronised())
        endSynchronisedPoint();
    else
        endManualPoint();
}

void GraduationWidget::showStatistics()
{
    // Statistics that are not valid, or a row outside the table, change nothing.
    const Graduation::PointStatistics s = Graduation::statistics(m_frequencySamples, m_amplitudeSamples);
    if (!s.valid || m_currentPoint < 0 || m_currentPoint >= m_table->rowCount())
        return;
    const QSignalBlocker blocker(m_table);
    setCell(m_currentPoint, GraduationTable::Frequency, QString::number(s.meanFrequency, 'f', 3));
    setCell(m_currentPoint, GraduationTable::Deviation, QString::number(s.standardDeviation, 'f', 3));
    setCell(m_currentPoint, GraduationTable::Variation, QString::number(s.variation, 'f', 2));
    setCell(m_currentPoint, GraduationTable::Amplitude, QString::number(s.meanAmplitude, 'f', 3));
    // Frequency through Amplitude are the four adjacent columns 3 to 6, which this paints as still
    // accumulating.
    setRowBackground(m_currentPoint, GraduationTable::Frequency, GraduationTable::Amplitude, accumulatingColor);
}

void GraduationWidget::setRowBackground(int row, int firstColumn, int lastColumn, const QColor& color)
{
    for (int column = firstColumn; column <= lastColumn; ++column) {
        if (QTableWidgetItem* item = m_table->item(row, column))
            item->setBackground(color);
    }
}

void GraduationWidget::endManualPoint()
{
    // m_elapsed advances one second per tick whatever the tick interval, so a measurement time of
    // 00:00:30 takes 30 ticks.
    m_elapsed = m_elapsed.addSecs(1);
    m_progressBar->setValue(m_progressBar->value() + 1);
    if (m_elapsed < m_settings.measurementTime()) {
        arm(m_accumulateInterval);
        return;
    }
    const int row = m_currentPoint;
    m_progressBar->setValue(m_progressBar->maximum());
    setRowBackground(row, GraduationTable::Frequency, GraduationTable::Amplitude, measuredColor);
    // The flow dialog offers the point's flow as its default; pointFlow converts a velocity point
    // to the flow it stands for.
    const double initial = pointFlow(row);
    bool ok = false;
    const double flow = Core::getDouble(this, tr("Measured value"), tr("Enter the flow value measured by the PU."),
                                        initial, -2147483647, 2147483647, 4, &ok, dialogFlags);
    if (ok) {
        double diameter = 0;
        float velocity = 0;
        // A velocity is written only when the DN parses and Graduation::streamVelocity succeeds.
        if (dn(&diameter) && Graduation::streamVelocity(float(flow), float(diameter), &velocity))
            setCell(row, GraduationTable::Velocity, QString::number(velocity, 'f', 3));
        // This write is not signal-blocked, so itemChangedTable also runs and computes a K-factor
        // from the rounded texts. The K-factor below, from the unrounded mean frequency, then
        // replaces it.
        setCell(row, GraduationTable::ReferenceFlow, QString::number(flow, 'f', 4));
    }
    const Graduation::PointStatistics s = Graduation::statistics(m_frequencySamples, m_amplitudeSamples);
    float k = 0;
    // On cancel the K-factor still comes from the offered flow, while the reference-flow cell
    // keeps its old text.
    if (s.valid && Graduation::kFactor(s.meanFrequency, float(ok ? flow : initial), &k)) {
        setCell(row, GraduationTable::KFactor, QString::number(k, 'f', 4));
        // Every row is recomputed, since this row may be the main row.
        for (int r = 0; r < m_table->rowCount(); ++r)
            updateKfNonLinear(r);
    }
    if (QTableWidgetItem* item = m_table->item(row, 0))
        item->setData(MeasuredRole, true);
    m_elapsed = QTime(0, 0);
    // The run ends once the last table row is measured, whatever rows were skipped before.
    // Otherwise the next row becomes the dialog's default choice.
    if (row == m_table->rowCount() - 1) {
        m_finished = true;
        m_state = Finish;
    } else {
        m_state = ChoosePoint;
        m_currentPoint = row + 1;
    }
    m_frequencySamples.clear();
    m_amplitudeSamples.clear();
    ++m_pointSerial;
    m_progressBar->setVisible(false);
    m_progressBar->setValue(m_progressBar->minimum());
    refreshPlot();
    arm(0);
}

// The rig is asked for a flow in m³/h, so a point given as a velocity is offered as the flow it stands for in
// this pipe, as the settings computed it.
double GraduationWidget::pointFlow(int row) const
{
    const double point = cellText(row, 0).toDouble();
    const QString header = m_table->horizontalHeaderItem(0)->text();
    // The unit is the text after the first comma, so "Points, m³/h" gives "m³/h". With no comma,
    // indexOf gives -1 and the whole header is taken.
    const QString unit = header.mid(header.indexOf(QLatin1Char(',')) + 1).trimmed();
    // A table read from a file keeps the header it was written with, in either language.
    static const QStringList velocityUnits = {QStringLiteral("m/c"), QStringLiteral("m/s"), QStringLiteral("м/с")};
    const bool velocity = header == tr("Points, m/c") || velocityUnits.contains(unit);
    double diameter = 0;
    // Flow points, a missing DN or a DN of 0 or less return the point itself as the flow.
    if (!velocity || !dn(&diameter) || diameter <= 0)
        return point;
    // The DN is truncated to an int, so 50.7 is converted as 50.
    return DoubleSpinBoxDelegatePage::flowFromVelocity(point, int(diameter));
}

void GraduationWidget::endSynchronisedPoint()
{
    m_labelMessage->setText(tr("The measurement process is underway!"));
    // Accumulation goes on while the sync watcher is closed or the level is still active; the
    // level dropping ends the point.
    if (!m_page->syncWatcher()->isOpen() || m_page->isSyncLevelActive()) {
        arm(m_accumulateInterval);
        return;
    }
    // This path writes no reference flow and no K-factor. They come later, for example from a CS
    // file through on_pushButtonReadFileQref_clicked, whose unblocked writes recompute the
    // K-factor in itemChangedTable.
    const int row = m_currentPoint;
    setRowBackground(row, GraduationTable::Frequency, GraduationTable::Amplitude, measuredColor);
    if (QTableWidgetItem* item = m_table->item(row, 0))
        item->setData(MeasuredRole, true);
    // The run finishes when no checked row is left unmeasured.
    bool remaining = false;
    for (int r = 0; r < m_table->rowCount() && !remaining; ++r) {
        const QTableWidgetItem* item = m_table->item(r, 0);
        remaining = item && item->checkState() == Qt::Checked && !item->data(MeasuredRole).toBool();
    }
    m_finished = !remaining;
    m_state = remaining ? ChoosePoint : Finish;
    m_frequencySamples.clear();
    m_amplitudeSamples.clear();
    ++m_pointSerial;
    arm(0);
}

void GraduationWidget::readMeasurementVariables(bool monitor)
{
    auto* connection = m_page->modbusConnection();
    TagBaseManager::BaseTag* base = m_page->tagBase();
    // Without a connection or a tag base no read is sent, and that tick gets no sample.
    if (!connection || !base)
        return;
    const auto hr = base->tagHash(TagBaseManager::Tag::HR);
    const TagBaseManager::Tag* first =
        hr.value(QStringLiteral("tavo::IndividualMeasurementVariables::vortex_freq_cap"));
    const TagBaseManager::Tag* end = hr.value(QStringLiteral("tavo::IndividualMeasurementVariables::dispersion"));
    // The block runs from vortex_freq_cap up to, but not including, dispersion, so addresses 100
    // and 110 give 10 registers. A missing tag, or an end not after the start, sends nothing.
    if (!first || !end || end->startAddress() <= first->startAddress())
        return;
    IModbusTransaction* transaction = connection->readHoldings(
        first->startAddress(), quint16(end->startAddress() - first->startAddress()), m_page->modbusSettings(), 4);
    if (!transaction)
        return;
    // These properties travel with the transaction, so the reply handler knows whether it is a
    // monitor read and which point serial it belongs to.
    transaction->setProperty("monitor", monitor);
    transaction->setProperty("point", m_pointSerial);
    connect(transaction, qOverload<bool, QVector<quint16>>(&IModbusTransaction::transactionExecutionEnded), this,
            &GraduationWidget::onReadMeasurementVariables);
    connection->addTransactionExec(transaction);
}

void GraduationWidget::onReadMeasurementVariables(bool result, QVector<quint16> data)
{
    auto* transaction = qobject_cast<IModbusTransaction*>(sender());
    float frequency = 0;
    float amplitude = 0;
    const bool monitor = transaction && transaction->property("monitor").toBool();
    // A reply counts only if it carries the point serial current when it arrives; older replies
    // are dropped.
    const bool current = transaction && transaction->property("point").toULongLong() == m_pointSerial;
    if (result && LiveMonitor::decode(data, &frequency, &amplitude)) {
        if (monitor)
            m_page->showMeasurement(frequency, amplitude);
        else if (m_state == Accumulate && current && m_processTimer) {
            m_frequencySamples.append(frequency);
            m_amplitudeSamples.append(amplitude);
        }
    } else if (monitor) {
        // A failed monitor read only reports to the page, and the wait goes on.
        m_page->showMeasurementFailed(transaction ? transaction->errorString() : QString());
    } else if (m_state == Accumulate && current && m_processTimer) {
        // A point measured with reads missing would pass for a whole one: the run stops and says why.
        const QString reason = transaction ? transaction->errorString() : QString();
        onStop();
        Core::tell(this, warning(),
                   tr("The graduation was stopped: the measured values could not be read (%1).")
                       .arg(reason.isEmpty() ? tr("no answer") : reason),
                   QMessageBox::Warning);
    }
    // The transaction is released on every path, whether its data was used or not.
    if (transaction)
        transaction->setStatus(IModbusTransaction::Released);
}

// ---- settings and the database ----

void GraduationWidget::on_pushButtonSettings_clicked()
{
    // The wizard gets the DN as an int, or 0 when the DN text is not a number. A cancelled wizard
    // changes nothing.
    double diameter = 0;
    bool ok = false;
    const CalibrationSettings settings = CalibrationSettingsWizard::getCalibrationSettings(
        m_db->connection(), dn(&diameter) ? int(diameter) : 0, &ok, this);
    if (ok)
        applySettings(settings);
}

void GraduationWidget::applySettings(const CalibrationSettings& settings)
{
    // New settings start afresh: with m_currentPoint at 0, the next Start does not ask to resume.
    m_currentPoint = 0;
    m_settings = settings;
    updateTable();
    // The device identity is sent again before startDeviceChain is called with the settings' name.
    m_db->setDevice(m_serialNumber, m_dnText, m_environmentCode);
    m_db->startDeviceChain(m_settings.name());
    // Re-enables the controls, including the point check boxes and radio buttons that updateTable
    // just built.
    setControlsRunning(false);
}

void GraduationWidget::on_pushButtonSaveResult_clicked()
{
    if (m_table->rowCount() == 0) {
        Core::tell(this, warning(), tr("No calibration was performed"), QMessageBox::Warning);
        return;
    }
    // A result must belong to a BIV row, or it could never be found or exported again.
    if (m_db->deviceId() == 0) {
        const QString reason = m_db->deviceError();
        Core::tell(this, warning(),
                   reason.isEmpty() ? tr("The BIV is not registered in the calibration database: choose the "
                                         "calibration settings with the device connected, then save again.")
                                    : tr("The BIV is not registered in the calibration database: %1").arg(reason),
                   QMessageBox::Warning);
        return;
    }
    // With a stored result selected the user chooses: Yes inserts a new result and No overwrites
    // the selected one.
    if (m_selectedResultId != 0) {
        const bool insert = Core::ask(
            this, attention(), tr("To save the new calibration, click \"Yes\" to update the current hit \"No\"."));
        saveResultCalibration(!insert);
        return;
    }
    saveResultCalibration(false);
}

void GraduationWidget::saveResultCalibration(bool update)
{
    const GraduationTable table = graduationTable();
    // The current table is what gets saved, even when a result in the tree is selected.
    const QString data = CalibrationResultData::fromTable(table.rows, table.mainRow, table.pointsHeader);
    // An id of 0 saves a new result; otherwise the selected result is updated. Completion arrives
    // through resultSaved and onSave.
    m_db->saveResultCalibration(data, update ? m_selectedResultId : 0);
}

void GraduationWidget::onSave(bool isOk)
{
    Core::tell(this, information(),
               isOk ? tr("The result of the calibration saved successfully!") : tr("Error saving calibration results!"),
               isOk ? QMessageBox::Information : QMessageBox::Warning);
}

void GraduationWidget::onSearchCalibrationResults(bool isOk, const QVector<QVector<QVariant>>& selectDataTable)
{
    // A new search drops the selection and the plotted result before anything else, even when the
    // search failed.
    m_tree->clear();
    m_selectedResultId = 0;
    m_plot->clearResult();
    if (!isOk)
        return;
    for (const QVector<QVariant>& row : selectDataTable) {
        CalibrationResultData result;
        QString error;
        // Each database row is read as: 0 the result id, 2 the date, 3 the result JSON. Rows whose
        // JSON does not parse are skipped.
        const QString json = row.value(3).toString();
        if (!result.parse(json, &error))
            continue;
        auto* top = new QTreeWidgetItem(m_tree);
        const QDateTime date = row.value(2).toDateTime();
        const QString dateText =
            date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) : row.value(2).toString();
        top->setText(0, tr("S/N: %1 DN:%2 Date: %3 Points, %4")
                            .arg(m_serialNumber, m_dnText, dateText, result.typePoints().trimmed()));
        if (result.kFactor().isValid())
            top->setText(6, QString::number(result.kFactor().toDouble(), 'f', 4));
        // The main row's index is kept on the top item's K-factor column.
        top->setData(6, Qt::UserRole, result.kFactorIdx());
        top->setBackground(6, mainColor);
        top->setData(0, ResultIdRole, row.value(0).toInt());
        top->setData(0, TypePointsRole, result.typePoints());
        // The whole JSON is kept on the item, so resultTable can rebuild the table without another
        // query.
        top->setData(0, ResultDataRole, json);
        const GraduationTable points = GraduationTable::fromResult(result);
        // Maps table columns to tree columns: Amplitude (6) goes to 8, K-factor (7) to 6,
        // Nonlinearity (8) to 7, and the rest stay in place.
        static const int treeColumn[ColumnCount] = {0, 1, 2, 3, 4, 5, 8, 6, 7};
        for (int i = 0; i < points.rows.size(); ++i) {
            auto* child = new QTreeWidgetItem(top);
            for (int column = 0; column < ColumnCount; ++column) {
                child->setText(treeColumn[column], points.cell(i, column));
                child->setTextAlignment(treeColumn[column], Qt::AlignCenter);
                if (i == points.mainRow)
                    child->setBackground(treeColumn[column], mainColor);
            }
        }
    }
    for (int column = 0; column < ColumnCount; ++column)
        m_tree->resizeColumnToContents(column);
}

void GraduationWidget::itemClicked(QTreeWidgetItem* item, int column)
{
    // Only a click on column 0 of a top-level item selects a result; child rows and other columns
    // are ignored.
    if (!item || column != 0 || item->parent())
        return;
    m_selectedResultId = item->data(0, ResultIdRole).toInt();
    m_plot->setResult(resultTable(item), item->text(0));
    for (QPushButton* b : {m_pushButtonWrite, m_pushButtonSaveResult, m_pushButtonSaveFile})
        b->setEnabled(true);
}

GraduationTable GraduationWidget::resultTable(const QTreeWidgetItem* item) const
{
    CalibrationResultData result;
    QString error;
    // A missing item, or JSON that does not parse, gives an empty table.
    if (!item || !result.parse(item->data(0, ResultDataRole).toString(), &error))
        return {};
    return GraduationTable::fromResult(result);
}

QTreeWidgetItem* GraduationWidget::selectedResultItem() const
{
    QTreeWidgetItem* item = m_tree->currentItem();
    // A selected child row gives nullptr, so the top item itself must be current.
    return item && !item->parent() ? item : nullptr;
}

// ---- coefficient transfer ----

void GraduationWidget::notify(const QString& text, int type)
{
    // With no notification plugin instance the message is dropped.
    if (auto* notices = OSDNotification::OSDNotificationPlugin::instance())
        notices->addNotification(new OSDNotification::QOSDNotification(tr("Calibration"), text, 2000), type, true);
}

void GraduationWidget::on_pushButtonWrite_clicked()
{
    GraduationTable table;
    // The source follows the visible tab: the live table, or the result selected in the tree.
    if (m_tabWidgetFlow->currentIndex() == CalibrationTableTab) {
        if (m_table->rowCount() == 0) {
            notify(tr("There is no data to write, read it from the file!"), 1);
            return;
        }
        table = graduationTable();
    } else {
        // The results tab needs both a result clicked earlier (m_selectedResultId) and a top item
        // that is current now.
        if (m_selectedResultId == 0) {
            Core::tell(this, attention(), tr("Specify the calibration results to record!"));
            return;
        }
        QTreeWidgetItem* item = selectedResultItem();
        if (!item) {
            notify(tr("Specify the data to record"), 1);
            return;
        }
        table = resultTable(item);
    }
    // More rows than the BIV has pairs need a confirmation, and the full table is still passed to
    // the writer.
    if (table.rows.size() > CalibrationTableWriter::Pairs &&
        !Core::ask(this, attention(),
                   tr("The table holds %1 points, the BIV only %2 pairs: only the first %2 complete points "
                      "will be written. Write them?")
                       .arg(table.rows.size())
                       .arg(CalibrationTableWriter::Pairs)))
        return;
    // The writer gets the page's current connection, settings and tag base on each write, so it
    // uses whatever connection is open at that moment.
    m_writer->setConnection(m_page->modbusConnection());
    m_writer->setModbusSettings(m_page->modbusSettings());
    m_writer->setBaseTag(m_page->tagBase());
    m_writer->write(table);
}

bool GraduationWidget::sourceTable(GraduationTable* table)
{
    if (m_tabWidgetFlow->currentIndex() == CalibrationTableTab) {
        if (m_table->rowCount() == 0) {
            Core::tell(this, warning(), tr("No calibration was performed"), QMessageBox::Warning);
            return false;
        }
        // From the table tab a main row is required; from the results tab a stored table is taken
        // as it is.
        if (mainRow() < 0) {
            Core::tell(this, warning(),
                       tr("To save the calibration results, you must select the flow point at which the main "
                          "K-factor of the flow meter will be determined by clicking on the radio button in the "
                          "\"K-factor\" column of the calibration table!"),
                       QMessageBox::Warning);
            return false;
        }
        *table = graduationTable();
        return true;
    }
    // The results tab uses the tree's current item and does not look at m_selectedResultId.
    QTreeWidgetItem* item = selectedResultItem();
    if (!item) {
        Core::tell(this, warning(), tr("Select the BIV and the date of the data to save!"), QMessageBox::Warning);
        return false;
    }
    *table = resultTable(item);
    return true;
}

void GraduationWidget::on_pushButtonSaveFile_clicked()
{
    GraduationTable table;
    if (!sourceTable(&table))
        return;
    // Uses the last folder used for results, or the working directory the first time.
    const QString folder = m_page->pathFileResult().isEmpty() ? QDir::currentPath() : m_page->pathFileResult();
    // The proposed name joins DN, serial number and environment code with a timestamp: DN 50,
    // serial 123 and code 7 give "DN50_123_7_D" followed by the current date and time.
    const QString proposed =
        folder + QStringLiteral("/DN%1_%2_%3_D%4")
                     .arg(m_dnText, m_serialNumber, m_environmentCode,
                          QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss")));
    const QString fileName =
        Core::Prompter::instance()->saveFileName(this, tr("Open file..."), proposed, tr("File (*.xlsx)"));
    if (fileName.isEmpty())
        return;
    // The folder is remembered before the save, so it is kept even when the save fails.
    m_page->setPathFileResult(QFileInfo(fileName).absolutePath());
    QString error;
    const GraduationSheet::Identity identity{m_serialNumber, m_dnText, m_environmentCode};
    if (GraduationSheet::save(GraduationSheet::templatePath(), fileName, identity, table, &error))
        Core::tell(this, information(), tr("Data saved successfully!"));
    else
        Core::tell(this, information(), tr("Error saving data!") + QLatin1Char(' ') + error, QMessageBox::Warning);
}

void GraduationWidget::on_pushButtonReadFile_clicked()
{
    const QString folder = m_page->pathFileResult().isEmpty() ? QDir::currentPath() : m_page->pathFileResult();
    const QString fileName =
        Core::Prompter::instance()->openFileName(this, tr("Open file..."), folder, tr("File (*.xls *.xlsx)"));
    if (fileName.isEmpty())
        return;
    m_page->setPathFileResult(QFileInfo(fileName).absolutePath());
    GraduationTable read;
    QString error;
    if (!GraduationSheet::read(fileName, &read, &error)) {
        Core::tell(this, warning(), error, QMessageBox::Warning);
        return;
    }
    // Declining keeps the current rows: checked rows are overwritten, unchecked ones are left
    // alone, and rows past the table's end are appended.
    if (Core::ask(this, information(), tr("Clear the current data?")))
        clearTable();
    // Signals stay blocked for the whole import, so no K-factor or nonlinearity is recomputed and
    // the file's texts are shown as written.
    const QSignalBlocker blocker(m_table);
    m_table->setItemDelegateForColumn(DoubleSpinBoxDelegate::FlowColumn, m_delegate);
    // The file's header replaces column 0's, so pointFlow sees the unit the file was written with.
    if (!read.pointsHeader.isEmpty())
        m_table->horizontalHeaderItem(0)->setText(read.pointsHeader);
    for (int row = 0; row < read.rows.size(); ++row) {
        if (row >= m_table->rowCount()) {
            // An appended row gets a point item and a radio button as in updateTable, but its
            // button is left unchecked; the file carries no main row.
            m_table->insertRow(row);
            auto* point = new QTableWidgetItem(read.cell(row, 0));
            point->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            point->setCheckState(Qt::Checked);
            point->setTextAlignment(Qt::AlignCenter);
            point->setData(MeasuredRole, false);
            m_table->setItem(row, 0, point);
            auto* button = new QRadioButton(m_table);
            QFont font = button->font();
            font.setPixelSize(16);
            font.setWeight(75);
            button->setFont(font);
            button->setAutoFillBackground(true);
            m_kFactorGroup->addButton(button);
            connect(button, &QRadioButton::clicked, this, &GraduationWidget::onClickedRadioButton);
            m_table->setCellWidget(row, GraduationTable::KFactor, button);
        } else if (m_table->item(row, 0)->checkState() != Qt::Checked) {
            continue;
        } else {
            setCell(row, 0, read.cell(row, 0));
        }
        for (int column = 1; column < ColumnCount; ++column) {
            const QString text = read.cell(row, column);
            // An empty cell in the file leaves the table's text in place rather than clearing it.
            if (!text.isEmpty())
                setCell(row, column, text);
            if (QTableWidgetItem* item = m_table->item(row, column)) {
                item->setTextAlignment(Qt::AlignCenter);
                if (column != DoubleSpinBoxDelegate::FlowColumn)
                    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            }
        }
    }
    refreshPlot();
}

void GraduationWidget::on_pushButtonReadFileQref_clicked()
{
    if (m_table->rowCount() == 0) {
        Core::tell(this, warning(), tr("No calibration was performed"), QMessageBox::Warning);
        return;
    }
    const QString folder = m_page->pathFileQref().isEmpty() ? QDir::currentPath() : m_page->pathFileQref();
    const QString fileName =
        Core::Prompter::instance()->openFileName(this, tr("Open file..."), folder, tr("File (*.xls *.xlsx)"));
    if (fileName.isEmpty())
        return;
    m_page->setPathFileQref(QFileInfo(fileName).absolutePath());
    QVector<QVariant> flows;
    QString error;
    // Sheet row r+1 supplies table row r, for as many rows as the table has.
    if (!GraduationSheet::referenceFlows(fileName, m_table->rowCount(), &flows, &error)) {
        Core::tell(this, warning(), error, QMessageBox::Warning);
        return;
    }
    double diameter = 0;
    const bool hasDn = dn(&diameter);
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const QTableWidgetItem* point = m_table->item(row, 0);
        // Unchecked rows and non-numeric sheet cells are skipped, so their texts stay as they
        // were.
        if (!point || point->checkState() != Qt::Checked || !flows.value(row).isValid())
            continue;
        const double flow = flows.value(row).toDouble();
        float velocity = 0;
        if (hasDn && Graduation::streamVelocity(float(flow), float(diameter), &velocity))
            setCell(row, GraduationTable::Velocity, QString::number(velocity, 'f', 3));
        // This write is not signal-blocked, so itemChangedTable runs for each flow written and
        // recomputes that row's K-factor, the nonlinearity and the plot.
        setCell(row, GraduationTable::ReferenceFlow, QString::number(flow, 'f', 4));
    }
}

} // namespace FlowMeter
