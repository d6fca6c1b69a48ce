/*
 * Drives the scale amplifier tab: a two-row table of calibration points, a timed run that guides
 * the operator through both points while polling the BIV, and buttons that read and write the
 * coefficient block and the hysteresis limits. The run is a state machine on a single-shot QTimer.
 * processCalibrationSA() acts on m_saState and queues one round of reads, and each phase is
 * re-armed by its own step or by the reply that ends it. Reads carry the run serial and a tick,
 * which keep stale replies out of the samples. Tags come from the page's shared tag base, and
 * writes are confirmed by a WriteVerifier read-back.
 */
#include "scaleamplifierwidget.h"

#include "calibrationsadelegate.h"
#include "calibrationwidget.h"
#include "scaleamplifiermath.h"

#include <core/prompter.h>
#include <flowmeter/common/value16.h>
#include <flowmeter/flowmeterplugin/flowmeterplugin.h>
#include <modbusdriver/imodbustransaction.h>
#include <modbusdriver/modbusconnection.h>
#include <osdnotification/osdnotificationplugin.h>
#include <osdnotification/qosdnotification.h>
#include <tagbasemanager/basetag.h>
#include <tagbasemanager/tag.h>

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace FlowMeter {

using ModbusDriver::ModbusDriverCore::IModbusTransaction;
using TagBaseManager::Tag;

namespace {
// Request priority of every read and write of the tab, also given to the verifier's read-back.
const int Priority = 4;
const int SlaveDeviceBusyOrLocked = 4;
// Item-data role holding the full-precision value behind a rounded cell text; see exactValue().
const int ExactRole = Qt::UserRole;
// fillingColor marks cells that still change during a run; finalColor marks cells that hold a mean
// or a computed result.
const QColor fillingColor(255, 255, 0, 127);
const QColor finalColor(0, 255, 0, 127);

const QString gainId = QStringLiteral("tavo::IndividualVariables::amplificationGain");
const QString amplitudeId = QStringLiteral("tavo::IndividualMeasurementVariables::amplitudeMiddleOriginal");
const QString levelId = QStringLiteral("tavo::MeasuredValuesCommon::izmSignalStrengthVal");
const QString voltagePowerId = QStringLiteral("tavo::IndividualVariables::voltagePower");
const QString pwmId = QStringLiteral("tavo::IndividualVariables::pwm");
const QString temperatureId = QStringLiteral("tavo::MeasuredValuesCommon::izmElectronicsTemp");
const QString hysteresisHiId = QStringLiteral("tavo::IndividualVariables::amplitude_hysteresis_hi");
const QString hysteresisLoId = QStringLiteral("tavo::IndividualVariables::amplitude_hysteresis_lo");
// The coefficient block in register order.
const QStringList coefficientIds = {
    QStringLiteral("tavo::IndividualVariables::ScalableAmplifier::temperatureCalibration"),
    QStringLiteral("tavo::IndividualVariables::ScalableAmplifier::a0"),
    QStringLiteral("tavo::IndividualVariables::ScalableAmplifier::a1"),
    QStringLiteral("tavo::IndividualVariables::ScalableAmplifier::b0"),
    QStringLiteral("tavo::IndividualVariables::ScalableAmplifier::b1")};
// Parallel to coefficientIds: entry i is the column that shows the tag of entry i, so both lists
// must keep the same order and length.
const int coefficientColumns[] = {ScaleAmplifierWidget::TclbColumn, ScaleAmplifierWidget::A0Column,
                                  ScaleAmplifierWidget::A1Column, ScaleAmplifierWidget::B0Column,
                                  ScaleAmplifierWidget::B1Column};

// Shared title of the tab's question and information boxes.
QString information()
{
    return ScaleAmplifierWidget::tr("Information");
}

int decimalsOf(int column)
{
    // Tclb is shown with 2 decimals, columns from A0Column on with 4, and the rest with 3. If
    // setCell() used another count, the kept value would no longer match the text, and the rounded
    // text would be used instead.
    return column == ScaleAmplifierWidget::TclbColumn ? 2 : (column >= ScaleAmplifierWidget::A0Column ? 4 : 3);
}

// Whether the tags exist and follow each other register by register, so that one request moves them all.
bool adjacent(const QVector<Tag*>& tags)
{
    for (int i = 0; i < tags.size(); ++i) {
        if (!tags.at(i))
            return false;
        // With the first tag at register 200 and 2 registers long, the next must start at 202. A
        // null tag or a gap fails, and an empty list is false too.
        if (i > 0 && tags.at(i - 1)->startAddress() + tags.at(i - 1)->sizeRegisters() != tags.at(i)->startAddress())
            return false;
    }
    return !tags.isEmpty();
}

int registerCount(const QVector<Tag*>& tags)
{
    // Expects non-null tags; both callers check adjacent() first.
    int count = 0;
    for (const Tag* t : tags)
        count += t->sizeRegisters();
    return count;
}
} // namespace

ScaleAmplifierWidget::ScaleAmplifierWidget(CalibrationWidget* page)
    : QWidget(page)
    , m_page(page)
    , m_verifier(new TagBaseManager::WriteVerifier(this))
{
    setObjectName(QStringLiteral("ScaleAmplifierWidget"));
    m_verifier->setPriority(Priority);
    connect(m_verifier, &TagBaseManager::WriteVerifier::finished, this, &ScaleAmplifierWidget::onWriteVerified);
    // Two rows, one per calibration point. FirstPoint and SecondPoint serve directly as row
    // indexes in calcSA(), setCell() and the reply slots.
    m_table = new QTableWidget(2, ColumnCount, this);
    m_table->setObjectName(QStringLiteral("tableWidgetSA"));
    m_table->setHorizontalHeaderLabels({tr("T, C°"), tr("Uin, mV"), tr("Uout, mV"), tr("Ku"), tr("PWM, %"), tr("a0"),
                                        tr("b0"), tr("a1"), tr("b1"), tr("Tclb, C°")});
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_delegate = new CalibrationSADelegate(m_table);
    m_table->setItemDelegate(m_delegate);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < ColumnCount; ++column) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            item->setBackground(Qt::white);
            // Cells the delegate marks as not editable lose Qt::ItemIsEditable, so only input
            // cells can be typed into, even when edit triggers are on.
            if (!CalibrationSADelegate::isEditable(row, column))
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            m_table->setItem(row, column, item);
        }
    }

    // Must run before the layouts below and setTabOrder(), which use the widgets created here.
    createParameters();
    m_liveValues = createLiveValues();
    auto* top = new QBoxLayout(QBoxLayout::LeftToRight);
    top->addWidget(m_parameters, 1);
    top->addWidget(m_liveValues);
    // Kept so fitWidth() can switch this row between side by side and stacked.
    m_parametersRow = top;

    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("progressBarSA"));
    m_progressBar->setVisible(false);
    m_labelInfo = new QLabel(this);
    m_labelInfo->setObjectName(QStringLiteral("labelInfoSA"));
    m_labelInfo->setVisible(false);
    auto* status = new QHBoxLayout;
    status->addWidget(m_labelInfo);
    status->addWidget(m_progressBar, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(createButtons());
    layout->addWidget(m_table);
    layout->addLayout(status);
    layout->addLayout(top);
    layout->addStretch(1);
    // Labels the rows from the default point values; later changes arrive through the valueChanged
    // slots.
    relabelRows();
    setTabOrder();
}

