/*
 * Tests CalibrationSettings and CalibrationResultData without a database. The checks cover which
 * records count as valid, which fields take part in equality, the exact JSON text of the points
 * and how malformed text is handled. They also cover the names of the environment codes, and the
 * result document built from a table of text cells and parsed back. The data-driven tests build
 * each row by changing one field of sample().
 */
#include <flowmeter/calibration/calibrationresultdata.h>
#include <flowmeter/calibration/calibrationsettings.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace FlowMeter;

namespace {
// A complete record with two velocity points and point 1 as the main point.
CalibrationSettings sample()
{
    CalibrationSettings s;
    s.setName(QStringLiteral("DN50 water"));
    s.setDn(50);
    s.setTypeEnvironment(CalibrationSettings::Liquid);
    s.setTypePoints(CalibrationSettings::VelocityPoints);
    s.setMeasurementTime(QTime(0, 5, 0));
    s.setPoints({{1.5, 10.0}, {2.0, 20.25}});
    s.setPointKfactor(1);
    return s;
}
} // namespace

// The settings record and the stored result document, without a database.
class TestCalibrationSettings : public QObject {
    Q_OBJECT
private slots:
    void validity_data();
    void validity();
    void equality_data();
    void equality();
    void pointsText();
    void brokenPointsText_data();
    void brokenPointsText();
    void environmentNames();
    void resultDocument();
};

void TestCalibrationSettings::validity_data()
{
    QTest::addColumn<CalibrationSettings>("settings");
    QTest::addColumn<bool>("valid");
    // Each row restores sample() with the comma operator and then changes a single field, so a row
    // can only fail because of that field.
    CalibrationSettings s = sample();
    QTest::newRow("complete") << s << true;
    s = sample(), s.setName({});
    QTest::newRow("no name") << s << false;
    // DN 20 is the lowest accepted value: 19 fails and 20 passes.
    s = sample(), s.setDn(19);
    QTest::newRow("DN 19") << s << false;
    s = sample(), s.setDn(20);
    QTest::newRow("DN 20") << s << true;
    s = sample(), s.setTypeEnvironment(CalibrationSettings::UnknownEnvironment);
    QTest::newRow("unknown medium") << s << false;
    s = sample(), s.setTypeEnvironment(CalibrationSettings::Gas);
    QTest::newRow("gas") << s << true;
    s = sample(), s.setTypePoints(CalibrationSettings::NoPoints);
    QTest::newRow("no point type") << s << false;
    s = sample(), s.setMeasurementTime(QTime());
    QTest::newRow("no time") << s << false;
    s = sample(), s.setPoints({});
    QTest::newRow("no points") << s << false;
    // A default-constructed record lacks every field.
    QTest::newRow("empty record") << CalibrationSettings() << false;
}

void TestCalibrationSettings::validity()
{
    QFETCH(CalibrationSettings, settings);
    QFETCH(bool, valid);
    QCOMPARE(settings.isValid(), valid);
}

void TestCalibrationSettings::equality_data()
{
    QTest::addColumn<CalibrationSettings>("other");
    QTest::addColumn<bool>("equal");
    CalibrationSettings s = sample();
    QTest::newRow("same") << s << true;
    // The main point is left out of ==, so changing it alone still compares equal.
    s = sample(), s.setPointKfactor(0);
    QTest::newRow("main point only") << s << true;
    s = sample(), s.setName(QStringLiteral("DN50 Water"));
    QTest::newRow("name") << s << false;
    s = sample(), s.setDn(80);
    QTest::newRow("DN") << s << false;
    s = sample(), s.setTypeEnvironment(CalibrationSettings::Gas);
    QTest::newRow("medium") << s << false;
    s = sample(), s.setTypePoints(CalibrationSettings::FlowPoints);
    QTest::newRow("point type") << s << false;
    s = sample(), s.setMeasurementTime(QTime(0, 5, 1));
    QTest::newRow("time") << s << false;
    // Flows are compared exactly: a difference of 1e-7 makes the records unequal.
    s = sample(), s.setPoints({{1.5, 10.0}, {2.0, 20.2500001}});
    QTest::newRow("one flow") << s << false;
    s = sample(), s.setPoints({{1.5, 10.0}, {2.0, 20.25}, {3.0, 30.0}});
    QTest::newRow("extra point") << s << false;
}

void TestCalibrationSettings::equality()
{
    QFETCH(CalibrationSettings, other);
    QFETCH(bool, equal);
    // Both operators are checked, so != must stay the negation of ==.
    QCOMPARE(sample() == other, equal);
    QCOMPARE(sample() != other, !equal);
}

void TestCalibrationSettings::pointsText()
{
    const QString text = sample().pointsJson();
    // The text uses four-space indents, puts V before Q, and writes whole numbers without a
    // fraction (2.0 as 2, 10.0 as 10).
    QCOMPARE(text, QStringLiteral("{\n    \"V\": [\n        1.5,\n        2\n    ],\n"
                                  "    \"Q\": [\n        10,\n        20.25\n    ]\n}\n"));
    // The same members as Qt writes them itself (it only orders the keys differently).
    const QJsonDocument parsed = QJsonDocument::fromJson(text.toUtf8());
    QCOMPARE(parsed.object().keys(), QStringList({"Q", "V"}));
    CalibrationSettings back;
    QString error;
    // Reading the text back gives the same two points.
    QVERIFY(back.setPointsJson(text, &error));
    QCOMPARE(back.points(), sample().points());
    CalibrationSettings none;
    // With no points, both arrays are still written, empty.
    QCOMPARE(none.pointsJson(), QStringLiteral("{\n    \"V\": [\n    ],\n    \"Q\": [\n    ]\n}\n"));
}

