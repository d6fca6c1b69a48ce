/*
 * Wires the generated form's browse button and archiving check box: the chosen folder fills the
 * path field, and the check box enables or disables the path field and browse button together.
 */
#include "updatedatasettingsdialog.h"
#include "ui_updatedatasettingsdialog.h"

#include <core/prompter.h>

#include <QDir>

namespace FlowMeter {

UpdateDataSettingsDialog::UpdateDataSettingsDialog(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::UpdateDataSettingsDialog)
{
    m_ui->setupUi(this);
}

UpdateDataSettingsDialog::~UpdateDataSettingsDialog() { delete m_ui; }

void UpdateDataSettingsDialog::on_pushButtonBrowse_clicked()
{
    m_ui->lineEditPath->setText(Core::Prompter::instance()->existingDirectory(this, QString(), QDir::currentPath()));
}

// Bound to clicked, so only a user click changes the path widgets; setting the check box from code
// leaves them as they are.
void UpdateDataSettingsDialog::on_checkBoxEnableArhiving_clicked(bool checked)
{
    m_ui->lineEditPath->setEnabled(checked);
    m_ui->pushButtonBrowse->setEnabled(checked);
}

} // namespace FlowMeter
