#include "flash.h"

#include <cmath>

#include "bilinearEvaluator.h"
#include "cubicEvaluator.h"
#include "fluid/R1234ze.h"
#include "searchTiles.h"
#include "solver.h"
#include "stateRecord.h"

namespace r1234ze::internal {

namespace {

bool isInput(int property) { return property >= R1234ZE_PROP_P && property <= R1234ZE_PROP_DTSH; }

Input kindOf(int property) {
    switch (property) {
    case R1234ZE_PROP_P: return Input::p;
    case R1234ZE_PROP_T: return Input::T;
    case R1234ZE_PROP_H: return Input::h;
    case R1234ZE_PROP_S: return Input::s;
    case R1234ZE_PROP_U: return Input::u;
    case R1234ZE_PROP_X: return Input::x;
    case R1234ZE_PROP_TS: return Input::Ts;
    case R1234ZE_PROP_DTSH: return Input::dTsh;
    default: return Input::v;  // V and RHO
    }
}

// Pairs that never fix a state: a property twice, volume and density, p and the Ts it fixes.
bool dependent(int a, int b) {
    const auto either = [&](int k, int l) { return (a == k && b == l) || (a == l && b == k); };
    return a == b || either(R1234ZE_PROP_V, R1234ZE_PROP_RHO) || either(R1234ZE_PROP_P, R1234ZE_PROP_TS);
}

// An input as the solver takes it, if the table can hold it.
r1234ze_error screen(int property, double value, Target& target) {
    if (std::isinf(value)) return R1234ZE_ERROR_OUTSIDE_TABLE;
    target.kind = kindOf(property);
    target.value = value;
    if (property == R1234ZE_PROP_RHO) {
        if (!(value >= 1e-300)) return R1234ZE_ERROR_OUTSIDE_TABLE;
        target.value = 1.0 / value;
    }
    if (target.kind == Input::T && value < Vapora::R1234ze::Tlow) return R1234ZE_ERROR_BELOW_TLOW;
    // To within the verification's tolerance: an edge value read from the cubic evaluation may
    // fall a rounding short of the node it comes from.
    if (!searchTiles().overall(target.kind).holds(target.value, 1e-9 * scaleOf(target.kind, target.value)))
        return R1234ZE_ERROR_OUTSIDE_TABLE;
    return R1234ZE_SUCCESS;
}

bool reproduces(const r1234ze_state& state, int property, double value) {
    const double error = std::fabs(propertyOf(state, property) - value);
    return error <= 1e-9 * scaleOf(kindOf(property), value);
}

// A state given by its own coordinates: inside the band and warm enough, or which side of it.
template <class E>
Solved atCoordinates(double p, double x) {
    const int side = bandSide(p, x);
    if (side == 0 && E::value(E::locate(p, x), Vapora::StateGrid::T) >= Vapora::R1234ze::Tlow)
        return {R1234ZE_SUCCESS, p, x, 0.0};
    return {side > 0 ? R1234ZE_ERROR_OUTSIDE_TABLE : R1234ZE_ERROR_BELOW_TLOW, NAN, NAN, NAN};
}

template <class E>
r1234ze_error flashWith(int property1, double value1, int property2, double value2, r1234ze_state& state) {
    Target a, b;
    if (const r1234ze_error e = screen(property1, value1, a)) return e;
    if (const r1234ze_error e = screen(property2, value2, b)) return e;
    // The pressure first: (p, x) and (p, h) are read directly, as the legacy functions read them.
    const Target& first = b.kind == Input::p ? b : a;
    const Target& second = b.kind == Input::p ? a : b;
    Solved solved;
    if (first.kind == Input::p && second.kind == Input::x) solved = atCoordinates<E>(first.value, second.value);
    else if (first.kind == Input::p && second.kind == Input::h)
        solved = atCoordinates<E>(first.value, E::qualityOf(first.value, second.value));
    else {
        solved = solve<E>(a, b);
        // A solved state on a saturation line, to rounding, is on it.
        if (solved.error == R1234ZE_SUCCESS && std::fabs(solved.x) <= 1e-12) solved.x = 0.0;
        if (solved.error == R1234ZE_SUCCESS && std::fabs(solved.x - 1.0) <= 1e-12) solved.x = 1.0;
    }
    if (solved.error != R1234ZE_SUCCESS) return solved.error;

    readState<E>(solved.p, solved.x, state);
    if (!reproduces(state, property1, value1) || !reproduces(state, property2, value2)) return R1234ZE_ERROR_NO_STATE;
    state.condition = std::fmax(conditionAt<E>(a, b, solved.p, solved.x), solved.spread / tableAccuracy);
    return R1234ZE_SUCCESS;
}

r1234ze_error checkedFlash(int input1, double value1, int input2, double value2, int interpolation, r1234ze_state& state) {
    if (!isInput(input1) || !isInput(input2)) return R1234ZE_ERROR_INVALID_ARGUMENT;
    if (interpolation != R1234ZE_CUBIC && interpolation != R1234ZE_BILINEAR) return R1234ZE_ERROR_INVALID_ARGUMENT;
    if (std::isnan(value1) || std::isnan(value2)) return R1234ZE_ERROR_NOT_A_NUMBER;
    if (dependent(input1, input2)) return R1234ZE_ERROR_NOT_FIXED;
    if (interpolation == R1234ZE_BILINEAR) return flashWith<BilinearEvaluator>(input1, value1, input2, value2, state);
    return flashWith<CubicEvaluator>(input1, value1, input2, value2, state);
}

}  // namespace

r1234ze_error flash(int input1, double value1, int input2, double value2, int interpolation, r1234ze_state& state) {
    const r1234ze_error e = checkedFlash(input1, value1, input2, value2, interpolation, state);
    if (e != R1234ZE_SUCCESS) clearState(state);
    return e;
}

}  // namespace r1234ze::internal
