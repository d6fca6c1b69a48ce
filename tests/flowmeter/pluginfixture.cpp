/*
 * Builds a plug-in host without loading any libraries. The constructor creates the plug-ins
 * directly, in a fixed list order, and calls initialize on each in that order with the test
 * environment's settings and work paths. It then calls extensionsInitialized from last to first,
 * unless the options turn that off. shutdown walks the list in reverse for aboutToShutdown and
 * deletion, and runs only once, including when it is called from the destructor.
 */
#include "pluginfixture.h"

#include <accesslevel/accesslevelplugin.h>
#include <charts/chartsplugin.h>
#include <core/coreplugin.h>
#include <databasedriver/databasedriverplugin.h>
#include <dataviewer/dataviewerplugin.h>
#include <extensionsystem/pluginmanager.h>
#include <flowmeter/flowmeterplugin/flowmeterplugin.h>
#include <modbusdriver/modbusdriverplugin.h>
#include <osdnotification/osdnotificationplugin.h>
#include <tagbasemanager/tagbasemanagerplugin.h>

PluginFixture::PluginFixture()
    : PluginFixture(Options())
{
}

PluginFixture::PluginFixture(Options options)
    : m_manager(new ExtensionSystem::PluginManager)
{
    m_core = new Core::Internal::CorePlugin;
    // initialize runs in this list order, and extensionsInitialized and shutdown run in its
    // reverse; charts is left out of the list when options.charts is false.
    m_plugins << m_core << new OSDNotification::OSDNotificationPlugin << new ModbusDriver::Internal::ModbusDriverPlugin
              << new DataBaseDriver::Internal::DataBaseDriverPlugin
              << new TagBaseManager::TagBaseManagerPlugin << new DataViewer::DataViewerPlugin;
    if (options.charts)
        m_plugins << new Charts::Internal::ChartsPlugin;
    m_plugins << new AccessLevel::AccessLevelPlugin;
    m_flowMeter = new FlowMeter::FlowMeterPlugin;
    m_plugins << m_flowMeter;
    const QStringList arguments = {QStringLiteral("-settingspath"), m_env.settingsPath(), QStringLiteral("-workpath"),
                                   m_env.workPath()};
    QString error;
    for (ExtensionSystem::IPlugin* plugin : qAsConst(m_plugins))
        plugin->initialize(arguments, &error);
    if (!options.initializeExtensions)
        return;
    for (int i = m_plugins.size() - 1; i >= 0; --i)
        m_plugins.at(i)->extensionsInitialized();
}

void PluginFixture::shutdown()
{
    if (m_shutDown)
        return;
    m_shutDown = true;
    // Every plug-in gets aboutToShutdown before the first one is deleted.
    for (int i = m_plugins.size() - 1; i >= 0; --i)
        m_plugins.at(i)->aboutToShutdown();
    for (int i = m_plugins.size() - 1; i >= 0; --i)
        delete m_plugins.at(i);
    m_plugins.clear();
    // Cleared so that plugin() and core() return null after shutdown.
    m_flowMeter = nullptr;
    m_core = nullptr;
}

PluginFixture::~PluginFixture() { shutdown(); }
