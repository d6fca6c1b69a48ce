/*
 * Lets the user pick the user, service or factory level and type its password. Changing the level
 * clears the password and the verified flag, and enables the password field and the change button
 * only for levels that PasswordStore says need one. accept checks the password against the store
 * and stays open on a wrong one. changePassword runs a ChangePasswordDialog and checks its fields
 * in turn before storing the new password.
 */
#include "accessleveldialog.h"
#include "changepassworddialog.h"
#include "passwordstore.h"

#include <core/prompter.h>
#include <core/tabchain.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace AccessLevel {

AccessLevelDialog::AccessLevelDialog(PasswordStore* store, const QString& currentLevel, QWidget* parent)
    : QDialog(parent)
    , m_store(store)
    , m_level(new QComboBox(this))
    , m_password(new QLineEdit(this))
    , m_change(new QPushButton(tr("C&hange password..."), this))
{
    setWindowTitle(tr("Access level"));
    m_level->setObjectName(QStringLiteral("comboBoxLevel"));
    m_level->addItem(tr("User"), QStringLiteral("user"));
    m_level->addItem(tr("Service"), QStringLiteral("service"));
    m_level->addItem(tr("Factory"), QStringLiteral("factory"));
    // findData gives -1 for an unknown level, which qMax turns into the first item, User.
    m_level->setCurrentIndex(qMax(0, m_level->findData(currentLevel)));
    m_password->setObjectName(QStringLiteral("lineEditPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    m_change->setObjectName(QStringLiteral("pushButtonChangePassword"));
    // Without this the button would take Enter while it has focus, instead of the dialog's OK.
    m_change->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(tr("&Level:"), m_level);
    form->addRow(tr("&Password:"), m_password);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // In the reset role the button's clicks emit neither accepted nor rejected, so it never closes
    // the dialog.
    buttons->addButton(m_change, QDialogButtonBox::ResetRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    connect(m_level, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &AccessLevelDialog::onLevelChanged);
    connect(m_change, &QPushButton::clicked, this, &AccessLevelDialog::changePassword);
    // Called once by hand because the level was set before the signal was connected.
    onLevelChanged();
    Core::setTabChain({m_level, m_password, m_change, buttons->button(QDialogButtonBox::Ok),
                       buttons->button(QDialogButtonBox::Cancel)});
    // A level that needs a password is usually kept: the password is what the user types first.
    (m_password->isEnabled() ? static_cast<QWidget*>(m_password) : m_level)->setFocus();
}

QString AccessLevelDialog::level() const { return m_level->currentData().toString(); }

QString AccessLevelDialog::password() const { return m_password->text(); }

void AccessLevelDialog::accept()
{
    if (PasswordStore::needsPassword(level())) {
        // Kept so the dialog's owner can see through isVerified that the check already passed.
        m_verified = m_store->verify(level(), password());
        if (!m_verified) {
            Core::tell(this, tr("Warning"), tr("The password is wrong."), QMessageBox::Warning);
            // The wrong password is cleared and focus is returned so it can be typed again.
            m_password->clear();
            m_password->setFocus();
            return;
        }
    }
    QDialog::accept();
}

void AccessLevelDialog::onLevelChanged()
{
    const bool needsPassword = PasswordStore::needsPassword(level());
    m_password->clear();
    m_verified = false;
    m_password->setEnabled(needsPassword);
    m_change->setEnabled(needsPassword);
}

void AccessLevelDialog::changePassword()
{
    ChangePasswordDialog dialog(m_level->currentText(), this);
    if (Core::Prompter::instance()->exec(&dialog) != QDialog::Accepted)
        return;
    QString problem;
    // Only the first failing check is reported: a wrong current password wins even when the two
    // new ones also differ.
    if (!m_store->verify(level(), dialog.currentEdit()->text()))
        problem = tr("The current password is wrong.");
    else if (dialog.newEdit()->text().isEmpty())
        problem = tr("The new password must not be empty.");
    else if (dialog.newEdit()->text() != dialog.repeatEdit()->text())
        problem = tr("The new password and its repetition differ.");
    else if (!m_store->setPassword(level(), dialog.newEdit()->text()))
        problem = tr("The password cannot be stored.");
    if (!problem.isEmpty()) {
        Core::tell(this, tr("Warning"), problem + QLatin1Char(' ') + tr("The password is not changed."),
                   QMessageBox::Warning);
        return;
    }
    Core::tell(this, tr("Information"), tr("The password of the level \"%1\" is changed.").arg(m_level->currentText()));
}

} // namespace AccessLevel
