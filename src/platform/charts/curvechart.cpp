#include "curvechart.h"

#include <qwt_date_scale_draw.h>
#include <qwt_date_scale_engine.h>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>

namespace Charts {
namespace Internal {

CurveChart::CurveChart(QWidget* parent)
    : ChartWidget(parent)
{
    setObjectName(QStringLiteral("curveChart"));
    // Clock time only: a live chart spans minutes, and dates under every tick crowd the axis.
    auto* timeDraw = new QwtDateScaleDraw(Qt::LocalTime);
    for (QwtDate::IntervalType type : {QwtDate::Millisecond, QwtDate::Second, QwtDate::Minute, QwtDate::Hour})
        timeDraw->setDateFormat(type, type == QwtDate::Millisecond ? QStringLiteral("hh:mm:ss.zzz")
                                                                   : QStringLiteral("hh:mm:ss"));
    plot()->setAxisScaleDraw(QwtPlot::xBottom, timeDraw);
    plot()->setAxisScaleEngine(QwtPlot::xBottom, new QwtDateScaleEngine(Qt::LocalTime));
}

CurveChart::~CurveChart() = default;

void CurveChart::addPlotCurve(const QString& id, const QString& title, QwtPlotCurve* curve)
{
    if (!curve)
        return;
    removePlotCurve(id);
    curve->setTitle(title);
    curve->attach(plot());
    m_curves.insert(id, curve);
    plot()->replot();
}

void CurveChart::removePlotCurve(const QString& id)
{
    QwtPlotCurve* curve = m_curves.take(id);
    m_points.remove(id);
    if (!curve)
        return;
    curve->detach();
    delete curve;
    plot()->replot();
}

void CurveChart::setSamplesCurve(const QString& id, const QPointF& point)
{
    QwtPlotCurve* curve = m_curves.value(id);
    if (!curve)
        return;
    QVector<QPointF>& points = m_points[id];
    points.append(point);
    if (points.size() > m_maximumPoints)
        points.remove(0, points.size() - m_maximumPoints);
    curve->setSamples(points);
    plot()->replot();
}

void CurveChart::resetChart()
{
    for (auto it = m_curves.begin(); it != m_curves.end(); ++it)
        it.value()->setSamples(QVector<QPointF>());
    m_points.clear();
    plot()->replot();
}

} // namespace Internal
} // namespace Charts
