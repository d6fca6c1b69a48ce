/*
 * Tests the three chart widgets and how the FlowMeter plug-in feeds them from the tag base. It
 * covers which tags are drawn, spectrum bins and the frequency axis, oscillogram time steps,
 * breaks for failed reads and gaps, axis choice, pause, zoom, saving, and band-filter overlays.
 * ChartBench starts the plug-ins without extensionsInitialized and hands them the 19.19 base.
 * Tests call the plug-in's update methods directly with a register type and then inspect the Qwt
 * items.
 */
#include "pluginfixture.h"

#include <charts/chartsplugin.h>
#include <charts/curvechart.h>
#include <charts/histogramwidget.h>
#include <charts/oscilloscope.h>
#include <flowmeter/flowmeterplugin/flowmeterplugin.h>
#include <tagbasemanager/basetag.h>
#include <tagbasemanager/tagbaseloader.h>
#include <tagbasemanager/tagbasemanagerplugin.h>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_histogram.h>
#include <qwt_plot_shapeitem.h>
#include <qwt_scale_div.h>
#include <qwt_scale_map.h>

#include <QDateTime>
#include <QTemporaryDir>
#include <QtTest>

using FlowMeter::FlowMeterPlugin;
using TagBaseManager::Tag;

namespace {
// These are the tag ids of the spectrum and sample arrays, and the prefix shared by the band-pass
// filter settings.
const QString kSpectrum = QStringLiteral("tavo::DigitizedProcessedData::originalSpectrum");
const QString kSamples = QStringLiteral("tavo::DigitizedProcessedData::samplesSigSenVor");
const QString kFilterPrefix = QStringLiteral("tavo::FilterSettings::BandpassFilter::");

// The plug-ins with the 19.19 base loaded and handed to the plug-in, no device attached.
class ChartBench {
public:
    ChartBench()
        : fixture(options())
    {
        // The tag base manager is told the version before the plug-in learns that this base is
        // loaded.
        TagBaseManager::TagBaseManagerPlugin::instance()->setVersion(QStringLiteral("19.19"));
        plugin()->baseLoaded(QStringLiteral("19.19"));
    }
    static PluginFixture::Options options()
    {
        PluginFixture::Options o;
        // The extensionsInitialized loop of the fixture is skipped for every bench.
        o.initializeExtensions = false;
        return o;
    }
    FlowMeterPlugin* plugin() const { return fixture.plugin(); }
    // Null for an unknown id.
    Tag* tag(const QString& id) const { return plugin()->tagBaseTag()->findTag(id); }
    void set(const QString& id, const QVariant& value) const
    {
        Tag* t = tag(id);
        QVERIFY2(t, qPrintable(id));
        // The tag encodes the value into register words, which become its raw data; a missing id
        // records a failure and leaves only this helper.
        t->setRawData(t->encode(value));
    }
    Charts::Internal::ChartsPlugin* charts() const { return Charts::Internal::ChartsPlugin::instance(); }
    int filterRectangles() const
    {
        int n = 0;
        // Counts the shape items titled as band-pass filters; each bool adds one per match.
        for (QwtPlotItem* item : charts()->histogramWidget()->plot()->itemList(QwtPlotItem::Rtti_PlotShape))
            n += item->title().text().startsWith(QLatin1String("Bandpass filter"));
        return n;
    }
    PluginFixture fixture;
};

// Whether one column of the chart's canvas holds a pixel close to the given colour.
bool columnHasColour(const QImage& image, int x, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y) {
        const QColor c = image.pixelColor(x, y);
        // Each channel may be off by up to 59, so antialiased pixels of a red pen still count.
        if (qAbs(c.red() - qRed(colour)) < 60 && qAbs(c.green() - qGreen(colour)) < 60 &&
            qAbs(c.blue() - qBlue(colour)) < 60)
            return true;
    }
    return false;
}
} // namespace

