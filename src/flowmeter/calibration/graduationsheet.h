#pragma once

#include "graduationtable.h"

#include <QCoreApplication>
#include <QVariant>

namespace FlowMeter {

// The calibration spreadsheet (sheet "Данные" of the template): identity in row 2, the points' header in
// A4 and one row per point from row 5, the main point's row filled.
class GraduationSheet {
    Q_DECLARE_TR_FUNCTIONS(GraduationSheet)
public:
    struct Identity {
        QString serialNumber;
        QString dn;
        QString environmentCode;
    };

    static QString sheetName() { return QStringLiteral("Данные"); }
    static QString templatePath();
    // The spreadsheet column (from 1) of a table column.
    static int sheetColumn(int tableColumn);

    // Fills a copy of the template and saves it as `fileName` (atomically); false with the reason.
    static bool save(const QString& templateFile, const QString& fileName, const Identity& identity,
                     const GraduationTable& table, QString* errorString);
    // Rows 5, 6, ... while column A holds a number; cells that are not numbers stay empty. False (and
    // nothing read) when the file cannot be opened or has no sheet "Данные".
    static bool read(const QString& fileName, GraduationTable* table, QString* errorString);
    // Column A, rows 1 to `count`, of the sheet the workbook opens on; invalid where not a number.
    static bool referenceFlows(const QString& fileName, int count, QVector<QVariant>* flows, QString* errorString);
};

} // namespace FlowMeter
