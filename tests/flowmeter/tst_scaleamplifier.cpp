/*
 * Runs the scale amplifier calibration page end to end against a simulated BIV reached over Modbus
 * TCP. A scripted prompter answers each dialog in the order it must appear, and the notification
 * plugin's history records the outcomes. initTestCase starts the simulator and loads the tag base
 * once. init then builds a fresh connection and CalibrationWidget for each test, parks the run's
 * own timer at an hour so that step() alone advances the run, and resets the simulator's faults
 * and its 40..70 level window. The simulator's control channel both sets values and reads back
 * what the widget wrote, and cleanup fails a test whose scripted prompts were not met.
 */
#include "bivsimprocess.h"
#include "scriptedprompter.h"
#include "testenv.h"

#include <flowmeter/calibration/calibrationsadelegate.h>
#include <flowmeter/calibration/calibrationwidget.h>
#include <flowmeter/calibration/scaleamplifierwidget.h>
#include <modbusdriver/imodbustransaction.h>
#include <modbusdriver/modbusconnection.h>
#include <modbusdriver/qmodbussettings.h>
#include <osdnotification/osdnotificationplugin.h>
#include <tagbasemanager/basetag.h>
#include <tagbasemanager/tag.h>
#include <tagbasemanager/tagbaseloader.h>

#include <QDoubleSpinBox>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace FlowMeter;
using ModbusDriver::ModbusDriverCore::IModbusTransaction;
using ModbusDriver::ModbusDriverCore::ModbusConnection;
using ModbusDriver::ModbusDriverCore::QModbusSettings;
using SA = ScaleAmplifierWidget;

namespace {
// Interval in milliseconds (one hour) handed to setStepInterval, so the widget's timer never ticks
// during a test and every step comes from step().
const int Never = 3600000;
// Prefix of the coefficient tags in the simulator; tests append a0, a1, b0, b1 or
// temperatureCalibration, and tag base lookups put "tavo::" in front of it.
const QString sa = QStringLiteral("IndividualVariables::ScalableAmplifier::");
} // namespace

// Each private slot is one QtTest case; a slot ending in _data supplies the rows for the test slot
// of the same name.
class TestScaleAmplifier : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void twoPointRunRecoversTheAmplifierLaw();
    void stabilization_data();
    void stabilization();
    void stoppedRunStartsAgainAtTheFirstPoint();
    void failedReadStopsTheRun();
    void coefficientsReadAndWrite();
    void equalGainsAreNeverWritten();
    void missingCoefficientTagSendsNothing();
    void hysteresisReadAndWrite();
    void firstShowReadsOnce();
    void delegateEditors();

private:
    // Sends one command line to the simulator's control channel and returns its reply; successful
    // replies start with "ok".
    QString sim(const QString& command) { return m_sim.control(command); }
    double simValue(const QString& tag)
    {
        return sim(QStringLiteral("get ") + tag).section(QLatin1Char(' '), 1).toDouble();
    }
    bool unlock(bool unlocked);
    // The test signal of the rig, and the gain control settled on it inside the BIV's window 40..70.
    void feedSignal(double millivolts);
    void setTimes(int delayTemp, int periodTemp, int delayMeasurements, int periodMeasurements);
    // Steps the run as its timer would, each step once every read sent is answered.
    void step();
    void runUntil(const std::function<bool()>& done);
    // Body of the notice that lies fromEnd places before the newest one (0 is the newest), or an
    // empty string when the history is shorter than that.
    QString notice(int fromEnd = 0) const;
    // The cell is dereferenced directly, so the table item must already exist at that row and
    // column.
    QString text(int row, int column) const { return m_sa->table()->item(row, column)->text(); }

    // Lives for the whole test case, so values written by one test stay in the simulator for the
    // next one.
    BivSimProcess m_sim;
    TestEnv m_env;
    // Shared by the connection and the page; init resets its timeout and retries because
    // failedReadStopsTheRun shortens them.
    QModbusSettings m_settings;
    // Loaded once in initTestCase and handed to every page; tests that swap in another base
    // restore this one afterwards.
    std::unique_ptr<TagBaseManager::BaseTag> m_base;
    std::unique_ptr<ModbusConnection> m_connection;
    std::unique_ptr<OSDNotification::OSDNotificationPlugin> m_notices;
    std::unique_ptr<ScriptedPrompter> m_prompter;
    std::unique_ptr<CalibrationWidget> m_page;
    // Owned by m_page, which returns it from scaleAmplifier(); it is taken again in init for each
    // new page.
    SA* m_sa = nullptr;
    // Last millivolt level fed to the simulator. It starts at -1, so the first feedSignal always
    // sends a level, and it carries across tests because the simulator keeps its signal.
    double m_signal = -1;
};

