#pragma once

#include <QDateTime>
#include <QString>

namespace FlowMeter {

// Names of the configuration files, archives and folders of the connected device, and the tests that
// tell whether a file belongs to it.
class ProfileNaming {
public:
    QString diameter() const { return m_diameter; }
    void setDiameter(const QString& dn) { m_diameter = dn; }
    QString serialNumber() const { return m_serialNumber; }
    void setSerialNumber(const QString& serialNumber) { m_serialNumber = serialNumber; }
    QString softwareVersion() const { return m_softwareVersion; }
    void setSoftwareVersion(const QString& version) { m_softwareVersion = version; }
    QString fluid() const { return m_fluid; }
    void setFluid(const QString& fluid) { m_fluid = fluid; }

    // "19_19" from the firmware version word 0x1313.
    static QString softwareVersionText(quint16 firmwareVersion);
    // "Ж" for liquids, "Г" for gases and steam; `previous` for an unknown process-fluid code.
    static QString fluidLetter(qint64 processFluid, const QString& previous);
    static QString liquidLetter();
    static QString gasLetter();

    // File names without their suffix; the suffix is added by the caller.
    QString archiveBaseName() const;
    QString archiveFileName() const;
    QString fileBaseName() const;
    QString fileName() const;
    QString folderName() const;
    static QString fileNameHint();

    // Substring tests: "N11" also matches "N111", as the first match in name order wins.
    bool matchesDevice(const QString& name) const;
    static bool matchesFluid(const QString& entryName, const QString& fluid);

    // Shown in the file lists: "2019.11.05 10:20::30" and "3 KB".
    static QString timeText(const QDateTime& time);
    static QString sizeText(qint64 bytes);

private:
    QString m_diameter;
    QString m_serialNumber;
    QString m_softwareVersion;
    QString m_fluid;
};

} // namespace FlowMeter
