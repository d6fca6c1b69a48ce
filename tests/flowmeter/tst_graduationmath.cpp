/*
 * Data-driven Qt Test checks of the graduation arithmetic: each slot ending in _data builds a
 * table of cases with QTest::addColumn and newRow, and the slot of the same name fetches one row
 * at a time with QFETCH and checks a Graduation function against it. The functions that return a
 * bool and write through a pointer are checked for that bool first. Their output is compared, as
 * text rounded to fixed decimals, only on success. A last slot parses a stored result made from
 * string rows and checks that GraduationTable::fromResult carries its cells, header, main row and
 * main K-factor across.
 */
#include <flowmeter/calibration/calibrationresultdata.h>
#include <flowmeter/calibration/graduationmath.h>
#include <flowmeter/calibration/graduationtable.h>

#include <QtTest>

#include <cmath>
#include <limits>

using namespace FlowMeter;

// The numbers of a graduation point, as single-precision tables of cases.
class TestGraduationMath : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs each slot once per row that its _data partner adds, with QFETCH reading that
    // row's columns by name.
    void statistics_data();
    void statistics();
    void velocity_data();
    void velocity();
    void kFactor_data();
    void kFactor();
    void nonlinearity_data();
    void nonlinearity();
    void storedResultAsTable();
};

void TestGraduationMath::statistics_data()
{
    QTest::addColumn<QVector<float>>("frequencies");
    QTest::addColumn<QVector<float>>("amplitudes");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<float>("mean");
    QTest::addColumn<float>("deviation");
    QTest::addColumn<float>("variation");
    QTest::addColumn<float>("amplitude");
    // A NaN frequency is expected to make the mean NaN while deviation and variation still come
    // out as 0; the amplitudes 1 and 1 still average to 1.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    QTest::newRow("no sample") << QVector<float>{} << QVector<float>{} << false << 0.f << 0.f << 0.f << 0.f;
    QTest::newRow("one sample shows nothing")
        << QVector<float>{50.f} << QVector<float>{10.f} << false << 0.f << 0.f << 0.f << 0.f;
    // Two frequencies with a single amplitude are still expected invalid, so enough frequencies
    // alone do not make a point valid.
    QTest::newRow("one amplitude shows nothing")
        << QVector<float>{50.f, 52.f} << QVector<float>{10.f} << false << 0.f << 0.f << 0.f << 0.f;
    // Two samples 2 Hz apart: with n - 1 the deviation is √2, with n it would be 1.
    QTest::newRow("two use n - 1") << QVector<float>{50.f, 52.f} << QVector<float>{10.f, 14.f} << true << 51.f
                                   << std::sqrt(2.f) << std::sqrt(2.f) / 51.f * 100.f << 12.f;
    // Equal frequencies give zero deviation and so zero variation, while the amplitudes still
    // average (5 + 6 + 7) / 3 = 6.
    QTest::newRow("steady signal") << QVector<float>{80.f, 80.f, 80.f} << QVector<float>{5.f, 6.f, 7.f} << true << 80.f
                                   << 0.f << 0.f << 6.f;
    QTest::newRow("not a number shows 0")
        << QVector<float>{50.f, nan} << QVector<float>{1.f, 1.f} << true << nan << 0.f << 0.f << 1.f;
}

void TestGraduationMath::statistics()
{
    QFETCH(QVector<float>, frequencies);
    QFETCH(QVector<float>, amplitudes);
    QFETCH(bool, valid);
    const Graduation::PointStatistics s = Graduation::statistics(frequencies, amplitudes);
    // Invalid rows stop right after this check, so the zeros in their numeric columns are never
    // compared.
    QCOMPARE(s.valid, valid);
    if (!valid)
        return;
    QFETCH(float, mean);
    QFETCH(float, deviation);
    QFETCH(float, variation);
    QFETCH(float, amplitude);
    // NaN never compares equal to itself, so a NaN mean is checked with std::isnan instead of
    // QCOMPARE.
    if (std::isnan(mean))
        QVERIFY(std::isnan(s.meanFrequency));
    else
        QCOMPARE(s.meanFrequency, mean);
    QCOMPARE(s.standardDeviation, deviation);
    // The same deviation is also compared as text with three decimals, so √2 must show as 1.414.
    QCOMPARE(QString::number(s.standardDeviation, 'f', 3), QString::number(deviation, 'f', 3));
    // The expected variation is the deviation as a percentage of the mean, for the two-sample row
    // √2 / 51 × 100 ≈ 2.773.
    QCOMPARE(s.variation, variation);
    QCOMPARE(s.meanAmplitude, amplitude);
}

void TestGraduationMath::velocity_data()
{
    QTest::addColumn<float>("flow");
    QTest::addColumn<float>("dn");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("shown");
    // 7.0686 m³/h through DN 50 (0.0019635 m²) is 1 m/s.
    QTest::newRow("DN 50, 1 m/s") << 7.0686f << 50.f << true << "1.000";
    // DN 100 is π × 0.1² / 4 = 0.0078540 m², and 282.743 m³/h / 3600 = 0.078540 m³/s, which is 10
    // m/s.
    QTest::newRow("DN 100, 10 m/s") << 282.743f << 100.f << true << "10.000";
    QTest::newRow("zero flow") << 0.f << 50.f << true << "0.000";
    // A zero diameter is expected to fail, and its empty shown column is never read.
    QTest::newRow("no diameter") << 10.f << 0.f << false << "";
}

