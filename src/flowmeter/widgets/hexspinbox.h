/*
 * Declares the hexadecimal spin box; the public hex* members only forward to the protected
 * QSpinBox overrides and value accessors.
 */
#pragma once

#include <QSpinBox>

namespace FlowMeter {

// A spin box in hexadecimal ("0x" prefix, upper-case digits); 16-bit or full int range.
class HexSpinBox : public QSpinBox {
    Q_OBJECT
public:
    explicit HexSpinBox(bool only16Bits, QWidget* parent = nullptr);

    int hexValue() const { return QSpinBox::value(); }
    void setHexValue(int value) { QSpinBox::setValue(value); }
    QString hexTextFromValue(int value) const { return textFromValue(value); }
    int hexValueFromText(const QString& text) const { return valueFromText(text); }
    QValidator::State hexValidate(QString& input, int& pos) const { return validate(input, pos); }

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    int valueFromText(const QString& text) const override;
    QString textFromValue(int value) const override;

private:
    // Set once in the constructor; when true the range is 0 to 0xFFFF and validate rejects larger
    // values.
    bool m_only16Bits;
};

} // namespace FlowMeter
