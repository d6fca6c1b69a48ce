/*
 * Checks that workbooks pass between QXlsx and openpyxl both ways, by running a Python helper
 * script and comparing the JSON it prints. One direction saves a styled workbook with Document and
 * inspects the helper's dump of values and styles. The other loads a helper-made file and reads it
 * back. A template test fills real templates and demands that everything not written survives
 * byte- or style-identical. Every file goes into the temporary directory m_dir, and initTestCase
 * must confirm the interpreter, script and directory before the other slots run.
 */
#include <xlsx/cellreference.h>
#include <xlsx/document.h>

#include <testenv.h>

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using namespace QXlsx;

namespace {

// Relative to TestEnv::sourceDir(), which is prepended where the data row is added.
const QString calibrationTemplate = QStringLiteral(
    "/data/TV19Vort_Config/configmodules/flowmeter/calibration/templateCalibrationResult.xlsx");
const QString dataSheet = QStringLiteral("Данные");

// Runs the openpyxl helper with Debian's interpreter and returns what it printed.
QByteArray helper(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("/usr/bin/python3"),
                  QStringList{TestEnv::sourceDir() + QStringLiteral("/tests/xlsx/openpyxl_helper.py")} +
                      arguments);
    // Waits at most 120000 ms, two minutes; a process that never started also lands here.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        qWarning("openpyxl helper %s failed: %s", qPrintable(arguments.join(' ')),
                 process.readAllStandardError().constData());
    return process.readAllStandardOutput();
}

// Invalid or empty output gives an empty object, because a null QJsonDocument yields one.
QJsonObject helperJson(const QStringList& arguments) {
    return QJsonDocument::fromJson(helper(arguments)).object();
}

// Walks dump → data → sheet → cells, and yields an empty object wherever a level is absent.
QJsonObject cellsOf(const QJsonObject& dump, const QString& sheet) {
    return dump[QStringLiteral("data")]
        .toObject()
        .value(sheet)
        .toObject()
        .value(QStringLiteral("cells"))
        .toObject();
}

QJsonObject styleOf(const QJsonObject& cells, const QString& cell) {
    return cells[cell].toObject().value(QStringLiteral("style")).toObject();
}

// The dump reports a border as four [style, color] pairs, so a uniform thin border is four copies
// of one pair.
QJsonArray box(const QString& color) {
    const QJsonArray side{QStringLiteral("thin"), color};
    return QJsonArray{side, side, side, side};
}

// SHA-256 of the whole file content, used to prove the template was left untouched.
QByteArray fileHash(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

} // namespace

class TestXlsxInterop : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void writtenReadByOpenpyxl();
    void openpyxlReadByUs();
    void templateKeepsWhatWasNotWritten_data();
    void templateKeepsWhatWasNotWritten();

private:
    QTemporaryDir m_dir;
};

void TestXlsxInterop::initTestCase() {
    QVERIFY2(QFile::exists(QStringLiteral("/usr/bin/python3")), "Debian's python3 with openpyxl is needed");
    QVERIFY2(QFile::exists(TestEnv::sourceDir() + QStringLiteral("/tests/xlsx/openpyxl_helper.py")),
             "run through ctest, which sets TV_SOURCE_DIR");
    QVERIFY(m_dir.isValid());
}

