#include "stateArrays.h"

#include <cmath>
#include <cstring>
#include <optional>

#include "bilinearEvaluator.h"
#include "cubicEvaluator.h"
#include "flash.h"
#include "fluid/R1234ze.h"
#include "screening.h"
#include "stateRecord.h"

namespace r1234ze::internal {

namespace {

// Rows are asked for this many states ahead, cells (which need the rows) half as many; the ring
// of states in flight holds more than the farther of them.
constexpr std::size_t rowsAhead = 16, cellsAhead = 8, inFlight = 32;

// A pair read at its coordinates: which input is the pressure, and whether the other is h.
struct CoordinatePair {
    bool is, pressureFirst, enthalpy;
};

CoordinatePair coordinatePair(int a, int b) {
    const auto other = [](int k) { return k == R1234ZE_PROP_X || k == R1234ZE_PROP_H; };
    if (a == R1234ZE_PROP_P && other(b)) return {true, true, b == R1234ZE_PROP_H};
    if (b == R1234ZE_PROP_P && other(a)) return {true, false, a == R1234ZE_PROP_H};
    return {false, false, false};
}

// One element of a coordinate pair on its way through the look-ahead: screened as flash screens
// it, then its x found in its rows; located once at its turn, then checked.
template <class E>
struct InFlight {
    r1234ze_error error;
    Target a, b;
    double p, other, x;
    std::optional<typename E::Rows> rows;
};

// flash's checks before it locates anything, in its order; the rows where they pass.
template <class E>
void screenElement(const CoordinatePair& pair, int input1, double value1, int input2, double value2, InFlight<E>& s) {
    s.rows.reset();
    s.error = R1234ZE_SUCCESS;
    if (std::isnan(value1) || std::isnan(value2)) s.error = R1234ZE_ERROR_NOT_A_NUMBER;
    else if (const r1234ze_error e = screen(input1, value1, s.a)) s.error = e;
    else if (const r1234ze_error f = screen(input2, value2, s.b)) s.error = f;
    if (s.error != R1234ZE_SUCCESS) return;
    s.p = pair.pressureFirst ? value1 : value2;
    s.other = pair.pressureFirst ? value2 : value1;
    if (!(s.p >= Vapora::grid::pbegin && s.p <= Vapora::grid::pend)) {
        s.error = R1234ZE_ERROR_OUTSIDE_TABLE;
        return;
    }
    s.rows.emplace(E::rowsOf(s.p));
}

// flash's checks of a located coordinate state, on the point located once. Of the verification
// only h remains: the point's p and x are the inputs themselves (x of (p, h) aside), so they
// reproduce exactly; h comes back through the enthalpy the point's x is read from.
template <class E>
r1234ze_error checkedElement(const CoordinatePair& pair, const InFlight<E>& s, const typename E::Point& at) {
    if (const int side = bandSideInCell(at.p, at.x, E::cellOf(*s.rows, at)))
        return side > 0 ? R1234ZE_ERROR_OUTSIDE_TABLE : R1234ZE_ERROR_BELOW_TLOW;
    if (propertyAt<E>(at, R1234ZE_PROP_T) < Vapora::R1234ze::Tlow) return R1234ZE_ERROR_BELOW_TLOW;
    if (pair.enthalpy && !(std::fabs(propertyAt<E>(at, R1234ZE_PROP_H) - s.other) <= 1e-9 * scaleOf(Input::h, s.other)))
        return R1234ZE_ERROR_NO_STATE;
    return R1234ZE_SUCCESS;
}

// Calls element(i, error, inFlight, point) for every element of a coordinate pair, the point
// located once (and read only on success), asking ahead for the rows and the cell it reads.
template <class E, class Element>
void overCoordinates(const CoordinatePair& pair, int input1, const double* values1, int input2, const double* values2,
                     std::size_t n, Element&& element) {
    InFlight<E> ring[inFlight];
    const auto screenAt = [&](std::size_t j) {
        InFlight<E>& s = ring[j % inFlight];
        screenElement(pair, input1, values1[j], input2, values2[j], s);
        if (s.rows) E::prefetchRows(*s.rows);
    };
    const auto locateAt = [&](std::size_t j) {
        InFlight<E>& s = ring[j % inFlight];
        if (!s.rows) return;
        s.x = pair.enthalpy ? E::qualityInRows(*s.rows, s.p, s.other) : s.other;
        E::prefetchCell(*s.rows, s.x);
    };
    for (std::size_t j = 0; j < rowsAhead && j < n; ++j) screenAt(j);
    for (std::size_t j = 0; j < cellsAhead && j < n; ++j) locateAt(j);
    for (std::size_t i = 0; i < n; ++i) {
        if (i + rowsAhead < n) screenAt(i + rowsAhead);
        if (i + cellsAhead < n) locateAt(i + cellsAhead);
        const InFlight<E>& s = ring[i % inFlight];
        if (s.error != R1234ZE_SUCCESS) {
            element(i, s.error, s, nullptr);
            continue;
        }
        const typename E::Point at = E::locateInRows(*s.rows, s.p, s.x);
        element(i, checkedElement(pair, s, at), s, &at);
    }
}

// The condition of a state read at its coordinates, as flash forms it.
template <class E>
double coordinateCondition(const InFlight<E>& s) {
    return conditionOf<E>(s.a, s.b, Solved{R1234ZE_SUCCESS, s.p, s.x, 0.0});
}

template <class E>
r1234ze_error coordinateStates(const CoordinatePair& pair, int input1, const double* values1, int input2,
                               const double* values2, std::size_t n, r1234ze_state* states, std::int32_t* errors) {
    r1234ze_error first = R1234ZE_SUCCESS;
    overCoordinates<E>(pair, input1, values1, input2, values2, n, [&](std::size_t i, r1234ze_error e, const InFlight<E>& s,
                                                                                const typename E::Point* at) {
        if (e == R1234ZE_SUCCESS) {
            readState<E>(*at, states[i]);
            states[i].condition = coordinateCondition(s);
        } else {
            clearState(states[i]);
        }
        if (errors != nullptr) errors[i] = e;
        if (first == R1234ZE_SUCCESS) first = e;
    });
    return first;
}

template <class E>
r1234ze_error coordinateColumns(const CoordinatePair& pair, int input1, const double* values1, int input2,
                                const double* values2, std::size_t n, std::size_t outputCount,
                                const r1234ze_property* outputs, double* const* columns, std::int32_t* errors) {
    r1234ze_error first = R1234ZE_SUCCESS;
    overCoordinates<E>(pair, input1, values1, input2, values2, n, [&](std::size_t i, r1234ze_error e, const InFlight<E>& s,
                                                                                const typename E::Point* at) {
        for (std::size_t k = 0; k < outputCount; ++k) {
            int property;
            std::memcpy(&property, &outputs[k], sizeof property);
            columns[k][i] = e != R1234ZE_SUCCESS              ? NAN
                            : property == R1234ZE_PROP_CONDITION ? coordinateCondition(s)
                                                                 : propertyAt<E>(*at, property);
        }
        if (errors != nullptr) errors[i] = e;
        if (first == R1234ZE_SUCCESS) first = e;
    });
    return first;
}

}  // namespace

r1234ze_error flashStates(int input1, const double* values1, int input2, const double* values2, std::size_t n,
                          int interpolation, r1234ze_state* states, std::int32_t* errors) {
    if (const CoordinatePair pair = coordinatePair(input1, input2); pair.is)
        return interpolation == R1234ZE_BILINEAR
                   ? coordinateStates<BilinearEvaluator>(pair, input1, values1, input2, values2, n, states, errors)
                   : coordinateStates<CubicEvaluator>(pair, input1, values1, input2, values2, n, states, errors);
    r1234ze_error first = R1234ZE_SUCCESS;
    for (std::size_t i = 0; i < n; ++i) {
        const r1234ze_error e = flash(input1, values1[i], input2, values2[i], interpolation, states[i]);
        if (errors != nullptr) errors[i] = e;
        if (first == R1234ZE_SUCCESS) first = e;
    }
    return first;
}

r1234ze_error flashColumns(int input1, const double* values1, int input2, const double* values2, std::size_t n,
                           int interpolation, std::size_t outputCount, const r1234ze_property* outputs,
                           double* const* columns, std::int32_t* errors) {
    if (const CoordinatePair pair = coordinatePair(input1, input2); pair.is)
        return interpolation == R1234ZE_BILINEAR
                   ? coordinateColumns<BilinearEvaluator>(pair, input1, values1, input2, values2, n, outputCount,
                                                          outputs, columns, errors)
                   : coordinateColumns<CubicEvaluator>(pair, input1, values1, input2, values2, n, outputCount, outputs,
                                                       columns, errors);
    r1234ze_error first = R1234ZE_SUCCESS;
    for (std::size_t i = 0; i < n; ++i) {
        const r1234ze_error e =
            flashProperties(input1, values1[i], input2, values2[i], interpolation, outputCount, outputs, columns, i);
        if (errors != nullptr) errors[i] = e;
        if (first == R1234ZE_SUCCESS) first = e;
    }
    return first;
}

}  // namespace r1234ze::internal
