#pragma once

#include <QColor>
#include <QWidget>

class QMenu;
class QToolButton;
class QwtPlot;
class QwtPlotItem;
class QwtLegend;
class QwtPlotPanner;
class QwtPlotZoomer;

namespace Charts {
namespace Internal {

// A Qwt plot with its legend and a small tool row: pause, zoom (drag with the left button, right click
// steps back), pan (middle button), and saving the picture as PNG and the data as CSV. Base of the three
// chart widgets.
class ChartWidget : public QWidget {
    Q_OBJECT
public:
    explicit ChartWidget(QWidget* parent = nullptr);
    // With a plot of the subclass's own kind; the widget takes it.
    ChartWidget(QwtPlot* plot, QWidget* parent);
    ~ChartWidget() override;

    QwtPlot* plot() const { return m_plot; }
    QwtLegend* plotLegend() const { return m_legend; }
    // Axis numbers as in Qwt: 0 left, 1 right, 2 bottom, 3 top.
    void setAxisTitle(int axis, const QString& title);
    // While the user has zoomed in, the scale is kept and applied when the zoom is reset.
    void setAxisScale(int axis, double minimum, double maximum, double step = 0);

    // Paused, the chart keeps its picture; what comes meanwhile is shown on resuming (the curve chart
    // keeps every point, the spectrum and oscillogram their latest data).
    bool isPaused() const { return m_paused; }
    bool isZoomed() const;
    // The data as comma-separated text, one sample a line, with a header line.
    virtual QString csvText() const = 0;
    bool saveImage(const QString& path, QString* error) const;
    bool saveData(const QString& path, QString* error) const;

public slots:
    // Drops the data of every item but keeps the items.
    virtual void resetChart() = 0;
    void setPaused(bool paused);
    void resetZoom();
    void saveImageAs();
    void saveDataAs();

signals:
    void changedColorChart(QString tagId, QColor color);

protected:
    // Called when pausing ends: show what came while paused.
    virtual void resumed() {}
    // Called when the zoom returns to the whole chart: the axes follow the data again.
    virtual void zoomReset() {}
    // Entries of the context menu of an item's legend label.
    virtual void fillLegendMenu(QwtPlotItem* item, QMenu* menu)
    {
        Q_UNUSED(item)
        Q_UNUSED(menu)
    }
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Stem of the file names offered when saving.
    virtual QString fileStem() const { return objectName(); }

private:
    QwtPlot* m_plot;
    QwtLegend* m_legend;
    QwtPlotZoomer* m_zoomer;
    QwtPlotPanner* m_panner;
    QToolButton* m_pause;
    bool m_paused = false;
    bool m_panned = false;
    struct KeptScale {
        bool set = false;
        double minimum = 0;
        double maximum = 0;
        double step = 0;
    };
    KeptScale m_kept[4];
};

// Text of one CSV field: quoted when it holds a separator, a quote or a line break.
QString csvField(const QString& text);

} // namespace Internal
} // namespace Charts
