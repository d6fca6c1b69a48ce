#include "histogramwidget.h"

#include <qwt_plot.h>
#include <qwt_plot_histogram.h>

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
    if (!item)
        return;
    item->detach();
    delete item;
    plot()->replot();
}

void HistogramWidget::setSamplesHistogram(const QString& id, const QVector<QwtIntervalSample>& samples)
{
    if (QwtPlotHistogram* item = m_items.value(id)) {
        item->setSamples(samples);
        plot()->replot();
    }
}

void HistogramWidget::resetChart()
{
    for (QwtPlotHistogram* item : qAsConst(m_items))
        item->setSamples(QVector<QwtIntervalSample>());
    plot()->replot();
}

} // namespace Internal
} // namespace Charts
