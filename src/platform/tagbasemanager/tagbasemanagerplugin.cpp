/*
 * Loads the tag base of a firmware version and hands it to a TagBase poller, both owned as
 * children of the plugin. The constructor points the loader at a folder beside the user-scope
 * settings file, and initialize moves it under the host's settings path once the core exists.
 * setVersion detaches the poller's base, loads the new one and gives it to the poller, then emits
 * baseLoaded whether or not the load succeeded. Modbus connection and settings are passed through
 * to the poller.
 */
#include "tagbasemanagerplugin.h"
#include "tagbase.h"
#include "tagbaseloader.h"
#include "basetag.h"

#include <core/icore.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QtDebug>

namespace TagBaseManager {

namespace {

// Set by the newest constructed plugin; the destructor clears it only if it still points to that
// object, so destroying an older instance leaves a newer one registered.
TagBaseManagerPlugin* s_instance = nullptr;

// The folder of the user-scope settings file stands in until the host names its settings folder.
QString defaultBaseDirectory()
{
    const QSettings settings(QSettings::IniFormat, QSettings::UserScope, QCoreApplication::organizationName(),
                             QCoreApplication::applicationName());
    return QFileInfo(settings.fileName()).absolutePath()
           + QStringLiteral("/TV19Vort_Config/configmodules/tagbasemanager/");
}

} // namespace

TagBaseManagerPlugin::TagBaseManagerPlugin()
    : m_tagBase(new TagBase(this))
    , m_loader(new TagBaseLoader(this))
{
    s_instance = this;
    m_loader->setDirectory(defaultBaseDirectory());
}

TagBaseManagerPlugin::~TagBaseManagerPlugin()
{
    if (s_instance == this)
        s_instance = nullptr;
}

TagBaseManagerPlugin* TagBaseManagerPlugin::instance() { return s_instance; }

bool TagBaseManagerPlugin::initialize(const QStringList& arguments, QString* errorString)
{
    Q_UNUSED(arguments)
    Q_UNUSED(errorString)
    if (Core::ICore::instance())
        setBaseDirectory(Core::ICore::settingsPath() + QStringLiteral("/TV19Vort_Config/configmodules/tagbasemanager/"));
    return true;
}

void TagBaseManagerPlugin::setBaseDirectory(const QString& directory) { m_loader->setDirectory(directory); }

void TagBaseManagerPlugin::setVersion(const QString& version)
{
    // The loader replaces its base on load, so the poller is detached first and never keeps the
    // base being replaced while the new one is read.
    m_tagBase->setBase(nullptr);
    if (!m_loader->load(version))
        qWarning().noquote() << "TagBaseManager:" << m_loader->errorString();
    // After a failed load base() is null, so the poller is left without a base.
    m_tagBase->setBase(m_loader->base());
    emit baseLoaded(version);
}

void TagBaseManagerPlugin::setModbusConnection(ModbusDriver::ModbusDriverCore::ModbusConnection* connection)
{
    m_tagBase->setModbusConnection(connection);
}

void TagBaseManagerPlugin::setModbusSettings(ModbusDriver::ModbusDriverCore::QModbusSettings* settings)
{
    m_tagBase->setModbusSettings(settings);
}

void TagBaseManagerPlugin::clearStatusUpdate()
{
    // The base is null before any version is loaded or after a failed load; the loop is then
    // skipped.
    if (BaseTag* base = m_loader->base()) {
        for (Tag* tag : base->allTags())
            tag->setUpdate(true);
    }
}

} // namespace TagBaseManager
