/*
 * Loads one worksheet's XML into rows of cells and writes it back. It keeps the original text and
 * the character offsets of the sheet data, each row and each cell, so untouched parts can be
 * copied verbatim. parse stores the text and walks it through readCols, readSheetData, readRow and
 * readCell, which record offsets and convert values using the workbook's shared strings. write
 * changes or adds a cell and marks it and its row as changed. xml rebuilds the part from three
 * pieces: the text before sheetData with a fresh dimension range, the rows in row-number order,
 * and the text after sheetData, all located by offsets that parse set.
 */
#include "worksheet.h"
#include "cellreference.h"
#include "xmltext.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>

namespace QXlsx {

namespace {

// The shortest text that reads back as the same float, so 0.1f is stored as 0.1.
QString floatText(float value) {
    // Tries 1 to 8 significant digits and returns the first text that converts back to the
    // identical float; for 0.1f, precision 1 gives "0.1", which reads back as 0.1f. Nine digits
    // always suffice for a float, so the fallback round-trips too.
    for (int precision = 1; precision < 9; ++precision) {
        const QString text = QString::number(double(value), 'g', precision);
        if (text.toFloat() == value)
            return text;
    }
    return QString::number(double(value), 'g', 9);
}

// The value exactly as it will be read back from the file, or an invalid variant with ok false.
QVariant stored(const QVariant& value, bool* ok) {
    *ok = true;
    // ok is false for types that cannot be stored and for NaN or infinite numbers. An invalid
    // input stays invalid with ok true, which is how write clears a cell's value.
    switch (int(value.type())) {
    case QVariant::Invalid:
        return QVariant();
    case QVariant::Bool:
        return value;
    case QVariant::String:
        return value;
    // A float is widened through its shortest text so the double matches what reading the file
    // gives: 0.1f becomes 0.1 rather than 0.100000001490116.
    case QMetaType::Float: {
        const float f = value.toFloat();
        *ok = std::isfinite(f);
        return floatText(f).toDouble();
    }
    case QVariant::Double:
    case QVariant::Int:
    case QVariant::UInt:
    case QVariant::LongLong:
    case QVariant::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    // Every integer type is held as a double, the only numeric form cellValue produces when
    // reading, so a written value compares equal to its read-back value.
    case QMetaType::ULong: {
        const double d = value.toDouble();
        *ok = std::isfinite(d);
        return d;
    }
    default:
        *ok = false;
        return QVariant();
    }
}

QString numberText(double value) {
    // FloatingPointShortest writes the fewest digits that read back as the same double.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

void appendAttributes(QString& out, const QVector<XmlNode::Attribute>& attributes) {
    for (const XmlNode::Attribute& a : attributes) {
        out += QLatin1Char(' ');
        out += a.first;
        out += QLatin1String("=\"");
        XmlNode::appendEscaped(out, a.second);
        out += QLatin1Char('"');
    }
}

bool isTrue(const QString& text) {
    // Only these two spellings count as true; anything else, including empty text, is false.
    return text == QLatin1String("1") || text == QLatin1String("true");
}

// A cell's value by its type attribute; problem tells why the text does not fit the type.
QVariant cellValue(const QString& type, const QString& text, const CellReference& where,
                   const QStringList& sharedStrings, QString* problem) {
    // A shared-string cell holds an index into the workbook's list; with 3 strings, text "3" or
    // "-1" fails and sets problem.
    if (type == QLatin1String("s")) {
        bool ok = false;
        const int index = text.toInt(&ok);
        if (ok && index >= 0 && index < sharedStrings.size())
            return sharedStrings.at(index);
        *problem = Worksheet::tr("cell %1 refers to shared string %2, but the workbook has %3")
                       .arg(where.toString(), text)
                       .arg(sharedStrings.size());
        return QVariant();
    }
    if (type == QLatin1String("str"))
        return XmlText::decodeEscapes(text);
    // Inline strings arrive already extracted from their is element by readCell; error cells keep
    // their error code as text.
    if (type == QLatin1String("inlineStr") || type == QLatin1String("e"))
        return text;
    if (type == QLatin1String("b"))
        return isTrue(text.trimmed());
    // Text that is not ISO 8601 gives an invalid QDateTime without setting problem.
    if (type == QLatin1String("d"))
        return QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    // Any other type attribute, including none, means a number; unparsable text sets problem, and
    // readCell then rejects the cell.
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok)
        *problem = Worksheet::tr("cell %1 holds \"%2\", which is not a number").arg(where.toString(), text);
    return number;
}

} // namespace

Worksheet::Worksheet(const QString& name, const QString& partName, const Styles* styles)
    : m_name(name)
    , m_partName(partName)
    , m_styles(styles) {}

Worksheet::~Worksheet() = default;

QString Worksheet::emptyXml() {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                          "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                          "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                          "<dimension ref=\"A1\"/><sheetData/></worksheet>");
}

