#include "accesslevelplugin.h"

#include "baseaccesslevel.h"

#include <core/icore.h>

#include <QDebug>
#include <QTimer>

namespace AccessLevel {

namespace {
AccessLevelPlugin* s_instance = nullptr;
}

AccessLevelPlugin::AccessLevelPlugin() { s_instance = this; }

AccessLevelPlugin::~AccessLevelPlugin()
{
    delete m_table;
    if (s_instance == this)
        s_instance = nullptr;
}

AccessLevelPlugin* AccessLevelPlugin::instance() { return s_instance; }

bool AccessLevelPlugin::initialize(const QStringList&, QString*) { return true; }

void AccessLevelPlugin::setCurrentAccessLevel(const QString& level)
{
    if (level == m_level)
        return;
    m_level = level;
    loadTable();
    emit changeCurrentAccessLevel(level);
}

QString AccessLevelPlugin::tableDirectory()
{
    return Core::ICore::settingsPath() + QStringLiteral("/TV19Vort_Config/configmodules/accesslevel/");
}

void AccessLevelPlugin::loadTable()
{
    delete m_table;
    m_table = nullptr;
    if (m_version.isEmpty())
        return;
    QString error;
    m_table = BaseAccessLevel::loadFile(tableDirectory() + BaseAccessLevel::fileName(m_version), m_version, m_level,
                                        &error);
    if (!m_table)
        qWarning().noquote() << "AccessLevel:" << error;
}

void AccessLevelPlugin::setVersion(const QString& version)
{
    m_version = version;
    loadTable();
    emit baseAccessLevelLoaded(version);
}

void AccessLevelPlugin::showAccessLevelDialog(bool) {}

} // namespace AccessLevel
