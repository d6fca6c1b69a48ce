/*
 * Saves the register table into an xlsx workbook and reads it back, through QXlsx, on the single
 * sheet named by kSheet. saveEEPROMSheet writes column headers along row 1 and row headers down
 * column 1, then puts the table's cells one row and one column further on. readEEPROMSheet reads
 * back a grid of the size the caller asks for, from that same offset, as strings.
 */
#include "eepromspreadsheet.h"

#include <xlsx/document.h>
#include <xlsx/format.h>

#include <QColor>

namespace FlowMeter {
namespace {

const QString kSheet = QStringLiteral("EEPROM");

// Every cell is bold, centred and thinly bordered. Only header cells also get vertical centring
// and a solid translucent fill.
QXlsx::Format cellFormat(bool header)
{
    QXlsx::Format format;
    format.setFontBold(true);
    format.setHorizontalAlignment(QXlsx::Format::AlignHCenter);
    format.setBorderStyle(QXlsx::Format::BorderThin);
    format.setBorderColor(Qt::black);
    if (header) {
        format.setVerticalAlignment(QXlsx::Format::AlignVCenter);
        format.setFillPattern(QXlsx::Format::PatternSolid);
        format.setPatternBackgroundColor(QColor(178, 255, 170, 150));
    }
    return format;
}

} // namespace

bool saveEEPROMSheet(const QString& path, const EEPROMSheet& sheet, QString* error)
{
    // The table's sheet is the only one, so a spreadsheet program opens the workbook on it.
    const std::unique_ptr<QXlsx::Document> workbook = QXlsx::Document::withSheet(kSheet);
    QXlsx::Document& document = *workbook;
    bool ok = true;
    const QXlsx::Format header = cellFormat(true);
    const QXlsx::Format data = cellFormat(false);
    // QXlsx counts rows and columns from 1. The ok test in each loop condition stops at the first
    // write that fails and skips every later one.
    for (int c = 0; ok && c < sheet.columnHeaders.size(); ++c)
        ok = document.write(1, c + 2, sheet.columnHeaders.at(c), header);
    for (int r = 0; ok && r < sheet.rowHeaders.size(); ++r)
        ok = document.write(r + 2, 1, sheet.rowHeaders.at(r), header);
    for (int r = 0; ok && r < sheet.cells.size(); ++r) {
        for (int c = 0; ok && c < sheet.cells.at(r).size(); ++c)
            ok = document.write(r + 2, c + 2, sheet.cells.at(r).at(c), data);
    }
    // The workbook is saved only when every write succeeded. Either failure leaves error with the
    // document's own error text.
    ok = ok && document.saveAs(path);
    if (!ok && error)
        *error = document.errorString();
    return ok;
}

bool readEEPROMSheet(const QString& path, int rows, int columns, QVector<QVector<QString>>* cells)
{
    QXlsx::Document document(path);
    // isLoadPackage is false when the file could not be opened as a workbook.
    if (!document.isLoadPackage() || !document.selectSheet(kSheet))
        return false;
    // The output is cleared first, so it holds exactly rows × columns entries from this read. A
    // cell the sheet lacks reads as an invalid QVariant and becomes an empty string.
    cells->clear();
    for (int r = 0; r < rows; ++r) {
        QVector<QString> row;
        for (int c = 0; c < columns; ++c) {
            const QVariant value = document.read(r + 2, c + 2);
            row.append(value.isValid() ? value.toString() : QString());
        }
        cells->append(row);
    }
    return true;
}

} // namespace FlowMeter
