/*
 * Drives GraduationWidget's graduation workflow against a bivsim simulator process reached over
 * Modbus TCP. It covers manual runs answered by a ScriptedPrompter, runs synchronised by control
 * pins the test sets through ScriptedLines, and writes of the frequency/flow table and main
 * K-factor to the BIV. It also covers spreadsheet export and import, checked with Python's
 * openpyxl. initTestCase starts the simulator, loads the tag base and core once; init builds a
 * fresh connection, prompter and CalibrationWidget for each test, and cleanup tears them down in
 * reverse. Step timers are set to Never, so points advance only when a test calls
 * processCalibration or shortens the intervals.
 */
#include "bivsimprocess.h"
#include "scriptedprompter.h"
#include "testenv.h"

#include <core/icore.h>
#include <flowmeter/calibration/calibrationresultdata.h>
#include <flowmeter/calibration/calibrationtablewriter.h>
#include <flowmeter/calibration/calibrationwidget.h>
#include <flowmeter/calibration/graduationplot.h>
#include <flowmeter/calibration/graduationwidget.h>
#include <flowmeter/calibration/synclines.h>
#include <flowmeter/calibration/syncwatcher.h>
#include <modbusdriver/imodbustransaction.h>
#include <modbusdriver/modbusconnection.h>
#include <modbusdriver/qmodbussettings.h>
#include <osdnotification/osdnotificationplugin.h>
#include <tagbasemanager/basetag.h>
#include <tagbasemanager/tag.h>
#include <tagbasemanager/tagbaseloader.h>

#include <QButtonGroup>
#include <QGroupBox>
#include <QProcess>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>
#include <qwt_plot_curve.h>

#include <cmath>
#include <memory>

using namespace FlowMeter;
using ModbusDriver::ModbusDriverCore::IModbusTransaction;
using ModbusDriver::ModbusDriverCore::ModbusConnection;
using ModbusDriver::ModbusDriverCore::QModbusSettings;

namespace {

// The rig's control lines as the test sets them.
class ScriptedLines : public SyncLines {
public:
    // Keeps a pointer to pin state owned by the test, so each later change to that state is seen
    // by the next read.
    explicit ScriptedLines(QSerialPort::PinoutSignals* pins)
        : m_pins(pins)
    {
    }
    // Any port name opens.
    bool open(const QString&) override { return m_open = true; }
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    // Reports the test's current pins, but fails while the lines are closed.
    bool readPinoutSignals(QSerialPort::PinoutSignals& pins) override
    {
        pins = *m_pins;
        return m_open;
    }
    QString errorString() const override { return {}; }

private:
    // Not owned; the pointed-to value must outlive this object.
    QSerialPort::PinoutSignals* m_pins;
    bool m_open = false;
};

// Builds DN 50 liquid settings with flow-type points; each point's first member is 0.0 and its
// second the flow, so {10, 20} becomes {0, 10}, {0, 20}; mainPoint is the index stored as the
// K-factor point.
CalibrationSettings flowSettings(const QVector<double>& flows, const QTime& time, int mainPoint = 0)
{
    CalibrationSettings s;
    s.setName(QStringLiteral("DN50 water"));
    s.setDn(50);
    s.setTypeEnvironment(CalibrationSettings::Liquid);
    s.setTypePoints(CalibrationSettings::FlowPoints);
    s.setMeasurementTime(time);
    QVector<CalibrationSettings::Point> points;
    for (double q : flows)
        points.append({0.0, q});
    s.setPoints(points);
    s.setPointKfactor(mainPoint);
    return s;
}

// bivsim's K(Q) for DN 50; its frequency jitters by 0.3 % (one sigma): K0 (1 + 0.012 e^(-v/1.5) - 0.0008 v).
double simKFactor(double flow)
{
    // Velocity in m/s: m³/h over 3600 gives m³/s, divided by the 0.05 m bore's area, about
    // 0.0019635 m²; 10 m³/h gives about 1.415 m/s.
    const double v = flow / 3600.0 / (M_PI * 0.05 * 0.05 / 4.0);
    // For 10 m³/h: 18.46 · (1 + 0.012 · e^(−0.943) − 0.0008 · 1.415) ≈ 18.46 · 1.00354 ≈ 18.525.
    return 18.46 * (1.0 + 0.012 * std::exp(-v / 1.5) - 0.0008 * v);
}

// Interval large enough that step timers given it do not fire during a test.
const int Never = 3600000;

} // namespace

class TestGraduation : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void manualRunAtThreeFlows();
    void manualPointOffersItsFlow_data();
    void manualPointOffersItsFlow();
    void cancelledPointDialogEndsTheRun();
    void stopThenStartOverKeepsReferenceFlows();
    void sixteenLongPointsTakeSeconds();
    void synchronisedRunMeasuresWhileTheLineIsInactive();
    void synchronisedRunWithoutCheckedRows();
    void writeBivHoldsTheBlock();
    void writeWithoutMainPointLeavesRefKFactor();
    void lockedBivChangesNothing();
    void moreThanSixteenRowsWriteSixteen();
    void storedResultAsSource();
    void spreadsheetRoundTrip();
    void referenceFlowsFromSpreadsheet();

