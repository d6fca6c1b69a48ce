/*
 * Tests saving an EEPROM table as an xlsx workbook and reading it back. saveEEPROMSheet writes the
 * workbook. The result is checked with openpyxl, run under /usr/bin/python3 through a helper
 * script from the source tree that dumps the cell values and styles as JSON. readEEPROMSheet reads
 * cells back into a grid of a requested size. smallSheet gives the 3×2 table with row and column
 * headers used by each write test.
 */
#include "testenv.h"

#include <flowmeter/eeprom/eepromspreadsheet.h>
#include <xlsx/document.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace FlowMeter;

namespace {
// What openpyxl (Debian's interpreter) reads from a workbook.
QJsonObject openpyxlDump(const QString& path)
{
    // Runs the helper's dump command and parses its output as JSON; a failure only logs a warning,
    // so the callers fail on missing values rather than here.
    QProcess process;
    process.start(
        QStringLiteral("/usr/bin/python3"),
        {TestEnv::sourceDir() + QStringLiteral("/tests/xlsx/openpyxl_helper.py"), QStringLiteral("dump"), path});
    // Waits up to two minutes for the interpreter.
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        qWarning("openpyxl failed: %s", process.readAllStandardError().constData());
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

EEPROMSheet smallSheet()
{
    EEPROMSheet sheet;
    sheet.columnHeaders = QStringList{QStringLiteral("00"), QStringLiteral("02")};
    sheet.rowHeaders = QStringList{QStringLiteral("0"), QStringLiteral("4"), QStringLiteral("8")};
    // Headers go above and beside the cells, so the three rows of two cells land in B2:C4, with
    // column headers in row 1 and row headers in column A.
    sheet.cells = {{QStringLiteral("2E71"), QStringLiteral("2")},
                   {QStringLiteral("5"), QStringLiteral("FFFF")},
                   {QStringLiteral("A"), QStringLiteral("0")}};
    return sheet;
}
} // namespace

class TestEEPROMSpreadsheet : public QObject {
    Q_OBJECT
private slots:
    void openpyxlReadsTheLayoutAndFormats()
    {
        QTemporaryDir dir;
        // The file name contains a non-Latin character, so the save must handle such a path.
        const QString path = dir.filePath(QStringLiteral("DN50_190001_В_D20260101_120000.xlsx"));
        QString error;
        QVERIFY2(saveEEPROMSheet(path, smallSheet(), &error), qPrintable(error));
        const QJsonObject dump = openpyxlDump(path);
        QVERIFY(dump.value(QStringLiteral("sheets")).toArray().contains(QStringLiteral("EEPROM")));
        const QJsonObject cells = dump.value(QStringLiteral("data"))
                                      .toObject()
                                      .value(QStringLiteral("EEPROM"))
                                      .toObject()
                                      .value(QStringLiteral("cells"))
                                      .toObject();
        // Row 1 and column A hold the 5 headers and B2:C4 the 6 values, 11 cells in all; A1 stays
        // empty and is absent from the dump.
        const QMap<QString, QString> expected = {{"B1", "00"},   {"C1", "02"},   {"A2", "0"}, {"A3", "4"},
                                                 {"A4", "8"},    {"B2", "2E71"}, {"C2", "2"}, {"B3", "5"},
                                                 {"C3", "FFFF"}, {"B4", "A"},    {"C4", "0"}};
        QCOMPARE(cells.size(), expected.size());
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            const QJsonObject cell = cells.value(it.key()).toObject();
            QCOMPARE(cell.value(QStringLiteral("value")).toString(), it.value());
            const QJsonObject style = cell.value(QStringLiteral("style")).toObject();
            QVERIFY(style.value(QStringLiteral("bold")).toBool());
            QCOMPARE(style.value(QStringLiteral("h")).toString(), QStringLiteral("center"));
            // The first entry of the border array is read as the left border.
            const QJsonArray left = style.value(QStringLiteral("border")).toArray().at(0).toArray();
            QCOMPARE(left.at(0).toString(), QStringLiteral("thin"));
            // Header cells are those in column A or row 1; they have a solid fill, while data
            // cells have none.
            const bool header = it.key().startsWith(QLatin1Char('A')) || it.key().endsWith(QLatin1Char('1'));
            QCOMPARE(style.value(QStringLiteral("fill")).toArray().at(0).toString(),
                     header ? QStringLiteral("solid") : QString());
        }
    }
    // Excel and LibreOffice open a workbook on its active sheet: it must be the table, with no empty sheet before it.
    void workbookHoldsOnlyTheTableSheet()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("table.xlsx"));
        QVERIFY(saveEEPROMSheet(path, smallSheet(), nullptr));
        QProcess process;
        process.start(QStringLiteral("/usr/bin/python3"),
                      {QStringLiteral("-c"),
                       QStringLiteral("import sys, openpyxl\n"
                                      "wb = openpyxl.load_workbook(sys.argv[1])\n"
                                      "print(','.join(wb.sheetnames) + ';' + wb.active.title)"),
                       path});
        QVERIFY(process.waitForFinished(120000));
        QCOMPARE(process.exitCode(), 0);
        // The script prints the sheet names joined by commas, then the active sheet: a single
        // sheet named EEPROM, which is also active.
        QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()).trimmed(), QStringLiteral("EEPROM;EEPROM"));
    }
    void readBackAndMissingCells()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("table.xlsx"));
        QVERIFY(saveEEPROMSheet(path, smallSheet(), nullptr));
        QVector<QVector<QString>> cells;
        // Four rows are asked for but only three were written; the missing row comes back as empty
        // strings, not as a failure.
        QVERIFY(readEEPROMSheet(path, 4, 2, &cells));
        QCOMPARE(cells.size(), 4);
        // Reading starts after the headers, at B2.
        QCOMPARE(cells.at(0), (QVector<QString>{QStringLiteral("2E71"), QStringLiteral("2")}));
        QCOMPARE(cells.at(2), (QVector<QString>{QStringLiteral("A"), QStringLiteral("0")}));
        QCOMPARE(cells.at(3), (QVector<QString>{QString(), QString()}));
    }
    void workbookWithoutTheSheetIsRefused()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("other.xlsx"));
        QXlsx::Document document;
        // A default workbook holding a value but no EEPROM sheet.
        QVERIFY(document.write(2, 2, QStringLiteral("1")));
        QVERIFY(document.saveAs(path));
        QVector<QVector<QString>> cells;
        // A workbook without the sheet and a file that does not exist both give false.
        QVERIFY(!readEEPROMSheet(path, 2, 2, &cells));
        QVERIFY(!readEEPROMSheet(dir.filePath(QStringLiteral("missing.xlsx")), 2, 2, &cells));
    }
};

QTEST_GUILESS_MAIN(TestEEPROMSpreadsheet)
#include "tst_eepromspreadsheet.moc"
