#pragma once

#include <QStyledItemDelegate>

namespace FlowMeter {

// Edits the cells of the scale-amplifier table with a spin box; the coefficients belong to the first row
// only, so the second row's coefficient cells get no editor.
class CalibrationSADelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit CalibrationSADelegate(QObject* parent = nullptr);

    // Whether a cell can be edited at all.
    static bool isEditable(int row, int column);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};

} // namespace FlowMeter
