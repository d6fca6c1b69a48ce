/*
 * Keeps the id-to-curve map for its subclasses. Adding a curve attaches it to the plot and takes
 * ownership of it; removing one detaches and deletes it, then replots.
 */
#include "curveplot.h"

#include <qwt_plot.h>
#include <qwt_plot_curve.h>

namespace Charts {
namespace Internal {

CurvePlot::CurvePlot(QWidget* parent)
    : ChartWidget(parent)
{
}

CurvePlot::CurvePlot(QwtPlot* plot, QWidget* parent)
    : ChartWidget(plot, parent)
{
}

CurvePlot::~CurvePlot() = default;

void CurvePlot::addPlotCurve(const QString& id, const QString& title, QwtPlotCurve* curve)
{
    if (!curve)
        return;
    // Replacing an id first removes the old curve, which also calls curveRemoved so the subclass
    // drops its data for that id.
    removePlotCurve(id);
    curve->setTitle(title);
    curve->attach(plot());
    m_curves.insert(id, curve);
    plot()->replot();
}

void CurvePlot::removePlotCurve(const QString& id)
{
    QwtPlotCurve* curve = m_curves.take(id);
    // The hook runs even when no curve was stored under the id.
    curveRemoved(id);
    if (!curve)
        return;
    curve->detach();
    delete curve;
    plot()->replot();
}

} // namespace Internal
} // namespace Charts
