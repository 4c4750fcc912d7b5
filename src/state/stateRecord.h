// The state record at a solved (p, x), read from an evaluator, and its members by property.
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

// One property of the state at a located point inside the band, as the record holds it (the
// condition aside: the solver gives it). Single-phase properties of a mixture are NaN: the
// table's blends of the two phases are no property of it.
template <class E>
double propertyAt(const typename E::Point& at, int property) {
    using S = Vapora::StateGrid;
    using Sat = Vapora::TwoPhaseGrid;
    const bool mixture = phaseOf(at.x) == R1234ZE_PHASE_TWO_PHASE;
    const auto single = [&](int k) { return mixture ? NAN : E::value(at, k); };
    switch (property) {
    case R1234ZE_PROP_P: return at.p;
    case R1234ZE_PROP_T: return E::value(at, S::T);
    case R1234ZE_PROP_H: return E::enthalpyValue(at);
    case R1234ZE_PROP_S: return E::value(at, S::s);
    case R1234ZE_PROP_V: return E::value(at, S::v);
    case R1234ZE_PROP_RHO: return 1.0 / E::value(at, S::v);
    case R1234ZE_PROP_U: return E::enthalpyValue(at) - at.p * E::value(at, S::v);
    case R1234ZE_PROP_X: return at.x;
    case R1234ZE_PROP_TS: return E::value(at, S::Ts);
    case R1234ZE_PROP_DTSH: return E::value(at, S::T) - E::value(at, S::Ts);
    case R1234ZE_PROP_CP: return single(S::Cp);
    case R1234ZE_PROP_CV: return single(S::Cp) / single(S::CpCv);
    case R1234ZE_PROP_CPCV: return single(S::CpCv);
    case R1234ZE_PROP_C: return single(S::c);
    case R1234ZE_PROP_MU: return single(S::mu);
    case R1234ZE_PROP_LAMBDA: return single(S::lambda);
    case R1234ZE_PROP_PRANDTL: return single(S::mu) * single(S::Cp) / single(S::lambda);
    case R1234ZE_PROP_PHASE: return double(phaseOf(at.x));
    case R1234ZE_PROP_SIGMA: return E::satValue(at, Sat::sigma);
    case R1234ZE_PROP_RHO_LIQUID: return 1.0 / E::satValue(at, Sat::vsl);
    case R1234ZE_PROP_V_LIQUID: return E::satValue(at, Sat::vsl);
    case R1234ZE_PROP_H_LIQUID: return E::satValue(at, Sat::hsl);
    case R1234ZE_PROP_S_LIQUID: return E::satValue(at, Sat::ssl);
    case R1234ZE_PROP_U_LIQUID: return E::satValue(at, Sat::hsl) - at.p * E::satValue(at, Sat::vsl);
    case R1234ZE_PROP_CP_LIQUID: return E::satValue(at, Sat::Cpsl);
    case R1234ZE_PROP_MU_LIQUID: return E::satValue(at, Sat::musl);
    case R1234ZE_PROP_LAMBDA_LIQUID: return E::satValue(at, Sat::lambdasl);
    case R1234ZE_PROP_C_LIQUID: return E::satValue(at, Sat::csl);
    case R1234ZE_PROP_RHO_VAPOUR: return 1.0 / E::satValue(at, Sat::vsv);
    case R1234ZE_PROP_V_VAPOUR: return E::satValue(at, Sat::vsv);
    case R1234ZE_PROP_H_VAPOUR: return E::satValue(at, Sat::hsv);
    case R1234ZE_PROP_S_VAPOUR: return E::satValue(at, Sat::ssv);
    case R1234ZE_PROP_U_VAPOUR: return E::satValue(at, Sat::hsv) - at.p * E::satValue(at, Sat::vsv);
    case R1234ZE_PROP_CP_VAPOUR: return E::satValue(at, Sat::Cpsv);
    case R1234ZE_PROP_MU_VAPOUR: return E::satValue(at, Sat::musv);
    case R1234ZE_PROP_LAMBDA_VAPOUR: return E::satValue(at, Sat::lambdasv);
    case R1234ZE_PROP_C_VAPOUR: return E::satValue(at, Sat::csv);
    default: return NAN;
    }
}

// The record at a located point inside the band; condition is left to the caller. Each value
// the table holds is read once; the others follow from them as propertyAt forms them.
template <class E>
void readState(const typename E::Point& at, r1234ze_state& state) {
    const auto of = [&](int property) { return propertyAt<E>(at, property); };
    const double p = at.p;
    state.p = p;
    state.x = at.x;
    state.phase = phaseOf(at.x);
    state.T = of(R1234ZE_PROP_T);
    state.Ts = of(R1234ZE_PROP_TS);
    state.dTsh = state.T - state.Ts;
    state.h = of(R1234ZE_PROP_H);
    state.s = of(R1234ZE_PROP_S);
    state.v = of(R1234ZE_PROP_V);
    state.rho = 1.0 / state.v;
    state.u = state.h - p * state.v;
    state.sigma = of(R1234ZE_PROP_SIGMA);
    state.cp = of(R1234ZE_PROP_CP);
    state.cpcv = of(R1234ZE_PROP_CPCV);
    state.cv = state.cp / state.cpcv;
    state.c = of(R1234ZE_PROP_C);
    state.mu = of(R1234ZE_PROP_MU);
    state.lambda = of(R1234ZE_PROP_LAMBDA);
    state.prandtl = state.mu * state.cp / state.lambda;
    const auto phase = [&](int v, int h, int s, int cp, int mu, int lambda, int c) {
        r1234ze_phase_values values;
        values.v = of(v);
        values.rho = 1.0 / values.v;
        values.h = of(h);
        values.s = of(s);
        values.u = values.h - p * values.v;
        values.cp = of(cp);
        values.mu = of(mu);
        values.lambda = of(lambda);
        values.c = of(c);
        return values;
    };
    state.liquid = phase(R1234ZE_PROP_V_LIQUID, R1234ZE_PROP_H_LIQUID, R1234ZE_PROP_S_LIQUID, R1234ZE_PROP_CP_LIQUID,
                         R1234ZE_PROP_MU_LIQUID, R1234ZE_PROP_LAMBDA_LIQUID, R1234ZE_PROP_C_LIQUID);
    state.vapour = phase(R1234ZE_PROP_V_VAPOUR, R1234ZE_PROP_H_VAPOUR, R1234ZE_PROP_S_VAPOUR, R1234ZE_PROP_CP_VAPOUR,
                         R1234ZE_PROP_MU_VAPOUR, R1234ZE_PROP_LAMBDA_VAPOUR, R1234ZE_PROP_C_VAPOUR);
}

}  // namespace r1234ze::internal

#endif
