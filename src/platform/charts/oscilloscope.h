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

public slots:
    void resetChart() override;
};

} // namespace Internal
} // namespace Charts
