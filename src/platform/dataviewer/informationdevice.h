/*
 * Value type holding one found device's identity strings, production date and Modbus settings,
 * passed by value between the device list and its listeners. A default-built object is the "no
 * device" marker: it is valid only when its serial number or software version is non-empty.
 * Equality compares all six fields. The metatype declaration lets it travel inside a QVariant.
 */
#pragma once

#include <modbusdriver/qmodbussettings.h>

#include <QDate>
#include <QMetaType>
#include <QString>

namespace DataViewer {

// Identity of one found device and the settings to reach it.
class InformationDevice {
public:
    QString nameModel() const { return m_nameModel; }
    void setNameModel(const QString& name) { m_nameModel = name; }
    QString serialNumber() const { return m_serialNumber; }
    void setSerialNumber(const QString& serial) { m_serialNumber = serial; }
    QString hardwareVersion() const { return m_hardwareVersion; }
    void setHardwareVersion(const QString& version) { m_hardwareVersion = version; }
    QString softwareVersion() const { return m_softwareVersion; }
    void setSoftwareVersion(const QString& version) { m_softwareVersion = version; }
    QDate productionDate() const { return m_productionDate; }
    void setProductionDate(const QDate& date) { m_productionDate = date; }
    ModbusDriver::ModbusDriverCore::QModbusSettings modbusSettings() const { return m_settings; }
    void setModbusSettings(const ModbusDriver::ModbusDriverCore::QModbusSettings& settings) { m_settings = settings; }

    // False means "no device selected".
    bool isValid() const { return !m_serialNumber.isEmpty() || !m_softwareVersion.isEmpty(); }
    // Resets every field by assigning a default-built object, which makes isValid() false.
    void clear() { *this = InformationDevice(); }

    bool operator==(const InformationDevice& o) const
    {
        // All fields count, so two entries with the same serial number but different settings or
        // dates compare unequal.
        return m_nameModel == o.m_nameModel && m_serialNumber == o.m_serialNumber
            && m_hardwareVersion == o.m_hardwareVersion && m_softwareVersion == o.m_softwareVersion
            && m_productionDate == o.m_productionDate && m_settings == o.m_settings;
    }

private:
    QString m_nameModel;
    QString m_serialNumber;
    QString m_hardwareVersion;
    QString m_softwareVersion;
    QDate m_productionDate;
    ModbusDriver::ModbusDriverCore::QModbusSettings m_settings;
};

} // namespace DataViewer

// Lets QVariant hold InformationDevice values.
Q_DECLARE_METATYPE(DataViewer::InformationDevice)
