// Device tags on the curve chart, the spectrum histogram and the oscilloscope.
#include "flowmeterplugin.h"

#include <charts/curvechart.h>
#include <charts/histogramwidget.h>
#include <charts/oscilloscope.h>
#include <tagbasemanager/basetag.h>

#include <qwt_legend.h>
#include <qwt_legend_label.h>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_histogram.h>
#include <qwt_plot_marker.h>
#include <qwt_plot_shapeitem.h>
#include <qwt_text.h>

#include <QDateTime>
#include <QRandomGenerator>
#include <QtNumeric>
#include <cstring>

namespace FlowMeter {

using TagBaseManager::Tag;

namespace {
// Ids compared in the update methods to pick the tags whose sampling frequency is divided by the
// decimation coefficient: the samples tag on the oscilloscope and the two spectra on the
// histogram. Every other tag uses the frequency as read.
const QString kSamplesTag = QStringLiteral("tavo::DigitizedProcessedData::samplesSigSenVor");
const QString kOriginalSpectrum = QStringLiteral("tavo::DigitizedProcessedData::originalSpectrum");
const QString kFilteredSpectrum = QStringLiteral("tavo::DigitizedProcessedData::filteredSpectrum");

// Numeric value of a tag by its data type; unknown types give 0.
double tagNumber(const Tag* tag)
{
    const QVariant value = tag->value();
    // Converts by the tag's declared data type, not by the variant's own type: an unsigned tag
    // goes through toULongLong and a signed one through toLongLong before becoming a double.
    switch (tag->dataType()) {
    case Tag::UInt8:
    case Tag::UInt16:
    case Tag::UInt32:
    case Tag::UInt64: return double(value.toULongLong());
    case Tag::Int8:
    case Tag::Int16:
    case Tag::Int32:
    case Tag::Int64: return double(value.toLongLong());
    case Tag::Float32:
    case Tag::Float64: return value.toDouble();
    default: return 0;
    }
}

// Bytes per array element for a data type. Any other type gives 0, which the oscilloscope and
// histogram updates take as a tag they cannot split into elements, and they skip it.
int elementWidth(int dataType)
{
    switch (dataType) {
    case Tag::UInt8:
    case Tag::Int8: return 1;
    case Tag::UInt16:
    case Tag::Int16: return 2;
    case Tag::UInt32:
    case Tag::Int32:
    case Tag::Float32: return 4;
    case Tag::UInt64:
    case Tag::Int64:
    case Tag::Float64: return 8;
    default: return 0;
    }
}

// Element of an array tag: the tag's value holds its elements in host byte order.
template <typename T> double hostElement(const char* p)
{
    T value;
    // memcpy reads the bytes at any address. p can sit at an offset not aligned for T, where
    // casting the pointer and dereferencing it would be undefined behaviour.
    std::memcpy(&value, p, sizeof value);
    return double(value);
}

// No bound is checked here, so callers must keep offset + elementWidth(dataType) within bytes. For
// Int16 at offset 6 it reads bytes 6 and 7 in host order.
double arrayElement(const QByteArray& bytes, int offset, int dataType)
{
    const char* p = bytes.constData() + offset;
    switch (dataType) {
    case Tag::UInt8: return hostElement<quint8>(p);
    case Tag::Int8: return hostElement<qint8>(p);
    case Tag::UInt16: return hostElement<quint16>(p);
    case Tag::Int16: return hostElement<qint16>(p);
    case Tag::UInt32: return hostElement<quint32>(p);
    case Tag::Int32: return hostElement<qint32>(p);
    case Tag::UInt64: return hostElement<quint64>(p);
    case Tag::Int64: return hostElement<qint64>(p);
    case Tag::Float32: return hostElement<float>(p);
    case Tag::Float64: return hostElement<double>(p);
    default: return 0;
    }
}
} // namespace

Tag* FlowMeterPlugin::findTag(const QString& id) const
{
    return m_baseTag ? m_baseTag->findTag(id) : nullptr;
}

void FlowMeterPlugin::clearGraphicalData()
{
    // Resets each of the three charts found at initialisation; connected to the calibration page's
    // clearGraphicalData signal.
    if (m_histogram)
        m_histogram->resetChart();
    if (m_oscilloscope)
        m_oscilloscope->resetChart();
    if (m_curveChart)
        m_curveChart->resetChart();
}

void FlowMeterPlugin::visibleChart(QString tagID, bool visible)
{
    if (!m_baseTag)
        return;
    // Walks every register type from IR to CO as integers, so it depends on those enum values
    // being consecutive. The same id found in several types is handled once per type.
    for (int type = Tag::IR; type <= Tag::CO; ++type) {
        Tag* tag = m_baseTag->tagHash(static_cast<Tag::RegisterType>(type)).value(tagID);
        if (!tag)
            continue;
        // The tag's chart kind (oscilloscope, histogram or plot) chooses the chart; any other
        // value leaves all three charts untouched.
        const QString chart = tag->typeChart();
        if (!visible) {
            if (chart == QLatin1String("oscilloscope") && m_oscilloscope)
                m_oscilloscope->removePlotCurve(tagID);
            else if (chart == QLatin1String("histogram") && m_histogram)
                m_histogram->removePlotHistogram(tagID);
            else if (chart == QLatin1String("plot") && m_curveChart)
                m_curveChart->removePlotCurve(tagID);
            continue;
        }
        // An item is created only when the chart has none for this id, so a repeated show request
        // adds no second curve.
        if (chart == QLatin1String("oscilloscope") && m_oscilloscope && !m_oscilloscope->plotOscilloscope(tagID)) {
            auto* curve = new QwtPlotCurve(tag->name());
            curve->setStyle(QwtPlotCurve::Lines);
            m_oscilloscope->addPlotCurve(tagID, tag->name(), curve);
        } else if (chart == QLatin1String("histogram") && m_histogram && !m_histogram->plotHistogram(tagID)) {
            auto* histogram = new QwtPlotHistogram(tag->name());
            histogram->setStyle(QwtPlotHistogram::Columns);
            m_histogram->addPlotHistogram(tagID, tag->name(), histogram);
        } else if (chart == QLatin1String("plot") && m_curveChart && !m_curveChart->plotCurveChart(tagID)) {
            auto* curve = new QwtPlotCurve(tag->name());
            curve->setStyle(QwtPlotCurve::Lines);
            m_curveChart->addPlotCurve(tagID, tag->name(), curve);
        } else {
            // Either the item is already shown or no chart of that kind exists; the colour step is
            // skipped too.
            continue;
        }
        // A new item takes the colour of the tag's swatch in the viewer, not Qwt's default black.
        if (tag->colorChart().isValid())
            changedColorChart(tagID, tag->colorChart());
    }
}

void FlowMeterPlugin::changedColorChart(QString tagID, QColor color)
{
    // Width 0 gives Qt's cosmetic pen, one pixel at any zoom. Every chart holding an item with
    // this id gets the colour, and the histogram also fills its columns with it.
    const QPen pen(color, 0, Qt::SolidLine);
    if (m_curveChart)
        if (QwtPlotCurve* curve = m_curveChart->plotCurveChart(tagID))
            curve->setPen(pen);
    if (m_oscilloscope)
        if (QwtPlotCurve* curve = m_oscilloscope->plotOscilloscope(tagID))
            curve->setPen(pen);
    if (m_histogram)
        if (QwtPlotHistogram* histogram = m_histogram->plotHistogram(tagID)) {
            histogram->setPen(pen);
            histogram->setBrush(QBrush(color, Qt::SolidPattern));
        }
}

void FlowMeterPlugin::chartChangedColor(QString tagID, QColor color)
{
    // Works the opposite way to changedColorChart: a colour chosen in a chart is stored on each
    // tag with this id in any register type, and visibleChart reads it back when the item is
    // created again.
    if (!m_baseTag)
        return;
    for (int type = Tag::IR; type <= Tag::CO; ++type)
        if (Tag* tag = m_baseTag->tagHash(static_cast<Tag::RegisterType>(type)).value(tagID))
            tag->setColorChart(color);
}

void FlowMeterPlugin::updateDataChart(TagBaseManager::Tag::RegisterType type)
{
    if (!m_curveChart || !m_baseTag)
        return;
    const QHash<QString, Tag*> tags = m_baseTag->tagHash(type);
    // One timestamp in milliseconds since the epoch for every point of this update, so curves of
    // the same register type line up on the time axis.
    const double now = double(QDateTime::currentMSecsSinceEpoch());
    // Only the curves on show are walked; ids whose tag belongs to another register type are not
    // in tags and are skipped.
    const QStringList shown = m_curveChart->mapPlotCurve().keys();
    for (const QString& id : shown) {
        Tag* tag = tags.value(id);
        if (!tag)
            continue;
        // With a mask the curve shows one bit as 0 or 1. With mask 0x04, value 6 gives 6 & 4 = 4,
        // so 1, and value 3 gives 0. Damping applies only to unmasked values.
        double y;
        if (tag->isStale())
            y = qQNaN(); // not read this time: the chart breaks the curve instead of repeating the old value
        else if (tag->mask() == 0)
            y = tag->enableDamping() ? tag->dampedValue() : tagNumber(tag);
        else
            y = (quint64(tag->value().toULongLong()) & tag->mask()) ? 1 : 0;
        m_curveChart->setSamplesCurve(id, QPointF(now, y));
    }
}

double FlowMeterPlugin::samplingFrequency(Tag* tag, bool applyDecimation, bool* ok) const
{
    *ok = false;
    // The tag's samplingFrequency property names the tag that holds the frequency, looked up in
    // the input registers first, then in the holding registers. m_baseTag must be non-null; both
    // callers check it.
    const QString name = tag->property("samplingFrequency").toString();
    Tag* fsTag = m_baseTag->tagHash(Tag::IR).value(name);
    if (!fsTag)
        fsTag = m_baseTag->tagHash(Tag::HR).value(name);
    // This is the only path that leaves *ok false, when no such tag exists; the callers then build
    // no samples from the tag.
    if (!fsTag)
        return 0;
    double fs = tagNumber(fsTag);
    if (applyDecimation) {
        const QHash<QString, Tag*> hr = m_baseTag->tagHash(Tag::HR);
        Tag* enable = hr.value(QStringLiteral("tavo::FilterSettings::decimateFIR::enable"));
        Tag* coeff = hr.value(QStringLiteral("tavo::FilterSettings::decimateFIR::decimateCoeff"));
        bool okEnable = false;
        bool okCoeff = false;
        const qulonglong e = enable ? enable->value().toULongLong(&okEnable) : 0;
        const qulonglong c = coeff ? coeff->value().toULongLong(&okCoeff) : 0;
        // Division happens only when both tags exist and convert, the enable value is 2 or 3, and
        // the coefficient is nonzero; otherwise fs stays as read. For example, 10000 with
        // coefficient 4 gives 2500.
        if (okEnable && okCoeff && (e == 2 || e == 3) && c != 0)
            fs /= double(c);
    }
    *ok = true;
    return fs;
}

void FlowMeterPlugin::updateDataOscilloscope(TagBaseManager::Tag::RegisterType type)
{
    if (!m_oscilloscope || !m_baseTag)
        return;
    // Only the curves of this register type are replaced: clearing the whole oscilloscope here would
    // wipe the input-register signal every time the holding registers are refreshed after it.
    const QHash<QString, Tag*> tags = m_baseTag->tagHash(type);
    const QStringList shown = m_oscilloscope->mapPlotCurve().keys();
    for (const QString& id : shown) {
        Tag* tag = tags.value(id);
        if (!tag)
            continue;
        bool ok = false;
        // Only the samples tag uses the decimated frequency.
        const double fs = samplingFrequency(tag, id == kSamplesTag, &ok);
        const int width = elementWidth(tag->dataType());
        QVector<QPointF> points;
        // An oscillogram the last read missed is taken off rather than shown as the present one.
        if (ok && fs > 0 && width > 0 && !tag->isStale()) {
            const QByteArray bytes = tag->value().toByteArray();
            points.reserve(bytes.size() / width);
            // Only whole elements are taken, and the bytes of a partial one are dropped: 10 bytes
            // of Int32 give k = 0 and 1. Sample k sits at k / fs seconds, so fs 1000 spaces the
            // samples 1 ms apart.
            for (int k = 0; (k + 1) * width <= bytes.size(); ++k)
                points.append(QPointF(k / fs, arrayElement(bytes, k * width, tag->dataType())));
        }
        // Called even with no points, so an unreadable or stale tag empties its curve.
        m_oscilloscope->setSamplesCurve(id, points);
    }
}

void FlowMeterPlugin::placeFrequencyMarker(QwtPlotMarker*& marker, Tag* tag, const QString& label)
{
    // The marker is created on the first call and stored through the reference into the member the
    // caller passes, so later calls only move it. m_histogram must be non-null.
    if (!marker) {
        marker = new QwtPlotMarker(label);
        marker->setLineStyle(QwtPlotMarker::VLine);
        marker->setLabel(QwtText(label));
        marker->setLabelOrientation(Qt::Vertical);
        marker->setLabelAlignment(Qt::AlignRight | Qt::AlignTop);
        marker->setLinePen(QColor(25, 25, 112), 2, Qt::DashDotDotLine);
        marker->attach(m_histogram->plot());
    }
    marker->setValue(tag->value().toFloat(), 1.0);
    m_histogram->plot()->replot();
}

void FlowMeterPlugin::updateFilterRectangles(TagBaseManager::Tag::RegisterType type, const QString& prefix,
                                             const QString& title, QMap<int, QwtPlotShapeItem*>& rectangles,
                                             bool requireTop)
{
    const QHash<QString, Tag*> tags = m_baseTag->tagHash(type);
    // Filters are numbered 1 to 5 in the tag names and kept in the map under n - 1.
    for (int n = 1; n <= 5; ++n) {
        Tag* enable = tags.value(prefix + QStringLiteral("enable_%1").arg(n));
        Tag* top = tags.value(prefix + QStringLiteral("topFrequencyBandFilter_%1").arg(n));
        Tag* bottom = tags.value(prefix + QStringLiteral("bottomFrequencyBandFilter_%1").arg(n));
        Tag* transmittance = tags.value(prefix + QStringLiteral("transmittanceBandFilter_%1").arg(n));
        // A filter whose four tags are not all in this register type's hash is left as it is,
        // rectangle included, as when the update runs for a register type that does not hold them.
        if (!enable || !top || !bottom || !transmittance)
            continue;
        // A disabled filter loses its rectangle: it is taken out of the map, detached from the
        // plot, then deleted.
        if (!enable->value().toBool()) {
            if (QwtPlotShapeItem* item = rectangles.take(n - 1)) {
                item->detach();
                delete item;
            }
            continue;
        }
        const double t = top->value().toFloat();
        const double b = bottom->value().toFloat();
        const double p = transmittance->value().toFloat();
        // With requireTop, a top frequency within 1e-5 of zero skips the filter, leaving any
        // rectangle it already has in its old place.
        if (requireTop && qAbs(t) <= 0.00001)
            continue;
        QwtPlotShapeItem* item = rectangles.value(n - 1);
        if (!item) {
            item = new QwtPlotShapeItem(title.arg(n));
            item->setItemAttribute(QwtPlotItem::Legend, true);
            item->setLegendIconSize(QSize(20, 20));
            item->setRenderHint(QwtPlotItem::RenderAntialiased, true);
            item->setLegendMode(QwtPlotShapeItem::LegendShape);
            item->setPaintAttribute(QwtPlotShapeItem::ClipPolygons, true);
            auto* random = QRandomGenerator::global();
            // Each newly created rectangle gets a random colour with components from 0 to 254,
            // because of % 255. A rectangle that is deleted and created again gets a new colour.
            const QColor color(random->generate() % 255, random->generate() % 255, random->generate() % 255);
            item->setPen(color, 1, Qt::SolidLine);
            QColor fill = color;
            // Alpha 50 of 255 keeps the spectrum visible under the filled band.
            fill.setAlpha(50);
            item->setBrush(fill);
            item->attach(m_histogram->plot());
            rectangles.insert(n - 1, item);
            const QVariant info = m_histogram->plot()->itemToInfo(item);
            if (auto* label = qobject_cast<QwtLegendLabel*>(m_histogram->plotLegend()->legendWidget(info)))
                label->setChecked(true);
        }
        // The rectangle spans x from bottom to top frequency and y from 0 to 100 - transmittance.
        // Bottom 100, top 300 and transmittance 20 give QRectF(100, 80, 200, -80), normalised to x
        // 100..300 and y 0..80.
        item->setRect(QRectF(b, 100 - p, t - b, -(100 - p)).normalized());
    }
    m_histogram->plot()->replot();
}

void FlowMeterPlugin::updateDataHistogram(TagBaseManager::Tag::RegisterType type)
{
    if (!m_histogram || !m_baseTag)
        return;
    const QHash<QString, Tag*> tags = m_baseTag->tagHash(type);
    // Markers and filter tags are looked up in this register type only, so each moves only when
    // its own register type is refreshed.
    if (Tag* hi = tags.value(QStringLiteral("tavo::IndividualVariables::vortexFreqHi")))
        placeFrequencyMarker(m_markerVortexFreqHi, hi, tr("The upper limit of the frequency of vortices."));
    if (Tag* lo = tags.value(QStringLiteral("tavo::IndividualVariables::vortexFreqLo")))
        placeFrequencyMarker(m_markerVortexFreqLo, lo, tr("The lower limit of the frequency of vortices."));
    updateFilterRectangles(type, QStringLiteral("tavo::FilterSettings::BandpassFilter::"), tr("Bandpass filter #%1."),
                           m_bandpassFilters, false);
    updateFilterRectangles(type, QStringLiteral("tavo::DigitizedProcessedData::AccelerometerData::BandpassFilter::"),
                           tr("Accelerometer bandpass filter #%1."), m_accelerometerFilters, true);

    const QStringList shown = m_histogram->mapPlotHistogram().keys();
    double dataEnd = 0;
    for (const QString& id : shown) {
        Tag* tag = tags.value(id);
        if (!tag)
            continue;
        // The pointsFFT property names the tag holding the number of FFT points, searched in IR
        // and then HR, like the sampling frequency tag.
        const QString pointsName = tag->property("pointsFFT").toString();
        Tag* pointsTag = m_baseTag->tagHash(Tag::IR).value(pointsName);
        if (!pointsTag)
            pointsTag = m_baseTag->tagHash(Tag::HR).value(pointsName);
        bool ok = false;
        const double fs = samplingFrequency(tag, id == kOriginalSpectrum || id == kFilteredSpectrum, &ok);
        const double n = pointsTag ? double(pointsTag->value().toULongLong()) : 0;
        const int width = elementWidth(tag->dataType());
        // Without a frequency, a point count or an element width, the series is not touched and
        // keeps what it showed.
        if (!ok || n <= 0 || width == 0)
            continue;
        // A spectrum the last read missed is taken off rather than shown as the present one.
        if (tag->isStale()) {
            m_histogram->setSamplesHistogram(id, {});
            continue;
        }
        // Bin width in Hz. For example, fs 2000 and 1024 points give 1.953125 Hz, and bin k covers
        // (k - 0.5)w to (k + 0.5)w around k·w.
        const double w = fs / n;
        const QByteArray bytes = tag->value().toByteArray();
        QVector<QwtIntervalSample> samples;
        // The loop runs while an element starts inside the array, so a partial last element is
        // visited. The test below turns it into 0 before any read: with 10 bytes at width 4,
        // offsets 0 and 4 are read, and offset 8 gives 0 because 8 + 4 - 1 >= 10 - 2.
        for (int k = 0; k * width < bytes.size(); ++k) {
            const int offset = k * width;
            // The device leaves the tail of the array unfilled: elements reaching its last two bytes read as 0.
            const double value =
                offset + width - 1 >= bytes.size() - 2 ? 0 : arrayElement(bytes, offset, tag->dataType());
            samples.append(QwtIntervalSample(value, (k - 0.5) * w, (k + 0.5) * w));
        }
        m_histogram->setSamplesHistogram(id, samples);
        // Bins past half the sampling frequency carry nothing: the axis ends at the Nyquist frequency, or at the
        // last bin when the array is shorter, and follows a changed sampling frequency or decimation both ways.
        dataEnd = qMax(dataEnd, qMin(fs / 2, (samples.size() - 0.5) * w));
    }
    // dataEnd stays 0 when no spectrum was drawn, which leaves the axis alone; an unchanged value
    // skips resetting the scale.
    if (dataEnd > 0 && dataEnd != m_maxFrequencyAxis) {
        m_maxFrequencyAxis = dataEnd;
        m_histogram->setAxisScale(QwtPlot::xBottom, 0, dataEnd);
    }
}

void FlowMeterPlugin::updatePressSensorSettings()
{
    if (!m_baseTag)
        return;
    Tag* mode =
        m_baseTag->tagHash(Tag::HR).value(QStringLiteral("tavo::ConfigurationParametersCommon::processPressMode"));
    if (!mode)
        return;
    bool ok = false;
    const int value = mode->value().toInt(&ok);
    if (!ok)
        return;
    // Only the low byte of the mode counts: 1 enables the SensorIzmPressure group, 2 disables it,
    // and any other value leaves it as it is.
    if ((value & 0xFF) == 1)
        emit enableGroupParameters(QStringLiteral("SensorIzmPressure"), true);
    else if ((value & 0xFF) == 2)
        emit enableGroupParameters(QStringLiteral("SensorIzmPressure"), false);
}

void FlowMeterPlugin::clearChart()
{
    // keys() returns a copy, so removing items while walking it does not disturb the list being
    // walked.
    if (m_curveChart)
        for (const QString& id : m_curveChart->mapPlotCurve().keys())
            m_curveChart->removePlotCurve(id);
    if (m_oscilloscope)
        for (const QString& id : m_oscilloscope->mapPlotCurve().keys())
            m_oscilloscope->removePlotCurve(id);
    if (m_histogram)
        for (const QString& id : m_histogram->mapPlotHistogram().keys())
            m_histogram->removePlotHistogram(id);
}

} // namespace FlowMeter