void ScaleAmplifierWidget::fitWidth(int width)
{
    const QMargins margins = layout()->contentsMargins();
    const int available = width - margins.left() - margins.right();
    // The direction is set only when it differs, leaving an unchanged layout alone.
    auto setDirection = [](QBoxLayout* box, QBoxLayout::Direction direction) {
        if (box->direction() != direction)
            box->setDirection(direction);
    };
    // Columns go side by side first, so minimumSizeHint() measures the wide form of the parameters
    // box.
    setDirection(m_parametersColumns, QBoxLayout::LeftToRight);
    const int parameters = m_parameters->minimumSizeHint().width();
    // With 900 px available, parameters 600, spacing 6 and live values 200, the total 806 fits and
    // everything stays in one row. At 700 the live values drop below, but the parameter columns
    // stay side by side. At 500 both stack.
    const bool oneRow = available >= parameters + m_parametersRow->spacing() + m_liveValues->sizeHint().width();
    setDirection(m_parametersRow, oneRow ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    setDirection(m_parametersColumns,
                 oneRow || available >= parameters ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

QWidget* ScaleAmplifierWidget::createParameters()
{
    auto* box = new QGroupBox(tr("Parameters"), this);
    m_parameters = box;
    auto makeSeconds = [box](const char* name, int value) {
        auto* spin = new QSpinBox(box);
        spin->setObjectName(QLatin1String(name));
        spin->setRange(0, 3600);
        spin->setValue(value);
        return spin;
    };
    m_delayTemp = makeSeconds("spinBoxDelayTemp", 5);
    m_periodTemp = makeSeconds("spinBoxPeriodTemp", 5);
    m_delayMeasurements = makeSeconds("spinBoxDelayMeasurements", 60);
    m_periodMeasurements = makeSeconds("spinBoxPeriodMeasurements", 10);
    // Points range from 0.001 to 100000 mV with 3 decimals, the same 3 decimals setCell() uses
    // when a point is copied into the Uin column.
    auto makePoint = [box](const char* name, double value) {
        auto* spin = new QDoubleSpinBox(box);
        spin->setObjectName(QLatin1String(name));
        spin->setRange(0.001, 100000.0);
        spin->setDecimals(3);
        spin->setValue(value);
        return spin;
    };
    m_firstPoint = makePoint("doubleSpinBoxFirstPoint", 1000.0);
    m_secondPoint = makePoint("doubleSpinBoxSecondPoint", 10.0);
    connect(m_firstPoint, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &ScaleAmplifierWidget::on_doubleSpinBoxFirstPoint_valueChanged);
    connect(m_secondPoint, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &ScaleAmplifierWidget::on_doubleSpinBoxSecondPoint_valueChanged);

    auto* hysteresis = new QGroupBox(tr("Hysteresis"), box);
    m_hysteresisHi = new QSpinBox(hysteresis);
    m_hysteresisHi->setObjectName(QStringLiteral("spinBoxHysteresisHI"));
    m_hysteresisHi->setRange(0, 100);
    // The defaults 70 and 40 form the window isStabilized() uses until the operator changes them
    // or reads them from the BIV.
    m_hysteresisHi->setValue(70);
    m_hysteresisLo = new QSpinBox(hysteresis);
    m_hysteresisLo->setObjectName(QStringLiteral("spinBoxHysteresisLO"));
    m_hysteresisLo->setRange(0, 100);
    m_hysteresisLo->setValue(40);
    m_pushButtonHysteresisRead = new QPushButton(tr("Read"), hysteresis);
    m_pushButtonHysteresisRead->setObjectName(QStringLiteral("pushButtonHysteresisHILORead"));
    m_pushButtonHysteresisWrite = new QPushButton(tr("Write"), hysteresis);
    m_pushButtonHysteresisWrite->setObjectName(QStringLiteral("pushButtonHysteresisHILOWrite"));
    connect(m_pushButtonHysteresisRead, &QPushButton::clicked, this,
            &ScaleAmplifierWidget::on_pushButtonHysteresisHILORead_clicked);
    connect(m_pushButtonHysteresisWrite, &QPushButton::clicked, this,
            &ScaleAmplifierWidget::on_pushButtonHysteresisHILOWrite_clicked);
    auto* hysteresisLayout = new QGridLayout(hysteresis);
    auto addBuddy = [](QGridLayout* grid, const QString& text, QWidget* field, int row, int column) {
        auto* label = new QLabel(text, field->parentWidget());
        label->setBuddy(field);
        grid->addWidget(label, row, column);
        grid->addWidget(field, row, column + 1);
    };
    addBuddy(hysteresisLayout, tr("Upper bound:"), m_hysteresisHi, 0, 0);
    addBuddy(hysteresisLayout, tr("Lower bound:"), m_hysteresisLo, 1, 0);
    hysteresisLayout->addWidget(m_pushButtonHysteresisRead, 0, 2);
    hysteresisLayout->addWidget(m_pushButtonHysteresisWrite, 1, 2);

    // Timings on the left, points and hysteresis on the right; one above the other when the view is narrow.
    auto* timings = new QGridLayout;
    addBuddy(timings, tr("Delay before measurement (Temperature), sec."), m_delayTemp, 0, 0);
    addBuddy(timings, tr("Measurement time (Temperature), sec."), m_periodTemp, 1, 0);
    addBuddy(timings, tr("Waiting for voltage stabilization,  sec."), m_delayMeasurements, 2, 0);
    addBuddy(timings, tr("Measurement time, sec."), m_periodMeasurements, 3, 0);
    timings->setRowStretch(4, 1);
    timings->setColumnStretch(2, 1);
    auto* points = new QGridLayout;
    addBuddy(points, tr("First point:"), m_firstPoint, 0, 0);
    addBuddy(points, tr("Second point:"), m_secondPoint, 1, 0);
    points->addWidget(hysteresis, 2, 0, 1, 2);
    points->setRowStretch(3, 1);
    points->setColumnStretch(2, 1);
    m_parametersColumns = new QBoxLayout(QBoxLayout::LeftToRight, box);
    m_parametersColumns->addLayout(timings);
    m_parametersColumns->addLayout(points);
    m_parametersColumns->addStretch(1);
    return box;
}

QWidget* ScaleAmplifierWidget::createLiveValues()
{
    auto* box = new QGroupBox(tr("Current values"), this);
    auto makeLabel = [box](const char* name) {
        auto* label = new QLabel(box);
        label->setObjectName(QLatin1String(name));
        label->setMinimumWidth(80);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return label;
    };
    m_labelGain = makeLabel("labelGainValue");
    m_labelAmplitude = makeLabel("labelAmplitudeSAValue");
    m_labelLevel = makeLabel("labelLevelSignalValue");
    m_labelVoltage = makeLabel("labelVoltageValue");
    m_labelPwm = makeLabel("labelPWMValue");
    auto* form = new QFormLayout(box);
    form->addRow(tr("Gain:"), m_labelGain);
    form->addRow(tr("Amplitude, mV:"), m_labelAmplitude);
    form->addRow(tr("Signal level, %:"), m_labelLevel);
    form->addRow(tr("Uout, mV:"), m_labelVoltage);
    form->addRow(tr("PWM:"), m_labelPwm);
    return box;
}

QWidget* ScaleAmplifierWidget::createButtons()
{
    auto* box = new QWidget(this);
    auto makeButton = [box](const QString& text, const char* name) {
        auto* button = new QPushButton(text, box);
        button->setObjectName(QLatin1String(name));
        return button;
    };
    m_pushButtonStart = makeButton(tr("Start"), "pushButtonStartSA");
    m_pushButtonStop = makeButton(tr("Stop"), "pushButtonStopSA");
    m_pushButtonClear = makeButton(tr("Clear"), "pushButtonClear");
    m_pushButtonCalc = makeButton(tr("Calculate"), "pushButtonCalc");
    m_pushButtonReadCoeff = makeButton(tr("Read coefficients"), "pushButtonReadCoeff");
    m_pushButtonWriteCoeff = makeButton(tr("Write coefficients"), "pushButtonWriteCoeff");
    // Stop stays off until a run starts; setControlsRunning() switches it.
    m_pushButtonStop->setEnabled(false);
    connect(m_pushButtonStart, &QPushButton::clicked, this, &ScaleAmplifierWidget::on_pushButtonStartSA_clicked);
    connect(m_pushButtonStop, &QPushButton::clicked, this, &ScaleAmplifierWidget::on_pushButtonStopSA_clicked);
    connect(m_pushButtonClear, &QPushButton::clicked, this, &ScaleAmplifierWidget::on_pushButtonClear_clicked);
    connect(m_pushButtonCalc, &QPushButton::clicked, this, &ScaleAmplifierWidget::on_pushButtonCalc_clicked);
    connect(m_pushButtonReadCoeff, &QPushButton::clicked, this, &ScaleAmplifierWidget::on_pushButtonReadCoeff_clicked);
    connect(m_pushButtonWriteCoeff, &QPushButton::clicked, this,
            &ScaleAmplifierWidget::on_pushButtonWriteCoeff_clicked);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* b : {m_pushButtonStart, m_pushButtonStop, m_pushButtonClear, m_pushButtonCalc,
                           m_pushButtonReadCoeff, m_pushButtonWriteCoeff})
        layout->addWidget(b);
    layout->addStretch(1);
    return box;
}

// Keyboard order follows the work: run buttons, the table, the parameters in reading order, the window.
void ScaleAmplifierWidget::setTabOrder()
{
    const QList<QWidget*> order = {m_pushButtonStart,
                                   m_pushButtonStop,
                                   m_pushButtonClear,
                                   m_pushButtonCalc,
                                   m_pushButtonReadCoeff,
                                   m_pushButtonWriteCoeff,
                                   m_table,
                                   m_delayTemp,
                                   m_periodTemp,
                                   m_delayMeasurements,
                                   m_periodMeasurements,
                                   m_firstPoint,
                                   m_secondPoint,
                                   m_hysteresisHi,
                                   m_hysteresisLo,
                                   m_pushButtonHysteresisRead,
                                   m_pushButtonHysteresisWrite};
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}

void ScaleAmplifierWidget::setPoints(double first, double second)
{
    m_firstPoint->setValue(first);
    m_secondPoint->setValue(second);
}

void ScaleAmplifierWidget::relabelRows()
{
    // The 'g' format drops trailing zeros: 1000.000 shows as "Point: 1000 mV" and 10.5 as "Point:
    // 10.5 mV".
    m_table->setVerticalHeaderLabels({tr("Point: %1 mV").arg(m_firstPoint->value(), 0, 'g'),
                                      tr("Point: %1 mV").arg(m_secondPoint->value(), 0, 'g')});
}

void ScaleAmplifierWidget::on_doubleSpinBoxFirstPoint_valueChanged(double)
{
    relabelRows();
}

void ScaleAmplifierWidget::on_doubleSpinBoxSecondPoint_valueChanged(double)
{
    relabelRows();
}

// ---- cells ----

QTableWidgetItem* ScaleAmplifierWidget::cell(int row, int column)
{
    // Creates a missing item on demand, so writes never meet a null cell; the reading functions
    // use m_table->item() and treat a missing item as empty.
    QTableWidgetItem* item = m_table->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignCenter);
        m_table->setItem(row, column, item);
    }
    return item;
}