void TestCalibrationSettings::brokenPointsText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("count");
    // Text that is not a JSON object returns false, fills the error and leaves the sample's two
    // points untouched. Valid JSON with missing or uneven arrays is accepted: three velocities and
    // one flow give one point, and no arrays give none.
    QTest::newRow("not JSON") << "{\"V\": [1," << false << 2;
    QTest::newRow("array") << "[1, 2]" << false << 2;
    QTest::newRow("empty text") << "" << false << 2;
    QTest::newRow("uneven arrays") << "{\"V\": [1, 2, 3], \"Q\": [4]}" << true << 1;
    QTest::newRow("no arrays") << "{}" << true << 0;
}

void TestCalibrationSettings::brokenPointsText()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, count);
    CalibrationSettings s = sample();
    QString error;
    QCOMPARE(s.setPointsJson(text, &error), ok);
    // The error stays empty exactly when the text is accepted.
    QCOMPARE(error.isEmpty(), ok);
    QCOMPARE(s.points().size(), count);
}

void TestCalibrationSettings::environmentNames()
{
    // Codes 0 to 4 name the media in this order, and 255 is the unknown code. Codes outside both,
    // such as 5 or -1, give an empty string.
    const QStringList names = {"Liquid", "Gas", "Steam", "Oxygen", "Technical fluid"};
    for (int code = 0; code < names.size(); ++code)
        QCOMPARE(CalibrationSettings::environmentName(code), names.at(code));
    QCOMPARE(CalibrationSettings::environmentName(255), QStringLiteral("Unknown environment"));
    QCOMPARE(CalibrationSettings::environmentName(5), QString());
    QCOMPARE(CalibrationSettings::environmentName(-1), QString());
}

void TestCalibrationSettings::resultDocument()
{
    // Row 1 has no K-factor yet and row 2 a text that is not a number.
    const QVector<QStringList> table = {
        {"1", "1.002", "7.0812", "101.5", "0.25", "0.25", "512.1", "51.6031", "0.0"},
        {"2", "2.004", "14.1625", "203.1", "0.5", "0.24", "530.7", "", "0.1"},
        {"3", "3.1", "21.3", "305.0", "0.7", "0.23", "540.0", "n/a", "-0.2"},
    };
    // From "Points, m³/h" only the text after the comma, " m³/h", is kept as TypePoints. The
    // argument 0 marks row 0 as the main point.
    const QString text = CalibrationResultData::fromTable(table, 0, QStringLiteral("Points, m³/h"));
    const QJsonObject object = QJsonDocument::fromJson(text.toUtf8()).object();
    QCOMPARE(object.value("Point").toArray().size(), 3);
    // K-factorManual has one entry, matching the single numeric K-factor text in the table.
    QCOMPARE(object.value("K-factorManual").toArray().size(), 1);
    // Numbers pass through float: 51.6031 is compared as double(51.6031f), not as the double
    // literal.
    QCOMPARE(object.value("K-factor").toDouble(), double(51.6031f));
    QCOMPARE(object.value("K-factorIdx").toInt(), 0);
    QCOMPARE(object.value("TypePoints").toString(), QStringLiteral(" m³/h"));
    QCOMPARE(object.value("ReferenceFlowManual").toArray().at(1).toDouble(), double(14.1625f));
    // Members in column order, not sorted.
    QVERIFY(text.indexOf("\"Point\"") < text.indexOf("\"StreamVelocity\""));
    QVERIFY(text.indexOf("\"AmplitudeManual\"") < text.indexOf("\"ReferenceFlowManual\""));
    QVERIFY(text.indexOf("\"Nonlinearity\"") < text.indexOf("\"K-factor\":"));

    const QString noMain = CalibrationResultData::fromTable(table, -1, QStringLiteral("Points, m/c"));
    // With -1 no row is the main point, so the K-factor and its index are both written as null.
    QVERIFY(noMain.contains("\"K-factor\": null"));
    QVERIFY(noMain.contains("\"K-factorIdx\": null"));

    CalibrationResultData data;
    QString error;
    QVERIFY(data.parse(text, &error));
    // Parsed values show the float rounding: 203.1 comes back as 203.1f, while 101.5 and 305.0 are
    // exact in float.
    QCOMPARE(data.values("FrequencyManual"), QVector<double>({101.5, 203.1f, 305.0}));
    QCOMPARE(data.kFactorIdx(), QVariant(0));
    QCOMPARE(data.typePoints(), QStringLiteral(" m³/h"));
    QVERIFY(data.parse(noMain, &error));
    QVERIFY(data.kFactor().isNull() && data.kFactorIdx().isNull());
    // Text that is not JSON fails to parse and sets the error.
    QVERIFY(!data.parse(QStringLiteral("not json"), &error));
    QVERIFY(!error.isEmpty());
}

QTEST_MAIN(TestCalibrationSettings)
#include "tst_calibrationsettings.moc"
