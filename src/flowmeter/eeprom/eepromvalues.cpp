/*
 * Converts between a tag's EEPROM registers and the text the file tree shows, in both directions.
 * The layout's editor type picks dates and drop-downs, and three tag ids get their own forms: two
 * version words and a text. Everything else goes through the tag's numeric conversion, with a
 * drop-down value swapped for its shown name. The two public functions mirror each other, so an
 * edited text maps back to registers of the same form.
 */
#include "eepromvalues.h"

#include <flowmeter/common/value16.h>
#include <tagbasemanager/tag.h>

#include <QDate>

namespace FlowMeter {
namespace {

using TagBaseManager::Tag;

bool isDate(const EEPROMTag& layout) { return layout.widget == QLatin1String("QDateEdit"); }

// A version word keeps one part in its high byte and one in its low byte.
bool isVersionWord(const Tag* tag)
{
    return tag->Id() == QLatin1String("tavo::SystemVariables::hardwareVer") ||
           tag->Id() == QLatin1String("tavo::SystemVariables::firmwareVer");
}

bool isText(const Tag* tag) { return tag->Id() == QLatin1String("tavo::SystemVariables::txt"); }

// The tag's own conversion, run on a scratch tag so the tag base keeps the device's values.
QString numericText(const Tag* tag, const QVector<quint16>& registers)
{
    // Only the conversion settings are copied, so setRawData never touches the tag in the base.
    Tag scratch;
    scratch.setRegisterType(tag->registerType());
    scratch.setDataType(tag->dataType());
    scratch.setSizeRegisters(tag->sizeRegisters());
    scratch.setPrecision(tag->precision());
    scratch.setByteOrderInput(tag->byteOrderInput());
    scratch.setByteOrderOutput(tag->byteOrderOutput());
    scratch.setRawData(registers);
    return scratch.valueText();
}

QString choiceText(const EEPROMTag& layout, const QString& value)
{
    // The first option whose stored value matches gives the shown name; an unknown value is shown
    // as it is. choiceValue does the reverse and passes an unknown name on unchanged.
    for (const auto& option : layout.options) {
        if (option.second == value)
            return option.first;
    }
    return value;
}

QString choiceValue(const EEPROMTag& layout, const QString& text)
{
    for (const auto& option : layout.options) {
        if (option.first == text)
            return option.second;
    }
    return text;
}

QVector<quint16> textRegisters(const Tag* tag, const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    // Latin-1 bytes are packed two per register, first byte high: "AB" gives 0x4142. A short text
    // is zero-padded, and bytes past the tag's size are dropped.
    QVector<quint16> registers(tag->sizeRegisters(), 0);
    for (int i = 0; i < bytes.size() && i / 2 < registers.size(); ++i)
        registers[i / 2] |= quint16(quint8(bytes.at(i))) << (i % 2 ? 0 : 8);
    return registers;
}

} // namespace

QString eepromRegistersToText(const Tag* tag, const EEPROMTag& layout, const QVector<quint16>& registers)
{
    if (isDate(layout)) {
        // A date needs exactly three registers: day and month padded to two digits, the year to
        // four.
        if (registers.size() != 3)
            return QString();
        return QStringLiteral("%1.%2.%3")
            .arg(registers.at(0), 2, 10, QLatin1Char('0'))
            .arg(registers.at(1), 2, 10, QLatin1Char('0'))
            .arg(registers.at(2), 4, 10, QLatin1Char('0'));
    }
    if (isVersionWord(tag) && !registers.isEmpty())
        return QStringLiteral("%1.%2").arg(registers.at(0) >> 8).arg(registers.at(0) & 0xFF);
    if (isText(tag)) {
        QString text;
        for (quint16 word : registers) {
            for (quint8 byte : {quint8(word >> 8), quint8(word & 0xFF)}) {
                // A text ends at its first zero byte; each byte becomes the character of that
                // code.
                if (byte == 0)
                    return text;
                text.append(QChar(byte));
            }
        }
        return text;
    }
    const QString value = numericText(tag, registers);
    return layout.widget == QLatin1String("QComboBox") ? choiceText(layout, value) : value;
}

QVector<quint16> eepromTextToRegisters(const Tag* tag, const EEPROMTag& layout, const QString& text)
{
    if (isDate(layout)) {
        // The text must match dd.MM.yyyy; anything else gives no registers, and the caller then
        // shows the stored value again.
        const QDate date = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
        if (!date.isValid())
            return {};
        return {quint16(date.day()), quint16(date.month()), quint16(date.year())};
    }
    if (isVersionWord(tag)) {
        const QStringList parts = text.split(QLatin1Char('.'));
        bool okHigh = false;
        bool okLow = false;
        const uint high = parts.value(0).toUInt(&okHigh);
        const uint low = parts.value(1).toUInt(&okLow);
        // There must be exactly two dot-separated numbers of 0 to 255: "2.3" gives 0x0203, while
        // "2.300" and "2" give nothing.
        if (parts.size() != 2 || !okHigh || !okLow || high > 255 || low > 255)
            return {};
        return {quint16(high << 8 | low)};
    }
    if (isText(tag))
        return textRegisters(tag, text);
    // A drop-down's shown name becomes its stored value before value16 converts it.
    const QString number = layout.widget == QLatin1String("QComboBox") ? choiceValue(layout, text) : text;
    return value16(tag, number);
}

} // namespace FlowMeter
