/*
 * Reads a viewer description XML file into a ViewerDescription. loadFile checks the root
 * "dataviewer" element and its optional version, then hands each "group" child to readGroup and
 * skips every other element. The result is built in a local copy and reaches the caller only on
 * success, so a failed load leaves the caller's description as it was. forVersion builds the file
 * name from the version and falls back to builtIn, the resource copy, when the version is invalid,
 * the file is absent or the load fails.
 */
#include "viewerdescription.h"

#include <core/translations.h>
#include <tagbasemanager/tagbaseloader.h>

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

namespace DataViewer {

namespace {

// A missing attribute reads as false; any text other than "0", "1", "false" or "true" clears *ok.
// *ok is never set true, so an earlier failure stays.
bool readFlag(const QStringRef& text, bool* ok)
{
    if (text.isEmpty() || text == QLatin1String("0") || text == QLatin1String("false"))
        return false;
    if (text == QLatin1String("1") || text == QLatin1String("true"))
        return true;
    *ok = false;
    return false;
}

// A missing gate means Enable; unknown text returns false and leaves *gate untouched.
bool readGate(const QStringRef& text, ViewerDescription::Gate* gate)
{
    if (text.isEmpty() || text == QLatin1String("enable"))
        *gate = ViewerDescription::Enable;
    else if (text == QLatin1String("lock"))
        *gate = ViewerDescription::Lock;
    else
        return false;
    return true;
}

QString positioned(const QXmlStreamReader& xml, const QString& path, const QString& text)
{
    // The line is the reader's current position, which inside readGroup is the offending group
    // element.
    return ViewerDescription::tr("%1: line %2: %3").arg(path).arg(xml.lineNumber()).arg(text);
}

bool readGroup(QXmlStreamReader& xml, ViewerDescription* description)
{
    const QXmlStreamAttributes attributes = xml.attributes();
    const QString id = attributes.value(QLatin1String("id")).toString();
    ViewerDescription::Group group;
    // A title names a parameter group like the tag base's own titles do, and is translated with them.
    group.title = Core::Translations::dataText(Core::Translations::kTagBaseContext,
                                               attributes.value(QLatin1String("title")).toString());
    // Fails on an empty id or an unknown gate; readFlag below can only add a failure.
    bool ok = !id.isEmpty() && readGate(attributes.value(QLatin1String("gate")), &group.gate);
    group.expanded = readFlag(attributes.value(QLatin1String("expanded")), &ok);
    // A repeated id fails the whole file rather than replacing the first group.
    if (!ok || description->contains(id))
        return false;
    description->setGroup(id, group);
    // Ignores any content of the group and leaves the reader after its end, ready for the next
    // sibling.
    xml.skipCurrentElement();
    return true;
}

} // namespace

QString ViewerDescription::fileName(const QString& version)
{
    return QStringLiteral("dataviewer_v%1.xml").arg(version);
}

bool ViewerDescription::loadFile(const QString& path, const QString& version, ViewerDescription* description,
                                 QString* errorString)
{
    QString error;
    ViewerDescription result;
    QFile file(path);
    QXmlStreamReader xml;
    if (!file.open(QIODevice::ReadOnly)) {
        error = tr("Cannot open %1: %2").arg(path, file.errorString());
    } else {
        xml.setDevice(&file);
        if (!xml.readNextStartElement() || xml.name() != QLatin1String("dataviewer"))
            error = tr("%1: the root element is not \"dataviewer\"").arg(path);
    }
    if (error.isEmpty()) {
        result.m_version = xml.attributes().value(QLatin1String("version")).toString();
        // Checked only when both versions are given: a file marked "2.1" asked for as "2.0" fails,
        // and an unmarked file serves any version.
        if (!result.m_version.isEmpty() && !version.isEmpty() && result.m_version != version)
            error = tr("%1: the file is for version %2, not %3").arg(path, result.m_version, version);
    }
    // Walks the root's children and stops at the first error; readNextStartElement returns false
    // at the root's end or on malformed XML.
    while (error.isEmpty() && xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("group"))
            xml.skipCurrentElement();
        else if (!readGroup(xml, &result))
            error = positioned(xml, path, tr("a group needs a new id, gate \"enable\" or \"lock\" and flags 0 or 1"));
    }
    // Catches malformed XML that ended the loop early.
    if (error.isEmpty() && xml.hasError())
        error = positioned(xml, path, xml.errorString());
    // Written on success too, then empty, which lets forVersion clear an old warning.
    if (errorString)
        *errorString = error;
    if (!error.isEmpty())
        return false;
    *description = result;
    return true;
}

ViewerDescription ViewerDescription::builtIn()
{
    ViewerDescription description;
    // The result is not checked: if the resource cannot be read, the description stays empty and
    // every group gets the defaults.
    loadFile(QStringLiteral(":/dataviewer/dataviewer.xml"), QString(), &description);
    return description;
}

ViewerDescription ViewerDescription::forVersion(const QString& directory, const QString& version, QString* warning)
{
    if (warning)
        warning->clear();
    // The version comes from the device: only a valid one may name a file.
    if (!TagBaseManager::TagBaseLoader::isValidVersion(version))
        return builtIn();
    const QString path = QDir(directory).filePath(fileName(version));
    ViewerDescription description;
    // An absent file leaves the warning empty; a present file that fails leaves its reason there.
    if (!QFile::exists(path) || !loadFile(path, version, &description, warning))
        return builtIn();
    return description;
}

} // namespace DataViewer