class TestCharts : public QObject {
    Q_OBJECT
private slots:
    void tagsMarkedForChartsAreShownAndRemoved()
    {
        ChartBench bench;
        auto* charts = bench.charts();
        // All three tags are expected on their charts from the start: the curve chart, the
        // histogram and the oscilloscope.
        QVERIFY(charts->curveChartWidget()->plotCurveChart(QStringLiteral("tavo::MeasuredValuesCommon::izmFlowV")));
        QVERIFY(charts->histogramWidget()->plotHistogram(kSpectrum));
        QVERIFY(charts->oscilloscopeWidget()->plotOscilloscope(kSamples));
        // Colour flows both ways: changedColorChart repaints the chart item, and chartChangedColor
        // stores the colour in the tag.
        bench.plugin()->changedColorChart(kSpectrum, Qt::red);
        QCOMPARE(charts->histogramWidget()->plotHistogram(kSpectrum)->brush().color(), QColor(Qt::red));
        bench.plugin()->chartChangedColor(kSpectrum, Qt::green);
        QCOMPARE(bench.tag(kSpectrum)->colorChart(), QColor(Qt::green));
        // Hiding a tag removes its item, so the lookup returns null.
        bench.plugin()->visibleChart(kSpectrum, false);
        QVERIFY(!charts->histogramWidget()->plotHistogram(kSpectrum));
        // clearChart empties both the curve chart and the oscilloscope.
        bench.plugin()->clearChart();
        QVERIFY(charts->curveChartWidget()->mapPlotCurve().isEmpty());
        QVERIFY(charts->oscilloscopeWidget()->mapPlotCurve().isEmpty());
    }

    void maskedTagsPlotTheirBit_data()
    {
        QTest::addColumn<int>("word");
        QTest::addColumn<double>("plotted");
        // The tag's mask is 0x0004. Word 6 is binary 110 and has that bit, while 3 is binary 011
        // and does not, so a single point of 1.0 or 0.0 is plotted.
        QTest::newRow("bit set") << 6 << 1.0;
        QTest::newRow("bit clear") << 3 << 0.0;
    }
    void maskedTagsPlotTheirBit()
    {
        QFETCH(int, word);
        QFETCH(double, plotted);
        ChartBench bench;
        const QString id = QStringLiteral("tavo::MeasuredValuesCommon::izmFlowVErrHi::VFFlowOverRange");
        QCOMPARE(bench.tag(id)->mask(), quint64(0x0004));
        bench.tag(id)->setRawData({quint16(word)});
        auto* chart = bench.charts()->curveChartWidget();
        // The curve is added by hand under the tag id; the holding-register update then appends
        // one sample taken from the tag.
        chart->addPlotCurve(id, id, new QwtPlotCurve);
        bench.plugin()->updateDataChart(Tag::HR);
        QwtPlotCurve* curve = chart->plotCurveChart(id);
        QCOMPARE(int(curve->dataSize()), 1);
        QCOMPARE(curve->sample(0).y(), plotted);
    }

