#pragma once

#include "testenv.h"

#include <QStringList>
#include <memory>

namespace ExtensionSystem {
class IPlugin;
class PluginManager;
}
namespace Core {
namespace Internal {
class CorePlugin;
}
}
namespace FlowMeter {
class FlowMeterPlugin;
}

// The host as a test needs it: core, notices, driver, tag base, viewer, charts, access level and the
// FlowMeter plug-in, started in dependency order in a private settings folder and work path.
class PluginFixture {
public:
    struct Options {
        bool charts = true;
        bool initializeExtensions = true;
    };
    PluginFixture();
    explicit PluginFixture(Options options);
    ~PluginFixture();

    FlowMeter::FlowMeterPlugin* plugin() const { return m_flowMeter; }
    Core::Internal::CorePlugin* core() const { return m_core; }
    const TestEnv& env() const { return m_env; }
    // Runs aboutToShutdown in reverse order and deletes the plug-ins (as the host does at exit).
    void shutdown();

private:
    TestEnv m_env;
    std::unique_ptr<ExtensionSystem::PluginManager> m_manager;
    QList<ExtensionSystem::IPlugin*> m_plugins;
    Core::Internal::CorePlugin* m_core = nullptr;
    FlowMeter::FlowMeterPlugin* m_flowMeter = nullptr;
    bool m_shutDown = false;
};
