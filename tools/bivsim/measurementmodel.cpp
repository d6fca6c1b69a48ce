/*
 * Simulates the BIV's measuring chain. From the flow set on the device, or a test signal, it
 * derives the sensor signal, the frequency the electronics sees and the flow it computes, and
 * writes the results into tags through TagAccess. update is the entry point for each tick. It
 * rereads configuration tags such as line size, density and the calibration table every time, so
 * values written over Modbus apply from the next tick. The object's own state is the last update
 * time, the filtered values, the gain control's log gain and the level it produced, which the
 * oscillogram uses. Noise and arrays come from the seeded SignalSynth.
 */
#include "measurementmodel.h"
#include "flowphysics.h"
#include "tagaccess.h"

#include <tagbasemanager/tag.h>

#include <cmath>

namespace BivSim {

namespace {

const double Pi = 3.14159265358979323846;
// Relative jitter of the vortex frequency from turbulence.
const double FrequencyJitter = 0.003;
// Seconds for the log gain to cover about 63 % of the way to its target.
const double GainTimeConstant = 1.5;
// The line size used when lineSize is missing or not positive.
const double DefaultDn = 50.0;

} // namespace

MeasurementModel::MeasurementModel(TagAccess* tags, quint32 seed)
    : m_tags(tags)
    , m_synth(seed)
{
    // The amplifier law varies by seed but stays near a0 -9 and b0 50. Seed 10 gives a0 -9.0 (10 %
    // 7 = 3) and b0 49.0 (10 % 5 = 0). a0 is always negative, which the gain bounds rely on.
    m_a0 = -9.0 + (int(seed % 7) - 3) * 0.1;
    m_b0 = 50.0 + (int(seed % 5) - 2) * 0.5;
}

void MeasurementModel::setTestSignal(double millivolts, double hertz)
{
    m_testMillivolts = qMax(millivolts, 0.0);
    // A 0 mV test signal is off, and its frequency is then forced to 0.
    m_testHertz = m_testMillivolts > 0 ? qMax(hertz, 0.0) : 0.0;
    // Makes the next update redraw the arrays instead of waiting up to a second.
    m_lastArrays = -1;
}

void MeasurementModel::reset()
{
    // With -1, the next update counts its interval as zero, so totals do not jump across a
    // restart.
    m_lastUpdate = -1;
    m_lastArrays = -1;
    m_filteredFrequency = 0;
    m_filteredAmplitude = 0;
    m_logGain = 0;
}

MeasurementModel::Signal MeasurementModel::sensorSignal() const
{
    Signal s;
    const double dn = m_tags->number(QStringLiteral("ConfigurationParametersCommon::lineSize"), DefaultDn);
    const double diameter = dn > 0 ? dn : DefaultDn;
    s.velocity = FlowPhysics::velocity(m_flow, diameter);
    // A test signal replaces frequency and amplitude but not the velocity, which still follows the
    // set flow.
    if (m_testMillivolts > 0) {
        s.frequency = m_testHertz;
        s.amplitude = m_testMillivolts;
        return s;
    }
    const double density = m_tags->number(QStringLiteral("IndividualVariables::specifiedDensity"), 998.2);
    s.frequency = FlowPhysics::vortexFrequency(m_flow, diameter);
    s.amplitude = FlowPhysics::signalAmplitude(density, s.velocity);
    return s;
}

double MeasurementModel::measuredFlow(double frequency) const
{
    if (frequency <= 0)
        return 0.0;
    // Linearisation by the calibration table when it is switched on and holds points.
    QVector<QPair<double, double>> points;
    // The table is used only when its enable tag rounds to 3. Only points with positive frequency
    // and positive flow count.
    if (qRound(m_tags->number(QStringLiteral("IndividualVariables::TPFF::enable"))) == 3) {
        for (int k = 1; k <= 16; ++k) {
            const double f = m_tags->number(QStringLiteral("IndividualVariables::TPFF::PFF::frequency_%1").arg(k));
            const double q = m_tags->number(QStringLiteral("IndividualVariables::TPFF::PFF::flowrate_%1").arg(k));
            if (f > 0 && q > 0)
                points.append({f, q});
        }
    }
    // Sorting by frequency makes neighbouring points form segments.
    std::sort(points.begin(), points.end());
    if (points.size() >= 2) {
        // Finds the segment around the frequency; below the first point or above the last, the end
        // segment is extended. With points (10,1), (20,2), (40,5), 30 Hz stops at i = 2 and gives
        // 2 + 10 · 3 / 20 = 3.5. 5 Hz uses the first segment and gives 0.5.
        int i = 1;
        while (i < points.size() - 1 && frequency > points.at(i).first)
            ++i;
        const auto& a = points.at(i - 1);
        const auto& b = points.at(i);
        // Two points with equal frequency fall through to the K-factor.
        if (b.first > a.first)
            return a.second + (frequency - a.first) * (b.second - a.second) / (b.first - a.first);
    }
    const double k = m_tags->number(QStringLiteral("IndividualVariables::refKFactor"));
    // Without a usable table, Q = f · 3.6 / K. A non-positive K gives 0.
    return k > 0 ? frequency * 3.6 / k : 0.0;
}

double MeasurementModel::electronicsTemperature(qint64 nowMs)
{
    // Swings ±1.5 around 31.5 with a 10-minute period, plus small noise.
    return 31.5 + 1.5 * std::sin(2.0 * Pi * nowMs / 600000.0) + 0.05 * m_synth.gaussian();
}

void MeasurementModel::update(qint64 nowMs)
{
    // The first call counts as 0 s. Later intervals are clamped to 0–3600 s, so a clock jump
    // cannot flood the totals.
    const double seconds = m_lastUpdate < 0 ? 0.0 : qBound(0.0, (nowMs - m_lastUpdate) / 1000.0, 3600.0);
    m_lastUpdate = nowMs;
    const Signal signal = sensorSignal();
    const double amplitudeCut = m_tags->number(QStringLiteral("IndividualVariables::amplitudeCut"), 0.0);
    // Below the amplitude cut the vortices go unseen, and both frequency and flow read 0.
    const bool seen = signal.amplitude > amplitudeCut && signal.frequency > 0;
    const double frequency = seen ? signal.frequency * (1.0 + FrequencyJitter * m_synth.gaussian()) : 0.0;
    const double amplitude = signal.amplitude * (1.0 + 0.02 * m_synth.gaussian());
    const double flow = measuredFlow(frequency);
    const double temperature = electronicsTemperature(nowMs);

    // The gain control runs first because it sets m_level, which updateArrays uses for the
    // oscillogram.
    updateGainControl(signal.amplitude, seconds, temperature);
    updateMeasuredValues(signal, frequency, flow, temperature);
    updateTotals(flow, seconds / 3600.0);
    updateSignalMeasurements(frequency, qMax(amplitude, 0.0));
    // Like the BIV, a new spectrum and oscillogram once a second, so a read in several requests
    // gets one picture.
    if (m_lastArrays < 0 || nowMs - m_lastArrays >= 1000) {
        m_lastArrays = nowMs;
        updateArrays(frequency, qMax(amplitude, 0.0));
        updateAccelerometer();
    }
}

void MeasurementModel::updateGainControl(double amplitude, double seconds, double temperature)
{
    // The gain control drives the output level into the middle of its hysteresis window.
    const double hi = m_tags->number(QStringLiteral("IndividualVariables::amplitude_hysteresis_hi"), 70);
    const double lo = m_tags->number(QStringLiteral("IndividualVariables::amplitude_hysteresis_lo"), 40);
    const double power = qMax(1.0, m_tags->number(QStringLiteral("IndividualVariables::voltagePower"), 212));
    // The floor keeps the logarithm below away from zero input.
    const double input = qMax(amplitude, 0.01);
    // The gain is what a PWM duty cycle of 0 to 100 % can set.
    const double minLogGain = (100.0 - m_b0) / m_a0;
    const double maxLogGain = -m_b0 / m_a0;
    // The target log gain puts the level (input · gain · 256 / power) in the middle of the window.
    // With hi 70, lo 40, power 212 and input 100 mV it is log(55 · 212 / 256 / 100) = log(0.455) =
    // -0.79.
    const double target = qBound(minLogGain, std::log((hi + lo) / 2.0 * power / 256.0 / input), maxLogGain);
    // A first-order approach: after 1.5 s the remaining gap is 37 %, and an interval of 0 s leaves
    // the gain unchanged.
    m_logGain = target + (m_logGain - target) * std::exp(-seconds / GainTimeConstant);
    const double gain = std::exp(m_logGain);
    m_level = qBound(0.0, input * gain * 256.0 / power + 0.3 * m_synth.gaussian(), 100.0);
    // The same law turned round, plus a small temperature drift. A log gain of -0.79 at 25 °C
    // gives about 57 %.
    const double pwm = m_a0 * m_logGain + m_b0 + 0.01 * (temperature - 25.0) + 0.05 * m_synth.gaussian();
    m_tags->setNumber(QStringLiteral("IndividualVariables::amplificationGain"), gain);
    m_tags->setNumber(QStringLiteral("IndividualVariables::pwm"), qBound(0.0, pwm, 100.0));
    m_tags->setNumber(QStringLiteral("MeasuredValuesCommon::izmSignalStrengthVal"), m_level);
}

void MeasurementModel::updateMeasuredValues(const Signal& signal, double frequency, double flow, double temperature)
{
    const double dn = m_tags->number(QStringLiteral("ConfigurationParametersCommon::lineSize"), DefaultDn);
    const double density = m_tags->number(QStringLiteral("IndividualVariables::specifiedDensity"), 998.2);
    const double viscosity = m_tags->number(QStringLiteral("IndividualVariables::specifiedKinematicViscosity"), 1.0);
    const double flowMax = m_tags->number(QStringLiteral("ConfigurationParametersCommon::izmFlowVMax"), 160);
    // flowCutoff is a percentage of the maximum flow. 2 % of 160 is 3.2 m³/h, and any flow below
    // that shows as 0.
    const double cutoff = m_tags->number(QStringLiteral("ConfigurationParametersCommon::flowCutoff"), 0) * flowMax / 100.0;
    const double shown = flow < cutoff ? 0.0 : flow;
    const double velocity = FlowPhysics::velocity(shown, dn > 0 ? dn : DefaultDn);
    const double rangeHi = m_tags->number(QStringLiteral("CurrentOutput::rangeHi"), flowMax);
    const double pulseWeight = m_tags->number(QStringLiteral("PulseOutput::pulseWeight"), 1);

    m_tags->setNumber(QStringLiteral("MeasuredValuesCommon::izmFlowV"), shown);
    m_tags->setNumber(QStringLiteral("MeasuredValuesCommon::izmFlowVStd"), shown);
    m_tags->setNumber(QStringLiteral("MeasuredValuesCommon::izmFlowM"), shown * density);
    m_tags->setNumber(QStringLiteral("MeasuredValuesCommon::izmVelocity"), velocity);
    m_tags->setNumber(QStringLiteral("MeasuredValuesCommon::izmFrequency"), frequency);
    m_tags->setNumber(QStringLiteral("MeasuredValuesCommon::izmTemp"),
                      m_tags->number(QStringLiteral("IndividualVariables::specifiedTemperature"), 20));
    m_tags->setNumber(QStringLiteral("MeasuredValuesCommon::izmPKpa"),
                      m_tags->number(QStringLiteral("IndividualVariables::specifiedPressure"), 101.325));
    m_tags->setNumber(QStringLiteral("MeasuredValuesCommon::izmDensity"), density);
    m_tags->setNumber(QStringLiteral("MeasuredValuesCommon::izmDynViscosity"),
                      m_tags->number(QStringLiteral("IndividualVariables::specifiedDynamicViscosity"), 1.0));
    // Re = v · D / ν, with the viscosity tag read as mm²/s and scaled by 1e-6 to m²/s.
    m_tags->setNumber(QStringLiteral("MeasuredValuesCommon::izmReynolds"),
                      viscosity > 0 ? velocity * (dn / 1000.0) / (viscosity * 1e-6) : 0.0);
    m_tags->setNumber(QStringLiteral("MeasuredValuesCommon::izmElectronicsTemp"), temperature);
    m_tags->setNumber(QStringLiteral("MeasuredValuesCommon::izmSupplyVoltage"), 23.9 + 0.02 * m_synth.gaussian());
    // 4 to 20 mA over 0 to rangeHi, clamped. 80 of 160 gives 12 mA.
    m_tags->setNumber(QStringLiteral("MeasuredValuesCommon::izmCurrentOut"),
                      4.0 + 16.0 * qBound(0.0, rangeHi > 0 ? shown / rangeHi : 0.0, 1.0));
    // Flow in litres per second divided by the pulse weight.
    m_tags->setNumber(QStringLiteral("MeasuredValuesCommon::izmPulseOutFreq"),
                      pulseWeight > 0 ? shown / 3.6 / pulseWeight : 0.0);
    m_tags->setNumber(QStringLiteral("MeasuredValuesCommon::izmFlowVPercent"),
                      flowMax > 0 ? 100.0 * shown / flowMax : 0.0);
    m_tags->setFlag(QStringLiteral("MeasuredValuesCommon::izmFlowVErrHi::VFFlowOverRange"), shown > flowMax);
    // Set when a flow is set but none is shown, whether because of the cutoff or a lost signal.
    m_tags->setFlag(QStringLiteral("MeasuredValuesCommon::izmFlowVErrHi::VFFlowUnderCutoff"),
                    m_flow > 0 && shown == 0.0);
    // Set when the sensor gives a frequency but the amplitude cut suppressed it.
    m_tags->setFlag(QStringLiteral("MeasuredValuesCommon::izmFlowVErrHi::VFSignalLow"),
                    signal.frequency > 0 && frequency == 0.0);
    m_tags->setFlag(QStringLiteral("MeasuredValuesCommon::izmFlowVErrHi::VFVerificationMode"),
                    m_tags->number(QStringLiteral("Command::workMode")) != 0);
    m_tags->setNumber(QStringLiteral("MeasuredValuesCommon::izmVibrationLevel"), 0.12 + 0.01 * m_synth.gaussian());
}

void MeasurementModel::updateTotals(double flow, double hours)
{
    // Nothing accumulates over zero time, on the first call, or for zero or negative flow.
    if (hours <= 0 || flow <= 0)
        return;
    const double density = m_tags->number(QStringLiteral("IndividualVariables::specifiedDensity"), 998.2);
    for (const char* id : {"Totalizers::totalV", "Totalizers::totalVStd", "Totalizers::totalVResettable"}) {
        const QString name = QLatin1String(id);
        // Adds the volume of the interval: 36 m³/h over 10 s (hours 1/360) adds 0.1.
        m_tags->setNumber(name, m_tags->number(name) + flow * hours);
    }
    const QString mass = QStringLiteral("Totalizers::totalM");
    m_tags->setNumber(mass, m_tags->number(mass) + flow * density * hours);
}

void MeasurementModel::updateSignalMeasurements(double frequency, double amplitude)
{
    // An exponential filter with weight 0.2, seeded by the current value while the filter is at 0:
    // a filtered 50 and a new 60 give 52. At zero frequency it shrinks by 0.8 each tick rather
    // than dropping to 0.
    m_filteredFrequency = m_filteredFrequency <= 0 ? frequency : 0.8 * m_filteredFrequency + 0.2 * frequency;
    m_filteredAmplitude = m_filteredAmplitude <= 0 ? amplitude : 0.8 * m_filteredAmplitude + 0.2 * amplitude;
    const QString prefix = QStringLiteral("IndividualMeasurementVariables::");
    const double sigma = FrequencyJitter * frequency;
    m_tags->setNumber(prefix + QLatin1String("vortex_freq_cap"), frequency);
    m_tags->setNumber(prefix + QLatin1String("vortex_freq_filtered"), m_filteredFrequency);
    // The period in milliseconds.
    m_tags->setNumber(prefix + QLatin1String("vortex_period"), frequency > 0 ? 1000.0 / frequency : 0.0);
    m_tags->setNumber(prefix + QLatin1String("amplitudeMiddleFiltered"), m_filteredAmplitude);
    m_tags->setNumber(prefix + QLatin1String("amplitudeMiddleOriginal"), amplitude);
    // The variance of the 0.3 % jitter: 100 Hz gives 0.09.
    m_tags->setNumber(prefix + QLatin1String("dispersion"), sigma * sigma);
    m_tags->setNumber(prefix + QLatin1String("coefficientVariation"), frequency > 0 ? FrequencyJitter * 100.0 : 0.0);
    m_tags->setNumber(prefix + QLatin1String("measurementCount"),
                      m_tags->number(prefix + QLatin1String("measurementCount")) + 1);
}

void MeasurementModel::updateArrays(double frequency, double amplitude)
{
    double fs = m_tags->number(QStringLiteral("DigitizedProcessedData::samplingFrequency"), 4000);
    const int points = int(m_tags->number(QStringLiteral("DigitizedProcessedData::pointsFFT"), 1024));
    const int mode = qRound(m_tags->number(QStringLiteral("FilterSettings::decimateFIR::enable")));
    const int decimation = qRound(m_tags->number(QStringLiteral("FilterSettings::decimateFIR::decimateCoeff"), 1));
    // Decimation lowers the sample rate in modes 2 and 3: 4000 Hz decimated by 4 gives 1000 Hz.
    if ((mode == 2 || mode == 3) && decimation > 0)
        fs /= decimation;
    QVector<BandPass> filters;
    for (int n = 1; n <= 5; ++n) {
        const QString prefix = QStringLiteral("FilterSettings::BandpassFilter::");
        BandPass f;
        f.enabled = m_tags->number(prefix + QStringLiteral("enable_%1").arg(n)) != 0;
        f.top = m_tags->number(prefix + QStringLiteral("topFrequencyBandFilter_%1").arg(n));
        f.bottom = m_tags->number(prefix + QStringLiteral("bottomFrequencyBandFilter_%1").arg(n));
        f.transmittance = m_tags->number(prefix + QStringLiteral("transmittanceBandFilter_%1").arg(n), 100);
        filters.append(f);
    }
    TagBaseManager::Tag* original = m_tags->tag(QStringLiteral("DigitizedProcessedData::originalSpectrum"));
    TagBaseManager::Tag* filtered = m_tags->tag(QStringLiteral("DigitizedProcessedData::filteredSpectrum"));
    TagBaseManager::Tag* samples = m_tags->tag(QStringLiteral("DigitizedProcessedData::samplesSigSenVor"));
    // Ten units per mV, capped at 60000.
    const double peak = qMin(amplitude * 10.0, 60000.0);
    if (original) {
        const QVector<quint16> spectrum = m_synth.spectrum(frequency, peak, fs, points, original->sizeRegisters());
        m_tags->setWords(original, spectrum);
        // Bin width is fs / points: 4000 Hz over 1024 points is 3.9 Hz, and zero points gives 0.
        if (filtered)
            m_tags->setWords(filtered, SignalSynth::filtered(spectrum, points > 0 ? fs / points : 0, filters));
        m_tags->setNumber(QStringLiteral("DigitizedProcessedData::spectrumPeakFrequency"), frequency);
        m_tags->setNumber(QStringLiteral("DigitizedProcessedData::spectrumPeakAmplitude"),
                          *std::max_element(spectrum.begin(), spectrum.end()));
    }
    m_tags->setNumber(QStringLiteral("DigitizedProcessedData::noiseLevel"), 30.0);
    // Decibels above the noise floor of 30. A peak of 300 gives 20 dB, and peaks below 30 count as
    // 30, giving 0 dB.
    m_tags->setNumber(QStringLiteral("DigitizedProcessedData::signalToNoise"),
                      20.0 * std::log10(qMax(peak, 30.0) / 30.0));
    // The oscillogram shows the amplified signal, which the gain control holds at its level.
    if (samples)
        m_tags->setWords(samples, m_synth.samples(frequency, m_level / 100.0 * 30000.0, fs, samples->sizeRegisters()));
}

void MeasurementModel::updateAccelerometer()
{
    const QString prefix = QStringLiteral("DigitizedProcessedData::AccelerometerData::");
    // An array whose tag is absent is skipped.
    TagBaseManager::Tag* spectrum = m_tags->tag(prefix + QLatin1String("spectrum"));
    TagBaseManager::Tag* samples = m_tags->tag(prefix + QLatin1String("samples"));
    const double fs = m_tags->number(prefix + QLatin1String("samplingFrequency"), 2000);
    const int points = int(m_tags->number(prefix + QLatin1String("pointsFFT"), 512));
    // Pipe vibration from a pump running on 50 Hz mains.
    if (spectrum)
        m_tags->setWords(spectrum, m_synth.spectrum(50.0, 400.0, fs, points, spectrum->sizeRegisters()));
    if (samples)
        m_tags->setWords(samples, m_synth.samples(50.0, 1200.0, fs, samples->sizeRegisters()));
}

} // namespace BivSim
