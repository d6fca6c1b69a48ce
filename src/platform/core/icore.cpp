/*
 * Holds the host's services as a single instance reached through static accessors, which return
 * null or empty while no instance exists. The constructor makes the absolute settings and work
 * folders, creates the settings folder, and opens the user and system INI settings and the
 * settings database.
 */
#include "icore.h"
#include "settingsdatabase.h"
#include "translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace Core {

namespace {
ICore* s_core = nullptr;
const char kApplication[] = "tv19vort-config";
} // namespace

ICore::ICore(const QString& settingsPath, const QString& workPath, QObject* parent)
    : QObject(parent)
    , m_settingsPath(QDir(settingsPath).absolutePath())
    , m_workPath(QDir(workPath).absolutePath())
{
    // Set first, so the objects created below can already reach this instance.
    s_core = this;
    // The folder is created before the settings file and database inside it are opened.
    QDir().mkpath(m_settingsPath);
    m_userSettings = new QSettings(userSettingsFile(m_settingsPath), QSettings::IniFormat, this);
    m_systemSettings = new QSettings(QSettings::IniFormat, QSettings::SystemScope, QStringLiteral("TV19Vort"),
                                     QLatin1String(kApplication), this);
    m_settingsDatabase = new SettingsDatabase(m_settingsPath, QLatin1String(kApplication), this);
}

ICore::~ICore()
{
    if (s_core == this)
        s_core = nullptr;
}

ICore* ICore::instance()
{
    return s_core;
}

QMainWindow* ICore::mainWindow()
{
    return s_core ? s_core->m_mainWindow : nullptr;
}

SettingsDatabase* ICore::settingsDatabase()
{
    return s_core ? s_core->m_settingsDatabase : nullptr;
}

QSettings* ICore::settings(QSettings::Scope scope)
{
    if (!s_core)
        return nullptr;
    // Any scope other than UserScope returns the system-wide settings.
    return scope == QSettings::UserScope ? s_core->m_userSettings : s_core->m_systemSettings;
}

QString ICore::userInterfaceLanguage()
{
    const QSettings* s = settings();
    // An empty language is passed on when no settings exist.
    return Translations::effectiveLanguage(s ? s->value(Translations::languageKey()).toString() : QString());
}

QString ICore::userSettingsFile(const QString& settingsPath)
{
    // For a settings folder S the file is S/tv19vort-config.ini.
    return QDir(settingsPath).filePath(QLatin1String(kApplication) + QStringLiteral(".ini"));
}

QString ICore::settingsPath()
{
    return s_core ? s_core->m_settingsPath : QString();
}

QString ICore::workPath()
{
    return s_core ? s_core->m_workPath : QString();
}

QString ICore::startPort()
{
    return s_core ? s_core->m_startPort : QString();
}

QString ICore::resourcePath()
{
    // The TV_DATA_DIR environment variable wins; then share/tv19vort-config/data beside the folder
    // of the executable, so <prefix>/bin gives <prefix>/share/tv19vort-config/data; last, the
    // source folder set at build time.
    const QString fromEnvironment = qEnvironmentVariable("TV_DATA_DIR");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString installed = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/tv19vort-config/data");
    if (QFileInfo(installed).isDir())
        return QDir(installed).absolutePath();
    return QStringLiteral(TV_DATA_SOURCE_DIR);
}

} // namespace Core
