/*
 * Keeps one process-wide pointer to the plugin and a list of registered connections. The
 * constructor publishes the instance. connectDriver adds each connection only once and watches its
 * destroyed signal, so a deleted connection leaves the list by itself; disconnectDriver removes
 * the connection and that watch.
 */
#include "modbusdriverplugin.h"

#include "modbusconnection.h"

namespace ModbusDriver {
namespace Internal {

namespace {
ModbusDriverPlugin* theInstance = nullptr;
}

ModbusDriverPlugin::ModbusDriverPlugin()
{
    theInstance = this;
}

ModbusDriverPlugin::~ModbusDriverPlugin()
{
    // A newer instance may already have replaced the pointer; only the one still published clears
    // it.
    if (theInstance == this)
        theInstance = nullptr;
}

ModbusDriverPlugin* ModbusDriverPlugin::instance()
{
    return theInstance;
}

bool ModbusDriverPlugin::initialize(const QStringList& arguments, QString* errorString)
{
    // Nothing to set up, so loading never fails.
    Q_UNUSED(arguments)
    Q_UNUSED(errorString)
    return true;
}

void ModbusDriverPlugin::connectDriver(ModbusDriverCore::ModbusConnection* connection)
{
    // Null and already-listed connections are ignored, so a connection gets only one destroyed
    // handler.
    if (!connection || m_connections.contains(connection))
        return;
    m_connections.append(connection);
    // A connection deleted without disconnectDriver must not stay listed.
    connect(connection, &QObject::destroyed, this, [this, connection] { m_connections.removeAll(connection); });
}

void ModbusDriverPlugin::disconnectDriver(ModbusDriverCore::ModbusConnection* connection)
{
    // Disconnects only when the connection was listed. It drops every link from the connection's
    // destroyed signal to this plugin.
    if (m_connections.removeAll(connection) > 0)
        disconnect(connection, &QObject::destroyed, this, nullptr);
}

} // namespace Internal
} // namespace ModbusDriver
