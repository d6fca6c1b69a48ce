#pragma once

#include <QStyledItemDelegate>

namespace FlowMeter {

// Edits a graduation point with a spin box and fills in the other column of the row: the flow from
// an entered velocity (velocity points) or the velocity from an entered flow (flow points).
// Cells keep their exact value under Qt::UserRole and show it with four decimals.
class DoubleSpinBoxDelegatePage : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit DoubleSpinBoxDelegatePage(QObject* parent = nullptr);

    int dn() const { return m_dn; }
    void setDn(int dn) { m_dn = dn; }
    int typePoints() const { return m_typePoints; }
    void setTypePoints(int type) { m_typePoints = type; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    // Pipe cross-section in m² for a DN in mm, the diameter and its square taken in single precision.
    static double area(int dn);
    // m³/h from m/s and back; 0 when the DN gives no area.
    static double flowFromVelocity(double velocity, int dn);
    static double velocityFromFlow(double flow, int dn);
    // Writes a point value into a cell: text with four decimals, exact value under Qt::UserRole.
    static void setCellValue(QAbstractItemModel* model, const QModelIndex& index, double value);

private:
    int m_dn = 0;
    int m_typePoints = 1;
};

} // namespace FlowMeter
