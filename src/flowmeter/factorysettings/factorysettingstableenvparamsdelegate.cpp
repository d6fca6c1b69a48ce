/*
 * Gives the value column of the sensor and environment table number editors whose range and
 * precision come from the parameter limits given at construction. The sensType row gets an integer
 * spin box and the six listed float parameters get a double spin box. Every other row, and every
 * other column, gets no editor because createEditor returns null. When an edit is committed, the
 * value goes back to the model as text and finished is emitted with the edited index. The limits
 * map is held by reference, so it must outlive the delegate.
 */
#include "factorysettingstableenvparamsdelegate.h"
#include "factorysettingstreedelegate.h"

#include <QDoubleSpinBox>
#include <QSpinBox>

namespace FlowMeter {

namespace {
const QString kSensType = QStringLiteral("tavo::ConfigurationParametersCommon::sensType");
const QStringList kFloatParameters = {
    QStringLiteral("tavo::IndividualVariables::specifiedPressure"),
    QStringLiteral("tavo::IndividualVariables::amplitudeCut"),
    QStringLiteral("tavo::IndividualVariables::specifiedTemperature"),
    QStringLiteral("tavo::IndividualVariables::specifiedDensity"),
    QStringLiteral("tavo::IndividualVariables::specifiedDynamicViscosity"),
    QStringLiteral("tavo::IndividualVariables::specifiedKinematicViscosity")};
} // namespace

FactorySettingsTableEnvParamsDelegate::FactorySettingsTableEnvParamsDelegate(const LimitsMap& limits,
                                                                             QObject* parent)
    : QStyledItemDelegate(parent)
    , m_limits(limits)
{
}

QWidget* FactorySettingsTableEnvParamsDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                                             const QModelIndex& index) const
{
    if (index.column() != 1)
        return nullptr;
    const QString tag = FactorySettingsTreeDelegate::tagName(index);
    // A tag that is absent from the map yields a default-constructed ParameterLimits.
    const ParameterLimits limits = m_limits.value(tag);
    if (tag == kSensType) {
        auto* spin = new QSpinBox(parent);
        spin->setAlignment(Qt::AlignCenter);
        // The limits are converted to int by truncation: a min of 0.9 and a max of 3.7 give a
        // range of 0 to 3.
        spin->setRange(int(limits.min), int(limits.max));
        return spin;
    }
    if (!kFloatParameters.contains(tag))
        return nullptr;
    auto* spin = new QDoubleSpinBox(parent);
    spin->setDecimals(limits.decimals);
    spin->setRange(limits.min, limits.max);
    return spin;
}

void FactorySettingsTableEnvParamsDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (!FactorySettingsTreeDelegate::takeFirstFill(editor))
        return;
    // The cell holds text. Text that does not parse gives 0, and the spin box then clamps that
    // into its range.
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* spin = qobject_cast<QSpinBox*>(editor))
        spin->setValue(text.toInt());
    else if (auto* spin = qobject_cast<QDoubleSpinBox*>(editor))
        spin->setValue(text.toDouble());
}

// The stored precision follows the editor: with 2 decimals, a value of 1.5 is stored as "1.50".
void FactorySettingsTableEnvParamsDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                                         const QModelIndex& index) const
{
    // Stored as C-locale text, the form the write converts.
    if (auto* spin = qobject_cast<QSpinBox*>(editor))
        model->setData(index, QString::number(spin->value()), Qt::EditRole);
    else if (auto* spin = qobject_cast<QDoubleSpinBox*>(editor))
        model->setData(index, QString::number(spin->value(), 'f', spin->decimals()), Qt::EditRole);
    else
        return;
    // The const_cast is needed because setModelData is const while emitting a signal is not.
    // finished goes out only after a value was stored, never for an editor of another type.
    emit const_cast<FactorySettingsTableEnvParamsDelegate*>(this)->finished(index);
}

} // namespace FlowMeter
