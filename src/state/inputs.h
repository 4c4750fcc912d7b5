// The solver's inputs: each input property as a function of (p, x) on an evaluator, with its
// derivatives, and the scale its tolerance is relative to.
//
// Enthalpy is the one the extended quality is defined by, as the evaluator gives it. The
// internal energy is h - p v, the superheat T - Ts. Density enters as the specific volume.
#ifndef R1234ZE_STATE_INPUTS_H
#define R1234ZE_STATE_INPUTS_H

#include <cmath>

#include "bilinearEvaluator.h"
#include "table/PropertyTable.h"

namespace r1234ze::internal {

enum class Input : int { p, T, h, s, v, u, x, Ts, dTsh };
inline constexpr int inputCount = 9;

// The magnitude a tolerance is relative to: |value|, but at least the property's natural scale
// where its values pass through zero.
inline double scaleOf(Input kind, double value) {
    double floor = 0.0;
    switch (kind) {
    case Input::h:
    case Input::u: floor = 1e5; break;
    case Input::s: floor = 1e3; break;
    case Input::x: floor = 1.0; break;
    case Input::dTsh: floor = 100.0; break;
    default: break;
    }
    // fmax's result, NaN giving the floor, by a quiet comparison rather than a call.
    const double magnitude = std::fabs(value);
    return std::isgreater(magnitude, floor) ? magnitude : floor;
}

// An input property at a located point, with its derivatives, the enthalpy's from
// enthalpy(at).
template <class E, class Enthalpy>
Slope inputWith(Input kind, const typename E::Point& at, const Enthalpy& enthalpy) {
    using S = Vapora::StateGrid;
    switch (kind) {
    case Input::p: return {at.p, at.p, 0.0};
    case Input::x: return {at.x, 0.0, 1.0};
    case Input::T: return E::slope(at, S::T);
    case Input::Ts: return E::slope(at, S::Ts);
    case Input::s: return E::slope(at, S::s);
    case Input::v: return E::slope(at, S::v);
    case Input::h: return enthalpy(at);
    case Input::u: {
        const Slope h = enthalpy(at), v = E::slope(at, S::v);
        return {h.value - at.p * v.value, h.dlnp - at.p * (v.value + v.dlnp), h.dx - at.p * v.dx};
    }
    case Input::dTsh: {
        const Slope T = E::slope(at, S::T), Ts = E::saturationTemperature(at);
        return {T.value - Ts.value, T.dlnp - Ts.dlnp, T.dx - Ts.dx};
    }
    }
    return {NAN, NAN, NAN};
}

// The same with the evaluator's enthalpy.
template <class E>
Slope inputAt(Input kind, const typename E::Point& at) {
    return inputWith<E>(kind, at, [](const typename E::Point& point) { return E::enthalpy(point); });
}

// An input property's value alone at a located point: inputAt's value, to the bit, without the
// slopes.
template <class E>
double inputValueAt(Input kind, const typename E::Point& at) {
    using S = Vapora::StateGrid;
    switch (kind) {
    case Input::p: return at.p;
    case Input::x: return at.x;
    case Input::T: return E::value(at, S::T);
    case Input::Ts: return E::value(at, S::Ts);
    case Input::s: return E::value(at, S::s);
    case Input::v: return E::value(at, S::v);
    case Input::h: return E::enthalpyValue(at);
    case Input::u: return E::enthalpyValue(at) - at.p * E::value(at, S::v);
    case Input::dTsh: return E::value(at, S::T) - E::saturationTemperatureValue(at);
    }
    return NAN;
}

}  // namespace r1234ze::internal

#endif
