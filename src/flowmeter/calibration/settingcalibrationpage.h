#pragma once

#include "calibrationsettings.h"

#include <QVariant>
#include <QVector>
#include <QWizardPage>

class QComboBox;
class QLabel;
class QSpinBox;
class QTableWidget;
class QTableWidgetItem;
class QTimeEdit;

namespace FlowMeter {

class CalibrationDataBase;
class CalibrationSettingsWizard;
class DoubleSpinBoxDelegatePage;
class WaitingCover;

// Page 2: medium, measuring time and graduation points of the profile. A click on a point makes it
// the main K-factor point; a double click edits it.
class SettingCalibrationPage : public QWizardPage {
    Q_OBJECT
public:
    explicit SettingCalibrationPage(CalibrationSettingsWizard* wizard);

    void initializePage() override;
    bool isComplete() const override;
    bool validatePage() override;
    int nextId() const override { return m_nextId; }

    // The settings as the page shows them now.
    CalibrationSettings pageSettings() const;

signals:
    // The wizard size at which the whole points table would show.
    void sizeRequested(const QSize& size);

public slots:
    void changeWidgetSize(const QSize& size);
    void selectProfileSettings();
    void onSelectProfileSettings(bool isOk, const QVector<QVector<QVariant>>& selectDataTable);
    void pointsCountChange(int points);
    void setCalibrationSettings(const CalibrationSettings& settings);
    void onComboBoxTypePoints(int idx);
    void on_tableWidgetItemClicked(QTableWidgetItem* item);
    void on_tableWidgetItemDoubleClicked(QTableWidgetItem* item);

private:
    void settingsEdited();
    void markMainPoint();
    void setEditableColumn();
    QTableWidgetItem* newItem() const;

    CalibrationSettingsWizard* m_wizard;
    CalibrationDataBase* m_db;
    QLabel* m_profile;
    QLabel* m_dn;
    QComboBox* m_environment;
    QTimeEdit* m_time;
    QComboBox* m_typePoints;
    QSpinBox* m_quantity;
    QTableWidget* m_table;
    DoubleSpinBoxDelegatePage* m_delegate;
    WaitingCover* m_cover;
    int m_mainRow = 0;
    int m_nextId;
};

} // namespace FlowMeter
