#pragma once

#include <QStyledItemDelegate>

namespace FlowMeter {

// Edits the reference flow of a graduation point (m³/h) and fills in the row's stream velocity.
class DoubleSpinBoxDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int FlowColumn = 2;
    static constexpr int VelocityColumn = 1;

    explicit DoubleSpinBoxDelegate(QObject* parent = nullptr);
    // Nominal diameter in mm; without one (0) the velocity is left as it is.
    void setDn(double dn) { m_dn = dn; }
    double dn() const { return m_dn; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    double m_dn = 0;
};

} // namespace FlowMeter
