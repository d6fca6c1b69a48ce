/*
 * Reads a tag base XML file into a new BaseTag: a root "tagbase" element with a version attribute,
 * holding nested "group" elements and "tag" elements, whose attributes TagReader turns into Tag
 * objects. readGroup and readElement recurse through the groups, stop at the first error and put
 * the line and column into its text. load builds the file name from a version string, rejects a
 * file holding another version, and keeps the result as a child of the loader. loadFile does the
 * reading and returns a base the caller owns, or null with an error text. Unknown elements are
 * skipped; unknown tag attributes become dynamic properties.
 */
#include "tagbaseloader.h"
#include "basetag.h"
#include "tag.h"
#include "xmllimits.h"

#include <core/translations.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <memory>

namespace TagBaseManager {

namespace {

namespace Translations = Core::Translations;

// Only exact, case-sensitive "1", "true", "0" and "false" are accepted; anything else sets ok to
// false.
bool parseBool(const QStringRef& text, bool* ok)
{
    *ok = true;
    if (text == QLatin1String("1") || text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("0") || text == QLatin1String("false"))
        return false;
    *ok = false;
    return false;
}

// Decimal, or hexadecimal with a "0x" prefix.
quint64 parseNumber(const QStringRef& text, bool* ok)
{
    // The prefix may be "0x" or "0X"; a bare "0x" leaves nothing to convert and fails. Signs are
    // not accepted.
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        return text.mid(2).toULongLong(ok, 16);
    return text.toULongLong(ok, 10);
}

int parseRegisterType(const QStringRef& text)
{
    static const char* const names[] = {"IR", "HR", "DI", "CO"};
    // The position plus one is the RegisterType value: "HR" gives 2. Unknown text gives 0, which
    // apply rejects.
    for (int i = 0; i < 4; ++i) {
        if (text == QLatin1String(names[i]))
            return i + 1;
    }
    return 0;
}

// Reads one <tag> element's attributes into a new tag; an error text when something is wrong.
class TagReader {
public:
    // One reader per tag element, because the presence flags and order texts belong to a single
    // tag.
    explicit TagReader(const QString& group)
        : m_group(group)
    {
    }
    Tag* read(const QXmlStreamAttributes& attributes, QString* error);

private:
    bool apply(Tag* tag, const QXmlStreamAttribute& attribute);
    QString check(const Tag* tag) const;

