/*
 * Declares the plugin object, which is reachable through a static accessor and holds a list of
 * connection pointers that it does not own.
 */
#pragma once

#include <extensionsystem/iplugin.h>

namespace ModbusDriver {
namespace ModbusDriverCore {
class ModbusConnection;
}
namespace Internal {

// Owns nothing but the registry of running connections (used by diagnostics).
class ModbusDriverPlugin : public ExtensionSystem::IPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "app.Plugin" FILE "ModbusDriver.json")
    Q_INTERFACES(ExtensionSystem::IPlugin)
public:
    ModbusDriverPlugin();
    ~ModbusDriverPlugin() override;

    // Null before the plugin is constructed and after it is destroyed.
    static ModbusDriverPlugin* instance();

    bool initialize(const QStringList& arguments, QString* errorString) override;

    void connectDriver(ModbusDriverCore::ModbusConnection* connection);
    void disconnectDriver(ModbusDriverCore::ModbusConnection* connection);
    // Returned by value, so later connect or disconnect calls do not change a list already handed
    // out.
    QList<ModbusDriverCore::ModbusConnection*> connections() const { return m_connections; }

private:
    QList<ModbusDriverCore::ModbusConnection*> m_connections;
};

} // namespace Internal
} // namespace ModbusDriver
