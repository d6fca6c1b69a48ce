/*
 * Exercises the QXlsx Document reader and writer used by the program. Fixture workbooks are built
 * in memory as lists of part name and bytes, packed by zipOf and written to a per-test temporary
 * directory through Files; Document then loads them from disk, and unzipped reads a saved package
 * back part by part to check what the writer kept or dropped. The tests cover cell references,
 * value round trips, every cell kind the reader handles, edits that must keep untouched cells and
 * formats, sheet handling, the calculation chain, damaged input and save errors. The last test
 * uses ZipForge to build archives whose parts unpack far beyond their size on disk and checks that
 * loading refuses them while a MemoryLimit is in place.
 */
#include <xlsx/cellreference.h>
#include <xlsx/document.h>

#include <memorylimit.h>
#include <zipforge.h>

#include <QBuffer>
#include <QTemporaryDir>
#include <QtTest>

#include <quazip.h>
#include <quazipfile.h>

using namespace QXlsx;

namespace {

using Parts = QVector<QPair<QString, QByteArray>>;

// Namespace declarations shared by the workbook, worksheet, shared-string and calcChain parts; the
// r prefix is needed for the r:id attributes of the sheet entries.
const QByteArray mainNs = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                          "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";

// Packs the parts into a zip held in memory, in list order, with each pair's first element as the
// entry name.
QByteArray zipOf(const Parts& parts) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QuaZip zip(&buffer);
    zip.open(QuaZip::mdCreate);
    for (const auto& part : parts) {
        QuaZipFile file(&zip);
        file.open(QIODevice::WriteOnly, QuaZipNewInfo(part.first));
        file.write(part.second);
        file.close();
    }
    zip.close();
    return bytes;
}

