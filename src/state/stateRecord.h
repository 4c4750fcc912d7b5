// The state record at a solved (p, x), read from an evaluator, and the record's members by
// property.
#ifndef R1234ZE_STATE_STATE_RECORD_H
#define R1234ZE_STATE_STATE_RECORD_H

#include <cmath>

#include "inputs.h"
#include "r1234ze/state.h"

namespace r1234ze::internal {

// Every member NaN, the phase none: the record of a failed call.
void clearState(r1234ze_state& state);

// The property of a record; NaN for a number that is no property.
double propertyOf(const r1234ze_state& state, int property);

inline r1234ze_phase phaseOf(double x) {
    if (x <= 0.0) return R1234ZE_PHASE_LIQUID;
    return x >= 1.0 ? R1234ZE_PHASE_VAPOUR : R1234ZE_PHASE_TWO_PHASE;
}

// The saturated phase k at p: v, h, s, cp, mu, lambda, c as TwoPhaseGrid indices.
template <class E>
r1234ze_phase_values saturatedPhase(const typename E::Point& at, int v, int h, int s, int cp, int mu, int lambda, int c) {
    r1234ze_phase_values phase;
    phase.v = E::satValue(at, v);
    phase.rho = 1.0 / phase.v;
    phase.h = E::satValue(at, h);
    phase.s = E::satValue(at, s);
    phase.u = phase.h - at.p * phase.v;
    phase.cp = E::satValue(at, cp);
    phase.mu = E::satValue(at, mu);
    phase.lambda = E::satValue(at, lambda);
    phase.c = E::satValue(at, c);
    return phase;
}

// The record at (p, x) inside the band; condition is left to the caller.
template <class E>
void readState(double p, double x, r1234ze_state& state) {
    using S = Vapora::StateGrid;
    using Sat = Vapora::TwoPhaseGrid;
    const typename E::Point at = E::locate(p, x);
    state.p = p;
    state.x = x;
    state.phase = phaseOf(x);
    state.T = E::value(at, S::T);
    state.Ts = E::value(at, S::Ts);
    state.dTsh = state.T - state.Ts;
    state.h = E::enthalpy(at).value;
    state.s = E::value(at, S::s);
    state.v = E::value(at, S::v);
    state.rho = 1.0 / state.v;
    state.u = state.h - p * state.v;
    state.sigma = E::satValue(at, Sat::sigma);
    if (state.phase == R1234ZE_PHASE_TWO_PHASE) {
        // A mixture: the table's blends of the two phases are no property of it.
        state.cp = state.cv = state.cpcv = state.c = state.mu = state.lambda = state.prandtl = NAN;
    } else {
        state.cp = E::value(at, S::Cp);
        state.cpcv = E::value(at, S::CpCv);
        state.cv = state.cp / state.cpcv;
        state.c = E::value(at, S::c);
        state.mu = E::value(at, S::mu);
        state.lambda = E::value(at, S::lambda);
        state.prandtl = state.mu * state.cp / state.lambda;
    }
    state.liquid = saturatedPhase<E>(at, Sat::vsl, Sat::hsl, Sat::ssl, Sat::Cpsl, Sat::musl, Sat::lambdasl, Sat::csl);
    state.vapour = saturatedPhase<E>(at, Sat::vsv, Sat::hsv, Sat::ssv, Sat::Cpsv, Sat::musv, Sat::lambdasv, Sat::csv);
}

}  // namespace r1234ze::internal

#endif
