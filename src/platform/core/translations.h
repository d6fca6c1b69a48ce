#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

namespace Core {

// The interface languages the program ships and the translators that put one in place. The language is chosen
// before any plug-in builds its widgets, so a change takes effect at the next start.
namespace Translations {

// Key in the user settings file: "en", "ru", or empty for the system's language.
QString languageKey();
// The language stored in the user settings file of this settings folder.
QString configuredLanguage(const QString& settingsPath);
// The language code the interface uses for a stored choice: English unless Russian is chosen, or the system's
// language is Russian and nothing is chosen.
QString effectiveLanguage(const QString& configured, const QLocale& system = QLocale::system());
// Languages with a compiled translation, "en" (the source texts) included.
QStringList available();
// Installs our translators and Qt's own for the language on the application; returns the files it loaded.
QStringList install(const QString& language);

// Contexts of the texts the configuration set shows (parameter names, order form, EEPROM layout);
// scripts/gen-datatexts.py lists the texts for lupdate under the same names.
extern const char kTagBaseContext[];
extern const char kOrderFormContext[];
extern const char kEEPROMLayoutContext[];
// A text of the configuration set in the interface language; the text itself when it has no translation.
// Only for display: files, keys and lookups keep the text as the data file has it.
QString dataText(const char* context, const QString& source);

} // namespace Translations
} // namespace Core
