#pragma once

#include "ordercode.h"

#include <QMap>
#include <QStyledItemDelegate>

namespace FlowMeter {

// Editors of the order form: code lists (DN and range narrowed by the codes already chosen),
// the serial number and the production date.
class FactorySettingsTableOrderFromDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    FactorySettingsTableOrderFromDelegate(const QMap<QString, OrderFormSection>& sections,
                                          QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

signals:
    void finished(QModelIndex index);

private:
    // Codes chosen in the sections a list depends on; empty with *missing naming the first unchosen one.
    QStringList chosenCodes(const QModelIndex& index, const QStringList& sections, QString* missing) const;
    QWidget* codeEditor(QWidget* parent, const QModelIndex& index, const QString& sectionId) const;

    const QMap<QString, OrderFormSection>& m_sections;
};

} // namespace FlowMeter
