#pragma once

#include "curveplot.h"

#include <QMap>
#include <QPointF>
#include <QVector>

namespace Charts {
namespace Internal {

// Values against time; each tag's curve keeps its most recent points. A time without a value
// breaks the curve, so that a gap is drawn and no straight line over the time nothing was read.
class CurveChart : public CurvePlot {
    Q_OBJECT
public:
    explicit CurveChart(QWidget* parent = nullptr);
    ~CurveChart() override;

    QwtPlotCurve* plotCurveChart(const QString& id) const { return curve(id); }
    // Appends one point (x in ms since the epoch). A NaN y means no value at that time: the curve
    // ends there and the next point starts a new segment.
    void setSamplesCurve(const QString& id, const QPointF& point);
    void setMaximumPoints(int points) { m_maximumPoints = points; }
    // Index of the first sample of each segment of the curve, 0 first; empty when it has no samples.
    QVector<int> segmentStarts(const QString& id) const;
    // Y axis of a curve: QwtPlot::yLeft (0) or yRight (1). A series far from the others' range goes on the
    // right axis with a scale of its own; the legend's context menu lets the user choose.
    void setCurveAxis(const QString& id, int yAxis);
    int curveAxis(const QString& id) const;
    QString csvText() const override;

public slots:
    void resetChart() override;
    // Every curve continues with a new segment (the values were not followed for a while).
    void breakCurves();

protected:
    void curveRemoved(const QString& id) override;
    void resumed() override;
    void zoomReset() override;
    void fillLegendMenu(QwtPlotItem* item, QMenu* menu) override;

private:
    void breakCurve(const QString& id);
    // The time axis runs from the first sample kept to the last (at least ten seconds), in clock time;
    // before any sample it shows the next seconds from now.
    void updateTimeAxis();
    void updateRightAxis();

    QMap<QString, QVector<QPointF>> m_points;
    // Per curve, the sample indices where a segment after a break begins.
    QMap<QString, QVector<int>> m_breaks;
    int m_maximumPoints = 3600;
};

} // namespace Internal
} // namespace Charts
