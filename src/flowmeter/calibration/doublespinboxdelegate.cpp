/*
 * Spin-box delegate for the flow column of a graduation table. The editor takes flows from 0 with
 * four decimals. Committing it writes the flow as text into the row's flow column and, when a
 * positive DN yields a velocity, the velocity with three decimals into the row's velocity column.
 */
#include "doublespinboxdelegate.h"

#include "graduationmath.h"

#include <QDoubleSpinBox>

namespace FlowMeter {

DoubleSpinBoxDelegate::DoubleSpinBoxDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

QWidget* DoubleSpinBoxDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* editor = new QDoubleSpinBox(parent);
    editor->setMinimum(0.0);
    editor->setMaximum(999999999.999);
    editor->setDecimals(4);
    editor->setAlignment(Qt::AlignCenter);
    return editor;
}

void DoubleSpinBoxDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // Only the first time: later calls come from model updates while the operator is typing.
    if (editor->property("setEditorData").toBool())
        return;
    // The property marks the editor, so the model value is loaded into it only once. Text that
    // does not read as a number loads as 0.
    editor->setProperty("setEditorData", true);
    static_cast<QDoubleSpinBox*>(editor)->setValue(index.data(Qt::DisplayRole).toString().toDouble());
}

void DoubleSpinBoxDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* spinBox = static_cast<QDoubleSpinBox*>(editor);
    // Typed text that has not been confirmed yet is taken into the value before it is read.
    spinBox->interpretText();
    const double flow = spinBox->value();
    float velocity = 0;
    // With DN 0 the velocity cell keeps its old text. For example, 10 m³/h at DN 50 gives an area
    // of about 0.0019635 m², so the velocity is 10 / 3600 / 0.0019635 ≈ 1.415 m/s.
    if (Graduation::streamVelocity(float(flow), float(m_dn), &velocity))
        model->setData(index.sibling(index.row(), VelocityColumn), QString::number(velocity, 'f', 3));
    model->setData(index.sibling(index.row(), FlowColumn), QString::number(flow, 'f', 4));
}

} // namespace FlowMeter
