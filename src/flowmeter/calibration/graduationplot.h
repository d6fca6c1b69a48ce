#pragma once

#include "graduationtable.h"

#include <QPolygonF>
#include <QWidget>

class QDoubleSpinBox;
class QwtPlot;
class QwtPlotCurve;
class QwtPlotMarker;
class QwtPlotZoneItem;

namespace FlowMeter {

// K-factor (left axis) and nonlinearity (right axis) against the reference flow, for the graduation
// on the table and for a stored result, with the main point marked and a ± band around zero nonlinearity.
class GraduationPlot : public QWidget {
    Q_OBJECT
public:
    explicit GraduationPlot(QWidget* parent = nullptr);

    void setCurrent(const GraduationTable& table);
    void setResult(const GraduationTable& table, const QString& title);
    void clearResult();
    double band() const;
    void setBand(double percent);

    // (flow, value) of the rows that have both, for a column of the table.
    static QPolygonF points(const GraduationTable& table, int column);

    QwtPlot* plot() const { return m_plot; }
    QwtPlotCurve* currentKFactorCurve() const { return m_currentK; }
    QwtPlotCurve* resultKFactorCurve() const { return m_resultK; }
    QwtPlotMarker* mainPointMarker() const { return m_mainPoint; }

private:
    void updateBand();

    QwtPlot* m_plot = nullptr;
    QwtPlotCurve* m_currentK = nullptr;
    QwtPlotCurve* m_currentN = nullptr;
    QwtPlotCurve* m_resultK = nullptr;
    QwtPlotCurve* m_resultN = nullptr;
    QwtPlotMarker* m_mainPoint = nullptr;
    QwtPlotZoneItem* m_band = nullptr;
    QDoubleSpinBox* m_bandBox = nullptr;
};

} // namespace FlowMeter
