/*
 * Gives each cell of the tree's columns 1 and 2 an editor chosen from a table of per-tag
 * parameters, keyed by the tag id held in column 0's UserRole, or by m_tagID when the row has
 * none. createEditor builds one of five widget kinds from the type name and its name/value
 * options. setEditorData fills the editor from the cell's EditRole text, but only on its first
 * call. setModelData turns the widget's value back into text, so the cell always holds a string,
 * and dates travel as dd.MM.yyyy both ways.
 */
#include "treewidgetdelegate.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>

namespace FlowMeter {
namespace {
// Shared by filling and writing back, so a date written to the cell parses again unchanged.
const QString kDateFormat = QStringLiteral("dd.MM.yyyy");

// Marks the editor with a dynamic property and returns true only on the first call, so a later
// refresh of an open editor returns false and leaves the user's typing alone.
bool takeFirstFill(QWidget* editor)
{
    if (editor->property("setEditorData").toBool())
        return false;
    editor->setProperty("setEditorData", true);
    return true;
}
} // namespace

// The tag id is kept once per row, in column 0, so editing the Value or Copy column reads it
// through the sibling.
QString TreeWidgetDelegate::tagOf(const QModelIndex& index) const
{
    const QString id = index.sibling(index.row(), 0).data(Qt::UserRole).toString();
    return id.isEmpty() ? m_tagID : id;
}

QString TreeWidgetDelegate::option(const Options& options, const char* name)
{
    for (const auto& pair : options) {
        if (pair.first == QLatin1String(name))
            return pair.second;
    }
    return QString();
}

QWidget* TreeWidgetDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    // Every other column gets no editor and so cannot be edited in place.
    if (index.column() != 1 && index.column() != 2)
        return nullptr;
    // A tag absent from the table gives an empty type, which matches no branch and ends in
    // nullptr.
    const auto parameters = m_parameters.value(tagOf(index));
    const QString& type = parameters.first;
    const Options& options = parameters.second;
    if (type == QLatin1String("QDoubleSpinBox")) {
        auto* editor = new QDoubleSpinBox(parent);
        // With no "decimals", "minimum" or "maximum" option each of these is 0.
        editor->setDecimals(option(options, "decimals").toInt());
        editor->setRange(option(options, "minimum").toDouble(), option(options, "maximum").toDouble());
        return editor;
    }
    if (type == QLatin1String("QSpinBox")) {
        auto* editor = new QSpinBox(parent);
        editor->setRange(option(options, "minimum").toInt(), option(options, "maximum").toInt());
        return editor;
    }
    if (type == QLatin1String("QComboBox")) {
        auto* editor = new QComboBox(parent);
        // Every option becomes an item, its first string shown and its second kept as item data;
        // the cell later stores only the shown text.
        for (const auto& pair : options)
            editor->addItem(pair.first, pair.second);
        return editor;
    }
    if (type == QLatin1String("QLineEdit")) {
        auto* editor = new QLineEdit(parent);
        const QString mask = option(options, "inputMask");
        if (!mask.isEmpty())
            editor->setInputMask(mask);
        // A missing or non-numeric size gives 0 and keeps the editor's default maximum length.
        const int size = option(options, "size").toInt();
        if (size > 0)
            editor->setMaxLength(size);
        return editor;
    }
    if (type == QLatin1String("QDateEdit")) {
        auto* editor = new QDateEdit(parent);
        editor->setCalendarPopup(true);
        editor->setDisplayFormat(kDateFormat);
        // Each of the three options is copied, empty when absent, into a dynamic property of the
        // same name.
        for (const char* name : {"day", "month", "year"})
            editor->setProperty(name, option(options, name));
        return editor;
    }
    return nullptr;
}

void TreeWidgetDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // Fills only once per editor.
    if (!takeFirstFill(editor))
        return;
    const QString text = index.data(Qt::EditRole).toString();
    // Text that does not parse gives 0, and a combo text that is not among the items gives
    // findText -1, which qMax turns into the first item.
    if (auto* spin = qobject_cast<QDoubleSpinBox*>(editor))
        spin->setValue(text.toDouble());
    else if (auto* spin = qobject_cast<QSpinBox*>(editor))
        spin->setValue(text.toInt());
    else if (auto* combo = qobject_cast<QComboBox*>(editor))
        combo->setCurrentIndex(qMax(0, combo->findText(text)));
    else if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setText(text);
    else if (auto* date = qobject_cast<QDateEdit*>(editor))
        date->setDate(QDate::fromString(text, kDateFormat));
}

void TreeWidgetDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    QString text;
    // The number is formatted with the editor's own decimals, so 1.5 with 3 decimals is stored as
    // "1.500".
    if (auto* spin = qobject_cast<QDoubleSpinBox*>(editor))
        text = QString::number(spin->value(), 'f', spin->decimals());
    else if (auto* spin = qobject_cast<QSpinBox*>(editor))
        text = QString::number(spin->value());
    else if (auto* combo = qobject_cast<QComboBox*>(editor))
        text = combo->currentText();
    else if (auto* line = qobject_cast<QLineEdit*>(editor))
        text = line->text();
    else if (auto* date = qobject_cast<QDateEdit*>(editor))
        text = date->date().toString(kDateFormat);
    else
        return;
    // Plain text whatever the editor, matching what setEditorData parses.
    model->setData(index, text, Qt::EditRole);
}

void TreeWidgetDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                              const QModelIndex&) const
{
    // The editor covers exactly the cell's rectangle.
    editor->setGeometry(option.rect);
}

} // namespace FlowMeter
