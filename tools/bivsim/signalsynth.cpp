/*
 * Generates the arrays the simulator serves: magnitude spectra built from Gaussian peaks at a
 * fundamental and its second and third harmonics over a noise floor, a band-pass stage that scales
 * such a spectrum, and a noisy sine sampled as signed 16-bit words. All randomness comes from the
 * seeded generator, so two instances with the same seed and the same sequence of calls give the
 * same arrays. The static filter draws no random numbers.
 */
#include "signalsynth.h"

#include <cmath>

namespace BivSim {

namespace {

const double Pi = 3.14159265358979323846;
const double NoiseFloor = 20.0;

quint16 clampWord(double value)
{
    return quint16(qBound(0.0, value, 65535.0));
}

// Gaussian peak of height 1 at `centre`. A centre of zero or less gives 0, so a zero frequency
// leaves only the noise floor.
double line(double f, double centre, double width)
{
    if (centre <= 0)
        return 0.0;
    const double x = (f - centre) / width;
    return std::exp(-0.5 * x * x);
}

} // namespace

SignalSynth::SignalSynth(quint32 seed)
    : m_random(seed)
{
}

double SignalSynth::gaussian()
{
    // Box-Muller transform. u1 is kept above zero so that log never receives 0.
    const double u1 = qMax(m_random.generateDouble(), 1e-12);
    const double u2 = m_random.generateDouble();
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * Pi * u2);
}

QVector<quint16> SignalSynth::spectrum(double frequency, double amplitude, double fs, int pointsFFT, int bins)
{
    QVector<quint16> result(bins);
    if (fs <= 0 || pointsFFT <= 0)
        return result;
    const double w = fs / pointsFFT;
    // Peaks are at least one bin wide and otherwise 1 % of the frequency. For example, fs = 1000
    // and N = 1000 give w = 1; a frequency of 200 gives width = 2, and the harmonics sit at 400
    // and 600 with widths 4 and 6.
    const double width = qMax(w, frequency * 0.01);
    for (int k = 0; k < bins; ++k) {
        const double f = k * w;
        const double signal = amplitude
                              * (line(f, frequency, width) + 0.08 * line(f, 2 * frequency, 2 * width)
                                 + 0.03 * line(f, 3 * frequency, 3 * width));
        // The floor adds between 10 and 30 (20 × (0.5 + [0, 1))) to every bin, so no bin reads
        // zero.
        result[k] = clampWord(signal + NoiseFloor * (0.5 + uniform()));
    }
    return result;
}

QVector<quint16> SignalSynth::filtered(const QVector<quint16>& spectrum, double binWidth,
                                       const QVector<BandPass>& filters)
{
    bool anyEnabled = false;
    for (const BandPass& f : filters)
        anyEnabled = anyEnabled || f.enabled;
    if (!anyEnabled)
        return spectrum;
    QVector<quint16> result(spectrum.size());
    for (int k = 0; k < spectrum.size(); ++k) {
        // Outside every band the gain is 5 %. Inside, the highest transmittance of the enabled
        // bands covering the bin applies, so overlapping bands do not multiply. A transmittance
        // below 5 % still yields 0.05.
        double gain = 0.05;
        for (const BandPass& f : filters) {
            const double x = k * binWidth;
            if (f.enabled && x >= f.bottom && x <= f.top)
                gain = qMax(gain, f.transmittance / 100.0);
        }
        result[k] = clampWord(spectrum.at(k) * gain);
    }
    return result;
}

QVector<quint16> SignalSynth::samples(double frequency, double amplitude, double fs, int count)
{
    QVector<quint16> result(count);
    if (fs <= 0)
        return result;
    const double phase = 2.0 * Pi * uniform();
    const double noise = 0.03 * amplitude + 20.0;
    for (int k = 0; k < count; ++k) {
        const double value = amplitude * std::sin(2.0 * Pi * frequency * k / fs + phase) + noise * gaussian();
        // Each value is rounded, clamped to the int16 range and then reinterpreted as a word, so
        // -1 is sent as 0xFFFF.
        result[k] = quint16(qint16(qBound(-32768.0, std::round(value), 32767.0)));
    }
    return result;
}

} // namespace BivSim