bool Worksheet::parse(const QString& xml, const QStringList& sharedStrings, QString* error) {
    // The text is kept because every offset recorded while reading, and every verbatim copy in
    // xml, refers into m_text.
    m_text = xml;
    QXmlStreamReader reader(m_text);
    if (reader.readNextStartElement() && reader.name() != QLatin1String("worksheet"))
        reader.raiseError(tr("the root element is not a worksheet"));
    while (!reader.hasError() && reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("sheetData"))
            readSheetData(reader, sharedStrings);
        else if (reader.name() == QLatin1String("cols"))
            readCols(reader);
        else
            reader.skipCurrentElement();
    }
    // Reads to the end of the document so malformed text after the root's last child still makes
    // parsing fail.
    while (!reader.atEnd() && !reader.hasError())
        reader.readNext();
    // A part without sheetData is rejected, since xml can only place the rebuilt cells at the
    // recorded sheetData position.
    if (!reader.hasError() && m_sheetDataBegin < 0)
        reader.raiseError(tr("the sheet has no cell data"));
    if (reader.hasError()) {
        *error = tr("%1 at line %2, column %3")
                     .arg(reader.errorString())
                     .arg(reader.lineNumber())
                     .arg(reader.columnNumber());
        // Rows read before the error are dropped so a failed parse leaves no partial rows behind.
        m_rows.clear();
        return false;
    }
    return true;
}

void Worksheet::readCols(QXmlStreamReader& reader) {
    while (reader.readNextStartElement()) {
        const QXmlStreamAttributes a = reader.attributes();
        // A col element without a style yields 0 and is not recorded, so defaultStyle looks at the
        // next range.
        const int style = a.value(QLatin1String("style")).toInt();
        if (reader.name() == QLatin1String("col") && style > 0)
            m_columnStyles.append(
                {a.value(QLatin1String("min")).toInt(), a.value(QLatin1String("max")).toInt(), style});
        reader.skipCurrentElement();
    }
}

void Worksheet::readSheetData(QXmlStreamReader& reader, const QStringList& sharedStrings) {
    const QString name = reader.qualifiedName().toString();
    // The namespace prefix of sheetData, "x:" for "x:sheetData" or empty when there is none, is
    // reused for every element written later.
    m_prefix = name.left(name.indexOf(QLatin1Char(':')) + 1);
    // Points at the start of the sheetData tag, so prefixText ends just before it and xml writes
    // the tag again.
    m_sheetDataBegin = XmlText::elementStart(m_text, reader.characterOffset());
    int last = 0;
    while (reader.readNextStartElement()) {
        if (reader.name() != QLatin1String("row")) {
            reader.skipCurrentElement();
            continue;
        }
        const QStringRef r = reader.attributes().value(QLatin1String("r"));
        // A row without r follows the previous one: rows with no r, no r, r="5", no r get 1, 2, 5
        // and 6.
        const int number = r.isEmpty() ? last + 1 : r.toInt();
        // Zero, negative, too large and repeated numbers abort parsing; out-of-order numbers are
        // accepted and come out sorted because m_rows is ordered.
        if (number < 1 || number > CellReference::maxRow || m_rows.count(number)) {
            reader.raiseError(tr("row number \"%1\" is not valid").arg(r.toString()));
            return;
        }
        readRow(reader, number, sharedStrings);
        last = number;
    }
    // By now the reader has consumed the sheetData end tag, so this offset is where the text after
    // sheetData begins.
    m_sheetDataEnd = int(reader.characterOffset());
}

