/*
 * Keeps the plug-in's single DataBaseConnection and the configuration it runs with. initialize()
 * reads the host's work path and stored setting when a host is running, then rejects bad
 * command-line options before creating the connection. apply() then lays the options over the
 * stored setting and hands the result on. setWorkPath and setConfiguration may arrive later and go
 * through apply() the same way.
 */
#include "databasedriverplugin.h"

#include "databaseconnection.h"

#include <core/icore.h>
#include <core/settingsdatabase.h>

#include <QStandardPaths>

namespace DataBaseDriver {
namespace Internal {

namespace {
DataBaseDriverPlugin* s_instance = nullptr;
}

DataBaseDriverPlugin::DataBaseDriverPlugin() { s_instance = this; }

DataBaseDriverPlugin::~DataBaseDriverPlugin()
{
    delete m_connection;
    if (s_instance == this)
        s_instance = nullptr;
}

DataBaseDriverPlugin* DataBaseDriverPlugin::instance() { return s_instance; }

QString DataBaseDriverPlugin::defaultWorkPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/TV19Vort");
}

bool DataBaseDriverPlugin::initialize(const QStringList& arguments, QString* errorString)
{
    // The host's folders and stored choice of server, when a host is running.
    if (Core::ICore::instance()) {
        m_workPath = Core::ICore::workPath();
        if (Core::SettingsDatabase* settings = Core::ICore::settingsDatabase())
            m_stored = DataBaseConfiguration::fromVariantMap(
                settings->value(QStringLiteral("DataBaseDriver/configuration")).toMap());
    }
    DataBaseConfiguration check = m_stored;
    // The options are checked on a copy, so m_stored keeps only the stored setting and apply() can
    // lay the options over it again each time.
    if (!check.applyArguments(arguments, errorString))
        return false;
    m_arguments = arguments;
    m_connection = new DataBaseConnection;
    apply();
    return true;
}

void DataBaseDriverPlugin::setWorkPath(const QString& workPath)
{
    m_workPath = workPath.isEmpty() ? defaultWorkPath() : workPath;
    apply();
}

void DataBaseDriverPlugin::setConfiguration(const DataBaseConfiguration& configuration)
{
    m_stored = configuration;
    apply();
}

void DataBaseDriverPlugin::apply()
{
    DataBaseConfiguration effective = m_stored;
    QString ignored; // the options were checked in initialize()
    effective.applyArguments(m_arguments, &ignored);
    m_effective = effective;
    // Only a real change reaches the connection, because each setConfiguration makes the worker
    // close its session.
    if (m_connection
        && (m_connection->configuration() != m_effective || m_connection->workPath() != m_workPath))
        m_connection->setConfiguration(m_effective, m_workPath);
}

} // namespace Internal
} // namespace DataBaseDriver