QString ScaleAmplifierWidget::cellText(int row, int column) const
{
    const QTableWidgetItem* item = m_table->item(row, column);
    return item ? item->text().trimmed() : QString();
}

bool ScaleAmplifierWidget::cellNumber(int row, int column, float* value) const
{
    double exact = 0;
    // The value is narrowed to float only after the exact value is found, so an untouched cell
    // gives its full value rather than its rounded text.
    if (!exactValue(row, column, decimalsOf(column), &exact))
        return false;
    *value = float(exact);
    return true;
}

void ScaleAmplifierWidget::setCell(int row, int column, double value, int decimals, const QColor& color)
{
    QTableWidgetItem* item = cell(row, column);
    item->setText(QString::number(value, 'f', decimals));
    // The unrounded value is kept beside the text for later calculations and writes: an a0 of
    // 8.685889 shows as 8.6859 but is written as 8.685889.
    item->setData(ExactRole, value);
    item->setBackground(color);
}

bool ScaleAmplifierWidget::exactValue(int row, int column, int decimals, double* value) const
{
    const QTableWidgetItem* item = m_table->item(row, column);
    if (!item)
        return false;
    const QString text = item->text().trimmed();
    const QVariant exact = item->data(ExactRole);
    // The kept value stands only while the cell still shows it; an edited cell means its text.
    if (exact.isValid() && QString::number(exact.toDouble(), 'f', decimals) == text) {
        *value = exact.toDouble();
        return true;
    }
    // Otherwise the text is parsed, and an empty or non-numeric cell returns false.
    bool ok = false;
    *value = text.toDouble(&ok);
    return ok;
}

void ScaleAmplifierWidget::clearTableSA(bool full)
{
    // A full clear empties columns 0 through TclbColumn, and a partial one, used by the run, stops
    // at PwmColumn. The exact values go too, so an old value cannot come back through
    // exactValue().
    const int last = full ? TclbColumn : PwmColumn;
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column <= last; ++column) {
            QTableWidgetItem* item = cell(row, column);
            item->setText(QString());
            item->setData(ExactRole, QVariant());
            item->setBackground(Qt::white);
        }
    }
}

void ScaleAmplifierWidget::on_pushButtonClear_clicked()
{
    if (Core::ask(this, information(), tr("Clear the table?")))
        clearTableSA(true);
}

void ScaleAmplifierWidget::on_pushButtonCalc_clicked()
{
    if (!Core::ask(this, information(), tr("Calculate the coefficients?")))
        return;
    // The Ku of each point is computed first, because calcABSA() reads both Ku cells.
    calcSA(FirstPoint);
    calcSA(SecondPoint);
    calcABSA();
}

void ScaleAmplifierWidget::calcSA(TypeRowSA point)
{
    float uin = 0;
    float uout = 0;
    // Needs numbers in both Uin and Uout; otherwise the row is left as it is.
    if (!cellNumber(point, UinColumn, &uin) || !cellNumber(point, UoutColumn, &uout))
        return;
    setCell(point, KuColumn, ScaleAmplifier::gain(uout, uin), 3, finalColor);
    cell(point, UinColumn)->setBackground(finalColor);
    cell(point, UoutColumn)->setBackground(finalColor);
}

