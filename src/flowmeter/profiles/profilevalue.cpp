/*
 * Converts parameter values between the text kept in configuration files and the 16-bit register
 * words written to a device. text() renders a value: byte-array values of array tags go through
 * arrayText and elementsText, anything else through QVariant::toString. value16() goes the other
 * way. It first makes that same text, then turns it into words with the tag's own encode, or with
 * the day/month/year parser for the production date tag. productionDateText() reads the date tag's
 * raw bytes straight into "dd.MM.yyyy" form.
 */
#include "profilevalue.h"

#include <tagbasemanager/tag.h>
#include <tagbasemanager/tagcodec.h>

#include <QRegularExpression>
#include <QtEndian>

namespace FlowMeter {
namespace ProfileValue {

using TagBaseManager::Tag;

namespace {

// Every element of an array value in host order, as decimal text separated by spaces.
QString elementsText(const Tag* tag, const QByteArray& value)
{
    // The bytes are moved from the tag's output order into the host order of its element type, so
    // that each slice below decodes as a native number.
    const QByteArray host = Tag::byteOrderConversion(value, Tag::byteOrderToString(tag->byteOrderOutput()),
                                                     Tag::byteOrderToString(Tag::hostByteOrder(tag->dataType())));
    const int width = Tag::elementWidth(tag->dataType());
    QStringList items;
    // The width > 0 test keeps a zero width from looping forever. Trailing bytes shorter than one
    // element are dropped: 10 bytes at width 4 give elements at offsets 0 and 4, and the last 2
    // bytes are ignored.
    for (int offset = 0; width > 0 && offset + width <= host.size(); offset += width)
        items.append(TagBaseManager::TagCodec::decode(host.mid(offset, width), tag->dataType()).toString());
    return items.join(QLatin1Char(' '));
}

QString arrayText(const Tag* tag, const QByteArray& value)
{
    // 8-bit unsigned arrays are taken as Latin-1 characters with no byte-order conversion. All
    // other element types become space-separated numbers.
    if (tag->dataType() != Tag::UInt8)
        return elementsText(tag, value);
    // The text stops at the first NUL, so "AB\0\0" gives "AB". Without a NUL, every byte is kept.
    const int end = value.indexOf('\0');
    return QString::fromLatin1(end < 0 ? value : value.left(end));
}

} // namespace

QString productionDateId() { return QStringLiteral("tavo::SystemVariables::productionDate"); }

bool isProductionDate(const Tag* tag) { return tag && tag->Id() == productionDateId(); }

QString text(const Tag* tag, const QVariant& value)
{
    if (!value.isValid())
        return QString();
    // Only a byte-array value of an array tag takes the array path. Any other value, for example
    // the integer 42, is written as its QVariant text "42".
    if (value.type() == QVariant::ByteArray && tag && tag->isArray())
        return arrayText(tag, value.toByteArray());
    return value.toString();
}

bool productionDateText(const Tag* tag, QString* text)
{
    // A null tag gives an empty value, and so no bytes and a false result. The bytes are turned
    // from the tag's output order into its input order before the fields are read.
    const QVariant value = tag ? tag->value() : QVariant();
    QByteArray bytes = value.type() == QVariant::ByteArray ? value.toByteArray() : QByteArray();
    bytes = Tag::byteOrderConversion(bytes, Tag::byteOrderToString(tag ? tag->byteOrderOutput() : 0),
                                     Tag::byteOrderToString(tag ? tag->byteOrderInput() : 0));
    // Three 16-bit fields need at least 6 bytes.
    if (bytes.size() < 6)
        return false;
    // Field i is the big-endian word at bytes 2i and 2i+1. For example, 00 0F 00 03 07 E8 gives
    // 15, 3 and 2024, written as "15.03.2024".
    const auto field = [&bytes](int index) { return qFromBigEndian<quint16>(bytes.constData() + 2 * index); };
    // Written field by field so that a date the device never had set (00.00.0000) survives the round trip.
    *text = QStringLiteral("%1.%2.%3")
                .arg(field(0), 2, 10, QLatin1Char('0'))
                .arg(field(1), 2, 10, QLatin1Char('0'))
                .arg(field(2), 4, 10, QLatin1Char('0'));
    return true;
}

QVector<quint16> productionDateRegisters(const QString& text)
{
    // Day and month take one or two digits and the year exactly four. The numbers are not
    // range-checked, so "5.13.2024" gives {5, 13, 2024}. Surrounding spaces are trimmed first.
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})$"));
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch())
        return {};
    // The words come in day, month, year order. Four digits at most (9999) always fit a quint16.
    return {quint16(match.captured(1).toUInt()), quint16(match.captured(2).toUInt()),
            quint16(match.captured(3).toUInt())};
}

QVector<quint16> value16(const Tag* tag, const QVariant& value)
{
    if (!tag)
        return {};
    // The value goes through the same text that the configuration file holds, so a file read back
    // and a value from memory encode alike.
    const QString valueText = text(tag, value);
    if (isProductionDate(tag))
        return productionDateRegisters(valueText);
    return tag->encode(valueText);
}

} // namespace ProfileValue
} // namespace FlowMeter
