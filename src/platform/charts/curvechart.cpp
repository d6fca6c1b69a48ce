#include "curvechart.h"

#include <qwt_date_scale_draw.h>
#include <qwt_date_scale_engine.h>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>

namespace Charts {
namespace Internal {

CurveChart::CurveChart(QWidget* parent)
    : CurvePlot(parent)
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

void CurveChart::setSamplesCurve(const QString& id, const QPointF& point)
{
    QwtPlotCurve* item = curve(id);
    if (!item)
        return;
    QVector<QPointF>& points = m_points[id];
    points.append(point);
    if (points.size() > m_maximumPoints)
        points.remove(0, points.size() - m_maximumPoints);
    item->setSamples(points);
    plot()->replot();
}

void CurveChart::resetChart()
{
    const QMap<QString, QwtPlotCurve*> curves = mapPlotCurve();
    for (QwtPlotCurve* item : curves)
        item->setSamples(QVector<QPointF>());
    m_points.clear();
    plot()->replot();
}

} // namespace Internal
} // namespace Charts
