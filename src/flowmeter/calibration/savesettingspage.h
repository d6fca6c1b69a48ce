#pragma once

#include <QStringList>
#include <QVariant>
#include <QVector>
#include <QWizardPage>

class QLabel;
class QPushButton;

namespace FlowMeter {

class CalibrationDataBase;
class CalibrationSettingsWizard;
class WaitingCover;

// Page 3: stores the changed settings, over the chosen profile ("Save") or as a new profile
// ("Save As..."). The page cannot be left before the settings were saved.
class SaveSettingsPage : public QWizardPage {
    Q_OBJECT
public:
    explicit SaveSettingsPage(CalibrationSettingsWizard* wizard);

    void initializePage() override;
    bool isComplete() const override;
    bool validatePage() override;
    int nextId() const override;

public slots:
    void clickedSave(bool checked);
    void clickedSaveAs(bool checked);
    void selectProfile();
    void onSelectProfile(bool isOk, const QVector<QVector<QVariant>>& selectDataTable);
    void updateSettingProfile();
    void insertProfile();
    void onUpdateInsertSettingProfile(bool isOk, int profileId);

private:
    void updateControls();

    CalibrationSettingsWizard* m_wizard;
    CalibrationDataBase* m_db;
    QLabel* m_profile;
    QPushButton* m_save;
    QPushButton* m_saveAs;
    WaitingCover* m_cover;
    QStringList m_names;
};

} // namespace FlowMeter
