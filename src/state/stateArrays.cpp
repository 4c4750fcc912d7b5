#include "stateArrays.h"

#include <cmath>

#include "bilinearEvaluator.h"
#include "cubicEvaluator.h"
#include "flash.h"

namespace r1234ze::internal {

namespace {

// Rows are asked for this many states ahead, cells (which need the rows) half as many.
constexpr std::size_t rowsAhead = 16, cellsAhead = 8;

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

// Calls element(i) for every i, asking ahead for what the states of coordinate pairs read.
template <class E, class Element>
void overElements(int a, const double* values1, int b, const double* values2, std::size_t n, Element&& element) {
    const CoordinatePair pair = coordinatePair(a, b);
    if (!pair.is) {
        for (std::size_t i = 0; i < n; ++i) element(i);
        return;
    }
    const double* p = pair.pressureFirst ? values1 : values2;
    const double* other = pair.pressureFirst ? values2 : values1;
    // Only states the table holds are looked for (and no NaN reaches a comparison).
    const auto usable = [&](std::size_t j) {
        return std::isfinite(p[j]) && std::isfinite(other[j]) && p[j] >= Vapora::grid::pbegin &&
               p[j] <= Vapora::grid::pend && std::fabs(other[j]) < 1e7;
    };
    for (std::size_t i = 0; i < n; ++i) {
        if (i + rowsAhead < n && usable(i + rowsAhead)) E::prefetchRows(p[i + rowsAhead]);
        if (const std::size_t j = i + cellsAhead; j < n && usable(j))
            E::prefetchCell(p[j], pair.enthalpy ? E::qualityOf(p[j], other[j]) : other[j]);
        element(i);
    }
}

template <class Element>
void overElements(int interpolation, int a, const double* values1, int b, const double* values2, std::size_t n,
                  Element&& element) {
    if (interpolation == R1234ZE_BILINEAR) overElements<BilinearEvaluator>(a, values1, b, values2, n, element);
    else overElements<CubicEvaluator>(a, values1, b, values2, n, element);
}

}  // namespace

r1234ze_error flashStates(int input1, const double* values1, int input2, const double* values2, std::size_t n,
                          int interpolation, r1234ze_state* states, std::int32_t* errors) {
    r1234ze_error first = R1234ZE_SUCCESS;
    overElements(interpolation, input1, values1, input2, values2, n, [&](std::size_t i) {
        const r1234ze_error e = flash(input1, values1[i], input2, values2[i], interpolation, states[i]);
        if (errors != nullptr) errors[i] = e;
        if (first == R1234ZE_SUCCESS) first = e;
    });
    return first;
}

r1234ze_error flashColumns(int input1, const double* values1, int input2, const double* values2, std::size_t n,
                           int interpolation, std::size_t outputCount, const r1234ze_property* outputs,
                           double* const* columns, std::int32_t* errors) {
    r1234ze_error first = R1234ZE_SUCCESS;
    overElements(interpolation, input1, values1, input2, values2, n, [&](std::size_t i) {
        // The outputs a few at a time, so that any number of them needs no allocation.
        constexpr std::size_t chunk = 16;
        double values[chunk];
        r1234ze_error e = R1234ZE_SUCCESS;
        for (std::size_t k0 = 0; k0 < outputCount || k0 == 0; k0 += chunk) {
            const std::size_t m = outputCount - k0 < chunk ? outputCount - k0 : chunk;
            e = flashProperties(input1, values1[i], input2, values2[i], interpolation, m, outputs + k0, values);
            for (std::size_t k = 0; k < m; ++k) columns[k0 + k][i] = values[k];
            if (outputCount == 0) break;
        }
        if (errors != nullptr) errors[i] = e;
        if (first == R1234ZE_SUCCESS) first = e;
    });
    return first;
}

}  // namespace r1234ze::internal
