/*
 * Runs the wizard step that stores the edited calibration settings in the database. Entering the
 * page refreshes the profile label and reloads the stored names. Save updates the row of the
 * wizard's profile id, while Save As asks for a new name and inserts a row. Both go through
 * CalibrationDataBase asynchronously, with the WaitingCover up until profileSaved reaches
 * onUpdateInsertSettingProfile(), which marks the wizard as saved and adopts the returned id.
 * validatePage() refuses to leave until that has happened.
 */
#include "savesettingspage.h"

#include "calibrationdatabase.h"
#include "calibrationsettingswizard.h"
#include "waitingcover.h"

#include <core/prompter.h>

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

using DataBaseDriver::Internal::IDataBaseTransaction;

namespace FlowMeter {

SaveSettingsPage::SaveSettingsPage(CalibrationSettingsWizard* wizard)
    : QWizardPage(wizard)
    , m_wizard(wizard)
    , m_db(new CalibrationDataBase(this))
    , m_profile(new QLabel(this))
    , m_save(new QPushButton(tr("&Save"), this))
    , m_saveAs(new QPushButton(tr("Save &As..."), this))
    , m_cover(new WaitingCover(this))
{
    setTitle(tr("Saving calibration settings."));
    setSubTitle(tr("Save the calibration settings for the nominal diameter of the flow meter"));
    m_profile->setObjectName(QStringLiteral("labelProfile"));
    m_save->setObjectName(QStringLiteral("pushButtonSave"));
    m_saveAs->setObjectName(QStringLiteral("pushButtonSaveAs"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(tr("Profile:"), this), 0, 0);
    layout->addWidget(m_profile, 0, 1, 1, 2);
    layout->addWidget(m_save, 1, 1);
    layout->addWidget(m_saveAs, 1, 2);
    layout->setColumnStretch(0, 0);
    layout->setColumnStretch(3, 1);
    layout->setRowStretch(2, 1);

    m_db->setConnection(wizard->connection(), false);
    connect(m_db, &CalibrationDataBase::profilesSelected, this, &SaveSettingsPage::onSelectProfile);
    connect(m_db, &CalibrationDataBase::profileSaved, this, &SaveSettingsPage::onUpdateInsertSettingProfile);
    connect(m_save, &QPushButton::clicked, this, &SaveSettingsPage::clickedSave);
    connect(m_saveAs, &QPushButton::clicked, this, &SaveSettingsPage::clickedSaveAs);
}

void SaveSettingsPage::initializePage()
{
    updateControls();
    selectProfile();
}

void SaveSettingsPage::updateControls()
{
    const QString name = m_wizard->settings().name();
    m_profile->setText(name.isEmpty() ? tr("not available") : name);
    // "Save" writes over a stored profile, so there must be one.
    m_save->setEnabled(m_wizard->profileId() > 0);
}

void SaveSettingsPage::selectProfile()
{
    m_cover->start();
    emit completeChanged();
    m_db->selectProfile();
}

void SaveSettingsPage::onSelectProfile(bool, const QVector<QVector<QVariant>>& selectDataTable)
{
    // The names serve only the duplicate check of Save As. The success flag is ignored, and the
    // list is rebuilt from whatever rows arrive.
    m_names.clear();
    for (const QVector<QVariant>& row : selectDataTable)
        m_names << IDataBaseTransaction::stringPreparation(row.value(2).toString());
    m_cover->stop();
    emit completeChanged();
}

void SaveSettingsPage::clickedSave(bool) { updateSettingProfile(); }

void SaveSettingsPage::clickedSaveAs(bool)
{
    bool ok = false;
    // The dialog starts with the current name, and surrounding spaces are cut before the empty and
    // duplicate checks, so "  A " counts as "A".
    const QString name = Core::Prompter::instance()
                             ->text(this, tr("Save As..."), tr("Profile name:"), QLineEdit::Normal,
                                    m_wizard->settings().name(), &ok)
                             .trimmed();
    if (!ok || name.isEmpty())
        return;
    // Profiles are found by name, so a second profile of the same name could never be chosen.
    if (m_names.contains(name)) {
        Core::tell(this, tr("Information"), tr("A profile with this name already exists!"));
        return;
    }
    // The wizard's settings take the new name before the insert, since insertProfile() sends
    // m_wizard->settings() as they are.
    CalibrationSettings settings = m_wizard->settings();
    settings.setName(name);
    m_wizard->setSettings(settings);
    insertProfile();
}

void SaveSettingsPage::updateSettingProfile()
{
    m_cover->start();
    emit completeChanged();
    m_db->updateProfileSettings(m_wizard->profileId(), m_wizard->settings());
}

void SaveSettingsPage::insertProfile()
{
    m_cover->start();
    emit completeChanged();
    m_db->insertProfile(m_wizard->settings());
}

void SaveSettingsPage::onUpdateInsertSettingProfile(bool isOk, int profileId)
{
    m_cover->stop();
    if (isOk) {
        m_wizard->setSaved(true);
        // Adopting the id returned by the database makes a later Save overwrite the row just
        // written, including one created by Save As.
        m_wizard->setProfileId(profileId);
        m_wizard->setLoadedSettings(m_wizard->settings());
        // The new name joins m_names, so a second Save As with it is refused without reloading the
        // list.
        if (!m_names.contains(m_wizard->settings().name()))
            m_names << m_wizard->settings().name();
        updateControls();
        Core::tell(this, tr("Information"), tr("The settings have been saved successfully!"));
    } else {
        Core::tell(this, tr("Information"), tr("Error saving settings."));
    }
    emit completeChanged();
}

bool SaveSettingsPage::isComplete() const { return !m_cover->isWaiting(); }

bool SaveSettingsPage::validatePage()
{
    // Leaving needs a save made since the first page, because ProfileSelectionPage::validatePage()
    // resets the flag to false.
    if (m_wizard->isSaved())
        return true;
    Core::tell(this, tr("Information"), tr("The settings are not saved."));
    return false;
}

int SaveSettingsPage::nextId() const { return CalibrationSettingsWizard::Finish; }

} // namespace FlowMeter
