#pragma once

#include <QPointer>
#include <QWidget>

namespace ModbusDriver {
namespace ModbusDriverCore {
class ModbusConnection;
class QModbusSettings;
}
}
namespace TagBaseManager {
class BaseTag;
}

namespace FlowMeter {

// What every page of the module is given by the plug-in: the shared connection and settings,
// the device's firmware version and tag base, and the "take the device's data" refresh.
class DevicePage : public QWidget {
    Q_OBJECT
public:
    explicit DevicePage(QWidget* parent = nullptr);

    ModbusDriver::ModbusDriverCore::ModbusConnection* modbusConnection() const { return m_connection; }
    ModbusDriver::ModbusDriverCore::QModbusSettings* modbusSettings() const { return m_settings; }
    QString version() const { return m_version; }
    TagBaseManager::BaseTag* tagBase() const { return m_tagBase; }
    bool isUpdateDate() const { return m_update; }

public slots:
    // Null is ignored: a page keeps the connection it has.
    void setModbusConnection(ModbusDriver::ModbusDriverCore::ModbusConnection* connection);
    void setModbusSettings(ModbusDriver::ModbusDriverCore::QModbusSettings* settings);
    void setVersion(const QString& version);
    void setTagBase(TagBaseManager::BaseTag* base);
    virtual void updateData(bool update);

protected:
    virtual void versionChanged() {}
    virtual void tagBaseChanged() {}

private:
    ModbusDriver::ModbusDriverCore::ModbusConnection* m_connection = nullptr;
    ModbusDriver::ModbusDriverCore::QModbusSettings* m_settings = nullptr;
    QString m_version;
    TagBaseManager::BaseTag* m_tagBase = nullptr;
    bool m_update = false;
};

} // namespace FlowMeter
