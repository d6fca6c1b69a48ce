/*
 * The same test plug-in as alpha, with its own metadata file, logging under the name gamma.
 */
#include "testplugin.h"

class GammaPlugin : public TestPluginBase {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "app.Plugin" FILE "gamma.json")
    Q_INTERFACES(ExtensionSystem::IPlugin)
public:
    GammaPlugin() : TestPluginBase("gamma") {}
};

#include "gamma.moc"
