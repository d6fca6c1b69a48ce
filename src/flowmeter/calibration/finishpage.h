/*
 * Declares the wizard's closing summary page, which keeps the wizard it reads from, one label per
 * summarised setting and a save-state notice.
 */
#pragma once

#include <QWizardPage>

class QLabel;

namespace FlowMeter {

class CalibrationSettingsWizard;

// Page 4: what the graduation will run with.
class FinishPage : public QWizardPage {
    Q_OBJECT
public:
    explicit FinishPage(CalibrationSettingsWizard* wizard);

    void initializePage() override;

private:
    CalibrationSettingsWizard* m_wizard;
    QLabel* m_environment;
    QLabel* m_profile;
    QLabel* m_time;
    QLabel* m_typePoints;
    QLabel* m_quantity;
    QLabel* m_saveState;
};

} // namespace FlowMeter
