#pragma once

#include "chartwidget.h"

#include <QMap>

class QwtPlotCurve;

namespace Charts {
namespace Internal {

// A chart of curves kept by tag id: the part the curve chart and the oscilloscope share.
class CurvePlot : public ChartWidget {
    Q_OBJECT
public:
    explicit CurvePlot(QWidget* parent = nullptr);
    CurvePlot(QwtPlot* plot, QWidget* parent);
    ~CurvePlot() override;

    // Takes the item and shows it under the id; an existing item of that id is replaced.
    void addPlotCurve(const QString& id, const QString& title, QwtPlotCurve* curve);
    void removePlotCurve(const QString& id);
    QMap<QString, QwtPlotCurve*> mapPlotCurve() const { return m_curves; }

protected:
    QwtPlotCurve* curve(const QString& id) const { return m_curves.value(id); }
    virtual void curveRemoved(const QString& id) { Q_UNUSED(id) }

private:
    QMap<QString, QwtPlotCurve*> m_curves;
};

} // namespace Internal
} // namespace Charts
