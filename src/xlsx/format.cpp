/*
 * Format has two layers: XML nodes copied from the workbook's style parts (xf, font, fill, border
 * and numFmtCode) and optional overrides set through the setters. Each getter returns the override
 * when one is set, otherwise reads the XML, and otherwise falls back to a default. The name tables
 * map enum values to attribute strings by array index, so their order must match the enum
 * declarations. Equality and emptiness look at both layers.
 */
#include "format.h"
#include "format_p.h"

namespace QXlsx {

namespace {

// Entry i is the name of enum value i; fromName casts the found index back to the enum.
const char* const horizontalNames[] = {"general", "left",    "center",           "right",
                                       "fill",    "justify", "centerContinuous", "distributed"};
const char* const verticalNames[] = {"top", "center", "bottom", "justify", "distributed"};
// Index 0 is the empty name, so an empty style attribute maps to enum value 0.
const char* const borderNames[] = {"", "thin", "medium", "dashed", "dotted", "thick", "double", "hair"};

template <typename Enum, size_t N>
Enum fromName(const char* const (&names)[N], const QString& name, Enum fallback) {
    // Linear search; an unknown name returns the fallback.
    for (size_t i = 0; i < N; ++i) {
        if (name == QLatin1String(names[i]))
            return static_cast<Enum>(i);
    }
    return fallback;
}

const QStringList sides = {QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("top"),
                           QStringLiteral("bottom")};

// The value every side of the border agrees on, or the fallback when they differ.
template <typename T, typename F> T commonSide(const XmlNode& border, F sideValue, T fallback) {
    // Example: left, right and top "thin" with bottom missing gives the fallback; all four "thin"
    // gives thin. A border with no side nodes gives each lambda's null-node value.
    std::optional<T> common;
    for (const QString& side : sides) {
        const T value = sideValue(border.child(side));
        if (common && !(*common == value))
            return fallback;
        common = value;
    }
    // Because sides has four entries, common is always set here; value_or only guards an empty
    // list.
    return common.value_or(fallback);
}

} // namespace

bool FormatPrivate::isEmpty() const {
    // An override counts even when set to an empty string or a default value, making the format
    // valid.
    return xf.isNull() && !bold && !horizontal && !vertical && !borderStyle && !borderColor.isValid() &&
           !pattern && !fillColor.isValid() && !numberFormat;
}

bool FormatPrivate::operator==(const FormatPrivate& o) const {
    // XML parts are compared by their serialized text, so nodes with the same content compare
    // equal.
    return xf.toString() == o.xf.toString() && font.toString() == o.font.toString() &&
           fill.toString() == o.fill.toString() && border.toString() == o.border.toString() &&
           numFmtCode == o.numFmtCode && bold == o.bold && horizontal == o.horizontal &&
           vertical == o.vertical && borderStyle == o.borderStyle && borderColor == o.borderColor &&
           pattern == o.pattern && fillColor == o.fillColor && numberFormat == o.numberFormat;
}

QString FormatPrivate::horizontalName(Format::HorizontalAlignment alignment) {
    return QLatin1String(horizontalNames[alignment]);
}

Format::HorizontalAlignment FormatPrivate::horizontalFromName(const QString& name) {
    return fromName(horizontalNames, name, Format::AlignHGeneral);
}

QString FormatPrivate::verticalName(Format::VerticalAlignment alignment) {
    return QLatin1String(verticalNames[alignment]);
}

Format::VerticalAlignment FormatPrivate::verticalFromName(const QString& name) {
    return fromName(verticalNames, name, Format::AlignBottom);
}

QString FormatPrivate::borderName(Format::BorderStyle style) {
    return QLatin1String(borderNames[style]);
}

Format::BorderStyle FormatPrivate::borderFromName(const QString& name) {
    return fromName(borderNames, name, Format::BorderNone);
}

QColor FormatPrivate::colorFromNode(const XmlNode* node) {
    if (!node)
        return QColor();
    const QString rgb = node->attribute(QStringLiteral("rgb"));
    bool ok = false;
    // The rgb attribute is hex: six digits such as "FF0000" give an opaque color, and eight digits
    // are read as ARGB. A missing or non-hex value gives an invalid QColor.
    const uint value = rgb.toUInt(&ok, 16);
    if (!ok)
        return QColor();
    if (rgb.size() == 6)
        return QColor::fromRgb(value);
    return QColor::fromRgba(value);
}

QString FormatPrivate::argb(const QColor& color) {
    // Pads to eight ARGB digits, so fully transparent black, rgba 0, becomes "00000000".
    return QString::number(color.rgba(), 16).rightJustified(8, QLatin1Char('0')).toUpper();
}

Format::Format()
    : d(new FormatPrivate) {}
Format::Format(const Format& other) = default;
Format& Format::operator=(const Format& other) = default;
Format::~Format() = default;

bool Format::isValid() const {
    return !d->isEmpty();
}

bool Format::fontBold() const {
    if (d->bold)
        return *d->bold;
    const XmlNode* b = d->font.child(QStringLiteral("b"));
    if (!b)
        return false;
    const QString val = b->attribute(QStringLiteral("val"));
    // Only val "0" or "false" turns bold off; any other value keeps it bold.
    return val != QLatin1String("0") && val != QLatin1String("false");
}

void Format::setFontBold(bool bold) {
    d->bold = bold;
}

Format::HorizontalAlignment Format::horizontalAlignment() const {
    if (d->horizontal)
        return *d->horizontal;
    const XmlNode* alignment = d->xf.child(QStringLiteral("alignment"));
    // A missing alignment node or an unknown name both give AlignHGeneral.
    return alignment ? FormatPrivate::horizontalFromName(alignment->attribute(QStringLiteral("horizontal")))
                     : AlignHGeneral;
}

void Format::setHorizontalAlignment(HorizontalAlignment alignment) {
    d->horizontal = alignment;
}

Format::VerticalAlignment Format::verticalAlignment() const {
    if (d->vertical)
        return *d->vertical;
    const XmlNode* alignment = d->xf.child(QStringLiteral("alignment"));
    return alignment ? FormatPrivate::verticalFromName(alignment->attribute(QStringLiteral("vertical")))
                     : AlignBottom;
}

void Format::setVerticalAlignment(VerticalAlignment alignment) {
    d->vertical = alignment;
}

Format::BorderStyle Format::borderStyle() const {
    if (d->borderStyle)
        return *d->borderStyle;
    // One style is reported only when all four sides agree on it.
    return commonSide(
        d->border,
        [](const XmlNode* side) {
            return side ? FormatPrivate::borderFromName(side->attribute(QStringLiteral("style")))
                        : BorderNone;
        },
        BorderNone);
}

void Format::setBorderStyle(BorderStyle style) {
    d->borderStyle = style;
}

QColor Format::borderColor() const {
    if (d->borderColor.isValid())
        return d->borderColor;
    return commonSide(
        d->border,
        [](const XmlNode* side) {
            return side ? FormatPrivate::colorFromNode(side->child(QStringLiteral("color"))) : QColor();
        },
        QColor());
}

void Format::setBorderColor(const QColor& color) {
    d->borderColor = color;
}

Format::FillPattern Format::fillPattern() const {
    if (d->pattern)
        return *d->pattern;
    // A fill color set without a pattern implies a solid fill.
    if (d->fillColor.isValid())
        return PatternSolid;
    const XmlNode* pattern = d->fill.child(QStringLiteral("patternFill"));
    // Only "solid" is recognized; every other pattern type reads as PatternNone.
    return pattern && pattern->attribute(QStringLiteral("patternType")) == QLatin1String("solid")
               ? PatternSolid
               : PatternNone;
}

void Format::setFillPattern(FillPattern pattern) {
    d->pattern = pattern;
}

QColor Format::patternBackgroundColor() const {
    if (d->fillColor.isValid())
        return d->fillColor;
    const XmlNode* pattern = d->fill.child(QStringLiteral("patternFill"));
    // Reads fgColor, the element that carries a solid fill's color in SpreadsheetML.
    return pattern ? FormatPrivate::colorFromNode(pattern->child(QStringLiteral("fgColor"))) : QColor();
}

void Format::setPatternBackgroundColor(const QColor& color) {
    d->fillColor = color;
}

QString Format::numberFormat() const {
    // A set override wins even when it is an empty string.
    return d->numberFormat ? *d->numberFormat : d->numFmtCode;
}

void Format::setNumberFormat(const QString& format) {
    d->numberFormat = format;
}

bool Format::operator==(const Format& other) const {
    // Identical d pointers short-circuit. Otherwise both layers are compared, so a bold override
    // and a font node with <b/> compare unequal even though both read as bold.
    return d == other.d || *d == *other.d;
}

} // namespace QXlsx
