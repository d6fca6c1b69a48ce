#pragma once

#include <QDialog>

class QLineEdit;

namespace AccessLevel {

// The current password of a level and the new one twice; none of them shows on screen.
class ChangePasswordDialog : public QDialog {
    Q_OBJECT
public:
    explicit ChangePasswordDialog(const QString& levelTitle, QWidget* parent = nullptr);

    QLineEdit* currentEdit() const { return m_current; }
    QLineEdit* newEdit() const { return m_new; }
    QLineEdit* repeatEdit() const { return m_repeat; }

private:
    QLineEdit* passwordEdit(const QString& objectName);

    QLineEdit* m_current;
    QLineEdit* m_new;
    QLineEdit* m_repeat;
};

} // namespace AccessLevel
