/*
 * Declares the spectrum chart: histogram items kept by id, owned by the widget once added, with
 * the latest spectra held back while paused.
 */
#pragma once

#include "chartwidget.h"

#include <QMap>
#include <QVector>
#include <qwt_samples.h>

class QwtPlotHistogram;

namespace Charts {
namespace Internal {

// Spectra as histograms over frequency.
class HistogramWidget : public ChartWidget {
    Q_OBJECT
public:
    explicit HistogramWidget(QWidget* parent = nullptr);
    ~HistogramWidget() override;

    // Null for an unknown id.
    QwtPlotHistogram* plotHistogram(const QString& id) const { return m_items.value(id); }
    // A null item is ignored; otherwise the widget takes the item, and an item already under the
    // id is deleted first.
    void addPlotHistogram(const QString& id, const QString& title, QwtPlotHistogram* item);
    void removePlotHistogram(const QString& id);
    // Returns a copy of the map; the items stay owned by the widget.
    QMap<QString, QwtPlotHistogram*> mapPlotHistogram() const { return m_items; }
    void setSamplesHistogram(const QString& id, const QVector<QwtIntervalSample>& samples);
    QString csvText() const override;

public slots:
    void resetChart() override;

protected:
    void resumed() override;

private:
    // The widget owns these items and deletes one when it is removed or replaced.
    QMap<QString, QwtPlotHistogram*> m_items;
    // Spectra that came while paused, shown on resuming.
    QMap<QString, QVector<QwtIntervalSample>> m_pending;
};

} // namespace Internal
} // namespace Charts
