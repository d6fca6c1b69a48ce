#include "oscilloscope.h"

#include <qwt_plot.h>
#include <qwt_plot_curve.h>

namespace Charts {
namespace Internal {

Oscilloscope::Oscilloscope(QWidget* parent)
    : CurvePlot(parent)
{
    setObjectName(QStringLiteral("oscilloscope"));
}

Oscilloscope::~Oscilloscope() = default;

void Oscilloscope::setSamplesCurve(const QString& id, const QVector<QPointF>& points)
{
    if (QwtPlotCurve* item = curve(id)) {
        item->setSamples(points);
        plot()->replot();
    }
}

void Oscilloscope::resetChart()
{
    const QMap<QString, QwtPlotCurve*> curves = mapPlotCurve();
    for (QwtPlotCurve* item : curves)
        item->setSamples(QVector<QPointF>());
    plot()->replot();
}

} // namespace Internal
} // namespace Charts
