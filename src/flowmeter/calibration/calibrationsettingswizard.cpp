/*
 * Builds the four-page settings wizard around shared state that the pages read and write, and runs
 * it modally. On the way back to the first page it drops unsaved edits by restoring the settings
 * loaded from the database.
 */
#include "calibrationsettingswizard.h"

#include "finishpage.h"
#include "profileselectionpage.h"
#include "savesettingspage.h"
#include "settingcalibrationpage.h"

#include <core/prompter.h>

namespace FlowMeter {

CalibrationSettingsWizard::CalibrationSettingsWizard(Connection* connection, int dn, QWidget* parent,
                                                     Qt::WindowFlags flags)
    : QWizard(parent, flags)
    , m_connection(connection)
    , m_dn(dn)
{
    setObjectName(QStringLiteral("CalibrationSettingsWizard"));
    setWindowTitle(tr("Calibration settings"));
    setWizardStyle(QWizard::ModernStyle);
    setOption(QWizard::NoBackButtonOnStartPage);
    setOption(QWizard::NoCancelButtonOnLastPage);
    setPage(ProfileSelection, new ProfileSelectionPage(this));
    auto* settingsPage = new SettingCalibrationPage(this);
    setPage(SettingCalibration, settingsPage);
    setPage(SaveSettings, new SaveSettingsPage(this));
    setPage(Finish, new FinishPage(this));
    setStartId(ProfileSelection);
    // The edited settings start with the connected BIV's DN, or 0 when it is not known.
    m_settings.setDn(dn);
    connect(this, &QWizard::currentIdChanged, this, &CalibrationSettingsWizard::currentPageIdChanged);
    connect(settingsPage, &SettingCalibrationPage::sizeRequested, this,
            &CalibrationSettingsWizard::changeWidgetSize);
    setMinimumSize(620, 560);
}

CalibrationSettings CalibrationSettingsWizard::getCalibrationSettings(Connection* connection, int dn,
                                                                      bool* ok, QWidget* parent,
                                                                      Qt::WindowFlags flags)
{
    CalibrationSettingsWizard wizard(connection, dn, parent, flags);
    // ok may be null; a wizard that ends without acceptance returns a default record, which
    // isValid rejects because its name is empty.
    const bool accepted = Core::Prompter::instance()->exec(&wizard) == QDialog::Accepted;
    if (ok)
        *ok = accepted;
    return accepted ? wizard.settings() : CalibrationSettings();
}

void CalibrationSettingsWizard::currentPageIdChanged(int id)
{
    const bool backToStart =
        id == ProfileSelection && (m_previousId == SettingCalibration || m_previousId == SaveSettings);
    if (backToStart && !m_saved)
        m_settings = m_loadedSettings;
    m_previousId = id;
}

void CalibrationSettingsWizard::changeWidgetSize(const QSize& size)
{
    // Grows only: each side takes the larger of the requested and the current size, e.g. 700×500
    // asked at 620×560 gives 700×560.
    const QSize wanted = size.expandedTo(this->size());
    if (wanted != this->size())
        resize(wanted);
}

} // namespace FlowMeter
