/*
 * Stores what the plug-in hands a page: the connection and settings setters ignore null and keep
 * the current pointer, while setVersion and setTagBase store the new value first and then call
 * their virtual hooks so subclasses can react.
 */
#include "devicepage.h"

namespace FlowMeter {

DevicePage::DevicePage(QWidget* parent)
    : QWidget(parent)
{
}

void DevicePage::setModbusConnection(ModbusDriver::ModbusDriverCore::ModbusConnection* connection)
{
    if (connection)
        m_connection = connection;
}

void DevicePage::setModbusSettings(ModbusDriver::ModbusDriverCore::QModbusSettings* settings)
{
    if (settings)
        m_settings = settings;
}

void DevicePage::setVersion(const QString& version)
{
    m_version = version;
    versionChanged();
}

void DevicePage::setTagBase(TagBaseManager::BaseTag* base)
{
    m_tagBase = base;
    tagBaseChanged();
}

void DevicePage::updateData(bool update) { m_update = update; }

} // namespace FlowMeter
