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

} // namespace Translations
} // namespace Core
