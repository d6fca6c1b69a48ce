#pragma once

#include <QString>
#include <QVector>

namespace FlowMeter {
namespace ScaleAmplifier {

// Level samples needed before the gain control may count as settled.
constexpr int MinLevelSamples = 10;

// What the tab computes from its two points; single precision, as the values are shown.
struct Coefficients {
    float a0 = 0;
    float b0 = 0;
    float tclb = 0;
    // a0 and b0 are not finite when both points have the same gain (ln 1 = 0): such a law cannot go
    // into the BIV.
    bool isFinite() const;
};

// Output voltage of the amplifier, mV, from the signal level (%) and the output voltage factor.
float outputVoltage(int level, int voltagePower);

// Gain of a point: Uout / Uin.
float gain(float uout, float uin);

// The law PWM = a0 ln(Ku) + b0 through the two points, at the mean of their temperatures.
Coefficients coefficients(float t0, float ku0, float pwm0, float t1, float ku1, float pwm1);

float mean(const QVector<float>& samples);

// Settled: at least MinLevelSamples samples whose mean lies strictly inside the hysteresis window.
bool isStabilized(const QVector<float>& levels, double lower, double upper);

// Frequency of the test signal, Hz, by the unit's range ("НЧ" 10, "ВЧ" 100, otherwise 0).
int signalFrequency(const QString& rangeText);

// Steps of one point for the progress bar.
int progressMaximum(int delayTemp, int periodTemp, int delayMeasurements, int periodMeasurements);

} // namespace ScaleAmplifier
} // namespace FlowMeter