// A workbook with the sheets "Данные" and "Second"; the first sheet's XML and the shared strings are given.
Parts workbookParts(const QByteArray& sheetData, const QByteArray& sharedStrings = QByteArray()) {
    const QByteArray rels = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    // Callers depend on this order: index 0 is [Content_Types].xml, index 3 the workbook
    // relationships and index 4 sheet1, which other tests patch or remove by index. activeTab 1
    // makes "Second" the current sheet after loading, and the two sheet targets use a relative and
    // an absolute path.
    Parts parts = {
        {"[Content_Types].xml", "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                                "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>"},
        {"_rels/.rels", "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                        "<Relationship Id=\"rId1\" Type=\"" +
                            rels + "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
        {"xl/workbook.xml", "<workbook " + mainNs +
                                "><bookViews><workbookView activeTab=\"1\"/></bookViews><sheets>"
                                "<sheet name=\"Данные\" sheetId=\"1\" r:id=\"rId1\"/><sheet name=\"Second\" "
                                "sheetId=\"2\" r:id=\"rId2\"/>"
                                "</sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"" +
             rels +
             "worksheet\" Target=\"worksheets/sheet1.xml\"/>"
             "<Relationship Id=\"rId2\" Type=\"" +
             rels +
             "worksheet\" Target=\"/xl/worksheets/sheet2.xml\"/>"
             "<Relationship Id=\"rId3\" Type=\"" +
             rels +
             "sharedStrings\" Target=\"sharedStrings.xml\"/>"
             "</Relationships>"},
        {"xl/worksheets/sheet1.xml", "<worksheet " + mainNs + "><sheetData>" + sheetData + "</sheetData></worksheet>"},
        {"xl/worksheets/sheet2.xml",
         "<worksheet " + mainNs + "><sheetData><row r=\"1\"><c r=\"A1\"><v>2</v></c></row></sheetData></worksheet>"},
    };
    // The shared-strings part is always added, with an empty table when none is given; the
    // relationships name it rId3.
    parts.append({"xl/sharedStrings.xml", "<sst " + mainNs + ">" + sharedStrings + "</sst>"});
    return parts;
}

// Covers every cell type: plain and exponent numbers, shared strings 0 to 2, an inline string with
// an escaped ampersand, formulas with and without a cached value, boolean, error, date and a
// style-only cell. In the third row neither the row nor its cells have an r attribute, so the
// reader must place them at row 3, columns A and B.
QByteArray everyKindSheet() {
    return "<row r=\"1\" spans=\"1:6\"><c r=\"A1\"><v>12.5</v></c><c r=\"B1\"><v>-1.25E-5</v></c>"
           "<c r=\"C1\" t=\"s\"><v>0</v></c><c r=\"D1\" t=\"s\"><v>1</v></c>"
           "<c r=\"E1\" t=\"inlineStr\"><is><t>inline &amp; more</t></is></c>"
           "<c r=\"F1\" t=\"s\"><v>2</v></c></row>"
           "<row r=\"2\"><c r=\"A2\" t=\"str\"><f>\"res\"&amp;\"ult\"</f><v>result</v></c>"
           "<c r=\"B2\"><f>1+2</f><v>3</v></c><c r=\"C2\"><f>NOW()</f></c><c r=\"D2\" t=\"b\"><v>1</v></c>"
           "<c r=\"E2\" t=\"e\"><v>#DIV/0!</v></c><c r=\"F2\" t=\"d\"><v>2024-03-01T12:30:00</v></c>"
           "<c r=\"G2\" s=\"0\"/></row>"
           "<row><c><v>7</v></c><c><v>8</v></c></row>";
}

// Index 0 is plain text; index 1 is rich text whose runs join to "ab" while the rPh phonetic text
// is dropped; index 2 holds _x0009_, which the reader must turn into a tab.
QByteArray everyKindStrings() {
    return "<si><t>Точка</t></si><si><r><t>a</t></r><r><rPr><b/></rPr><t>b</t></r><rPh><t>ignored</t></rPh></"
           "si>"
           "<si><t>x_x0009_y</t></si>";
}

// Reads every entry of a saved zip into a map from entry name to content, so tests can see which
// parts a save kept.
QMap<QString, QByteArray> unzipped(const QString& path) {
    QMap<QString, QByteArray> parts;
    QuaZip zip(path);
    zip.open(QuaZip::mdUnzip);
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFile file(&zip);
        file.open(QIODevice::ReadOnly);
        parts.insert(zip.getCurrentFileName(), file.readAll());
    }
    return parts;
}

// Owns a temporary directory for one test. write stores a fixture and stops the whole run with
// qFatal unless every byte was written; path only builds a name and creates nothing.
class Files {
public:
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write the fixture %s", qPrintable(path));
        return path;
    }
    QString path(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

} // namespace

class TestXlsxDocument : public QObject {
    Q_OBJECT
private slots:
    void cellReference_data();
    void cellReference();
    void valuesRoundTrip();
    void readsEveryCellKind_data();
    void readsEveryCellKind();
    void editKeepsUnwrittenCells();
    void writeWithoutFormatKeepsLook();
    void takenFormatWithFillLeavesOthersAlone();
    void sheets();
    void overwrittenFormulaDropsCalculationChain();
    void badInput_data();
    void badInput();
    void saveFailures();
    void hostileWorkbooksAreRefused_data();
    void hostileWorkbooksAreRefused();
};

// Columns are 1-based: Z is 26, AA is 27, AZ is 52 and BA is 53, and XFD with row 1048576 is the
// last valid cell. A row of 0 in the table marks text that must be refused.
void TestXlsxDocument::cellReference_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::newRow("A1") << "A1" << 1 << 1;
    QTest::newRow("Z9") << "Z9" << 9 << 26;
    QTest::newRow("AA10") << "AA10" << 10 << 27;
    QTest::newRow("AZ3") << "AZ3" << 3 << 52;
    QTest::newRow("absolute") << "$BA$7" << 7 << 53;
    QTest::newRow("lower case") << "i2" << 2 << 9;
    QTest::newRow("last cell") << "XFD1048576" << 1048576 << 16384;
    QTest::newRow("empty") << "" << 0 << 0;
    QTest::newRow("digits first") << "1A" << 0 << 0;
    QTest::newRow("row 0") << "A0" << 0 << 0;
    QTest::newRow("column past XFD") << "XFE1" << 0 << 0;
    QTest::newRow("row past the end") << "A1048577" << 0 << 0;
    QTest::newRow("trailing letters") << "A1B" << 0 << 0;
    QTest::newRow("range") << "A1:B2" << 0 << 0;
}

