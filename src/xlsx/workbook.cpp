/*
 * Opens, creates, extends and saves a spreadsheet package held in m_package. parse follows the
 * package relationships to the workbook part. It then reads the content types, the workbook's
 * relationships, its sheet list, shared strings, styles and worksheets in that order, because
 * later steps find parts through the workbook's relationships and worksheets are built with the
 * shared strings and styles. The content types, relationships and workbook parts are kept as text;
 * addPart, addSheet and dropCalculationChain splice into that text and write it straight back to
 * the package. save writes only changed worksheets and styles before saving the package.
 */
#include "workbook.h"
#include "xmltext.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QUrl>
#include <QXmlStreamReader>

namespace QXlsx {

namespace {

// New relationship types are built from this transitional namespace. Sheet relationship ids are
// also accepted in the strict namespace below.
const QString relationshipNamespace =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString strictRelationshipNamespace =
    QStringLiteral("http://purl.oclc.org/ooxml/officeDocument/relationships");
const QString worksheetType = relationshipNamespace + QStringLiteral("/worksheet");
const QString stylesType = relationshipNamespace + QStringLiteral("/styles");
const QString worksheetContentType =
    QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml");
const QString stylesContentType =
    QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml");
const QString contentTypesPart = QStringLiteral("[Content_Types].xml");

// Folder of a part name: "xl" for "xl/workbook.xml", or empty for a part at the root.
QString directoryOf(const QString& part) {
    const int slash = part.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : part.left(slash);
}

// Avoids a leading slash when the folder is the root.
QString joined(const QString& directory, const QString& name) {
    return directory.isEmpty() ? name : directory + QLatin1Char('/') + name;
}

// Relationships part of a part: "xl/_rels/workbook.xml.rels" for "xl/workbook.xml". For an empty
// name, the file and folder are both empty, which gives "_rels/.rels", the package's own
// relationships.
QString relationshipsPartOf(const QString& part) {
    const QString file = part.mid(part.lastIndexOf(QLatin1Char('/')) + 1);
    return joined(directoryOf(part), QStringLiteral("_rels/") + file + QStringLiteral(".rels"));
}

// Targets are URIs relative to the folder of the part that names them, or absolute from the root.
QString resolved(const QString& directory, const QString& target) {
    const QString path = QUrl::fromPercentEncoding(target.toUtf8());
    // The target is percent-decoded. An absolute target is taken from the root, and a relative one
    // is joined to the folder. cleanPath folds "..", so "../styles.xml" from "xl/worksheets" gives
    // "xl/styles.xml".
    QString part = path.startsWith(QLatin1Char('/')) ? path : joined(directory, path);
    part = QDir::cleanPath(part);
    // Part names in the package have no leading slash, so any left by an absolute target are
    // dropped.
    while (part.startsWith(QLatin1Char('/')))
        part.remove(0, 1);
    return part;
}

// Inverse of resolved for new targets. A part inside the folder becomes relative, as
// "worksheets/sheet2.xml" from "xl". Any other part, and every part when the folder is the root,
// gets an absolute target with a leading slash.
QString relativeTarget(const QString& directory, const QString& part) {
    if (!directory.isEmpty() && part.startsWith(directory + QLatin1Char('/')))
        return part.mid(directory.size() + 1);
    return QLatin1Char('/') + part;
}

// Parser error with its position, in the same form Styles uses.
QString readerProblem(const QXmlStreamReader& reader) {
    return Workbook::tr("%1 at line %2, column %3")
        .arg(reader.errorString())
        .arg(reader.lineNumber())
        .arg(reader.columnNumber());
}

// Returns the first rule a proposed sheet name breaks, or an empty string when it breaks none. The
// length limit counts UTF-16 code units, as QString::size does.
QString sheetNameProblem(const QString& name) {
    if (name.trimmed().isEmpty())
        return Workbook::tr("a sheet name cannot be empty");
    if (name.size() > 31)
        return Workbook::tr("the sheet name \"%1\" is longer than 31 characters").arg(name);
    for (const QChar ch : {QLatin1Char(':'), QLatin1Char('\\'), QLatin1Char('/'), QLatin1Char('?'),
                           QLatin1Char('*'), QLatin1Char('['), QLatin1Char(']')}) {
        if (name.contains(ch))
            return Workbook::tr("the sheet name \"%1\" contains \"%2\"").arg(name, ch);
    }
    if (name.startsWith(QLatin1Char('\'')) || name.endsWith(QLatin1Char('\'')))
        return Workbook::tr("the sheet name \"%1\" begins or ends with an apostrophe").arg(name);
    return QString();
}

} // namespace

Workbook::Workbook() = default;
Workbook::~Workbook() = default;

bool Workbook::load(const QByteArray& data, QString* error) {
    // parse runs only when the package itself loaded; whichever step fails fills error.
    return m_package.load(data, error) && parse(error);
}

// Writes a minimal package of six parts, with one worksheet and default styles. It then parses
// them like a loaded file, so the same state is set up.
void Workbook::create(const QString& sheetName) {
    m_package.setContent(
        contentTypesPart,
        QByteArrayLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
            "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
            "<Default Extension=\"rels\" "
            "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
            "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
            "<Override PartName=\"/xl/workbook.xml\" "
            "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
            "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
            "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
            "<Override PartName=\"/xl/styles.xml\" "
            "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
            "</Types>"));
    m_package.setContent(
        QStringLiteral("_rels/.rels"),
        QByteArrayLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
            "<Relationship Id=\"rId1\" "
            "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
            "Target=\"xl/workbook.xml\"/></Relationships>"));
    const QString workbook =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                       "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                       "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                       "<bookViews><workbookView activeTab=\"0\"/></bookViews>"
                       "<sheets><sheet name=\"%1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
    // The sheet name is escaped because it is placed inside an attribute value.
    m_package.setContent(QStringLiteral("xl/workbook.xml"),
                         workbook.arg(XmlNode::escaped(sheetName)).toUtf8());
    m_package.setContent(
        QStringLiteral("xl/_rels/workbook.xml.rels"),
        QByteArrayLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
            "<Relationship Id=\"rId1\" "
            "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
            "Target=\"worksheets/sheet1.xml\"/>"
            "<Relationship Id=\"rId2\" "
            "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
            "Target=\"styles.xml\"/></Relationships>"));
    m_package.setContent(QStringLiteral("xl/styles.xml"), Styles::defaultXml().toUtf8());
    m_package.setContent(QStringLiteral("xl/worksheets/sheet1.xml"), Worksheet::emptyXml().toUtf8());
    QString error;
    parse(&error);
}

