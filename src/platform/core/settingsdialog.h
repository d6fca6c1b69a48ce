#pragma once

#include <QDialog>

class QComboBox;

namespace Core {
namespace Internal {

// The program's own settings: the interface language, applied at the next start.
class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit SettingsDialog(QWidget* parent = nullptr);

    void accept() override;

private:
    QComboBox* m_language = nullptr;
};

} // namespace Internal
} // namespace Core