void TestXlsxDocument::cellReference() {
    QFETCH(QString, text);
    QFETCH(int, row);
    QFETCH(int, column);
    const CellReference reference(text);
    // Validity is expected exactly when the table gives a positive row.
    QCOMPARE(reference.isValid(), row > 0);
    if (row == 0)
        return;
    QCOMPARE(reference.row(), row);
    QCOMPARE(reference.column(), column);
    // Converting back must give the canonical form, upper case without '$': "$BA$7" becomes "BA7"
    // and "i2" becomes "I2".
    QCOMPARE(CellReference(row, column).toString(), text.toUpper().remove(QLatin1Char('$')));
}

void TestXlsxDocument::valuesRoundTrip() {
    Files files;
    // Covers a 64-bit integer (2^40), a huge double, XML special characters, leading and trailing
    // spaces, control characters, and text that looks like an _xHHHH_ escape, which must come back
    // literally.
    const QVector<QPair<QString, QVariant>> values = {
        {"A1", 1.5},
        {"B1", -42},
        {"C1", 0.1f},
        {"D1", 1e300},
        {"E1", qlonglong(1) << 40},
        {"A2", QStringLiteral("Данные")},
        {"B2", QStringLiteral("a & <b> \"c\"")},
        {"C2", QStringLiteral("  spaced  ")},
        {"D2", QStringLiteral("two\nlines\ttab")},
        {"E2", QStringLiteral("bell\x07 and _x0041_")},
        {"F2", QString()},
        {"A3", true},
        {"B3", false},
    };
    Document out;
    for (const auto& v : values)
        QVERIFY2(out.write(v.first, v.second), qPrintable(out.errorString()));
    // A QSize and an infinite double cannot be written, so write returns false.
    QVERIFY(!out.write("G1", QVariant::fromValue(QSize(1, 2))));
    QVERIFY(!out.write("G2", qInf()));
    QVERIFY(out.saveAs(files.path("values.xlsx")));

    Document in(files.path("values.xlsx"));
    QVERIFY2(in.isLoadPackage(), qPrintable(in.errorString()));
    // A new Document starts with the single sheet "Sheet1".
    QCOMPARE(in.sheetNames(), QStringList{"Sheet1"});
    for (const auto& v : values) {
        QVariant expected = v.second;
        // Numbers read back as doubles, while strings and booleans keep their type; the float 0.1f
        // must read back as the double 0.1, not as its widened value 0.100000001490116….
        if (expected.userType() == QMetaType::Float)
            expected = 0.1;
        else if (expected.type() != QVariant::String && expected.type() != QVariant::Bool)
            expected = expected.toDouble();
        QCOMPARE(in.read(v.first), expected);
        // The in-memory document must give the same answers as the reloaded file.
        QCOMPARE(out.read(v.first), expected);
    }
    // G1 was refused, so nothing was stored there.
    QCOMPARE(in.read("G1"), QVariant());
    QVERIFY(!in.cellAt(100, 100));
}

void TestXlsxDocument::readsEveryCellKind_data() {
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("number") << "A1" << QVariant(12.5);
    QTest::newRow("exponent") << "B1" << QVariant(-1.25e-5);
    QTest::newRow("shared string") << "C1" << QVariant(QStringLiteral("Точка"));
    QTest::newRow("rich shared string without phonetics") << "D1" << QVariant(QStringLiteral("ab"));
    QTest::newRow("inline string") << "E1" << QVariant(QStringLiteral("inline & more"));
    QTest::newRow("escaped character") << "F1" << QVariant(QStringLiteral("x\ty"));
    QTest::newRow("formula string result") << "A2" << QVariant(QStringLiteral("result"));
    QTest::newRow("formula number result") << "B2" << QVariant(3.0);
    QTest::newRow("formula without result") << "C2" << QVariant();
    QTest::newRow("boolean") << "D2" << QVariant(true);
    QTest::newRow("error") << "E2" << QVariant(QStringLiteral("#DIV/0!"));
    QTest::newRow("date") << "F2" << QVariant(QDateTime(QDate(2024, 3, 1), QTime(12, 30)));
    QTest::newRow("format only") << "G2" << QVariant();
    QTest::newRow("row without number") << "A3" << QVariant(7.0);
    QTest::newRow("cell without reference") << "B3" << QVariant(8.0);
    QTest::newRow("missing cell") << "Z99" << QVariant();
}

