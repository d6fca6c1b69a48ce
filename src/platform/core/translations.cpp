/*
 * Finds the translation files the program ships, picks the interface language from a stored choice
 * or the system locale, and installs the matching translators on the application. A language code
 * is taken from the part of a .qm file name after its last underscore. A file in the installed
 * folder overrides a built-in resource of the same name.
 */
#include "translations.h"
#include "icore.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QMap>
#include <QSettings>
#include <QTranslator>

namespace Core {
namespace Translations {

namespace {
const char kResourceDir[] = ":/translations";
const char kEnglish[] = "en";

// Installed beside the configuration set; a file there replaces the built-in one of the same name, so a
// corrected translation needs no rebuild.
QString installedDir()
{
    return QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/tv19vort-config/translations"))
        .absolutePath();
}

QStringList ownFiles(const QString& pattern)
{
    QMap<QString, QString> byName;
    // The installed folder is read after the resources, so its file replaces the built-in one of
    // the same name; the result comes out ordered by file name.
    for (const QString& path : {QString::fromLatin1(kResourceDir), installedDir()}) {
        const QDir dir(path);
        for (const QString& name : dir.entryList({pattern}, QDir::Files))
            byName.insert(name, dir.filePath(name));
    }
    return byName.values();
}

bool installTranslator(const QString& file)
{
    // Parented to the application so that it lives as long as the program; a file that fails to
    // load or install is deleted again.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(file) && QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}
} // namespace

QString languageKey()
{
    return QStringLiteral("General/OverrideLanguage");
}

QString configuredLanguage(const QString& settingsPath)
{
    const QSettings settings(ICore::userSettingsFile(settingsPath), QSettings::IniFormat);
    return settings.value(languageKey()).toString();
}

QString effectiveLanguage(const QString& configured, const QLocale& system)
{
    if (!configured.isEmpty())
        return available().contains(configured) ? configured : QLatin1String(kEnglish);
    // Only the language part counts: a Russian locale named ru_RU gives ru.
    const QString systemLanguage = QLocale(system.language()).name().section(QLatin1Char('_'), 0, 0);
    return available().contains(systemLanguage) ? systemLanguage : QLatin1String(kEnglish);
}

QStringList available()
{
    QStringList languages{QLatin1String(kEnglish)};
    for (const QString& file : ownFiles(QStringLiteral("*.qm"))) {
        // A file named core_ru.qm yields ru; a language found in several files is listed once.
        const QString language = file.section(QLatin1Char('_'), -1).section(QLatin1Char('.'), 0, 0);
        if (!languages.contains(language))
            languages << language;
    }
    return languages;
}

QStringList install(const QString& language)
{
    QStringList loaded;
    // English is the source text and needs no translator; without an application object there is
    // nothing to install on.
    if (language == QLatin1String(kEnglish) || !QCoreApplication::instance())
        return loaded;
    // Qt's own texts (standard buttons, file dialogs, serial port errors) first, so that ours win where both have
    // the same context.
    const QDir qtDir(QLibraryInfo::location(QLibraryInfo::TranslationsPath));
    for (const char* module : {"qtbase", "qtserialport"}) {
        // A missing Qt file, such as qtserialport_ru.qm, just fails to load and is left out of the
        // returned list.
        const QString file = qtDir.filePath(QStringLiteral("%1_%2.qm").arg(QLatin1String(module), language));
        if (installTranslator(file))
            loaded << file;
    }
    for (const QString& file : ownFiles(QStringLiteral("*_%1.qm").arg(language)))
        if (installTranslator(file))
            loaded << file;
    return loaded;
}

const char kTagBaseContext[] = "TagBase";
const char kOrderFormContext[] = "OrderForm";
const char kEEPROMLayoutContext[] = "EEPROMLayout";

QString dataText(const char* context, const QString& source)
{
    // An empty text is returned without a lookup.
    if (source.isEmpty())
        return source;
    return QCoreApplication::translate(context, source.toUtf8().constData());
}

} // namespace Translations
} // namespace Core
