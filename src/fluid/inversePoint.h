// Inverse point functions: a property of (p, x) inverted along one coordinate.
#ifndef VAPORA_FLUID_INVERSE_POINT_H
#define VAPORA_FLUID_INVERSE_POINT_H

namespace Vapora::fluid {

// The two searches of p_Tx for T at quality x: the pressure clamped into [pbegin, pend], and the
// temperature at the unclamped last estimate, and whether that reproduces T within 0.001 K.
struct TemperatureSearch {
    double p;
    double T;
    bool matches;
};
TemperatureSearch upwardTemperatureSearch(double T, double x);    // from pbegin
TemperatureSearch downwardTemperatureSearch(double T, double x);  // from 3309000 Pa

// Pressure at which T_px(p, x) = T: an upward search from pbegin and a downward one from
// 3309000 Pa, both guarded; the result lies in [pbegin, pend] or is exactly pcPseudo (when x is
// within 0.001 of flash_pT(pcPseudo, T)). Falls back to the clamped upward result.
double p_Tx(double T, double x);

// Saturation pressure of Ts: p_Tx with x clamped into [0, 1].
double p_Tsx(double Ts, double x);

// Extended quality at (p, T). On the dome (T within 1e-5 relative of the bubble temperature)
// the saturated-vapour end 1.0 is taken. Markers: -10 when the iteration reached its cap, 10
// when it stalled on a vanishing slope with T outside the dome.
double flash_pT(double p, double T);

// Enthalpy at (p, T): h_px(p, flash_pT(p, T)); a marker quality is interpolated like any x.
double h_pT(double p, double T);

// Pressure at which T_px(p, x) = T, unguarded and unclamped, started at 3333322.10694537 Pa
// when the hint is at least pcPseudo and at pbegin otherwise.
double pNewton_Tx(double pressureHint, double T, double x);

}  // namespace Vapora::fluid

#endif