void ScaleAmplifierWidget::calcABSA()
{
    float t0 = 0, ku0 = 0, pwm0 = 0, t1 = 0, ku1 = 0, pwm1 = 0;
    // All six inputs must be numbers or nothing is written. Equal Ku at both points still passes
    // and gives non-finite a0 and b0, which the write button then refuses.
    if (!cellNumber(FirstPoint, TemperatureColumn, &t0) || !cellNumber(FirstPoint, KuColumn, &ku0) ||
        !cellNumber(FirstPoint, PwmColumn, &pwm0) || !cellNumber(SecondPoint, TemperatureColumn, &t1) ||
        !cellNumber(SecondPoint, KuColumn, &ku1) || !cellNumber(SecondPoint, PwmColumn, &pwm1))
        return;
    const ScaleAmplifier::Coefficients c = ScaleAmplifier::coefficients(t0, ku0, pwm0, t1, ku1, pwm1);
    setCell(FirstPoint, A0Column, c.a0, 4, finalColor);
    setCell(FirstPoint, B0Column, c.b0, 4, finalColor);
    setCell(FirstPoint, TclbColumn, c.tclb, 2, finalColor);
    // a1 and b1 are not computed; their cells only take the final colour with the rest of the
    // block.
    cell(FirstPoint, A1Column)->setBackground(finalColor);
    cell(FirstPoint, B1Column)->setBackground(finalColor);
}

// ---- the run ----

void ScaleAmplifierWidget::on_pushButtonStartSA_clicked()
{
    // A Start while running is ignored before any question is asked.
    if (isRunning() || !Core::ask(this, information(), tr("Start the calibration of the scale amplifier?")))
        return;
    // Declining keeps earlier values in the table; the run overwrites its cells as it fills them.
    if (Core::ask(this, information(), tr("Clear the table?")))
        clearTableSA(false);
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    // With interval 0, the first step runs on the next event-loop pass, after this click handler
    // has returned.
    m_timer->setInterval(0);
    connect(m_timer, &QTimer::timeout, this, &ScaleAmplifierWidget::processCalibrationSA);
    // A run always starts with the first point, also after one that was stopped half-way.
    m_saPoint = -1;
    m_saState = StartPoint;
    // A new serial makes isCurrent() reject replies still queued from any earlier run.
    ++m_runSerial;
    setControlsRunning(true);
    m_timer->start();
}

void ScaleAmplifierWidget::on_pushButtonStopSA_clicked()
{
    if (Core::ask(this, information(), tr("Stop the calibration of the scale amplifier?")))
        stopSA();
}

void ScaleAmplifierWidget::stopSA()
{
    if (m_timer) {
        // The timer is disconnected and stopped, so no further timeout reaches
        // processCalibrationSA(). A null m_timer is what isCurrent(), arm() and the read functions
        // take as "not running".
        m_timer->disconnect(this);
        m_timer->stop();
        m_timer->deleteLater();
        m_timer = nullptr;
    }
    // Replies of the stopped run now carry an old serial and are ignored by every slot that takes
    // samples.
    ++m_runSerial;
    m_progressBar->reset();
    m_progressBar->setVisible(false);
    m_labelInfo->clear();
    m_labelInfo->setVisible(false);
    // Finish and point -1 are the idle values; the next Start sets StartPoint and -1 afresh.
    m_saState = Finish;
    m_saPoint = -1;
    setControlsRunning(false);
}

void ScaleAmplifierWidget::setControlsRunning(bool running)
{
    m_pushButtonStop->setEnabled(running);
    for (QWidget* w : {static_cast<QWidget*>(m_pushButtonStart), static_cast<QWidget*>(m_pushButtonClear),
                       static_cast<QWidget*>(m_pushButtonCalc), static_cast<QWidget*>(m_pushButtonReadCoeff),
                       static_cast<QWidget*>(m_pushButtonWriteCoeff), m_parameters})
        w->setEnabled(!running);
    // While running, the table cannot be edited, so operator edits cannot mix with the values the
    // run writes.
    m_table->setEditTriggers(running ? QAbstractItemView::NoEditTriggers
                                     : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                           QAbstractItemView::AnyKeyPressed);
}

void ScaleAmplifierWidget::arm(int msec)
{
    if (!m_timer)
        return;
    // Any nonzero argument runs the timer at m_stepInterval, while zero fires on the next
    // event-loop pass. After stopSA() there is no timer, and nothing is armed.
    m_timer->setInterval(msec == 0 ? 0 : m_stepInterval);
    m_timer->start();
}

void ScaleAmplifierWidget::processCalibrationSA()
{
    if (!m_timer)
        return;
    // Stopped first, so a step that does not re-arm leaves the run waiting. MeasureTemperature and
    // Measure are moved on only by the temperature and PWM replies.
    m_timer->stop();
    // The reads after a step are flagged by that step, also when it moved the run on.
    const unsigned step = m_saState;
    switch (step) {
    case StartPoint: stepStartPoint(); break;
    case DelayTemperature: stepDelay(); break;
    case MeasureTemperature:
    case MeasureTemperatureAgain:
        readTemperatureDevice();
        m_progressBar->setValue(m_progressBar->value() + 1);
        break;
    case Stabilize: stepStabilize(); break;
    // Measure only counts progress here; the samples and the move to the next phase come from the
    // voltage and PWM replies.
    case Measure: m_progressBar->setValue(m_progressBar->value() + 1); break;
    // Returns before issueReads() because finishRun() stops the run.
    case Finish: finishRun(); return;
    default: return;
    }
    // stepStabilize() or a failed read may have stopped the run, in which case no reads are sent.
    if (m_timer)
        issueReads(step == Stabilize, step == Measure);
}

void ScaleAmplifierWidget::issueReads(bool waitingStabilization, bool accumulationData)
{
    // The tick ties the level and voltage-power replies of one round together; see
    // onReadVoltagePower().
    ++m_tick;
    readGain();
    readAmplitude();
    readLevelSignal(waitingStabilization);
    readVoltagePower(accumulationData);
    readPWMValue(accumulationData);
}

