#include "finishpage.h"

#include "calibrationsettingswizard.h"

#include <QFormLayout>
#include <QLabel>

namespace FlowMeter {

FinishPage::FinishPage(CalibrationSettingsWizard* wizard)
    : QWizardPage(wizard)
    , m_wizard(wizard)
    , m_environment(new QLabel(this))
    , m_profile(new QLabel(this))
    , m_time(new QLabel(this))
    , m_typePoints(new QLabel(this))
    , m_quantity(new QLabel(this))
{
    setFinalPage(true);
    m_environment->setObjectName(QStringLiteral("labelEnvironment"));
    auto* layout = new QFormLayout(this);
    layout->addRow(tr("Profile:"), m_profile);
    layout->addRow(tr("Type of medium to be measured:"), m_environment);
    layout->addRow(tr("Measurement time:"), m_time);
    layout->addRow(tr("Graduation points:"), m_typePoints);
    layout->addRow(tr("Quantity:"), m_quantity);
}

void FinishPage::initializePage()
{
    const CalibrationSettings settings = m_wizard->settings();
    setTitle(tr("DN%1").arg(settings.dn()));
    const QString environment = settings.typeEnvironment() == CalibrationSettings::UnknownEnvironment
                                    ? QString()
                                    : CalibrationSettings::environmentName(settings.typeEnvironment());
    m_environment->setText(environment.isEmpty() ? tr("not available") : environment);
    m_profile->setText(settings.name());
    m_time->setText(settings.measurementTime().toString(QStringLiteral("mm:ss")));
    m_typePoints->setText(settings.typePoints() == CalibrationSettings::FlowPoints ? tr("Q, m³/h")
                                                                                   : tr("V, m/c"));
    m_quantity->setText(QString::number(settings.points().size()));
}

} // namespace FlowMeter
