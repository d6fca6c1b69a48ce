#pragma once

#include "parameterlimits.h"

#include <QStyledItemDelegate>

namespace FlowMeter {

// Number editors of the sensor and environment table, bounded by each parameter's limits.
class FactorySettingsTableEnvParamsDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    FactorySettingsTableEnvParamsDelegate(const LimitsMap& limits, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

signals:
    void finished(QModelIndex index);

private:
    const LimitsMap& m_limits;
};

} // namespace FlowMeter