void ScaleAmplifierWidget::stepStartPoint()
{
    // A point starts with empty sample lists, so the means written at its end cover only its own
    // readings.
    m_temperatureSamples.clear();
    m_pwmSamples.clear();
    m_voltageSamples.clear();
    m_levelSamples.clear();
    m_progressBar->setRange(0, ScaleAmplifier::progressMaximum(m_delayTemp->value(), m_periodTemp->value(),
                                                               m_delayMeasurements->value(),
                                                               m_periodMeasurements->value()));
    m_progressBar->setValue(0);
    m_progressBar->setVisible(true);
    m_labelInfo->setVisible(true);
    // Each point gets its whole stabilization time.
    m_delayCounter = 0;
    m_stabilizationCounter = 0;
    m_measurementCounter = 0;
    m_saState = DelayTemperature;
    m_labelInfo->setText(tr("Delay before temperature measurement."));
    m_progressBar->setValue(m_progressBar->value() + 1);
    // The frequency follows the page's range text; an unknown range asks for 0 Hz.
    const int frequency = ScaleAmplifier::signalFrequency(m_page->rangeText());
    const QString message = tr("Set the input signal amplitude to %1 mV with a frequency of %2 Hertz! Then click "
                               "\"OK\"");
    // m_saPoint names the point that has just ended. At -1 the first point starts; after the first
    // point, its Ku is computed and the second point starts.
    if (m_saPoint == -1) {
        m_saPoint = FirstPoint;
        Core::tell(this, information(), message.arg(m_firstPoint->value()).arg(frequency));
        setCell(FirstPoint, UinColumn, m_firstPoint->value(), 3, fillingColor);
    } else if (m_saPoint == FirstPoint) {
        calcSA(FirstPoint);
        m_saPoint = SecondPoint;
        Core::tell(this, information(), message.arg(m_secondPoint->value()).arg(frequency));
        setCell(SecondPoint, UinColumn, m_secondPoint->value(), 3, fillingColor);
    }
    arm(StepInterval);
}

void ScaleAmplifierWidget::stepDelay()
{
    // With a delay of 5, the counter goes from 1 to 5 over five calls, each adding to the progress
    // bar, and the sixth call starts the temperature measurement.
    if (m_delayCounter < m_delayTemp->value()) {
        ++m_delayCounter;
        m_progressBar->setValue(m_progressBar->value() + 1);
        arm(StepInterval);
        return;
    }
    m_labelInfo->setText(tr("Temperature measurement."));
    m_saState = MeasureTemperature;
    // arm(0) starts the measurement at once rather than one step later.
    arm(0);
}

void ScaleAmplifierWidget::stepStabilize()
{
    // Reset on every stabilization step, so Measure starts counting its samples from 0.
    m_measurementCounter = 0;
    if (m_stabilizationCounter < m_delayMeasurements->value()) {
        // The test uses the level samples that earlier ticks of this phase gathered. Below
        // MinLevelSamples it fails, so the earliest switch to Measure needs 10 level replies from
        // this phase.
        if (ScaleAmplifier::isStabilized(m_levelSamples, m_hysteresisLo->value(), m_hysteresisHi->value())) {
            m_saState = Measure;
            m_labelInfo->setText(tr("Measurement is underway."));
        }
        ++m_stabilizationCounter;
        m_progressBar->setValue(m_progressBar->value() + 1);
        arm(StepInterval);
        return;
    }
    // After m_delayMeasurements steps without a settled level, the run gives up. The point cells
    // are cleared and the timer removed, so processCalibrationSA() sends no reads after this step.
    clearTableSA(false);
    stopSA();
    Core::tell(this, tr("Warning"),
               tr("There is no voltage stabilization, check the parameters and restart the calibration!"),
               QMessageBox::Warning);
}

void ScaleAmplifierWidget::finishRun()
{
    // The second point's Ku is computed here, once its Uout mean exists; the first point's Ku was
    // computed when the second point started.
    calcSA(SecondPoint);
    calcABSA();
    m_progressBar->setValue(m_progressBar->maximum());
    stopSA();
    Core::tell(this, information(), tr("Graduation is completed!"));
    // Offers the write at once; the write button's finite check and question still apply.
    on_pushButtonWriteCoeff_clicked();
}

// A value the run waits for did not come even after the connection's retries: going on would hang
// the run or measure with a gap, so it ends and says why.
void ScaleAmplifierWidget::stopOnFailedRead(const QString& what, IModbusTransaction* transaction)
{
    // A null transaction, used when the read could not be queued, is reported as "no answer".
    const QString reason = transaction ? transaction->errorString() : QString();
    stopSA();
    Core::tell(this, tr("Warning"),
               tr("The calibration of the scale amplifier was stopped: the %1 could not be read (%2).")
                   .arg(what, reason.isEmpty() ? tr("no answer") : reason),
               QMessageBox::Warning);
}

// ---- device reads ----

Tag* ScaleAmplifierWidget::tag(const QString& id) const
{
    TagBaseManager::BaseTag* base = m_page->tagBase();
    // Looks among the holding registers only. A missing tag base or id gives null, which every
    // caller checks.
    return base ? base->tagHash(Tag::HR).value(id) : nullptr;
}

// Leaves addTransactionExec() to the caller, which may add its own properties first. Returns null
// when there is no connection, no tag or no register count.
IModbusTransaction* ScaleAmplifierWidget::queueRead(const Tag* first, int count,
                                                    void (ScaleAmplifierWidget::*slot)(bool, QVector<quint16>))
{
    auto* connection = m_page->modbusConnection();
    if (!connection || !first || count <= 0)
        return nullptr;
    IModbusTransaction* transaction =
        connection->readHoldings(first->startAddress(), quint16(count), m_page->modbusSettings(), Priority);
    if (!transaction)
        return nullptr;
    // The run serial and tick are set before the transaction is queued, so the reply slot can tell
    // which run and round sent it.
    transaction->setProperty("run", m_runSerial);
    transaction->setProperty("tick", m_tick);
    connect(transaction, qOverload<bool, QVector<quint16>>(&IModbusTransaction::transactionExecutionEnded), this, slot);
    return transaction;
}

IModbusTransaction* ScaleAmplifierWidget::queueWrite(const QVector<Tag*>& tags, const QVector<quint16>& words,
                                                     void (ScaleAmplifierWidget::*slot)(bool))
{
    auto* connection = m_page->modbusConnection();
    // Null when there is no connection, first tag or word; nothing is then recorded in m_sent.
    if (!connection || tags.isEmpty() || !tags.first() || words.isEmpty())
        return nullptr;
    IModbusTransaction* transaction =
        connection->writeMultipleRegisters(tags.first()->startAddress(), words, m_page->modbusSettings(), Priority);
    if (!transaction)
        return nullptr;
    // Taken now: the old values are what the tags held before this write.
    m_sent.insert(transaction, TagBaseManager::WriteVerifier::parameters(tags.toList(), words));
    connect(transaction, qOverload<bool>(&IModbusTransaction::transactionExecutionEnded), this, slot);
    connection->addTransactionExec(transaction);
    return transaction;
}

bool ScaleAmplifierWidget::take(const QString& id, bool result, const QVector<quint16>& data, QVariant* value) const
{
    Tag* t = tag(id);
    // The reply must hold exactly the tag's register count. The value then comes from the shared
    // tag, whose raw data this reply overwrites.
    if (!result || !t || data.size() != t->sizeRegisters())
        return false;
    t->setRawData(data);
    *value = t->value();
    // A tag whose raw data gives no valid value counts as a failed read.
    return value->isValid();
}

bool ScaleAmplifierWidget::isCurrent(const IModbusTransaction* transaction) const
{
    // A reply is current when a run is active and was sent by this run, not by one stopped or
    // started since.
    return m_timer && transaction && transaction->property("run").toULongLong() == m_runSerial;
}

void ScaleAmplifierWidget::readGain()
{
    const Tag* t = tag(gainId);
    // Gain and amplitude are only shown; a failed read leaves the label as it was.
    if (IModbusTransaction* transaction = queueRead(t, t ? t->sizeRegisters() : 0, &ScaleAmplifierWidget::onReadGain))
        m_page->modbusConnection()->addTransactionExec(transaction);
}

