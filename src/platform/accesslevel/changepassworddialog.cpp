/*
 * Builds a dialog of three password-echo line edits, for the current password and the new one
 * twice, under a label naming the level. It checks nothing itself: the caller reads the three
 * fields after it is accepted.
 */
#include "changepassworddialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace AccessLevel {

ChangePasswordDialog::ChangePasswordDialog(const QString& levelTitle, QWidget* parent)
    : QDialog(parent)
    , m_current(passwordEdit(QStringLiteral("lineEditCurrentPassword")))
    , m_new(passwordEdit(QStringLiteral("lineEditNewPassword")))
    , m_repeat(passwordEdit(QStringLiteral("lineEditRepeatPassword")))
{
    setWindowTitle(tr("Change password"));
    auto* form = new QFormLayout;
    form->addRow(tr("C&urrent password:"), m_current);
    form->addRow(tr("&New password:"), m_new);
    form->addRow(tr("&Repeat the new password:"), m_repeat);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Access level: %1").arg(levelTitle), this));
    layout->addLayout(form);
    layout->addWidget(buttons);
    // The current password is asked first, so it gets the focus.
    m_current->setFocus();
}

QLineEdit* ChangePasswordDialog::passwordEdit(const QString& objectName)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(objectName);
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

} // namespace AccessLevel
