/*
 * Reads a workbook's styles part into one list of XML entries per kind and turns Format values
 * into cell format indexes, appending an entry only when no equal one exists. parse records where
 * each collection's start tag, content and end tag lie in the kept text. format builds a Format
 * from the entries a cell format points at. xfIndex resolves a Format's changes into font, fill,
 * border and number format entries, and then into a cell format entry. xml copies the kept text
 * and rebuilds only the collections that gained entries. Entries are compared by their serialized
 * text, so an unchanged entry maps back to its existing index.
 */
#include "styles.h"
#include "format_p.h"
#include "xmltext.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>

namespace QXlsx {

namespace {

// Element names of the collections, in the order of the Kind enumeration. parse maps a found
// element to its kind by its position here. A new collection is placed after the nearest earlier
// kind, so this is also the order in which collections are written.
const char* const kindNames[] = {"numFmts", "fonts", "fills", "borders", "cellStyleXfs", "cellXfs"};

struct BuiltinNumFmt {
    int id;
    const char* code;
};

// Number formats with fixed ids that need no numFmt entry. numFmtCode looks up an id here after
// the part's own entries. numFmtId returns the id of an exact code match here before it searches
// the part.
const BuiltinNumFmt builtinNumFmts[] = {{0, "General"},
                                        {1, "0"},
                                        {2, "0.00"},
                                        {3, "#,##0"},
                                        {4, "#,##0.00"},
                                        {9, "0%"},
                                        {10, "0.00%"},
                                        {11, "0.00E+00"},
                                        {12, "# ?/?"},
                                        {13, "# ?\?/?\?"},
                                        {14, "mm-dd-yy"},
                                        {15, "d-mmm-yy"},
                                        {16, "d-mmm"},
                                        {17, "mmm-yy"},
                                        {18, "h:mm AM/PM"},
                                        {19, "h:mm:ss AM/PM"},
                                        {20, "h:mm"},
                                        {21, "h:mm:ss"},
                                        {22, "m/d/yy h:mm"},
                                        {37, "#,##0 ;(#,##0)"},
                                        {38, "#,##0 ;[Red](#,##0)"},
                                        {39, "#,##0.00;(#,##0.00)"},
                                        {40, "#,##0.00;[Red](#,##0.00)"},
                                        {45, "mm:ss"},
                                        {46, "[h]:mm:ss"},
                                        {47, "mmss.0"},
                                        {48, "##0.0E+0"},
                                        {49, "@"}};

// Order in which the children of a border element are sorted after sides have been added, so an
// appended side moves in front of diagonal and the other later children.
const char* const borderOrder[] = {"start",  "end",      "left",     "right",     "top",
                                   "bottom", "diagonal", "vertical", "horizontal"};

// Position of a border child's local name in borderOrder; for example, left ranks 2 and diagonal
// 6. Names not listed get 9, one past the last, so they sort after all known children and keep
// their relative order under the stable sort.
int borderRank(const XmlNode& side) {
    const QString name = side.localName();
    for (int i = 0; i < int(std::size(borderOrder)); ++i) {
        if (name == QLatin1String(borderOrder[i]))
            return i;
    }
    return int(std::size(borderOrder));
}

// The node's namespace prefix including its colon, such as "x:" for "x:font", or empty when the
// name has none. Children added to the node get this prefix so they match it.
QString prefixOf(const XmlNode& node) {
    const QString name = node.name();
    const int colon = name.indexOf(QLatin1Char(':'));
    return colon < 0 ? QString() : name.left(colon + 1);
}

} // namespace

Styles::Styles() = default;

QString Styles::defaultXml() {
    return QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font></fonts>"
        "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
        "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
        "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
        "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
        "borderId=\"0\"/></cellStyleXfs>"
        "<cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" "
        "xfId=\"0\"/></cellXfs>"
        "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
        "</styleSheet>");
}

