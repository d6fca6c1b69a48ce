#pragma once

#include <extensionsystem/iplugin.h>

namespace ModbusDriver {
namespace ModbusDriverCore {
class ModbusConnection;
class QModbusSettings;
}
}

namespace TagBaseManager {

class TagBase;
class TagBaseLoader;

// Loads the register map of a firmware version and owns its poller.
class TagBaseManagerPlugin : public ExtensionSystem::IPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "app.Plugin" FILE "TagBaseManager.json")
    Q_INTERFACES(ExtensionSystem::IPlugin)
public:
    TagBaseManagerPlugin();
    ~TagBaseManagerPlugin() override;

    static TagBaseManagerPlugin* instance();

    bool initialize(const QStringList& arguments, QString* errorString) override;

    TagBase* tagBase() const { return m_tagBase; }
    TagBaseLoader* tagBaseLoader() const { return m_loader; }

    // "<settings folder>/TV19Vort_Config/configmodules/tagbasemanager/" by default.
    void setBaseDirectory(const QString& directory);

public slots:
    // Loads the base of that firmware version and emits baseLoaded (also when loading failed:
    // the loader's base is then null).
    void setVersion(const QString& version);
    void setModbusConnection(ModbusDriver::ModbusDriverCore::ModbusConnection* connection);
    void setModbusSettings(ModbusDriver::ModbusDriverCore::QModbusSettings* settings);
    // Sets every tag's update flag back to true.
    void clearStatusUpdate();

signals:
    void baseLoaded(QString version);

private:
    TagBase* m_tagBase = nullptr;
    TagBaseLoader* m_loader = nullptr;
};

} // namespace TagBaseManager