    void spectrumBinsAndAxis_data()
    {
        QTest::addColumn<int>("decimation");
        QTest::addColumn<double>("samplingFrequency");
        // The 1000 Hz sampling frequency is divided by the decimation coefficient 4 only for
        // enable values 2 and 3, giving 250 Hz; enable 1 keeps 1000 Hz.
        QTest::newRow("no decimation") << 1 << 1000.0;
        QTest::newRow("decimation") << 2 << 250.0;
        QTest::newRow("filter with decimation") << 3 << 250.0;
    }
    void spectrumBinsAndAxis()
    {
        QFETCH(int, decimation);
        QFETCH(double, samplingFrequency);
        ChartBench bench;
        bench.set(QStringLiteral("tavo::DigitizedProcessedData::samplingFrequency"), 1000);
        bench.set(QStringLiteral("tavo::DigitizedProcessedData::pointsFFT"), 512);
        bench.set(QStringLiteral("tavo::FilterSettings::decimateFIR::enable"), decimation);
        bench.set(QStringLiteral("tavo::FilterSettings::decimateFIR::decimateCoeff"), 4);
        // Every register gets its index plus one, so bin i should hold i + 1.
        QVector<quint16> words(bench.tag(kSpectrum)->sizeRegisters());
        for (int i = 0; i < words.size(); ++i)
            words[i] = quint16(i + 1);
        bench.tag(kSpectrum)->setRawData(words);
        bench.plugin()->updateDataHistogram(Tag::IR);

        QwtPlotHistogram* histogram = bench.charts()->histogramWidget()->plotHistogram(kSpectrum);
        // The bin width is the sampling frequency over 512 FFT points, for example 1000 / 512 =
        // 1.953125 Hz. Each bin is centred on its frequency, so bin 0 spans −w/2 to w/2 and bin 9
        // starts at 8.5 w.
        const double w = samplingFrequency / 512;
        QCOMPARE(int(histogram->dataSize()), words.size());
        const QwtIntervalSample first = histogram->sample(0);
        QCOMPARE(first.value, 1.0);
        QCOMPARE(first.interval.minValue(), -0.5 * w);
        QCOMPARE(first.interval.maxValue(), 0.5 * w);
        QCOMPARE(histogram->sample(9).value, 10.0);
        QCOMPARE(histogram->sample(9).interval.minValue(), 8.5 * w);
        // The tail of the array is not filled by the device.
        QCOMPARE(histogram->sample(words.size() - 1).value, 0.0);
        const QwtScaleDiv axis = bench.charts()->histogramWidget()->plot()->axisScaleDiv(QwtPlot::xBottom);
        // The axis stops at half the sampling frequency: 500 Hz, or 125 Hz with decimation.
        QCOMPARE(axis.upperBound(), samplingFrequency / 2);
        QCOMPARE(axis.lowerBound(), 0.0);
    }

    void binWidthForAThousandHertz()
    {
        ChartBench bench;
        bench.set(QStringLiteral("tavo::DigitizedProcessedData::samplingFrequency"), 1000);
        bench.set(QStringLiteral("tavo::DigitizedProcessedData::pointsFFT"), 512);
        bench.set(QStringLiteral("tavo::FilterSettings::decimateFIR::enable"), 0);
        bench.tag(kSpectrum)->setRawData(QVector<quint16>(bench.tag(kSpectrum)->sizeRegisters(), 7));
        bench.plugin()->updateDataHistogram(Tag::IR);
        const QwtIntervalSample first = bench.charts()->histogramWidget()->plotHistogram(kSpectrum)->sample(0);
        // 1000 / 512 = 1.953125, and half of that is 0.9765625, so bin 0 is centred on zero.
        QCOMPARE(first.interval.width(), 1.953125);
        QCOMPARE(first.interval.minValue(), -0.9765625);
    }

    void oscillogramTimeStepsBySamplingFrequency()
    {
        ChartBench bench;
        bench.set(QStringLiteral("tavo::DigitizedProcessedData::samplingFrequency"), 2000);
        bench.set(QStringLiteral("tavo::FilterSettings::decimateFIR::enable"), 2);
        bench.set(QStringLiteral("tavo::FilterSettings::decimateFIR::decimateCoeff"), 4);
        QVector<quint16> words(bench.tag(kSamples)->sizeRegisters());
        for (int i = 0; i < words.size(); ++i)
            words[i] = quint16(qint16(i - 5));
        bench.tag(kSamples)->setRawData(words);
        bench.plugin()->updateDataOscilloscope(Tag::IR);
        QwtPlotCurve* curve = bench.charts()->oscilloscopeWidget()->plotOscilloscope(kSamples);
        // There is one point per register; x is time in seconds, so point 10 lies at 0.02.
        QCOMPARE(int(curve->dataSize()), words.size());
        QCOMPARE(curve->sample(0), QPointF(0, -5));
        // Decimated by 4: 500 samples a second.
        QCOMPARE(curve->sample(10), QPointF(10 / 500.0, 5));
        // The holding registers refreshed after the input registers leave the signal on screen.
        bench.plugin()->updateDataOscilloscope(Tag::HR);
        QCOMPARE(int(curve->dataSize()), words.size());
    }

