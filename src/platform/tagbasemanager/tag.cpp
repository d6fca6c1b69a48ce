/*
 * Converts a tag's 16-bit register words into a value and back, permuting bytes between the wire
 * order, the configured input and output orders and the host order, all written as byte-order
 * strings. Bit tags pack one word per bit into an integer; single numeric values are decoded
 * through TagCodec; arrays stay byte arrays in the output order. setRawData stores new words,
 * updates the damped value and emits valueChanged, and setReadResult tracks the read time and
 * staleness. Also parses access and tag-type strings and defines the order in which tags are
 * sorted.
 */
#include "tag.h"
#include "tagcodec.h"

#include <QRegularExpression>

#include <cmath>

namespace TagBaseManager {

namespace {

// Indexed by Tag::ByteOrder.
const char* const kByteOrders[] = {"",         "0",        "01",       "10",       "0123",     "3210",
                                   "1032",     "2301",     "01234567", "76543210", "10325476", "67452301"};
// byteOrderToString rejects any index outside this count.
constexpr int kByteOrderCount = int(sizeof(kByteOrders) / sizeof(kByteOrders[0]));

// Index in `from` of the byte that goes to each position of `to`; empty when they do not match.
QVector<int> permutation(const QString& from, const QString& to)
{
    // Both strings must have the same length and each character must occur exactly once in each;
    // otherwise there is no permutation.
    if (from.isEmpty() || from.size() != to.size())
        return {};
    QVector<int> result(to.size());
    // E.g. from "01" to "10": j=0 finds '1' at 1 and j=1 finds '0' at 0, giving [1, 0], a swap of
    // each byte pair.
    for (int j = 0; j < to.size(); ++j) {
        const int i = from.indexOf(to.at(j));
        if (i < 0 || from.indexOf(to.at(j), i + 1) >= 0 || to.indexOf(to.at(j), j + 1) >= 0)
            return {};
        result[j] = i;
    }
    return result;
}

QString elementsText(const QByteArray& bytes, int dataType)
{
    const int width = Tag::elementWidth(dataType);
    // At most 16 elements are written, and "..." follows when more exist.
    const int shown = 16;
    QStringList items;
    for (int offset = 0; offset + width <= bytes.size() && items.size() < shown; offset += width)
        items.append(TagCodec::decode(bytes.mid(offset, width), dataType).toString());
    if (bytes.size() / width > shown)
        items.append(QStringLiteral("..."));
    return items.join(QLatin1Char(' '));
}

} // namespace

Tag::Tag(QObject* parent)
    : QObject(parent)
{
}

int Tag::stringToTypeAccess(const QString& access)
{
    // Case and surrounding white space are ignored; any other text gives NoAccess.
    const QString a = access.trimmed().toLower();
    if (a == QLatin1String("r") || a == QLatin1String("read"))
        return ReadOnly;
    if (a == QLatin1String("rw") || a == QLatin1String("readwrite") || a == QLatin1String("read-write"))
        return ReadWrite;
    if (a == QLatin1String("w") || a == QLatin1String("write"))
        return WriteOnly;
    return NoAccess;
}

int Tag::stringToTypeTag(const QString& typeTag)
{
    // Case and surrounding white space are ignored; any other text gives UnknownType.
    const QString t = typeTag.trimmed().toLower();
    if (t == QLatin1String("value"))
        return Value;
    if (t == QLatin1String("parameter"))
        return Parameter;
    if (t == QLatin1String("command"))
        return Command;
    if (t == QLatin1String("array"))
        return Array;
    return UnknownType;
}

int Tag::elementWidth(int dataType)
{
    switch (dataType) {
    case UInt8:
    case Int8: return 1;
    case UInt16:
    case Int16: return 2;
    case UInt32:
    case Int32:
    case Float32: return 4;
    case UInt64:
    case Int64:
    case Float64: return 8;
    // A width of 0 makes isArray() false and valueOf() and encode() return empty.
    default: return 0;
    }
}

bool Tag::isArray() const
{
    const int width = elementWidth(m_dataType);
    if (isBitType() || width == 0)
        return false;
    // An array is a non-bit tag wider than one element. A 4-byte type needs 2 registers, so 3 or
    // more make an array; a 1-byte type still takes one register, hence the qMax.
    return m_sizeRegisters > qMax(1, width / 2);
}

QString Tag::byteOrderToString(int byteOrder)
{
    if (byteOrder < 0 || byteOrder >= kByteOrderCount)
        return QString();
    return QLatin1String(kByteOrders[byteOrder]);
}

int Tag::stringToByteOrder(const QString& text)
{
    // Index 0 is never returned; text matching no other entry gives UnknownOrder.
    for (int i = 1; i < kByteOrderCount; ++i) {
        if (text == QLatin1String(kByteOrders[i]))
            return i;
    }
    return UnknownOrder;
}

int Tag::hostByteOrder(int dataType)
{
    // Both orders are chosen by element width alone.
    switch (elementWidth(dataType)) {
    case 1: return Order8;
    case 2: return Order16LE;
    case 4: return Order32LE;
    case 8: return Order64LE;
    default: return UnknownOrder;
    }
}

int Tag::wireByteOrder(int dataType)
{
    switch (elementWidth(dataType)) {
    case 1: return Order8;
    case 2: return Order16BE;
    case 4: return Order32BE;
    case 8: return Order64BE;
    default: return UnknownOrder;
    }
}

QByteArray Tag::byteOrderConversion(const QByteArray& data, const QString& from, const QString& to)
{
    const QVector<int> perm = permutation(from, to);
    if (perm.isEmpty())
        return data;
    const int n = perm.size();
    QByteArray result = data;
    // Each whole group of n bytes is permuted and a trailing partial group is kept as it is;
    // without a valid permutation the data comes back unchanged.
    for (int base = 0; base + n <= data.size(); base += n) {
        for (int j = 0; j < n; ++j)
            result[base + j] = data.at(base + perm.at(j));
    }
    return result;
}

// A stored order that does not fit the data type's width falls back to Modbus big-endian.
QString Tag::inputOrderText() const
{
    const QString text = byteOrderToString(m_byteOrderInput);
    return text.size() == elementWidth(m_dataType) ? text : byteOrderToString(wireByteOrder(m_dataType));
}

QString Tag::outputOrderText() const
{
    const QString text = byteOrderToString(m_byteOrderOutput);
    // The output order falls back to the host order instead.
    return text.size() == elementWidth(m_dataType) ? text : byteOrderToString(hostByteOrder(m_dataType));
}

QVariant Tag::value() const
{
    return valueOf(m_rawData);
}

QVariant Tag::valueOf(const QVector<quint16>& words) const
{
    // No words, more than 64 bits, or an unknown width give an invalid QVariant.
    if (words.isEmpty())
        return {};
    if (isBitType()) {
        if (words.size() > 64)
            return {};
        quint64 bits = 0;
        // Bit i is set when word i is non-zero: words 1, 0, 1 give 5.
        for (int i = 0; i < words.size(); ++i) {
            if (words.at(i))
                bits |= quint64(1) << i;
        }
        return QVariant(qulonglong(bits));
    }
    const int width = elementWidth(m_dataType);
    if (width == 0)
        return {};
    QByteArray wire = TagCodec::wordsToBytes(words);
    if (isArray()) {
        // An array drops any trailing partial element and is returned as bytes in the output
        // order, not decoded.
        wire.truncate(wire.size() - wire.size() % width);
        return byteOrderConversion(wire, inputOrderText(), outputOrderText());
    }
    if (wire.size() < width)
        return {};
    // A single value uses only its first element's bytes, moved to host order before
    // TagCodec::decode.
    wire.truncate(width);
    const QString host = byteOrderToString(hostByteOrder(m_dataType));
    return TagCodec::decode(byteOrderConversion(wire, inputOrderText(), host), m_dataType);
}

QString Tag::valueText() const
{
    return textOf(m_rawData);
}

QString Tag::textOf(const QVector<quint16>& words) const
{
    const QVariant v = valueOf(words);
    if (!v.isValid())
        return QString();
    // With a mask, the text is only "1" or "0", for whether any masked bit is set.
    if (m_mask != 0 && !isBitType())
        return (v.toULongLong() & m_mask) != 0 ? QStringLiteral("1") : QStringLiteral("0");
    if (isArray()) {
        // The array goes back from output to host order so each element can be decoded; UInt8
        // arrays read as Latin-1 text up to the first zero byte.
        const QByteArray host =
            byteOrderConversion(v.toByteArray(), outputOrderText(), byteOrderToString(hostByteOrder(m_dataType)));
        if (m_dataType == UInt8) {
            const int end = host.indexOf('\0');
            return QString::fromLatin1(end < 0 ? host : host.left(end));
        }
        return elementsText(host, m_dataType);
    }
    // Floats are rounded to m_precision decimals only when it is positive and the value finite.
    if ((m_dataType == Float32 || m_dataType == Float64) && m_precision > 0 && std::isfinite(v.toDouble()))
        return QString::number(v.toDouble(), 'f', m_precision);
    return v.toString();
}

bool Tag::isMaskSet() const
{
    const QVariant v = value();
    // Arrays and invalid values never count as set; without a mask any non-zero value does.
    if (!v.isValid() || v.type() == QVariant::ByteArray)
        return false;
    const quint64 bits = v.toULongLong();
    return m_mask != 0 ? (bits & m_mask) != 0 : bits != 0;
}

void Tag::setRawData(const QVector<quint16>& data)
{
    m_rawData = data;
    // The damped value is updated before valueChanged is emitted.
    updateDamping();
    emit valueChanged();
}

QDateTime Tag::lastReadTime() const
{
    return m_lastReadMs != 0 ? QDateTime::fromMSecsSinceEpoch(m_lastReadMs) : QDateTime();
}

void Tag::setReadResult(bool ok)
{
    // Only a successful read moves the last-read time, and staleChanged fires only when staleness
    // flips.
    if (ok)
        m_lastReadMs = QDateTime::currentMSecsSinceEpoch();
    if (m_stale == !ok)
        return;
    m_stale = !ok;
    emit staleChanged(m_stale);
}

void Tag::updateDamping()
{
    // Only single numeric values without a mask are damped.
    if (isArray() || isBitType() || m_mask != 0)
        return;
    const QVariant v = value();
    if (!v.isValid())
        return;
    const double x = v.toDouble();
    if (!std::isfinite(x))
        return;
    // The first finite value, or any value after a non-finite damped one, is taken as it is.
    if (!m_dampingStarted || !std::isfinite(m_dampedValue)) {
        m_dampedValue = x;
        m_dampingStarted = true;
        return;
    }
    // A factor outside (0, 1] means no damping. E.g. factor 0.25 moving from 10 toward 18 gives
    // 12.
    const double factor = (m_dampingFactor > 0 && m_dampingFactor <= 1) ? m_dampingFactor : 1.0;
    m_dampedValue += factor * (x - m_dampedValue);
}

// Bytes of an array value in the order of value(): a byte array as it stands, text as characters
// for 8-bit unsigned arrays and as numbers separated by white space for the others.
bool Tag::arrayBytes(const QVariant& value, QByteArray* bytes) const
{
    if (value.type() == QVariant::ByteArray) {
        *bytes = value.toByteArray();
        return true;
    }
    if (value.type() != QVariant::String)
        return false;
    if (m_dataType == UInt8) {
        *bytes = value.toString().toLatin1();
        return true;
    }
    // Each number is encoded in host order; the joined bytes then move to the output order, the
    // same order value() returns.
    const QStringList items = value.toString().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    QByteArray host;
    for (const QString& item : items) {
        QByteArray element;
        if (!TagCodec::encode(item, m_dataType, &element))
            return false;
        host.append(element);
    }
    *bytes = byteOrderConversion(host, byteOrderToString(hostByteOrder(m_dataType)), outputOrderText());
    return true;
}

QVector<quint16> Tag::encode(const QVariant& value) const
{
    if (isBitType()) {
        QByteArray host;
        // A bit tag takes an integer no wider than its bit count: with 3 bits, 5 gives words 1, 0,
        // 1, and 8 is refused.
        if (m_sizeRegisters == 0 || m_sizeRegisters > 64 || !TagCodec::encode(value, UInt64, &host))
            return {};
        const quint64 bits = TagCodec::decode(host, UInt64).toULongLong();
        if (m_sizeRegisters < 64 && bits >> m_sizeRegisters)
            return {};
        QVector<quint16> words(m_sizeRegisters);
        for (int i = 0; i < words.size(); ++i)
            words[i] = (bits >> i) & 1;
        return words;
    }
    const int width = elementWidth(m_dataType);
    if (width == 0)
        return {};
    if (isArray()) {
        QByteArray bytes;
        // An array value may be shorter than the tag but not longer and must hold whole elements;
        // it is reordered from output to input order, then zero-padded to the tag's size.
        if (!arrayBytes(value, &bytes) || bytes.size() > m_sizeRegisters * 2 || bytes.size() % width)
            return {};
        bytes = byteOrderConversion(bytes, outputOrderText(), inputOrderText());
        bytes.append(QByteArray(m_sizeRegisters * 2 - bytes.size(), '\0'));
        return TagCodec::bytesToWords(bytes);
    }
    QByteArray host;
    if (!TagCodec::encode(value, m_dataType, &host))
        return {};
    // A single value is encoded in host order and reordered to the input order before being split
    // into words.
    return TagCodec::bytesToWords(
        byteOrderConversion(host, byteOrderToString(hostByteOrder(m_dataType)), inputOrderText()));
}

bool Tag::lessThan(const Tag* a, const Tag* b)
{
    // Null pointers sort after every tag; tags compare by register type, start address, mask, then
    // id.
    if (!a || !b)
        return a && !b;
    if (a->m_registerType != b->m_registerType)
        return a->m_registerType < b->m_registerType;
    if (a->m_startAddress != b->m_startAddress)
        return a->m_startAddress < b->m_startAddress;
    if (a->m_mask != b->m_mask)
        return a->m_mask < b->m_mask;
    return a->m_id < b->m_id;
}

} // namespace TagBaseManager
