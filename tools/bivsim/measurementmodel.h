#pragma once

#include "signalsynth.h"

#include <QtGlobal>

namespace BivSim {

class TagAccess;

// The live side of one BIV: from the rig flow (or the test signal of the scale-amplifier
// calibration) it computes the vortex frequency, the signal amplitude, the measured values, totals,
// spectra, oscillogram and the automatic gain control, and writes them into the registers.
class MeasurementModel {
public:
    MeasurementModel(TagAccess* tags, quint32 seed);

    // Rig flow, m³/h.
    void setFlow(double flow)
    {
        m_flow = flow;
        m_lastArrays = -1;
    }
    double flow() const { return m_flow; }
    // A test signal of `millivolts` at `hertz` replaces the sensor; 0 mV switches it off.
    void setTestSignal(double millivolts, double hertz);
    double testSignalMillivolts() const { return m_testMillivolts; }
    double testSignalHertz() const { return m_testHertz; }
    // The amplifier's own law PWM = a0 ln(Ku) + b0 + a1 (T - 25 °C), which the calibration finds.
    double trueA0() const { return m_a0; }
    double trueB0() const { return m_b0; }

    // Filters and gain control start over, as after a restart.
    void reset();
    // Brings the live registers to the time `nowMs` (monotonic milliseconds).
    void update(qint64 nowMs);

private:
    struct Signal {
        double frequency = 0;
        double amplitude = 0;
        double velocity = 0;
    };
    Signal sensorSignal() const;
    double measuredFlow(double frequency) const;
    double electronicsTemperature(qint64 nowMs);
    void updateGainControl(double amplitude, double seconds, double temperature);
    void updateMeasuredValues(const Signal& signal, double frequency, double flow, double temperature);
    void updateTotals(double flow, double hours);
    void updateSignalMeasurements(double frequency, double amplitude);
    void updateArrays(double frequency, double amplitude);
    void updateAccelerometer();

    TagAccess* m_tags;
    SignalSynth m_synth;
    double m_flow = 0;
    double m_testMillivolts = 0;
    double m_testHertz = 0;
    double m_a0 = -9.0;
    double m_b0 = 50.0;
    double m_logGain = 0;
    double m_level = 0;
    double m_filteredFrequency = 0;
    double m_filteredAmplitude = 0;
    qint64 m_lastUpdate = -1;
    qint64 m_lastArrays = -1;
};

} // namespace BivSim
