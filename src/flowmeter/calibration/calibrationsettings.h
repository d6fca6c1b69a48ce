#pragma once

#include <QCoreApplication>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <QTime>
#include <QVector>

namespace FlowMeter {

// The calibration settings of one profile: what the graduation measures and how long.
class CalibrationSettings {
    Q_DECLARE_TR_FUNCTIONS(CalibrationSettings)
public:
    enum Environment {
        Liquid = 0,
        Gas = 1,
        Steam = 2,
        Oxygen = 3,
        TechnicalFluid = 4,
        UnknownEnvironment = 255
    };
    enum TypePoints { NoPoints = 0, VelocityPoints = 1, FlowPoints = 2 };
    // (V in m/s, Q in m³/h) of one graduation point.
    using Point = QPair<double, double>;

    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    int dn() const { return m_dn; }
    void setDn(int dn) { m_dn = dn; }
    int typeEnvironment() const { return m_typeEnvironment; }
    void setTypeEnvironment(int code) { m_typeEnvironment = code; }
    int typePoints() const { return m_typePoints; }
    void setTypePoints(int type) { m_typePoints = type; }
    QTime measurementTime() const { return m_measurementTime; }
    void setMeasurementTime(const QTime& time) { m_measurementTime = time; }
    QVector<Point> points() const { return m_points; }
    void setPoints(const QVector<Point>& points) { m_points = points; }
    int pointKfactor() const { return m_pointKfactor; }
    void setPointKfactor(int index) { m_pointKfactor = index; }

    // Named, DN of at least 20 mm, a known medium, a point type, a measuring time and a point.
    bool isValid() const;
    // Everything but the main K-factor point, which the operator may move without it being a change.
    bool operator==(const CalibrationSettings& other) const;
    bool operator!=(const CalibrationSettings& other) const { return !(*this == other); }

    // The points as stored: Qt's indented JSON of {"V": [...], "Q": [...]}.
    QString pointsJson() const;
    // False (points untouched, the parser's message in errorString) when the text is not such a document.
    bool setPointsJson(const QString& json, QString* errorString);

    // The medium as the user reads it; empty for codes that have no name.
    static QString environmentName(int code);

private:
    QString m_name;
    int m_dn = 0;
    int m_typeEnvironment = UnknownEnvironment;
    int m_typePoints = NoPoints;
    QTime m_measurementTime;
    QVector<Point> m_points;
    int m_pointKfactor = 0;
};

} // namespace FlowMeter

Q_DECLARE_METATYPE(FlowMeter::CalibrationSettings)
