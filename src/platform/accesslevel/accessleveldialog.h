#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace AccessLevel {

class PasswordStore;

// Choice of the access level with the password it needs; its "Change password..." button changes
// the password of the chosen level. The password never shows on screen.
class AccessLevelDialog : public QDialog {
    Q_OBJECT
public:
    AccessLevelDialog(PasswordStore* store, const QString& currentLevel, QWidget* parent = nullptr);

    QString level() const;
    QString password() const;
    // True once OK was pressed with the right password of level(); a wrong one keeps the dialog open.
    bool isVerified() const { return m_verified; }
    void accept() override;
    QComboBox* levelBox() const { return m_level; }
    QLineEdit* passwordEdit() const { return m_password; }
    QPushButton* changePasswordButton() const { return m_change; }

private:
    void onLevelChanged();
    void changePassword();

    PasswordStore* m_store;
    QComboBox* m_level;
    QLineEdit* m_password;
    QPushButton* m_change;
    bool m_verified = false;
};

} // namespace AccessLevel