void ScaleAmplifierWidget::readAmplitude()
{
    const Tag* t = tag(amplitudeId);
    if (IModbusTransaction* transaction =
            queueRead(t, t ? t->sizeRegisters() : 0, &ScaleAmplifierWidget::onReadAmplitude))
        m_page->modbusConnection()->addTransactionExec(transaction);
}

void ScaleAmplifierWidget::readLevelSignal(bool waitingStabilization)
{
    const Tag* t = tag(levelId);
    if (IModbusTransaction* transaction =
            queueRead(t, t ? t->sizeRegisters() : 0, &ScaleAmplifierWidget::onReadLevelSignal)) {
        // Records whether the reply may feed the settling test, as decided by the step that sent
        // it.
        transaction->setProperty("waitingStabilization", waitingStabilization);
        m_page->modbusConnection()->addTransactionExec(transaction);
    }
}

void ScaleAmplifierWidget::readVoltagePower(bool accumulationData)
{
    const Tag* t = tag(voltagePowerId);
    if (IModbusTransaction* transaction =
            queueRead(t, t ? t->sizeRegisters() : 0, &ScaleAmplifierWidget::onReadVoltagePower)) {
        transaction->setProperty("accumulationData", accumulationData);
        m_page->modbusConnection()->addTransactionExec(transaction);
    }
}

void ScaleAmplifierWidget::readPWMValue(bool accumulationData)
{
    const Tag* t = tag(pwmId);
    if (IModbusTransaction* transaction =
            queueRead(t, t ? t->sizeRegisters() : 0, &ScaleAmplifierWidget::onReadPWMValue)) {
        transaction->setProperty("accumulationData", accumulationData);
        m_page->modbusConnection()->addTransactionExec(transaction);
    } else if (accumulationData && m_timer) {
        stopOnFailedRead(tr("PWM"), nullptr);
    }
}

void ScaleAmplifierWidget::readTemperatureDevice()
{
    const Tag* t = tag(temperatureId);
    // The temperature reply re-arms both temperature phases, so a read that cannot be sent stops
    // the run.
    if (IModbusTransaction* transaction =
            queueRead(t, t ? t->sizeRegisters() : 0, &ScaleAmplifierWidget::onReadTemperatureDevice))
        m_page->modbusConnection()->addTransactionExec(transaction);
    else if (m_timer)
        stopOnFailedRead(tr("electronics temperature"), nullptr);
}

void ScaleAmplifierWidget::onReadGain(bool result, QVector<quint16> data)
{
    auto* transaction = qobject_cast<IModbusTransaction*>(sender());
    QVariant value;
    if (take(gainId, result, data, &value))
        m_labelGain->setText(QString::number(value.toDouble(), 'f', 3));
    if (transaction)
        transaction->setStatus(IModbusTransaction::Released);
}

void ScaleAmplifierWidget::onReadAmplitude(bool result, QVector<quint16> data)
{
    auto* transaction = qobject_cast<IModbusTransaction*>(sender());
    QVariant value;
    if (take(amplitudeId, result, data, &value))
        m_labelAmplitude->setText(QString::number(value.toDouble(), 'f', 3));
    if (transaction)
        transaction->setStatus(IModbusTransaction::Released);
}

void ScaleAmplifierWidget::onReadLevelSignal(bool result, QVector<quint16> data)
{
    auto* transaction = qobject_cast<IModbusTransaction*>(sender());
    QVariant value;
    if (take(levelId, result, data, &value)) {
        m_level = value.toInt();
        // The tick of this level is what onReadVoltagePower() matches against.
        m_levelTick = transaction ? transaction->property("tick").toULongLong() : 0;
        m_labelLevel->setText(QString::number(m_level));
        // Only replies to reads sent by a Stabilize step of the current run, arriving while still
        // stabilizing, count as samples.
        if (transaction && transaction->property("waitingStabilization").toBool() && isCurrent(transaction) &&
            m_saState == Stabilize)
            m_levelSamples.append(float(m_level));
    }
    if (transaction)
        transaction->setStatus(IModbusTransaction::Released);
}

void ScaleAmplifierWidget::onReadVoltagePower(bool result, QVector<quint16> data)
{
    auto* transaction = qobject_cast<IModbusTransaction*>(sender());
    QVariant value;
    // Uout needs the level of the same tick: an older one belongs to another gain.
    if (take(voltagePowerId, result, data, &value) && transaction &&
        transaction->property("tick").toULongLong() == m_levelTick) {
        // A level of 50 % and a factor of 512 give Uout = 100 mV.
        const float uout = ScaleAmplifier::outputVoltage(m_level, value.toInt());
        m_labelVoltage->setText(QString::number(uout, 'f', 3));
        // During Measure, each sample also refreshes the Uout cell; once the measurement count is
        // reached, the cell shows the mean instead.
        if (transaction->property("accumulationData").toBool() && isCurrent(transaction) && m_saState == Measure) {
            m_voltageSamples.append(uout);
            setCell(m_saPoint, UoutColumn, uout, 3, fillingColor);
            if (m_measurementCounter >= m_periodMeasurements->value())
                setCell(m_saPoint, UoutColumn, ScaleAmplifier::mean(m_voltageSamples), 3, finalColor);
        }
    }
    if (transaction)
        transaction->setStatus(IModbusTransaction::Released);
}

void ScaleAmplifierWidget::onReadPWMValue(bool result, QVector<quint16> data)
{
    auto* transaction = qobject_cast<IModbusTransaction*>(sender());
    QVariant value;
    const bool ok = take(pwmId, result, data, &value);
    // The live label updates on any successful reply, whether a run is active or not.
    if (ok)
        m_labelPwm->setText(QString::number(value.toDouble(), 'f', 2));
    // Only PWM replies of the current run during Measure count, and they alone advance the
    // measurement.
    const bool accumulating = transaction && transaction->property("accumulationData").toBool() &&
                              isCurrent(transaction) && m_saState == Measure;
    if (accumulating && !ok) {
        // A failed PWM read during Measure stops the run, since no other reply moves Measure on.
        stopOnFailedRead(tr("PWM"), transaction);
    } else if (accumulating) {
        const float pwm = value.toFloat();
        m_pwmSamples.append(pwm);
        setCell(m_saPoint, PwmColumn, pwm, 3, fillingColor);
        // With a period of 10, the samples at counts 0 to 10, eleven in all, are gathered before
        // the means are written and the run turns to the second temperature measurement.
        if (m_measurementCounter >= m_periodMeasurements->value()) {
            // Written here as well because the state now leaves Measure, after which voltage
            // replies no longer touch the cell.
            if (!m_voltageSamples.isEmpty())
                setCell(m_saPoint, UoutColumn, ScaleAmplifier::mean(m_voltageSamples), 3, finalColor);
            setCell(m_saPoint, PwmColumn, ScaleAmplifier::mean(m_pwmSamples), 3, finalColor);
            m_saState = MeasureTemperatureAgain;
            m_labelInfo->setText(tr("Temperature measurement."));
            // The second temperature measurement takes its own full time, as the first one.
            m_measurementCounter = 0;
        } else {
            ++m_measurementCounter;
        }
        // Re-armed here, not in processCalibrationSA(), so the next Measure step waits for this
        // reply.
        arm(StepInterval);
    }
    if (transaction)
        transaction->setStatus(IModbusTransaction::Released);
}