void TestXlsxDocument::readsEveryCellKind() {
    QFETCH(QString, cell);
    QFETCH(QVariant, expected);
    Files files;
    // workbook.xml sets activeTab to 1, so "Second" is current right after loading, before
    // "Данные" is selected.
    Document doc(files.write("kinds.xlsx", zipOf(workbookParts(everyKindSheet(), everyKindStrings()))));
    QVERIFY2(doc.isLoadPackage(), qPrintable(doc.errorString()));
    QCOMPARE(doc.currentSheetName(), QStringLiteral("Second"));
    QVERIFY(doc.selectSheet(QStringLiteral("Данные")));
    QCOMPARE(doc.read(cell), expected);
    // A cell object exists for every cell that has a value, and also for C2 (a formula without a
    // cached result) and G2 (style only), both of which read as an invalid QVariant.
    QCOMPARE(doc.cellAt(cell) != nullptr, cell == "G2" || cell == "C2" || expected.isValid());
}

void TestXlsxDocument::editKeepsUnwrittenCells() {
    Files files;
    const QString source = files.write("kinds.xlsx", zipOf(workbookParts(everyKindSheet(), everyKindStrings())));
    Document doc(source);
    QVERIFY(doc.selectSheet(QStringLiteral("Данные")));
    QVERIFY(doc.write("C3", 9)); // between cells that carry no reference
    QVERIFY(doc.write("H1", QStringLiteral("new")));
    QVERIFY(doc.write("A5", 5));
    QVERIFY(doc.saveAs(files.path("edited.xlsx")));
    QCOMPARE(doc.fileName(), files.path("edited.xlsx"));

    Document before(source);
    Document after(files.path("edited.xlsx"));
    QVERIFY2(after.isLoadPackage(), qPrintable(after.errorString()));
    QVERIFY(before.selectSheet(QStringLiteral("Данные")) && after.selectSheet(QStringLiteral("Данные")));
    // Every original cell in rows 1 to 3, columns A to G, must read the same as before, except C3,
    // the one written.
    for (int row = 1; row <= 3; ++row) {
        for (int column = 1; column <= 7; ++column) {
            if (row != 3 || column != 3)
                QCOMPARE(after.read(row, column), before.read(row, column));
        }
    }
    QCOMPARE(after.read("A3"), QVariant(7.0));
    QCOMPARE(after.read("B3"), QVariant(8.0));
    QCOMPARE(after.read("C3"), QVariant(9.0));
    QCOMPARE(after.read("H1"), QVariant(QStringLiteral("new")));
    QCOMPARE(after.read("A5"), QVariant(5.0));
    // The second sheet was not edited and must still be carried over by the save.
    QVERIFY(after.selectSheet(QStringLiteral("Second")));
    QCOMPARE(after.read("A1"), QVariant(2.0));
}

// Writing without a format keeps the format a cell already has, even when the value is cleared
// with an invalid QVariant; the cell remains as a formatted empty cell.
void TestXlsxDocument::writeWithoutFormatKeepsLook() {
    Document doc;
    Format bold;
    bold.setFontBold(true);
    QVERIFY(doc.write("A1", 1, bold));
    QVERIFY(doc.write("A1", QStringLiteral("replaced")));
    QVERIFY(doc.cellAt("A1")->format().fontBold());
    QVERIFY(doc.write("A1", QVariant()));
    QVERIFY(doc.cellAt("A1")->format().fontBold());
    QCOMPARE(doc.read("A1"), QVariant());
    // A2 was never written, so no cell object exists for it.
    QVERIFY(!doc.cellAt("A2"));
}

