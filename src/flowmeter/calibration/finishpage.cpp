/*
 * Final wizard page that summarises the settings the wizard holds and warns when they differ from
 * what is stored under the profile. Each time the page is entered, initializePage reads the
 * wizard's current settings, its loaded settings, its saved flag and its profile id. The summary
 * and the notice therefore always reflect the state at arrival, including after going back and
 * saving.
 */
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
    , m_saveState(new QLabel(this))
{
    // Lets the wizard finish from this page.
    setFinalPage(true);
    m_environment->setObjectName(QStringLiteral("labelEnvironment"));
    m_saveState->setObjectName(QStringLiteral("labelSaveState"));
    // Word wrap lets the long save notice break onto several lines instead of widening the page.
    m_saveState->setWordWrap(true);
    auto* layout = new QFormLayout(this);
    layout->addRow(tr("Profile:"), m_profile);
    layout->addRow(tr("Type of medium to be measured:"), m_environment);
    layout->addRow(tr("Measurement time:"), m_time);
    layout->addRow(tr("Graduation points:"), m_typePoints);
    layout->addRow(tr("Quantity:"), m_quantity);
    layout->addRow(m_saveState);
}

void FinishPage::initializePage()
{
    const CalibrationSettings settings = m_wizard->settings();
    setTitle(tr("DN%1").arg(settings.dn()));
    // An unknown environment is shown as "not available".
    const QString environment = settings.typeEnvironment() == CalibrationSettings::UnknownEnvironment
                                    ? QString()
                                    : CalibrationSettings::environmentName(settings.typeEnvironment());
    m_environment->setText(environment.isEmpty() ? tr("not available") : environment);
    m_profile->setText(settings.name());
    // Only minutes and seconds are shown; any hours in the time are not displayed.
    m_time->setText(settings.measurementTime().toString(QStringLiteral("mm:ss")));
    // Every type other than flow points is shown as velocity points.
    m_typePoints->setText(settings.typePoints() == CalibrationSettings::FlowPoints ? tr("Q, m³/h") : tr("V, m/c"));
    m_quantity->setText(QString::number(settings.points().size()));

    // Settings used without being stored must not pass for stored ones: results are kept under a stored profile.
    const CalibrationSettings loaded = m_wizard->loadedSettings();
    // The settings count as stored when the wizard saved them, or when valid loaded settings equal
    // them exactly.
    const bool stored = m_wizard->isSaved() || (loaded.isValid() && loaded == settings);
    if (stored)
        m_saveState->clear();
    else if (m_wizard->profileId() == 0)
        m_saveState->setText(tr("The profile \"%1\" is not saved: calibration results cannot be saved to the database "
                                "under it. Go back to save it.")
                                 .arg(settings.name()));
    else
        m_saveState->setText(
            tr("The changes are not saved: the profile \"%1\" keeps its stored settings.").arg(settings.name()));
    // The notice takes no space when the settings are stored.
    m_saveState->setVisible(!stored);
}

} // namespace FlowMeter