// Keeps the text so that writing can later splice into it at the offsets recorded here. Unknown
// children of the root are skipped whole. Each known collection is read by readCollection, which
// leaves the reader on its end tag, so the loop goes on with the next sibling.
bool Styles::parse(const QString& xml, QString* error) {
    m_text = xml;
    QXmlStreamReader reader(m_text);
    while (!reader.atEnd() && !reader.isStartElement())
        reader.readNext();
    if (reader.isStartElement() && reader.name() != QLatin1String("styleSheet"))
        reader.raiseError(tr("the root element is not a style sheet"));
    if (reader.isStartElement()) {
        const QString root = reader.qualifiedName().toString();
        // The root's prefix with its colon, or empty when there is no colon: indexOf gives -1 and
        // left(0) is empty. node() puts this prefix on every new element.
        m_prefix = root.left(root.indexOf(QLatin1Char(':')) + 1);
        // Offset just past the root's start tag. An absent collection with no present earlier kind
        // is inserted here.
        m_rootTagEnd = int(reader.characterOffset());
    }
    while (!reader.hasError() && reader.readNextStartElement()) {
        const auto kind = std::find_if(std::begin(kindNames), std::end(kindNames), [&](const char* name) {
            return reader.name() == QLatin1String(name);
        });
        if (kind == std::end(kindNames))
            reader.skipCurrentElement();
        else
            readCollection(reader, Kind(kind - std::begin(kindNames)));
    }
    // Still -1 only when the text had no start element at all.
    if (!reader.hasError() && m_rootTagEnd < 0)
        reader.raiseError(tr("the part is empty"));
    if (reader.hasError()) {
        *error = tr("%1 at line %2, column %3")
                     .arg(reader.errorString())
                     .arg(reader.lineNumber())
                     .arg(reader.columnNumber());
        return false;
    }
    return true;
}

void Styles::readCollection(QXmlStreamReader& reader, Kind kind) {
    // Items keep file order. index maps an entry's serialized text to the first position where it
    // appears, so findOrAppend never returns a later duplicate from the file.
    Collection& c = m_collections[kind];
    c.present = true;
    c.qualifiedName = reader.qualifiedName().toString();
    c.tagEnd = int(reader.characterOffset());
    // The text from tagBegin to tagEnd is the collection's start tag, which collectionText reuses
    // with a new count.
    c.tagBegin = XmlText::elementStart(m_text, c.tagEnd);
    while (reader.readNextStartElement()) {
        const XmlNode node = XmlNode::read(reader);
        const QString key = node.toString();
        if (!c.index.contains(key))
            c.index.insert(key, c.items.size());
        c.items.append(node);
    }
    c.elementEnd = int(reader.characterOffset());
    // Equal offsets mean a self-closing tag such as <fonts/>, which has no content to keep.
    // Otherwise innerEnd marks where the end tag begins.
    c.innerEnd = c.elementEnd == c.tagEnd ? -1 : XmlText::elementStart(m_text, c.elementEnd);
    // Entries read from the file; any beyond this count are new and make the part count as
    // modified.
    c.parsed = c.items.size();
}

XmlNode Styles::node(const QString& localName) const {
    return XmlNode(m_prefix + localName);
}

// Out-of-range and negative indexes give a null node, which callers treat as no entry.
XmlNode Styles::item(Kind kind, int index) const {
    const QVector<XmlNode>& items = m_collections[kind].items;
    return index >= 0 && index < items.size() ? items.at(index) : XmlNode();
}

// A cell format index outside cellXfs gives a default Format, which isValid reports as false. A
// missing fontId, fillId, borderId or numFmtId attribute reads as 0 through toInt, so the first
// entry of that kind is used.
Format Styles::format(int xfIndex) const {
    Format format;
    const XmlNode xf = item(CellXfs, xfIndex);
    if (xf.isNull())
        return format;
    FormatPrivate* d = format.d.data();
    d->xf = xf;
    d->font = item(Fonts, xf.attribute(QStringLiteral("fontId")).toInt());
    d->fill = item(Fills, xf.attribute(QStringLiteral("fillId")).toInt());
    d->border = item(Borders, xf.attribute(QStringLiteral("borderId")).toInt());
    d->numFmtCode = numFmtCode(xf.attribute(QStringLiteral("numFmtId")).toInt());
    return format;
}

