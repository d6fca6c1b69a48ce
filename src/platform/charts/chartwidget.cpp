/*
 * Implements the chart base. The constructor joins a Qwt plot to a checkable legend, a grid, a
 * zoomer, a middle-button panner and a row of tool buttons. Scales that subclasses set are
 * remembered in m_kept, so resetZoom can put them back when zooming or panning ends; zoomReset
 * then lets a subclass refit the axes that follow its data. Pausing only sets a flag and calls
 * resumed() when it ends. Saving writes atomically, taking the PNG from a grab of the plot and the
 * CSV from csvText(). Right clicks on legend labels go to fillLegendMenu.
 */
#include "chartwidget.h"

#include <core/atomicwrite.h>
#include <core/prompter.h>

#include <qwt_legend.h>
#include <qwt_legend_label.h>
#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_grid.h>
#include <qwt_plot_panner.h>
#include <qwt_plot_zoomer.h>

#include <QBuffer>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QDir>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace Charts {
namespace Internal {

namespace {

// Zooms from what the chart shows now: the scales follow the data, so the base is taken when a zoom begins.
class FollowingZoomer : public QwtPlotZoomer {
public:
    explicit FollowingZoomer(QWidget* canvas)
        : QwtPlotZoomer(canvas, false)
    {
        setTrackerMode(QwtPicker::AlwaysOff);
        setRubberBandPen(QPen(QColor(60, 60, 60), 1, Qt::DashLine));
    }

protected:
    void begin() override
    {
        // On the first zoom step the scales shown now become the base. zoom(0) then returns to
        // what was on screen when the drag began, not to the scales the plot had when it was
        // built.
        if (zoomRectIndex() == 0)
            setZoomBase(false);
        QwtPlotZoomer::begin();
    }
};

QToolButton* toolButton(const QString& text, const QString& tip, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    return button;
}

} // namespace

// Only a field holding a comma, a quote or a newline is quoted, and each inner quote is doubled:
// a"b,c becomes "a""b,c".
QString csvField(const QString& text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

ChartWidget::ChartWidget(QWidget* parent)
    : ChartWidget(new QwtPlot, parent)
{
}

ChartWidget::ChartWidget(QwtPlot* plot, QWidget* parent)
    : QWidget(parent)
    , m_plot(plot)
    , m_legend(new QwtLegend(this))
{
    // The plot becomes a child widget, so it is deleted together with this widget.
    m_plot->setParent(this);
    m_plot->setCanvasBackground(Qt::white);
    // Qwt asks room for every tick label of its scales; a chart in a dock must fit a laptop screen.
    m_plot->setMinimumSize(240, 160);
    m_legend->setDefaultItemMode(QwtLegendData::Checkable);
    // Filters the legend's contents widget so that context-menu events on its labels reach
    // eventFilter.
    m_legend->contentsWidget()->installEventFilter(this);
    m_plot->insertLegend(m_legend, QwtPlot::RightLegend);
    auto* grid = new QwtPlotGrid;
    grid->setMajorPen(QColor(220, 220, 220), 0, Qt::DotLine);
    grid->attach(m_plot);

    m_zoomer = new FollowingZoomer(m_plot->canvas());
    // When the zoomer steps back to the base (a right click or zoom(0)), resetZoom clears the pan
    // and restores the kept scales.
    connect(m_zoomer, &QwtPlotZoomer::zoomed, this, [this] {
        if (m_zoomer->zoomRectIndex() == 0)
            resetZoom();
    });
    m_panner = new QwtPlotPanner(m_plot->canvas());
    m_panner->setMouseButton(Qt::MiddleButton);
    m_panner->setObjectName(QStringLiteral("chartPanner"));
    // Panning does not touch the zoom stack, so it is tracked in its own flag that isZoomed
    // counts.
    connect(m_panner, &QwtPlotPanner::panned, this, [this] { m_panned = true; });

    m_pause = toolButton(tr("Pause"), tr("Keep the picture still; new data is shown on resuming"), this);
    m_pause->setObjectName(QStringLiteral("chartPause"));
    m_pause->setCheckable(true);
    // Clicking the button goes through setPaused, which also sets the button's state when the call
    // comes from code.
    connect(m_pause, &QToolButton::toggled, this, &ChartWidget::setPaused);
    QToolButton* whole = toolButton(tr("Whole chart"),
                                    tr("Undo zoom and pan. Drag with the left button to zoom, with the middle "
                                       "button to pan; a right click also shows the whole chart"),
                                    this);
    connect(whole, &QToolButton::clicked, this, &ChartWidget::resetZoom);
    QToolButton* image = toolButton(tr("Save image..."), tr("Save the chart as it is shown as a PNG picture"), this);
    connect(image, &QToolButton::clicked, this, &ChartWidget::saveImageAs);
    QToolButton* data = toolButton(tr("Save data..."), tr("Save the chart's data as a CSV file"), this);
    connect(data, &QToolButton::clicked, this, &ChartWidget::saveDataAs);

    auto* tools = new QHBoxLayout;
    tools->setContentsMargins(0, 0, 0, 0);
    tools->addWidget(m_pause);
    tools->addWidget(whole);
    tools->addWidget(image);
    tools->addWidget(data);
    tools->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(tools);
    layout->addWidget(m_plot);
}

ChartWidget::~ChartWidget() = default;

void ChartWidget::setAxisTitle(int axis, const QString& title)
{
    // Axis numbers outside 0..axisCnt-1 are ignored.
    if (axis >= 0 && axis < QwtPlot::axisCnt)
        m_plot->setAxisTitle(axis, title);
}

void ChartWidget::setAxisScale(int axis, double minimum, double maximum, double step)
{
    if (axis < 0 || axis >= QwtPlot::axisCnt)
        return;
    // The scale is recorded even while zoomed, so resetZoom applies the latest one. For example,
    // if the user is zoomed in and setAxisScale(0, 0, 100) is called, the view stays as it is;
    // after the reset the left axis shows 0..100.
    m_kept[axis] = {true, minimum, maximum, step};
    if (isZoomed())
        return;
    m_plot->setAxisScale(axis, minimum, maximum, step);
    m_plot->replot();
}

bool ChartWidget::isZoomed() const
{
    // True while any zoom rectangle is stacked, or after a pan until resetZoom.
    return m_zoomer->zoomRectIndex() > 0 || m_panned;
}

void ChartWidget::setPaused(bool paused)
{
    // The early return ends the round trip through the button's toggled signal, and it makes
    // resumed() run once for each unpause.
    if (paused == m_paused)
        return;
    m_paused = paused;
    m_pause->setChecked(paused);
    if (!paused)
        resumed();
}

void ChartWidget::resetZoom()
{
    m_panned = false;
    if (m_zoomer->zoomRectIndex() > 0) {
        // zoom(0) comes back here through zoomed(); the scales are put right below.
        m_zoomer->zoom(0);
        return;
    }
    // An axis that was never given a scale through setAxisScale goes back to autoscaling.
    for (int axis = 0; axis < QwtPlot::axisCnt; ++axis) {
        if (m_kept[axis].set)
            m_plot->setAxisScale(axis, m_kept[axis].minimum, m_kept[axis].maximum, m_kept[axis].step);
        else
            m_plot->setAxisAutoScale(axis, true);
    }
    // Runs after the kept scales are restored, so a subclass can refit axes that follow its data.
    zoomReset();
    m_plot->replot();
}

bool ChartWidget::saveImage(const QString& path, QString* error) const
{
    QByteArray png;
    QBuffer buffer(&png);
    // The PNG is made in memory first, so a picture that fails to encode writes nothing to the
    // path.
    buffer.open(QIODevice::WriteOnly);
    if (!m_plot->grab().save(&buffer, "PNG")) {
        *error = tr("the picture could not be made");
        return false;
    }
    return Core::writeFileAtomically(path, png, error);
}

bool ChartWidget::saveData(const QString& path, QString* error) const
{
    return Core::writeFileAtomically(path, csvText().toUtf8(), error);
}

void ChartWidget::saveImageAs()
{
    // The suggested name is the stem plus the local time as -yyyyMMdd-hhmmss, placed in the home
    // directory.
    const QString stem = fileStem() + QDateTime::currentDateTime().toString(QStringLiteral("-yyyyMMdd-hhmmss"));
    const QString path = Core::Prompter::instance()->saveFileName(this, tr("Save the chart as a picture"),
                                                                  QDir::home().filePath(stem + QStringLiteral(".png")),
                                                                  tr("PNG pictures (*.png)"));
    QString error;
    // An empty path means the dialog was cancelled: nothing is written and nothing is reported.
    if (!path.isEmpty() && !saveImage(path, &error))
        Core::tell(this, tr("Warning"), tr("The picture could not be saved to %1: %2").arg(path, error),
                   QMessageBox::Warning);
}

void ChartWidget::saveDataAs()
{
    const QString stem = fileStem() + QDateTime::currentDateTime().toString(QStringLiteral("-yyyyMMdd-hhmmss"));
    const QString path = Core::Prompter::instance()->saveFileName(this, tr("Save the chart's data"),
                                                                  QDir::home().filePath(stem + QStringLiteral(".csv")),
                                                                  tr("CSV files (*.csv)"));
    QString error;
    if (!path.isEmpty() && !saveData(path, &error))
        Core::tell(this, tr("Warning"), tr("The data could not be saved to %1: %2").arg(path, error),
                   QMessageBox::Warning);
}

bool ChartWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_legend->contentsWidget() && event->type() == QEvent::ContextMenu) {
        auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        QWidget* child = m_legend->contentsWidget()->childAt(menuEvent->pos());
        // childAt may return a widget inside a label, so the loop walks up the parents until it
        // reaches the QwtLegendLabel.
        while (child && !qobject_cast<QwtLegendLabel*>(child))
            child = child->parentWidget();
        // The label's item info is mapped back to the plot item it stands for.
        QwtPlotItem* item = child ? m_plot->infoToItem(m_legend->itemInfo(child)) : nullptr;
        if (item) {
            QMenu menu;
            fillLegendMenu(item, &menu);
            if (!menu.isEmpty())
                menu.exec(menuEvent->globalPos());
            // A click on any item's label is consumed, even when the menu has no entries.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace Internal
} // namespace Charts
