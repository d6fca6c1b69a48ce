#include "oscilloscope.h"

#include <qwt_plot.h>
#include <qwt_plot_curve.h>

namespace Charts {
namespace Internal {

Oscilloscope::Oscilloscope(QWidget* parent)
    : ChartWidget(parent)
{
    setObjectName(QStringLiteral("oscilloscope"));
}

Oscilloscope::~Oscilloscope() = default;

void Oscilloscope::addPlotCurve(const QString& id, const QString& title, QwtPlotCurve* curve)
{
    if (!curve)
        return;
    removePlotCurve(id);
    curve->setTitle(title);
    curve->attach(plot());
    m_curves.insert(id, curve);
    plot()->replot();
}

void Oscilloscope::removePlotCurve(const QString& id)
{
    QwtPlotCurve* curve = m_curves.take(id);
    if (!curve)
        return;
    curve->detach();
    delete curve;
    plot()->replot();
}

void Oscilloscope::setSamplesCurve(const QString& id, const QVector<QPointF>& points)
{
    if (QwtPlotCurve* curve = m_curves.value(id)) {
        curve->setSamples(points);
        plot()->replot();
    }
}

void Oscilloscope::resetChart()
{
    for (QwtPlotCurve* curve : qAsConst(m_curves))
        curve->setSamples(QVector<QPointF>());
    plot()->replot();
}

} // namespace Internal
} // namespace Charts