// Cells that share one style are saved, and then one of them gets a copy of that format with a
// fill added. The test passes only if the others keep exactly the original format and no fill, so
// the filled copy must not change the shared style.
void TestXlsxDocument::takenFormatWithFillLeavesOthersAlone() {
    Files files;
    Document doc;
    Format box;
    box.setBorderStyle(Format::BorderThin);
    box.setBorderColor(Qt::black);
    box.setHorizontalAlignment(Format::AlignHCenter);
    box.setVerticalAlignment(Format::AlignVCenter);
    box.setNumberFormat(QStringLiteral("0.000"));
    for (int row = 1; row <= 3; ++row)
        QVERIFY(doc.write(row, 1, QVariant(), box));
    QVERIFY(doc.saveAs(files.path("template.xlsx")));

    Document edit(files.path("template.xlsx"));
    Format filled = edit.cellAt(2, 1)->format();
    QVERIFY(filled.isValid());
    const Format original = filled;
    filled.setPatternBackgroundColor(QColor(255, 202, 143));
    QVERIFY(edit.write(2, 1, 1.5, filled));
    // Row 3 is rewritten with its own unchanged format, which must not pick up the fill of row 2.
    QVERIFY(edit.write(3, 1, 2.5, edit.cellAt(3, 1)->format()));
    // save writes back to the file the document was loaded from.
    QVERIFY(edit.save());

    Document check(files.path("template.xlsx"));
    const Format written = check.cellAt(2, 1)->format();
    QCOMPARE(written.fillPattern(), Format::PatternSolid);
    QCOMPARE(written.patternBackgroundColor(), QColor(255, 202, 143));
    QCOMPARE(written.borderStyle(), Format::BorderThin);
    QCOMPARE(written.borderColor(), QColor(Qt::black));
    QCOMPARE(written.horizontalAlignment(), Format::AlignHCenter);
    QCOMPARE(written.numberFormat(), QStringLiteral("0.000"));
    for (int row : {1, 3}) {
        const Format untouched = check.cellAt(row, 1)->format();
        QCOMPARE(untouched, original);
        QCOMPARE(untouched.fillPattern(), Format::PatternNone);
    }
}

void TestXlsxDocument::sheets() {
    Files files;
    Document doc;
    QCOMPARE(doc.currentSheetName(), QStringLiteral("Sheet1"));
    // addSheet makes the new sheet the current one.
    QVERIFY(doc.addSheet(QStringLiteral("EEPROM")));
    QCOMPARE(doc.currentSheetName(), QStringLiteral("EEPROM"));
    QVERIFY(doc.write("B2", 3));
    // Refused names: a differently cased duplicate of Sheet1, an empty name, names containing '/'
    // or brackets, a name in single quotes, and a 32-character name.
    for (const QString& bad : {QStringLiteral("sheet1"), QString(), QStringLiteral("a/b"), QStringLiteral("[x]"),
                               QStringLiteral("'quoted'"), QString(32, QLatin1Char('x'))}) {
        QVERIFY2(!doc.addSheet(bad), qPrintable(bad));
        QVERIFY(!doc.errorString().isEmpty());
    }
    QVERIFY(doc.addSheet(QStringLiteral("Данные")));
    // A failed select leaves the current sheet unchanged and names the missing sheet in the error.
    QVERIFY(!doc.selectSheet(QStringLiteral("Нет такого")));
    QVERIFY(doc.errorString().contains(QStringLiteral("Нет такого")));
    QCOMPARE(doc.currentSheetName(), QStringLiteral("Данные"));
    QVERIFY(doc.saveAs(files.path("sheets.xlsx")));

    Document in(files.path("sheets.xlsx"));
    // The saved file keeps the sheets in the order they were created.
    QCOMPARE(in.sheetNames(), (QStringList{"Sheet1", "EEPROM", QStringLiteral("Данные")}));
    QVERIFY(in.selectSheet(QStringLiteral("EEPROM")));
    QCOMPARE(in.read("B2"), QVariant(3.0));
    // A loaded workbook can gain a sheet and be saved back in place.
    QVERIFY(in.addSheet(QStringLiteral("Fourth")));
    QVERIFY(in.save());
    QCOMPARE(Document(files.path("sheets.xlsx")).sheetNames().size(), 4);
}

