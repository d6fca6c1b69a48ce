#pragma once

#include "chartwidget.h"

#include <QMap>
#include <QPointF>
#include <QVector>

class QwtPlotCurve;

namespace Charts {
namespace Internal {

// Values against time; each tag's curve keeps its most recent points.
class CurveChart : public ChartWidget {
    Q_OBJECT
public:
    explicit CurveChart(QWidget* parent = nullptr);
    ~CurveChart() override;

    QwtPlotCurve* plotCurveChart(const QString& id) const { return m_curves.value(id); }
    // Takes the item and shows it under the id; an existing item of that id is replaced.
    void addPlotCurve(const QString& id, const QString& title, QwtPlotCurve* curve);
    void removePlotCurve(const QString& id);
    QMap<QString, QwtPlotCurve*> mapPlotCurve() const { return m_curves; }
    // Appends one point (x in ms since the epoch).
    void setSamplesCurve(const QString& id, const QPointF& point);
    void setMaximumPoints(int points) { m_maximumPoints = points; }

public slots:
    void resetChart() override;

private:
    QMap<QString, QwtPlotCurve*> m_curves;
    QMap<QString, QVector<QPointF>> m_points;
    int m_maximumPoints = 3600;
};

} // namespace Internal
} // namespace Charts
