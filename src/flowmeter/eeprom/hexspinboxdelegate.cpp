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

// Only the display is padded: the cell's text stays what the spreadsheets and the transfer read.
QString HexSpinBoxDelegate::displayText(const QVariant& value, const QLocale& locale) const
{
    const QString text = value.toString();
    bool ok = false;
    const uint number = text.toUInt(&ok, 16);
    if (!ok || number > 0xFFFF)
        return QStyledItemDelegate::displayText(value, locale);
    return QStringLiteral("0x") + QStringLiteral("%1").arg(number, 4, 16, QLatin1Char('0')).toUpper();
}

} // namespace FlowMeter