void TestXlsxInterop::writtenReadByOpenpyxl() {
    Format header;
    header.setFontBold(true);
    header.setHorizontalAlignment(Format::AlignHCenter);
    header.setVerticalAlignment(Format::AlignVCenter);
    header.setBorderStyle(Format::BorderThin);
    header.setBorderColor(Qt::black);
    // Copied before the fill is set, so B2 carries the header's font, alignment and border but no
    // fill.
    Format data = header;
    // openpyxl reports ARGB: alpha 150 = 0x96, then 178, 255, 170 give "96B2FFAA".
    header.setPatternBackgroundColor(QColor(178, 255, 170, 150));
    Format decimals;
    decimals.setNumberFormat(QStringLiteral("0.000"));
    decimals.setHorizontalAlignment(Format::AlignRight);
    decimals.setVerticalAlignment(Format::AlignTop);

    Document doc;
    QVERIFY(doc.addSheet(QStringLiteral("EEPROM")));
    QVERIFY(doc.write(1, 2, QStringLiteral("Value"), header));
    QVERIFY(doc.write(2, 1, QStringLiteral("0x0010"), header));
    QVERIFY(doc.write(2, 2, QStringLiteral("Уставка"), data));
    QVERIFY(doc.addSheet(dataSheet));
    // Rows 1–4 stay empty, so the dump must still find cells that start at row 5.
    QVERIFY(doc.write("A5", 0.25f, decimals));
    QVERIFY(doc.write("B5", -1234.5678));
    QVERIFY(doc.write("C5", 7));
    QVERIFY(doc.write("D5", true));
    QVERIFY(doc.write("E5", QStringLiteral("a < b & \"c\"")));
    const QString path = m_dir.filePath(QStringLiteral("ours.xlsx"));
    QVERIFY(doc.saveAs(path));

    const QJsonObject dump = helperJson({QStringLiteral("dump"), path});
    // A new Document already holds Sheet1, and addSheet appends after it.
    QCOMPARE(dump[QStringLiteral("sheets")].toArray(),
             (QJsonArray{QStringLiteral("Sheet1"), QStringLiteral("EEPROM"), dataSheet}));
    const QJsonObject eeprom = cellsOf(dump, QStringLiteral("EEPROM"));
    QCOMPARE(eeprom[QStringLiteral("B1")].toObject().value(QStringLiteral("value")).toString(),
             QStringLiteral("Value"));
    QCOMPARE(eeprom[QStringLiteral("B2")].toObject().value(QStringLiteral("value")).toString(),
             QStringLiteral("Уставка"));
    for (const QString& cell : {QStringLiteral("B1"), QStringLiteral("A2"), QStringLiteral("B2")}) {
        const QJsonObject style = styleOf(eeprom, cell);
        QVERIFY(style[QStringLiteral("bold")].toBool());
        QCOMPARE(style[QStringLiteral("h")].toString(), QStringLiteral("center"));
        QCOMPARE(style[QStringLiteral("v")].toString(), QStringLiteral("center"));
        QCOMPARE(style[QStringLiteral("border")].toArray(), box(QStringLiteral("FF000000")));
        // Only B2 was written with the fill-less copy, so its fill pattern and color are both
        // null.
        const QJsonArray fill = cell == QLatin1String("B2")
                                    ? QJsonArray{QJsonValue::Null, QJsonValue::Null}
                                    : QJsonArray{QStringLiteral("solid"), QStringLiteral("96B2FFAA")};
        QCOMPARE(style[QStringLiteral("fill")].toArray(), fill);
    }
    const QJsonObject values = cellsOf(dump, dataSheet);
    const auto value = [&](const char* cell) {
        return values.value(QLatin1String(cell)).toObject().value(QStringLiteral("value"));
    };
    QCOMPARE(value("A5").toDouble(), 0.25);
    QCOMPARE(value("B5").toDouble(), -1234.5678);
    QCOMPARE(value("C5").toDouble(), 7.0);
    QCOMPARE(value("D5"), QJsonValue(true));
    QCOMPARE(value("E5").toString(), QStringLiteral("a < b & \"c\""));
    const QJsonObject a5 = styleOf(values, QStringLiteral("A5"));
    QCOMPARE(a5[QStringLiteral("numFmt")].toString(), QStringLiteral("0.000"));
    QCOMPARE(a5[QStringLiteral("h")].toString(), QStringLiteral("right"));
    QCOMPARE(a5[QStringLiteral("v")].toString(), QStringLiteral("top"));
    // A5 used a fresh Format, so none of the header's bold may leak into it.
    QVERIFY(!a5[QStringLiteral("bold")].toBool());
}

