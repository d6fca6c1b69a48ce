/*
 * The same test plug-in as alpha, with its own metadata file, logging under the name beta.
 */
#include "testplugin.h"

class BetaPlugin : public TestPluginBase {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "app.Plugin" FILE "beta.json")
    Q_INTERFACES(ExtensionSystem::IPlugin)
public:
    BetaPlugin() : TestPluginBase("beta") {}
};

#include "beta.moc"
