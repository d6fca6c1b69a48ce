/*
 * Converts between Modbus register words, byte arrays and typed numbers. wordsToBytes and
 * bytesToWords map words to wire bytes, each word high byte first. decode and encode work on
 * host-order bytes (least significant first), chosen by the data type of a Tag. encode turns every
 * value into text first, so numbers and strings are range-checked by the same parsers.
 * floatToDouble widens a float to the double with its shortest decimal text.
 */
#include "tagcodec.h"
#include "tag.h"

#include <QtEndian>

#include <charconv>
#include <cmath>
#include <limits>

namespace TagBaseManager {
namespace TagCodec {

namespace {

// Always little-endian, whatever the CPU: quint16 0x1234 gives the bytes 0x34 0x12.
template <typename T> QByteArray hostBytesOf(T value)
{
    QByteArray bytes(int(sizeof(T)), '\0');
    qToLittleEndian<T>(value, bytes.data());
    return bytes;
}

// to_chars without a precision writes the shortest text that reads back to the same value, e.g.
// 0.1 gives "0.1".
template <typename F> QString shortestText(F value)
{
    char text[64];
    const auto result = std::to_chars(text, text + sizeof(text), value);
    return QString::fromLatin1(text, int(result.ptr - text));
}

// Floating-point variants keep their sign and every digit ("-0", not "0").
QString numberText(const QVariant& value)
{
    // A bool becomes "1" or "0" so the integer parsers accept it. Any other type uses its string
    // form, trimmed so spaces around typed input do not fail the parse.
    switch (int(value.type())) {
    case QVariant::Bool: return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QVariant::Double: return shortestText(value.toDouble());
    case QMetaType::Float: return shortestText(value.toFloat());
    default: return value.toString().trimmed();
    }
}

// Exact, locale-free parsing: the largest float's text is accepted, a value beyond the range is not.
template <typename F> bool parseFloating(const QString& text, QByteArray* out)
{
    // from_chars rejects a leading '+', so it is stripped first. Empty text, trailing characters
    // and values out of range (such as "1e39" for float) all return false. out is written only on
    // success.
    QByteArray latin = text.toLatin1();
    if (latin.startsWith('+'))
        latin.remove(0, 1);
    F value = 0;
    const auto result = std::from_chars(latin.constData(), latin.constData() + latin.size(), value);
    if (latin.isEmpty() || result.ec != std::errc() || result.ptr != latin.constData() + latin.size())
        return false;
    *out = hostBytesOf<F>(value);
    return true;
}

// Integral text, or a float text holding a whole number ("3.0" from a double variant).
bool parseSigned(const QString& text, qint64* out)
{
    // Integer parsing comes first, so large integers stay exact instead of passing through a
    // double. The double fallback takes "3.0" or "1e3" but only whole finite values within
    // ±9.2e18, so the cast stays inside qint64.
    bool ok = false;
    *out = text.toLongLong(&ok, 10);
    if (ok)
        return true;
    const double d = text.toDouble(&ok);
    if (!ok || !std::isfinite(d) || std::trunc(d) != d || d < -9.2e18 || d > 9.2e18)
        return false;
    *out = qint64(d);
    return true;
}

bool parseUnsigned(const QString& text, quint64* out)
{
    bool ok = false;
    // Text with a leading minus skips the unsigned integer parse and goes to the double path,
    // where d < 0 rejects it. "-0" gives -0.0, which is not below 0, so it is accepted as 0.
    if (!text.startsWith(QLatin1Char('-'))) {
        *out = text.toULongLong(&ok, 10);
        if (ok)
            return true;
    }
    const double d = text.toDouble(&ok);
    if (!ok || !std::isfinite(d) || std::trunc(d) != d || d < 0 || d > 1.8e19)
        return false;
    *out = quint64(d);
    return true;
}

template <typename T> bool encodeSigned(const QString& text, QByteArray* out)
{
    qint64 v = 0;
    // Checked against T's own limits: "200" fails for qint8 because it exceeds 127.
    if (!parseSigned(text, &v) || v < qint64(std::numeric_limits<T>::min()) || v > qint64(std::numeric_limits<T>::max()))
        return false;
    *out = hostBytesOf<T>(T(v));
    return true;
}

template <typename T> bool encodeUnsigned(const QString& text, QByteArray* out)
{
    quint64 v = 0;
    if (!parseUnsigned(text, &v) || v > quint64(std::numeric_limits<T>::max()))
        return false;
    *out = hostBytesOf<T>(T(v));
    return true;
}

} // namespace

// Big-endian per word: 0x1234 becomes the bytes 0x12, 0x34.
QByteArray wordsToBytes(const QVector<quint16>& words)
{
    QByteArray bytes;
    bytes.reserve(words.size() * 2);
    for (quint16 w : words) {
        bytes.append(char(w >> 8));
        bytes.append(char(w & 0xFF));
    }
    return bytes;
}

// Three bytes 0xAA 0xBB 0xCC give 0xAABB and 0xCC00: a missing low byte is taken as 0.
QVector<quint16> bytesToWords(const QByteArray& bytes)
{
    QVector<quint16> words;
    words.reserve((bytes.size() + 1) / 2);
    for (int i = 0; i < bytes.size(); i += 2) {
        const quint16 high = quint8(bytes.at(i));
        const quint16 low = i + 1 < bytes.size() ? quint8(bytes.at(i + 1)) : 0;
        words.append(quint16(high << 8 | low));
    }
    return words;
}

// The width comes from Tag::elementWidth; an unknown type has width 0 and gives an invalid
// variant. Bytes beyond the width are ignored. Signed types come back as qlonglong and unsigned as
// qulonglong, and Float32 is widened through floatToDouble.
QVariant decode(const QByteArray& hostBytes, int dataType)
{
    const int width = Tag::elementWidth(dataType);
    if (width == 0 || hostBytes.size() < width)
        return {};
    switch (dataType) {
    case Tag::UInt8: return QVariant(qulonglong(quint8(hostBytes.at(0))));
    case Tag::Int8: return QVariant(qlonglong(qint8(hostBytes.at(0))));
    case Tag::UInt16: return QVariant(qulonglong(qFromLittleEndian<quint16>(hostBytes.constData())));
    case Tag::Int16: return QVariant(qlonglong(qFromLittleEndian<qint16>(hostBytes.constData())));
    case Tag::UInt32: return QVariant(qulonglong(qFromLittleEndian<quint32>(hostBytes.constData())));
    case Tag::Int32: return QVariant(qlonglong(qFromLittleEndian<qint32>(hostBytes.constData())));
    case Tag::UInt64: return QVariant(qulonglong(qFromLittleEndian<quint64>(hostBytes.constData())));
    case Tag::Int64: return QVariant(qlonglong(qFromLittleEndian<qint64>(hostBytes.constData())));
    case Tag::Float32: return QVariant(floatToDouble(qFromLittleEndian<float>(hostBytes.constData())));
    case Tag::Float64: return QVariant(qFromLittleEndian<double>(hostBytes.constData()));
    default: return {};
    }
}

// A string "12" and an int 12 take the same path through numberText. Unknown types and invalid
// variants return false, and hostBytes is written only when the value fits.
bool encode(const QVariant& value, int dataType, QByteArray* hostBytes)
{
    if (!value.isValid())
        return false;
    const QString text = numberText(value);
    switch (dataType) {
    case Tag::UInt8: return encodeUnsigned<quint8>(text, hostBytes);
    case Tag::Int8: return encodeSigned<qint8>(text, hostBytes);
    case Tag::UInt16: return encodeUnsigned<quint16>(text, hostBytes);
    case Tag::Int16: return encodeSigned<qint16>(text, hostBytes);
    case Tag::UInt32: return encodeUnsigned<quint32>(text, hostBytes);
    case Tag::Int32: return encodeSigned<qint32>(text, hostBytes);
    case Tag::UInt64: return encodeUnsigned<quint64>(text, hostBytes);
    case Tag::Int64: return encodeSigned<qint64>(text, hostBytes);
    case Tag::Float32: return parseFloating<float>(text, hostBytes);
    case Tag::Float64: return parseFloating<double>(text, hostBytes);
    default: return false;
    }
}

// NaN and infinity are widened unchanged. Otherwise the float's shortest text is parsed as a
// double and kept only if it rounds back to the same float: 0.1f gives 0.1 rather than
// 0.10000000149011612. Any conversion error falls back to plain widening.
double floatToDouble(float value)
{
    if (!std::isfinite(value))
        return double(value);
    char text[32];
    const auto written = std::to_chars(text, text + sizeof(text), value);
    double shortest = 0;
    const auto parsed = std::from_chars(text, written.ptr, shortest);
    if (written.ec != std::errc() || parsed.ec != std::errc() || float(shortest) != value)
        return double(value);
    return shortest;
}

} // namespace TagCodec
} // namespace TagBaseManager