void ScaleAmplifierWidget::onReadTemperatureDevice(bool result, QVector<quint16> data)
{
    auto* transaction = qobject_cast<IModbusTransaction*>(sender());
    QVariant value;
    const bool ok = take(temperatureId, result, data, &value);
    const bool measuring =
        isCurrent(transaction) && (m_saState == MeasureTemperature || m_saState == MeasureTemperatureAgain);
    if (measuring && !ok) {
        stopOnFailedRead(tr("electronics temperature"), transaction);
    } else if (measuring) {
        const float temperature = value.toFloat();
        m_temperatureSamples.append(temperature);
        setCell(m_saPoint, TemperatureColumn, temperature, 3, fillingColor);
        // With a period of 5, replies at counts 0 to 5 are sampled, six in all, before the phase
        // ends. The counter is not reset here: stepStabilize() or the PWM handler zeroes it for
        // the next phase.
        if (m_measurementCounter >= m_periodTemp->value()) {
            if (m_saState == MeasureTemperature) {
                m_saState = Stabilize;
                // calcSA() leaves the row alone unless both Uin and Uout already hold numbers.
                calcSA(TypeRowSA(m_saPoint));
                m_labelInfo->setText(tr("Waiting for voltage stabilization."));
            } else {
                // The mean covers every temperature sample of the point from both temperature
                // phases, since the list is cleared only at StartPoint.
                setCell(m_saPoint, TemperatureColumn, ScaleAmplifier::mean(m_temperatureSamples), 3, finalColor);
                // After the first point the run goes back to StartPoint to begin the second; after
                // the second it finishes.
                m_saState = m_saPoint == FirstPoint ? StartPoint : Finish;
            }
        }
        ++m_measurementCounter;
        arm(StepInterval);
    }
    if (transaction)
        transaction->setStatus(IModbusTransaction::Released);
}

// ---- coefficients and hysteresis ----

void ScaleAmplifierWidget::notify(const QString& text, int type)
{
    // Callers pass 0 for success and 1 for errors; without the notification plugin nothing is
    // shown.
    if (auto* notices = OSDNotification::OSDNotificationPlugin::instance())
        notices->addNotification(new OSDNotification::QOSDNotification(tr("Calibration"), text, 2000), type, true);
}

// The BIV answers a write into locked factory settings with exception 4; the operator can do something
// about that, so it is named with the remedy instead of a bare error. A read is never refused for the lock:
// there the exception is only the BIV's failure.
QString ScaleAmplifierWidget::failureReason(const QString& what, const IModbusTransaction* transaction) const
{
    // Any function other than a holding-register read counts as a write.
    const bool write = transaction && transaction->function() != IModbusTransaction::ReadHoldingRegisters;
    if (write && transaction->exceptionCode() == SlaveDeviceBusyOrLocked)
        return tr("%1 The BIV refuses it while its factory settings are locked: unlock them with the padlock "
                  "button \"To allow the entry of parameters\" in the toolbar and write again.")
            .arg(what);
    const QString reason = transaction ? transaction->errorString() : QString();
    // Otherwise the message gets the transaction's error text in brackets, or stands alone when
    // there is none.
    return reason.isEmpty() ? what : QStringLiteral("%1 (%2)").arg(what, reason);
}

QVector<Tag*> ScaleAmplifierWidget::coefficientTags() const
{
    QVector<Tag*> tags;
    // In coefficientIds order, with null for a missing id, which adjacent() then rejects.
    for (const QString& id : coefficientIds)
        tags << tag(id);
    return tags;
}

QVector<Tag*> ScaleAmplifierWidget::hysteresisTags() const
{
    // Upper bound first, matching how the reply is split and how the words are joined.
    return {tag(hysteresisHiId), tag(hysteresisLoId)};
}

void ScaleAmplifierWidget::on_pushButtonReadCoeff_clicked()
{
    if (Core::ask(this, information(), tr("Read the calibration data?")))
        readCoeff();
}

bool ScaleAmplifierWidget::readCoeff()
{
    const QVector<Tag*> tags = coefficientTags();
    // The block is read in one request, so all five tags must exist and lie back to back.
    if (!m_page->modbusConnection() || !adjacent(tags)) {
        notify(tr("Error reading calibration data! The tag base of the device has no coefficient block of the "
                  "scale amplifier."),
               1);
        return false;
    }
    IModbusTransaction* transaction = queueRead(tags.first(), registerCount(tags), &ScaleAmplifierWidget::onReadCoeff);
    if (!transaction)
        return false;
    m_page->modbusConnection()->addTransactionExec(transaction);
    return true;
}

void ScaleAmplifierWidget::onReadCoeff(bool result, QVector<quint16> data)
{
    auto* transaction = qobject_cast<IModbusTransaction*>(sender());
    const QVector<Tag*> tags = coefficientTags();
    if (result && adjacent(tags) && data.size() == registerCount(tags)) {
        // Each tag takes its slice in order; with five 2-register tags, the offsets are 0, 2, 4, 6
        // and 8 of a 10-word reply.
        int offset = 0;
        for (int i = 0; i < tags.size(); ++i) {
            Tag* t = tags.at(i);
            t->setRawData(data.mid(offset, t->sizeRegisters()));
            offset += t->sizeRegisters();
            const int column = coefficientColumns[i];
            QTableWidgetItem* item = cell(FirstPoint, column);
            // The cell keeps the colour it had; only its text and exact value change.
            setCell(FirstPoint, column, t->value().toDouble(), decimalsOf(column), item->background().color());
        }
        notify(tr("The graduation data has been successfully read!"), 0);
    } else {
        notify(failureReason(tr("Error reading calibration data!"), transaction), 1);
    }
    if (transaction)
        transaction->setStatus(IModbusTransaction::Released);
}

void ScaleAmplifierWidget::on_pushButtonWriteCoeff_clicked()
{
    // Only numbers go into the BIV: an infinite a0 (both points with one gain) would break its law.
    QStringList invalid;
    for (int column : coefficientColumns) {
        double value = 0;
        // All five columns are checked, a1 and b1 included, though calcABSA() does not fill them;
        // each failing column is listed with its header and text.
        if (!exactValue(FirstPoint, column, decimalsOf(column), &value) || !std::isfinite(value))
            invalid << QStringLiteral("%1 = \"%2\"")
                           .arg(m_table->horizontalHeaderItem(column)->text(), cellText(FirstPoint, column));
    }
    if (!invalid.isEmpty()) {
        Core::tell(this, tr("Warning"),
                   tr("The calibration data cannot be recorded: %1 is not a finite number. Nothing was written "
                      "into the BIV.")
                       .arg(invalid.join(QStringLiteral(", "))),
                   QMessageBox::Warning);
        return;
    }
    if (Core::ask(this, information(), tr("Record calibration data?")))
        writeCoeff();
}

