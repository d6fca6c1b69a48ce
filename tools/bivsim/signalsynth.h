#pragma once

#include <QRandomGenerator>
#include <QVector>

namespace BivSim {

// One band-pass filter of the BIV's signal chain.
struct BandPass {
    bool enabled = false;
    double bottom = 0;
    double top = 0;
    // Per cent of the signal passed inside the band.
    double transmittance = 100;
};

// Noise and the arrays the BIV digitises: spectra (bin k centred on k * fs / N) and the sampled
// sensor signal.
class SignalSynth {
public:
    explicit SignalSynth(quint32 seed);

    double gaussian();
    double uniform() { return m_random.generateDouble(); }

    // Magnitude spectrum in conventional units: the vortex line at `frequency` with two weak
    // harmonics on a noise floor.
    QVector<quint16> spectrum(double frequency, double amplitude, double fs, int pointsFFT, int bins);
    // Outside every enabled band the signal is attenuated to 5 %; with no band enabled it passes.
    static QVector<quint16> filtered(const QVector<quint16>& spectrum, double binWidth,
                                     const QVector<BandPass>& filters);
    // A sine of the frequency and peak amplitude (ADC units) with noise, as signed 16-bit words.
    QVector<quint16> samples(double frequency, double amplitude, double fs, int count);

private:
    QRandomGenerator m_random;
};

} // namespace BivSim
