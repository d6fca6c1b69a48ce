#pragma once

#include "calibrationsettings.h"

#include <QWizard>

namespace DataBaseDriver {
namespace Internal {
class DataBaseConnection;
}
} // namespace DataBaseDriver

namespace FlowMeter {

// The modal wizard in which the operator picks or creates a calibration profile and sets its
// graduation parameters: profile → settings → (saving) → summary.
class CalibrationSettingsWizard : public QWizard {
    Q_OBJECT
public:
    using Connection = DataBaseDriver::Internal::DataBaseConnection;
    enum PageId { ProfileSelection, SettingCalibration, SaveSettings, Finish };

    // `dn` is the nominal diameter of the connected BIV in mm, 0 when not known.
    CalibrationSettingsWizard(Connection* connection, int dn, QWidget* parent = nullptr,
                              Qt::WindowFlags flags = Qt::WindowFlags());

    // Runs the wizard modally; on acceptance returns the edited settings and sets *ok, otherwise an
    // empty record and *ok false.
    static CalibrationSettings
    getCalibrationSettings(Connection* connection, int dn, bool* ok, QWidget* parent = nullptr,
                           Qt::WindowFlags flags = Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint
                                                   | Qt::MSWindowsFixedSizeDialogHint);

    Connection* connection() const { return m_connection; }
    int dn() const { return m_dn; }

    // Shared by the pages: the settings being edited, those loaded from the database, whether they
    // were saved in this run, and the chosen profile's id (0 for a new profile).
    CalibrationSettings settings() const { return m_settings; }
    void setSettings(const CalibrationSettings& settings) { m_settings = settings; }
    CalibrationSettings loadedSettings() const { return m_loadedSettings; }
    void setLoadedSettings(const CalibrationSettings& settings) { m_loadedSettings = settings; }
    bool isSaved() const { return m_saved; }
    void setSaved(bool saved) { m_saved = saved; }
    int profileId() const { return m_profileId; }
    void setProfileId(int id) { m_profileId = id; }

public slots:
    void currentPageIdChanged(int id);
    // Grows the wizard so that a page asking for `size` fits.
    void changeWidgetSize(const QSize& size);

private:
    Connection* m_connection;
    int m_dn;
    CalibrationSettings m_settings;
    CalibrationSettings m_loadedSettings;
    bool m_saved = false;
    int m_profileId = 0;
    int m_previousId = -1;
};

} // namespace FlowMeter
