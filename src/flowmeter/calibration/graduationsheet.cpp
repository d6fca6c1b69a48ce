/*
 * Maps a GraduationTable to and from the calibration workbook through QXlsx. save loads the
 * template, selects the data sheet, writes the identity cells, the points header and one sheet row
 * per table row, then saves the result under a new name. read walks the same rows back into cell
 * texts, and referenceFlows pulls a bare column of numbers. Both directions place columns through
 * sheetColumn, so the sheet's column order is set in that one table.
 */
#include "graduationsheet.h"

#include <core/icore.h>
#include <xlsx/cell.h>
#include <xlsx/document.h>
#include <xlsx/format.h>

#include <QColor>

namespace FlowMeter {

namespace {
// Sheet row of table row 0, so table row 3 lands on sheet row 8.
const int FirstPointRow = 5;
const QColor mainPointColor(255, 202, 143);

// Only a cell that QXlsx reads back as a double counts. Text that merely looks numeric, or an
// empty cell, gives false and leaves *value as it was.
bool numberAt(const QXlsx::Document& document, int row, int column, double* value)
{
    const QVariant cell = document.read(row, column);
    if (cell.type() != QVariant::Double)
        return false;
    *value = cell.toDouble();
    return true;
}

// Keeps whatever format the template cell already has, so its borders and number format stay, and
// only adds the main point's solid fill.
QXlsx::Format mainPointFormat(const QXlsx::Document& document, int row, int column)
{
    const QXlsx::Cell* cell = document.cellAt(row, column);
    QXlsx::Format format = cell ? cell->format() : QXlsx::Format();
    format.setFillPattern(QXlsx::Format::PatternSolid);
    format.setPatternBackgroundColor(mainPointColor);
    return format;
}

// Empty or non-numeric text writes nothing and still counts as success, so a blank cell never
// aborts save. Values pass through float, so about seven significant digits reach the sheet.
bool writeNumber(QXlsx::Document& document, int row, int column, const QString& text, bool highlight)
{
    bool ok = false;
    const float value = text.toFloat(&ok);
    if (!ok)
        return true;
    return document.write(row, column, value, highlight ? mainPointFormat(document, row, column) : QXlsx::Format());
}
} // namespace

QString GraduationSheet::templatePath()
{
    return Core::ICore::settingsPath() +
           QStringLiteral("/TV19Vort_Config/configmodules/flowmeter/calibration/templateCalibrationResult.xlsx");
}

int GraduationSheet::sheetColumn(int tableColumn)
{
    // Table columns 0 to 5 keep their place. Amplitude (table 6) goes to sheet column 9, K-factor
    // (7) to column 7 and Nonlinearity (8) to column 8. A column outside the enum gives -1.
    static const int columns[GraduationTable::ColumnCount] = {1, 2, 3, 4, 5, 6, 9, 7, 8};
    return tableColumn >= 0 && tableColumn < GraduationTable::ColumnCount ? columns[tableColumn] : -1;
}

bool GraduationSheet::save(const QString& templateFile, const QString& fileName, const Identity& identity,
                           const GraduationTable& table, QString* errorString)
{
    QXlsx::Document document(templateFile);
    if (!document.isLoadPackage()) {
        *errorString = document.errorString();
        return false;
    }
    if (!document.selectSheet(sheetName())) {
        *errorString = tr("The template %1 has no sheet \"%2\".").arg(templateFile, sheetName());
        return false;
    }
    // The && chain, and the ok test in both loops below, stop at the first failed write, so
    // errorString reports that write's error.
    bool ok = document.write(QStringLiteral("A2"), identity.serialNumber) &&
              document.write(QStringLiteral("C2"), identity.dn) &&
              document.write(QStringLiteral("D2"), identity.environmentCode) &&
              document.write(QStringLiteral("A4"), table.pointsHeader);
    bool hasK = false;
    const float mainK = table.mainKFactor.toFloat(&hasK);
    // The main K-factor goes to row 2, column 9 with the main point's fill. Empty or non-numeric
    // text leaves that cell as the template has it.
    if (hasK)
        ok = ok && document.write(2, 9, mainK, mainPointFormat(document, 2, 9));
    for (int row = 0; ok && row < table.rows.size(); ++row) {
        for (int column = 0; ok && column < GraduationTable::ColumnCount; ++column)
            ok = writeNumber(document, FirstPointRow + row, sheetColumn(column), table.cell(row, column),
                             row == table.mainRow);
    }
    if (!ok) {
        *errorString = document.errorString();
        return false;
    }
    if (!document.saveAs(fileName)) {
        *errorString = document.errorString();
        return false;
    }
    return true;
}

bool GraduationSheet::read(const QString& fileName, GraduationTable* table, QString* errorString)
{
    QXlsx::Document document(fileName);
    if (!document.isLoadPackage()) {
        *errorString = document.errorString();
        return false;
    }
    if (!document.selectSheet(sheetName())) {
        *errorString = tr("The file %1 has no sheet \"%2\".").arg(fileName, sheetName());
        return false;
    }
    GraduationTable result;
    result.pointsHeader = document.read(QStringLiteral("A4")).toString();
    double point = 0;
    // Reading stops at the first row whose column A is not a number, so a gap ends the table.
    // mainRow and mainKFactor are not read, so the returned table has no main point.
    for (int row = FirstPointRow; numberAt(document, row, 1, &point); ++row) {
        QStringList cells;
        for (int column = 0; column < GraduationTable::ColumnCount; ++column) {
            double value = 0;
            // The point is the column-A value already read by the loop test, written with one
            // decimal.
            if (column == GraduationTable::Point)
                cells << QString::number(point, 'f', 1);
            else
                cells << (numberAt(document, row, sheetColumn(column), &value) ? GraduationTable::format(column, value)
                                                                               : QString());
        }
        result.rows << cells;
    }
    *table = result;
    return true;
}

bool GraduationSheet::referenceFlows(const QString& fileName, int count, QVector<QVariant>* flows, QString* errorString)
{
    QXlsx::Document document(fileName);
    if (!document.isLoadPackage()) {
        *errorString = document.errorString();
        return false;
    }
    // No sheet is selected, so the sheet the workbook opens on is read. Sheet row r+1 fills entry
    // r, and a non-numeric cell gives an invalid QVariant, so entries stay aligned with table
    // rows. A count of 0 gives an empty vector.
    flows->clear();
    for (int row = 1; row <= count; ++row) {
        double value = 0;
        flows->append(numberAt(document, row, 1, &value) ? QVariant(value) : QVariant());
    }
    return true;
}

} // namespace FlowMeter