// The part's own numFmt entries are searched before the built-in table, so an entry that reuses a
// built-in id wins. An id found in neither gives an empty code.
QString Styles::numFmtCode(int id) const {
    for (const XmlNode& numFmt : m_collections[NumFmts].items) {
        if (numFmt.attribute(QStringLiteral("numFmtId")).toInt() == id)
            return numFmt.attribute(QStringLiteral("formatCode"));
    }
    for (const BuiltinNumFmt& builtin : builtinNumFmts) {
        if (builtin.id == id)
            return QLatin1String(builtin.code);
    }
    return QString();
}

// An empty code gives id 0. New ids start above 163 and above every id the part already lists.
// With entries 164 and 170, a new code gets 171; with no entries, it gets 164.
int Styles::numFmtId(const QString& code) {
    if (code.isEmpty())
        return 0;
    for (const BuiltinNumFmt& builtin : builtinNumFmts) {
        if (code == QLatin1String(builtin.code))
            return builtin.id;
    }
    int last = 163;
    for (const XmlNode& numFmt : m_collections[NumFmts].items) {
        const int id = numFmt.attribute(QStringLiteral("numFmtId")).toInt();
        if (numFmt.attribute(QStringLiteral("formatCode")) == code)
            return id;
        last = std::max(last, id);
    }
    XmlNode numFmt = node(QStringLiteral("numFmt"));
    numFmt.setAttribute(QStringLiteral("numFmtId"), QString::number(last + 1));
    numFmt.setAttribute(QStringLiteral("formatCode"), code);
    // Registering the entry makes isModified report the change and lets a later call with the same
    // code find it in the loop above.
    findOrAppend(NumFmts, numFmt);
    return last + 1;
}

// Entries are equal when their serialized text is equal. The first equal entry's index is
// returned; otherwise the entry is appended and its new index is returned.
int Styles::findOrAppend(Kind kind, const XmlNode& item) {
    Collection& c = m_collections[kind];
    const QString key = item.toString();
    const auto found = c.index.constFind(key);
    if (found != c.index.constEnd())
        return found.value();
    c.index.insert(key, c.items.size());
    c.items.append(item);
    return c.items.size() - 1;
}

// Starts from the format's own font, else the part's first font, else a bare font of size 11. A
// bold request first removes any b child. If bold is true, a new b is put first; if false, the
// font is left without one. With no request, the base font is kept as it was.
XmlNode Styles::resolvedFont(const FormatPrivate& d) const {
    XmlNode font = d.font.isNull() ? item(Fonts, 0) : d.font;
    if (font.isNull()) {
        font = node(QStringLiteral("font"));
        XmlNode size = node(QStringLiteral("sz"));
        size.setAttribute(QStringLiteral("val"), QStringLiteral("11"));
        font.appendChild(size);
    }
    if (d.bold) {
        font.removeChild(QStringLiteral("b"));
        if (*d.bold)
            font.children().prepend(XmlNode(prefixOf(font) + QStringLiteral("b")));
    }
    return font;
}

XmlNode Styles::resolvedFill(const FormatPrivate& d) const {
    const XmlNode base = d.fill.isNull() ? item(Fills, 0) : d.fill;
    // With neither a pattern nor a colour asked for, the base fill is returned unchanged, so its
    // existing entry is found again. A colour alone gives a solid fill.
    if (!d.pattern && !d.fillColor.isValid())
        return base;
    const Format::FillPattern pattern = d.pattern.value_or(Format::PatternSolid);
    // The changed fill is built anew rather than edited. Only the base's foreground colour can
    // carry over, and only when no new colour was given.
    XmlNode fill = node(QStringLiteral("fill"));
    XmlNode patternFill = node(QStringLiteral("patternFill"));
    if (pattern == Format::PatternNone) {
        patternFill.setAttribute(QStringLiteral("patternType"), QStringLiteral("none"));
        fill.appendChild(patternFill);
        return fill;
    }
    patternFill.setAttribute(QStringLiteral("patternType"), QStringLiteral("solid"));
    // A solid fill paints with its foreground colour.
    XmlNode fg = node(QStringLiteral("fgColor"));
    const XmlNode* basePattern = base.child(QStringLiteral("patternFill"));
    const XmlNode* baseFg = basePattern ? basePattern->child(QStringLiteral("fgColor")) : nullptr;
    if (d.fillColor.isValid())
        fg.setAttribute(QStringLiteral("rgb"), FormatPrivate::argb(d.fillColor));
    else if (baseFg)
        fg = *baseFg;
    else
        fg.setAttribute(QStringLiteral("indexed"), QStringLiteral("64"));
    // The background colour is always written as indexed 64, whatever the base had.
    XmlNode bg = node(QStringLiteral("bgColor"));
    bg.setAttribute(QStringLiteral("indexed"), QStringLiteral("64"));
    patternFill.appendChild(fg);
    patternFill.appendChild(bg);
    fill.appendChild(patternFill);
    return fill;
}

