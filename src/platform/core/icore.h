#pragma once

#include <QObject>
#include <QSettings>

class QMainWindow;

namespace Core {

class SettingsDatabase;

// Access to the host: main window, settings and the folders of the application.
class ICore : public QObject {
    Q_OBJECT
public:
    ICore(const QString& settingsPath, const QString& workPath, QObject* parent = nullptr);
    ~ICore() override;

    static ICore* instance();
    static QMainWindow* mainWindow();
    static SettingsDatabase* settingsDatabase();
    static QSettings* settings(QSettings::Scope scope = QSettings::UserScope);
    // The language code of the interface chosen at start: the setting, or the system's language.
    static QString userInterfaceLanguage();
    // The user-scope settings file of a settings folder.
    static QString userSettingsFile(const QString& settingsPath);

    // Folder of the user-scope settings file; the configuration set lives below it.
    static QString settingsPath();
    // Folder of user data: profiles, DN files, the default calibration database.
    static QString workPath();
    // Folder of the bundled configuration set shipped with the program.
    static QString resourcePath();

    // The serial port named on the command line (-port PATH): the device search starts with it.
    static QString startPort();
    void setStartPort(const QString& port) { m_startPort = port; }

    void setMainWindow(QMainWindow* window) { m_mainWindow = window; }

private:
    QString m_settingsPath;
    QString m_workPath;
    QString m_startPort;
    QMainWindow* m_mainWindow = nullptr;
    SettingsDatabase* m_settingsDatabase = nullptr;
    QSettings* m_userSettings = nullptr;
    QSettings* m_systemSettings = nullptr;
};

} // namespace Core
