/*
 * Shows one combo box for the interface language. On OK it stores the chosen code in the program's
 * QSettings under the translation key, or removes the key when System is chosen.
 */
#include "settingsdialog.h"
#include "icore.h"
#include "translations.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Core {
namespace Internal {

SettingsDialog::SettingsDialog(QWidget* parent)
    : QDialog(parent)
    , m_language(new QComboBox(this))
{
    setObjectName(QStringLiteral("SettingsDialog"));
    setWindowTitle(tr("Settings"));
    m_language->setObjectName(QStringLiteral("languageComboBox"));
    // The System entry carries an empty code, which accept() turns into removing the stored
    // language.
    m_language->addItem(tr("System"), QString());
    // Each language under its own name, so that a user lost in a foreign interface finds theirs.
    m_language->addItem(QStringLiteral("English"), QStringLiteral("en"));
    m_language->addItem(QStringLiteral("Русский"), QStringLiteral("ru"));
    const QSettings* settings = ICore::settings();
    // An absent setting reads as an empty code and so selects System. A code not in the list gives
    // -1, which qMax also turns into System.
    const int current =
        m_language->findData(settings ? settings->value(Translations::languageKey()).toString() : QString());
    m_language->setCurrentIndex(qMax(0, current));

    auto* note = new QLabel(tr("The language changes at the next start of the program."), this);
    note->setObjectName(QStringLiteral("languageNote"));
    note->setWordWrap(true);

    auto* form = new QFormLayout;
    form->addRow(tr("Interface language:"), m_language);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(buttons);
}

void SettingsDialog::accept()
{
    if (QSettings* settings = ICore::settings()) {
        const QString language = m_language->currentData().toString();
        if (language.isEmpty())
            settings->remove(Translations::languageKey());
        else
            settings->setValue(Translations::languageKey(), language);
        // Writes the change to the file at once instead of waiting for QSettings to do it later.
        settings->sync();
    }
    QDialog::accept();
}

} // namespace Internal
} // namespace Core
