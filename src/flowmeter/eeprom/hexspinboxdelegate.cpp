#include "hexspinboxdelegate.h"

#include <flowmeter/widgets/hexspinbox.h>

namespace FlowMeter {

QWidget* HexSpinBoxDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* editor = new HexSpinBox(true, parent);
    editor->setAlignment(Qt::AlignCenter);
    return editor;
}

// Filled once: a later refresh of the view must not undo what the user is typing.
void HexSpinBoxDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* spin = qobject_cast<HexSpinBox*>(editor);
    if (!spin || spin->property("setEditorData").toBool())
        return;
    spin->setProperty("setEditorData", true);
    spin->setHexValue(int(index.data(Qt::EditRole).toString().toUInt(nullptr, 16)));
}

void HexSpinBoxDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* spin = qobject_cast<HexSpinBox*>(editor)) {
        spin->interpretText();
        model->setData(index, spin->hexTextFromValue(spin->hexValue()), Qt::EditRole);
    }
}

} // namespace FlowMeter
