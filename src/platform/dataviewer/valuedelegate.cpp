/*
 * Supplies the in-place editor for a tag's value in the parameter tree, finding the tag behind
 * each index through the tree. createEditor offers a 0/1 combo box for flag tags and a line edit
 * otherwise. setEditorData fills the editor from the displayed text. setModelData reads the text
 * back and emits valueEntered only when it differs, never writing the model itself.
 */
#include "valuedelegate.h"
#include "parametertree.h"

#include <tagbasemanager/tag.h>

#include <QComboBox>
#include <QLineEdit>

using TagBaseManager::Tag;

namespace DataViewer {

ValueDelegate::ValueDelegate(ParameterTree* tree)
    : QStyledItemDelegate(tree)
    , m_tree(tree)
{
}

bool ValueDelegate::isFlag(const Tag* tag)
{
    // Example: a tag with mask 0x0004 is a flag, and so is a one-register bit type; a bit type of
    // two registers gets a line edit.
    return tag->mask() != 0 || (tag->isBitType() && tag->sizeRegisters() == 1);
}

Tag* ValueDelegate::tagAt(const QModelIndex& index) const
{
    return m_tree->tagOf(index);
}

QWidget* ValueDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const Tag* tag = tagAt(index);
    // With no tag behind the index no editor opens.
    if (!tag)
        return nullptr;
    if (isFlag(tag)) {
        auto* combo = new QComboBox(parent);
        combo->setObjectName(QStringLiteral("valueEditor"));
        combo->addItems({QStringLiteral("0"), QStringLiteral("1")});
        return combo;
    }
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("valueEditor"));
    return edit;
}

void ValueDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // Display text of the row; setModelData compares against the same text.
    const QString text = index.data().toString();
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        combo->setCurrentIndex(text == QLatin1String("1") ? 1 : 0);
    else if (auto* edit = qobject_cast<QLineEdit*>(editor))
        edit->setText(text);
}

void ValueDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    // May be null, in which case nothing is emitted.
    Tag* tag = tagAt(index);
    QString text;
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        text = combo->currentText();
    else if (auto* edit = qobject_cast<QLineEdit*>(editor))
        text = edit->text().trimmed();
    // Leaving the editor unchanged writes nothing.
    if (tag && text != index.data().toString())
        emit valueEntered(tag, text);
}

} // namespace DataViewer
