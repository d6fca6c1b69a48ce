#pragma once

namespace BivSim {
namespace FlowPhysics {

// Cross-section of a bore of the nominal diameter, m².
double boreArea(double dnMm);
// Mean flow velocity, m/s, of a volume flow in m³/h.
double velocity(double flow, double dnMm);
// K-factor of the meter size, pulses per litre: about 18.5 at DN 50, scaling as 1/DN³ like the
// vortex frequency of a bluff body of proportional width.
double nominalKFactor(double dnMm);
// K-factor at a flow velocity: slightly higher at low velocity, slightly lower at high velocity
// (about +1 % at 0.3 m/s and -0.8 % at 10 m/s), as the Strouhal number of a real bluff body drifts.
double kFactor(double dnMm, double velocity);
// Vortex frequency, Hz: f = K(Q) * Q / 3.6.
double vortexFrequency(double flow, double dnMm);
// Amplitude of the sensor signal, mV: proportional to the dynamic pressure rho * v².
double signalAmplitude(double density, double velocity);

} // namespace FlowPhysics
} // namespace BivSim
