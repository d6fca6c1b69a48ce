/*
 * Connects tag ids to the register store: a tag from the base gives the register type, start
 * address and size, and TagAccess reads or writes that many words. Conversion uses the Tag's own
 * codec: setRawData then value or valueText for reads, and encode for writes. Reads load the words
 * into the shared Tag object, so that object holds the data of the last read through it.
 */
#include "tagaccess.h"
#include "registerstore.h"

#include <tagbasemanager/basetag.h>
#include <tagbasemanager/tag.h>

#include <cmath>

namespace BivSim {

using TagBaseManager::Tag;

TagAccess::TagAccess(const TagBaseManager::BaseTag* base, RegisterStore* store)
    : m_base(base)
    , m_store(store)
{
}

QString TagAccess::fullId(const QString& id)
{
    // The prefix is added only when missing: "flow" becomes "tavo::flow", while "tavo::flow" stays
    // as is.
    return id.startsWith(QLatin1String("tavo::")) ? id : QStringLiteral("tavo::") + id;
}

Tag* TagAccess::tag(const QString& id) const
{
    return m_base->findTag(fullId(id));
}

QVector<quint16> TagAccess::words(const Tag* tag) const
{
    return m_store->read(tag->registerType(), tag->startAddress(), tag->sizeRegisters());
}

void TagAccess::setWords(const Tag* tag, const QVector<quint16>& words)
{
    // Longer input is cut to the tag's size. Shorter input is written as given.
    m_store->write(tag->registerType(), tag->startAddress(), words.mid(0, tag->sizeRegisters()));
}

// Gives the fallback both for a missing tag and for a value that does not convert to double.
double TagAccess::number(const QString& id, double fallback) const
{
    Tag* t = tag(id);
    if (!t)
        return fallback;
    t->setRawData(words(t));
    bool ok = false;
    const double value = t->value().toDouble(&ok);
    return ok ? value : fallback;
}

// Missing tags and NaN or infinite values are ignored without notice.
void TagAccess::setNumber(const QString& id, double value)
{
    Tag* t = tag(id);
    if (!t || !std::isfinite(value))
        return;
    QVariant v;
    switch (t->dataType()) {
    case Tag::Float32:
    case Tag::Float64:
        v = value;
        break;
    case Tag::UInt8:
    case Tag::UInt16:
    case Tag::UInt32:
    case Tag::UInt64:
        // Unsigned types clamp negatives to 0 and round half away from zero: -3.6 gives 0 and 2.5
        // gives 3. Other types keep the sign: -2.5 gives -3.
        v = qulonglong(std::llround(qMax(value, 0.0)));
        break;
    default:
        v = qlonglong(std::llround(value));
        break;
    }
    const QVector<quint16> encoded = t->encode(v);
    // An empty encoding means the codec refused the value, and the store stays unchanged.
    if (!encoded.isEmpty())
        setWords(t, encoded);
}

QString TagAccess::text(Tag* tag) const
{
    tag->setRawData(words(tag));
    return tag->valueText();
}

bool TagAccess::setText(Tag* tag, const QString& text)
{
    // A masked tag that is not a bit type is a flag sharing a word with others. Only its mask bits
    // change: word 0x00F0 with mask 0x0004 becomes 0x00F4 on "1" and stays 0x00F0 on "0".
    if (tag->mask() != 0 && !tag->isBitType()) {
        const QString t = text.trimmed();
        if (t != QLatin1String("0") && t != QLatin1String("1"))
            return false;
        const quint16 word = m_store->word(tag->registerType(), tag->startAddress());
        const quint16 mask = quint16(tag->mask());
        m_store->setWord(tag->registerType(), tag->startAddress(),
                         t == QLatin1String("1") ? quint16(word | mask) : quint16(word & ~mask));
        return true;
    }
    // Every other tag goes through encode, and an empty result means the text was refused.
    const QVector<quint16> encoded = tag->encode(text);
    if (encoded.isEmpty())
        return false;
    setWords(tag, encoded);
    return true;
}

// A missing tag does nothing, and setText's result is dropped.
void TagAccess::setFlag(const QString& id, bool on)
{
    if (Tag* t = tag(id))
        setText(t, on ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace BivSim