void Worksheet::readRow(QXmlStreamReader& reader, int number, const QStringList& sharedStrings) {
    Row& row = m_rows[number];
    row.begin = XmlText::elementStart(m_text, reader.characterOffset());
    row.hasReference = reader.attributes().hasAttribute(QLatin1String("r"));
    // All attributes, r included, are kept so a regenerated row can write them again; writeRow
    // filters r and spans.
    for (const QXmlStreamAttribute& a : reader.attributes())
        row.attributes.append({a.qualifiedName().toString(), a.value().toString()});
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("c"))
            readCell(reader, number, row, sharedStrings);
        else
            reader.skipCurrentElement();
    }
    row.end = int(reader.characterOffset());
}

void Worksheet::readCell(QXmlStreamReader& reader, int rowNumber, Row& row,
                         const QStringList& sharedStrings) {
    const int begin = XmlText::elementStart(m_text, reader.characterOffset());
    const QXmlStreamAttributes attributes = reader.attributes();
    const QString r = attributes.value(QLatin1String("r")).toString();
    const QString type = attributes.value(QLatin1String("t")).toString();
    const CellReference given = r.isEmpty() ? CellReference() : CellReference(r);
    // A cell without r takes the column after the highest one read so far in the row, or 1 for the
    // row's first cell.
    const int column = r.isEmpty() ? (row.cells.empty() ? 1 : row.cells.rbegin()->first + 1) : given.column();
    const CellReference reference(rowNumber, column);
    // Rejects an unusable or out-of-range reference, an r naming another row such as B3 inside row
    // 2, and a second cell for the same column.
    if (!reference.isValid() || (!r.isEmpty() && given.row() != rowNumber) || row.cells.count(column)) {
        reader.raiseError(tr("cell reference \"%1\" in row %2 is not valid").arg(r).arg(rowNumber));
        return;
    }
    QString value;
    bool hasValue = false;
    bool hasFormula = false;
    while (reader.readNextStartElement()) {
        // Any f child marks a formula, whether it comes before or after v.
        hasFormula = hasFormula || reader.name() == QLatin1String("f");
        if (reader.name() == QLatin1String("v")) {
            value = reader.readElementText();
            hasValue = true;
        } else if (reader.name() == QLatin1String("is")) {
            value = XmlText::readStringItem(reader);
            hasValue = true;
        } else {
            reader.skipCurrentElement();
        }
    }
    if (reader.hasError())
        return;

    auto cell = std::unique_ptr<Cell>(new Cell(rowNumber, column, m_styles));
    cell->m_style = attributes.value(QLatin1String("s")).toInt();
    cell->m_begin = begin;
    cell->m_end = int(reader.characterOffset());
    // Decides whether writeCell may copy the cell verbatim or must insert an r attribute.
    cell->m_hasReference = !r.isEmpty();
    cell->m_hasFormula = hasFormula;
    QString problem;
    // A cell without v or is skips conversion and keeps the value the Cell constructor gave it.
    if (hasValue)
        cell->m_value = cellValue(type, value, reference, sharedStrings, &problem);
    if (!problem.isEmpty()) {
        reader.raiseError(problem);
        return;
    }
    row.cells.emplace(column, std::move(cell));
}

// The Cell stays owned by its row's map; write reuses an existing object, so the pointer stays
// valid across writes to that cell.
Cell* Worksheet::cell(int row, int column) const {
    const auto r = m_rows.find(row);
    if (r == m_rows.end())
        return nullptr;
    const auto c = r->second.cells.find(column);
    return c == r->second.cells.end() ? nullptr : c->second.get();
}