XmlNode Styles::resolvedBorder(const FormatPrivate& d) const {
    XmlNode border = d.border.isNull() ? item(Borders, 0) : d.border;
    if (border.isNull())
        border = node(QStringLiteral("border"));
    // Sides are touched only when a style or colour was asked for; otherwise the base border comes
    // back unchanged and maps to its existing entry.
    if (!d.borderStyle && !d.borderColor.isValid())
        return border;
    const QString prefix = prefixOf(border);
    // Each of the four sides gets the same change. A missing side is added first so that it can
    // carry the style or colour.
    for (const char* sideName : {"left", "right", "top", "bottom"}) {
        const QString name = QLatin1String(sideName);
        if (!border.child(name))
            border.appendChild(XmlNode(prefix + name));
        XmlNode* side = border.child(name);
        if (d.borderStyle) {
            // BorderNone is written by removing the style attribute, not by naming a style.
            if (*d.borderStyle == Format::BorderNone)
                side->removeAttribute(QStringLiteral("style"));
            else
                side->setAttribute(QStringLiteral("style"), FormatPrivate::borderName(*d.borderStyle));
        }
        if (d.borderColor.isValid()) {
            // Any existing colour is replaced rather than kept beside the new one.
            side->removeChild(QStringLiteral("color"));
            XmlNode color(prefix + QStringLiteral("color"));
            color.setAttribute(QStringLiteral("rgb"), FormatPrivate::argb(d.borderColor));
            side->appendChild(color);
        }
    }
    // Added sides were appended after any diagonal child. Sorting by borderRank puts them back in
    // order, and stable_sort keeps unknown children in their relative order.
    std::stable_sort(border.children().begin(), border.children().end(),
                     [](const XmlNode& a, const XmlNode& b) { return borderRank(a) < borderRank(b); });
    return border;
}

// Runs only when an alignment was asked for. A missing alignment child is put first among the xf's
// children. Attributes that were not asked for keep their existing values.
void Styles::applyAlignment(const FormatPrivate& d, XmlNode& xf) const {
    if (!d.horizontal && !d.vertical)
        return;
    if (!xf.child(QStringLiteral("alignment")))
        xf.children().prepend(XmlNode(prefixOf(xf) + QStringLiteral("alignment")));
    XmlNode* alignment = xf.child(QStringLiteral("alignment"));
    if (d.horizontal)
        alignment->setAttribute(QStringLiteral("horizontal"), FormatPrivate::horizontalName(*d.horizontal));
    if (d.vertical)
        alignment->setAttribute(QStringLiteral("vertical"), FormatPrivate::verticalName(*d.vertical));
    xf.setAttribute(QStringLiteral("applyAlignment"), QStringLiteral("1"));
}

