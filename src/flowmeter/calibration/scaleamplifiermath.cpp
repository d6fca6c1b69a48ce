/*
 * Pure arithmetic for the scale amplifier calibration, with no state shared between calls; the
 * widget feeds it table cells and device readings.
 */
#include "scaleamplifiermath.h"

#include <cmath>

namespace FlowMeter {
namespace ScaleAmplifier {

bool Coefficients::isFinite() const
{
    return std::isfinite(a0) && std::isfinite(b0) && std::isfinite(tclb);
}

float outputVoltage(int level, int voltagePower)
{
    // 0.00390625 is 1/256: level 50 with factor 512 gives 50 * 512 / 256 = 100.
    return float(level) * float(voltagePower) * 0.00390625f;
}

float gain(float uout, float uin)
{
    return uout / uin;
}

Coefficients coefficients(float t0, float ku0, float pwm0, float t1, float ku1, float pwm1)
{
    Coefficients c;
    // With Ku 10 and 100 and PWM 20 and 40: a0 = 20 / ln 10 = 8.6859 and b0 = 20 - ln 10 * 8.6859
    // = 0.
    c.a0 = (pwm1 - pwm0) / std::log(ku1 / ku0);
    c.b0 = pwm0 - std::log(ku0) * c.a0;
    c.tclb = (t0 + t1) * 0.5f;
    return c;
}

float mean(const QVector<float>& samples)
{
    // An empty set gives 0 rather than dividing by zero.
    if (samples.isEmpty())
        return 0;
    float sum = 0;
    for (float s : samples)
        sum += s;
    return sum / float(samples.size());
}

bool isStabilized(const QVector<float>& levels, double lower, double upper)
{
    if (levels.size() < MinLevelSamples)
        return false;
    const float m = mean(levels);
    return lower < m && m < upper;
}

int signalFrequency(const QString& rangeText)
{
    if (rangeText.contains(QStringLiteral("НЧ")))
        return 10;
    if (rangeText.contains(QStringLiteral("ВЧ")))
        return 100;
    return 0;
}

int progressMaximum(int delayTemp, int periodTemp, int delayMeasurements, int periodMeasurements)
{
    // With the tab's default timings of 5, 5, 60 and 10 seconds, this is 5 + 60 + 10 + 3 + 10 = 88
    // steps.
    return delayTemp + delayMeasurements + 2 * periodTemp + 3 + periodMeasurements;
}

} // namespace ScaleAmplifier
} // namespace FlowMeter
