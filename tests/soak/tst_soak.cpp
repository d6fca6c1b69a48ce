// A short soak: polling with the viewer, the charts and the traffic monitor open must not make the program grow.
#include "soakrun.h"

#include <QtTest>

class tst_Soak : public QObject {
    Q_OBJECT

private slots:
    void pollingStaysFlat();
};

namespace {

// Growth over the measured cycles, from the fitted line, against what the samples' own scatter allows (with a floor
// for measures that hardly scatter at all). A leak grows steadily and fits its line closely; noise does not.
QString growthBeyondNoise(const char* name, const SoakFit& fit, qint64 span, double floor)
{
    const double growth = fit.slope * double(span);
    const double bound = qMax(4 * fit.residualSd, floor);
    qInfo("%s: growth %.1f, bound %.1f (mean %.1f)", name, growth, bound, fit.mean);
    if (growth <= bound)
        return QString();
    return QStringLiteral("%1 grew by %2 over %3 cycles (mean %4, residual sd %5, bound %6)")
        .arg(QLatin1String(name))
        .arg(growth, 0, 'f', 1)
        .arg(span)
        .arg(fit.mean, 0, 'f', 1)
        .arg(fit.residualSd, 0, 'f', 2)
        .arg(bound, 0, 'f', 1);
}

} // namespace

void tst_Soak::pollingStaysFlat()
{
    SoakRun run;
    QString error;
    QVERIFY2(run.start(&error), qPrintable(error));
    QVERIFY(run.shownTags() > 0);
    // Warm-up: the monitor's log fills up to its limit and the heap settles.
    QVERIFY2(run.poll(3000, 3000, &error), qPrintable(error));
    run.clearSamples();
    QVERIFY2(run.poll(6000, 250, &error), qPrintable(error));

    const QVector<SoakSample>& samples = run.samples();
    QVERIFY(samples.size() >= 20);
    const qint64 span = samples.last().cycles - samples.first().cycles;
    const QStringList problems =
        QStringList{growthBeyondNoise("resident memory (kB)", fitSamples(samples, &SoakSample::rssKb), span, 1024),
                    growthBeyondNoise("heap in use (kB)", fitSamples(samples, &SoakSample::heapKb), span, 1024),
                    growthBeyondNoise("objects", fitSamples(samples, &SoakSample::objects), span, 3),
                    growthBeyondNoise("Modbus queue", fitSamples(samples, &SoakSample::queue), span, 4)}
            .filter(QRegularExpression(QStringLiteral(".")));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
    // The capture limit holds the log, however long the line is polled.
    QCOMPARE(samples.first().logFrames, samples.last().logFrames);
}

QTEST_MAIN(tst_Soak)
#include "tst_soak.moc"
