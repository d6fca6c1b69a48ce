#pragma once

#include <QVector>

namespace FlowMeter {
namespace Graduation {

// Mean frequency, its spread and the mean amplitude of one graduation point.
struct PointStatistics {
    bool valid = false; // false with fewer than two samples of either kind: nothing is shown then
    float meanFrequency = 0;
    float standardDeviation = 0; // 0 when it is not a number
    float variation = 0;         // coefficient of variation, %
    float meanAmplitude = 0;
};

// Single-precision arithmetic, as the values are shown; the deviation divides by n - 1.
PointStatistics statistics(const QVector<float>& frequencies, const QVector<float>& amplitudes);

// Stream velocity in m/s of a flow in m³/h through a pipe of `dn` mm; false (nothing to show) without a
// positive diameter.
bool streamVelocity(float flow, float dn, float* velocity);

// Pulses per litre from the mean vortex frequency (Hz) and the flow (m³/h); false for a zero flow.
bool kFactor(float frequency, float flow, float* k);

// Deviation of a K-factor from the main one, %; false (cells untouched) when the main one is about 0.
bool nonlinearity(float k, float mainK, float* deviation);

// Measuring time of a point in seconds.
int seconds(int hours, int minutes, int secs);

} // namespace Graduation
} // namespace FlowMeter