bool Workbook::parse(QString* error) {
    QVector<Relationship> root;
    QString rootText;
    if (!readRelationships(QString(), &root, &rootText, error))
        return false;
    // Package relationships are matched by type suffix, so both transitional and strict
    // officeDocument types are accepted. When several match, the last one is used.
    for (const Relationship& r : qAsConst(root)) {
        if (r.type.endsWith(QLatin1String("/officeDocument")))
            m_workbookPart = r.part;
    }
    // A relationship to a part that is not in the package counts as no workbook.
    if (m_workbookPart.isEmpty() || !m_package.contains(m_workbookPart)) {
        *error = tr("the package holds no workbook");
        return false;
    }
    // Each step runs only if the one before it succeeded, and fills error when it fails.
    // relationship() needs m_relationships, and readSheets needs the shared strings and styles, so
    // the order is fixed.
    return readText(contentTypesPart, &m_contentTypesText, error) &&
           readRelationships(m_workbookPart, &m_relationships, &m_relationshipsText, error) &&
           readWorkbook(error) && readSharedStrings(error) && readStyles(error) && readSheets(error);
}

bool Workbook::readText(const QString& part, QString* text, QString* error) const {
    QByteArray bytes;
    if (!m_package.read(part, &bytes, error))
        return false;
    *text = XmlText::decode(bytes);
    return true;
}

