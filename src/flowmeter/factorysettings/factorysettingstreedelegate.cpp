/*
 * Supplies the editors of the factory parameters tree: column 1 gets a centred double spin box
 * whose decimals and range come from the limits stored under the row's tag name, which is read
 * from column 0. The limits map is held by reference, so it must outlive the delegate.
 * setEditorData fills a given editor only the first time it is called for it. setModelData stores
 * the value as fixed-decimal text and then emits finished for the index.
 */
#include "factorysettingstreedelegate.h"

#include <QDoubleSpinBox>
#include <QVariant>

namespace FlowMeter {

FactorySettingsTreeDelegate::FactorySettingsTreeDelegate(const LimitsMap& limits, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_limits(limits)
{
}

bool FactorySettingsTreeDelegate::takeFirstFill(QWidget* editor)
{
    // The dynamic property "setEditorData" on the editor widget records that the editor has been
    // filled once already.
    if (editor->property("setEditorData").toBool())
        return false;
    editor->setProperty("setEditorData", true);
    return true;
}

QString FactorySettingsTreeDelegate::tagName(const QModelIndex& index)
{
    // Column 0 of the same row keeps the tag name in Qt::UserRole, whichever column the index is
    // in.
    return index.sibling(index.row(), 0).data(Qt::UserRole).toString();
}

QWidget* FactorySettingsTreeDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                                   const QModelIndex& index) const
{
    // Returning nullptr leaves every column other than 1 without an editor.
    if (index.column() != 1)
        return nullptr;
    auto* editor = new QDoubleSpinBox(parent);
    editor->setAlignment(Qt::AlignCenter);
    return editor;
}

void FactorySettingsTreeDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* spin = qobject_cast<QDoubleSpinBox*>(editor);
    if (!spin || !takeFirstFill(editor))
        return;
    // A parameter without limits gets 0 to 0: nothing but 0 can be entered.
    const ParameterLimits limits = m_limits.value(tagName(index));
    spin->setDecimals(limits.decimals);
    spin->setRange(limits.min, limits.max);
    // The model holds text; text that is not a number gives 0, which setValue then clamps into the
    // range.
    spin->setValue(index.data(Qt::EditRole).toString().toDouble());
}

void FactorySettingsTreeDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                               const QModelIndex& index) const
{
    auto* spin = qobject_cast<QDoubleSpinBox*>(editor);
    if (!spin || index.column() != 1)
        return;
    // With 2 decimals, 3.5 is written as "3.50", so the text always shows the editor's precision.
    model->setData(index, QString::number(spin->value(), 'f', spin->decimals()), Qt::EditRole);
    // The const_cast is needed because the signal is emitted from a const override.
    emit const_cast<FactorySettingsTreeDelegate*>(this)->finished(index);
}

} // namespace FlowMeter
