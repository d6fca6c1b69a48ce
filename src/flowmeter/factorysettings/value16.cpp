/*
 * Turns a tag's text value into 16-bit registers. The text is parsed according to the tag's data
 * type into little-endian bytes of that type's width. The bytes are reordered between the tag's
 * output and input byte orders, then packed in pairs, high byte first. A null tag, text that does
 * not parse or a value out of range gives an empty vector.
 */
#include "value16.h"

#include <tagbasemanager/tag.h>

#include <QtEndian>

#include <charconv>
#include <cmath>
#include <limits>

namespace FlowMeter {

namespace {

// The bytes are little-endian whatever the host's byte order.
template <typename T> QByteArray littleEndianBytes(T value)
{
    QByteArray bytes(int(sizeof(T)), '\0');
    qToLittleEndian<T>(value, bytes.data());
    return bytes;
}

// A whole number given as float text ("3.0", as a spin box may give it) counts too.
bool wholeFromDouble(const QString& text, double low, double high, double* out)
{
    bool ok = false;
    *out = text.toDouble(&ok);
    // NaN, infinities and fractions are rejected: "3.5" fails, "3.0" passes.
    return ok && std::isfinite(*out) && std::trunc(*out) == *out && *out >= low && *out <= high;
}

template <typename T> bool signedBytes(const QString& text, QByteArray* bytes)
{
    bool ok = false;
    qlonglong v = text.toLongLong(&ok);
    double d = 0;
    // This fallback is tried only when the integer parse fails; its bounds stay inside the
    // qlonglong range.
    if (!ok && wholeFromDouble(text, -9.2e18, 9.2e18, &d)) {
        v = qlonglong(d);
        ok = true;
    }
    // The value is checked against T, so "200" fails for qint8.
    if (!ok || v < qlonglong(std::numeric_limits<T>::min()) || v > qlonglong(std::numeric_limits<T>::max()))
        return false;
    *bytes = littleEndianBytes<T>(T(v));
    return true;
}

template <typename T> bool unsignedBytes(const QString& text, QByteArray* bytes)
{
    bool ok = false;
    // Text with a leading '-' skips the integer parse, and the fallback rejects it when it is
    // below 0.
    qulonglong v = text.startsWith(QLatin1Char('-')) ? 0 : text.toULongLong(&ok);
    double d = 0;
    // 1.8e19 stays just under 2^64, so the cast to qulonglong cannot overflow.
    if (!ok && wholeFromDouble(text, 0, 1.8e19, &d)) {
        v = qulonglong(d);
        ok = true;
    }
    if (!ok || v > qulonglong(std::numeric_limits<T>::max()))
        return false;
    *bytes = littleEndianBytes<T>(T(v));
    return true;
}

template <typename F> bool floatingBytes(const QString& text, QByteArray* bytes)
{
    QByteArray latin = text.toLatin1();
    // std::from_chars does not accept a leading '+', so one is dropped here.
    if (latin.startsWith('+'))
        latin.remove(0, 1);
    F value = 0;
    const auto result = std::from_chars(latin.constData(), latin.constData() + latin.size(), value);
    // The whole text must be consumed ("1.5x" fails); empty text and out-of-range values also
    // fail.
    if (latin.isEmpty() || result.ec != std::errc() || result.ptr != latin.constData() + latin.size())
        return false;
    *bytes = littleEndianBytes<F>(value);
    return true;
}

bool numberBytes(const QString& text, int dataType, QByteArray* bytes)
{
    // Each data type code selects a width and signedness; any other code gives no registers.
    switch (dataType) {
    case 1: return unsignedBytes<quint8>(text, bytes);
    case 2: return signedBytes<qint8>(text, bytes);
    case 3: return unsignedBytes<quint16>(text, bytes);
    case 4: return signedBytes<qint16>(text, bytes);
    case 5: return unsignedBytes<quint32>(text, bytes);
    case 6: return signedBytes<qint32>(text, bytes);
    case 7: return unsignedBytes<quint64>(text, bytes);
    case 8: return signedBytes<qint64>(text, bytes);
    case 9: return floatingBytes<float>(text, bytes);
    case 10: return floatingBytes<double>(text, bytes);
    default: return false;
    }
}

} // namespace

QVector<quint16> value16(const TagBaseManager::Tag* tag, const QVariant& value)
{
    if (!tag)
        return {};
    QByteArray bytes;
    // Surrounding spaces are trimmed before parsing.
    if (!numberBytes(value.toString().trimmed(), tag->dataType(), &bytes))
        return {};
    using TagBaseManager::Tag;
    // Tag::byteOrderConversion reorders the bytes between the tag's output and input byte orders,
    // passed as their string names.
    bytes = Tag::byteOrderConversion(bytes, Tag::byteOrderToString(tag->byteOrderOutput()),
                                     Tag::byteOrderToString(tag->byteOrderInput()));
    QVector<quint16> registers;
    // Bytes 0x12 0x34 0x56 0x78 give registers 0x1234 and 0x5678. A 1-byte type gives one register
    // with a low byte of 0, so 0x05 becomes 0x0500.
    for (int i = 0; i < bytes.size(); i += 2) {
        const quint16 high = quint8(bytes.at(i));
        const quint16 low = i + 1 < bytes.size() ? quint8(bytes.at(i + 1)) : 0;
        registers.append(quint16(high << 8 | low));
    }
    return registers;
}

} // namespace FlowMeter
