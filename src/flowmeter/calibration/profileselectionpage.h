/*
 * Declares the wizard page on which a calibration profile is created by name or chosen from those
 * stored in the database. The page is a child of the wizard and builds its widgets, database
 * access and waiting cover as its own children.
 */
#pragma once

#include <QVariant>
#include <QVector>
#include <QWizardPage>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace FlowMeter {

class CalibrationDataBase;
class CalibrationSettingsWizard;
class WaitingCover;

// Page 1: a new profile by name, or one of the stored profiles (which may also be deleted here).
class ProfileSelectionPage : public QWizardPage {
    Q_OBJECT
public:
    explicit ProfileSelectionPage(CalibrationSettingsWizard* wizard);

    void initializePage() override;
    bool isComplete() const override;
    bool validatePage() override;
    int nextId() const override;

public slots:
    void clickedCreateNewProfile(bool checked);
    void clickedProfileSelection(bool checked);
    void changePageData(const QString& str);
    void selectProfile();
    void onSelectProfile(bool isOk, const QVector<QVector<QVariant>>& selectDataTable);
    void deleteProfile();
    void onDeleteProfile(bool isOk);

private:
    void updateControls();

    // The owning wizard, which receives the chosen name, diameter and profile id in
    // validatePage().
    CalibrationSettingsWizard* m_wizard;
    CalibrationDataBase* m_db;
    QRadioButton* m_create;
    QLineEdit* m_name;
    QRadioButton* m_select;
    QComboBox* m_profiles;
    QLabel* m_date;
    QPushButton* m_delete;
    WaitingCover* m_cover;
};

} // namespace FlowMeter
