#pragma once

#include <QStyledItemDelegate>

namespace FlowMeter {

// Editor of the register table: a 16-bit hexadecimal spin box; the cell keeps upper-case digits and shows them
// padded to the register's four digits (0x000A).
class HexSpinBoxDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    QString displayText(const QVariant& value, const QLocale& locale) const override;
};

} // namespace FlowMeter
