#include "configlocator.h"

#include <core/icore.h>

#include <QDir>
#include <QFileInfo>

namespace BivSim {

namespace {
const char ConfigModules[] = "/TV19Vort_Config/configmodules";
}

ConfigLocator::ConfigLocator(const QString& settingsPath)
{
    if (!settingsPath.isEmpty())
        m_roots << QDir(settingsPath).absolutePath() + QLatin1String(ConfigModules);
    m_roots << Core::ICore::resourcePath() + QLatin1String(ConfigModules);
}

QString ConfigLocator::find(const QString& relativePath) const
{
    for (const QString& root : m_roots) {
        const QString path = root + QLatin1Char('/') + relativePath;
        if (QFileInfo(path).isFile())
            return path;
    }
    return QString();
}

} // namespace BivSim