void TestScaleAmplifier::initTestCase()
{
    // Both ports are given as 0 so the simulator picks free ones; the TCP port is read back just
    // below. On failure its standard error becomes the message.
    QVERIFY2(m_sim.start({QStringLiteral("--firmware"), QStringLiteral("19.19"), QStringLiteral("--serial"),
                          QStringLiteral("190003"), QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:0"),
                          QStringLiteral("--control"), QStringLiteral("127.0.0.1:0")}),
             m_sim.process().readAllStandardError().constData());
    m_settings.setTypeModbusClient(QModbusSettings::TCP);
    m_settings.setNetworkAddress(QStringLiteral("127.0.0.1"));
    m_settings.setNetworkPort(m_sim.tcpPort());
    m_settings.setModbusAddress(1);
    QString error;
    // The tag base file matches the firmware version passed to the simulator.
    m_base.reset(TagBaseManager::TagBaseLoader::loadFile(
        TestEnv::sourceDir() + QStringLiteral("/data/TV19Vort_Config/configmodules/tagbasemanager/base_v19.19.xml"),
        &error));
    QVERIFY2(m_base, qPrintable(error));
    // Created once; init clears its history so that notice() only sees the current test's notices.
    m_notices = std::make_unique<OSDNotification::OSDNotificationPlugin>();
}

void TestScaleAmplifier::init()
{
    // Restored every test, because failedReadStopsTheRun lowers these values on the shared
    // settings.
    m_settings.setTimeout(3000);
    m_settings.setNumberOfRetries(1);
    m_connection = std::make_unique<ModbusConnection>();
    // The connection must be running before the page is given it.
    QVERIFY(m_connection->start(m_settings));
    m_prompter = std::make_unique<ScriptedPrompter>();
    m_page = std::make_unique<CalibrationWidget>();
    m_page->setModbusConnection(m_connection.get());
    m_page->setModbusSettings(&m_settings);
    m_page->setBaseTag(m_base.get());
    m_sa = m_page->scaleAmplifier();
    // From here on the run advances only through step().
    m_sa->setStepInterval(Never);
    m_notices->clearHistory();
    // Clears any fault a previous test left, for example the exception fault set by
    // hysteresisReadAndWrite.
    sim(QStringLiteral("fault none"));
    // Puts back the 40..70 window that hysteresisReadAndWrite overwrites; feedSignal waits for the
    // level to reach 55, the middle of this window.
    QCOMPARE(sim(QStringLiteral("set IndividualVariables::amplitude_hysteresis_hi 70")), QStringLiteral("ok"));
    QCOMPARE(sim(QStringLiteral("set IndividualVariables::amplitude_hysteresis_lo 40")), QStringLiteral("ok"));
}