void TestXlsxInterop::openpyxlReadByUs() {
    const QString path = m_dir.filePath(QStringLiteral("theirs.xlsx"));
    // The helper's output goes unchecked here; a failed run shows up as the load failure below.
    helper({QStringLiteral("make-values"), path});
    Document doc(path);
    QVERIFY2(doc.isLoadPackage(), qPrintable(doc.errorString()));
    // Order and the active sheet come from the file the helper wrote.
    QCOMPARE(doc.sheetNames(), (QStringList{dataSheet, QStringLiteral("EEPROM")}));
    QCOMPARE(doc.currentSheetName(), dataSheet);
    QCOMPARE(doc.read("A1"), QVariant(1.5));
    QCOMPARE(doc.read("B1"), QVariant(-2.0));
    QCOMPARE(doc.read("C1"), QVariant(1e-7));
    QCOMPARE(doc.read("D1"), QVariant(123456789.125));
    QCOMPARE(doc.read("A2"), QVariant(QStringLiteral("текст")));
    QCOMPARE(doc.read("B2"), QVariant(QStringLiteral("a & <b> \"c\"")));
    // Row/column overloads: (2, 3) is C2 and (2, 4) is D2.
    QCOMPARE(doc.read(2, 3), QVariant(true));
    QCOMPARE(doc.read(2, 4), QVariant(false));
    QCOMPARE(doc.read("A3"), QVariant(QStringLiteral("текст")));

    const Format bold = doc.cellAt("A5")->format();
    QVERIFY(bold.fontBold());
    QCOMPARE(bold.fillPattern(), Format::PatternSolid);
    QCOMPARE(bold.patternBackgroundColor(), QColor(0, 255, 0));
    QCOMPARE(bold.borderStyle(), Format::BorderThin);
    QCOMPARE(bold.borderColor(), QColor(255, 0, 0));
    QCOMPARE(bold.horizontalAlignment(), Format::AlignRight);
    QCOMPARE(bold.verticalAlignment(), Format::AlignTop);
    QCOMPARE(doc.cellAt("B5")->format().numberFormat(), QStringLiteral("0.00"));
    QVERIFY(!doc.cellAt("B5")->format().fontBold());
    // C5 has a fill but no value, so the cell exists while its value is an invalid QVariant.
    QCOMPARE(doc.cellAt("C5")->value(), QVariant());
    QCOMPARE(doc.cellAt("C5")->format().patternBackgroundColor(), QColor(0, 0, 255));

    QVERIFY(doc.selectSheet(QStringLiteral("EEPROM")));
    QCOMPARE(doc.read("B2"), QVariant(7.0));
}

void TestXlsxInterop::templateKeepsWhatWasNotWritten_data() {
    QTest::addColumn<QString>("source");
    const QString made = m_dir.filePath(QStringLiteral("made-template.xlsx"));
    helper({QStringLiteral("make-template"), made});
    // Each row feeds the same slot, which runs once per source.
    QTest::newRow("formatted template with an image") << made;
    QTest::newRow("calibration template") << TestEnv::sourceDir() + calibrationTemplate;
}