// The calcChain entry lists the formula in B1. Changing a plain value (A1) keeps calcChain.xml,
// but replacing B1's formula with a value must drop the part together with its content-type
// override and relationship, while unrelated relationships such as sharedStrings stay.
void TestXlsxDocument::overwrittenFormulaDropsCalculationChain() {
    Files files;
    Parts parts = workbookParts("<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"B1\"><f>A1*2</f><v>2</v></c></row>");
    // Index 0 is [Content_Types].xml and index 3 the workbook relationships, per the order in
    // workbookParts.
    parts[0].second.replace("</Types>", "<Override PartName=\"/xl/calcChain.xml\" ContentType=\"application/"
                                        "vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml\"/></Types>");
    parts[3].second.replace("</Relationships>", "<Relationship Id=\"rId4\" Type=\"http://schemas.openxmlformats.org/"
                                                "officeDocument/2006/relationships/calcChain\" "
                                                "Target=\"calcChain.xml\"/></Relationships>");
    parts.append(qMakePair(QStringLiteral("xl/calcChain.xml"),
                           QByteArray("<calcChain " + mainNs + "><c r=\"B1\" i=\"1\"/></calcChain>")));
    const QString source = files.write("formula.xlsx", zipOf(parts));

    Document doc(source);
    QVERIFY(doc.selectSheet(QStringLiteral("Данные")));
    QVERIFY(doc.write("A1", 5));
    QVERIFY(doc.saveAs(files.path("value.xlsx")));
    // After a value-only edit the chain part is still written.
    QVERIFY(unzipped(files.path("value.xlsx")).contains(QStringLiteral("xl/calcChain.xml")));

    QVERIFY(doc.write("B1", 10));
    QVERIFY(doc.saveAs(files.path("formula-replaced.xlsx")));
    const QMap<QString, QByteArray> saved = unzipped(files.path("formula-replaced.xlsx"));
    QVERIFY(!saved.contains(QStringLiteral("xl/calcChain.xml")));
    QVERIFY(!saved.value(QStringLiteral("[Content_Types].xml")).contains("calcChain"));
    QVERIFY(!saved.value(QStringLiteral("xl/_rels/workbook.xml.rels")).contains("calcChain"));
    QVERIFY(saved.value(QStringLiteral("xl/_rels/workbook.xml.rels")).contains("sharedStrings.xml"));
    Document check(files.path("formula-replaced.xlsx"));
    QVERIFY2(check.isLoadPackage(), qPrintable(check.errorString()));
    QVERIFY(check.selectSheet(QStringLiteral("Данные")));
    QCOMPARE(check.read("B1"), QVariant(10.0));
}

