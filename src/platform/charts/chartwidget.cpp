#include "chartwidget.h"

#include <qwt_legend.h>
#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_grid.h>

#include <QVBoxLayout>

namespace Charts {
namespace Internal {

ChartWidget::ChartWidget(QWidget* parent)
    : ChartWidget(new QwtPlot, parent)
{
}

ChartWidget::ChartWidget(QwtPlot* plot, QWidget* parent)
    : QWidget(parent)
    , m_plot(plot)
    , m_legend(new QwtLegend(this))
{
    m_plot->setParent(this);
    m_plot->setCanvasBackground(Qt::white);
    m_legend->setDefaultItemMode(QwtLegendData::Checkable);
    m_plot->insertLegend(m_legend, QwtPlot::RightLegend);
    auto* grid = new QwtPlotGrid;
    grid->setMajorPen(QColor(220, 220, 220), 0, Qt::DotLine);
    grid->attach(m_plot);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_plot);
}

void ChartWidget::setAxisTitle(int axis, const QString& title)
{
    if (axis >= 0 && axis < QwtPlot::axisCnt)
        m_plot->setAxisTitle(axis, title);
}

void ChartWidget::setAxisScale(int axis, double minimum, double maximum, double step)
{
    if (axis < 0 || axis >= QwtPlot::axisCnt)
        return;
    m_plot->setAxisScale(axis, minimum, maximum, step);
    m_plot->replot();
}

} // namespace Internal
} // namespace Charts
