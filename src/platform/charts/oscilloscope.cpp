/*
 * Displays sampled signals as plot curves, where each update replaces a curve's whole sample set.
 * While the plot is paused, updates for known curves are held in m_pending instead of drawn, and
 * resumed() replays them. resetChart() empties every curve and drops anything still pending, and
 * csvText() exports all samples.
 */
#include "oscilloscope.h"

#include <qwt_plot.h>
#include <qwt_plot_curve.h>

#include <utility>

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
    // A paused update is kept only for a curve that exists, and a newer one for the same id
    // replaces the older, so resuming draws just the latest samples of each curve.
    if (isPaused()) {
        if (curve(id))
            m_pending.insert(id, points);
        return;
    }
    if (QwtPlotCurve* item = curve(id)) {
        item->setSamples(points);
        plot()->replot();
    }
}

void Oscilloscope::resumed()
{
    // The map is emptied before replaying, so any update stored again during the replay goes into
    // a fresh map instead of the one being iterated.
    const QMap<QString, QVector<QPointF>> pending = std::exchange(m_pending, {});
    for (auto it = pending.cbegin(); it != pending.cend(); ++it)
        setSamplesCurve(it.key(), it.value());
}

QString Oscilloscope::csvText() const
{
    // One row per sample, grouped by curve in the key order of the curve map, with 10 significant
    // digits; 0.1 is written as "0.1" and 1234567.891 as "1234567.891".
    QString out = tr("Series,Time (s),Value") + QLatin1Char('\n');
    const QMap<QString, QwtPlotCurve*> curves = mapPlotCurve();
    for (QwtPlotCurve* item : curves) {
        const QString series = csvField(item->title().text());
        for (size_t i = 0; i < item->dataSize(); ++i) {
            const QPointF point = item->sample(int(i));
            out += series + QLatin1Char(',') + QString::number(point.x(), 'g', 10) + QLatin1Char(',') +
                   QString::number(point.y(), 'g', 10) + QLatin1Char('\n');
        }
    }
    return out;
}

void Oscilloscope::resetChart()
{
    // Cleared first, so a later resume cannot bring back samples from before the reset.
    m_pending.clear();
    const QMap<QString, QwtPlotCurve*> curves = mapPlotCurve();
    for (QwtPlotCurve* item : curves)
        item->setSamples(QVector<QPointF>());
    plot()->replot();
}

} // namespace Internal
} // namespace Charts
