/*
 * Checks, compares and converts to and from JSON one profile's calibration settings; the points
 * are stored as two parallel JSON arrays, V and Q, which setPointsJson pairs again by index.
 */
#include "calibrationsettings.h"

#include "orderedjson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace FlowMeter {

namespace {
const QString keyV = QStringLiteral("V");
const QString keyQ = QStringLiteral("Q");
} // namespace

bool CalibrationSettings::isValid() const
{
    // DN is compared as a number, so 15 fails and 20 passes; an empty point list makes the
    // settings invalid.
    return !m_name.isEmpty() && static_cast<double>(m_dn) >= 20.0 && m_typeEnvironment != UnknownEnvironment
           && m_typePoints != NoPoints && m_measurementTime.isValid() && !m_points.isEmpty();
}

bool CalibrationSettings::operator==(const CalibrationSettings& other) const
{
    return m_name == other.m_name && m_dn == other.m_dn && m_typeEnvironment == other.m_typeEnvironment
           && m_typePoints == other.m_typePoints && m_measurementTime == other.m_measurementTime
           && m_points == other.m_points;
}

QString CalibrationSettings::pointsJson() const
{
    QJsonArray v;
    QJsonArray q;
    for (const Point& p : m_points) {
        v.append(p.first);
        q.append(p.second);
    }
    return indentedJsonObject({{keyV, v}, {keyQ, q}});
}

bool CalibrationSettings::setPointsJson(const QString& json, QString* errorString)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        *errorString = error.errorString();
        return false;
    }
    if (!document.isObject()) {
        *errorString = tr("The points are not a JSON object.");
        return false;
    }
    const QJsonArray v = document.object().value(keyV).toArray();
    const QJsonArray q = document.object().value(keyQ).toArray();
    QVector<Point> points;
    // Points pair up by index up to the shorter array: three V and two Q values give two points;
    // missing keys give no points yet still return true, and elements that are not numbers read as
    // 0.
    for (int i = 0; i < qMin(v.size(), q.size()); ++i)
        points.append({v.at(i).toDouble(), q.at(i).toDouble()});
    m_points = points;
    return true;
}

QString CalibrationSettings::environmentName(int code)
{
    switch (code) {
    case Liquid: return tr("Liquid");
    case Gas: return tr("Gas");
    case Steam: return tr("Steam");
    case Oxygen: return tr("Oxygen");
    case TechnicalFluid: return tr("Technical fluid");
    case UnknownEnvironment: return tr("Unknown environment");
    // Codes from 5 to 254 have no name and give an empty text.
    default: return QString();
    }
}

} // namespace FlowMeter