bool Workbook::readRelationships(const QString& owner, QVector<Relationship>* relationships, QString* text,
                                 QString* error) const {
    // An empty owner means the package itself. Each target is resolved against the owner's folder,
    // and the raw text is returned too so that it can be edited later.
    const QString part = relationshipsPartOf(owner);
    if (!m_package.contains(part)) {
        *error = owner.isEmpty() ? tr("the package holds no workbook")
                                 : tr("the package has no part %1").arg(part);
        return false;
    }
    if (!readText(part, text, error))
        return false;
    QXmlStreamReader reader(*text);
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement() || reader.name() != QLatin1String("Relationship"))
            continue;
        const QXmlStreamAttributes a = reader.attributes();
        // External targets name no part in the package, so they are not recorded.
        if (a.value(QLatin1String("TargetMode")) == QLatin1String("External"))
            continue;
        relationships->append({a.value(QLatin1String("Id")).toString(),
                               a.value(QLatin1String("Type")).toString(),
                               resolved(directoryOf(owner), a.value(QLatin1String("Target")).toString())});
    }
    if (reader.hasError()) {
        *error = tr("the part %1 is damaged: %2").arg(part, readerProblem(reader));
        return false;
    }
    return true;
}

// First relationship whose type ends with the suffix. The pointer is into m_relationships and
// stays valid only until addPart or dropCalculationChain changes that vector.
const Workbook::Relationship* Workbook::relationship(const QString& typeSuffix) const {
    for (const Relationship& r : m_relationships) {
        if (r.type.endsWith(typeSuffix))
            return &r;
    }
    return nullptr;
}

bool Workbook::readWorkbook(QString* error) {
    if (!readText(m_workbookPart, &m_workbookText, error))
        return false;
    QXmlStreamReader reader(m_workbookText);
    if (reader.readNextStartElement() && reader.name() != QLatin1String("workbook"))
        reader.raiseError(tr("the root element is not a workbook"));
    // Only namespaces declared on the root element are seen here. A non-empty prefix bound to the
    // relationship namespace is kept for new sheet elements; when none is found, addSheet declares
    // one itself.
    for (const QXmlStreamNamespaceDeclaration& ns : reader.namespaceDeclarations()) {
        if (ns.namespaceUri() == relationshipNamespace && !ns.prefix().isEmpty())
            m_relationshipPrefix = ns.prefix().toString();
    }
    while (!reader.hasError() && reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("bookViews")) {
            while (reader.readNextStartElement()) {
                if (reader.name() == QLatin1String("workbookView"))
                    m_activeSheet = reader.attributes().value(QLatin1String("activeTab")).toInt();
                reader.skipCurrentElement();
            }
        } else if (reader.name() == QLatin1String("sheets")) {
            const QString name = reader.qualifiedName().toString();
            // New sheet elements get the same prefix as the sheets element.
            m_sheetElement = name.left(name.indexOf(QLatin1Char(':')) + 1) + QStringLiteral("sheet");
            while (reader.readNextStartElement()) {
                if (reader.name() != QLatin1String("sheet")) {
                    reader.skipCurrentElement();
                    continue;
                }
                const QXmlStreamAttributes a = reader.attributes();
                QString id;
                // The relationship id is found by namespace URI, not by prefix, so either schema's
                // namespace and any prefix are accepted. A sheet without one keeps an empty id.
                for (const QXmlStreamAttribute& attribute : a) {
                    if (attribute.name() == QLatin1String("id") &&
                        (attribute.namespaceUri() == relationshipNamespace ||
                         attribute.namespaceUri() == strictRelationshipNamespace))
                        id = attribute.value().toString();
                }
                // m_sheets and m_sheetRelationshipIds are parallel lists, with one entry per sheet
                // element in document order.
                m_sheets.push_back({a.value(QLatin1String("name")).toString(), nullptr});
                m_sheetRelationshipIds.append(id);
                // The highest sheetId seen, so addSheet can give a new sheet the next one; a
                // missing sheetId reads as 0.
                m_maxSheetId = std::max(m_maxSheetId, a.value(QLatin1String("sheetId")).toInt());
                reader.skipCurrentElement();
            }
            // The reader stands on the sheets end tag here, so this is where that tag begins and
            // where addSheet inserts new sheet elements.
            m_sheetsEnd = XmlText::elementStart(m_workbookText, reader.characterOffset());
        } else {
            reader.skipCurrentElement();
        }
    }
    if (reader.hasError()) {
        *error = tr("the part %1 is damaged: %2").arg(m_workbookPart, readerProblem(reader));
        return false;
    }
    if (m_sheets.empty()) {
        *error = tr("the workbook lists no sheets");
        return false;
    }
    // An active tab outside the sheet list falls back to the first sheet.
    if (m_activeSheet < 0 || m_activeSheet >= int(m_sheets.size()))
        m_activeSheet = 0;
    return true;
}

