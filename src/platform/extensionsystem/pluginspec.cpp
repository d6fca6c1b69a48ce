/*
 * Turns a plug-in's JSON metadata into a PluginSpec and answers version questions about it.
 * readMetaData checks the interface id, reads the MetaData fields, validates the name and
 * versions, and collects dependencies and argument descriptions. provides uses versionCompare to
 * test a requested version against the range from compatVersion to version.
 */
#include "pluginspec.h"

#include <QJsonArray>
#include <QObject>
#include <QRegularExpression>

namespace ExtensionSystem {

namespace {
bool isVersion(const QString& v)
{
    // One to four dot-separated digit groups: "1" and "2.0.3" pass, "1.a" and "1.2.3.4.5" do not.
    static const QRegularExpression re(QStringLiteral("^\\d+(\\.\\d+){0,3}$"));
    return re.match(v).hasMatch();
}
} // namespace

// Compares numerically part by part, treating missing parts as 0: "1.2" equals "1.2.0", and "1.10"
// is above "1.9".
int PluginSpec::versionCompare(const QString& a, const QString& b)
{
    const QStringList pa = a.split(QLatin1Char('.'));
    const QStringList pb = b.split(QLatin1Char('.'));
    for (int i = 0; i < qMax(pa.size(), pb.size()); ++i) {
        const int x = i < pa.size() ? pa.at(i).toInt() : 0;
        const int y = i < pb.size() ? pb.at(i).toInt() : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

bool PluginSpec::readMetaData(const QString& filePath, const QJsonObject& metaData)
{
    m_filePath = filePath;
    // Stays Invalid unless every check passes, so a rejected spec reports hasError.
    m_state = Invalid;
    if (metaData.value(QStringLiteral("IID")).toString() != QLatin1String("app.Plugin")) {
        m_errorString = QObject::tr("%1 is not a plug-in of this application").arg(filePath);
        return false;
    }
    const QJsonObject data = metaData.value(QStringLiteral("MetaData")).toObject();
    m_name = data.value(QStringLiteral("Name")).toString();
    m_version = data.value(QStringLiteral("Version")).toString();
    // Without CompatVersion only versions numerically equal to Version are provided.
    m_compatVersion = data.value(QStringLiteral("CompatVersion")).toString(m_version);
    m_required = data.value(QStringLiteral("Required")).toBool(false);
    m_category = data.value(QStringLiteral("Category")).toString();
    m_description = data.value(QStringLiteral("Description")).toString();
    m_license = data.value(QStringLiteral("License")).toString();
    if (m_name.isEmpty() || !isVersion(m_version) || !isVersion(m_compatVersion)) {
        m_errorString = QObject::tr("%1: the plug-in metadata lacks a name or a valid version").arg(filePath);
        return false;
    }
    m_dependencies.clear();
    for (const QJsonValue& v : data.value(QStringLiteral("Dependencies")).toArray()) {
        const QJsonObject d = v.toObject();
        // Entries are not validated here; one without a Name later matches no plug-in and fails as
        // missing.
        m_dependencies.append({d.value(QStringLiteral("Name")).toString(), d.value(QStringLiteral("Version")).toString()});
    }
    m_arguments.clear();
    for (const QJsonValue& v : data.value(QStringLiteral("Arguments")).toArray()) {
        const QJsonObject a = v.toObject();
        m_arguments.append({a.value(QStringLiteral("Name")).toString(), a.value(QStringLiteral("Parameter")).toString(),
                            a.value(QStringLiteral("Description")).toString()});
    }
    m_state = Read;
    return true;
}

bool PluginSpec::provides(const QString& name, const QString& version) const
{
    if (name != m_name)
        return false;
    if (version.isEmpty())
        return true;
    // Example: with version 2.3 and compat 2.0, a request for "2.1" is provided, while "1.9" and
    // "2.4" are not.
    return versionCompare(version, m_version) <= 0 && versionCompare(version, m_compatVersion) >= 0;
}

} // namespace ExtensionSystem
