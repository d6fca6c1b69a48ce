#pragma once

#include <extensionsystem/iplugin.h>

namespace Core {

class ActionManager;
class ICore;

namespace Internal {

class MainWindow;

// Creates the core services and the main window. Options: -settingspath DIR, -workpath DIR, -port PATH.
class CorePlugin : public ExtensionSystem::IPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "app.Plugin" FILE "Core.json")
    Q_INTERFACES(ExtensionSystem::IPlugin)
public:
    CorePlugin();
    ~CorePlugin() override;

    bool initialize(const QStringList& arguments, QString* errorString) override;
    void extensionsInitialized() override;
    ShutdownFlag aboutToShutdown() override;

    MainWindow* mainWindow() const { return m_mainWindow; }
    // Problems met during start-up that the user should hear about.
    QStringList startupNotes() const { return m_notes; }

    static QString defaultSettingsPath();
    static QString defaultWorkPath();

private:
    ICore* m_core = nullptr;
    ActionManager* m_actionManager = nullptr;
    MainWindow* m_mainWindow = nullptr;
    QStringList m_notes;
};

} // namespace Internal
} // namespace Core