// The shared string table is optional; without one, the list stays empty. Each si item is appended
// in order, so its position in the list is its index.
bool Workbook::readSharedStrings(QString* error) {
    const Relationship* r = relationship(QStringLiteral("/sharedStrings"));
    if (!r)
        return true;
    QString text;
    if (!readText(r->part, &text, error))
        return false;
    QXmlStreamReader reader(text);
    if (reader.readNextStartElement() && reader.name() != QLatin1String("sst"))
        reader.raiseError(tr("the root element is not a string table"));
    while (!reader.hasError() && reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("si"))
            m_sharedStrings.append(XmlText::readStringItem(reader));
        else
            reader.skipCurrentElement();
    }
    if (reader.hasError()) {
        *error = tr("the shared strings (%1) are damaged: %2").arg(r->part, readerProblem(reader));
        return false;
    }
    return true;
}

// Without a styles relationship, the default style sheet is parsed and m_stylesPart stays empty.
// save relies on that empty name to add a styles part once styles change.
bool Workbook::readStyles(QString* error) {
    const Relationship* r = relationship(QStringLiteral("/styles"));
    QString text = Styles::defaultXml();
    if (r) {
        m_stylesPart = r->part;
        if (!readText(r->part, &text, error))
            return false;
    }
    QString problem;
    if (!m_styles.parse(text, &problem)) {
        *error = tr("the styles (%1) are damaged: %2").arg(m_stylesPart, problem);
        return false;
    }
    return true;
}

bool Workbook::readSheets(QString* error) {
    // Each sheet is matched to the workbook relationship with its id; when ids repeat, the last
    // match is used. A sheet whose relationship or part is missing fails the whole load.
    for (size_t i = 0; i < m_sheets.size(); ++i) {
        Sheet& sheet = m_sheets[i];
        const Relationship* target = nullptr;
        for (const Relationship& r : qAsConst(m_relationships)) {
            if (r.id == m_sheetRelationshipIds.at(int(i)))
                target = &r;
        }
        if (!target || !m_package.contains(target->part)) {
            *error = tr("the part of the sheet \"%1\" is missing").arg(sheet.name);
            return false;
        }
        // A sheet whose relationship is not a worksheet stays in the list with a null worksheet,
        // which save and addSheet skip.
        if (!target->type.endsWith(QLatin1String("/worksheet")))
            continue;
        QString text;
        if (!readText(target->part, &text, error))
            return false;
        // Every Worksheet gets the same Styles object, so every style index they ask for lands in
        // the one styles part.
        auto worksheet = std::make_unique<Worksheet>(sheet.name, target->part, &m_styles);
        QString problem;
        if (!worksheet->parse(text, m_sharedStrings, &problem)) {
            *error = tr("the sheet \"%1\" (%2) is damaged: %3").arg(sheet.name, target->part, problem);
            return false;
        }
        sheet.worksheet = std::move(worksheet);
    }
    return true;
}