// Fills a template the way the calibration export does: device data in row 2, the unit header,
// then point rows that take over the template's formats, the main point's row and the main
// K-factor with an added fill.
void TestXlsxInterop::templateKeepsWhatWasNotWritten() {
    QFETCH(QString, source);
    QVERIFY(QFile::exists(source));
    const QString templatePath = m_dir.filePath(QStringLiteral("template.xlsx"));
    const QString output = m_dir.filePath(QStringLiteral("DN50_190001_В_D20240301_120000.xlsx"));
    // QFile::copy refuses an existing destination, and this slot runs once per data row.
    QFile::remove(templatePath);
    QVERIFY(QFile::copy(source, templatePath));
    const QByteArray templateHash = fileHash(templatePath);

    Document doc(templatePath);
    QVERIFY2(doc.isLoadPackage(), qPrintable(doc.errorString()));
    QVERIFY(doc.selectSheet(dataSheet));
    const QColor mainPoint(255, 202, 143);
    QMap<QString, QVariant> written;
    // Starts from the template cell's own format, so a written cell keeps its style and
    // highlighting only adds a fill. The value is also recorded under its A1 name, e.g. (2, 9)
    // becomes "I2".
    const auto put = [&](int row, int column, const QVariant& value, bool highlight) {
        const Cell* cell = doc.cellAt(row, column);
        Format format = cell ? cell->format() : Format();
        if (highlight)
            format.setPatternBackgroundColor(mainPoint);
        QVERIFY(doc.write(row, column, value, format));
        written.insert(CellReference(row, column).toString(), value);
    };
    put(2, 1, QStringLiteral("190001"), false);
    put(2, 3, QStringLiteral("50"), false);
    put(2, 4, QStringLiteral("В"), false);
    put(4, 1, QStringLiteral("Points, m³/h"), false);
    // The main K-factor lands in I2 and is highlighted.
    put(2, 9, 10.2345f, true);
    const int points = 5;
    const int main = 2;
    for (int i = 0; i < points; ++i) {
        for (int column = 1; column <= 9; ++column)
            put(5 + i, column, float((i + 1) * 10 + column * 0.125), i == main);
    }
    QVERIFY2(doc.saveAs(output), qPrintable(doc.errorString()));
    // Saving under another name must leave the loaded template file unchanged.
    QCOMPARE(fileHash(templatePath), templateHash);

    const QJsonObject before = helperJson({QStringLiteral("dump"), templatePath});
    const QJsonObject after = helperJson({QStringLiteral("dump"), output});
    QVERIFY(!before.isEmpty() && !after.isEmpty());
    QCOMPARE(after[QStringLiteral("sheets")], before[QStringLiteral("sheets")]);
    QCOMPARE(after[QStringLiteral("names")], before[QStringLiteral("names")]);
    const QJsonObject sheetsBefore = before[QStringLiteral("data")].toObject();
    const QJsonObject sheetsAfter = after[QStringLiteral("data")].toObject();
    // Each sheet's entry is split into its cells and the rest, and the rest must match exactly.
    for (const QString& sheet : sheetsBefore.keys()) {
        QJsonObject layoutBefore = sheetsBefore[sheet].toObject();
        QJsonObject layoutAfter = sheetsAfter[sheet].toObject();
        const QJsonObject cellsBefore = layoutBefore.take(QStringLiteral("cells")).toObject();
        const QJsonObject cellsAfter = layoutAfter.take(QStringLiteral("cells")).toObject();
        // Merged ranges, widths, heights, frozen panes and print area.
        QCOMPARE(layoutAfter, layoutBefore);
        for (const QString& cell : cellsBefore.keys()) {
            // Every cell on other sheets, and every unwritten cell on the data sheet, must come
            // through identical.
            if (sheet != dataSheet || !written.contains(cell))
                QVERIFY2(cellsAfter[cell] == cellsBefore[cell], qPrintable(sheet + QLatin1Char('!') + cell));
        }
    }

    const QJsonObject cellsBefore = cellsOf(before, dataSheet);
    const QJsonObject cellsAfter = cellsOf(after, dataSheet);
    // Each written cell is checked for value and style against the template.
    for (auto it = written.cbegin(); it != written.cend(); ++it) {
        const QJsonObject cell = cellsAfter[it.key()].toObject();
        if (it.value().type() == QVariant::String)
            QCOMPARE(cell[QStringLiteral("value")].toString(), it.value().toString());
        else
            // Floats are stored in their short decimal form, 10.2345f as 10.2345.
            QCOMPARE(cell[QStringLiteral("value")].toDouble(),
                     QString::number(it.value().toDouble(), 'g', 7).toDouble());
        QJsonObject style = cell[QStringLiteral("style")].toObject();
        QJsonObject templateStyle = styleOf(cellsBefore, it.key());
        // Highlighted cells are I2 and row 5 + main = 7.
        const bool highlighted = it.key() == QLatin1String("I2") || CellReference(it.key()).row() == 5 + main;
        const QJsonValue fill =
            highlighted ? QJsonValue(QJsonArray{QStringLiteral("solid"), QStringLiteral("FFFFCA8F")})
                        : templateStyle.value(QStringLiteral("fill"));
        QCOMPARE(style.take(QStringLiteral("fill")), fill);
        // Fill is compared above, so it is dropped from both sides before comparing the rest of
        // the style.
        templateStyle.remove(QStringLiteral("fill"));
        // Cells absent from the template have no style to compare, so only their fill is checked.
        if (cellsBefore.contains(it.key()))
            QVERIFY2(style == templateStyle, qPrintable(it.key()));
    }

    // Compares the two zip packages entry by entry: none may be added or removed, and only the
    // style sheet and the first worksheet may change.
    const QJsonObject diff = helperJson({QStringLiteral("zipdiff"), templatePath, output});
    QCOMPARE(diff[QStringLiteral("onlyFirst")].toArray(), QJsonArray());
    QCOMPARE(diff[QStringLiteral("onlySecond")].toArray(), QJsonArray());
    QCOMPARE(diff[QStringLiteral("bad")].toArray(), (QJsonArray{QJsonValue::Null, QJsonValue::Null}));
    QCOMPARE(diff[QStringLiteral("changed")].toArray(),
             (QJsonArray{QStringLiteral("xl/styles.xml"), QStringLiteral("xl/worksheets/sheet1.xml")}));
}

// Runs the slots under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestXlsxInterop)
#include "tst_xlsxinterop.moc"