    // Spectrum and oscillogram that the last read missed are taken off, not left as if current.
    void staleArraysAreTakenOff()
    {
        ChartBench bench;
        bench.set(QStringLiteral("tavo::DigitizedProcessedData::samplingFrequency"), 1000);
        bench.set(QStringLiteral("tavo::DigitizedProcessedData::pointsFFT"), 512);
        bench.set(QStringLiteral("tavo::FilterSettings::decimateFIR::enable"), 0);
        for (const QString& id : {kSpectrum, kSamples}) {
            Tag* tag = bench.tag(id);
            tag->setRawData(QVector<quint16>(tag->sizeRegisters(), 7));
            // Both arrays are first marked as read successfully so that they are drawn.
            tag->setReadResult(true);
        }
        bench.plugin()->updateDataHistogram(Tag::IR);
        bench.plugin()->updateDataOscilloscope(Tag::IR);
        QwtPlotHistogram* spectrum = bench.charts()->histogramWidget()->plotHistogram(kSpectrum);
        QwtPlotCurve* samples = bench.charts()->oscilloscopeWidget()->plotOscilloscope(kSamples);
        QVERIFY(spectrum->dataSize() > 0 && samples->dataSize() > 0);
        bench.tag(kSpectrum)->setReadResult(false);
        bench.tag(kSamples)->setReadResult(false);
        bench.plugin()->updateDataHistogram(Tag::IR);
        bench.plugin()->updateDataOscilloscope(Tag::IR);
        // After a failed read the items remain but hold no data.
        QCOMPARE(int(spectrum->dataSize()), 0);
        QCOMPARE(int(samples->dataSize()), 0);
    }

    void staleValuesBreakTheCurve()
    {
        ChartBench bench;
        const QString id = QStringLiteral("tavo::MeasuredValuesCommon::izmFlowV");
        Tag* flow = bench.tag(id);
        auto* chart = bench.charts()->curveChartWidget();
        QVERIFY(chart->plotCurveChart(id));
        flow->setRawData(flow->encode(1.5));
        flow->setReadResult(true);
        // One good reading gives the first point.
        bench.plugin()->updateDataChart(flow->registerType());
        // A failed read repeats nothing: no point, the curve breaks.
        flow->setReadResult(false);
        bench.plugin()->updateDataChart(flow->registerType());
        bench.plugin()->updateDataChart(flow->registerType());
        QwtPlotCurve* curve = chart->plotCurveChart(id);
        // The two failed reads added nothing, so there is still one point.
        QCOMPARE(int(curve->dataSize()), 1);
        flow->setRawData(flow->encode(2.5));
        flow->setReadResult(true);
        bench.plugin()->updateDataChart(flow->registerType());
        QCOMPARE(int(curve->dataSize()), 2);
        // The plotted value is the damped value when the tag damps, otherwise the raw 2.5.
        QCOMPARE(curve->sample(1).y(), flow->enableDamping() ? flow->dampedValue() : 2.5);
        // The failed reads started a new segment, so the second point begins segment 1.
        QCOMPARE(chart->segmentStarts(id), (QVector<int>{0, 1}));
    }