void TestGraduationMath::velocity()
{
    QFETCH(float, flow);
    QFETCH(float, dn);
    QFETCH(bool, ok);
    QFETCH(QString, shown);
    // The preset -1 is only compared when the call reports success, so a failing call is not
    // required to leave a value.
    float v = -1;
    QCOMPARE(Graduation::streamVelocity(flow, dn, &v), ok);
    if (ok)
        QCOMPARE(QString::number(v, 'f', 3), shown);
}

void TestGraduationMath::kFactor_data()
{
    QTest::addColumn<float>("frequency");
    QTest::addColumn<float>("flow");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("shown");
    // 7.0686 m³/h is 1.9635 L/s, and 36.2462 Hz / 1.9635 L/s ≈ 18.46 pulses per litre.
    QTest::newRow("18.46 pulses per litre") << 36.2462f << 7.0686f << true << "18.4600";
    // 36 m³/h is 10 L/s, so 100 Hz gives 10 pulses per litre.
    QTest::newRow("ten litres a second") << 100.f << 36.f << true << "10.0000";
    QTest::newRow("zero flow") << 100.f << 0.f << false << "";
}

void TestGraduationMath::kFactor()
{
    QFETCH(float, frequency);
    QFETCH(float, flow);
    QFETCH(bool, ok);
    QFETCH(QString, shown);
    float k = -1;
    QCOMPARE(Graduation::kFactor(frequency, flow, &k), ok);
    if (ok)
        QCOMPARE(QString::number(k, 'f', 4), shown);
}

void TestGraduationMath::nonlinearity_data()
{
    QTest::addColumn<float>("k");
    QTest::addColumn<float>("mainK");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("shown");
    QTest::newRow("main point itself") << 18.46f << 18.46f << true << "0.0";
    // The expected value is the percentage off the main K-factor: (18.6446 − 18.46) / 18.46 × 100
    // ≈ 1.0, and for the next row (18.0 − 18.46) / 18.46 × 100 ≈ −2.5.
    QTest::newRow("one percent above") << 18.6446f << 18.46f << true << "1.0";
    QTest::newRow("below") << 18.0f << 18.46f << true << "-2.5";
    QTest::newRow("main 0 leaves it") << 18.46f << 0.f << false << "";
    QTest::newRow("main about 0 leaves it") << 18.46f << 0.00001f << false << "";
    // Main K-factors of 0 and 0.00001 are expected to be rejected, while −0.0001 is accepted and
    // gives (18.46 + 0.0001) / −0.0001 × 100 = −18460100.
    QTest::newRow("negative main just above") << 18.46f << -0.0001f << true << "-18460100.0";
}

void TestGraduationMath::nonlinearity()
{
    QFETCH(float, k);
    QFETCH(float, mainK);
    QFETCH(bool, ok);
    QFETCH(QString, shown);
    float n = -1;
    QCOMPARE(Graduation::nonlinearity(k, mainK, &n), ok);
    if (ok)
        QCOMPARE(QString::number(n, 'f', 1), shown);
    else
        QCOMPARE(n, -1.f);
}

// A stored result becomes table rows in the table's column order, its main point and K-factor kept.
void TestGraduationMath::storedResultAsTable()
{
    // Each row holds nine strings in the table's column order; the second row leaves its
    // nonlinearity empty.
    const QVector<QStringList> rows = {
        {"3.5", "0.496", "3.5000", "18.123", "0.050", "0.28", "12.500", "18.6410", "1.0"},
        {"7", "0.990", "7.0000", "36.000", "0.100", "0.28", "25.000", "18.5143", ""}};
    CalibrationResultData result;
    QString error;
    // The 1 passed here is expected back as mainRow, and that row's K-factor 18.5143 is expected
    // as mainKFactor.
    QVERIFY(result.parse(CalibrationResultData::fromTable(rows, 1, QStringLiteral("Points, m³/h")), &error));
    const GraduationTable table = GraduationTable::fromResult(result);
    QCOMPARE(table.pointsHeader, QStringLiteral("Points, m³/h"));
    QCOMPARE(table.rows.size(), 2);
    // By the expected values, Amplitude is the seventh string of a row, KFactor the eighth and
    // ReferenceFlow the third.
    QCOMPARE(table.cell(0, GraduationTable::Amplitude), QStringLiteral("12.500"));
    QCOMPARE(table.cell(0, GraduationTable::KFactor), QStringLiteral("18.6410"));
    QCOMPARE(table.cell(1, GraduationTable::ReferenceFlow), QStringLiteral("7.0000"));
    // An empty stored cell comes back as a null QString, not as a placeholder text.
    QCOMPARE(table.cell(1, GraduationTable::Nonlinearity), QString());
    QCOMPARE(table.mainRow, 1);
    QCOMPARE(table.mainKFactor, QStringLiteral("18.5143"));
}

// GUI-less main: these checks need no widgets, only a core application.
QTEST_GUILESS_MAIN(TestGraduationMath)
#include "tst_graduationmath.moc"
