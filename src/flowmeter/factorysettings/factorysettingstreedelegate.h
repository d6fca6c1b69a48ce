#pragma once

#include "parameterlimits.h"

#include <QStyledItemDelegate>

namespace FlowMeter {

// Number editor of the basic parameters tree, bounded by the parameter's limits.
class FactorySettingsTreeDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    FactorySettingsTreeDelegate(const LimitsMap& limits, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    // Marks an editor as filled; false when it already was, so a value being typed is kept.
    static bool takeFirstFill(QWidget* editor);
    // The tag name of an index's row.
    static QString tagName(const QModelIndex& index);

signals:
    void finished(QModelIndex index);

private:
    const LimitsMap& m_limits;
};

} // namespace FlowMeter