    void gapsAreDrawnAsGaps()
    {
        Charts::Internal::CurveChart chart;
        chart.resize(640, 400);
        auto* curve = new QwtPlotCurve;
        curve->setPen(QColor(Qt::red), 3);
        chart.addPlotCurve(QStringLiteral("a"), QStringLiteral("a"), curve);
        chart.plot()->setAxisScale(QwtPlot::xBottom, 0, 8000);
        chart.plot()->setAxisScale(QwtPlot::yLeft, -1, 1);
        // NaN y values are not stored; a NaN, like breakCurves, ends the current segment.
        const auto add = [&chart](double x, double y) { chart.setSamplesCurve(QStringLiteral("a"), QPointF(x, y)); };
        add(0, 0);
        add(1000, 0);
        add(2000, qQNaN());
        add(3000, 0);
        add(4000, 0);
        chart.breakCurves();
        add(6000, 0); // a lone value between two gaps
        add(7000, qQNaN());
        // The stored points are x = 0, 1000, 3000, 4000 and 6000 at indices 0 to 4. Segments start
        // at 0, at 3000 after the NaN, and at 6000 after the break; the trailing NaN adds no
        // point.
        QCOMPARE(chart.segmentStarts(QStringLiteral("a")), (QVector<int>{0, 2, 4}));
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        chart.plot()->replot();
        const QImage image = chart.plot()->canvas()->grab().toImage();
        const QwtScaleMap x = chart.plot()->canvasMap(QwtPlot::xBottom);
        // Maps a plot x value to its canvas pixel column.
        const auto at = [&x](double value) { return int(qRound(x.transform(value))); };
        QVERIFY(columnHasColour(image, at(500), qRgb(255, 0, 0)));
        QVERIFY(columnHasColour(image, at(3500), qRgb(255, 0, 0)));
        QVERIFY(columnHasColour(image, at(6000), qRgb(255, 0, 0)));
        // The gaps at 2000 and 5000 must have no red pixel, while both segments and the lone point
        // at 6000 must have one.
        QVERIFY(!columnHasColour(image, at(2000), qRgb(255, 0, 0)));
        QVERIFY(!columnHasColour(image, at(5000), qRgb(255, 0, 0)));

        // Old points give way to new ones; the breaks move with them.
        chart.setMaximumPoints(4);
        // With at most four points, 7500 pushes out 0 and 1000. That leaves 3000, 4000, 6000 and
        // 7500, with segments starting at 0, 2 and 3; the last one follows the NaN at 7000.
        add(7500, 0);
        QCOMPARE(chart.segmentStarts(QStringLiteral("a")), (QVector<int>{0, 2, 3}));
        add(7600, 0);
        add(7700, 0);
        // After 7600 and 7700 the points are 6000, 7500, 7600 and 7700, so segments start at 0 and
        // 1.
        QCOMPARE(chart.segmentStarts(QStringLiteral("a")), (QVector<int>{0, 1}));
        chart.resetChart();
        // resetChart drops all segment starts.
        QVERIFY(chart.segmentStarts(QStringLiteral("a")).isEmpty());
    }

