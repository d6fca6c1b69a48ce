/*
 * Builds and runs the simulated line. start finds the firmware's tag base and EEPROM layout
 * through a ConfigLocator and creates one SimDevice per address, each sharing that base, layout
 * and the factory values, and adds it to the bus. It then restores the state file if one is named
 * and opens the RTU, TCP and control links, and the first failing step ends start with errorString
 * set. With a state file, device changes restart a single-shot timer, so a burst of changes ends
 * in one saveState 300 ms after the last change. The destructor flushes a save that is still
 * pending.
 */
#include "simulator.h"
#include "configlocator.h"
#include "controlport.h"
#include "rtulink.h"
#include "simdevice.h"
#include "statefile.h"
#include "tcplink.h"

#include <tagbasemanager/basetag.h>
#include <tagbasemanager/tagbaseloader.h>

#include <QDomDocument>
#include <QFile>
#include <QTextStream>

namespace BivSim {

Simulator::Simulator(QObject* parent)
    : QObject(parent)
{
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(300);
    connect(&m_saveTimer, &QTimer::timeout, this, &Simulator::saveState);
}

// A save still waiting on the timer would be lost with the object, so it is written at once.
Simulator::~Simulator()
{
    if (m_saveTimer.isActive())
        saveState();
}

bool Simulator::start(const SimOptions& options, QString* errorString)
{
    // The options are kept before anything else, because loadConfiguration, factoryValues and
    // openLinks all read m_options.
    m_options = options;
    const ConfigLocator locator(options.settingsPath);
    if (!loadConfiguration(locator, errorString))
        return false;
    const QHash<QString, QString> initial = factoryValues(locator);
    // Device i gets addresses[i] and serial + i: with "--address 5,3 --serial 100", unit 5 has
    // serial 100 and unit 3 has serial 101.
    for (int i = 0; i < options.addresses.size(); ++i) {
        Identity identity;
        identity.serial = options.serial + quint32(i);
        identity.firmware = options.firmwareWord;
        // The lookup does not depend on i, so every device gets the same hardware word: --hardware
        // if given, else the tag's default, else 0 when the base lacks the tag.
        const TagBaseManager::Tag* hardware = m_base->findTag(QStringLiteral("tavo::SystemVariables::hardwareVer"));
        identity.hardware = options.hardware >= 0 ? quint16(options.hardware)
                                                  : quint16(hardware ? hardware->defaultValue().toUInt() : 0);
        // The devices hold raw pointers to the base and layout, which live as members of this
        // object. The devices are its children.
        auto* device = new SimDevice(m_base.get(), &m_layout, options.addresses.at(i), identity, initial, {}, this);
        m_devices.append(device);
        m_bus.addDevice(device);
    }
    // Loading runs after every device exists, because the file is matched to devices by address.
    // The changed connections are made only afterwards, so nothing emitted while restoring
    // schedules a save.
    if (!options.stateFile.isEmpty()) {
        if (!StateFile::load(options.stateFile, options.firmware, m_devices, errorString))
            return false;
        for (SimDevice* d : qAsConst(m_devices))
            connect(d, &SimDevice::changed, &m_saveTimer, qOverload<>(&QTimer::start));
    }
    // Links open last, so no client can reach a device before its state is restored.
    return openLinks(errorString);
}

bool Simulator::loadConfiguration(const ConfigLocator& locator, QString* errorString)
{
    const QString basePath =
        locator.find(QStringLiteral("tagbasemanager/") + TagBaseManager::TagBaseLoader::fileName(m_options.firmware));
    if (basePath.isEmpty()) {
        *errorString = tr("No tag base of firmware %1 in %2").arg(m_options.firmware, locator.roots().join(tr(" or ")));
        return false;
    }
    QString reason;
    m_base.reset(TagBaseManager::TagBaseLoader::loadFile(basePath, &reason));
    // A base that loads but reports another version than the requested string is refused too.
    if (!m_base || m_base->version() != m_options.firmware) {
        *errorString = tr("Cannot use the tag base %1: %2").arg(basePath, reason);
        return false;
    }
    const QString layoutName = QStringLiteral("flowmeter/eeprom/eeprom_configuration_%1.xml").arg(m_options.firmware);
    const QString layoutPath = locator.find(layoutName);
    if (layoutPath.isEmpty()) {
        *errorString = tr("No EEPROM layout %1 in %2").arg(layoutName, locator.roots().join(tr(" or ")));
        return false;
    }
    // The layout file is per firmware, e.g. "eeprom_configuration_19.19.xml", and load gets the
    // version as well.
    return m_layout.load(layoutPath, m_options.firmware, errorString);
}

// Both files are read in order. A missing or unreadable file is skipped without error, and
// QHash::insert lets the second file override an id the first one set. Only <tag> children of the
// root element that carry a defaultValue attribute count, keyed by their id attribute as written.
QHash<QString, QString> Simulator::factoryValues(const ConfigLocator& locator) const
{
    // The factory-settings files name the values a new BIV leaves the factory with.
    QHash<QString, QString> values;
    for (const char* pattern :
         {"flowmeter/factorysettings/sensor_env_params_%1.xml", "flowmeter/factorysettings/factorysettings_%1.xml"}) {
        const QString path = locator.find(QString::fromLatin1(pattern).arg(m_options.firmware));
        QDomDocument document;
        QString error;
        if (path.isEmpty() || !ConfigLocator::readXml(path, &document, &error))
            continue;
        for (QDomElement e = document.documentElement().firstChildElement(QStringLiteral("tag")); !e.isNull();
             e = e.nextSiblingElement(QStringLiteral("tag"))) {
            if (e.hasAttribute(QStringLiteral("defaultValue")))
                values.insert(e.attribute(QStringLiteral("id")), e.attribute(QStringLiteral("defaultValue")));
        }
    }
    return values;
}

// Each link is created only when its option asks for it, and the first failure returns false. All
// links are children of this object.
bool Simulator::openLinks(QString* errorString)
{
    if (!m_options.rtuLink.isEmpty()) {
        m_rtu = new RtuLink(&m_bus, m_options.baud, m_options.pace, this);
        if (!m_rtu->open(m_options.rtuLink, errorString))
            return false;
    }
    if (m_options.tcpPort >= 0) {
        m_tcp = new TcpLink(&m_bus, this);
        if (!m_tcp->listen(m_options.tcpHost, quint16(m_options.tcpPort), errorString))
            return false;
    }
    if (m_options.controlPort >= 0) {
        m_control = new ControlPort(&m_bus, this);
        // The control port's quit is passed on as this object's own signal, connected before
        // listening starts.
        connect(m_control, &ControlPort::quitRequested, this, &Simulator::quitRequested);
        if (!m_control->listen(m_options.controlHost, quint16(m_options.controlPort), errorString))
            return false;
    }
    return true;
}

// One "biv" line per device comes first, its serial recomputed as base + index exactly as start
// assigned it, then one line per link that was created.
QStringList Simulator::endpoints() const
{
    QStringList lines;
    for (int i = 0; i < m_devices.size(); ++i)
        lines << QStringLiteral("biv address %1 serial %2 firmware %3")
                     .arg(m_devices.at(i)->address())
                     .arg(m_options.serial + quint32(i))
                     .arg(m_options.firmware);
    if (m_rtu)
        lines << QStringLiteral("rtu %1 -> %2 (%3 bit/s, 8N1)")
                     .arg(m_options.rtuLink, m_rtu->deviceName())
                     .arg(m_options.baud);
    if (m_tcp)
        lines << QStringLiteral("tcp ") + m_tcp->address();
    if (m_control)
        lines << QStringLiteral("control ") + m_control->address();
    return lines;
}

// A failed save is only reported on stderr. The simulator keeps running, and the next change
// schedules another attempt.
void Simulator::saveState()
{
    QString reason;
    if (!StateFile::save(m_options.stateFile, m_options.firmware, m_devices, &reason))
        QTextStream(stderr) << "bivsim: " << reason << Qt::endl;
}

} // namespace BivSim
