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

// The values of a located point, each read when it is asked for.
template <class E>
struct PointValues {
    const typename E::Point& at;
    double value(int k) const { return E::value(at, k); }
    double satValue(int k) const { return E::satValue(at, k); }
    double enthalpyValue() const { return E::enthalpyValue(at); }
    Slope enthalpy() const { return E::enthalpy(at); }
};

// The values a whole record reads at a located point: the evaluator's Reading where it has one,
// which reads each of them once.
template <class E>
auto recordValues(const typename E::Point& at) {
    if constexpr (requires { typename E::Reading; })
        return typename E::Reading(at);
    else
        return PointValues<E>{at};
}

// One property of the state at (p, x) inside the band, from the values there (PointValues or a
// Reading), as the record holds it (the condition aside: the solver gives it). Single-phase
// properties of a mixture are NaN: the table's blends of the two phases are no property of it.
template <class Values>
[[gnu::always_inline]] inline double propertyFrom(const Values& values, double p, double x, int property) {
    using S = Vapora::StateGrid;
    using Sat = Vapora::TwoPhaseGrid;
    const bool mixture = phaseOf(x) == R1234ZE_PHASE_TWO_PHASE;
    const auto single = [&](int k) { return mixture ? NAN : values.value(k); };
    switch (property) {
    case R1234ZE_PROP_P: return p;
    case R1234ZE_PROP_T: return values.value(S::T);
    case R1234ZE_PROP_H: return values.enthalpyValue();
    case R1234ZE_PROP_S: return values.value(S::s);
    case R1234ZE_PROP_V: return values.value(S::v);
    case R1234ZE_PROP_RHO: return 1.0 / values.value(S::v);
    case R1234ZE_PROP_U: return values.enthalpyValue() - p * values.value(S::v);
    case R1234ZE_PROP_X: return x;
    case R1234ZE_PROP_TS: return values.value(S::Ts);
    case R1234ZE_PROP_DTSH: return values.value(S::T) - values.value(S::Ts);
    case R1234ZE_PROP_CP: return single(S::Cp);
    case R1234ZE_PROP_CV: return single(S::Cp) / single(S::CpCv);
    case R1234ZE_PROP_CPCV: return single(S::CpCv);
    case R1234ZE_PROP_C: return single(S::c);
    case R1234ZE_PROP_MU: return single(S::mu);
    case R1234ZE_PROP_LAMBDA: return single(S::lambda);
    case R1234ZE_PROP_PRANDTL: return single(S::mu) * single(S::Cp) / single(S::lambda);
    case R1234ZE_PROP_PHASE: return double(phaseOf(x));
    case R1234ZE_PROP_SIGMA: return values.satValue(Sat::sigma);
    case R1234ZE_PROP_RHO_LIQUID: return 1.0 / values.satValue(Sat::vsl);
    case R1234ZE_PROP_V_LIQUID: return values.satValue(Sat::vsl);
    case R1234ZE_PROP_H_LIQUID: return values.satValue(Sat::hsl);
    case R1234ZE_PROP_S_LIQUID: return values.satValue(Sat::ssl);
    case R1234ZE_PROP_U_LIQUID: return values.satValue(Sat::hsl) - p * values.satValue(Sat::vsl);
    case R1234ZE_PROP_CP_LIQUID: return values.satValue(Sat::Cpsl);
    case R1234ZE_PROP_MU_LIQUID: return values.satValue(Sat::musl);
    case R1234ZE_PROP_LAMBDA_LIQUID: return values.satValue(Sat::lambdasl);
    case R1234ZE_PROP_C_LIQUID: return values.satValue(Sat::csl);
    case R1234ZE_PROP_RHO_VAPOUR: return 1.0 / values.satValue(Sat::vsv);
    case R1234ZE_PROP_V_VAPOUR: return values.satValue(Sat::vsv);
    case R1234ZE_PROP_H_VAPOUR: return values.satValue(Sat::hsv);
    case R1234ZE_PROP_S_VAPOUR: return values.satValue(Sat::ssv);
    case R1234ZE_PROP_U_VAPOUR: return values.satValue(Sat::hsv) - p * values.satValue(Sat::vsv);
    case R1234ZE_PROP_CP_VAPOUR: return values.satValue(Sat::Cpsv);
    case R1234ZE_PROP_MU_VAPOUR: return values.satValue(Sat::musv);
    case R1234ZE_PROP_LAMBDA_VAPOUR: return values.satValue(Sat::lambdasv);
    case R1234ZE_PROP_C_VAPOUR: return values.satValue(Sat::csv);
    default: return NAN;
    }
}

template <class E>
double propertyAt(const typename E::Point& at, int property) {
    return propertyFrom(PointValues<E>{at}, at.p, at.x, property);
}

// The record at (p, x) inside the band, from the values there; condition is left to the caller.
// Each value the table holds is read once; the others follow from them as propertyFrom forms them.
template <class Values>
void readState(const Values& from, double p, double x, r1234ze_state& state) {
    // Inlined, so that each property's case is chosen at compile time.
    const auto of = [&](int property) __attribute__((always_inline)) { return propertyFrom(from, p, x, property); };
    state.p = p;
    state.x = x;
    state.phase = phaseOf(x);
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
    const auto phase = [&](int v, int h, int s, int cp, int mu, int lambda, int c) __attribute__((always_inline)) {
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

template <class E>
void readState(const typename E::Point& at, r1234ze_state& state) {
    readState(recordValues<E>(at), at.p, at.x, state);
}

}  // namespace r1234ze::internal

#endif