// A row's s applies only when its customFormat is 1 or true. Otherwise the first col range
// covering the column decides, and with no match the result is 0. For example, a row with s="4"
// and customFormat="1" gives 4; without customFormat, a range with min 2, max 3 and style 7 gives
// 7 for column 3.
int Worksheet::defaultStyle(int row, int column) const {
    const auto r = m_rows.find(row);
    if (r != m_rows.end()) {
        QString custom;
        QString style;
        for (const XmlNode::Attribute& a : r->second.attributes) {
            if (a.first == QLatin1String("customFormat"))
                custom = a.second;
            else if (a.first == QLatin1String("s"))
                style = a.second;
        }
        if (isTrue(custom))
            return style.toInt();
    }
    for (const ColumnStyle& c : m_columnStyles) {
        if (column >= c.first && column <= c.last)
            return c.style;
    }
    return 0;
}

bool Worksheet::isStorable(const QVariant& value) {
    bool ok = false;
    stored(value, &ok);
    return ok;
}

// The reference is checked before m_rows[row] so an invalid position never creates an empty row.
bool Worksheet::write(int row, int column, const QVariant& value, int style) {
    bool ok = false;
    const QVariant v = stored(value, &ok);
    if (!ok || !CellReference(row, column).isValid())
        return false;
    Row& r = m_rows[row];
    std::unique_ptr<Cell>& cell = r.cells[column];
    if (!cell) {
        cell.reset(new Cell(row, column, m_styles));
        cell->m_style = defaultStyle(row, column);
    }
    if (style >= 0)
        cell->m_style = style;
    // Writing over a formula removes it and records the fact for hasReplacedFormula.
    m_replacedFormula = m_replacedFormula || cell->m_hasFormula;
    cell->m_hasFormula = false;
    cell->m_value = v;
    // An m_begin of -1 makes writeCell generate the cell instead of copying its old text, and
    // modified makes xml regenerate the row.
    cell->m_begin = -1;
    r.modified = true;
    m_modified = true;
    return true;
}

QString Worksheet::prefixText() const {
    QString prefix = m_text.left(m_sheetDataBegin);
    // Computes the bounding range of the non-empty rows: top and bottom are the first and last
    // such rows in map order, left and right the smallest and largest columns. Cells at B2 and D5
    // give B2:D5, a single cell at C3 gives C3, and no cells give A1.
    int top = 0, left = 0, bottom = 0, right = 0;
    for (const auto& r : m_rows) {
        if (r.second.cells.empty())
            continue;
        top = top ? top : r.first;
        bottom = r.first;
        const int first = r.second.cells.begin()->first;
        const int last = r.second.cells.rbegin()->first;
        left = left ? std::min(left, first) : first;
        right = std::max(right, last);
    }
    QString range = QStringLiteral("A1");
    if (top) {
        range = CellReference(top, left).toString();
        if (bottom != top || right != left)
            range += QLatin1Char(':') + CellReference(bottom, right).toString();
    }
    // Captures the dimension tag up to the quote that opens ref and replaces only the value after
    // it; text without a dimension tag is returned unchanged.
    static const QRegularExpression dimension(
        QStringLiteral("(<(?:[\\w.-]+:)?dimension\\s[^>]*?ref=\")[^\"]*"));
    const QRegularExpressionMatch match = dimension.match(prefix);
    if (match.hasMatch())
        prefix.replace(match.capturedEnd(1), match.capturedEnd(0) - match.capturedEnd(1), range);
    return prefix;
}

QString Worksheet::xml() const {
    QString out;
    out.reserve(m_text.size() + 64 * 1024);
    out += prefixText();
    appendStart(out, "sheetData>");
    for (const auto& r : m_rows) {
        const Row& row = r.second;
        // A row that had no r is regenerated even when unmodified, because its implied number may
        // no longer follow from its position once rows are added.
        if (!row.modified && row.hasReference && row.begin >= 0)
            out += m_text.midRef(row.begin, row.end - row.begin);
        else
            writeRow(out, r.first, row);
    }
    appendEnd(out, "sheetData");
    // Everything after the original sheetData end tag is appended unchanged.
    out += m_text.midRef(m_sheetDataEnd);
    return out;
}

