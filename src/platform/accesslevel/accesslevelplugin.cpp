#include "accesslevelplugin.h"

#include <QTimer>

namespace AccessLevel {

namespace {
AccessLevelPlugin* s_instance = nullptr;
}

AccessLevelPlugin::AccessLevelPlugin() { s_instance = this; }

AccessLevelPlugin::~AccessLevelPlugin()
{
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
    emit changeCurrentAccessLevel(level);
}

void AccessLevelPlugin::setVersion(const QString& version)
{
    m_version = version;
    QTimer::singleShot(0, this, [this, version] { emit baseAccessLevelLoaded(version); });
}

void AccessLevelPlugin::showAccessLevelDialog(bool) {}

} // namespace AccessLevel
