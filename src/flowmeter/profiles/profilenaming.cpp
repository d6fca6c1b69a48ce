/*
 * Builds the names under which the connected device's configuration files, archives and folders
 * are stored, and tests other names against them. Each name is formatted from the diameter, serial
 * number, medium letter and software version stored in a ProfileNaming, so the setters must be
 * called before the name methods are used.
 */
#include "profilenaming.h"

#include <QCoreApplication>

namespace FlowMeter {

namespace {
const char kModel[] = "KORVAT-RV";
} // namespace

QString ProfileNaming::softwareVersionText(quint16 firmwareVersion)
{
    // High byte first, then low byte, each in decimal with no padding: 0x1313 gives "19_19" and
    // 0x1405 gives "20_5".
    return QStringLiteral("%1_%2").arg(firmwareVersion >> 8).arg(firmwareVersion & 0xFF);
}

QString ProfileNaming::liquidLetter() { return QStringLiteral("Ж"); }

QString ProfileNaming::gasLetter() { return QStringLiteral("Г"); }

QString ProfileNaming::fluidLetter(qint64 processFluid, const QString& previous)
{
    switch (processFluid) {
    case 0:
    case 4: return liquidLetter();
    case 1:
    case 2:
    case 3: return gasLetter();
    // An unknown code keeps the letter the caller already had instead of choosing one.
    default: return previous;
    }
}

QString ProfileNaming::archiveBaseName() const
{
    return QStringLiteral("KORVAT-RV_DN%1_N%2").arg(m_diameter, m_serialNumber);
}

QString ProfileNaming::archiveFileName() const { return archiveBaseName() + QStringLiteral(".zip"); }

QString ProfileNaming::fileBaseName() const
{
    return QStringLiteral("KORVAT-RV_DN%1_N%2_%3_%4").arg(m_diameter, m_serialNumber, m_fluid, m_softwareVersion);
}

QString ProfileNaming::fileName() const { return fileBaseName() + QStringLiteral(".xml"); }

QString ProfileNaming::folderName() const
{
    return QStringLiteral("КОРВАТ-РВ_DN%1_%2_%3").arg(m_diameter, m_serialNumber, m_fluid);
}

QString ProfileNaming::fileNameHint()
{
    return QCoreApplication::translate("FlowMeter::ProfileNaming", "File Name format: KORVAT-RV_DN32_N111_Г_19_19.xml");
}

bool ProfileNaming::matchesDevice(const QString& name) const
{
    // All three parts are plain substring tests, matched anywhere in the name and in any order.
    return name.contains(QLatin1String(kModel)) && name.contains(QStringLiteral("DN") + m_diameter) &&
           name.contains(QStringLiteral("N") + m_serialNumber);
}

bool ProfileNaming::matchesFluid(const QString& entryName, const QString& fluid)
{
    // An empty medium never matches, even though every string contains the empty string.
    return !fluid.isEmpty() && entryName.contains(fluid);
}

QString ProfileNaming::timeText(const QDateTime& time)
{
    return time.isValid() ? time.toString(QStringLiteral("yyyy.MM.dd hh:mm::ss")) : QString();
}

QString ProfileNaming::sizeText(qint64 bytes)
{
    // Whole kilobytes, rounded down: 1500 bytes shows as "1 KB", and anything under 1024 bytes
    // shows as "0 KB".
    return QCoreApplication::translate("FlowMeter::ProfileNaming", "%1 KB").arg(bytes / 1024);
}

} // namespace FlowMeter
