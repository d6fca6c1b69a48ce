#pragma once

#include <QCoreApplication>
#include <QHash>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace FlowMeter {

// The stored record of one graduation run (the `data` column of "calibrationResult"): one array per
// graduation-table column, the main K-factor and its row, and the unit of the points.
class CalibrationResultData {
    Q_DECLARE_TR_FUNCTIONS(CalibrationResultData)
public:
    // Array keys in stored order.
    static QStringList arrayKeys();
    // The graduation-table column an array is taken from (column 7 is the K-factor button's text).
    static int tableColumn(const QString& key);

    // The stored text for the cell texts of a graduation table (`table[row][column]`, nine columns).
    // `mainRow` is the row whose K-factor button is checked, -1 for none; a missing cell or one that is
    // not a number adds no element, so arrays may be shorter than the table.
    static QString fromTable(const QVector<QStringList>& table, int mainRow, const QString& pointsHeader);

    // Reads a stored text; false with the parser's message when it is not a JSON object.
    bool parse(const QString& json, QString* errorString);
    QVector<double> values(const QString& key) const { return m_arrays.value(key); }
    // Null when no main point was chosen.
    QVariant kFactor() const { return m_kFactor; }
    QVariant kFactorIdx() const { return m_kFactorIdx; }
    // " m/c" or " m³/h": the points header after its first comma.
    QString typePoints() const { return m_typePoints; }

private:
    QHash<QString, QVector<double>> m_arrays;
    QVariant m_kFactor;
    QVariant m_kFactorIdx;
    QString m_typePoints;
};

} // namespace FlowMeter
