#pragma once

#include "curveplot.h"

#include <QMap>
#include <QPointF>
#include <QVector>

namespace Charts {
namespace Internal {

// Values against time; each tag's curve keeps its most recent points.
class CurveChart : public CurvePlot {
    Q_OBJECT
public:
    explicit CurveChart(QWidget* parent = nullptr);
    ~CurveChart() override;

    QwtPlotCurve* plotCurveChart(const QString& id) const { return curve(id); }
    // Appends one point (x in ms since the epoch).
    void setSamplesCurve(const QString& id, const QPointF& point);
    void setMaximumPoints(int points) { m_maximumPoints = points; }

public slots:
    void resetChart() override;

protected:
    void curveRemoved(const QString& id) override { m_points.remove(id); }

private:
    QMap<QString, QVector<QPointF>> m_points;
    int m_maximumPoints = 3600;
};

} // namespace Internal
} // namespace Charts
