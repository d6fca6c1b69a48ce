/*
 * Builds the XML configuration file: a "base" root carrying the version, then an "hr" section and
 * a "co" section. Each section holds one "tag" element per non-null tag, in list order. Every
 * element gets the tag's id and a value text from ProfileValue, looked up in the data under CO for
 * coils and under HR otherwise. It then gets an XML comment made from the tag's name with its unit
 * and description for registers, or with its description for coils. writeProfileFile builds this
 * document and saves it through QSaveFile.
 */
#include "profilewrite.h"
#include "profilevalue.h"

#include <QDomDocument>
#include <QSaveFile>

namespace FlowMeter {

using TagBaseManager::Tag;

namespace {

QString hrComment(const Tag* tag)
{
    return tag->name() + QStringLiteral(" , Ед. изм.: ") + tag->unit() + QStringLiteral(" , Описание: ") +
           tag->description();
}

QString coComment(const Tag* tag) { return tag->name() + QStringLiteral(" : ") + tag->description(); }

QDomElement tagElement(QDomDocument& document, const Tag* tag, const ProfileData& data)
{
    QDomElement element = document.createElement(QStringLiteral("tag"));
    element.setAttribute(QStringLiteral("id"), tag->Id());
    const bool coil = tag->registerType() == Tag::CO;
    QString value;
    bool hasValue = true;
    // The production date is read from the tag's own current value, not from the profile data.
    // When that value lacks the three fields, the "value" attribute is left out entirely rather
    // than written empty.
    if (!coil && ProfileValue::isProductionDate(tag))
        hasValue = ProfileValue::productionDateText(tag, &value);
    else
        value = ProfileValue::text(tag, data.value(coil ? Tag::CO : Tag::HR, tag->Id()));
    if (hasValue)
        element.setAttribute(QStringLiteral("value"), value);
    element.appendChild(document.createTextNode(QString()));
    element.appendChild(document.createComment(coil ? coComment(tag) : hrComment(tag)));
    return element;
}

QDomElement section(QDomDocument& document, const QString& name, const QList<Tag*>& tags, const ProfileData& data)
{
    QDomElement element = document.createElement(name);
    for (const Tag* tag : tags) {
        // Null entries in a tag list are skipped, so they leave no element behind.
        if (tag)
            element.appendChild(tagElement(document, tag, data));
    }
    return element;
}

} // namespace

ProfileWrite::ProfileWrite(QObject* parent)
    : QObject(parent)
{
}

// Attributes live in a hash: a fixed seed while the document is built keeps "id" before "value".
QByteArray ProfileWrite::document(const QString& version, const ProfileData& data, const QList<Tag*>& tagListHR,
                                  const QList<Tag*>& tagListCO)
{
    qSetGlobalQHashSeed(0);
    QDomDocument document;
    document.appendChild(document.createProcessingInstruction(QStringLiteral("xml"),
                                                              QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    QDomElement root = document.createElement(QStringLiteral("base"));
    root.setAttribute(QStringLiteral("version"), version);
    root.appendChild(section(document, QStringLiteral("hr"), tagListHR, data));
    root.appendChild(section(document, QStringLiteral("co"), tagListCO, data));
    document.appendChild(root);
    // A seed of -1 hands hashes made after this point back to the default seeding.
    qSetGlobalQHashSeed(-1);
    // The argument 1 indents each nesting level by one space.
    return document.toByteArray(1);
}

bool ProfileWrite::writeProfileFile(const QString& fileName, const QString& version, const ProfileData& data,
                                    const QList<Tag*>& tagListHR, const QList<Tag*>& tagListCO)
{
    // Unbuffered: a buffered short write (disk full) is not reported by commit(), and would leave a cut file.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Unbuffered))
        return false;
    const QByteArray bytes = document(version, data, tagListHR, tagListCO);
    // The file is committed only when every byte was written. A short write leaves it uncommitted,
    // and QSaveFile then discards the temporary file, so the old file stays untouched.
    return file.write(bytes) == bytes.size() && file.commit();
}

} // namespace FlowMeter