private:
    // Loads flow settings and queues the two confirmations every start asks: start yes, clear plot
    // no.
    void startManual(const QVector<double>& flows, const QTime& time);
    // Ticks the accumulation of the current point until it ends, waiting for each tick's reply.
    void measureCurrentPoint();
    // Sets the BIV's write lock through one register; returns true only when the transaction ends
    // successfully within ten seconds.
    bool unlock(bool unlocked);
    QString sim(const QString& command) { return m_sim.control(command); }
    // Sends "get <tag>" to the simulator and parses the reply's second space-separated word as a
    // float.
    float simValue(const QString& tag)
    {
        return sim(QStringLiteral("get ") + tag).section(QLatin1Char(' '), 1).toFloat();
    }
    void fillTable(int rows, int mainRow);
    QString lastNotice() const;
    // Runs a Python snippet with arguments and returns its trimmed stdout, or an error text that
    // makes comparisons fail visibly.
    QString python(const QString& script, const QStringList& args);

    // The simulator outlives every test; the fields below are created in initTestCase or init.
    BivSimProcess m_sim;
    TestEnv m_env;
    std::unique_ptr<Core::ICore> m_core;
    QModbusSettings m_settings;
    std::unique_ptr<TagBaseManager::BaseTag> m_base;
    std::unique_ptr<ModbusConnection> m_connection;
    std::unique_ptr<OSDNotification::OSDNotificationPlugin> m_notices;
    std::unique_ptr<ScriptedPrompter> m_prompter;
    std::unique_ptr<CalibrationWidget> m_page;
    // Owned by m_page; reset to null before the page is destroyed.
    GraduationWidget* m_g = nullptr;
    // Read by ScriptedLines through a pointer; tests change it to drive the sync signal.
    QSerialPort::PinoutSignals m_pins;
};

void TestGraduation::initTestCase()
{
    // Port 0 lets the system choose free TCP and control ports; the chosen Modbus port is read
    // back below.
    QVERIFY2(m_sim.start({QStringLiteral("--firmware"), QStringLiteral("19.19"), QStringLiteral("--serial"),
                          QStringLiteral("190001"), QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:0"),
                          QStringLiteral("--control"), QStringLiteral("127.0.0.1:0")}),
             m_sim.process().readAllStandardError().constData());
    m_settings.setTypeModbusClient(QModbusSettings::TCP);
    m_settings.setNetworkAddress(QStringLiteral("127.0.0.1"));
    m_settings.setNetworkPort(m_sim.tcpPort());
    m_settings.setModbusAddress(1);
    m_settings.setTimeout(3000);
    // A single retry with a three-second timeout keeps a failed exchange from stalling a test for
    // long.
    m_settings.setNumberOfRetries(1);
    QString error;
    // loadFile returns an owned pointer, or null with the reason in error.
    m_base.reset(TagBaseManager::TagBaseLoader::loadFile(
        TestEnv::sourceDir() + QStringLiteral("/data/TV19Vort_Config/configmodules/tagbasemanager/base_v19.19.xml"),
        &error));
    QVERIFY2(m_base, qPrintable(error));
    m_core = std::make_unique<Core::ICore>(m_env.settingsPath(), m_env.workPath());
    // The result template is copied into the settings tree once, for the spreadsheet tests that
    // save results.
    const QString templates =
        m_env.settingsPath() + QStringLiteral("/TV19Vort_Config/configmodules/flowmeter/calibration");
    QVERIFY(QDir().mkpath(templates));
    QVERIFY(
        QFile::copy(TestEnv::sourceDir() + QStringLiteral("/data/TV19Vort_Config/configmodules/flowmeter/calibration/"
                                                          "templateCalibrationResult.xlsx"),
                    templates + QStringLiteral("/templateCalibrationResult.xlsx")));
    // Notices are kept in a history that tests read to check messages and their types.
    m_notices = std::make_unique<OSDNotification::OSDNotificationPlugin>();
}

// Each test gets a fresh connection, prompter and page, wired to the shared settings and tag base.
void TestGraduation::init()
{
    m_connection = std::make_unique<ModbusConnection>();
    QVERIFY(m_connection->start(m_settings));
    m_prompter = std::make_unique<ScriptedPrompter>();
    m_page = std::make_unique<CalibrationWidget>();
    m_page->setModbusConnection(m_connection.get());
    m_page->setModbusSettings(&m_settings);
    m_page->setBaseTag(m_base.get());
    // Synchronisation is off unless a test turns it on.
    m_page->groupBoxSyncSignal()->setChecked(false);
    m_g = m_page->graduation();
    // The identity appears in the saved spreadsheet's header cells, for example "190001|50|В" in
    // A2, C2 and D2.
    m_g->setIdentity(QStringLiteral("190001"), QStringLiteral("50"), QStringLiteral("В"));
    m_g->setStepIntervals(Never, Never);
    // Cleared so each test counts only its own notices.
    m_notices->clearHistory();
    m_pins = {};
    sim(QStringLiteral("fault none"));
}

