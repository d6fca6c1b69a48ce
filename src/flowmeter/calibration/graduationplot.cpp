/*
 * Widget that plots K-factor against reference flow on the left axis and nonlinearity on the
 * right. It shows the current graduation and one stored result, drawn dashed. The main point is
 * marked, and a shaded ± band on the nonlinearity axis is set from a spin box. Each setter
 * replaces the samples of its pair of curves and replots. Points come only from rows where both
 * the flow and the value read as numbers.
 */
#include "graduationplot.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <qwt_legend.h>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_plot_marker.h>
#include <qwt_plot_zoneitem.h>
#include <qwt_symbol.h>

namespace FlowMeter {

namespace {
// Every curve has a 2-pixel line, filled round markers of the same colour and antialiasing, and is
// attached on the given y axis.
QwtPlotCurve* makeCurve(QwtPlot* plot, const QString& title, const QColor& color, Qt::PenStyle style, int yAxis)
{
    auto* curve = new QwtPlotCurve(title);
    curve->setPen(color, 2, style);
    curve->setSymbol(new QwtSymbol(QwtSymbol::Ellipse, QBrush(color), QPen(color), QSize(7, 7)));
    curve->setRenderHint(QwtPlotItem::RenderAntialiased);
    curve->setYAxis(yAxis);
    curve->attach(plot);
    return curve;
}
} // namespace

GraduationPlot::GraduationPlot(QWidget* parent)
    : QWidget(parent)
{
    m_plot = new QwtPlot(this);
    m_plot->setObjectName(QStringLiteral("plotGraduation"));
    m_plot->setCanvasBackground(Qt::white);
    // The right axis carries the nonlinearity curves and the band.
    m_plot->enableAxis(QwtPlot::yRight);
    m_plot->setAxisTitle(QwtPlot::xBottom, tr("Reference flow rate, m³/h"));
    m_plot->setAxisTitle(QwtPlot::yLeft, tr("K-factor"));
    m_plot->setAxisTitle(QwtPlot::yRight, tr("Nonlinearity, %"));
    m_plot->insertLegend(new QwtLegend(), QwtPlot::BottomLegend);
    auto* grid = new QwtPlotGrid;
    grid->setMajorPen(QColor(220, 220, 220), 0, Qt::DotLine);
    grid->attach(m_plot);

    m_band = new QwtPlotZoneItem;
    // With its interval on the right axis, the zone spans the plot's width between -band and +band
    // %.
    m_band->setOrientation(Qt::Horizontal);
    m_band->setYAxis(QwtPlot::yRight);
    // The alpha of 90 keeps the curves visible through the band.
    m_band->setBrush(QColor(166, 255, 170, 90));
    m_band->setTitle(tr("Nonlinearity band"));
    m_band->setItemAttribute(QwtPlotItem::Legend, true);
    m_band->attach(m_plot);

    m_currentK = makeCurve(m_plot, tr("K-factor"), QColor(31, 119, 180), Qt::SolidLine, QwtPlot::yLeft);
    m_currentN = makeCurve(m_plot, tr("Nonlinearity, %"), QColor(214, 39, 40), Qt::SolidLine, QwtPlot::yRight);
    // Result curves reuse the current colours, made translucent and dashed, so the two graduations
    // can be told apart.
    m_resultK = makeCurve(m_plot, tr("K-factor (result)"), QColor(31, 119, 180, 140), Qt::DashLine, QwtPlot::yLeft);
    m_resultN =
        makeCurve(m_plot, tr("Nonlinearity, % (result)"), QColor(214, 39, 40, 140), Qt::DashLine, QwtPlot::yRight);

    m_mainPoint = new QwtPlotMarker(tr("Main point"));
    // The same colour as the main-point rows in the export tree.
    m_mainPoint->setSymbol(
        new QwtSymbol(QwtSymbol::Diamond, QBrush(QColor(255, 202, 143)), QPen(Qt::black, 1.5), QSize(15, 15)));
    m_mainPoint->setItemAttribute(QwtPlotItem::Legend, true);
    m_mainPoint->setLegendIconSize(QSize(12, 12));
    // Hidden until setCurrent finds a main row with both numbers.
    m_mainPoint->setVisible(false);
    m_mainPoint->attach(m_plot);

    m_bandBox = new QDoubleSpinBox(this);
    m_bandBox->setObjectName(QStringLiteral("doubleSpinBoxBand"));
    m_bandBox->setRange(0.0, 100.0);
    m_bandBox->setDecimals(2);
    m_bandBox->setSingleStep(0.1);
    // The default band is ±0.5 %.
    m_bandBox->setValue(0.5);
    m_bandBox->setPrefix(QStringLiteral("± "));
    m_bandBox->setSuffix(QStringLiteral(" %"));
    // Every change of the band value redraws the band.
    connect(m_bandBox, qOverload<double>(&QDoubleSpinBox::valueChanged), this, [this] { updateBand(); });

    auto* bandRow = new QHBoxLayout;
    bandRow->addWidget(new QLabel(tr("Nonlinearity band:"), this));
    bandRow->addWidget(m_bandBox);
    bandRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_plot);
    layout->addLayout(bandRow);
    // Draws the band once for the initial value, since setting it before connecting emitted
    // nothing.
    updateBand();
}

QPolygonF GraduationPlot::points(const GraduationTable& table, int column)
{
    QPolygonF result;
    for (int row = 0; row < table.rows.size(); ++row) {
        double flow = 0;
        double value = 0;
        // A row is skipped when either number fails, so the curve holds only fully numeric rows.
        if (table.number(row, GraduationTable::ReferenceFlow, &flow) && table.number(row, column, &value))
            result << QPointF(flow, value);
    }
    return result;
}

void GraduationPlot::setCurrent(const GraduationTable& table)
{
    m_currentK->setSamples(points(table, GraduationTable::KFactor));
    m_currentN->setSamples(points(table, GraduationTable::Nonlinearity));
    double flow = 0;
    double k = 0;
    const bool marked = table.number(table.mainRow, GraduationTable::ReferenceFlow, &flow) &&
                        table.number(table.mainRow, GraduationTable::KFactor, &k);
    m_mainPoint->setValue(flow, k);
    // The marker is moved even when not shown; it becomes visible only if both numbers of the main
    // row read.
    m_mainPoint->setVisible(marked);
    m_plot->replot();
}

void GraduationPlot::setResult(const GraduationTable& table, const QString& title)
{
    m_resultK->setSamples(points(table, GraduationTable::KFactor));
    m_resultN->setSamples(points(table, GraduationTable::Nonlinearity));
    // The legend shows the given title in both result entries.
    m_resultK->setTitle(tr("K-factor (%1)").arg(title));
    m_resultN->setTitle(tr("Nonlinearity, % (%1)").arg(title));
    m_plot->replot();
}

void GraduationPlot::clearResult()
{
    // Clearing keeps the last titles; only the samples go.
    m_resultK->setSamples(QPolygonF());
    m_resultN->setSamples(QPolygonF());
    m_plot->replot();
}

double GraduationPlot::band() const
{
    return m_bandBox->value();
}

void GraduationPlot::setBand(double percent)
{
    // The spin box clamps the value to 0–100. A new value redraws the band through valueChanged,
    // and an unchanged value does nothing.
    m_bandBox->setValue(percent);
}

void GraduationPlot::updateBand()
{
    const double band = m_bandBox->value();
    // The band is always symmetric about 0 %.
    m_band->setInterval(-band, band);
    m_band->setTitle(tr("Nonlinearity ± %1 %").arg(band));
    m_plot->replot();
}

} // namespace FlowMeter
