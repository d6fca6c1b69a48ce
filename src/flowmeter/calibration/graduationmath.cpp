/*
 * Free functions for graduation arithmetic, all in single precision. Each function that can fail
 * returns false and leaves its output untouched rather than divide by zero.
 */
#include "graduationmath.h"

#include <cmath>

namespace FlowMeter {
namespace Graduation {

PointStatistics statistics(const QVector<float>& frequencies, const QVector<float>& amplitudes)
{
    PointStatistics result;
    // Frequencies and amplitudes are counted separately; each needs at least two samples.
    if (frequencies.size() < 2 || amplitudes.size() < 2)
        return result;
    float sum = 0;
    for (float f : frequencies)
        sum += f;
    const float n = float(frequencies.size());
    const float mean = sum / n;
    float squares = 0;
    for (float f : frequencies)
        squares += (f - mean) * (f - mean);
    // Sample deviation over n - 1. For frequencies 10 and 12, the mean is 11 and the squares sum
    // to 2, so the deviation is √2 ≈ 1.414 and the variation is ≈ 12.86 %.
    const float deviation = std::sqrt(squares / (n - 1.0f));
    float amplitude = 0;
    for (float a : amplitudes)
        amplitude += a;
    result.valid = true;
    result.meanFrequency = mean;
    result.standardDeviation = std::isnan(deviation) ? 0.0f : deviation;
    result.variation = std::isnan(deviation) ? 0.0f : deviation / mean * 100.0f;
    result.meanAmplitude = amplitude / float(amplitudes.size());
    return result;
}

bool streamVelocity(float flow, float dn, float* velocity)
{
    if (!(dn > 0.0f))
        return false;
    const float d = dn / 1000.0f;
    const float area = float(d * d) * float(M_PI) * 0.25f;
    *velocity = (flow / 3600.0f) / area;
    return true;
}

bool kFactor(float frequency, float flow, float* k)
{
    if (flow == 0.0f)
        return false;
    *k = frequency / flow * 3.6f;
    return true;
}

bool nonlinearity(float k, float mainK, float* deviation)
{
    if (std::isnan(mainK) || std::fabs(mainK) <= 0.00001f)
        return false;
    *deviation = k * 100.0f / mainK - 100.0f;
    return true;
}

int seconds(int hours, int minutes, int secs)
{
    // For example, 1 h 2 min 3 s gives 3723 s.
    return hours * 3600 + minutes * 60 + secs;
}

} // namespace Graduation
} // namespace FlowMeter
