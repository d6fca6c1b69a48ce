#pragma once

#include "curveplot.h"

#include <QMap>
#include <QPointF>
#include <QVector>

namespace Charts {
namespace Internal {

// Sampled signals; each update replaces a tag's whole curve.
class Oscilloscope : public CurvePlot {
    Q_OBJECT
public:
    explicit Oscilloscope(QWidget* parent = nullptr);
    ~Oscilloscope() override;

    QwtPlotCurve* plotOscilloscope(const QString& id) const { return curve(id); }
    void setSamplesCurve(const QString& id, const QVector<QPointF>& points);
    QString csvText() const override;

public slots:
    void resetChart() override;

protected:
    void resumed() override;
    void curveRemoved(const QString& id) override { m_pending.remove(id); }

private:
    // Signals that came while paused, shown on resuming.
    QMap<QString, QVector<QPointF>> m_pending;
};

} // namespace Internal
} // namespace Charts
