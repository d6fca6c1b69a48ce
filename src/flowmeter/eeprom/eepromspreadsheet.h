#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace FlowMeter {

// The register table as a spreadsheet: sheet "EEPROM", column headers from B1, row headers from A2,
// cell (r, c) of the table at row r + 2, column c + 2 (no widgets).
struct EEPROMSheet {
    QStringList columnHeaders;
    QStringList rowHeaders;
    QVector<QVector<QString>> cells;
};

// Writes the sheet into a new workbook at path (atomically); false with error set when it fails.
bool saveEEPROMSheet(const QString& path, const EEPROMSheet& sheet, QString* error);
// Reads rows × columns cells of the sheet "EEPROM"; cells missing from it come back empty.
// False when the workbook cannot be opened or has no such sheet.
bool readEEPROMSheet(const QString& path, int rows, int columns, QVector<QVector<QString>>* cells);

} // namespace FlowMeter