    // A series ticked in the viewer is drawn in its swatch's colour, on each of the three charts.
    void tickedSeriesTakeTheSwatchColour_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("curve chart") << QStringLiteral("tavo::MeasuredValuesCommon::izmFlowV");
        QTest::newRow("spectrum") << kSpectrum;
        QTest::newRow("oscillogram") << kSamples;
    }
    void tickedSeriesTakeTheSwatchColour()
    {
        QFETCH(QString, id);
        ChartBench bench;
        // Hiding and then showing the tag again makes its chart take the colour set in between.
        bench.plugin()->visibleChart(id, false);
        // The viewer stores the chosen colour in the tag and draws its swatch from it.
        const QColor swatch(200, 30, 120);
        bench.tag(id)->setColorChart(swatch);
        bench.plugin()->visibleChart(id, true);
        auto* charts = bench.charts();
        // Exactly one branch applies, depending on which chart holds the tag.
        if (QwtPlotCurve* curve = charts->curveChartWidget()->plotCurveChart(id))
            QCOMPARE(curve->pen().color(), swatch);
        else if (QwtPlotCurve* signal = charts->oscilloscopeWidget()->plotOscilloscope(id))
            QCOMPARE(signal->pen().color(), swatch);
        else if (QwtPlotHistogram* spectrum = charts->histogramWidget()->plotHistogram(id))
            QCOMPARE(spectrum->brush().color(), swatch);
        else
            QFAIL("the tag is on no chart");
    }

    // The frequency axis ends where the spectrum does, also when decimation shortens it later.
    void spectrumAxisFollowsTheData()
    {
        ChartBench bench;
        bench.set(QStringLiteral("tavo::DigitizedProcessedData::samplingFrequency"), 1000);
        bench.set(QStringLiteral("tavo::DigitizedProcessedData::pointsFFT"), 512);
        bench.set(QStringLiteral("tavo::FilterSettings::decimateFIR::enable"), 0);
        bench.set(QStringLiteral("tavo::FilterSettings::decimateFIR::decimateCoeff"), 4);
        bench.tag(kSpectrum)->setRawData(QVector<quint16>(bench.tag(kSpectrum)->sizeRegisters(), 7));
        QwtPlot* plot = bench.charts()->histogramWidget()->plot();
        bench.plugin()->updateDataHistogram(Tag::IR);
        // Without decimation the axis ends at 1000 / 2 = 500 Hz.
        QCOMPARE(plot->axisScaleDiv(QwtPlot::xBottom).upperBound(), 500.0);
        bench.set(QStringLiteral("tavo::FilterSettings::decimateFIR::enable"), 2);
        bench.plugin()->updateDataHistogram(Tag::IR);
        // Enable 2 divides by 4, so the axis ends at 250 / 2 = 125 Hz on the next update.
        QCOMPARE(plot->axisScaleDiv(QwtPlot::xBottom).upperBound(), 125.0);
    }

    // Before any sample the time axis shows the clock from now, not the Qwt default around 1970.
    void timeAxisShowsTheClock()
    {
        Charts::Internal::CurveChart chart;
        const double now = double(QDateTime::currentMSecsSinceEpoch());
        chart.plot()->updateAxes();
        QwtScaleDiv axis = chart.plot()->axisScaleDiv(QwtPlot::xBottom);
        // Up to 5000 ms of difference between the test's clock and the chart's is accepted.
        QVERIFY2(qAbs(axis.lowerBound() - now) < 5000, qPrintable(QString::number(axis.lowerBound())));
        chart.addPlotCurve(QStringLiteral("a"), QStringLiteral("a"), new QwtPlotCurve);
        chart.setSamplesCurve(QStringLiteral("a"), QPointF(now - 120000, 1));
        chart.setSamplesCurve(QStringLiteral("a"), QPointF(now, 2));
        chart.plot()->updateAxes();
        axis = chart.plot()->axisScaleDiv(QwtPlot::xBottom);
        // With samples present, the axis spans exactly from the first x to the last, two minutes
        // here.
        QCOMPARE(axis.lowerBound(), now - 120000);
        QCOMPARE(axis.upperBound(), now);
    }

    // Series of very different ranges: one goes on the right axis with a scale of its own.
    void aSeriesCanHaveTheRightAxis()
    {
        Charts::Internal::CurveChart chart;
        chart.addPlotCurve(QStringLiteral("flow"), QStringLiteral("flow"), new QwtPlotCurve);
        chart.addPlotCurve(QStringLiteral("frequency"), QStringLiteral("frequency"), new QwtPlotCurve);
        const double now = double(QDateTime::currentMSecsSinceEpoch());
        for (int i = 0; i < 5; ++i) {
            chart.setSamplesCurve(QStringLiteral("flow"), QPointF(now + i * 1000, 1 + i * 0.1));
            chart.setSamplesCurve(QStringLiteral("frequency"), QPointF(now + i * 1000, 5000 + i * 100));
        }
        // The right axis stays off until a series is put on it.
        QVERIFY(!chart.plot()->axisEnabled(QwtPlot::yRight));
        chart.setCurveAxis(QStringLiteral("frequency"), QwtPlot::yRight);
        chart.plot()->replot();
        QVERIFY(chart.plot()->axisEnabled(QwtPlot::yRight));
        QCOMPARE(chart.curveAxis(QStringLiteral("frequency")), int(QwtPlot::yRight));
        // With the frequency series moved to the right, the left axis fits only the flow, 1 to
        // 1.4, and the right axis fits 5000 to 5400.
        QVERIFY(chart.plot()->axisScaleDiv(QwtPlot::yLeft).upperBound() < 10);
        QVERIFY(chart.plot()->axisScaleDiv(QwtPlot::yRight).lowerBound() >= 4000);
        chart.removePlotCurve(QStringLiteral("frequency"));
        // Removing the only right-axis series turns that axis off again.
        QVERIFY(!chart.plot()->axisEnabled(QwtPlot::yRight));
    }

    // Paused, the picture stays; the points that came meanwhile are all there on resuming.
    void pauseKeepsThePicture()
    {
        Charts::Internal::CurveChart chart;
        auto* curve = new QwtPlotCurve;
        chart.addPlotCurve(QStringLiteral("a"), QStringLiteral("a"), curve);
        const double now = double(QDateTime::currentMSecsSinceEpoch());
        chart.setSamplesCurve(QStringLiteral("a"), QPointF(now, 1));
        chart.setPaused(true);
        chart.setSamplesCurve(QStringLiteral("a"), QPointF(now + 1000, 2));
        chart.setSamplesCurve(QStringLiteral("a"), QPointF(now + 2000, 3));
        // While paused, new samples are kept out of the curve; resuming adds both at once.
        QCOMPARE(int(curve->dataSize()), 1);
        chart.setPaused(false);
        QCOMPARE(int(curve->dataSize()), 3);

        Charts::Internal::Oscilloscope scope;
        auto* signal = new QwtPlotCurve;
        scope.addPlotCurve(QStringLiteral("s"), QStringLiteral("s"), signal);
        scope.setPaused(true);
        scope.setSamplesCurve(QStringLiteral("s"), {QPointF(0, 1), QPointF(1, 2)});
        // The oscilloscope holds back a whole array while paused, in the same way.
        QCOMPARE(int(signal->dataSize()), 0);
        scope.setPaused(false);
        QCOMPARE(int(signal->dataSize()), 2);
    }

    // Zoomed in, a new frequency range from the device waits until the user goes back to the whole chart.
    void zoomIsKeptUntilReset()
    {
        Charts::Internal::HistogramWidget chart;
        // The full range is 0 to 500 Hz before zooming.
        chart.setAxisScale(QwtPlot::xBottom, 0, 500);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        QWidget* canvas = chart.plot()->canvas();
        // Press, drag and release draw a zoom rectangle from near the top left to half the canvas
        // width.
        QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        // QTest moves the cursor without a button held; a drag needs the event itself.
        const QPoint end(canvas->width() / 2, canvas->height() - 20);
        QMouseEvent drag(QEvent::MouseMove, end, canvas->mapToGlobal(end), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(canvas, &drag);
        QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, end);
        QVERIFY(chart.isZoomed());
        const double zoomedEnd = chart.plot()->axisScaleDiv(QwtPlot::xBottom).upperBound();
        // The zoomed range must end well inside the 500 Hz full range.
        QVERIFY(zoomedEnd < 400);
        chart.setAxisScale(QwtPlot::xBottom, 0, 125);
        // A new range set while zoomed is held back, and the view stays where it is.
        QCOMPARE(chart.plot()->axisScaleDiv(QwtPlot::xBottom).upperBound(), zoomedEnd);
        chart.resetZoom();
        QVERIFY(!chart.isZoomed());
        // resetZoom applies the held range of 125 Hz.
        QCOMPARE(chart.plot()->axisScaleDiv(QwtPlot::xBottom).upperBound(), 125.0);
    }

    // The picture as PNG and the data as CSV, read back by independent readers.
    void savesPictureAndData()
    {
        Charts::Internal::CurveChart chart;
        chart.resize(640, 400);
        // The title contains a comma, so the CSV must quote it for the reader to return it as one
        // field.
        chart.addPlotCurve(QStringLiteral("a"), QStringLiteral("Flow, m3/h"), new QwtPlotCurve);
        const qint64 start = QDateTime::currentMSecsSinceEpoch();
        for (int i = 0; i < 3; ++i)
            chart.setSamplesCurve(QStringLiteral("a"), QPointF(double(start + i * 1000), 1.25 * i));
        QTemporaryDir dir;
        QString error;
        QVERIFY2(chart.saveImage(dir.filePath(QStringLiteral("chart.png")), &error), qPrintable(error));
        QImage image(dir.filePath(QStringLiteral("chart.png")));
        QVERIFY(!image.isNull());
        QVERIFY(image.width() > 100);
        QVERIFY2(chart.saveData(dir.filePath(QStringLiteral("chart.csv")), &error), qPrintable(error));
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-c"),
                      QStringLiteral("import csv,sys\nrows=list(csv.reader(open(sys.argv[1])))\n"
                                     "print(len(rows), rows[1][0], rows[3][2])"),
                      dir.filePath(QStringLiteral("chart.csv"))});
        QVERIFY(python.waitForFinished(30000));
        // Python's csv module must read 4 rows. Row 1 starts with the series title, and row 3
        // holds 2.5 in its third field, the third sample's 1.25 × 2.
        QCOMPARE(QString::fromUtf8(python.readAllStandardOutput()).trimmed(), QStringLiteral("4 Flow, m3/h 2.5"));
        // A file that cannot be written leaves a reason and nothing else.
        QVERIFY(!chart.saveData(dir.filePath(QStringLiteral("missing/chart.csv")), &error));
        QVERIFY(!error.isEmpty());
    }

    void filterBandsComeAndGo()
    {
        ChartBench bench;
        // Band 1 spans 5 to 400 Hz and is enabled; its rectangle is expected from 5 to 400 on x
        // and from 0 to 10 on y.
        bench.set(kFilterPrefix + QStringLiteral("topFrequencyBandFilter_1"), 400);
        bench.set(kFilterPrefix + QStringLiteral("bottomFrequencyBandFilter_1"), 5);
        bench.set(kFilterPrefix + QStringLiteral("transmittanceBandFilter_1"), 90);
        bench.set(kFilterPrefix + QStringLiteral("enable_1"), 1);
        bench.set(QStringLiteral("tavo::IndividualVariables::vortexFreqHi"), 400);
        bench.plugin()->updateDataHistogram(Tag::HR);
        QCOMPARE(bench.filterRectangles(), 1);
        QwtPlotItemList shapes = bench.charts()->histogramWidget()->plot()->itemList(QwtPlotItem::Rtti_PlotShape);
        const QRectF band = static_cast<QwtPlotShapeItem*>(shapes.first())->boundingRect();
        QCOMPARE(band.left(), 5.0);
        QCOMPARE(band.right(), 400.0);
        QCOMPARE(band.top(), 0.0);
        QCOMPARE(band.bottom(), 10.0);
        // Both vortex-frequency limits have their marker.
        QCOMPARE(bench.charts()->histogramWidget()->plot()->itemList(QwtPlotItem::Rtti_PlotMarker).size(), 2);

        // Disabling the band removes its rectangle on the next holding-register update, and
        // enabling it brings the rectangle back.
        bench.set(kFilterPrefix + QStringLiteral("enable_1"), 0);
        bench.plugin()->updateDataHistogram(Tag::HR);
        QCOMPARE(bench.filterRectangles(), 0);
        bench.set(kFilterPrefix + QStringLiteral("enable_1"), 1);
        bench.plugin()->updateDataHistogram(Tag::HR);
        QCOMPARE(bench.filterRectangles(), 1);
    }
};

QTEST_MAIN(TestCharts)
#include "tst_charts.moc"
