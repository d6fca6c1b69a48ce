/*
 * Reads access tables from XML files whose root is an accesslevel element with a version
 * attribute, holding level elements (id, title) that hold tag entries (id, register, update,
 * visible). levels lists the level ids. loadFile checks the version, builds a table from the first
 * level with the asked id, and hands it out only when no error was found. Entries are owned by the
 * table, grouped by register type and keyed by id, and every error text names the file and, for
 * parse errors, the line.
 */
#include "baseaccesslevel.h"

#include <QFile>
#include <QXmlStreamReader>

#include <memory>

namespace AccessLevel {

namespace {

// Maps "IR", "HR", "DI" and "CO" to 1 to 4, as in AccessLevelTag::RegisterType; anything else
// gives 0, which readEntries treats as a bad entry.
int registerType(const QStringRef& text)
{
    static const char* const names[] = {"IR", "HR", "DI", "CO"};
    for (int i = 0; i < 4; ++i) {
        if (text == QLatin1String(names[i]))
            return i + 1;
    }
    return 0;
}

bool flag(const QStringRef& text, bool* ok)
{
    if (text == QLatin1String("1") || text == QLatin1String("true"))
        return true;
    // Anything else, a missing attribute included, clears *ok; it never sets *ok back to true, so
    // one failed check stays failed.
    if (!(text == QLatin1String("0") || text == QLatin1String("false")))
        *ok = false;
    return false;
}

// Opens the file and moves to the root element; an error text when that fails.
QString openRoot(QFile* file, QXmlStreamReader* xml)
{
    if (!file->open(QIODevice::ReadOnly))
        return BaseAccessLevel::tr("Cannot open %1: %2").arg(file->fileName(), file->errorString());
    xml->setDevice(file);
    if (!xml->readNextStartElement() || xml->name() != QLatin1String("accesslevel"))
        return BaseAccessLevel::tr("%1: the root element is not \"accesslevel\"").arg(file->fileName());
    return QString();
}

QString positioned(const QXmlStreamReader& xml, const QString& path, const QString& text)
{
    return BaseAccessLevel::tr("%1: line %2: %3").arg(path).arg(xml.lineNumber()).arg(text);
}

// Reads the <tag> children of the current <level> element.
bool readEntries(QXmlStreamReader& xml, BaseAccessLevel* table, const QString& path, QString* error)
{
    while (xml.readNextStartElement()) {
        // Unknown children are skipped with all their content.
        if (xml.name() != QLatin1String("tag")) {
            xml.skipCurrentElement();
            continue;
        }
        const QXmlStreamAttributes attributes = xml.attributes();
        const QString id = attributes.value(QLatin1String("id")).toString();
        const int type = registerType(attributes.value(QLatin1String("register")));
        bool ok = !id.isEmpty() && type != 0;
        const bool update = flag(attributes.value(QLatin1String("update")), &ok);
        const bool visible = flag(attributes.value(QLatin1String("visible")), &ok);
        // With ok false the short-circuit means no entry is created; addTag deletes a repeated one
        // itself.
        if (!ok || !table->addTag(new AccessLevelTag(id, AccessLevelTag::RegisterType(type), update, visible))) {
            *error = positioned(xml, path, BaseAccessLevel::tr("bad or repeated entry \"%1\"").arg(id));
            return false;
        }
        // Leaves the tag element so the next readNextStartElement sees its sibling, or ends at the
        // close of the level.
        xml.skipCurrentElement();
    }
    return !xml.hasError();
}

} // namespace

BaseAccessLevel::BaseAccessLevel(const QString& version, const QString& level)
    : m_version(version)
    , m_level(level)
{
}

BaseAccessLevel::~BaseAccessLevel()
{
    for (const auto& hash : qAsConst(m_tags))
        qDeleteAll(hash);
}

bool BaseAccessLevel::addTag(AccessLevelTag* tag)
{
    if (!tag)
        return false;
    QHash<QString, AccessLevelTag*>& hash = m_tags[tag->registerType()];
    // A repeated id of the same register type is refused and the new entry deleted; the same id
    // under another register type is allowed.
    if (hash.contains(tag->Id())) {
        delete tag;
        return false;
    }
    hash.insert(tag->Id(), tag);
    return true;
}

QString BaseAccessLevel::fileName(const QString& version) { return QStringLiteral("access_v%1.xml").arg(version); }

QStringList BaseAccessLevel::levels(const QString& path, QString* errorString)
{
    QFile file(path);
    QXmlStreamReader xml;
    QString error = openRoot(&file, &xml);
    QStringList result;
    while (error.isEmpty() && xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("level"))
            result.append(xml.attributes().value(QLatin1String("id")).toString());
        xml.skipCurrentElement();
    }
    if (error.isEmpty() && xml.hasError())
        error = positioned(xml, path, xml.errorString());
    if (errorString)
        *errorString = error;
    // On any error the ids read so far are dropped.
    return error.isEmpty() ? result : QStringList();
}

BaseAccessLevel* BaseAccessLevel::loadFile(const QString& path, const QString& version, const QString& level,
                                           QString* errorString)
{
    QFile file(path);
    QXmlStreamReader xml;
    QString error = openRoot(&file, &xml);
    const QString fileVersion = xml.attributes().value(QLatin1String("version")).toString();
    // An empty version accepts whatever the file holds; the table keeps the file's own version.
    if (error.isEmpty() && !version.isEmpty() && fileVersion != version)
        error = tr("%1 holds the access table of version %2, not %3.").arg(path, fileVersion, version);
    std::unique_ptr<BaseAccessLevel> table;
    // The loop stops at the first matching level, so later levels with the same id are never read.
    while (error.isEmpty() && !table && xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("level") || xml.attributes().value(QLatin1String("id")) != level) {
            xml.skipCurrentElement();
            continue;
        }
        table = std::make_unique<BaseAccessLevel>(fileVersion, level);
        table->setLevelTitle(xml.attributes().value(QLatin1String("title")).toString());
        readEntries(xml, table.get(), path, &error);
    }
    // readEntries leaves XML errors to xml.hasError(), which is checked here.
    if (error.isEmpty() && xml.hasError())
        error = positioned(xml, path, xml.errorString());
    if (error.isEmpty() && !table)
        error = tr("%1 has no access level \"%2\".").arg(path, level);
    if (errorString)
        *errorString = error;
    // On error the unique_ptr deletes any partly read table.
    return error.isEmpty() ? table.release() : nullptr;
}

} // namespace AccessLevel
