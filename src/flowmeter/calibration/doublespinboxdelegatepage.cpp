/*
 * Spin-box delegate for graduation points that edits the exact value kept under Qt::UserRole and
 * couples the two columns of a row through the pipe cross-section of m_dn. In velocity-point mode,
 * an edit of column 0 recomputes column 1 as a flow. In flow-point mode, an edit of column 1
 * recomputes column 0 as a velocity. The DN and the point type are read at each commit, so setDn
 * and setTypePoints take effect from the next edit on.
 */
#include "doublespinboxdelegatepage.h"

#include "calibrationsettings.h"

#include <QDoubleSpinBox>
#include <QtMath>

namespace FlowMeter {

DoubleSpinBoxDelegatePage::DoubleSpinBoxDelegatePage(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

QWidget* DoubleSpinBoxDelegatePage::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                                 const QModelIndex&) const
{
    auto* editor = new QDoubleSpinBox(parent);
    editor->setMinimum(0.0);
    editor->setMaximum(999999999.999);
    editor->setDecimals(4);
    editor->setAlignment(Qt::AlignCenter);
    editor->setFrame(false);
    return editor;
}

void DoubleSpinBoxDelegatePage::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // Only the first time: later calls come from model updates while the operator is typing.
    if (editor->property("setEditorData").toBool())
        return;
    editor->setProperty("setEditorData", true);
    // The editor starts from the exact stored value, not from the four-decimal text.
    static_cast<QDoubleSpinBox*>(editor)->setValue(index.data(Qt::UserRole).toDouble());
}

void DoubleSpinBoxDelegatePage::setModelData(QWidget* editor, QAbstractItemModel* model,
                                             const QModelIndex& index) const
{
    auto* spinBox = static_cast<QDoubleSpinBox*>(editor);
    spinBox->interpretText();
    const double value = spinBox->value();
    // The edited cell is always written. Its partner is recomputed only for the column pairs
    // below; any other column or mode writes just the edited cell.
    setCellValue(model, index, value);
    if (m_typePoints == CalibrationSettings::VelocityPoints && index.column() == 0)
        setCellValue(model, index.sibling(index.row(), 1), flowFromVelocity(value, m_dn));
    else if (m_typePoints == CalibrationSettings::FlowPoints && index.column() == 1)
        setCellValue(model, index.sibling(index.row(), 0), velocityFromFlow(value, m_dn));
}

double DoubleSpinBoxDelegatePage::area(int dn)
{
    // DN 50 gives d = 0.05 and a square of 0.0025, so the area is ≈ 0.0019635 m². A negative DN
    // gives the same area as its absolute value.
    const float d = static_cast<float>(dn) / 1000.0f;
    const float square = d * d;
    return square * M_PI * 0.25;
}

double DoubleSpinBoxDelegatePage::flowFromVelocity(double velocity, int dn)
{
    // 1 m/s at DN 50 gives 0.0019635 · 3600 ≈ 7.0686 m³/h. DN 0 gives 0.
    return area(dn) * velocity * 3600.0;
}

double DoubleSpinBoxDelegatePage::velocityFromFlow(double flow, int dn)
{
    const double a = area(dn);
    // DN 0 gives an area of 0, and the guard returns 0 instead of dividing by it.
    return a > 0.0 ? flow / 3600.0 / a : 0.0;
}

void DoubleSpinBoxDelegatePage::setCellValue(QAbstractItemModel* model, const QModelIndex& index,
                                             double value)
{
    // The stored value is the one shown, so that what the operator sees is what is compared and saved.
    const QString text = QString::number(value, 'f', 4);
    // The exact value is the rounded one, so 1.23456 is stored as 1.2346 and shown as "1.2346".
    model->setData(index, text.toDouble(), Qt::UserRole);
    model->setData(index, text, Qt::DisplayRole);
}

} // namespace FlowMeter
