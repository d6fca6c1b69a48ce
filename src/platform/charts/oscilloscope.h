#pragma once

#include "chartwidget.h"

#include <QMap>
#include <QPointF>
#include <QVector>

class QwtPlotCurve;

namespace Charts {
namespace Internal {

// Sampled signals; each update replaces a tag's whole curve.
class Oscilloscope : public ChartWidget {
    Q_OBJECT
public:
    explicit Oscilloscope(QWidget* parent = nullptr);
    ~Oscilloscope() override;

    QwtPlotCurve* plotOscilloscope(const QString& id) const { return m_curves.value(id); }
    void addPlotCurve(const QString& id, const QString& title, QwtPlotCurve* curve);
    void removePlotCurve(const QString& id);
    QMap<QString, QwtPlotCurve*> mapPlotCurve() const { return m_curves; }
    void setSamplesCurve(const QString& id, const QVector<QPointF>& points);

public slots:
    void resetChart() override;

private:
    QMap<QString, QwtPlotCurve*> m_curves;
};

} // namespace Internal
} // namespace Charts
