/*
 * Holds the formulas that link volume flow, meter size, vortex frequency and signal amplitude.
 * Diameters are in millimetres, flows in m³/h and velocities in m/s.
 */
#include "flowphysics.h"

#include <cmath>

namespace BivSim {
namespace FlowPhysics {

namespace {
const double Pi = 3.14159265358979323846;
const double KFactorDn50 = 18.46;
// mV per (kg/m³ · m²/s²), so that water at 1.77 m/s gives about 120 mV.
const double AmplitudeFactor = 0.039;
} // namespace

double boreArea(double dnMm)
{
    const double d = dnMm / 1000.0;
    // DN 50 is a 0.05 m bore, giving 0.0019635 m².
    return Pi * d * d / 4.0;
}

double velocity(double flow, double dnMm)
{
    const double area = boreArea(dnMm);
    // m³/h is divided by 3600 to give m³/s, then by the area. 10 m³/h in DN 50 is 1.415 m/s, and a
    // non-positive size gives 0.
    return area > 0 ? flow / 3600.0 / area : 0.0;
}

double nominalKFactor(double dnMm)
{
    if (dnMm <= 0)
        return 0.0;
    // DN 100 gives 18.46 / 8 = 2.31.
    return KFactorDn50 * std::pow(50.0 / dnMm, 3.0);
}

double kFactor(double dnMm, double velocity)
{
    const double v = std::fabs(velocity);
    return nominalKFactor(dnMm) * (1.0 + 0.012 * std::exp(-v / 1.5) - 0.0008 * v);
}

double vortexFrequency(double flow, double dnMm)
{
    const double q = std::fabs(flow);
    // Q / 3.6 is litres per second, multiplied by pulses per litre. 10 m³/h in DN 50 (K about
    // 18.53) gives about 51.5 Hz. The sign of the flow is ignored.
    return kFactor(dnMm, velocity(q, dnMm)) * q / 3.6;
}

double signalAmplitude(double density, double velocity)
{
    return AmplitudeFactor * std::fabs(density) * velocity * velocity;
}

} // namespace FlowPhysics
} // namespace BivSim
