/*
 * Gives the two-row scale-amplifier table spin-box editors: isEditable decides which cells get
 * one, createEditor sets range and decimals by column, and the edited value goes back to the model
 * as fixed-point text.
 */
#include "calibrationsadelegate.h"

#include <QDoubleSpinBox>

namespace FlowMeter {

namespace {
const int LastMeasuredColumn = 4;
const int FirstCoefficientColumn = 5;
const int LastFactorColumn = 8;
const int TemperatureColumn = 9;
} // namespace

CalibrationSADelegate::CalibrationSADelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

bool CalibrationSADelegate::isEditable(int row, int column)
{
    if (column < 0 || column > TemperatureColumn || row < 0 || row > 1)
        return false;
    // Columns 0–4 are editable in both rows, columns 5–9 only in row 0: (1,4) is editable, (1,5)
    // is not.
    return column <= LastMeasuredColumn || row == 0;
}

QWidget* CalibrationSADelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                             const QModelIndex& index) const
{
    if (!isEditable(index.row(), index.column()))
        return nullptr;
    auto* editor = new QDoubleSpinBox(parent);
    editor->setAlignment(Qt::AlignCenter);
    if (index.column() <= LastMeasuredColumn) {
        editor->setRange(0.0, 999999999.999);
        editor->setDecimals(3);
    } else if (index.column() >= FirstCoefficientColumn && index.column() <= LastFactorColumn) {
        editor->setRange(-999999999.999, 999999999.999);
        editor->setDecimals(4);
    }
    return editor;
}

void CalibrationSADelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // Only the first time: later calls come from model updates while the operator is typing.
    if (editor->property("setEditorData").toBool())
        return;
    // The flag lives on the editor, so each new editor loads the cell's text once; text that is
    // not a number loads as 0.
    editor->setProperty("setEditorData", true);
    static_cast<QDoubleSpinBox*>(editor)->setValue(index.data(Qt::DisplayRole).toString().toDouble());
}

void CalibrationSADelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* spinBox = static_cast<QDoubleSpinBox*>(editor);
    spinBox->interpretText();
    // The text carries the editor's decimals, e.g. 12.5 in a measured column is stored as
    // "12.500".
    model->setData(index, QString::number(spinBox->value(), 'f', spinBox->decimals()));
}

} // namespace FlowMeter
