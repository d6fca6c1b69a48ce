/*
 * A loadable test plug-in whose lifecycle calls are logged under the name alpha.
 */
#include "testplugin.h"

class AlphaPlugin : public TestPluginBase {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "app.Plugin" FILE "alpha.json")
    Q_INTERFACES(ExtensionSystem::IPlugin)
public:
    AlphaPlugin() : TestPluginBase("alpha") {}
};

#include "alpha.moc"
