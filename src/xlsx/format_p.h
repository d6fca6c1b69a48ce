#pragma once

#include "format.h"
#include "xmlnode.h"

#include <QSharedData>

#include <optional>

namespace QXlsx {

// The data behind a Format: the pieces of the cell format it was taken from (null nodes for a
// format built from scratch) and the changes the program asked for on top of them.
class FormatPrivate : public QSharedData {
public:
    XmlNode xf;
    XmlNode font;
    XmlNode fill;
    XmlNode border;
    QString numFmtCode;

    std::optional<bool> bold;
    std::optional<Format::HorizontalAlignment> horizontal;
    std::optional<Format::VerticalAlignment> vertical;
    std::optional<Format::BorderStyle> borderStyle;
    QColor borderColor;
    std::optional<Format::FillPattern> pattern;
    QColor fillColor;
    std::optional<QString> numberFormat;

    bool isEmpty() const;
    bool operator==(const FormatPrivate& other) const;

    static QString horizontalName(Format::HorizontalAlignment alignment);
    static Format::HorizontalAlignment horizontalFromName(const QString& name);
    static QString verticalName(Format::VerticalAlignment alignment);
    static Format::VerticalAlignment verticalFromName(const QString& name);
    static QString borderName(Format::BorderStyle style);
    static Format::BorderStyle borderFromName(const QString& name);

    // Colours are stored as ARGB hex; theme and palette colours read as invalid.
    static QColor colorFromNode(const XmlNode* node);
    static QString argb(const QColor& color);
};

} // namespace QXlsx