// Starts at one past the relationship count and counts up to the first unused id. With rId1, rId2
// and rId5, it tries rId4, which is free.
QString Workbook::newRelationshipId() const {
    for (int n = m_relationships.size() + 1;; ++n) {
        const QString id = QStringLiteral("rId%1").arg(n);
        if (std::none_of(m_relationships.begin(), m_relationships.end(),
                         [&](const Relationship& r) { return r.id == id; }))
            return id;
    }
}

// With numbered true, the first candidate is stem1.xml even when stem.xml is free; otherwise
// stem.xml is tried first. Later candidates count up until a name not in the package is found,
// such as sheet3.xml when sheet1.xml and sheet2.xml exist.
QString Workbook::freePartName(const QString& directory, const QString& stem, bool numbered) const {
    QString part = joined(directory, stem + QStringLiteral(".xml"));
    for (int n = 1; numbered || m_package.contains(part); ++n) {
        part = joined(directory, stem + QString::number(n) + QStringLiteral(".xml"));
        numbered = false;
    }
    return part;
}

// The last "</" in the text is taken as the root's end tag, so the element becomes the root's last
// child.
void Workbook::insertBeforeRootEnd(QString& text, const QString& element) {
    text.insert(text.lastIndexOf(QLatin1String("</")), element);
}

// Registers a new part in three places: the workbook relationships, the content types and the
// package itself. Both edited texts are written back at once, and the relationship is recorded so
// that later lookups and newRelationshipId see it. The target is relative to the workbook's
// folder, while the content types name the part from the root, hence the slash.
QString Workbook::addPart(const QString& part, const QString& relationType, const QString& contentType,
                          const QByteArray& content) {
    const QString id = newRelationshipId();
    insertBeforeRootEnd(
        m_relationshipsText,
        QStringLiteral("<Relationship Id=\"%1\" Type=\"%2\" Target=\"%3\"/>")
            .arg(id, relationType, XmlNode::escaped(relativeTarget(directoryOf(m_workbookPart), part))));
    insertBeforeRootEnd(m_contentTypesText, QStringLiteral("<Override PartName=\"/%1\" ContentType=\"%2\"/>")
                                                .arg(XmlNode::escaped(part), contentType));
    m_package.setContent(relationshipsPartOf(m_workbookPart), XmlText::encode(m_relationshipsText));
    m_package.setContent(contentTypesPart, XmlText::encode(m_contentTypesText));
    m_package.setContent(part, content);
    m_relationships.append({id, relationType, part});
    return id;
}

bool Workbook::addSheet(const QString& name, QString* error) {
    *error = sheetNameProblem(name);
    for (const Sheet& sheet : m_sheets) {
        if (error->isEmpty() && sheet.name.compare(name, Qt::CaseInsensitive) == 0)
            *error = tr("the workbook already has a sheet \"%1\"").arg(sheet.name);
    }
    if (!error->isEmpty())
        return false;
    // New sheets go next to the first existing worksheet, or into a worksheets folder beside the
    // workbook part when there is none.
    QString directory = directoryOf(m_workbookPart) + QStringLiteral("/worksheets");
    for (const Sheet& sheet : m_sheets) {
        if (sheet.worksheet) {
            directory = directoryOf(sheet.worksheet->partName());
            break;
        }
    }
    const QString part = freePartName(directory, QStringLiteral("sheet"), true);
    const QString id = addPart(part, worksheetType, worksheetContentType, Worksheet::emptyXml().toUtf8());
    // When the workbook declared no prefix for the relationship namespace, the new element
    // declares r itself so that its id attribute resolves.
    const QString namespaceDeclaration = m_relationshipPrefix.isEmpty()
                                             ? QStringLiteral(" xmlns:r=\"%1\"").arg(relationshipNamespace)
                                             : QString();
    const QString prefix = m_relationshipPrefix.isEmpty() ? QStringLiteral("r") : m_relationshipPrefix;
    // In a workbook that declares r, for a sheets element without prefix, name Data, highest
    // sheetId 3 and id rId4, this gives <sheet name="Data" sheetId="4" r:id="rId4"/>.
    const QString element = QStringLiteral("<%1 name=\"%2\" sheetId=\"%3\" %4:id=\"%5\"%6/>")
                                .arg(m_sheetElement, XmlNode::escaped(name))
                                .arg(++m_maxSheetId)
                                .arg(prefix, id, namespaceDeclaration);
    m_workbookText.insert(m_sheetsEnd, element);
    // Moving the insertion point past the new element keeps later sheets in the order they were
    // added.
    m_sheetsEnd += element.size();
    m_package.setContent(m_workbookPart, XmlText::encode(m_workbookText));

    auto worksheet = std::make_unique<Worksheet>(name, part, &m_styles);
    QString problem;
    // The in-memory worksheet is parsed from the same empty text that was written to the package,
    // and its id joins the parallel list.
    worksheet->parse(Worksheet::emptyXml(), m_sharedStrings, &problem);
    m_sheets.push_back({name, std::move(worksheet)});
    m_sheetRelationshipIds.append(id);
    return true;
}