void TestXlsxDocument::badInput_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    const QByteArray cell = "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>";
    Parts noSheetPart = workbookParts(cell);
    // Index 4 is sheet1, so the workbook names a sheet whose part is absent.
    noSheetPart.remove(4);
    Parts brokenStyles = workbookParts(cell);
    // A styles relationship points to XML with an unclosed font element.
    brokenStyles[3].second.replace(
        "</Relationships>", "<Relationship Id=\"rId9\" Type=\"http://schemas.openxmlformats.org/"
                            "officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/></Relationships>");
    brokenStyles.append(
        qMakePair(QStringLiteral("xl/styles.xml"), QByteArray("<styleSheet><fonts><font></fonts></styleSheet>")));

    // Each expected text only needs to be part of errorString; badInput also checks that the file
    // path appears in it.
    QTest::newRow("empty file") << QByteArray() << "not an .xlsx workbook";
    QTest::newRow("text file") << QByteArray("Point;Flow\n1;2\n") << "not an .xlsx workbook";
    // 512 bytes in all: an eight-byte header followed by 504 zero bytes.
    QTest::newRow("old binary .xls") << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(504, '\0')
                                     << "old binary spreadsheet (.xls)";
    QTest::newRow("not a zip") << QByteArray("PK\x03\x04 this is no archive") << "not a zip archive";
    QTest::newRow("zip without workbook") << zipOf({{"readme.txt", "hello"}}) << "holds no workbook";
    QTest::newRow("sheet part missing") << zipOf(noSheetPart) << "part of the sheet \"Данные\" is missing";
    QTest::newRow("malformed sheet XML") << zipOf(workbookParts("<row r=\"1\"><c r=\"A1\"><v>1</v></row>"))
                                         << "sheet \"Данные\" (xl/worksheets/sheet1.xml) is damaged";
    // Index 5 is looked up in a table that holds a single string.
    QTest::newRow("shared string out of range")
        << zipOf(workbookParts("<row r=\"1\"><c r=\"B1\" t=\"s\"><v>5</v></c></row>", "<si><t>only</t></si>"))
        << "cell B1 refers to shared string 5, but the workbook has 1";
    QTest::newRow("number that is not") << zipOf(workbookParts("<row r=\"1\"><c r=\"C1\"><v>1,5</v></c></row>"))
                                        << "cell C1 holds \"1,5\", which is not a number";
    QTest::newRow("cell outside its row") << zipOf(workbookParts("<row r=\"1\"><c r=\"A2\"><v>1</v></c></row>"))
                                          << "cell reference \"A2\" in row 1 is not valid";
    QTest::newRow("malformed styles") << zipOf(brokenStyles) << "styles (xl/styles.xml) are damaged";
}

// Whatever the failure, the document must act as empty: no sheets, reads return nothing, writes
// and saves fail, and no output file is created.
void TestXlsxDocument::badInput() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    Files files;
    Document doc(files.write("input.xlsx", bytes));
    QVERIFY(!doc.isLoadPackage());
    QVERIFY2(doc.errorString().contains(expected), qPrintable(doc.errorString()));
    QVERIFY(doc.errorString().contains(files.path("input.xlsx")));
    QVERIFY(doc.sheetNames().isEmpty());
    QVERIFY(!doc.selectSheet(QStringLiteral("Данные")));
    QCOMPARE(doc.read("A1"), QVariant());
    QVERIFY(!doc.cellAt("A1"));
    QVERIFY(!doc.write("A1", 1));
    QVERIFY(!doc.saveAs(files.path("out.xlsx")));
    QVERIFY(!QFile::exists(files.path("out.xlsx")));
}

void TestXlsxDocument::saveFailures() {
    Files files;
    // Loading a path that does not exist fails and says so.
    Document missing(files.path("absent.xlsx"));
    QVERIFY(!missing.isLoadPackage());
    QVERIFY(missing.errorString().contains(QStringLiteral("does not exist")));

    Document doc;
    // A new document has no file to save to, so save() fails; saveAs into a missing folder fails
    // with the path in the error.
    QVERIFY(!doc.save());
    QVERIFY(!doc.saveAs(files.path("no/such/folder/out.xlsx")));
    QVERIFY(doc.errorString().contains(QStringLiteral("no/such/folder/out.xlsx")));
}

