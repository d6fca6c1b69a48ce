#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace FlowMeter {

class CalibrationResultData;

// The cell texts of a graduation, from the page's table or from a stored result, in the table's column
// order; what is written to the BIV, saved to a spreadsheet or drawn comes from here.
struct GraduationTable {
    enum Column {
        Point,
        Velocity,
        ReferenceFlow,
        Frequency,
        Deviation,
        Variation,
        Amplitude,
        KFactor,
        Nonlinearity,
        ColumnCount
    };

    QString pointsHeader; // "Points, m/c" or "Points, m³/h"
    QVector<QStringList> rows;
    int mainRow = -1;    // row of the main K-factor, -1 for none
    QString mainKFactor; // its text; empty for none

    bool isEmpty() const { return rows.isEmpty(); }
    QString cell(int row, int column) const { return rows.value(row).value(column); }
    // The number in a cell; false when the cell is missing or its text is not a number.
    bool number(int row, int column, double* value) const;

    // A stored result, its point rows shown as the results tree shows them.
    static GraduationTable fromResult(const CalibrationResultData& result);
    // Text of a value as the table shows the column.
    static QString format(int column, double value);
};

} // namespace FlowMeter