// The calculation chain lists the cells that hold formulas; once one of them is overwritten the
// chain is wrong and spreadsheet programs report the file as damaged. Without it they rebuild it.
void Workbook::dropCalculationChain() {
    const Relationship* chain = relationship(QStringLiteral("/calcChain"));
    if (!chain)
        return;
    // part is copied because the erase below removes the relationship that chain points to;
    // chain->id is used in the pattern before that erase.
    const QString part = chain->part;
    // Matches the chain's Relationship element whether it is self-closing or followed by an empty
    // end tag.
    const QRegularExpression relation(
        QStringLiteral("<Relationship\\s[^>]*\\bId=\"%1\"[^>]*>(\\s*</Relationship>)?")
            .arg(QRegularExpression::escape(chain->id)));
    // Part names in the content types compare without regard to case, hence the case-insensitive
    // match.
    const QRegularExpression override(
        QStringLiteral("<Override\\s[^>]*\\bPartName=\"/%1\"[^>]*>(\\s*</Override>)?")
            .arg(QRegularExpression::escape(part)),
        QRegularExpression::CaseInsensitiveOption);
    m_relationshipsText.remove(relation);
    m_contentTypesText.remove(override);
    // Every relationship to the chain part is dropped, so relationship() no longer finds it and
    // later calls return at once.
    m_relationships.erase(std::remove_if(m_relationships.begin(), m_relationships.end(),
                                         [&](const Relationship& r) { return r.part == part; }),
                          m_relationships.end());
    m_package.setContent(relationshipsPartOf(m_workbookPart), XmlText::encode(m_relationshipsText));
    m_package.setContent(contentTypesPart, XmlText::encode(m_contentTypesText));
    m_package.remove(part);
}

bool Workbook::save(QIODevice* device, QString* error) {
    // Each changed worksheet is written back. The first sheet with a replaced formula removes the
    // calculation chain, and later calls find none.
    for (const Sheet& sheet : m_sheets) {
        if (sheet.worksheet && sheet.worksheet->isModified())
            m_package.setContent(sheet.worksheet->partName(), XmlText::encode(sheet.worksheet->xml()));
        if (sheet.worksheet && sheet.worksheet->hasReplacedFormula())
            dropCalculationChain();
    }
    if (m_styles.isModified()) {
        // Styles that came from the default text have no part yet. One is added, normally
        // styles.xml beside the workbook part, with empty content that the next step replaces.
        if (m_stylesPart.isEmpty()) {
            m_stylesPart = freePartName(directoryOf(m_workbookPart), QStringLiteral("styles"), false);
            addPart(m_stylesPart, stylesType, stylesContentType, QByteArray());
        }
        m_package.setContent(m_stylesPart, XmlText::encode(m_styles.xml()));
    }
    return m_package.save(device, error);
}

} // namespace QXlsx
