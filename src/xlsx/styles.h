#pragma once

#include "format.h"
#include "xmlnode.h"

#include <QCoreApplication>
#include <QHash>
#include <QString>
#include <QVector>

class QXmlStreamReader;

namespace QXlsx {

// The styles part of a workbook. Entries are only ever appended, so every existing cell keeps its
// look; the part's text is kept and new entries are spliced into it when it is written back.
class Styles {
    Q_DECLARE_TR_FUNCTIONS(QXlsx::Styles)

public:
    Styles();

    // Reads a styles part; on failure fills error with the parser's reason and position.
    bool parse(const QString& xml, QString* error);
    static QString defaultXml();

    int count() const { return m_collections[CellXfs].items.size(); }
    Format format(int xfIndex) const;
    // The index of a cell format equal to the given one, appended when there is none yet.
    int xfIndex(const Format& format);

    bool isModified() const;
    QString xml() const;

private:
    enum Kind { NumFmts, Fonts, Fills, Borders, CellStyleXfs, CellXfs, KindCount };

    struct Collection {
        QVector<XmlNode> items;
        QHash<QString, int> index;
        int parsed = 0;
        bool present = false;
        QString qualifiedName;
        int tagBegin = -1;
        int tagEnd = -1;
        int innerEnd = -1;
        int elementEnd = -1;
    };

    void readCollection(QXmlStreamReader& reader, Kind kind);
    int findOrAppend(Kind kind, const XmlNode& node);
    XmlNode item(Kind kind, int index) const;
    XmlNode node(const QString& localName) const;
    QString numFmtCode(int id) const;
    int numFmtId(const QString& code);

    XmlNode resolvedFont(const FormatPrivate& d) const;
    XmlNode resolvedFill(const FormatPrivate& d) const;
    XmlNode resolvedBorder(const FormatPrivate& d) const;
    void applyAlignment(const FormatPrivate& d, XmlNode& xf) const;

    QString collectionText(Kind kind) const;
    int insertionPoint(Kind kind) const;

    QString m_text;
    QString m_prefix;
    int m_rootTagEnd = -1;
    Collection m_collections[KindCount];
};

} // namespace QXlsx
