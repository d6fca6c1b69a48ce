/*
 * Declares the dialog that owns its generated form and hands it out through ui(), so callers set
 * and read the options on the form directly; the slots are bound by their on_ names.
 */
#pragma once

#include <QDialog>

namespace FlowMeter {

namespace Ui {
class UpdateDataSettingsDialog;
}

// Data refresh and backup options of the plug-in.
class UpdateDataSettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit UpdateDataSettingsDialog(QWidget* parent = nullptr);
    ~UpdateDataSettingsDialog() override;

    // The form belongs to the dialog and is deleted with it, so the pointer must not be kept past
    // the dialog's life.
    Ui::UpdateDataSettingsDialog* ui() const { return m_ui; }

private slots:
    void on_pushButtonBrowse_clicked();
    void on_checkBoxEnableArhiving_clicked(bool checked);

private:
    Ui::UpdateDataSettingsDialog* m_ui;
};

} // namespace FlowMeter