bool ScaleAmplifierWidget::writeCoeff()
{
    const QVector<Tag*> tags = coefficientTags();
    if (!m_page->modbusConnection() || !adjacent(tags)) {
        notify(tr("Error recording calibration data! The tag base of the device has no coefficient block of "
                  "the scale amplifier."),
               1);
        return false;
    }
    QVector<quint16> words;
    for (int i = 0; i < tags.size(); ++i) {
        const int column = coefficientColumns[i];
        double value = 0;
        // A non-numeric or non-finite cell aborts before anything is sent.
        if (!exactValue(FirstPoint, column, decimalsOf(column), &value) || !std::isfinite(value))
            return false;
        const QVector<quint16> tagWords = value16(tags.at(i), value);
        // value16() must give exactly the tag's register count. The words are joined in register
        // order, so one misfit would shift every later value.
        if (tagWords.size() != tags.at(i)->sizeRegisters()) {
            notify(tr("Error recording calibration data! %1 does not fit its register.")
                       .arg(m_table->horizontalHeaderItem(column)->text()),
                   1);
            return false;
        }
        words << tagWords;
    }
    // True means the request was queued, not that the BIV took it; the result comes through
    // onWriteCoeff() and the verifier.
    return queueWrite(tags, words, &ScaleAmplifierWidget::onWriteCoeff) != nullptr;
}

void ScaleAmplifierWidget::onWriteCoeff(bool isOk)
{
    acknowledged(WriteKind::Coefficients, isOk);
}

// The acknowledgement only says the request arrived: the tags and the notice wait for the read-back.
void ScaleAmplifierWidget::acknowledged(WriteKind kind, bool isOk)
{
    auto* transaction = qobject_cast<IModbusTransaction*>(sender());
    // take() removes the entry whether the write succeeded or failed, so m_sent does not grow.
    const QVector<TagBaseManager::WrittenParameter> parameters = m_sent.take(transaction);
    if (isOk) {
        m_verifier->setModbusConnection(m_page->modbusConnection());
        m_verifier->setModbusSettings(m_page->modbusSettings());
        // Kinds are queued in the order the verifications start, and onWriteVerified() matches
        // them to reports in that order.
        m_verifying << kind;
        m_verifier->verify(parameters);
    } else if (kind == WriteKind::Coefficients) {
        notify(failureReason(tr("Error recording calibration data!"), transaction), 1);
    } else {
        notify(failureReason(tr("Error recording hysteresis limits!"), transaction), 1);
    }
    if (transaction)
        transaction->setStatus(IModbusTransaction::Released);
}

void ScaleAmplifierWidget::onWriteVerified(const TagBaseManager::VerifyReport& report)
{
    // An empty queue falls back to the coefficient wording.
    const WriteKind kind = m_verifying.isEmpty() ? WriteKind::Coefficients : m_verifying.takeFirst();
    // The tags take what the BIV keeps, as the read-back found it.
    for (const TagBaseManager::WrittenParameter& parameter : report.parameters) {
        Tag* written = tag(parameter.id);
        // A parameter whose read-back came back empty leaves its tag unchanged.
        if (written && !parameter.readBack.isEmpty())
            written->setRawData(parameter.readBack);
    }
    FlowMeterPlugin::recordWrites(QStringLiteral("Calibration"), report);
    const bool coefficients = kind == WriteKind::Coefficients;
    if (report.confirmed())
        notify(coefficients ? tr("The graduation data has been successfully write!")
                            : tr("Hysteresis limits are write successfully!"),
               0);
    else
        notify((coefficients ? tr("Error recording calibration data!") : tr("Error recording hysteresis limits!")) +
                   QLatin1Char(' ') + report.failureText(),
               1);
}

void ScaleAmplifierWidget::on_pushButtonHysteresisHILORead_clicked()
{
    if (Core::ask(this, information(), tr("Read hysteresis limits?")))
        readHysteresis();
}

bool ScaleAmplifierWidget::readHysteresis()
{
    const QVector<Tag*> tags = hysteresisTags();
    if (!m_page->modbusConnection() || !adjacent(tags)) {
        notify(tr("Error reading hysteresis limits! The tag base of the device has no hysteresis limits."), 1);
        return false;
    }
    IModbusTransaction* transaction =
        queueRead(tags.first(), registerCount(tags), &ScaleAmplifierWidget::onHysteresisHILORead);
    if (!transaction)
        return false;
    m_page->modbusConnection()->addTransactionExec(transaction);
    return true;
}

void ScaleAmplifierWidget::onHysteresisHILORead(bool result, QVector<quint16> data)
{
    auto* transaction = qobject_cast<IModbusTransaction*>(sender());
    const QVector<Tag*> tags = hysteresisTags();
    if (result && adjacent(tags) && data.size() == registerCount(tags)) {
        // The first tag is the upper bound and the second the lower; the second takes whatever
        // follows the first tag's registers.
        tags.at(0)->setRawData(data.mid(0, tags.at(0)->sizeRegisters()));
        tags.at(1)->setRawData(data.mid(tags.at(0)->sizeRegisters()));
        // The spin boxes clamp the read values to their 0 to 100 range.
        m_hysteresisHi->setValue(tags.at(0)->value().toInt());
        m_hysteresisLo->setValue(tags.at(1)->value().toInt());
        notify(tr("Hysteresis limits are read successfully!"), 0);
    } else {
        notify(failureReason(tr("Error reading hysteresis limits!"), transaction), 1);
    }
    if (transaction)
        transaction->setStatus(IModbusTransaction::Released);
}

void ScaleAmplifierWidget::on_pushButtonHysteresisHILOWrite_clicked()
{
    if (Core::ask(this, information(), tr("Record hysteresis limits?")))
        writeHysteresis();
}

bool ScaleAmplifierWidget::writeHysteresis()
{
    const QVector<Tag*> tags = hysteresisTags();
    if (!m_page->modbusConnection() || !adjacent(tags)) {
        notify(tr("Error recording hysteresis limits! The tag base of the device has no hysteresis limits."), 1);
        return false;
    }
    const QVector<quint16> hi = value16(tags.at(0), m_hysteresisHi->value());
    const QVector<quint16> lo = value16(tags.at(1), m_hysteresisLo->value());
    if (hi.size() != tags.at(0)->sizeRegisters() || lo.size() != tags.at(1)->sizeRegisters()) {
        notify(tr("Error recording hysteresis limits! The limits do not fit their registers."), 1);
        return false;
    }
    // The tags are adjacent, so the joined word lists form one write starting at the upper bound's
    // register.
    return queueWrite(tags, hi + lo, &ScaleAmplifierWidget::onHysteresisHILOWrite) != nullptr;
}

void ScaleAmplifierWidget::onHysteresisHILOWrite(bool isOk)
{
    acknowledged(WriteKind::Hysteresis, isOk);
}

void ScaleAmplifierWidget::readOnFirstShow()
{
    // The read runs once per widget: the property turns true after the first attempt, whatever its
    // result, and stays so until forgetFirstRead(). Without a connection or tag base nothing is
    // tried and the flag stays false.
    if (property("ReadFirstCoeff").toBool() || !m_page->modbusConnection() || !m_page->tagBase())
        return;
    readHysteresis();
    readCoeff();
    setProperty("ReadFirstCoeff", true);
}

void ScaleAmplifierWidget::forgetFirstRead()
{
    // Lets the next readOnFirstShow() read again.
    setProperty("ReadFirstCoeff", false);
}

} // namespace FlowMeter
