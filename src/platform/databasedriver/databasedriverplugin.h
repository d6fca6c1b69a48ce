#pragma once

#include "databaseconfiguration.h"

#include <extensionsystem/iplugin.h>

namespace DataBaseDriver {
namespace Internal {

class DataBaseConnection;

// Owns the one calibration database connection that the FlowMeter plug-in works on; the connection
// lives as long as the plug-in object, so pages that still hold it at shutdown never see it dangle.
// Configuration, strongest first: the command-line options given to initialize(), the host's stored
// setting (setConfiguration), the default SQLite file "calibration.sqlite" in the work path.
class DataBaseDriverPlugin : public ExtensionSystem::IPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "app.Plugin" FILE "databasedriver.json")
    Q_INTERFACES(ExtensionSystem::IPlugin)
public:
    DataBaseDriverPlugin();
    ~DataBaseDriverPlugin() override;

    static DataBaseDriverPlugin* instance();
    DataBaseConnection* dataBaseConnection() const { return m_connection; }

    bool initialize(const QStringList& arguments, QString* errorString) override;

    // Called by Core with the host's work path and stored setting; both may come after initialize().
    void setWorkPath(const QString& workPath);
    void setConfiguration(const DataBaseConfiguration& configuration);
    // The configuration in force, after the command-line options.
    DataBaseConfiguration configuration() const { return m_effective; }
    QString workPath() const { return m_workPath; }

    // Documents folder + "/TV19Vort", used until Core tells the work path.
    static QString defaultWorkPath();

private:
    void apply();

    DataBaseConnection* m_connection = nullptr;
    DataBaseConfiguration m_stored;
    DataBaseConfiguration m_effective;
    QStringList m_arguments;
    QString m_workPath = defaultWorkPath();
};

} // namespace Internal
} // namespace DataBaseDriver
