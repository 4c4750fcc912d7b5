#include "flash.h"

#include <cmath>
#include <cstring>
#include <optional>

#include "bilinearEvaluator.h"
#include "cubicEvaluator.h"
#include "fluid/R1234ze.h"
#include "screening.h"
#include "solver.h"
#include "stateRecord.h"

namespace r1234ze::internal {

namespace {

// Pairs that never fix a state: a property twice, volume and density, p and the Ts it fixes.
bool dependent(int a, int b) {
    const auto either = [&](int k, int l) { return (a == k && b == l) || (a == l && b == k); };
    return a == b || either(R1234ZE_PROP_V, R1234ZE_PROP_RHO) || either(R1234ZE_PROP_P, R1234ZE_PROP_TS);
}

// What every call checks before it looks at the table.
r1234ze_error checkArguments(int input1, double value1, int input2, double value2, int interpolation) {
    if (!isInput(input1) || !isInput(input2)) return R1234ZE_ERROR_INVALID_ARGUMENT;
    if (interpolation != R1234ZE_CUBIC && interpolation != R1234ZE_BILINEAR) return R1234ZE_ERROR_INVALID_ARGUMENT;
    if (std::isnan(value1) || std::isnan(value2)) return R1234ZE_ERROR_NOT_A_NUMBER;
    if (dependent(input1, input2)) return R1234ZE_ERROR_NOT_FIXED;
    return R1234ZE_SUCCESS;
}

// A state given by its own coordinates: inside the band, or which side of it (pointOf checks
// its temperature).
Solved atCoordinates(double p, double x) {
    const int side = bandSide(p, x);
    if (side == 0) return {R1234ZE_SUCCESS, p, x, 0.0};
    return {side > 0 ? R1234ZE_ERROR_OUTSIDE_TABLE : R1234ZE_ERROR_BELOW_TLOW, NAN, NAN, NAN};
}

// (p, x) and (p, h), in either order, are read at their coordinates, as the legacy functions
// read them; every other pair is solved.
template <class E>
Solved solved(const Target& a, const Target& b) {
    const Target& first = b.kind == Input::p ? b : a;
    const Target& second = b.kind == Input::p ? a : b;
    if (first.kind == Input::p && second.kind == Input::x) return atCoordinates(first.value, second.value);
    if (first.kind == Input::p && second.kind == Input::h)
        return atCoordinates(first.value, E::qualityOf(first.value, second.value));
    Solved s = solve<E>(a, b);
    // A solved state on a saturation line, to rounding, is on it.
    if (s.error == R1234ZE_SUCCESS && std::fabs(s.x) <= 1e-12) s.x = 0.0;
    if (s.error == R1234ZE_SUCCESS && std::fabs(s.x - 1.0) <= 1e-12) s.x = 1.0;
    return s;
}

// The solved point of two inputs, verified: both reproduced to 1e-9 of their scales. The point
// is located once, here, and kept in `located` for the record.
template <class E>
r1234ze_error pointOf(int property1, double value1, int property2, double value2, Target& a, Target& b, Solved& s,
                      std::optional<typename E::Point>& located) {
    if (const r1234ze_error e = screen(property1, value1, a)) return e;
    if (const r1234ze_error e = screen(property2, value2, b)) return e;
    s = solved<E>(a, b);
    if (s.error != R1234ZE_SUCCESS) return s.error;
    const typename E::Point& at = located.emplace(s.p, s.x);
    const auto reproduces = [&](int property, double value) {
        return std::fabs(propertyAt<E>(at, property) - value) <= 1e-9 * scaleOf(kindOf(property), value);
    };
    const bool reproduced1 = reproduces(property1, value1), reproduced2 = reproduces(property2, value2);
    // A temperature input clear of Tlow by twice the tolerance, reproduced, keeps the answer's
    // temperature above Tlow: no need to evaluate it again.
    const auto warmBy = [](int property, double value, bool reproduced) {
        return reproduced && property == R1234ZE_PROP_T && value >= Vapora::R1234ze::Tlow + 2e-9 * scaleOf(Input::T, value);
    };
    // Solved states are warm enough already; states read at their coordinates are checked here.
    if (!warmBy(property1, value1, reproduced1) && !warmBy(property2, value2, reproduced2) &&
        propertyAt<E>(at, R1234ZE_PROP_T) < Vapora::R1234ze::Tlow)
        return s.error = R1234ZE_ERROR_BELOW_TLOW;
    if (!reproduced1 || !reproduced2) return R1234ZE_ERROR_NO_STATE;
    return R1234ZE_SUCCESS;
}

template <class E>
r1234ze_error flashWith(int property1, double value1, int property2, double value2, r1234ze_state& state) {
    Target a, b;
    Solved s;
    std::optional<typename E::Point> at;
    if (const r1234ze_error e = pointOf<E>(property1, value1, property2, value2, a, b, s, at)) return e;
    readState<E>(*at, state);
    state.condition = conditionOf<E>(a, b, s, *at);
    return R1234ZE_SUCCESS;
}

template <class E>
r1234ze_error propertiesWith(int property1, double value1, int property2, double value2, std::size_t n,
                             const r1234ze_property* outputs, double* const* columns, std::size_t index) {
    Target a, b;
    Solved s;
    std::optional<typename E::Point> at;
    if (const r1234ze_error e = pointOf<E>(property1, value1, property2, value2, a, b, s, at)) return e;
    for (std::size_t k = 0; k < n; ++k) {
        int property;
        std::memcpy(&property, &outputs[k], sizeof property);
        columns[k][index] = property == R1234ZE_PROP_CONDITION ? conditionOf<E>(a, b, s, *at) : propertyAt<E>(*at, property);
    }
    return R1234ZE_SUCCESS;
}

}  // namespace

r1234ze_error flash(int input1, double value1, int input2, double value2, int interpolation, r1234ze_state& state) {
    r1234ze_error e = checkArguments(input1, value1, input2, value2, interpolation);
    if (e == R1234ZE_SUCCESS)
        e = interpolation == R1234ZE_BILINEAR ? flashWith<BilinearEvaluator>(input1, value1, input2, value2, state)
                                              : flashWith<CubicEvaluator>(input1, value1, input2, value2, state);
    if (e != R1234ZE_SUCCESS) clearState(state);
    return e;
}

r1234ze_error flashProperties(int input1, double value1, int input2, double value2, int interpolation, std::size_t n,
                              const r1234ze_property* outputs, double* const* columns, std::size_t index) {
    r1234ze_error e = checkArguments(input1, value1, input2, value2, interpolation);
    if (e == R1234ZE_SUCCESS)
        e = interpolation == R1234ZE_BILINEAR
                ? propertiesWith<BilinearEvaluator>(input1, value1, input2, value2, n, outputs, columns, index)
                : propertiesWith<CubicEvaluator>(input1, value1, input2, value2, n, outputs, columns, index);
    if (e != R1234ZE_SUCCESS)
        for (std::size_t k = 0; k < n; ++k) columns[k][index] = NAN;
    return e;
}

}  // namespace r1234ze::internal
