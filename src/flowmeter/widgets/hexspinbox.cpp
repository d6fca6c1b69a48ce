/*
 * A QSpinBox that shows and parses values as upper-case hexadecimal behind a "0x" prefix. validate
 * normalises what is typed, and textFromValue and valueFromText convert through unsigned. The
 * constructor's flag sets both the range and the 16-bit limit that validate checks.
 */
#include "hexspinbox.h"

#include <limits>

namespace FlowMeter {

HexSpinBox::HexSpinBox(bool only16Bits, QWidget* parent)
    : QSpinBox(parent)
    , m_only16Bits(only16Bits)
{
    setPrefix(QStringLiteral("0x"));
    setDisplayIntegerBase(16);
    if (only16Bits)
        setRange(0, 0xFFFF);
    else
        setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

QValidator::State HexSpinBox::validate(QString& input, int& pos) const
{
    QString copy = input;
    int leading = 0;
    if (copy.startsWith(QLatin1String("0x"))) {
        copy.remove(0, 2);
        leading = 2;
    }
    int spaces = 0;
    while (spaces < copy.size() && copy.at(spaces).isSpace())
        ++spaces;
    leading += spaces;
    copy = copy.trimmed();
    // The cursor stays behind the digit just typed: it moves with the prefix put back in front.
    if (!copy.isEmpty()) {
        input = QStringLiteral("0x") + copy.toUpper();
        // Example: input "0x 1a" with pos 5 gives leading 3, copy "1a", input "0x1A" and pos 2 +
        // qBound(0, 2, 2) = 4.
        pos = 2 + qBound(0, pos - leading, copy.size());
    }
    bool ok = false;
    const uint value = copy.toUInt(&ok, 16);
    if (ok && (!m_only16Bits || value <= 0xFFFF))
        return QValidator::Acceptable;
    return QValidator::Invalid;
}

int HexSpinBox::valueFromText(const QString& text) const
{
    bool ok = false;
    const uint value = text.toUInt(&ok, 16);
    return ok ? static_cast<int>(value) : 0;
}

QString HexSpinBox::textFromValue(int value) const
{
    // Negative values print as their unsigned bit pattern, so -1 shows as FFFFFFFF.
    return QString::number(static_cast<uint>(value), 16).toUpper();
}

} // namespace FlowMeter
