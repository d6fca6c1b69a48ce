/*
 * Keeps histograms by id and owns each attached item. While paused, incoming spectra for known ids
 * wait in m_pending, the latest one per id. resumed() hands them back to setSamplesHistogram. The
 * CSV is read back from the Qwt items, so it holds exactly what is shown.
 */
#include "histogramwidget.h"

#include <qwt_plot.h>
#include <qwt_plot_histogram.h>

#include <utility>

namespace Charts {
namespace Internal {

HistogramWidget::HistogramWidget(QWidget* parent)
    : ChartWidget(parent)
{
    setObjectName(QStringLiteral("histogram"));
}

HistogramWidget::~HistogramWidget() = default;

void HistogramWidget::addPlotHistogram(const QString& id, const QString& title, QwtPlotHistogram* item)
{
    if (!item)
        return;
    removePlotHistogram(id);
    item->setTitle(title);
    item->attach(plot());
    m_items.insert(id, item);
    plot()->replot();
}

void HistogramWidget::removePlotHistogram(const QString& id)
{
    QwtPlotHistogram* item = m_items.take(id);
    // A pending spectrum for the id is dropped too, so resuming cannot touch a removed item.
    m_pending.remove(id);
    if (!item)
        return;
    item->detach();
    delete item;
    plot()->replot();
}

void HistogramWidget::setSamplesHistogram(const QString& id, const QVector<QwtIntervalSample>& samples)
{
    if (isPaused()) {
        // Only the newest spectrum for each id is kept; spectra for ids without an item are
        // dropped.
        if (m_items.contains(id))
            m_pending.insert(id, samples);
        return;
    }
    if (QwtPlotHistogram* item = m_items.value(id)) {
        item->setSamples(samples);
        plot()->replot();
    }
}

void HistogramWidget::resumed()
{
    // std::exchange empties m_pending before the replay. The pause flag is already off by then, so
    // each spectrum goes straight to its item.
    const QMap<QString, QVector<QwtIntervalSample>> pending = std::exchange(m_pending, {});
    for (auto it = pending.cbegin(); it != pending.cend(); ++it)
        setSamplesHistogram(it.key(), it.value());
}

QString HistogramWidget::csvText() const
{
    QString out = tr("Series,From (Hz),To (Hz),Value") + QLatin1Char('\n');
    for (QwtPlotHistogram* item : m_items) {
        const QString series = csvField(item->title().text());
        // Reads the samples back from the item, so the file matches the picture even after a
        // reset.
        for (size_t i = 0; i < item->dataSize(); ++i) {
            const QwtIntervalSample sample = item->sample(int(i));
            out += series + QLatin1Char(',') + QString::number(sample.interval.minValue(), 'g', 10) + QLatin1Char(',') +
                   QString::number(sample.interval.maxValue(), 'g', 10) + QLatin1Char(',') +
                   QString::number(sample.value, 'g', 10) + QLatin1Char('\n');
        }
    }
    return out;
}

void HistogramWidget::resetChart()
{
    m_pending.clear();
    for (QwtPlotHistogram* item : qAsConst(m_items))
        item->setSamples(QVector<QwtIntervalSample>());
    plot()->replot();
}

} // namespace Internal
} // namespace Charts