void TestScaleAmplifier::cleanup()
{
    if (m_sa && m_sa->isRunning())
        m_sa->stopSA();
    // Everything goes before the check: a prompter left behind would uninstall the next test's one.
    const QString problems = m_prompter->problems();
    // The page holds the connection as a raw pointer, so the page goes before the connection.
    m_page.reset();
    m_prompter.reset();
    m_connection.reset();
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

// Writes one holding register at Highest priority: the unlock value when unlocked is true,
// otherwise 0. It returns false if the transaction fails or does not end within 10 s.
bool TestScaleAmplifier::unlock(bool unlocked)
{
    IModbusTransaction* t =
        m_connection->writeSingleRegister(1279, unlocked ? 0x6B2D : 0, &m_settings, IModbusTransaction::Highest);
    // The spy is attached before the transaction is queued, so its end signal cannot be missed.
    QSignalSpy done(t, qOverload<bool>(&IModbusTransaction::transactionExecutionEnded));
    m_connection->addTransactionExec(t);
    return done.wait(10000) && done.first().first().toBool();
}

void TestScaleAmplifier::feedSignal(double millivolts)
{
    // Skips the wait of up to a minute when the simulator already carries this level.
    if (millivolts == m_signal)
        return;
    QVERIFY(sim(QStringLiteral("signal %1 100").arg(millivolts)).startsWith(QLatin1String("ok")));
    // Recorded only after the simulator accepted the level, because a failed QVERIFY returns
    // before this line.
    m_signal = millivolts;
    // The gain control has a time constant of 1.5 s: wait until the level sits in the middle of the window.
    QTRY_VERIFY_WITH_TIMEOUT(
        std::fabs(simValue(QStringLiteral("MeasuredValuesCommon::izmSignalStrengthVal")) - 55) <= 1, 60000);
}

// Fills the four timing spin boxes. The stabilization rows show the run counting delayMeasurements
// in steps, so a value of 10 means ten ticks.
void TestScaleAmplifier::setTimes(int delayTemp, int periodTemp, int delayMeasurements, int periodMeasurements)
{
    m_sa->spinBoxDelayTemp()->setValue(delayTemp);
    m_sa->spinBoxPeriodTemp()->setValue(periodTemp);
    m_sa->spinBoxDelayMeasurements()->setValue(delayMeasurements);
    m_sa->spinBoxPeriodMeasurements()->setValue(periodMeasurements);
}

void TestScaleAmplifier::step()
{
    // The step is taken only after every queued read has been answered, so the run never sees a
    // value that is still in flight.
    QTRY_COMPARE_WITH_TIMEOUT(m_connection->pendingTransactions(), 0, 20000);
    m_sa->processCalibrationSA();
}

void TestScaleAmplifier::runUntil(const std::function<bool()>& done)
{
    // done() is checked before each step, so a run that already satisfies it takes no steps at
    // all.
    for (int steps = 0; !done(); ++steps) {
        // 400 steps is the cap; going past it means the run is stuck in one state.
        QVERIFY2(steps < 400, "the run does not move on");
        step();
    }
    // Lets the transactions sent by the last step finish, so the checks that follow see their
    // results.
    QTRY_COMPARE_WITH_TIMEOUT(m_connection->pendingTransactions(), 0, 20000);
}

QString TestScaleAmplifier::notice(int fromEnd) const
{
    const auto history = m_notices->history();
    return history.size() > fromEnd ? history.at(history.size() - 1 - fromEnd).body : QString();
}

// Two points at 1000 mV and 10 mV against bivsim's amplifier: a0, b0 and Tclb are its law, and the BIV
// holds them after the write.
void TestScaleAmplifier::twoPointRunRecoversTheAmplifierLaw()
{
    // Unlocked so that the write at the end of the run is accepted.
    QVERIFY(unlock(true));
    const QString law = sim(QStringLiteral("amplifier"));
    // The amplifier law is taken from words 2 and 4 of the simulator's "amplifier" reply, counting
    // from 0.
    const double trueA0 = law.section(QLatin1Char(' '), 2, 2).toDouble();
    const double trueB0 = law.section(QLatin1Char(' '), 4, 4).toDouble();
    // Guards the later tolerances; they only make sense for a law in this range.
    QVERIFY2(trueA0 < -8 && trueB0 > 45, qPrintable(law));
    const double a1Before = simValue(sa + QStringLiteral("a1"));
    // a1 is set to the BIV's own value and b1 to zero, so writing the result leaves a1 unchanged,
    // as checked near the end.
    m_sa->table()->item(0, SA::A1Column)->setText(QString::number(a1Before, 'f', 4));
    m_sa->table()->item(0, SA::B1Column)->setText(QStringLiteral("0.0000"));
    // 13 s of stabilization for each point, of which the first one takes 11 (ten level samples).
    setTimes(1, 2, 13, 5);
    // Row 1 is labelled with the second point's voltage, here "Point: 10 mV".
    m_sa->setPoints(1000, 10);
    QCOMPARE(m_sa->table()->verticalHeaderItem(1)->text(), QStringLiteral("Point: 10 mV"));
    feedSignal(1000);
    // Together with the temperature read after the run, this bounds the Tclb the run computes.
    const double temperatureBefore = simValue(QStringLiteral("MeasuredValuesCommon::izmElectronicsTemp"));

    // The prompts are queued in the exact order the run must ask them; cleanup reports any
    // mismatch.
    m_prompter->expectMessage(QStringLiteral("Start the calibration of the scale amplifier?"), QMessageBox::Yes);
    m_prompter->expectMessage(QStringLiteral("Clear the table?"), QMessageBox::Yes);
    // A 19.19 unit tells no range: the frequency is 0.
    m_prompter->expectMessage(QStringLiteral("Set the input signal amplitude to 1000 mV with a frequency of 0 Hertz!"),
                              QMessageBox::Ok);
    m_prompter->expectMessage(QStringLiteral("Set the input signal amplitude to 10 mV with a frequency of 0 Hertz!"),
                              QMessageBox::Ok);
    m_prompter->expectMessage(QStringLiteral("Graduation is completed!"), QMessageBox::Ok);
    m_prompter->expectMessage(QStringLiteral("Record calibration data?"), QMessageBox::Yes);

    // Screenshots are taken only when TV_SCREENSHOT_DIR is set; the page is shown so that grab()
    // renders it.
    const QString shots = qEnvironmentVariable("TV_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        m_page->tabWidgetCalibration()->setCurrentIndex(1);
        m_page->resize(1280, 800);
        m_page->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    }
    // The slot is called directly instead of clicking the button.
    m_sa->on_pushButtonStartSA_clicked();
    QVERIFY(m_sa->isRunning());
    bool shot = false;
    runUntil([&] {
        // The switch to 10 mV happens once the second point begins; later calls return at once
        // because m_signal already holds 10.
        if (m_sa->point() == SA::SecondPoint)
            feedSignal(10);
        // One shot is taken while the second point is measuring and its PWM cell is already
        // filled.
        if (!shots.isEmpty() && !shot && m_sa->point() == SA::SecondPoint && m_sa->state() == SA::Measure &&
            !text(1, SA::PwmColumn).isEmpty()) {
            shot = m_page->grab().save(shots + QStringLiteral("/scale-amplifier.png"));
        }
        return !m_sa->isRunning();
    });
    // When screenshots are requested, a saved file is required.
    QVERIFY(shots.isEmpty() || shot);
    QCOMPARE(m_sa->state(), unsigned(SA::Finish));
    // Once the run ends, point() gives -1 instead of a point.
    QCOMPARE(m_sa->point(), -1);
    // The temperature of the second point was measured for 2 s before and 2 s after its voltage.
    QCOMPARE(m_sa->temperatureSampleCount(), 2 * (2 + 1));
    QTRY_COMPARE_WITH_TIMEOUT(notice(), QStringLiteral("The graduation data has been successfully write!"), 20000);
    const double temperatureAfter = simValue(QStringLiteral("MeasuredValuesCommon::izmElectronicsTemp"));

    // Ku = Uout / Uin with Uout = L · P / 256: the gain control holds L at 55 of 40..70.
    QCOMPARE(text(0, SA::UinColumn), QStringLiteral("1000.000"));
    QCOMPARE(text(1, SA::UinColumn), QStringLiteral("10.000"));
    // The level is held at 55 for both points, so Uout stays near 55 · 212 / 256 ≈ 45.5 mV. That
    // gives Ku ≈ 45.5 / 1000 = 0.0455 at 1000 mV and 45.5 / 10 = 4.55 at 10 mV.
    QVERIFY2(std::fabs(text(0, SA::KuColumn).toDouble() - 0.0455) < 0.002, qPrintable(text(0, SA::KuColumn)));
    QVERIFY2(std::fabs(text(1, SA::KuColumn).toDouble() - 4.55) < 0.2, qPrintable(text(1, SA::KuColumn)));
    QCOMPARE(m_sa->table()->item(0, SA::KuColumn)->background().color(), QColor(0, 255, 0, 127));
    const double a0 = text(0, SA::A0Column).toDouble();
    const double b0 = text(0, SA::B0Column).toDouble();
    const double tclb = text(0, SA::TclbColumn).toDouble();
    // a0 must match the simulator's law within 0.1.
    QVERIFY2(std::fabs(a0 - trueA0) < 0.1, qPrintable(QStringLiteral("a0 %1, bivsim %2").arg(a0).arg(trueA0)));
    // bivsim's PWM has 0.01 %/°C above 25 °C, which the calibration takes into b0 at Tclb.
    const double expectedB0 = trueB0 + 0.01 * (tclb - 25);
    QVERIFY2(std::fabs(b0 - expectedB0) < 0.5, qPrintable(QStringLiteral("b0 %1, bivsim %2").arg(b0).arg(expectedB0)));
    // Tclb must fall between the temperatures seen before and after the run, widened by 0.3 °C on
    // each side.
    QVERIFY2(
        tclb > qMin(temperatureBefore, temperatureAfter) - 0.3 &&
            tclb < qMax(temperatureBefore, temperatureAfter) + 0.3,
        qPrintable(QStringLiteral("Tclb %1, bivsim %2..%3").arg(tclb).arg(temperatureBefore).arg(temperatureAfter)));
    // Tclb is the float mean of the two rows' temperatures, printed with two decimals; 30 and 31
    // give "30.50".
    QCOMPARE(text(0, SA::TclbColumn),
             QString::number(
                 (text(0, SA::TemperatureColumn).toFloat() + text(1, SA::TemperatureColumn).toFloat()) * 0.5f, 'f', 2));

    // The BIV now holds what the table shows. The 0.006 tolerance for Tclb covers the rounding of
    // its two-decimal cell.
    QVERIFY(std::fabs(simValue(sa + QStringLiteral("a0")) - a0) < 1e-4);
    QVERIFY(std::fabs(simValue(sa + QStringLiteral("b0")) - b0) < 1e-4);
    QVERIFY(std::fabs(simValue(sa + QStringLiteral("temperatureCalibration")) - tclb) < 0.006);
    QVERIFY(std::fabs(simValue(sa + QStringLiteral("a1")) - a1Before) < 1e-4);
    // The write also updates the value in the loaded tag base.
    QVERIFY(std::fabs(m_base->findTag(QStringLiteral("tavo::") + sa + QStringLiteral("a0"))->value().toDouble() - a0) <
            1e-4);
    QVERIFY(m_sa->progressBar()->isHidden());
}

void TestScaleAmplifier::stabilization_data()
{
    // lower and upper form the level window, delayMeasurements is the stabilization time in ticks,
    // and stable says whether the run must reach Measure.
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("upper");
    QTest::addColumn<int>("delayMeasurements");
    QTest::addColumn<bool>("stable");
    // The check before each read: after ten ticks only nine level samples exist.
    QTest::newRow("window holds the level, ten ticks") << 40 << 70 << 10 << false;
    QTest::newRow("window holds the level, eleven ticks") << 40 << 70 << 11 << true;
    // The level sits at 55, so an 80..95 window never holds it, even after 14 ticks.
    QTest::newRow("window above the level") << 80 << 95 << 14 << false;
}

void TestScaleAmplifier::stabilization()
{
    QFETCH(int, lower);
    QFETCH(int, upper);
    QFETCH(int, delayMeasurements);
    QFETCH(bool, stable);
    feedSignal(1000);
    // No temperature delay or period, so the run reaches the level check quickly.
    setTimes(0, 0, delayMeasurements, 3);
    // The spin boxes set the window that the stabilization check uses.
    m_sa->spinBoxHysteresisLO()->setValue(lower);
    m_sa->spinBoxHysteresisHI()->setValue(upper);
    // Marks the table so the end of the test can show a failed run left the coefficients alone.
    m_sa->table()->item(0, SA::A1Column)->setText(QStringLiteral("0.0100"));
    m_prompter->expectMessage(QStringLiteral("Start the calibration of the scale amplifier?"), QMessageBox::Yes);
    // Answering No keeps the table, including the a1 just typed.
    m_prompter->expectMessage(QStringLiteral("Clear the table?"), QMessageBox::No);
    m_prompter->expectMessage(QStringLiteral("Set the input signal amplitude to 1000 mV"), QMessageBox::Ok);
    // The extra prompt is expected only when the window cannot hold the level.
    if (!stable)
        m_prompter->expectMessage(
            QStringLiteral("There is no voltage stabilization, check the parameters and restart the calibration!"),
            QMessageBox::Ok);
    m_sa->on_pushButtonStartSA_clicked();
    // Stops either when the run reaches Measure or when it gives up.
    runUntil([&] { return !m_sa->isRunning() || m_sa->state() == SA::Measure; });
    if (stable) {
        QVERIFY(m_sa->isRunning());
        // Ten level samples is the least that isStabilized accepts, as the math test also shows.
        QVERIFY(m_sa->levelSampleCount() >= 10);
        return;
    }
    QVERIFY(!m_sa->isRunning());
    QCOMPARE(m_sa->state(), unsigned(SA::Finish));
    // After a failed check, the measured cells of row 0 from temperature to PWM stay empty and
    // white.
    for (int column = SA::TemperatureColumn; column <= SA::PwmColumn; ++column) {
        QVERIFY2(text(0, column).isEmpty(), qPrintable(QString::number(column)));
        QCOMPARE(m_sa->table()->item(0, column)->background().color(), QColor(Qt::white));
    }
    QCOMPARE(text(0, SA::A1Column), QStringLiteral("0.0100"));
    QVERIFY(m_sa->progressBar()->isHidden());
}

// A run stopped during the second point starts again with the first one.
void TestScaleAmplifier::stoppedRunStartsAgainAtTheFirstPoint()
{
    feedSignal(1000);
    setTimes(0, 0, 30, 0);
    m_prompter->expectMessage(QStringLiteral("Start the calibration of the scale amplifier?"), QMessageBox::Yes);
    m_prompter->expectMessage(QStringLiteral("Clear the table?"), QMessageBox::Yes);
    m_prompter->expectMessage(QStringLiteral("Set the input signal amplitude to 1000 mV"), QMessageBox::Ok);
    m_prompter->expectMessage(QStringLiteral("Set the input signal amplitude to 10 mV"), QMessageBox::Ok);
    m_sa->on_pushButtonStartSA_clicked();
    // Runs the first point through until the second one begins.
    runUntil([&] { return m_sa->point() == SA::SecondPoint; });
    m_prompter->expectMessage(QStringLiteral("Stop the calibration of the scale amplifier?"), QMessageBox::Yes);
    // Stopping goes through the button's confirmation prompt, answered Yes above.
    m_sa->on_pushButtonStopSA_clicked();
    QVERIFY(!m_sa->isRunning());

    m_prompter->expectMessage(QStringLiteral("Start the calibration of the scale amplifier?"), QMessageBox::Yes);
    m_prompter->expectMessage(QStringLiteral("Clear the table?"), QMessageBox::Yes);
    m_prompter->expectMessage(QStringLiteral("Set the input signal amplitude to 1000 mV"), QMessageBox::Ok);
    m_sa->on_pushButtonStartSA_clicked();
    // Steps only as far as the first state of a point, where the point index can be compared.
    runUntil([&] { return m_sa->state() == SA::MeasureTemperature; });
    QCOMPARE(m_sa->point(), int(SA::FirstPoint));
    // The table was cleared on restart, so the second point's Uin is empty again.
    QVERIFY(text(1, SA::UinColumn).isEmpty());
}

// A value the run waits for that does not come ends the run with the reason instead of hanging it.
void TestScaleAmplifier::failedReadStopsTheRun()
{
    feedSignal(1000);
    setTimes(0, 0, 30, 5);
    // A short timeout and no retries make the failed read end within one step instead of several
    // seconds. init restores both values for the next test.
    m_settings.setTimeout(300);
    m_settings.setNumberOfRetries(0);
    m_prompter->expectMessage(QStringLiteral("Start the calibration of the scale amplifier?"), QMessageBox::Yes);
    m_prompter->expectMessage(QStringLiteral("Clear the table?"), QMessageBox::Yes);
    m_prompter->expectMessage(QStringLiteral("Set the input signal amplitude to 1000 mV"), QMessageBox::Ok);
    m_sa->on_pushButtonStartSA_clicked();
    runUntil([&] { return m_sa->state() == SA::Measure; });
    // From here the simulator's requests time out, so the PWM read sent by the next step fails.
    QVERIFY(sim(QStringLiteral("fault timeout")).startsWith(QLatin1String("ok")));
    m_prompter->expectMessage(
        QStringLiteral("The calibration of the scale amplifier was stopped: the PWM could not be read"),
        QMessageBox::Ok);
    step();
    // The run ends asynchronously, after the failed transaction reports back.
    QTRY_VERIFY_WITH_TIMEOUT(!m_sa->isRunning(), 20000);
    QCOMPARE(m_sa->state(), unsigned(SA::Finish));
    // Cleared here as well as in init, so no fault outlives this test.
    sim(QStringLiteral("fault none"));
}

void TestScaleAmplifier::coefficientsReadAndWrite()
{
    // Known values are set in the simulator so the read can be checked cell by cell.
    const QStringList values = {QStringLiteral("temperatureCalibration 24.5"), QStringLiteral("a0 -8.75"),
                                QStringLiteral("a1 0.0123456"), QStringLiteral("b0 49.5"), QStringLiteral("b1 0.002")};
    for (const QString& v : values)
        QCOMPARE(sim(QStringLiteral("set ") + sa + v), QStringLiteral("ok"));
    m_prompter->expectMessage(QStringLiteral("Read the calibration data?"), QMessageBox::Yes);
    m_sa->on_pushButtonReadCoeff_clicked();
    QTRY_COMPARE_WITH_TIMEOUT(notice(), QStringLiteral("The graduation data has been successfully read!"), 20000);
    QCOMPARE(text(0, SA::TclbColumn), QStringLiteral("24.50"));
    QCOMPARE(text(0, SA::A0Column), QStringLiteral("-8.7500"));
    // The cell shows four decimals, while the BIV still holds 0.0123456.
    QCOMPARE(text(0, SA::A1Column), QStringLiteral("0.0123"));
    QCOMPARE(text(0, SA::B0Column), QStringLiteral("49.5000"));
    QCOMPARE(text(0, SA::B1Column), QStringLiteral("0.0020"));
    // The raw registers that a1Words names, kept so they can be compared word for word after the
    // write.
    const QString a1Words = sim(QStringLiteral("read-hr 744 2"));

    // Locked: the notice names the remedy and the BIV keeps its values.
    QVERIFY(unlock(false));
    m_sa->table()->item(0, SA::A0Column)->setText(QStringLiteral("-9.5000"));
    m_prompter->expectMessage(QStringLiteral("Record calibration data?"), QMessageBox::Yes);
    m_sa->on_pushButtonWriteCoeff_clicked();
    QTRY_VERIFY_WITH_TIMEOUT(notice().startsWith(QLatin1String("Error recording calibration data!")), 20000);
    QVERIFY2(notice().contains(QLatin1String("padlock")) &&
                 notice().contains(QLatin1String("To allow the entry of parameters")),
             qPrintable(notice()));
    // A failed write is posted as type 1; the successful one below is type 0.
    QCOMPARE(m_notices->history().last().type, 1);
    QCOMPARE(simValue(sa + QStringLiteral("a0")), -8.75);

    // Unlocked: the edited a0 goes in, the unedited a1 exactly as it was read, not as shown.
    QVERIFY(unlock(true));
    m_prompter->expectMessage(QStringLiteral("Record calibration data?"), QMessageBox::Yes);
    m_sa->on_pushButtonWriteCoeff_clicked();
    QTRY_COMPARE_WITH_TIMEOUT(notice(), QStringLiteral("The graduation data has been successfully write!"), 20000);
    QCOMPARE(m_notices->history().last().type, 0);
    QCOMPARE(simValue(sa + QStringLiteral("a0")), -9.5);
    // a1 was not edited, so the full value that was read goes back rather than the rounded 0.0123
    // shown in its cell.
    QCOMPARE(sim(QStringLiteral("read-hr 744 2")), a1Words);
    QCOMPARE(simValue(sa + QStringLiteral("temperatureCalibration")), 24.5);

    // Answering No sends nothing.
    m_prompter->expectMessage(QStringLiteral("Record calibration data?"), QMessageBox::No);
    m_sa->on_pushButtonWriteCoeff_clicked();
    // A refused prompt leaves no transaction queued.
    QCOMPARE(m_connection->pendingTransactions(), 0);
}

// Ku1 = Ku0 (both exactly 0.05): a0 and b0 are shown as the float formatting gives them and the BIV is not touched.
void TestScaleAmplifier::equalGainsAreNeverWritten()
{
    QVERIFY(unlock(true));
    // A snapshot of ten registers, compared at the end to show that nothing changed on the BIV.
    const QString before = sim(QStringLiteral("read-hr 740 10"));
    // Each row fills the cells from column 0 up to the PWM column; the third value over Uin gives
    // 50 / 1000 = 0.5 / 10 = 0.05 for both Ku values.
    const QVector<QVector<QString>> rows = {
        {QStringLiteral("30"), QStringLiteral("1000"), QStringLiteral("50"), QString(), QStringLiteral("77")},
        {QStringLiteral("31"), QStringLiteral("10"), QStringLiteral("0.5"), QString(), QStringLiteral("36")}};
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column <= SA::PwmColumn; ++column)
            m_sa->table()->item(row, column)->setText(rows.at(row).at(column));
    }
    m_sa->table()->item(0, SA::A1Column)->setText(QStringLiteral("0.0100"));
    m_sa->table()->item(0, SA::B1Column)->setText(QStringLiteral("0.0000"));
    m_prompter->expectMessage(QStringLiteral("Calculate the coefficients?"), QMessageBox::Yes);
    m_sa->on_pushButtonCalc_clicked();
    QCOMPARE(text(0, SA::KuColumn), QStringLiteral("0.050"));
    QCOMPARE(text(1, SA::KuColumn), QStringLiteral("0.050"));
    // The PWMs 77 and 36 differ while ln(Ku1/Ku0) is 0, so a0 = -41 / 0 comes out as -inf, and b0
    // follows it.
    QCOMPARE(text(0, SA::A0Column), QStringLiteral("-inf"));
    QCOMPARE(text(0, SA::B0Column), QStringLiteral("-inf"));
    // Tclb is still finite: (30 + 31) / 2 = 30.50.
    QCOMPARE(text(0, SA::TclbColumn), QStringLiteral("30.50"));
    // The write is refused before any transaction is created, because a0 is not a finite number.
    m_prompter->expectMessage(QStringLiteral("The calibration data cannot be recorded: a0 = \"-inf\""),
                              QMessageBox::Ok);
    m_sa->on_pushButtonWriteCoeff_clicked();
    QVERIFY(m_prompter->log().last().contains(QLatin1String("Nothing was written into the BIV.")));
    QCOMPARE(m_connection->pendingTransactions(), 0);
    QCOMPARE(sim(QStringLiteral("read-hr 740 10")), before);
    QVERIFY(m_notices->history().isEmpty());
}

