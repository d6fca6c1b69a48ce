/*
 * Reads and writes the XML files behind the factory settings page: it builds the versioned file
 * names, turns order form elements into sections of order codes, and turns "tag" elements into
 * parameter limits or into (id, value) pairs. The readers take an element that is already parsed
 * and walk its children in document order, so each result keeps the order of the file and nothing
 * is kept between calls. Only shown text goes through the translation lookup. writeDnFile is the
 * only function that touches the disk; it reports failure through its return value and an optional
 * error string.
 */
#include "factorysettingsfiles.h"

#include <core/translations.h>

#include <QSaveFile>

namespace FlowMeter {
namespace FactorySettingsFiles {

namespace {
// Section names, descriptions and notes are only shown; ids, code names and values are the keys.
QString shown(const QString& text)
{
    // The text is looked up in the order form context of the data translations, and the result is
    // what the page shows.
    return Core::Translations::dataText(Core::Translations::kOrderFormContext, text);
}
} // namespace

// The version is inserted as given: "2.1" gives "orderform_2.1.xml", and an empty version gives
// "orderform_.xml".
QString orderFormFile(const QString& version) { return QStringLiteral("orderform_%1.xml").arg(version); }
QString envParamsFile(const QString& version)
{
    return QStringLiteral("sensor_env_params_%1.xml").arg(version);
}
QString factorySettingsFile(const QString& version)
{
    return QStringLiteral("factorysettings_%1.xml").arg(version);
}

OrderCode readOrderCode(const QDomElement& element)
{
    // Absent attributes read as empty strings, so a code with no value, valueLo or valueHi carries
    // empty text instead of failing.
    OrderCode code;
    code.id = element.attribute(QStringLiteral("id"));
    code.name = element.attribute(QStringLiteral("name"));
    code.value = element.attribute(QStringLiteral("value"));
    code.valueLo = element.attribute(QStringLiteral("valueLo"));
    code.valueHi = element.attribute(QStringLiteral("valueHi"));
    code.description = shown(element.attribute(QStringLiteral("description")));
    code.note = shown(element.attribute(QStringLiteral("note")));
    // Options must be numbered from 1 without a gap. If option_1 and option_3 are present but
    // option_2 is absent, only option_1 is read, because the first empty attribute ends the loop.
    for (int i = 1;; ++i) {
        const QString option = element.attribute(QStringLiteral("option_%1").arg(i));
        if (option.isEmpty())
            break;
        code.options << option;
    }
    return code;
}

QVector<OrderFormSection> readOrderForm(const QDomElement& root)
{
    QVector<OrderFormSection> sections;
    // Every child element becomes a section whatever its tag name. An unexpected child still adds
    // a section with whatever id and name it carries.
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        OrderFormSection section;
        section.id = e.attribute(QStringLiteral("id"));
        section.name = shown(e.attribute(QStringLiteral("name")));
        // Only "ordercode" children are read as codes; other children of a section are ignored.
        for (QDomElement c = e.firstChildElement(QStringLiteral("ordercode")); !c.isNull();
             c = c.nextSiblingElement(QStringLiteral("ordercode")))
            section.orderCodes << readOrderCode(c);
        sections << section;
    }
    return sections;
}

QVector<QPair<QString, ParameterLimits>> readLimits(const QDomElement& root)
{
    // The result is a list of pairs, not a map, so an id that appears twice stays twice, in file
    // order.
    QVector<QPair<QString, ParameterLimits>> entries;
    for (QDomElement e = root.firstChildElement(QStringLiteral("tag")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("tag"))) {
        ParameterLimits limits;
        // defaultValue is parsed as a float, while min and max are parsed as doubles. Text that
        // does not parse gives 0, so an absent min or max becomes 0 and not an open bound.
        limits.defaultValue = e.attribute(QStringLiteral("defaultValue")).toFloat();
        limits.min = e.attribute(QStringLiteral("min")).toDouble();
        limits.max = e.attribute(QStringLiteral("max")).toDouble();
        // An absent or unparsable decimals attribute gives 0 decimals.
        limits.decimals = e.attribute(QStringLiteral("decimals")).toInt();
        entries.append({e.attribute(QStringLiteral("id")), limits});
    }
    return entries;
}

QVector<QPair<QString, QString>> readDnValues(const QDomElement& root)
{
    // Values stay as text here; they are converted to numbers only when a DN file is written.
    QVector<QPair<QString, QString>> values;
    for (QDomElement e = root.firstChildElement(QStringLiteral("tag")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("tag")))
        values.append({e.attribute(QStringLiteral("id")), e.attribute(QStringLiteral("value"))});
    return values;
}

QString dnBaseName(const QString& folder, const QString& lineSize, const QString& letter)
{
    // Example: folder "/data", lineSize "50" and letter "A" give "/data/DN50_A".
    return folder + QStringLiteral("/DN%1_%2").arg(lineSize, letter);
}

bool writeDnFile(const QString& path, const QString& version, const QVector<QPair<QString, QString>>& values,
                 QString* error)
{
    QDomDocument document;
    // The XML declaration is added as a processing instruction before the root, so it comes first
    // in the output.
    document.appendChild(document.createProcessingInstruction(
        QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    QDomElement root = document.createElement(QStringLiteral("factorysettings"));
    root.setAttribute(QStringLiteral("version"), version);
    document.appendChild(root);
    for (const auto& value : values) {
        QDomElement tag = document.createElement(QStringLiteral("tag"));
        tag.setAttribute(QStringLiteral("id"), value.first);
        // Each value is parsed as a float and printed back in QString::number's default
        // six-significant-digit form. For example, "0.1234567" is written as "0.123457", and text
        // that does not parse is written as "0".
        tag.setAttribute(QStringLiteral("value"), QString::number(value.second.toFloat()));
        root.appendChild(tag);
    }
    // The argument 1 indents nested elements by one space.
    const QByteArray data = document.toByteArray(1);
    // QSaveFile writes to a temporary file and replaces the target only on commit().
    QSaveFile file(path);
    // Unbuffered: a buffered short write (disk full) is not reported by commit() and would leave a cut file.
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && file.write(data) == data.size() && file.commit())
        return true;
    // error may be null; the reason is only handed back when a pointer is given.
    if (error)
        *error = file.errorString();
    return false;
}

} // namespace FactorySettingsFiles
} // namespace FlowMeter
