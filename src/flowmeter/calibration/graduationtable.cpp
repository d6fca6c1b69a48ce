/*
 * Converts between numbers and the cell texts of a GraduationTable, and builds a table from a
 * stored CalibrationResultData by matching each of its arrays to a table column.
 */
#include "graduationtable.h"

#include "calibrationresultdata.h"

namespace FlowMeter {

bool GraduationTable::number(int row, int column, double* value) const
{
    bool ok = false;
    const double v = cell(row, column).toDouble(&ok);
    if (ok)
        *value = v;
    return ok;
}

QString GraduationTable::format(int column, double value)
{
    // Decimals per column, in enum order. A K-factor of 123.45678 gives "123.4568" and a
    // nonlinearity of 0.26 gives "0.3". Point uses six significant digits instead, so 12 prints as
    // "12".
    static const int decimals[ColumnCount] = {1, 3, 4, 3, 3, 2, 3, 4, 1};
    if (column == Point)
        return QString::number(value, 'g', 6);
    return QString::number(value, 'f', decimals[column]);
}

GraduationTable GraduationTable::fromResult(const CalibrationResultData& result)
{
    GraduationTable table;
    table.pointsHeader = QStringLiteral("Points,") + result.typePoints();
    // The row count is the length of the FrequencyManual array, and shorter arrays leave their
    // trailing cells empty. When several keys map to one column, the last key that has a value for
    // the row wins.
    const int count = result.values(QStringLiteral("FrequencyManual")).size();
    for (int row = 0; row < count; ++row) {
        QStringList cells;
        for (int column = 0; column < ColumnCount; ++column) {
            QString text;
            for (const QString& k : CalibrationResultData::arrayKeys()) {
                if (CalibrationResultData::tableColumn(k) != column)
                    continue;
                const QVector<double> values = result.values(k);
                if (row < values.size())
                    text = column == Point ? QString::number(values.at(row), 'f', 1) : format(column, values.at(row));
            }
            cells << text;
        }
        table.rows << cells;
    }
    if (result.kFactorIdx().isValid())
        table.mainRow = result.kFactorIdx().toInt();
    if (result.kFactor().isValid())
        table.mainKFactor = QString::number(result.kFactor().toDouble(), 'f', 4);
    return table;
}

} // namespace FlowMeter
