#pragma once

#include <QColor>
#include <QWidget>

class QwtPlot;
class QwtLegend;

namespace Charts {
namespace Internal {

// A Qwt plot with its legend; base of the three chart widgets.
class ChartWidget : public QWidget {
    Q_OBJECT
public:
    explicit ChartWidget(QWidget* parent = nullptr);
    // With a plot of the subclass's own kind; the widget takes it.
    ChartWidget(QwtPlot* plot, QWidget* parent);

    QwtPlot* plot() const { return m_plot; }
    QwtLegend* plotLegend() const { return m_legend; }
    // Axis numbers as in Qwt: 0 left, 1 right, 2 bottom, 3 top.
    void setAxisTitle(int axis, const QString& title);
    void setAxisScale(int axis, double minimum, double maximum, double step = 0);

public slots:
    // Drops the data of every item but keeps the items.
    virtual void resetChart() = 0;

signals:
    void changedColorChart(QString tagId, QColor color);

private:
    QwtPlot* m_plot;
    QwtLegend* m_legend;
};

} // namespace Internal
} // namespace Charts