// Each row names the part to replace, a pattern, how often to repeat it, the size to pass to
// addRepeated, and the expected error fragment.
void TestXlsxDocument::hostileWorkbooksAreRefused_data() {
    QTest::addColumn<QString>("part");
    QTest::addColumn<QByteArray>("pattern");
    QTest::addColumn<qint64>("repeat");
    QTest::addColumn<qint64>("declared");
    QTest::addColumn<QString>("expected");
    const qint64 gib = qint64(1) << 30;
    const QString sheet = QStringLiteral("xl/worksheets/sheet1.xml");
    // About a megabyte on disk each, unpacking to gigabytes.
    QTest::newRow("1 GiB sheet") << sheet << QByteArray(1024, ' ') << gib / 1024 << qint64(-1)
                                 << "parts unpack to more than 256 MiB";
    // The same 1 GiB sheet, with its size given to addRepeated as 1024.
    QTest::newRow("1 GiB sheet declared as 1 KB")
        << sheet << QByteArray(1024, ' ') << gib / 1024 << qint64(1024) << "cannot be unpacked";
    // The 13-byte pattern repeated 200,000,000 times comes to about 2.6 GB of shared strings.
    QTest::newRow("200 million shared strings")
        << QStringLiteral("xl/sharedStrings.xml") << QByteArray("<si><t/></si>") << qint64(200000000) << qint64(-1)
        << "parts unpack to more than 256 MiB";
    // 1 MiB repeated 100 times gives 100 MiB in one part: below the 256 MiB total in the other
    // rows, but above the 64 MiB per part that the expected message names.
    QTest::newRow("100 MiB sheet") << sheet << QByteArray(1 << 20, ' ') << qint64(100) << qint64(-1)
                                   << "unpacks to more than 64 MiB";
    // An empty pattern selects the nested-styles branch, with repeat as the depth.
    QTest::newRow("styles nested 30000 deep") << QStringLiteral("xl/styles.xml") << QByteArray() << qint64(30000)
                                              << qint64(-1) << "nested more than 256 deep";
    // An empty part selects the branch that adds repeat empty media entries, 10000 on top of the 8
    // regular parts.
    QTest::newRow("more parts than allowed")
        << QString() << QByteArray() << qint64(10000) << qint64(-1) << "more than 10000 parts";
}

void TestXlsxDocument::hostileWorkbooksAreRefused() {
    QFETCH(QString, part);
    QFETCH(QByteArray, pattern);
    QFETCH(qint64, repeat);
    QFETCH(qint64, declared);
    QFETCH(QString, expected);

    // Every variant gets a styles part, so the styles row has a part to replace.
    Parts parts = workbookParts("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>");
    parts[3].second.replace("</Relationships>",
                            "<Relationship Id=\"rId9\" Type=\"http://schemas.openxmlformats.org/"
                            "officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/></Relationships>");
    parts.append({QStringLiteral("xl/styles.xml"), QByteArray("<styleSheet " + mainNs + "/>")});
    ZipForge forge;
    // The part under test is left out here and added below in its oversized form.
    for (const auto& p : qAsConst(parts)) {
        if (p.first != part)
            forge.addStored(p.first.toUtf8(), p.second);
    }
    if (part.isEmpty()) {
        for (qint64 i = 0; i < repeat; ++i)
            forge.addStored("xl/media/" + QByteArray::number(i), QByteArray());
    } else if (pattern.isEmpty()) {
        // 30000 opening <b> tags and then 30000 closing ones nest inside one font element.
        forge.addStored(part.toUtf8(), "<styleSheet " + mainNs + "><fonts><font>" +
                                           QByteArray("<b>").repeated(int(repeat)) +
                                           QByteArray("</b>").repeated(int(repeat)) + "</font></fonts></styleSheet>");
    } else {
        forge.addRepeated(part.toUtf8(), pattern, repeat, declared);
    }
    Files files;
    const QString path = files.write("hostile.xlsx", forge.bytes());
    // The archive must stay under 8 MiB on disk, so any refusal comes from unpacked size or
    // structure, not from the file size.
    QVERIFY(QFileInfo(path).size() < 8 * 1024 * 1024);

    // 512 << 20 is 512 MiB; the cap object stays in place for the whole load.
    const MemoryLimit cap(512 << 20);
    Document doc(path);
    QVERIFY(!doc.isLoadPackage());
    QVERIFY2(doc.errorString().contains(expected), qPrintable(doc.errorString()));
}

QTEST_GUILESS_MAIN(TestXlsxDocument)
#include "tst_xlsxdocument.moc"
