/*
 * Ties a plug-in to the PluginManager's shared object pool, and withdraws and deletes its
 * auto-released objects when the plug-in is destroyed.
 */
#include "iplugin.h"
#include "pluginmanager.h"

namespace ExtensionSystem {

IPlugin::IPlugin(QObject* parent)
    : QObject(parent)
{
}

IPlugin::~IPlugin()
{
    // The last added is released first; each leaves the pool before deletion, so
    // aboutToRemoveObject still sees a live object.
    for (int i = m_autoReleased.size() - 1; i >= 0; --i) {
        QObject* object = m_autoReleased.at(i);
        PluginManager::removeObject(object);
        delete object;
    }
}

void IPlugin::addAutoReleasedObject(QObject* object)
{
    if (!object)
        return;
    m_autoReleased.append(object);
    PluginManager::addObject(object);
}

void IPlugin::addObject(QObject* object) { PluginManager::addObject(object); }

void IPlugin::removeObject(QObject* object) { PluginManager::removeObject(object); }

} // namespace ExtensionSystem