int Styles::xfIndex(const Format& format) {
    const FormatPrivate& d = *format.d;
    // A format taken from a cell starts from that cell's xf and keeps its other attributes and
    // children. A new format starts from an xf with all five ids set to 0.
    const bool derived = !d.xf.isNull();
    XmlNode xf = d.xf;
    if (!derived) {
        xf = node(QStringLiteral("xf"));
        for (const char* id : {"numFmtId", "fontId", "fillId", "borderId", "xfId"})
            xf.setAttribute(QLatin1String(id), QStringLiteral("0"));
    }
    const int numFmt =
        d.numberFormat ? numFmtId(*d.numberFormat) : xf.attribute(QStringLiteral("numFmtId")).toInt();
    // Each resolved entry is looked up or appended in its collection, so any unchanged part of the
    // format yields its existing id.
    const int ids[] = {numFmt, findOrAppend(Fonts, resolvedFont(d)), findOrAppend(Fills, resolvedFill(d)),
                       findOrAppend(Borders, resolvedBorder(d))};
    const char* const idNames[] = {"numFmtId", "fontId", "fillId", "borderId"};
    const char* const applyNames[] = {"applyNumberFormat", "applyFont", "applyFill", "applyBorder"};
    for (int i = 0; i < 4; ++i) {
        const QString name = QLatin1String(idNames[i]);
        // An apply flag is set when the id differs from the starting xf, or, for a new xf, when
        // the id is not 0. For example, for a new format with only bold set, the bold font might
        // land at fontId 3 and get applyFont="1", while the fill resolves to entry 0 and gets no
        // applyFill.
        if (xf.attribute(name).toInt() != ids[i] || (!derived && ids[i] != 0))
            xf.setAttribute(QLatin1String(applyNames[i]), QStringLiteral("1"));
        xf.setAttribute(name, QString::number(ids[i]));
    }
    // An xfId that names no cell style entry is reset to 0. With no cellStyleXfs entries the limit
    // is 1, so only 0 is kept.
    if (xf.attribute(QStringLiteral("xfId")).toInt() >= std::max(1, m_collections[CellStyleXfs].items.size()))
        xf.setAttribute(QStringLiteral("xfId"), QStringLiteral("0"));
    applyAlignment(d, xf);
    // A derived format with no changes serializes like its source xf, so this returns an existing
    // index rather than a new one.
    return findOrAppend(CellXfs, xf);
}

// True once any collection has entries beyond those parsed from the text.
bool Styles::isModified() const {
    for (const Collection& c : m_collections) {
        if (c.items.size() > c.parsed)
            return true;
    }
    return false;
}

// For a collection read from the text, its start tag is kept without its closing bracket and
// count, and its existing content is kept. A collection that was absent gets a bare start tag with
// the part's prefix. New entries follow the old content, and count gives the total: <fonts
// count="2"> with one new font becomes <fonts count="3">.
QString Styles::collectionText(Kind kind) const {
    const Collection& c = m_collections[kind];
    QString startTag;
    QString inner;
    QString name = c.qualifiedName;
    if (c.present) {
        startTag = m_text.mid(c.tagBegin, c.tagEnd - c.tagBegin);
        // The closing ">" or "/>" is removed so that a self-closing tag can be reopened with
        // content.
        startTag.remove(QRegularExpression(QStringLiteral("\\s*/?>$")));
        startTag.remove(QRegularExpression(QStringLiteral("\\s+count=\"[^\"]*\"")));
        if (c.innerEnd >= 0)
            inner = m_text.mid(c.tagEnd, c.innerEnd - c.tagEnd);
    } else {
        name = m_prefix + QLatin1String(kindNames[kind]);
        startTag = QLatin1Char('<') + name;
    }
    startTag += QStringLiteral(" count=\"%1\">").arg(c.items.size());
    for (int i = c.parsed; i < c.items.size(); ++i)
        c.items.at(i).write(inner);
    return startTag + inner + QStringLiteral("</") + name + QLatin1Char('>');
}

// An absent collection goes right after the end of the nearest earlier kind that is present, or
// just after the root start tag when none is, which keeps kindNames order.
int Styles::insertionPoint(Kind kind) const {
    for (int k = kind - 1; k >= 0; --k) {
        if (m_collections[k].present)
            return m_collections[k].elementEnd;
    }
    return m_rootTagEnd;
}

// Copies the kept text up to each changed collection, writes the rebuilt collection and resumes
// after the old element; for an inserted collection, nothing is skipped. Offsets must not go
// backwards, which holds when the part lists its collections in kindNames order.
QString Styles::xml() const {
    QString out;
    int position = 0;
    for (int k = 0; k < KindCount; ++k) {
        const Collection& c = m_collections[k];
        // Collections without new entries are written as they appear in the copied text.
        if (c.items.size() == c.parsed)
            continue;
        const int begin = c.present ? c.tagBegin : insertionPoint(Kind(k));
        out += m_text.midRef(position, begin - position);
        out += collectionText(Kind(k));
        position = c.present ? c.elementEnd : begin;
    }
    out += m_text.midRef(position);
    return out;
}

} // namespace QXlsx
