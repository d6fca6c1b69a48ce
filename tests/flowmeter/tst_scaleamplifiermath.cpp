/*
 * Checks the pure calculations behind the scale amplifier calibration without a device: the level
 * stabilization check, the two-point fit of a0, b0 and Tclb, the gain and output voltage formulas,
 * the frequency lookup and the progress maximum. QTEST_APPLESS_MAIN runs these cases without
 * creating an application object.
 */
#include <flowmeter/calibration/scaleamplifiermath.h>

#include <QtTest>

#include <cmath>

using namespace FlowMeter;

class TestScaleAmplifierMath : public QObject {
    Q_OBJECT
private slots:
    void stabilization_data();
    void stabilization();
    void coefficientsRecoverTheLaw();
    void equalGainsGiveNoFiniteLaw();
    void outputVoltageAndFrequency();
};

void TestScaleAmplifierMath::stabilization_data()
{
    QTest::addColumn<QVector<float>>("levels");
    QTest::addColumn<bool>("stable");
    // Builds n copies of one level.
    const auto repeat = [](float v, int n) { return QVector<float>(n, v); };
    // Window 40..70 throughout.
    QTest::newRow("nine samples in the middle") << repeat(55, 9) << false;
    // Ten samples is the smallest count accepted.
    QTest::newRow("ten samples in the middle") << repeat(55, 10) << true;
    QTest::newRow("no samples") << QVector<float>() << false;
    // Both bounds are excluded: a mean of exactly 40 or 70 fails.
    QTest::newRow("mean on the lower bound") << repeat(40, 12) << false;
    QTest::newRow("mean on the upper bound") << repeat(70, 12) << false;
    QTest::newRow("mean just inside the lower bound") << repeat(40.5f, 12) << true;
    // Only the mean counts. A mean of 32.5 fails though half the samples lie inside, and a mean of
    // 55 passes though none do.
    QTest::newRow("mean below, single samples inside") << (repeat(45, 5) + repeat(20, 5)) << false;
    QTest::newRow("mean inside, single samples outside") << (repeat(30, 5) + repeat(80, 5)) << true;
    QTest::newRow("mean above") << repeat(71, 20) << false;
}

void TestScaleAmplifierMath::stabilization()
{
    QFETCH(QVector<float>, levels);
    QFETCH(bool, stable);
    QCOMPARE(ScaleAmplifier::isStabilized(levels, 40, 70), stable);
}

void TestScaleAmplifierMath::coefficientsRecoverTheLaw()
{
    const float a0 = -9.2f;
    const float b0 = 50.5f;
    const float ku0 = 0.0455f;
    const float ku1 = 4.55f;
    const ScaleAmplifier::Coefficients c =
        ScaleAmplifier::coefficients(30.0f, ku0, a0 * std::log(ku0) + b0, 32.5f, ku1, a0 * std::log(ku1) + b0);
    QVERIFY(c.isFinite());
    QVERIFY2(std::fabs(c.a0 - a0) < 1e-4f, qPrintable(QString::number(c.a0)));
    QVERIFY2(std::fabs(c.b0 - b0) < 1e-4f, qPrintable(QString::number(c.b0)));
    QCOMPARE(c.tclb, 31.25f);
    QCOMPARE(ScaleAmplifier::gain(45.546875f, 1000.0f), 0.045546875f);
}

// Ku1 = Ku0: ln 1 = 0, so a0 and b0 are infinite (or not a number with equal PWMs) and shown as such.
void TestScaleAmplifierMath::equalGainsGiveNoFiniteLaw()
{
    // Equal gains with PWMs of 77 and 36 give a0 = -41 / 0 = -inf. Equal PWMs as well give 0 / 0,
    // which is nan.
    const ScaleAmplifier::Coefficients apart = ScaleAmplifier::coefficients(30, 0.045f, 77, 31, 0.045f, 36);
    QVERIFY(!apart.isFinite());
    QCOMPARE(QString::number(apart.a0, 'f', 4), QStringLiteral("-inf"));
    QCOMPARE(QString::number(apart.tclb, 'f', 2), QStringLiteral("30.50"));
    const ScaleAmplifier::Coefficients same = ScaleAmplifier::coefficients(30, 0.045f, 50, 31, 0.045f, 50);
    QVERIFY(!same.isFinite());
    QCOMPARE(QString::number(same.a0, 'f', 4), QStringLiteral("nan"));
}

void TestScaleAmplifierMath::outputVoltageAndFrequency()
{
    // The level times the PWM divided by 256: 55 · 212 / 256 = 45.546875.
    QCOMPARE(ScaleAmplifier::outputVoltage(55, 212), 45.546875f);
    QCOMPARE(ScaleAmplifier::outputVoltage(0, 212), 0.0f);
    // The two range labels give 10 and 100, and an empty string gives 0.
    QCOMPARE(ScaleAmplifier::signalFrequency(QStringLiteral("НЧ")), 10);
    QCOMPARE(ScaleAmplifier::signalFrequency(QStringLiteral("ВЧ")), 100);
    QCOMPARE(ScaleAmplifier::signalFrequency(QString()), 0);
    QCOMPARE(ScaleAmplifier::progressMaximum(5, 5, 60, 10), 5 + 60 + 10 + 3 + 10);
}

QTEST_APPLESS_MAIN(TestScaleAmplifierMath)
#include "tst_scaleamplifiermath.moc"
