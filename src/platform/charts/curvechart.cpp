/*
 * Implements the time chart. Each tag's points are kept in m_points, up to m_maximumPoints of
 * them, and m_breaks holds the indices where a new segment starts. setSamplesCurve appends a
 * point, drops the oldest ones and shifts the breaks, then, unless paused, gives the whole vector
 * to the Qwt curve and refits the time axis. On each repaint SegmentedPlot asks the chart for
 * segmentStarts and draws broken curves piece by piece. The right y axis is shown only while some
 * curve is assigned to it.
 */
#include "curvechart.h"

#include <qwt_date_scale_draw.h>
#include <qwt_date_scale_engine.h>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_scale_map.h>
#include <qwt_scale_widget.h>

#include <QDateTime>
#include <QMenu>
#include <QPainter>
#include <QtMath>

namespace Charts {
namespace Internal {

namespace {

// Draws a broken curve segment by segment; Qwt itself would join every sample with the next.
class SegmentedPlot : public QwtPlot {
public:
    explicit SegmentedPlot(const CurveChart* chart)
        : m_chart(chart)
    {
    }

protected:
    void drawItems(QPainter* painter, const QRectF& canvasRect, const QwtScaleMap maps[axisCnt]) const override
    {
        // Only curves with more than one segment are collected; with none, Qwt draws the items as
        // usual.
        QHash<const QwtPlotItem*, QVector<int>> segmented;
        const QMap<QString, QwtPlotCurve*> curves = m_chart->mapPlotCurve();
        for (auto it = curves.cbegin(); it != curves.cend(); ++it) {
            const QVector<int> starts = m_chart->segmentStarts(it.key());
            if (starts.size() > 1)
                segmented.insert(it.value(), starts);
        }
        if (segmented.isEmpty()) {
            QwtPlot::drawItems(painter, canvasRect, maps);
            return;
        }
        // Otherwise each visible item is drawn here in itemList order, with the item's
        // antialiasing hint applied on a saved painter.
        for (QwtPlotItem* item : itemList()) {
            if (!item || !item->isVisible())
                continue;
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing, item->testRenderHint(QwtPlotItem::RenderAntialiased));
            const QwtScaleMap& xMap = maps[item->xAxis()];
            const QwtScaleMap& yMap = maps[item->yAxis()];
            const auto found = segmented.constFind(item);
            if (found == segmented.cend())
                item->draw(painter, xMap, yMap, canvasRect);
            else
                drawSegments(painter, static_cast<const QwtPlotCurve*>(item), found.value(), xMap, yMap, canvasRect);
            painter->restore();
        }
    }

private:
    static void drawSegments(QPainter* painter, const QwtPlotCurve* curve, const QVector<int>& starts,
                             const QwtScaleMap& xMap, const QwtScaleMap& yMap, const QRectF& canvasRect)
    {
        const int size = int(curve->dataSize());
        for (int i = 0; i < starts.size(); ++i) {
            const int from = starts.at(i);
            // A segment ends one before the next start, and the last one ends at the data's end.
            // With 10 samples and starts {0,4,7}, the segments are 0..3, 4..6 and 7..9.
            const int to = (i + 1 < starts.size() ? starts.at(i + 1) : size) - 1;
            // While paused, the Qwt curve holds fewer samples than m_points. Starts past its end
            // then give empty ranges, which are skipped.
            if (to < from)
                continue;
            curve->drawSeries(painter, xMap, yMap, canvasRect, from, to);
            // A one-sample segment draws no line, so a dot is added unless the curve already draws
            // symbols.
            if (to > from || curve->symbol())
                continue;
            // A lone value between two gaps has no line to show it.
            const QPointF sample = curve->sample(from);
            const QPointF at(xMap.transform(sample.x()), yMap.transform(sample.y()));
            // The dot's radius is the pen width, but at least 1.5 px.
            const qreal radius = qMax<qreal>(1.5, curve->pen().widthF());
            painter->setPen(Qt::NoPen);
            painter->setBrush(curve->pen().color());
            painter->drawEllipse(at, radius, radius);
        }
    }

