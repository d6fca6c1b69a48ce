/*
 * Finds config module files under a list of root directories and loads XML from them with size and
 * depth limits. The constructor fixes the search order once. find returns the first root that
 * holds the file. readXml turns every failure into one message prefixed with the path.
 */
#include "configlocator.h"

#include <core/icore.h>
#include <tagbasemanager/xmllimits.h>

#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QTextCodec>

namespace BivSim {

namespace {
const char ConfigModules[] = "/TV19Vort_Config/configmodules";
}

// A settings directory, when given, is searched before the resource path, so its files take
// precedence.
ConfigLocator::ConfigLocator(const QString& settingsPath)
{
    if (!settingsPath.isEmpty())
        m_roots << QDir(settingsPath).absolutePath() + QLatin1String(ConfigModules);
    m_roots << Core::ICore::resourcePath() + QLatin1String(ConfigModules);
}

QString ConfigLocator::find(const QString& relativePath) const
{
    // First match wins; an empty string means no root has the file.
    for (const QString& root : m_roots) {
        const QString path = root + QLatin1Char('/') + relativePath;
        if (QFileInfo(path).isFile())
            return path;
    }
    return QString();
}

// Both output pointers are dereferenced and must be non-null; errorString is set only when false
// is returned.
bool ConfigLocator::readXml(const QString& path, QDomDocument* document, QString* errorString)
{
    using TagBaseManager::XmlLimits;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *errorString = tr("Cannot open %1: %2").arg(path, file.errorString());
        return false;
    }
    QByteArray bytes;
    QString problem;
    // The markup is ASCII in every encoding the files use, so a UTF decoding serves the depth count;
    // the parser still decodes the bytes by their declaration.
    if (XmlLimits::readAll(&file, &bytes, &problem))
        problem = XmlLimits::depthError(QTextCodec::codecForUtfText(bytes)->toUnicode(bytes));
    int line = 0;
    int column = 0;
    // Parsing runs only when the earlier checks left no problem, and its message gains the line
    // and column.
    if (problem.isEmpty() && !document->setContent(bytes, &problem, &line, &column))
        problem = tr("line %1, column %2: %3").arg(line).arg(column).arg(problem);
    if (!problem.isEmpty()) {
        *errorString = tr("%1: %2").arg(path, problem);
        return false;
    }
    return true;
}

} // namespace BivSim
