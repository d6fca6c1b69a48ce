/*
 * Supplies the editors for the value column of the order form table and decides whether a code
 * list may open at all. The section id of a row, kept in the UserRole of column 1, picks the
 * editor: a combo box for code sections, a spin box for the serial number, a date edit for the
 * production date, and none otherwise. A code list that depends on other sections first collects
 * the codes already chosen there by scanning the whole table. If one is missing, the user is told
 * what to choose first and no editor opens. Chosen codes are stored as their shown name plus their
 * id under a separate role, and finished is emitted after each stored edit.
 */
#include "factorysettingstableorderfromdelegate.h"
#include "factorysettingstreedelegate.h"
#include "orderformrules.h"

#include <core/prompter.h>

#include <QComboBox>
#include <QDateEdit>
#include <QSpinBox>

namespace FlowMeter {

namespace {
// The transfer code defines the same role number; the two must stay equal for the chosen code ids
// to be found there.
const int kCodeIdRole = Qt::UserRole + 1;
const QString kDateFormat = QStringLiteral("dd.MM.yyyy");
// These are the sections whose value is picked from a list of order codes.
const QStringList kCodeSections = {QStringLiteral("Temperature"),  QStringLiteral("Pressure"),
                                   QStringLiteral("ProcessFluid"), QStringLiteral("FlangeType"),
                                   QStringLiteral("DN"),           QStringLiteral("Range")};

QString sectionOf(const QModelIndex& index)
{
    // The section id is always read from column 1 of the row, whichever column index points at.
    return index.sibling(index.row(), 1).data(Qt::UserRole).toString();
}
} // namespace

FactorySettingsTableOrderFromDelegate::FactorySettingsTableOrderFromDelegate(
    const QMap<QString, OrderFormSection>& sections, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_sections(sections)
{
}

QStringList FactorySettingsTableOrderFromDelegate::chosenCodes(const QModelIndex& index,
                                                               const QStringList& sections,
                                                               QString* missing) const
{
    QStringList chosen;
    const QAbstractItemModel* model = index.model();
    // For each required section, the whole table is scanned and the last matching row wins. A
    // section with no row, or whose row has no code id yet, counts as missing.
    for (const QString& section : sections) {
        QString code;
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex cell = model->index(row, 1);
            if (cell.data(Qt::UserRole).toString() == section)
                code = cell.data(kCodeIdRole).toString();
        }
        // The scan stops at the first missing section. With required sections {FlangeType, DN} and
        // neither chosen, missing names FlangeType. The chosen codes follow the order of sections.
        if (code.isEmpty()) {
            *missing = section;
            return {};
        }
        chosen << code;
    }
    return chosen;
}

QWidget* FactorySettingsTableOrderFromDelegate::codeEditor(QWidget* parent, const QModelIndex& index,
                                                           const QString& sectionId) const
{
    // For a section with no required sections, chosen comes back empty and missing stays empty, so
    // the list opens at once.
    const QStringList required = OrderFormRules::requiredSections(sectionId);
    QString missing;
    const QStringList chosen = chosenCodes(index, required, &missing);
    if (!missing.isEmpty()) {
        QString text;
        // The message depends on the section being edited and on the first missing one. When
        // missing is DN and FlangeType is not chosen either, the inner call rewrites missing to
        // "FlangeType", so the next branch asks for the connection instead of the diameter.
        if (sectionId == QLatin1String("DN"))
            text = tr("Specify the type of connection to the process!");
        else if (missing == QLatin1String("DN") &&
                 !chosenCodes(index, {QStringLiteral("FlangeType")}, &missing).isEmpty())
            text = tr("Specify the nominal diameter of the flow meter!");
        else if (missing == QLatin1String("FlangeType"))
            text = tr("Specify the type of connection to the process");
        else
            text = tr("Specify the type of medium to be measured!");
        Core::tell(parent, tr("Information"), text);
        // With no editor returned, the cell keeps its value.
        return nullptr;
    }
    auto* combo = new QComboBox(parent);
    // A section absent from the map gives an empty list. Each code id is kept as item data, so the
    // other methods match codes by id rather than by shown name.
    for (const OrderCode& code : m_sections.value(sectionId).orderCodes) {
        if (OrderFormRules::isOffered(code, chosen))
            combo->addItem(code.name, code.id);
    }
    return combo;
}

QWidget* FactorySettingsTableOrderFromDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                                             const QModelIndex& index) const
{
    if (index.column() != 1)
        return nullptr;
    const QString sectionId = sectionOf(index);
    if (kCodeSections.contains(sectionId))
        return codeEditor(parent, index, sectionId);
    if (sectionId == QLatin1String("serialNumber")) {
        auto* spin = new QSpinBox(parent);
        // This caps the serial number at 16777215.
        spin->setRange(0, 0xFFFFFF);
        return spin;
    }
    if (sectionId == QLatin1String("productionDate")) {
        auto* date = new QDateEdit(parent);
        date->setCalendarPopup(true);
        // The editor uses the same format in which the cell text is parsed and stored, so a round
        // trip keeps the day first.
        date->setDisplayFormat(kDateFormat);
        return date;
    }
    return nullptr;
}

void FactorySettingsTableOrderFromDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (!FactorySettingsTreeDelegate::takeFirstFill(editor))
        return;
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        combo->setCurrentIndex(qMax(0, combo->findData(index.data(kCodeIdRole))));
    else if (auto* spin = qobject_cast<QSpinBox*>(editor))
        spin->setValue(index.data(Qt::EditRole).toString().toInt());
    else if (auto* date = qobject_cast<QDateEdit*>(editor)) {
        // Text that does not parse as dd.MM.yyyy, empty text for one, gives an invalid date, and
        // the editor then starts at today.
        const QDate value = QDate::fromString(index.data(Qt::EditRole).toString(), kDateFormat);
        date->setDate(value.isValid() ? value : QDate::currentDate());
    }
}

void FactorySettingsTableOrderFromDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                                         const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // An empty list leaves the index at -1; nothing is stored and finished is not emitted.
        if (combo->currentIndex() < 0)
            return;
        model->setData(index, combo->currentText(), Qt::EditRole);
        // Both the shown name and the id are stored, and later lookups and writes go by the id.
        model->setData(index, combo->currentData(), kCodeIdRole);
    } else if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
        model->setData(index, QString::number(spin->value()), Qt::EditRole);
    } else if (auto* date = qobject_cast<QDateEdit*>(editor)) {
        model->setData(index, date->date().toString(kDateFormat), Qt::EditRole);
    } else {
        return;
    }
    // The const_cast is needed because setModelData is const while emitting is not.
    emit const_cast<FactorySettingsTableOrderFromDelegate*>(this)->finished(index);
}

} // namespace FlowMeter
