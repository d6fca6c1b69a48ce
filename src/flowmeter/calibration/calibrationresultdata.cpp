/*
 * Turns the cell texts of a graduation table into the stored JSON text of one result, and reads
 * such a text back into per-key number arrays, the main K-factor, its row and the points unit.
 * fromTable takes each array from the column that tableColumn names, so the stored key order and
 * the table's column order differ.
 */
#include "calibrationresultdata.h"

#include "orderedjson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace FlowMeter {

namespace {
const QString keyKFactor = QStringLiteral("K-factor");
const QString keyKFactorIdx = QStringLiteral("K-factorIdx");
const QString keyTypePoints = QStringLiteral("TypePoints");

// Cell texts as single-precision numbers, as the table shows them.
QJsonArray column(const QVector<QStringList>& table, int column)
{
    QJsonArray values;
    for (const QStringList& row : table) {
        bool ok = false;
        // Each text goes through float, so the stored number is the float widened to double, not
        // the double nearest the text; after one skipped cell, an array's index no longer matches
        // the table row.
        const float value = row.value(column).toFloat(&ok);
        if (ok)
            values.append(static_cast<double>(value));
    }
    return values;
}
} // namespace

QStringList CalibrationResultData::arrayKeys()
{
    return {QStringLiteral("Point"),
            QStringLiteral("StreamVelocity"),
            QStringLiteral("FrequencyManual"),
            QStringLiteral("FrequencySKOManual"),
            QStringLiteral("FrequencyCV"),
            QStringLiteral("AmplitudeManual"),
            QStringLiteral("ReferenceFlowManual"),
            QStringLiteral("K-factorManual"),
            QStringLiteral("Nonlinearity")};
}

int CalibrationResultData::tableColumn(const QString& key)
{
    // Keys are listed in table order; a key not listed gives -1, and column() then finds no cell
    // and returns an empty array.
    static const QHash<QString, int> columns = {{QStringLiteral("Point"), 0},
                                                {QStringLiteral("StreamVelocity"), 1},
                                                {QStringLiteral("ReferenceFlowManual"), 2},
                                                {QStringLiteral("FrequencyManual"), 3},
                                                {QStringLiteral("FrequencySKOManual"), 4},
                                                {QStringLiteral("FrequencyCV"), 5},
                                                {QStringLiteral("AmplitudeManual"), 6},
                                                {QStringLiteral("K-factorManual"), 7},
                                                {QStringLiteral("Nonlinearity"), 8}};
    return columns.value(key, -1);
}

QString CalibrationResultData::fromTable(const QVector<QStringList>& table, int mainRow,
                                         const QString& pointsHeader)
{
    QVector<QPair<QString, QJsonValue>> members;
    for (const QString& key : arrayKeys())
        members.append({key, column(table, tableColumn(key))});
    bool ok = false;
    // The main K-factor is read from column 7 of the checked row; a row out of range or a cell
    // that is not a number leaves ok false, and the member is null.
    const float mainK =
        mainRow >= 0 && mainRow < table.size() ? table.at(mainRow).value(7).toFloat(&ok) : 0.0f;
    members.append({keyKFactor, ok ? QJsonValue(static_cast<double>(mainK)) : QJsonValue()});
    members.append(
        {keyKFactorIdx, mainRow >= 0 && mainRow < table.size() ? QJsonValue(mainRow) : QJsonValue()});
    // Keeps the header after its first comma, e.g. "Points, m/c" gives " m/c"; with no comma
    // indexOf is -1 and the whole header is kept.
    members.append({keyTypePoints, pointsHeader.mid(pointsHeader.indexOf(QLatin1Char(',')) + 1)});
    return indentedJsonObject(members);
}

bool CalibrationResultData::parse(const QString& json, QString* errorString)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        *errorString = error.error != QJsonParseError::NoError
                           ? error.errorString()
                           : tr("The calibration result is not a JSON object.");
        return false;
    }
    const QJsonObject object = document.object();
    // Cleared only here, so a failed parse leaves the previous result intact; a key that is
    // missing or not an array gives an empty vector, and elements that are not numbers become 0.
    m_arrays.clear();
    for (const QString& key : arrayKeys()) {
        QVector<double> values;
        for (const QJsonValue& v : object.value(key).toArray())
            values.append(v.toDouble());
        m_arrays.insert(key, values);
    }
    const QJsonValue k = object.value(keyKFactor);
    const QJsonValue idx = object.value(keyKFactorIdx);
    // Only a JSON number counts; null, a string or a missing key leaves the QVariant null.
    m_kFactor = k.isDouble() ? QVariant(k.toDouble()) : QVariant();
    m_kFactorIdx = idx.isDouble() ? QVariant(idx.toInt()) : QVariant();
    m_typePoints = object.value(keyTypePoints).toString();
    return true;
}

} // namespace FlowMeter