    QString m_group;
    QString m_inputOrder;
    QString m_outputOrder;
    // Which attributes appeared, so read can fill defaults and check can require an address.
    bool m_hasType = false;
    bool m_hasSize = false;
    bool m_hasAddress = false;
    // The name of the attribute handled last; when apply fails, it names the offending one.
    QString m_badAttribute;
};

Tag* TagReader::read(const QXmlStreamAttributes& attributes, QString* error)
{
    // The unique_ptr frees the tag on every early return.
    auto tag = std::make_unique<Tag>();
    tag->setGroup(m_group);
    // A tag without an access attribute is read-only.
    tag->setAccess(QStringLiteral("R"));
    for (const QXmlStreamAttribute& attribute : attributes) {
        if (!apply(tag.get(), attribute)) {
            *error = TagBaseLoader::tr("bad value of attribute \"%1\"").arg(m_badAttribute);
            return nullptr;
        }
    }
    // Defaults are applied after all attributes, so attribute order does not matter. An HR tag of
    // type 6 (4 bytes) with no size gets 2 registers; a DI tag with neither gets UInt8 and 1 bit.
    if (!m_hasType)
        tag->setDataType(tag->isBitType() ? Tag::UInt8 : Tag::UInt16);
    if (!m_hasSize)
        tag->setSizeRegisters(tag->isBitType() ? 1 : quint16(qMax(1, Tag::elementWidth(tag->dataType()) / 2)));
    // Without an attribute, input takes the wire order and output the host order of the final data
    // type; given text is converted and left for check to match against the element width.
    tag->setByteOrderInput(m_inputOrder.isNull() ? Tag::wireByteOrder(tag->dataType())
                                                 : Tag::stringToByteOrder(m_inputOrder));
    tag->setByteOrderOutput(m_outputOrder.isNull() ? Tag::hostByteOrder(tag->dataType())
                                                   : Tag::stringToByteOrder(m_outputOrder));
    *error = check(tag.get());
    // The caller owns the tag only when check found no problem.
    return error->isEmpty() ? tag.release() : nullptr;
}

bool TagReader::apply(Tag* tag, const QXmlStreamAttribute& attribute)
{
    const QStringRef name = attribute.name();
    const QStringRef text = attribute.value();
    // Set before parsing, so the error text names this attribute.
    m_badAttribute = name.toString();
    bool ok = true;
    if (name == QLatin1String("id")) {
        tag->setId(text.toString());
    } else if (name == QLatin1String("name")) {
        // The translated text is shown, and the file's own text is kept as the source name.
        tag->setName(Translations::dataText(Translations::kTagBaseContext, text.toString()), text.toString());
    } else if (name == QLatin1String("unit")) {
        tag->setUnit(text.toString());
    } else if (name == QLatin1String("description")) {
        tag->setDescription(Translations::dataText(Translations::kTagBaseContext, text.toString()));
    } else if (name == QLatin1String("register")) {
        const int type = parseRegisterType(text);
        ok = type != 0;
        tag->setRegisterType(Tag::RegisterType(type));
    } else if (name == QLatin1String("address")) {
        const quint64 address = parseNumber(text, &ok);
        // The address must fit 16 bits; only a valid address counts as present.
        ok = ok && address <= 0xFFFF;
        tag->setStartAddress(quint16(address));
        m_hasAddress = ok;
    } else if (name == QLatin1String("type")) {
        const int type = text.toInt(&ok);
        // A type with element width 0 is rejected.
        ok = ok && Tag::elementWidth(type) > 0;
        tag->setDataType(type);
        m_hasType = true;
    } else if (name == QLatin1String("size")) {
        const quint64 size = parseNumber(text, &ok);
        // Sizes from 1 to 65535 are accepted.
        ok = ok && size >= 1 && size <= 0xFFFF;
        tag->setSizeRegisters(quint16(size));
        m_hasSize = true;
    } else if (name == QLatin1String("byteOrder")) {
        m_inputOrder = text.toString();
    } else if (name == QLatin1String("byteOrderOut")) {
        m_outputOrder = text.toString();
    } else if (name == QLatin1String("mask")) {
        tag->setMask(parseNumber(text, &ok));
    } else if (name == QLatin1String("precision")) {
        tag->setPrecision(text.toInt(&ok));
    } else if (name == QLatin1String("access")) {
        // NoAccess means the text is not one of the access codes.
        ok = Tag::stringToTypeAccess(text.toString()) != Tag::NoAccess;
        tag->setAccess(text.toString());
    } else if (name == QLatin1String("kind")) {
        tag->setTypeTag(text.toString());
    } else if (name == QLatin1String("profile")) {
        tag->setProfileParameter(parseBool(text, &ok));
    } else if (name == QLatin1String("visible")) {
        tag->setVisible(parseBool(text, &ok));
    } else if (name == QLatin1String("update")) {
        tag->setUpdate(parseBool(text, &ok));
    } else if (name == QLatin1String("chart")) {
        tag->setTypeChart(text.toString());
    } else if (name == QLatin1String("chartVisible")) {
        tag->setVisibleChart(parseBool(text, &ok));
    } else if (name == QLatin1String("chartColor")) {
        const QColor color(text.toString());
        ok = color.isValid();
        tag->setColorChart(color);
    } else if (name == QLatin1String("damping")) {
        tag->setEnableDamping(parseBool(text, &ok));
    } else if (name == QLatin1String("dampingFactor")) {
        const double factor = text.toDouble(&ok);
        // The factor must lie in (0, 1].
        ok = ok && factor > 0 && factor <= 1;
        tag->setDampingFactor(factor);
    } else if (name == QLatin1String("default")) {
        tag->setDefaultValue(text.toString());
    } else {
        // Any other attribute, such as samplingFrequency, becomes a dynamic property holding its
        // text.
        tag->setProperty(name.toLatin1().constData(), text.toString());
    }
    return ok;
}

QString TagReader::check(const Tag* tag) const
{
    // The first problem found is returned; an empty text means the tag is valid.
    if (tag->Id().isEmpty())
        return TagBaseLoader::tr("tag without id");
    if (tag->registerType() < Tag::IR || tag->registerType() > Tag::CO || !m_hasAddress)
        return TagBaseLoader::tr("tag %1 needs a register type and an address").arg(tag->Id());
    // Address 0xFFFF with size 2 ends at 65537 and is rejected; with size 1 it is accepted.
    if (int(tag->startAddress()) + tag->sizeRegisters() > 0x10000)
        return TagBaseLoader::tr("tag %1 runs past the last address").arg(tag->Id());
    const int width = Tag::elementWidth(tag->dataType());
    // Bit tags skip the data-type and byte-order checks; their up to 64 bits are packed into one
    // value, which leaves no room for a mask.
    if (tag->isBitType()) {
        if (tag->sizeRegisters() > 64 || tag->mask() != 0)
            return TagBaseLoader::tr("bit tag %1 has more than 64 bits or a mask").arg(tag->Id());
        return QString();
    }
    // The size must hold at least one element and, for wider types, whole elements: a 4-byte type
    // takes sizes 2, 4, 6 and so on, and size 3 fails. For 1-byte types the minimum is 1 with no
    // multiple rule.
    if (tag->sizeRegisters() < qMax(1, width / 2) || (width > 2 && tag->sizeRegisters() % (width / 2)))
        return TagBaseLoader::tr("size of tag %1 does not fit its data type").arg(tag->Id());
    if (tag->isArray() && tag->mask() != 0)
        return TagBaseLoader::tr("array tag %1 has a mask").arg(tag->Id());
    // A byte order text has one character per byte, so its length must equal the element width, as
    // "3210" for a 4-byte type.
    if (Tag::byteOrderToString(tag->byteOrderInput()).size() != width ||
        Tag::byteOrderToString(tag->byteOrderOutput()).size() != width)
        return TagBaseLoader::tr("byte order of tag %1 does not fit its data type").arg(tag->Id());
    return QString();
}

QString positioned(const QXmlStreamReader& xml, const QString& text)
{
    return TagBaseLoader::tr("line %1, column %2: %3").arg(xml.lineNumber()).arg(xml.columnNumber()).arg(text);
}

bool readGroup(QXmlStreamReader& xml, BaseTag* base, const QString& group, int depth, QString* error);

bool readElement(QXmlStreamReader& xml, BaseTag* base, const QString& group, int depth, QString* error)
{
    // Only a tag's attributes are read; its children are skipped.
    if (xml.name() == QLatin1String("tag")) {
        TagReader reader(group);
        Tag* tag = reader.read(xml.attributes(), error);
        if (!tag) {
            *error = positioned(xml, *error);
            return false;
        }
        // A refused tag counts as a duplicate id; it is deleted because the base did not take it.
        if (!base->addTag(tag)) {
            *error = positioned(xml, TagBaseLoader::tr("tag %1 appears twice").arg(tag->Id()));
            delete tag;
            return false;
        }
        xml.skipCurrentElement();
        return true;
    }
    if (xml.name() == QLatin1String("group")) {
        const QString id = xml.attributes().value(QLatin1String("id")).toString();
        // A non-null title means the id is already in use.
        if (id.isEmpty() || !base->groupTitle(id).isNull()) {
            *error = positioned(xml, TagBaseLoader::tr("group without id or twice: \"%1\"").arg(id));
            return false;
        }
        const QString title = xml.attributes().value(QLatin1String("title")).toString();
        base->addGroup(id, title.isEmpty() ? id : Translations::dataText(Translations::kTagBaseContext, title));
        base->setParentGroup(id, group);
        // Groups are read recursively: a limit keeps a hostile file from overflowing the stack.
        if (depth >= XmlLimits::MaxDepth) {
            *error = positioned(xml, TagBaseLoader::tr("groups are nested more than %1 deep").arg(XmlLimits::MaxDepth));
            return false;
        }
        return readGroup(xml, base, id, depth + 1, error);
    }
    // Any other element is skipped with all its content.
    xml.skipCurrentElement();
    return true;
}

// Reads the children of the current element up to its end.
bool readGroup(QXmlStreamReader& xml, BaseTag* base, const QString& group, int depth, QString* error)
{
    // readNextStartElement returns false at the end of the current element or on a parse error;
    // hasError tells the two apart.
    while (xml.readNextStartElement()) {
        if (!readElement(xml, base, group, depth, error))
            return false;
    }
    return !xml.hasError();
}

} // namespace

TagBaseLoader::TagBaseLoader(QObject* parent)
    : QObject(parent)
{
}

TagBaseLoader::~TagBaseLoader() = default;

QString TagBaseLoader::fileName(const QString& version)
{
    // Version "1.2" gives "base_v1.2.xml".
    return QStringLiteral("base_v%1.xml").arg(version);
}

bool TagBaseLoader::isValidVersion(const QString& version)
{
    // Dot-separated parts of letters, digits, '_' and '-': "1.2.3" passes, while "", "1..2" and
    // "../x" fail, so the name cannot leave the directory.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-]+(\\.[A-Za-z0-9_-]+)*$"));
    return pattern.match(version).hasMatch();
}

bool TagBaseLoader::load(const QString& version)
{
    // The previous base is dropped first, so a failed load leaves no base; it is deleted later
    // from the event loop, not at once.
    if (m_base) {
        m_base->deleteLater();
        m_base = nullptr;
    }
    m_errorString.clear();
    if (!isValidVersion(version)) {
        m_errorString = tr("\"%1\" is not a firmware version.").arg(version);
        return false;
    }
    BaseTag* base = loadFile(QDir(m_directory).filePath(fileName(version)), &m_errorString);
    // The file's version attribute must equal the requested version exactly.
    if (base && base->version() != version) {
        m_errorString = tr("The tag base file holds version %1, not %2.").arg(base->version(), version);
        delete base;
        base = nullptr;
    }
    if (base) {
        // The loader becomes the parent and owner of the base.
        base->setParent(this);
        m_base = base;
    }
    return m_base != nullptr;
}

BaseTag* TagBaseLoader::loadFile(const QString& path, QString* errorString)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (errorString)
            *errorString = tr("Cannot open %1: %2").arg(path, file.errorString());
        return nullptr;
    }
    // Files over the size limit are refused before any parsing.
    if (file.size() > XmlLimits::MaxFileBytes) {
        if (errorString)
            *errorString = tr("%1: %2").arg(path, XmlLimits::tooLargeError());
        return nullptr;
    }
    QXmlStreamReader xml(&file);
    auto base = std::make_unique<BaseTag>();
    QString error;
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("tagbase")) {
        error = tr("the root element is not \"tagbase\"");
    } else {
        base->setVersion(xml.attributes().value(QLatin1String("version")).toString());
        // The return value is not needed: a failure either fills error or leaves a parse error
        // that the next check reports.
        readGroup(xml, base.get(), QString(), 1, &error);
    }
    // A parse error is reported only when no other error was set.
    if (error.isEmpty() && xml.hasError())
        error = positioned(xml, xml.errorString());
    if (!error.isEmpty()) {
        if (errorString)
            *errorString = tr("%1: %2").arg(path, error);
        return nullptr;
    }
    // The caller owns the returned base.
    return base.release();
}

} // namespace TagBaseManager