void TestScaleAmplifier::missingCoefficientTagSendsNothing()
{
    // Builds a tag base that lacks the a1 coefficient tag by editing a copy of the real file.
    QFile file(TestEnv::sourceDir() +
               QStringLiteral("/data/TV19Vort_Config/configmodules/tagbasemanager/base_v19.19.xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QString xml = QString::fromUtf8(file.readAll());
    const int at = xml.indexOf(QStringLiteral("ScalableAmplifier::a1\""));
    QVERIFY(at > 0);
    // Removes the whole element that holds the tag: from the '<' before the match to the end of
    // the following "/>", which is its position plus 2 minus the start.
    xml.remove(xml.lastIndexOf(QLatin1Char('<'), at),
               xml.indexOf(QStringLiteral("/>"), at) + 2 - xml.lastIndexOf(QLatin1Char('<'), at));
    // The copy goes into the test's work folder, so the source data is never touched.
    const QString path = m_env.workPath() + QStringLiteral("/base_v19.19.xml");
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(xml.toUtf8());
    out.close();
    QString error;
    std::unique_ptr<TagBaseManager::BaseTag> base(TagBaseManager::TagBaseLoader::loadFile(path, &error));
    QVERIFY2(base, qPrintable(error));
    QVERIFY(!base->findTag(QStringLiteral("tavo::") + sa + QStringLiteral("a1")));
    // The page now uses a base with no a1 tag.
    m_page->setBaseTag(base.get());

    m_sa->table()->item(0, SA::A0Column)->setText(QStringLiteral("-9.0000"));
    for (int column : {SA::B0Column, SA::A1Column, SA::B1Column, SA::TclbColumn})
        m_sa->table()->item(0, column)->setText(QStringLiteral("1.0000"));
    m_sa->table()->item(0, SA::TclbColumn)->setText(QStringLiteral("25.00"));
    m_prompter->expectMessage(QStringLiteral("Read the calibration data?"), QMessageBox::Yes);
    // With a tag missing, the read queues no transaction at all.
    m_sa->on_pushButtonReadCoeff_clicked();
    QCOMPARE(m_connection->pendingTransactions(), 0);
    m_prompter->expectMessage(QStringLiteral("Record calibration data?"), QMessageBox::Yes);
    m_sa->on_pushButtonWriteCoeff_clicked();
    QCOMPARE(m_connection->pendingTransactions(), 0);
    // One notice for the refused read and one for the refused write; the newest names the missing
    // coefficient block.
    QCOMPARE(m_notices->history().size(), 2);
    QVERIFY(notice().contains(QLatin1String("no coefficient block")));
    // The typed values are left alone.
    QCOMPARE(text(0, SA::A0Column), QStringLiteral("-9.0000"));
    // The local base is destroyed when this test returns, so the page is pointed back at the
    // shared one first.
    m_page->setBaseTag(m_base.get());
}

void TestScaleAmplifier::hysteresisReadAndWrite()
{
    // Values different from the 70/40 set in init, so a successful read is visible in the spin
    // boxes.
    QCOMPARE(sim(QStringLiteral("set IndividualVariables::amplitude_hysteresis_hi 75")), QStringLiteral("ok"));
    QCOMPARE(sim(QStringLiteral("set IndividualVariables::amplitude_hysteresis_lo 35")), QStringLiteral("ok"));
    m_prompter->expectMessage(QStringLiteral("Read hysteresis limits?"), QMessageBox::Yes);
    m_sa->on_pushButtonHysteresisHILORead_clicked();
    QTRY_COMPARE_WITH_TIMEOUT(notice(), QStringLiteral("Hysteresis limits are read successfully!"), 20000);
    QCOMPARE(m_sa->spinBoxHysteresisHI()->value(), 75);
    QCOMPARE(m_sa->spinBoxHysteresisLO()->value(), 35);

    m_sa->spinBoxHysteresisHI()->setValue(68);
    m_sa->spinBoxHysteresisLO()->setValue(42);
    // Locked, so the write below must fail and be reported.
    QVERIFY(unlock(false));
    m_prompter->expectMessage(QStringLiteral("Record hysteresis limits?"), QMessageBox::Yes);
    m_sa->on_pushButtonHysteresisHILOWrite_clicked();
    QTRY_VERIFY_WITH_TIMEOUT(notice().startsWith(QLatin1String("Error recording hysteresis limits!")), 20000);
    QVERIFY2(notice().contains(QLatin1String("padlock")), qPrintable(notice()));
    // The simulator still holds 75 and 35 in these two registers.
    QCOMPARE(sim(QStringLiteral("read-hr 723 2")), QStringLiteral("ok 75 35"));

    QVERIFY(unlock(true));
    m_prompter->expectMessage(QStringLiteral("Record hysteresis limits?"), QMessageBox::Yes);
    m_sa->on_pushButtonHysteresisHILOWrite_clicked();
    QTRY_COMPARE_WITH_TIMEOUT(notice(), QStringLiteral("Hysteresis limits are write successfully!"), 20000);
    QCOMPARE(sim(QStringLiteral("read-hr 723 2")), QStringLiteral("ok 68 42"));
    // The write also updates the value in the loaded tag base.
    QCOMPARE(m_base->findTag(QStringLiteral("tavo::IndividualVariables::amplitude_hysteresis_lo"))->value().toInt(),
             42);

    // A broken link: the notice says the read failed and the window stays as it was.
    QVERIFY(sim(QStringLiteral("fault exception")).startsWith(QLatin1String("ok")));
    m_prompter->expectMessage(QStringLiteral("Read hysteresis limits?"), QMessageBox::Yes);
    m_sa->on_pushButtonHysteresisHILORead_clicked();
    QTRY_VERIFY_WITH_TIMEOUT(notice().startsWith(QLatin1String("Error reading hysteresis limits!")), 20000);
    // The failed read leaves the spin box at the value written before.
    QCOMPARE(m_sa->spinBoxHysteresisHI()->value(), 68);
}

void TestScaleAmplifier::firstShowReadsOnce()
{
    // A b1 value that only the automatic read can bring into the table.
    QCOMPARE(sim(QStringLiteral("set ") + sa + QStringLiteral("b1 0.25")), QStringLiteral("ok"));
    QTabWidget* tabs = m_page->tabWidgetCalibration();
    QCOMPARE(tabs->currentIndex(), 0);
    // Showing the tab for the first time reads the hysteresis limits first and then the
    // coefficients, in the order of the two notices.
    tabs->setCurrentIndex(1);
    QTRY_COMPARE_WITH_TIMEOUT(m_notices->history().size(), 2, 20000);
    QCOMPARE(notice(1), QStringLiteral("Hysteresis limits are read successfully!"));
    QCOMPARE(notice(0), QStringLiteral("The graduation data has been successfully read!"));
    QCOMPARE(text(0, SA::B1Column), QStringLiteral("0.2500"));
    // The widget marks the first read as done with this property.
    QVERIFY(m_sa->property("ReadFirstCoeff").toBool());
    tabs->setCurrentIndex(0);
    // Showing the tab again sends nothing and posts no new notice.
    tabs->setCurrentIndex(1);
    QCOMPARE(m_connection->pendingTransactions(), 0);
    QCOMPARE(m_notices->history().size(), 2);
    // Another device's base: its values are read when the tab is shown for it.
    m_page->setBaseTag(m_base.get());
    QTRY_COMPARE_WITH_TIMEOUT(m_notices->history().size(), 4, 20000);

    // Shown before a device is there: the first read is still to come.
    CalibrationWidget idle;
    idle.tabWidgetCalibration()->setCurrentIndex(1);
    QVERIFY(!idle.scaleAmplifier()->property("ReadFirstCoeff").toBool());
    QCOMPARE(m_notices->history().size(), 4);
}

void TestScaleAmplifier::delegateEditors()
{
    CalibrationSADelegate delegate;
    // Two rows are enough: the coefficient columns are editable only in row 0.
    QStandardItemModel model(2, SA::ColumnCount);
    QWidget parent;
    struct Case {
        int row;
        int column;
        bool editable;
        double minimum;
        double maximum;
        int decimals;
    };
    // Each case gives the spin box range and decimals of an editable cell, or false where
    // createEditor must return no editor.
    const QVector<Case> cases = {{0, SA::TemperatureColumn, true, 0.0, 999999999.999, 3},
                                 {1, SA::PwmColumn, true, 0.0, 999999999.999, 3},
                                 {0, SA::A0Column, true, -999999999.999, 999999999.999, 4},
                                 {0, SA::B1Column, true, -999999999.999, 999999999.999, 4},
                                 {0, SA::TclbColumn, true, 0.0, 99.99, 2},
                                 {1, SA::A0Column, false, 0, 0, 0},
                                 {1, SA::TclbColumn, false, 0, 0, 0}};
    for (const Case& c : cases) {
        const QString where = QStringLiteral("row %1 column %2").arg(c.row).arg(c.column);
        // A default style option is enough, because only the index decides the editor.
        std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, {}, model.index(c.row, c.column)));
        QCOMPARE(bool(editor), c.editable);
        if (!editor)
            continue;
        auto* spin = qobject_cast<QDoubleSpinBox*>(editor.get());
        QVERIFY2(spin, qPrintable(where));
        QVERIFY2(spin->minimum() == c.minimum && spin->maximum() == c.maximum && spin->decimals() == c.decimals,
                 qPrintable(where));
    }
    // The value is loaded once; what is typed is kept at the cell's precision.
    model.setData(model.index(0, SA::A1Column), QStringLiteral("0.0125"));
    std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, {}, model.index(0, SA::A1Column)));
    delegate.setEditorData(editor.get(), model.index(0, SA::A1Column));
    auto* spin = static_cast<QDoubleSpinBox*>(editor.get());
    // The cell's text is loaded into the editor.
    QCOMPARE(spin->value(), 0.0125);
    model.setData(model.index(0, SA::A1Column), QStringLiteral("7"));
    delegate.setEditorData(editor.get(), model.index(0, SA::A1Column));
    // Once loaded, a change in the model does not overwrite the editor's value.
    QCOMPARE(spin->value(), 0.0125);
    spin->setValue(-0.5);
    delegate.setModelData(editor.get(), &model, model.index(0, SA::A1Column));
    // The typed -0.5 is written back with the four decimals of a coefficient cell.
    QCOMPARE(model.index(0, SA::A1Column).data().toString(), QStringLiteral("-0.5000"));
}

QTEST_MAIN(TestScaleAmplifier)
#include "tst_scaleamplifier.moc"
