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
    int removed = 0;
    if (copy.startsWith(QLatin1String("0x"))) {
        copy.remove(0, 2);
        removed = 2;
    }
    const int lengthBeforeTrim = copy.size();
    copy = copy.trimmed();
    removed += lengthBeforeTrim - copy.size();
    pos = qMax(0, pos - removed);
    if (!copy.isEmpty())
        input = QStringLiteral("0x") + copy.toUpper();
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
    return QString::number(static_cast<uint>(value), 16).toUpper();
}

} // namespace FlowMeter