void TestGraduation::cleanup()
{
    // A run left going would keep its timers firing into the page about to be destroyed.
    if (m_g && m_g->isRunning())
        m_g->onStop();
    // Everything is torn down before the check: a failed check returns, and a prompter left behind
    // would, when the next test replaces it, uninstall that test's prompter and let a real dialog wait.
    const QString problems = m_prompter ? m_prompter->problems() : QString();
    // Page before connection: the page holds a raw pointer to the connection.
    m_g = nullptr;
    m_page.reset();
    m_prompter.reset();
    m_connection.reset();
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

void TestGraduation::startManual(const QVector<double>& flows, const QTime& time)
{
    m_g->applySettings(flowSettings(flows, time));
    m_prompter->expectMessage(QStringLiteral("Start the graduation?"), QMessageBox::Yes);
    m_prompter->expectMessage(QStringLiteral("Clear graphical data"), QMessageBox::No);
}

void TestGraduation::measureCurrentPoint()
{
    // A point first waits in other states; only Accumulate collects samples.
    QTRY_COMPARE(m_g->state(), unsigned(GraduationWidget::Accumulate));
    const int point = m_g->currentPoint();
    while (m_g->state() == GraduationWidget::Accumulate && m_g->currentPoint() == point) {
        // Every read sent so far is answered before the next step, as the second between two steps allows on a
        // rig; waiting for one more sample is not enough when a step fired by the page's own timer sent a read too.
        QTRY_COMPARE_WITH_TIMEOUT(m_connection->pendingTransactions(), 0, 10000);
        m_g->processCalibration();
    }
}

// The spy is attached before the transaction is queued so the end signal cannot be missed.
bool TestGraduation::unlock(bool unlocked)
{
    IModbusTransaction* t =
        m_connection->writeSingleRegister(1279, unlocked ? 0x6B2D : 0, &m_settings, IModbusTransaction::Highest);
    QSignalSpy done(t, qOverload<bool>(&IModbusTransaction::transactionExecutionEnded));
    m_connection->addTransactionExec(t);
    // The signal's single argument is the success flag; a timeout yields false.
    return done.wait(10000) && done.first().first().toBool();
}

// Returns an empty string when no notice has been shown.
QString TestGraduation::lastNotice() const
{
    const auto history = m_notices->history();
    return history.isEmpty() ? QString() : history.last().body;
}

// The graduation of a BIV at three rig flows: each K-factor is bivsim's K(Q) within its 0.3 % jitter.
void TestGraduation::manualRunAtThreeFlows()
{
    // Each point is measured for four seconds of accumulation time.
    const QVector<double> flows = {10, 20, 40};
    startManual(flows, QTime(0, 0, 4));
    QSignalSpy launched(m_page.get(), &CalibrationWidget::launched);
    QSignalSpy stopped(m_page.get(), &CalibrationWidget::stopped);
    // For every point the prompter answers the point choice with the flow's text and enters the
    // same flow as the reference.
    for (double q : flows) {
        m_prompter->expectItem(QStringLiteral("Select a calibration point"), QString::number(q));
        m_prompter->expectNumber(QStringLiteral("Enter the flow value measured by the PU."), q);
    }
    // TV_SCREENSHOT_DIR: pictures of the tab during and after the run, for the user guide (under Xvfb).
    const QString shots = qEnvironmentVariable("TV_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        m_page->resize(1280, 800);
        m_page->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    }
    // onPlay runs the start confirmations synchronously, so launched has fired once right after it
    // returns.
    m_g->onPlay();
    QCOMPARE(launched.count(), 1);
    for (int row = 0; row < flows.size(); ++row) {
        // The simulator's flow is set before the point is measured, so its frequency matches that
        // flow.
        QVERIFY(sim(QStringLiteral("flow %1").arg(flows.at(row))).startsWith(QLatin1String("ok")));
        if (!shots.isEmpty() && row == 2) {
            const int point = m_g->currentPoint();
            QTRY_COMPARE(m_g->state(), unsigned(GraduationWidget::Accumulate));
            // Up to three steps, each waiting for its sample to arrive, so the picture shows a
            // partly measured point.
            for (int tick = 0; tick < 3 && m_g->currentPoint() == point; ++tick) {
                const int before = m_g->frequencySampleCount();
                m_g->processCalibration();
                QTRY_VERIFY(m_g->frequencySampleCount() > before);
            }
            QVERIFY(m_page->grab().save(shots + QStringLiteral("/graduation-flow-running.png")));
        }
        measureCurrentPoint();
        // The point offered next is the row about to be measured, so the item index equals the row
        // number.
        if (row + 1 < flows.size())
            QCOMPARE(m_prompter->lastItemIndex(), row);
    }
    QTRY_VERIFY(!m_g->isRunning());
    QCOMPARE(stopped.count(), 1);
    // After a complete run the current point returns to 0.
    QCOMPARE(m_g->currentPoint(), 0);
    QCOMPARE(m_prompter->lastNumberValue(), 40.0);
    for (int row = 0; row < flows.size(); ++row) {
        const double k = m_g->kFactorButton(row)->text().toDouble();
        const double expected = simKFactor(flows.at(row));
        // A 1.2 % relative tolerance is four times bivsim's 0.3 % jitter.
        QVERIFY2(std::fabs(k - expected) / expected < 0.012,
                 qPrintable(QStringLiteral("row %1: K %2, bivsim %3").arg(row).arg(k).arg(expected)));
        // Column 2 holds the reference flow with four decimals, for example "10.0000".
        QCOMPARE(m_g->table()->item(row, 2)->text(), QString::number(flows.at(row), 'f', 4));
        QVERIFY(!m_g->table()->item(row, 4)->text().isEmpty());
        QVERIFY(m_g->table()->item(row, 6)->text().toDouble() > 0);
    }
    // Row 0 is the main point: its nonlinearity is 0 and the others follow K(Q) downwards.
    QCOMPARE(m_g->table()->item(0, 8)->text(), QStringLiteral("0.0"));
    QVERIFY(m_g->table()->item(2, 8)->text().toDouble() < 0);
    // Column 1 holds velocity in m/s with three decimals: 20 m³/h / 3600 / 0.0019635 m² ≈ 2.829.
    QCOMPARE(m_g->table()->item(1, 1)->text(), QStringLiteral("2.829"));
    // One curve sample per measured point.
    QCOMPARE(m_g->plot()->currentKFactorCurve()->dataSize(), size_t(3));
    if (!shots.isEmpty()) {
        m_g->plot()->setBand(0.5);
        QVERIFY(m_page->grab().save(shots + QStringLiteral("/graduation-flow.png")));
    }
}

void TestGraduation::manualPointOffersItsFlow_data()
{
    QTest::addColumn<int>("typePoints");
    QTest::addColumn<double>("point");
    QTest::addColumn<QString>("offered");
    // 0.5 m/s in DN 50 is the 3.5343 m³/h the settings show beside it.
    QTest::newRow("velocity point") << int(CalibrationSettings::VelocityPoints) << 0.5 << "3.5343";
    // A flow-type point is offered unchanged, with four decimals.
    QTest::newRow("flow point") << int(CalibrationSettings::FlowPoints) << 20.0 << "20.0000";
}

// The rig's flow is asked in m³/h, so that is what the dialog starts from; its title is shown whole.
void TestGraduation::manualPointOffersItsFlow()
{
    QFETCH(int, typePoints);
    QFETCH(double, point);
    QFETCH(QString, offered);
    CalibrationSettings s = flowSettings({point}, QTime(0, 0, 2));
    s.setTypePoints(typePoints);
    // Both members are set to the same value, so whichever one the point type selects equals
    // point.
    s.setPoints({{point, point}});
    m_g->applySettings(s);
    m_prompter->expectMessage(QStringLiteral("Start the graduation?"), QMessageBox::Yes);
    m_prompter->expectMessage(QStringLiteral("Clear graphical data"), QMessageBox::No);
    m_prompter->expectItem(QStringLiteral("Select a calibration point"), QString::number(point));
    // The answered reference, 3.6, differs from the offered value, so the table shows which was
    // kept.
    m_prompter->expectNumber(QStringLiteral("Enter the flow value measured by the PU."), 3.6);
    sim(QStringLiteral("flow 3.6"));
    m_g->onPlay();
    measureCurrentPoint();
    QTRY_VERIFY(!m_g->isRunning());
    // lastNumberValue is the value the number dialog was opened with, compared here against the
    // expected offer.
    QCOMPARE(QString::number(m_prompter->lastNumberValue(), 'f', 4), offered);
    // The log joins title and label with " | ", so this line proves the title was passed in full.
    QVERIFY2(m_prompter->log().contains(QStringLiteral("item: Calibration point. | Select a calibration point")),
             qPrintable(m_prompter->log().join(QLatin1Char('\n'))));
    QCOMPARE(m_g->table()->item(0, 2)->text(), QStringLiteral("3.6000"));
}

void TestGraduation::cancelledPointDialogEndsTheRun()
{
    startManual({10, 20}, QTime(0, 0, 3));
    // The false argument makes the prompter cancel the point dialog.
    m_prompter->expectItem(QStringLiteral("Select a calibration point"), QString(), false);
    m_g->onPlay();
    QTRY_VERIFY(!m_g->isRunning());
    QCOMPARE(m_g->currentPoint(), 0);
    // A cancelled point dialog ends the run as finished, not as interrupted.
    QVERIFY(m_g->isFinished());
    // No question about continuing at the next start.
    startManual({10, 20}, QTime(0, 0, 3));
    m_prompter->expectItem(QStringLiteral("Select a calibration point"), QString(), false);
    m_g->onPlay();
    QTRY_VERIFY(!m_g->isRunning());
}

void TestGraduation::stopThenStartOverKeepsReferenceFlows()
{
    // The first point gets a reference of 10.25 so it can be recognised after the restart.
    startManual({10, 20, 30}, QTime(0, 0, 3));
    m_prompter->expectItem(QStringLiteral("Select a calibration point"), QStringLiteral("10"));
    m_prompter->expectNumber(QStringLiteral("Enter the flow value"), 10.25);
    m_prompter->expectItem(QStringLiteral("Select a calibration point"), QStringLiteral("20"));
    sim(QStringLiteral("flow 10"));
    m_g->onPlay();
    measureCurrentPoint();
    QTRY_COMPARE(m_g->state(), unsigned(GraduationWidget::Accumulate));
    QCOMPARE(m_g->currentPoint(), 1);
    m_prompter->expectMessage(QStringLiteral("Stop the graduation?"), QMessageBox::Yes);
    // The confirmed stop ends the run at once and keeps the current point at 1, which is what
    // makes the next start ask about the unfinished calibration.
    m_g->onStopMessage();
    QVERIFY(!m_g->isRunning());
    QCOMPARE(m_g->currentPoint(), 1);
    QVERIFY(!m_g->kFactorButton(0)->text().isEmpty());

    m_prompter->expectMessage(QStringLiteral("Start the graduation?"), QMessageBox::Yes);
    m_prompter->expectMessage(QStringLiteral("Clear graphical data"), QMessageBox::No);
    // Answering No starts over from row 0 instead of continuing from row 1.
    m_prompter->expectMessage(QStringLiteral("The previous calibration was not completed!"), QMessageBox::No);
    m_prompter->expectItem(QStringLiteral("Select a calibration point"), QString(), false);
    m_g->onPlay();
    QTRY_VERIFY(!m_g->isRunning());
    QCOMPARE(m_prompter->lastItemIndex(), 0);
    // Starting over keeps the entered reference flow but clears the row's measured columns and
    // K-factor.
    QCOMPARE(m_g->table()->item(0, 2)->text(), QStringLiteral("10.2500"));
    for (int column : {1, 3, 4, 5, 6, 8})
        QVERIFY2(m_g->table()->item(0, column)->text().isEmpty(), qPrintable(QString::number(column)));
    QVERIFY(m_g->kFactorButton(0)->text().isEmpty());
}

// Five minutes a point, sixteen points: the step timer is shortened, nothing sleeps.
void TestGraduation::sixteenLongPointsTakeSeconds()
{
    // Sixteen points, 10 to 25 m³/h, each with five minutes of accumulation time.
    QVector<double> flows;
    for (int i = 0; i < 16; ++i)
        flows << 10 + i;
    startManual(flows, QTime(0, 5, 0));
    for (double q : flows) {
        m_prompter->expectItem(QStringLiteral("Select a calibration point"), QString::number(q));
        m_prompter->expectNumber(QStringLiteral("Enter the flow value"), q);
    }
    sim(QStringLiteral("flow 20"));
    // Short step intervals make the long accumulation time elapse in steps instead of real time.
    m_g->setStepIntervals(2, 1);
    QSignalSpy stopped(m_g, &GraduationWidget::stopped);
    QElapsedTimer clock;
    clock.start();
    m_g->onPlay();
    // A real event loop: QTRY's polling would add its own pause to every step.
    QVERIFY(stopped.wait(120000));
    // The whole run must finish inside the same two-minute limit the wait allows.
    QVERIFY2(clock.elapsed() < 120000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(m_g->currentPoint(), 0);
    for (int row = 0; row < flows.size(); ++row)
        QVERIFY2(!m_g->kFactorButton(row)->text().isEmpty(), qPrintable(QString::number(row)));
}

// "DSR" with "Low level": a point is measured while DSR is clear and ends when it is set.
void TestGraduation::synchronisedRunMeasuresWhileTheLineIsInactive()
{
    m_page->setSyncLines(std::make_unique<ScriptedLines>(&m_pins));
    m_page->groupBoxSyncSignal()->setChecked(true);
    m_page->radioButtonDSR()->setChecked(true);
    m_page->radioButtonLO()->setChecked(true);
    // DSR starts set, so with low-level polarity the first point waits for the rig.
    m_pins = QSerialPort::DataSetReadySignal;
    m_g->applySettings(flowSettings({10, 20, 30}, QTime(0, 1, 0)));
    // Row 2 is unchecked, so only rows 0 and 1 are measured.
    m_g->table()->item(2, 0)->setCheckState(Qt::Unchecked);
    m_g->setStepIntervals(20, 10);
    sim(QStringLiteral("flow 20"));
    m_prompter->expectMessage(QStringLiteral("Start the graduation?"), QMessageBox::Yes);
    m_prompter->expectMessage(QStringLiteral("Clear graphical data"), QMessageBox::No);
    m_g->onPlay();
    // Each point waits with no samples while DSR is set, accumulates once it clears, and ends when
    // it is set again.
    for (int row = 0; row < 2; ++row) {
        QTRY_COMPARE(m_g->state(), unsigned(GraduationWidget::WaitForRig));
        QCOMPARE(m_g->currentPoint(), row);
        QCOMPARE(m_g->frequencySampleCount(), 0);
        m_pins = {};
        QTRY_COMPARE(m_g->state(), unsigned(GraduationWidget::Accumulate));
        // At least three samples and a filled frequency column show the point really measured
        // before it is ended.
        QTRY_VERIFY_WITH_TIMEOUT(m_g->frequencySampleCount() >= 3, 10000);
        QTRY_VERIFY(!m_g->table()->item(row, 3)->text().isEmpty());
        m_pins = QSerialPort::DataSetReadySignal;
    }
    QTRY_VERIFY(!m_g->isRunning());
    QCOMPARE(m_g->currentPoint(), 0);
    QVERIFY(m_g->isFinished());
    // The unchecked row keeps an empty frequency.
    QVERIFY(m_g->table()->item(2, 3)->text().isEmpty());
    // The watcher's port is closed once the run ends.
    QVERIFY(!m_page->syncWatcher()->isOpen());
    // No reference flow was entered: no K-factor, nothing made up.
    QVERIFY(m_g->kFactorButton(0)->text().isEmpty());
}

void TestGraduation::synchronisedRunWithoutCheckedRows()
{
    m_page->setSyncLines(std::make_unique<ScriptedLines>(&m_pins));
    m_page->groupBoxSyncSignal()->setChecked(true);
    m_g->applySettings(flowSettings({10, 20}, QTime(0, 1, 0)));
    // With every row unchecked there is no point to measure, so the run stops at once and leaves
    // the current point at -1.
    m_g->on_checkBoxSelectAll_clicked(false);
    m_prompter->expectMessage(QStringLiteral("Start the graduation?"), QMessageBox::Yes);
    m_prompter->expectMessage(QStringLiteral("Clear graphical data"), QMessageBox::No);
    m_g->onPlay();
    QTRY_VERIFY(!m_g->isRunning());
    QCOMPARE(m_g->currentPoint(), -1);
    m_prompter->expectMessage(QStringLiteral("Start the graduation?"), QMessageBox::Yes);
    m_prompter->expectMessage(QStringLiteral("Clear graphical data"), QMessageBox::No);
    // Cancel on the continue-or-restart question aborts the start; the check runs synchronously
    // because no run begins.
    m_prompter->expectMessage(QStringLiteral("The previous calibration was not completed!"), QMessageBox::Cancel);
    m_g->onPlay();
    QVERIFY(!m_g->isRunning());
}

// Frequencies 30 + 10 i Hz, flows 5 + 5 i m³/h, K-factor texts 18.4 + 0.1 i.
void TestGraduation::fillTable(int rows, int mainRow)
{
    // Flows 5 + 5 i; for i = 2 the row gets 50.000 Hz, 15.0000 m³/h and K 18.6000.
    QVector<double> flows;
    for (int i = 0; i < rows; ++i)
        flows << 5 + 5 * i;
    // A negative main row is stored as 0 in the settings and then unchecked below, leaving no main
    // point.
    CalibrationSettings s = flowSettings(flows, QTime(0, 1, 0), mainRow < 0 ? 0 : mainRow);
    m_g->applySettings(s);
    for (int i = 0; i < rows; ++i) {
        m_g->table()->item(i, 3)->setText(QString::number(30 + 10 * i, 'f', 3));
        m_g->table()->item(i, 2)->setText(QString::number(flows.at(i), 'f', 4));
        m_g->kFactorButton(i)->setText(QString::number(18.4 + 0.1 * i, 'f', 4));
    }
    if (mainRow < 0) {
        QRadioButton* checked = m_g->kFactorButton(0);
        // Clearing exclusivity of the group lets its checked button be unchecked.
        checked->group()->setExclusive(false);
        checked->setChecked(false);
    }
    // Recomputes the dependent columns from the texts and the main point now in the table.
    m_g->onClickedRadioButton();
}

void TestGraduation::writeBivHoldsTheBlock()
{
    QVERIFY(unlock(true));
    // refKFactor is preset to 17 so any change written to it is visible.
    QVERIFY(sim(QStringLiteral("set IndividualVariables::refKFactor 17")).startsWith(QLatin1String("ok")));
    fillTable(5, 2);
    QSignalSpy finished(m_g->writer(), &CalibrationTableWriter::finished);
    m_g->on_pushButtonWrite_clicked();
    QVERIFY(finished.wait(20000));
    QVERIFY(finished.first().first().toBool());
    // Reads 65 holding registers from address 760 and drops the reply's first word.
    const QStringList words = sim(QStringLiteral("read-hr 760 65")).split(QLatin1Char(' ')).mid(1);
    QCOMPARE(words.size(), 65);
    QCOMPARE(words.first(), QStringLiteral("3"));
    // Five frequency/flow pairs fill words 1 to 20, so words 21 to 64 must read zero.
    for (int i = 21; i < 65; ++i)
        QCOMPARE(words.at(i), QStringLiteral("0"));
    for (int k = 1; k <= 5; ++k) {
        // Pair k comes from row k − 1: frequency 30 + 10(k − 1) = 20 + 10k, flow 5k.
        QCOMPARE(simValue(QStringLiteral("IndividualVariables::TPFF::PFF::frequency_%1").arg(k)), float(20 + 10 * k));
        QCOMPARE(simValue(QStringLiteral("IndividualVariables::TPFF::PFF::flowrate_%1").arg(k)), float(5 * k));
    }
    // The main row 2 carries K 18.4 + 0.2 = 18.6, which replaces refKFactor.
    QCOMPARE(simValue(QStringLiteral("IndividualVariables::refKFactor")), 18.6f);
    const auto history = m_notices->history();
    // Two notices in order: the table write, then the K-factor write; type 0 marks success.
    QCOMPARE(history.size(), 2);
    QCOMPARE(history.at(0).body, QStringLiteral("Calibration data was recorded successfully!"));
    QCOMPARE(history.at(0).type, 0);
    QCOMPARE(history.at(1).body, QStringLiteral("K-factor recorded successfully!"));
    // The tag base is updated with the written K-factor too.
    QCOMPARE(m_base->tagHash(TagBaseManager::Tag::HR)
                 .value(QStringLiteral("tavo::IndividualVariables::refKFactor"))
                 ->value()
                 .toFloat(),
             18.6f);
}

void TestGraduation::writeWithoutMainPointLeavesRefKFactor()
{
    QVERIFY(unlock(true));
    QVERIFY(sim(QStringLiteral("set IndividualVariables::refKFactor 17")).startsWith(QLatin1String("ok")));
    fillTable(3, -1);
    QSignalSpy finished(m_g->writer(), &CalibrationTableWriter::finished);
    m_g->on_pushButtonWrite_clicked();
    QVERIFY(finished.wait(20000));
    QVERIFY(finished.first().first().toBool());
    // The table is still written: pair 3 has frequency 30 + 10 · 2 = 50.
    QCOMPARE(simValue(QStringLiteral("IndividualVariables::TPFF::PFF::frequency_3")), 50.f);
    // With no main point refKFactor stays 17 and only one notice is shown.
    QCOMPARE(simValue(QStringLiteral("IndividualVariables::refKFactor")), 17.f);
    QCOMPARE(m_notices->history().size(), 1);
}

void TestGraduation::lockedBivChangesNothing()
{
    QVERIFY(unlock(false));
    // Snapshot of registers 700 to 824 and of one tag's raw data before the write attempt.
    const QString before = sim(QStringLiteral("read-hr 700 125"));
    const TagBaseManager::Tag* frequency1 =
        m_base->tagHash(TagBaseManager::Tag::HR)
            .value(QStringLiteral("tavo::IndividualVariables::TPFF::PFF::frequency_1"));
    const QVector<quint16> tagBefore = frequency1->rawData();
    fillTable(5, 1);
    // Row 0's frequency is changed so a write getting through would alter the registers.
    m_g->table()->item(0, 3)->setText(QStringLiteral("33.000"));
    QSignalSpy finished(m_g->writer(), &CalibrationTableWriter::finished);
    m_g->on_pushButtonWrite_clicked();
    QVERIFY(finished.wait(20000));
    // The writer reports failure, both notices have the error type, and the first explains the
    // padlock.
    QVERIFY(!finished.first().first().toBool());
    QCOMPARE(sim(QStringLiteral("read-hr 700 125")), before);
    const auto history = m_notices->history();
    QCOMPARE(history.size(), 2);
    QCOMPARE(history.at(0).type, 1);
    QVERIFY2(history.at(0).body.startsWith(QLatin1String("Error recording calibration data!")) &&
                 history.at(0).body.contains(QLatin1String("padlock")) &&
                 history.at(0).body.contains(QLatin1String("To allow the entry of parameters")),
             qPrintable(history.at(0).body));
    QVERIFY(history.at(1).body.startsWith(QLatin1String("K-factor recording error!")));
    // The tag base still shows what the BIV holds.
    QCOMPARE(frequency1->rawData(), tagBefore);
}

void TestGraduation::moreThanSixteenRowsWriteSixteen()
{
    QVERIFY(unlock(true));
    fillTable(18, 0);
    // Confirming the 16-pair limit writes rows 0 to 15 and drops the last two.
    m_prompter->expectMessage(QStringLiteral("the BIV only 16 pairs"), QMessageBox::Yes);
    QSignalSpy finished(m_g->writer(), &CalibrationTableWriter::finished);
    m_g->on_pushButtonWrite_clicked();
    QVERIFY(finished.wait(20000));
    // Pair 16 comes from row 15: frequency 30 + 10 · 15 = 180, flow 5 + 5 · 15 = 80.
    QCOMPARE(simValue(QStringLiteral("IndividualVariables::TPFF::PFF::frequency_16")), 180.f);
    QCOMPARE(simValue(QStringLiteral("IndividualVariables::TPFF::PFF::flowrate_16")), 80.f);
    QVERIFY2(
        m_notices->history().first().body.contains(QLatin1String("the last 2 point(s) of the table were not written")),
        qPrintable(m_notices->history().first().body));
}

// A stored result feeds the BIV with its frequencies, reference flows and main K-factor.
void TestGraduation::storedResultAsSource()
{
    QVERIFY(unlock(true));
    fillTable(4, 3);
    // The filled table, with row 3 as main point, becomes the stored result.
    const GraduationTable table = m_g->graduationTable();
    // One search result: id 7, its table built from the rows with main point 3.
    m_g->onSearchCalibrationResults(true,
                                    {{QVariant(7), QVariant(1), QVariant(QDateTime::currentDateTime()),
                                      QVariant(CalibrationResultData::fromTable(table.rows, 3, table.pointsHeader))}});
    // The table is replaced by a single row so the write can only come from the stored result.
    m_g->applySettings(flowSettings({1}, QTime(0, 1, 0)));
    m_g->tabWidgetFlow()->setCurrentIndex(GraduationWidget::CalibrationResultsTab);
    // With no tree item selected the write only asks for a selection.
    m_prompter->expectMessage(QStringLiteral("Specify the calibration results to record!"), QMessageBox::Ok);
    m_g->on_pushButtonWrite_clicked();
    QTreeWidgetItem* result = m_g->tree()->topLevelItem(0);
    // Selecting a child item identifies result 7, but the write still needs the result's top-level
    // item.
    m_g->tree()->setCurrentItem(result->child(1));
    m_g->itemClicked(result, 0);
    QCOMPARE(m_g->selectedResultId(), 7);
    m_g->on_pushButtonWrite_clicked();
    QCOMPARE(lastNotice(), QStringLiteral("Specify the data to record"));
    m_g->tree()->setCurrentItem(result);
    QSignalSpy finished(m_g->writer(), &CalibrationTableWriter::finished);
    m_g->on_pushButtonWrite_clicked();
    QVERIFY(finished.wait(20000));
    // Pair 4 comes from the result's row 3: 30 + 10 · 3 = 60 Hz and 20 m³/h; pair 5 stays zero;
    // refKFactor is 18.4 + 0.3 = 18.7.
    QCOMPARE(simValue(QStringLiteral("IndividualVariables::TPFF::PFF::frequency_4")), 60.f);
    QCOMPARE(simValue(QStringLiteral("IndividualVariables::TPFF::PFF::flowrate_4")), 20.f);
    QCOMPARE(simValue(QStringLiteral("IndividualVariables::TPFF::PFF::flowrate_5")), 0.f);
    QCOMPARE(simValue(QStringLiteral("IndividualVariables::refKFactor")), 18.7f);
}

QString TestGraduation::python(const QString& script, const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script} + args);
    // A run over sixty seconds or with a nonzero exit code returns the stderr text instead.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("python failed: ") + QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

void TestGraduation::spreadsheetRoundTrip()
{
    fillTable(5, 2);
    // Column 6 gets distinct values, 12.345 to 16.345, to trace the column through save and load.
    for (int row = 0; row < 5; ++row)
        m_g->table()->item(row, 6)->setText(QString::number(12.345 + row, 'f', 3));
    const QString file = m_env.workPath() + QStringLiteral("/table.xlsx");
    m_prompter->expectSaveFile(QStringLiteral("Open file..."), file);
    m_prompter->expectMessage(QStringLiteral("Data saved successfully!"), QMessageBox::Ok);
    m_g->on_pushButtonSaveFile_clicked();
    // The page remembers the folder of the saved file.
    QCOMPARE(m_page->pathFileResult(), m_env.workPath());
    // Prints the header cells, sheet rows 5 to 10 and the fill colours of A7 and A6.
    const QString read = python(
        QStringLiteral("import openpyxl,sys\n"
                       "ws=openpyxl.load_workbook(sys.argv[1])['Данные']\n"
                       "print(ws['A2'].value,ws['C2'].value,ws['D2'].value,ws['I2'].value,ws['A4'].value,sep='|')\n"
                       "for r in range(5,11): print(*[ws.cell(r,c).value for c in range(1,10)],sep='|')\n"
                       "print(ws['A7'].fill.fgColor.rgb, ws['A6'].fill.fgColor.rgb)\n"),
        {file});
    const QStringList lines = read.split(QLatin1Char('\n'));
    QCOMPARE(lines.value(0), QStringLiteral("190001|50|В|18.6|Points, m³/h"));
    // Sheet row 5 is table row 0; its nonlinearity is (18.4 − 18.6) / 18.6 ≈ −1.1 %, and the next
    // row gives (18.5 − 18.6) / 18.6 ≈ −0.5 %.
    QCOMPARE(lines.value(1), QStringLiteral("5|None|5|30|None|None|18.4|-1.1|12.345"));
    QCOMPARE(lines.value(2), QStringLiteral("10|None|10|40|None|None|18.5|-0.5|13.345"));
    // Sheet row 10 is past the five table rows and stays empty.
    QCOMPARE(lines.value(6), QStringLiteral("None|None|None|None|None|None|None|None|None"));
    // A7 is the main row 2 and carries the highlight fill; A6 does not.
    QVERIFY2(lines.value(7).startsWith(QLatin1String("FFFFCA8F ")) &&
                 !lines.value(7).endsWith(QLatin1String("FFFFCA8F")),
             qPrintable(lines.value(7)));

    // Read back into an emptied table.
    m_g->applySettings(flowSettings({1}, QTime(0, 1, 0)));
    m_prompter->expectOpenFile(QStringLiteral("Open file..."), file);
    m_prompter->expectMessage(QStringLiteral("Clear the current data?"), QMessageBox::Yes);
    m_g->on_pushButtonReadFile_clicked();
    QCOMPARE(m_g->table()->rowCount(), 5);
    QCOMPARE(m_g->table()->horizontalHeaderItem(0)->text(), QStringLiteral("Points, m³/h"));
    QCOMPARE(m_g->table()->item(1, 0)->text(), QStringLiteral("10.0"));
    QCOMPARE(m_g->table()->item(1, 2)->text(), QStringLiteral("10.0000"));
    QCOMPARE(m_g->table()->item(1, 3)->text(), QStringLiteral("40.000"));
    QCOMPARE(m_g->table()->item(1, 6)->text(), QStringLiteral("13.345"));
    QCOMPARE(m_g->kFactorButton(1)->text(), QStringLiteral("18.5000"));
    // Nonlinearity is recomputed on load and matches the saved −0.5.
    QCOMPARE(m_g->table()->item(1, 8)->text(), QStringLiteral("-0.5"));

    // A stored result goes to the same layout, its main point highlighted.
    const GraduationTable table = m_g->graduationTable();
    // Result 3 uses row 4 as main point and its own header, so the saved sheet follows the result,
    // not the table.
    m_g->onSearchCalibrationResults(
        true, {{QVariant(3), QVariant(1), QVariant(QDateTime::currentDateTime()),
                QVariant(CalibrationResultData::fromTable(table.rows, 4, QStringLiteral("Points, m/c")))}});
    m_g->tabWidgetFlow()->setCurrentIndex(GraduationWidget::CalibrationResultsTab);
    m_g->tree()->setCurrentItem(m_g->tree()->topLevelItem(0));
    const QString resultFile = m_env.workPath() + QStringLiteral("/result.xlsx");
    m_prompter->expectSaveFile(QStringLiteral("Open file..."), resultFile);
    m_prompter->expectMessage(QStringLiteral("Data saved successfully!"), QMessageBox::Ok);
    m_g->on_pushButtonSaveFile_clicked();
    const QString result = python(QStringLiteral("import openpyxl,sys\n"
                                                 "ws=openpyxl.load_workbook(sys.argv[1])['Данные']\n"
                                                 "print(ws['A4'].value,ws['I2'].value,ws['G9'].value,"
                                                 "ws['A9'].fill.fgColor.rgb,ws['I6'].value,sep='|')\n"),
                                  {resultFile});
    // I2 and G9 both hold row 4's K, 18.4 + 0.4 = 18.8; A9 is highlighted; I6 is row 1's column 6.
    QCOMPARE(result, QStringLiteral("Points, m/c|18.8|18.8|FFFFCA8F|13.345"));
}

void TestGraduation::referenceFlowsFromSpreadsheet()
{
    fillTable(3, 0);
    // Row 1 is unchecked, so its spreadsheet value is ignored.
    m_g->table()->item(1, 0)->setCheckState(Qt::Unchecked);
    const QString file = m_env.workPath() + QStringLiteral("/qref.xlsx");
    QCOMPARE(python(QStringLiteral("import openpyxl,sys\n"
                                   "wb=openpyxl.Workbook(); ws=wb.active\n"
                                   "ws['A1']=6.0; ws['A2']=11.0; ws['A3']=16.0\n"
                                   "wb.save(sys.argv[1]); print('ok')\n"),
                    {file}),
             QStringLiteral("ok"));
    m_prompter->expectOpenFile(QStringLiteral("Open file..."), file);
    m_g->on_pushButtonReadFileQref_clicked();
    // Values map to rows by position: row 0 takes A1 and row 2 takes A3, while row 1 keeps 10 and
    // A2's 11 is unused.
    QCOMPARE(m_g->table()->item(0, 2)->text(), QStringLiteral("6.0000"));
    QCOMPARE(m_g->table()->item(1, 2)->text(), QStringLiteral("10.0000"));
    QCOMPARE(m_g->table()->item(2, 2)->text(), QStringLiteral("16.0000"));
    // Velocity for 6 m³/h: 6 / 3600 / 0.0019635 ≈ 0.849 m/s.
    QCOMPARE(m_g->table()->item(0, 1)->text(), QStringLiteral("0.849"));
    // K = f / Q · 3.6 from the new flows; row 0 stays the main point.
    QCOMPARE(m_g->kFactorButton(0)->text(), QStringLiteral("18.0000"));
    // Row 2: 50 / 16 · 3.6 = 11.25, and nonlinearity against row 0's 18.0 is (11.25 − 18) / 18 =
    // −37.5 %.
    QCOMPARE(m_g->kFactorButton(2)->text(), QStringLiteral("11.2500"));
    QCOMPARE(m_g->table()->item(2, 8)->text(), QStringLiteral("-37.5"));
    // The page remembers the folder of the reference-flow file.
    QCOMPARE(m_page->pathFileQref(), m_env.workPath());
}

// QTEST_MAIN supplies main(); the .moc include is needed because TestGraduation is declared in
// this .cpp file.
QTEST_MAIN(TestGraduation)
#include "tst_graduation.moc"