void Worksheet::writeRow(QString& out, int number, const Row& row) const {
    QVector<XmlNode::Attribute> attributes;
    attributes.append({QStringLiteral("r"), QString::number(number)});
    for (const XmlNode::Attribute& a : row.attributes) {
        // The span hint may no longer hold for the written cells; it is optional.
        if (a.first != QLatin1String("r") && a.first != QLatin1String("spans"))
            attributes.append(a);
    }
    appendStart(out, "row");
    appendAttributes(out, attributes);
    if (row.cells.empty()) {
        out += QLatin1String("/>");
        return;
    }
    out += QLatin1Char('>');
    for (const auto& c : row.cells)
        writeCell(out, *c.second);
    appendEnd(out, "row");
}

void Worksheet::appendStart(QString& out, const char* name) const {
    out += QLatin1Char('<');
    out += m_prefix;
    out += QLatin1String(name);
}

void Worksheet::appendEnd(QString& out, const char* name) const {
    out += QLatin1String("</");
    out += m_prefix;
    out += QLatin1String(name);
    out += QLatin1Char('>');
}

void Worksheet::writeCell(QString& out, const Cell& cell) const {
    // An untouched cell with r is copied as is. An untouched cell without r is copied with r
    // inserted. A written or new cell is generated.
    if (cell.m_begin >= 0 && cell.m_hasReference) {
        out += m_text.midRef(cell.m_begin, cell.m_end - cell.m_begin);
        return;
    }
    const QString reference = CellReference(cell.m_row, cell.m_column).toString();
    if (cell.m_begin >= 0) {
        const QStringRef raw = m_text.midRef(cell.m_begin, cell.m_end - cell.m_begin);
        // Skips "<", the prefix and "c": with prefix "x:" this is 4, so r lands right after
        // "<x:c".
        const int nameEnd = m_prefix.size() + 2;
        out += raw.left(nameEnd);
        out += QLatin1String(" r=\"") + reference + QLatin1Char('"');
        out += raw.mid(nameEnd);
        return;
    }
    appendStart(out, "c");
    out += QLatin1String(" r=\"");
    out += reference;
    out += QLatin1Char('"');
    // Style 0 is the default format and is left out.
    if (cell.m_style > 0) {
        out += QLatin1String(" s=\"");
        out += QString::number(cell.m_style);
        out += QLatin1Char('"');
    }
    const QVariant& value = cell.m_value;
    switch (int(value.type())) {
    // An invalid value, as written to clear a cell, gives an empty element that still carries r
    // and s.
    case QVariant::Invalid:
        out += QLatin1String("/>");
        return;
    case QVariant::Bool:
        out += QLatin1String(" t=\"b\">");
        appendStart(out, "v>");
        out += value.toBool() ? QLatin1Char('1') : QLatin1Char('0');
        break;
    case QVariant::String: {
        const QString text = value.toString();
        out += QLatin1String(" t=\"inlineStr\">");
        appendStart(out, "is>");
        appendStart(out, "t");
        // xml:space="preserve" keeps leading or trailing whitespace that readers could otherwise
        // drop.
        if (text != text.trimmed())
            out += QLatin1String(" xml:space=\"preserve\"");
        out += QLatin1Char('>');
        XmlNode::appendEscaped(out, XmlText::encodeEscapes(text));
        appendEnd(out, "t");
        appendEnd(out, "is");
        appendEnd(out, "c");
        return;
    }
    // Numbers carry no t attribute, matching cellValue, which reads a missing or unknown type as a
    // number.
    default:
        out += QLatin1Char('>');
        appendStart(out, "v>");
        out += numberText(value.toDouble());
    }
    appendEnd(out, "v");
    appendEnd(out, "c");
}

} // namespace QXlsx
