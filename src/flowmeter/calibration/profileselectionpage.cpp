/*
 * Runs the first step of the calibration settings wizard: the operator types the name of a new
 * profile or picks one of the profiles read from the calibration database, and may delete the
 * picked one. Database calls are asynchronous. selectProfile() and deleteProfile() start the
 * WaitingCover and call CalibrationDataBase, whose signals land in onSelectProfile() and
 * onDeleteProfile(), which stop the cover. While the cover waits, isComplete() is false, so the
 * wizard cannot move on with a half-loaded list. validatePage() hands the chosen name, the
 * wizard's diameter and the profile id to the wizard.
 */
#include "profileselectionpage.h"

#include "calibrationdatabase.h"
#include "calibrationsettingswizard.h"
#include "waitingcover.h"

#include <core/prompter.h>

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using DataBaseDriver::Internal::IDataBaseTransaction;

namespace FlowMeter {

namespace {
// Item-data roles of the combo box: each entry keeps the profile's database id and its
// creation-date text next to the shown name.
constexpr int roleProfileId = Qt::UserRole;
constexpr int roleDateCreate = Qt::UserRole + 1;
} // namespace

ProfileSelectionPage::ProfileSelectionPage(CalibrationSettingsWizard* wizard)
    : QWizardPage(wizard)
    , m_wizard(wizard)
    , m_db(new CalibrationDataBase(this))
    , m_create(new QRadioButton(tr("&Create:"), this))
    , m_name(new QLineEdit(this))
    , m_select(new QRadioButton(tr("&Select:"), this))
    , m_profiles(new QComboBox(this))
    , m_date(new QLabel(this))
    , m_delete(new QPushButton(tr("&Delete"), this))
    , m_cover(new WaitingCover(this))
{
    setTitle(tr("Choosing the diameter of the flow meter"));
    setSubTitle(
        tr("Select the calibration settings for a given flow meter diameter from the list or create them "
           "manually."));
    m_create->setObjectName(QStringLiteral("radioButtonCreate"));
    m_name->setObjectName(QStringLiteral("lineEditProfileName"));
    m_select->setObjectName(QStringLiteral("radioButtonSelect"));
    m_profiles->setObjectName(QStringLiteral("comboBoxProfiles"));
    m_date->setObjectName(QStringLiteral("labelCreationDate"));
    m_delete->setObjectName(QStringLiteral("pushButtonDelete"));
    m_profiles->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_create, 0, 0);
    layout->addWidget(m_name, 0, 1, 1, 2);
    layout->addWidget(m_select, 1, 0);
    layout->addWidget(m_profiles, 1, 1);
    layout->addWidget(m_delete, 1, 2);
    layout->addWidget(new QLabel(tr("Creation date:"), this), 2, 0);
    layout->addWidget(m_date, 2, 1, 1, 2);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(3, 1);

    m_db->setConnection(wizard->connection());
    connect(m_db, &CalibrationDataBase::profilesSelected, this, &ProfileSelectionPage::onSelectProfile);
    connect(m_db, &CalibrationDataBase::profileDeleted, this, &ProfileSelectionPage::onDeleteProfile);
    connect(m_create, &QRadioButton::clicked, this, &ProfileSelectionPage::clickedCreateNewProfile);
    connect(m_select, &QRadioButton::clicked, this, &ProfileSelectionPage::clickedProfileSelection);
    connect(m_name, &QLineEdit::textChanged, this, &ProfileSelectionPage::changePageData);
    connect(m_profiles, &QComboBox::currentTextChanged, this, &ProfileSelectionPage::changePageData);
    connect(m_delete, &QPushButton::clicked, this, &ProfileSelectionPage::deleteProfile);
}

void ProfileSelectionPage::initializePage()
{
    // Every entry into the page starts in select mode and reloads the list, so profiles added or
    // deleted on later pages show up when the operator comes back.
    m_select->setChecked(true);
    clickedProfileSelection(true);
}

void ProfileSelectionPage::clickedCreateNewProfile(bool checked)
{
    if (!checked)
        return;
    // Set here as well because onSelectProfile() calls this slot without a click when the database
    // holds no profiles.
    m_create->setChecked(true);
    updateControls();
    m_name->setFocus();
    emit completeChanged();
}