    const CurveChart* m_chart;
};

} // namespace

CurveChart::CurveChart(QWidget* parent)
    : CurvePlot(new SegmentedPlot(this), parent)
{
    setObjectName(QStringLiteral("curveChart"));
    // Clock time only: a live chart spans minutes, and dates under every tick crowd the axis.
    auto* timeDraw = new QwtDateScaleDraw(Qt::LocalTime);
    for (QwtDate::IntervalType type : {QwtDate::Millisecond, QwtDate::Second, QwtDate::Minute, QwtDate::Hour})
        timeDraw->setDateFormat(type, type == QwtDate::Millisecond ? QStringLiteral("hh:mm:ss.zzz")
                                                                   : QStringLiteral("hh:mm:ss"));
    plot()->setAxisScaleDraw(QwtPlot::xBottom, timeDraw);
    plot()->setAxisScaleEngine(QwtPlot::xBottom, new QwtDateScaleEngine(Qt::LocalTime));
    updateTimeAxis();
}

CurveChart::~CurveChart() = default;

void CurveChart::setSamplesCurve(const QString& id, const QPointF& point)
{
    QwtPlotCurve* item = curve(id);
    if (!item)
        return;
    // A NaN is not stored; it only marks a break at the current point count.
    if (qIsNaN(point.y())) {
        breakCurve(id);
        return;
    }
    QVector<QPointF>& points = m_points[id];
    points.append(point);
    // The oldest points are dropped and each break is shifted down by the same count. Breaks that
    // reach 0 or below vanish, since index 0 always starts a segment. With a maximum of 5, a sixth
    // point drops 1, and breaks {2,5} become {1,4}.
    if (points.size() > m_maximumPoints) {
        const int dropped = points.size() - m_maximumPoints;
        points.remove(0, dropped);
        QVector<int>& breaks = m_breaks[id];
        QVector<int> kept;
        for (int index : qAsConst(breaks)) {
            if (index - dropped > 0)
                kept.append(index - dropped);
        }
        breaks = kept;
    }
    // While paused, points are stored but the Qwt curve and the axis stay as they were.
    if (isPaused())
        return;
    item->setSamples(points);
    updateTimeAxis();
    plot()->replot();
}

void CurveChart::updateTimeAxis()
{
    // While zoomed or panned, the axis stays where the user put it.
    if (isZoomed())
        return;
    double first = qInf();
    double last = -qInf();
    for (const QVector<QPointF>& points : qAsConst(m_points)) {
        if (points.isEmpty())
            continue;
        first = qMin(first, points.first().x());
        last = qMax(last, points.last().x());
    }
    // With no points yet, the axis starts at the current time.
    if (qIsInf(first)) {
        first = double(QDateTime::currentMSecsSinceEpoch());
        last = first;
    }
    // As many clock labels as fit side by side: on a narrow dock they ran into one another.
    const int label = plot()->axisWidget(QwtPlot::xBottom)->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00"));
    // The tick count is the canvas width divided by the label width plus a 24 px gap, at least 2.
    // A 600 px canvas with 56 px labels gives 600/80 = 7 ticks.
    plot()->setAxisMaxMajor(QwtPlot::xBottom, qMax(2, plot()->canvas()->width() / (label + 24)));
    // The span is at least 10000 ms: a single point at t gives the range t..t+10 s.
    plot()->setAxisScale(QwtPlot::xBottom, first, qMax(last, first + 10000.0));
}

void CurveChart::setCurveAxis(const QString& id, int yAxis)
{
    QwtPlotCurve* item = curve(id);
    // Unknown ids and axes other than yLeft and yRight are ignored.
    if (!item || (yAxis != QwtPlot::yLeft && yAxis != QwtPlot::yRight))
        return;
    item->setYAxis(yAxis);
    updateRightAxis();
    plot()->replot();
}

int CurveChart::curveAxis(const QString& id) const
{
    QwtPlotCurve* item = curve(id);
    // An unknown id reports yLeft.
    return item ? item->yAxis() : QwtPlot::yLeft;
}

void CurveChart::updateRightAxis()
{
    // The right axis is titled with its series: the reader must know which curves it measures.
    QStringList titles;
    const QMap<QString, QwtPlotCurve*> curves = mapPlotCurve();
    for (QwtPlotCurve* item : curves) {
        if (item->yAxis() == QwtPlot::yRight)
            titles << item->title().text();
    }
    // The right axis is hidden when no curve uses it.
    plot()->enableAxis(QwtPlot::yRight, !titles.isEmpty());
    plot()->setAxisTitle(QwtPlot::yRight, titles.join(QStringLiteral(", ")));
}

void CurveChart::fillLegendMenu(QwtPlotItem* item, QMenu* menu)
{
    // Reverse lookup: an item that is not among the curves gives an empty id and adds no entries.
    const QString id = mapPlotCurve().key(static_cast<QwtPlotCurve*>(item));
    if (id.isEmpty())
        return;
    QAction* right = menu->addAction(tr("Scale on the right axis"));
    right->setCheckable(true);
    right->setChecked(curveAxis(id) == QwtPlot::yRight);
    // The id is captured by value. The toggle calls setCurveAxis, which also retitles the right
    // axis and replots.
    connect(right, &QAction::toggled, this,
            [this, id](bool checked) { setCurveAxis(id, checked ? QwtPlot::yRight : QwtPlot::yLeft); });
}

void CurveChart::resumed()
{
    const QMap<QString, QwtPlotCurve*> curves = mapPlotCurve();
    for (auto it = curves.cbegin(); it != curves.cend(); ++it)
        it.value()->setSamples(m_points.value(it.key()));
    updateTimeAxis();
    plot()->replot();
}

void CurveChart::zoomReset()
{
    updateTimeAxis();
}

QString CurveChart::csvText() const
{
    QString out = tr("Series,Time,Value") + QLatin1Char('\n');
    const QMap<QString, QwtPlotCurve*> curves = mapPlotCurve();
    for (auto it = curves.cbegin(); it != curves.cend(); ++it) {
        const QString series = csvField(it.value()->title().text());
        for (const QPointF& point : m_points.value(it.key())) {
            // x is in ms since the epoch and is written as local ISO time with milliseconds; y is
            // written with up to 10 significant digits.
            const QString time = QDateTime::fromMSecsSinceEpoch(qint64(point.x())).toString(Qt::ISODateWithMs);
            out += series + QLatin1Char(',') + time + QLatin1Char(',') + QString::number(point.y(), 'g', 10) +
                   QLatin1Char('\n');
        }
    }
    return out;
}

void CurveChart::breakCurve(const QString& id)
{
    const int size = m_points.value(id).size();
    QVector<int>& breaks = m_breaks[id];
    // No break is recorded before the first point, and two NaNs in a row give one break, not two.
    if (size > 0 && (breaks.isEmpty() || breaks.last() != size))
        breaks.append(size);
}

void CurveChart::breakCurves()
{
    const QStringList ids = mapPlotCurve().keys();
    for (const QString& id : ids)
        breakCurve(id);
}

QVector<int> CurveChart::segmentStarts(const QString& id) const
{
    const int size = m_points.value(id).size();
    if (size == 0)
        return {};
    // 0 always comes first. A break equal to the size marks a segment with no points yet, so it is
    // left out until a point arrives.
    QVector<int> starts{0};
    for (int index : m_breaks.value(id)) {
        if (index < size)
            starts.append(index);
    }
    return starts;
}

void CurveChart::curveRemoved(const QString& id)
{
    // Runs for every removal, including unknown ids and the removal that comes before a
    // replacement in addPlotCurve.
    m_points.remove(id);
    m_breaks.remove(id);
    updateRightAxis();
}

void CurveChart::resetChart()
{
    const QMap<QString, QwtPlotCurve*> curves = mapPlotCurve();
    for (QwtPlotCurve* item : curves)
        item->setSamples(QVector<QPointF>());
    m_points.clear();
    m_breaks.clear();
    updateTimeAxis();
    plot()->replot();
}

} // namespace Internal
} // namespace Charts
