#pragma once

#include <QColor>
#include <QSharedDataPointer>
#include <QString>

namespace QXlsx {

class FormatPrivate;
class Styles;

// How a cell looks: font weight, alignment, borders, fill and number format. A format taken from an
// existing cell keeps everything that cell had (font, number format, protection); setters change
// only what they name.
class Format {
public:
    enum HorizontalAlignment {
        AlignHGeneral,
        AlignLeft,
        AlignHCenter,
        AlignRight,
        AlignHFill,
        AlignHJustify,
        AlignHMerge,
        AlignHDistributed
    };
    enum VerticalAlignment { AlignTop, AlignVCenter, AlignBottom, AlignVJustify, AlignVDistributed };
    enum BorderStyle {
        BorderNone,
        BorderThin,
        BorderMedium,
        BorderDashed,
        BorderDotted,
        BorderThick,
        BorderDouble,
        BorderHair
    };
    enum FillPattern { PatternNone, PatternSolid };

    Format();
    Format(const Format& other);
    Format& operator=(const Format& other);
    ~Format();

    // False for a default-constructed format: writing with it keeps the cell's present look.
    bool isValid() const;

    bool fontBold() const;
    void setFontBold(bool bold);

    HorizontalAlignment horizontalAlignment() const;
    void setHorizontalAlignment(HorizontalAlignment alignment);
    VerticalAlignment verticalAlignment() const;
    void setVerticalAlignment(VerticalAlignment alignment);

    // Style and colour of the left, right, top and bottom borders together.
    BorderStyle borderStyle() const;
    void setBorderStyle(BorderStyle style);
    QColor borderColor() const;
    void setBorderColor(const QColor& color);

    FillPattern fillPattern() const;
    void setFillPattern(FillPattern pattern);
    // The colour of a solid fill, alpha included; choosing one makes the fill solid.
    QColor patternBackgroundColor() const;
    void setPatternBackgroundColor(const QColor& color);

    QString numberFormat() const;
    void setNumberFormat(const QString& format);

    bool operator==(const Format& other) const;
    bool operator!=(const Format& other) const { return !(*this == other); }

private:
    friend class Styles;
    QSharedDataPointer<FormatPrivate> d;
};

} // namespace QXlsx