void ProfileSelectionPage::clickedProfileSelection(bool checked)
{
    if (!checked)
        return;
    updateControls();
    selectProfile();
}

void ProfileSelectionPage::changePageData(const QString&)
{
    // The date follows the combo's current entry but is shown only in select mode; in create mode
    // the label is emptied.
    const QString date = m_profiles->currentData(roleDateCreate).toString();
    m_date->setText(m_select->isChecked() && !date.isEmpty() ? date : QString());
    updateControls();
    emit completeChanged();
}

void ProfileSelectionPage::updateControls()
{
    const bool selecting = m_select->isChecked();
    m_name->setEnabled(!selecting);
    m_profiles->setEnabled(selecting);
    m_date->setEnabled(selecting);
    // Delete needs a selected entry: with an empty list, currentIndex() is -1 and the button stays
    // off.
    m_delete->setEnabled(selecting && m_profiles->currentIndex() >= 0);
}

void ProfileSelectionPage::selectProfile()
{
    m_cover->start();
    emit completeChanged();
    m_db->selectProfile();
}

void ProfileSelectionPage::onSelectProfile(bool isOk, const QVector<QVector<QVariant>>& selectDataTable)
{
    // The shown name is remembered before the list is rebuilt, so a reload keeps the same profile
    // selected while it still exists. findText() gives -1 for a vanished name, and qMax turns that
    // into the first entry.
    const QString current = m_profiles->currentText();
    m_profiles->clear();
    for (const QVector<QVariant>& row : selectDataTable) {
        // Rows come as id, creation date and name in columns 0 to 2. QVector::value() yields an
        // invalid QVariant past the end, so a short row gives an empty name, id 0 or an empty
        // date.
        m_profiles->addItem(IDataBaseTransaction::stringPreparation(row.value(2).toString()));
        m_profiles->setItemData(m_profiles->count() - 1, row.value(0).toInt(), roleProfileId);
        m_profiles->setItemData(m_profiles->count() - 1, row.value(1).toString(), roleDateCreate);
    }
    m_profiles->setCurrentIndex(qMax(0, m_profiles->findText(current)));
    m_cover->stop();
    // With nothing stored there is nothing to select: offer the name of a new profile instead.
    if (isOk && selectDataTable.isEmpty())
        clickedCreateNewProfile(true);
    // Called directly because rebuilding the combo may leave its current text unchanged, and the
    // date label and isComplete() still need refreshing.
    changePageData(QString());
}

void ProfileSelectionPage::deleteProfile()
{
    if (m_profiles->currentIndex() < 0)
        return;
    m_cover->start();
    emit completeChanged();
    m_db->deleteProfile(m_profiles->currentData(roleProfileId).toInt());
}

void ProfileSelectionPage::onDeleteProfile(bool isOk)
{
    // The cover stops before the message box, so the page is usable again once the message closes.
    // A successful deletion reloads the list, which starts the cover again.
    m_cover->stop();
    if (isOk) {
        Core::tell(this, tr("Information"), tr("The data has been successfully deleted!"));
        selectProfile();
    } else {
        Core::tell(this, tr("Warning"), tr("Data deletion error!"), QMessageBox::Warning);
    }
    emit completeChanged();
}

bool ProfileSelectionPage::isComplete() const
{
    if (m_cover->isWaiting())
        return false;
    // Create mode needs a name that is not only spaces; select mode needs any entry in the combo.
    return m_create->isChecked() ? !m_name->text().trimmed().isEmpty() : !m_profiles->currentText().isEmpty();
}

bool ProfileSelectionPage::validatePage()
{
    // The settings page reads a stored profile afresh; a new one starts empty.
    const bool creating = m_create->isChecked();
    CalibrationSettings settings;
    settings.setName(creating ? m_name->text().trimmed() : m_profiles->currentText());
    settings.setDn(m_wizard->dn());
    m_wizard->setSettings(settings);
    m_wizard->setLoadedSettings(CalibrationSettings());
    m_wizard->setSaved(false);
    // Id 0 marks a profile with no database row yet; SaveSettingsPage enables Save only for an id
    // above 0.
    m_wizard->setProfileId(creating ? 0 : m_profiles->currentData(roleProfileId).toInt());
    return true;
}

int ProfileSelectionPage::nextId() const { return CalibrationSettingsWizard::SettingCalibration; }

} // namespace FlowMeter
