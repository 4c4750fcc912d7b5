#include "stateArrays.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <type_traits>

#include "bilinearEvaluator.h"
#include "cubicEvaluator.h"
#include "flash.h"
#include "fluid/R1234ze.h"
#include "nodePrefetch.h"
#include "screening.h"
#include "searchTiles.h"
#include "solver.h"
#include "stateRecord.h"

namespace r1234ze::internal {

namespace {

// Rows are asked for this many states ahead, the columns that x of (p, h) is read off (which
// need the rows) fewer, the cells (which need x) fewer still; the ring of states in flight holds
// more than the farthest of them.
constexpr std::size_t rowsAhead = 24, qualityAhead = 16, cellsAhead = 8, inFlight = 32;
// Where the evaluator takes the rows' logarithm apart (rowsPosition), the rows are weighed from it
// this many states ahead, a few after the logarithm: the weights' chain then no longer waits on
// the logarithm's latency while the processor's queue of unretired work fills up behind it.
constexpr std::size_t weightsAhead = 20;

template <class E>
concept WeighsRowsApart = requires(double p) { E::rowsPosition(p); };

// The inputs are asked for a few lines ahead of the look-ahead, and records (five lines each) a few
// elements ahead of their turn: sequential as they are, the processor's own prefetchers leave
// them to miss among the table's scattered reads, and a record's stores that miss fill the store
// buffer and stall the elements after it. A column of doubles fills a line every eight elements,
// which the processor keeps up with; so it does with the inputs of the bilinear T alone, which is
// quicker without the requests.
constexpr std::size_t inputsAhead = rowsAhead + 64, recordsAhead = 4;
constexpr std::size_t doublesPerLine = cacheLine / sizeof(double);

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

// The ranges screen() holds the two inputs to, read once for the call, the pressure's within the
// table's. An element inside both passes every check screen() and flash make before they locate
// anything; only the others go through them.
struct InputRanges {
    Input firstKind, secondKind;
    Range first, second;
    InputRanges(const CoordinatePair& pair, int input1, int input2)
        : firstKind(kindOf(input1)), secondKind(kindOf(input2)),
          first(searchTiles().overall(firstKind)), second(searchTiles().overall(secondKind)) {
        Range& pressure = pair.pressureFirst ? first : second;
        pressure.lowest = std::max(pressure.lowest, float(Vapora::grid::pbegin));
        pressure.highest = std::min(pressure.highest, float(Vapora::grid::pend));
    }
    // Quiet comparisons: a NaN is not inside, and raises no flag.
    static bool inside(const Range& range, double value) {
        return std::isgreaterequal(value, range.lowest) && std::islessequal(value, range.highest);
    }
    bool hold(double value1, double value2) const { return inside(first, value1) && inside(second, value2); }
};

// One element of a coordinate pair on its way through the look-ahead: screened as flash screens
// it, then its x found in its rows; located once at its turn, then checked.
template <class E>
struct InFlight {
    r1234ze_error error;
    Target a, b;
    double p, other, x;
    double position;  // of the rows, where the evaluator weighs them apart
    std::optional<typename E::Rows> rows;
    typename E::Quality quality;  // of (p, h)
    Vapora::CellColumn column;    // of x
};

// flash's checks before it locates anything, in its order; the rows where they pass.
template <class E>
[[gnu::always_inline]] inline void screenElement(const CoordinatePair& pair, const InputRanges& ranges, bool slopes,
                                                 int input1, double value1, int input2, double value2,
                                                 InFlight<E>& s) {
    s.rows.reset();
    s.error = R1234ZE_SUCCESS;
    s.p = pair.pressureFirst ? value1 : value2;
    s.other = pair.pressureFirst ? value2 : value1;
    if (ranges.hold(value1, value2)) [[likely]] {
        s.a = {ranges.firstKind, value1};
        s.b = {ranges.secondKind, value2};
    } else {
        const bool inTable = std::isgreaterequal(s.p, Vapora::grid::pbegin) && std::islessequal(s.p, Vapora::grid::pend);
        if (std::isnan(value1) || std::isnan(value2)) s.error = R1234ZE_ERROR_NOT_A_NUMBER;
        else if (const r1234ze_error e = screen(input1, value1, s.a)) s.error = e;
        else if (const r1234ze_error f = screen(input2, value2, s.b)) s.error = f;
        else if (!inTable) s.error = R1234ZE_ERROR_OUTSIDE_TABLE;
        if (s.error != R1234ZE_SUCCESS) return;
    }
    if constexpr (WeighsRowsApart<E>)
        s.position = E::rowsPosition(s.p);
    else
        s.rows.emplace(s.p, slopes);  // in place: the rows are a hundred bytes
}

// flash's checks of a located coordinate state, on the point located once: the band at its
// pressure, then (checkedValues) Tlow and, of the verification, only h: the point's p and x are
// the inputs themselves (x of (p, h) aside), so they reproduce exactly; h comes back through the
// enthalpy the point's x is read from.
//
// Below pend the row's stored pressures bracket p, so the band at p lies between the bounds of the
// two rows (to within roundings far below the check's slack): an x inside both rows' bands is
// inside it, which spares most elements the band's interpolation.
template <class E>
[[gnu::always_inline]] inline r1234ze_error bandOf(const InFlight<E>& s, const typename E::Point& at) {
    using Vapora::QualityBounds;
    const float *lower = QualityBounds::row(E::cellOf(*s.rows, at).row), *upper = lower + QualityBounds::floats;
    const double lowest = std::max(lower[QualityBounds::lowest], upper[QualityBounds::lowest]);
    const double highest = std::min(lower[QualityBounds::highest], upper[QualityBounds::highest]);
    if (s.p < Vapora::grid::pend && std::isgreaterequal(s.x, lowest) && std::islessequal(s.x, highest)) [[likely]]
        return R1234ZE_SUCCESS;
    // The cell's column only here: the row alone is known without locating x.
    if (const int side = bandSideInCell(s.p, s.x, E::cellOf(*s.rows, at)))
        return side > 0 ? R1234ZE_ERROR_OUTSIDE_TABLE : R1234ZE_ERROR_BELOW_TLOW;
    return R1234ZE_SUCCESS;
}

template <class E, class Values>
r1234ze_error checkedValues(const CoordinatePair& pair, const InFlight<E>& s, const Values& values) {
    if (values.value(Vapora::StateGrid::T) < Vapora::R1234ze::Tlow) return R1234ZE_ERROR_BELOW_TLOW;
    if (pair.enthalpy && !(std::fabs(values.enthalpyValue() - s.other) <= 1e-9 * scaleOf(Input::h, s.other)))
        return R1234ZE_ERROR_NO_STATE;
    return R1234ZE_SUCCESS;
}

// The slopes of their weights that points are located with: none, for values alone; the rows' in
// ln p, for a record, which reads h's slope in ln p off its values pass and in x off the chord; or
// all, for columns with the condition, which reads E::enthalpy(at).
enum class Slopes { none, rows, all };

// Calls element(i, inFlight, point) for every element of a coordinate pair, the point located
// once (null where the element failed its screening), asking ahead for the rows, the columns and
// the cell it reads, and of their nodes for the floats in `reads`, and (askInputs) for the inputs.
//
// Everything it calls is inlined into it (flatten), the stages, the element and the kernels: a
// call and its register saves per stage and kernel cost about as much as their own arithmetic
// (70 instructions of a cubic T's 1040).
template <class E, class Element>
[[gnu::flatten]] void overCoordinates(const CoordinatePair& pair, int input1, const double* values1, int input2,
                                      const double* values2, std::size_t n, const NodeReads& asked, Slopes slopes,
                                      bool askInputs, Element&& element) {
    // A copy the ring's stores cannot alias, so that what depends on it alone is decided once.
    const NodeReads reads = asked;
    const InputRanges ranges(pair, input1, input2);
    InFlight<E> ring[inFlight];
    const auto screenAt = [&](std::size_t j) __attribute__((always_inline)) {
        if (askInputs && j % doublesPerLine == 0 && j + inputsAhead < n) {
            prefetchLine(reinterpret_cast<const char*>(values1 + j + inputsAhead));
            prefetchLine(reinterpret_cast<const char*>(values2 + j + inputsAhead));
        }
        InFlight<E>& s = ring[j % inFlight];
        screenElement(pair, ranges, slopes != Slopes::none, input1, values1[j], input2, values2[j], s);
        if (!WeighsRowsApart<E> && s.rows) E::prefetchRows(*s.rows, reads);
    };
    const auto weighAt = [&](std::size_t j) __attribute__((always_inline)) {
        if constexpr (WeighsRowsApart<E>) {
            InFlight<E>& s = ring[j % inFlight];
            if (s.error != R1234ZE_SUCCESS) return;
            s.rows.emplace(s.p, s.position, slopes != Slopes::none);
            E::prefetchRows(*s.rows, reads);
        }
    };
    const auto estimateAt = [&](std::size_t j) {
        InFlight<E>& s = ring[j % inFlight];
        if (s.rows && pair.enthalpy) E::prefetchQuality(*s.rows, s.other, reads);
    };
    const auto locateAt = [&](std::size_t j) __attribute__((always_inline)) {
        InFlight<E>& s = ring[j % inFlight];
        if (!s.rows) return;
        if (pair.enthalpy) s.quality = E::qualityInRows(*s.rows, s.p, s.other);
        s.x = pair.enthalpy ? s.quality.x : s.other;
        s.column = E::prefetchCell(*s.rows, s.x, reads);
    };
    for (std::size_t j = 0; j < rowsAhead && j < n; ++j) screenAt(j);
    if constexpr (WeighsRowsApart<E>)
        for (std::size_t j = 0; j < weightsAhead && j < n; ++j) weighAt(j);
    for (std::size_t j = 0; j < qualityAhead && j < n; ++j) estimateAt(j);
    for (std::size_t j = 0; j < cellsAhead && j < n; ++j) locateAt(j);
    for (std::size_t i = 0; i < n; ++i) {
        if (i + rowsAhead < n) screenAt(i + rowsAhead);
        if constexpr (WeighsRowsApart<E>)
            if (i + weightsAhead < n) weighAt(i + weightsAhead);
        if (i + qualityAhead < n) estimateAt(i + qualityAhead);
        if (i + cellsAhead < n) locateAt(i + cellsAhead);
        const InFlight<E>& s = ring[i % inFlight];
        if (s.error != R1234ZE_SUCCESS) {
            element(i, s, nullptr);
            continue;
        }
        const typename E::Point at = E::locateInColumn(*s.rows, s.p, s.x, s.column, slopes == Slopes::all);
        element(i, s, &at);
    }
}

// The condition of a state read at its coordinates, as flash forms it (an isolated root, so no
// spread), from the slopes of h the record has read. The inputs' own slopes are p's, (p, 0), and
// x's, (0, 1): over its scale p's are exactly (1, 0), so only h's slopes need dividing.
template <class E, class Values>
double coordinateCondition(const CoordinatePair& pair, const InFlight<E>& s, const Values& values) {
    if constexpr (E::enthalpyPairConditionByScales)
        if (pair.enthalpy) return pressureEnthalpyCondition(s.other, values.enthalpyValue(), values.enthalpy().dx);
    const Slope h = values.enthalpy();
    struct Scaled {
        double dlnp, dx;
    };
    const auto scaled = [&](const Target& input) -> Scaled {
        if (input.kind == Input::p) return {1.0, 0.0};
        if (input.kind == Input::x) {
            const double scale = scaleOf(Input::x, input.value);
            return {0.0 / scale, 1.0 / scale};
        }
        const double scale = scaleOf(Input::h, input.value);
        return {h.dlnp / scale, h.dx / scale};
    };
    const Scaled a = scaled(s.a), b = scaled(s.b);
    const double scaleH = scaleOf(Input::h, h.value);
    return conditionFromScaledSlopes(a.dlnp, a.dx, b.dlnp, b.dx, h.dlnp / scaleH, h.dx / scaleH);
}

// The values a record reads at a located point; of (p, h), with the chord of h that x was read
// off, where the evaluator's record reads that chord.
template <class E>
auto recordValuesAt(const CoordinatePair& pair, const InFlight<E>& s, const typename E::Point& at) {
    if constexpr (requires { E::chord(s.quality, at); })
        return pair.enthalpy ? typename E::Reading(at, E::chord(s.quality, at)) : typename E::Reading(at);
    else
        return recordValues<E>(at);
}

template <class E>
r1234ze_error coordinateStates(const CoordinatePair& pair, int input1, const double* values1, int input2,
                               const double* values2, std::size_t n, r1234ze_state* states, std::int32_t* errors) {
    r1234ze_error first = R1234ZE_SUCCESS;
    // The condition of (p, h) by the scales needs no slope in ln p.
    const Slopes slopes = E::enthalpyPairConditionByScales && pair.enthalpy ? Slopes::none : Slopes::rows;
    overCoordinates<E>(pair, input1, values1, input2, values2, n, E::recordReads, slopes, true,
                       [&](std::size_t i, const InFlight<E>& s, const typename E::Point* at) {
        if (i + recordsAhead < n) {
            const char* record = reinterpret_cast<const char*>(states + i + recordsAhead);
            prefetchSpan(record, record + sizeof(r1234ze_state));
        }
        r1234ze_error e = at != nullptr ? bandOf(s, *at) : s.error;
        if (e == R1234ZE_SUCCESS) {
            const auto values = recordValuesAt(pair, s, *at);
            e = checkedValues(pair, s, values);
            if (e == R1234ZE_SUCCESS) {
                readState(values, at->p, at->x, states[i]);
                states[i].condition = coordinateCondition(pair, s, values);
            }
        }
        if (e != R1234ZE_SUCCESS) clearState(states[i]);
        if (errors != nullptr) errors[i] = e;
        if (first == R1234ZE_SUCCESS) first = e;
    });
    return first;
}

// A located point's values as columns read them: T and, of (p, h), the enthalpy, which the
// checks read first, read once; of (p, h) both from what x was read off.
template <class E>
struct CheckedPointValues : PointValues<E> {
    double T, h;
    bool enthalpyRead;
    CheckedPointValues(const typename E::Point& point, const CoordinatePair& pair, const InFlight<E>& s)
        : PointValues<E>{point},
          T(pair.enthalpy ? E::value(s.quality, point, Vapora::StateGrid::T) : E::value(point, Vapora::StateGrid::T)),
          h(pair.enthalpy ? E::enthalpyValue(s.quality, point) : 0.0), enthalpyRead(pair.enthalpy) {}
    double value(int k) const { return k == Vapora::StateGrid::T ? T : E::value(this->at, k); }
    double enthalpyValue() const { return enthalpyRead ? h : E::enthalpyValue(this->at); }
};

// What columns of these properties read of the table's nodes: T and its checks alone, or more.
template <class E>
NodeReads readsOf(std::size_t outputCount, const r1234ze_property* outputs) {
    for (std::size_t k = 0; k < outputCount; ++k) {
        int property;
        std::memcpy(&property, &outputs[k], sizeof property);
        switch (property) {
        case R1234ZE_PROP_P: case R1234ZE_PROP_T: case R1234ZE_PROP_H: case R1234ZE_PROP_V: case R1234ZE_PROP_RHO:
        case R1234ZE_PROP_U: case R1234ZE_PROP_X: case R1234ZE_PROP_TS: case R1234ZE_PROP_DTSH:
        case R1234ZE_PROP_PHASE: case R1234ZE_PROP_CONDITION: break;
        default: return E::recordReads;
        }
    }
    return E::narrowReads;
}

bool asksCondition(std::size_t outputCount, const r1234ze_property* outputs) {
    for (std::size_t k = 0; k < outputCount; ++k) {
        int property;
        std::memcpy(&property, &outputs[k], sizeof property);
        if (property == R1234ZE_PROP_CONDITION) return true;
    }
    return false;
}

template <class E>
r1234ze_error coordinateColumns(const CoordinatePair& pair, int input1, const double* values1, int input2,
                                const double* values2, std::size_t n, std::size_t outputCount,
                                const r1234ze_property* outputs, double* const* columns, std::int32_t* errors) {
    r1234ze_error first = R1234ZE_SUCCESS;
    // T alone, the commonest call, is written without the loop and the choice of property.
    int only = -1;
    if (outputCount == 1) std::memcpy(&only, &outputs[0], sizeof only);
    const bool temperatureAlone = only == R1234ZE_PROP_T;
    overCoordinates<E>(pair, input1, values1, input2, values2, n, readsOf<E>(outputCount, outputs),
                       asksCondition(outputCount, outputs) ? Slopes::all : Slopes::none,
                       !(temperatureAlone && std::is_same_v<E, BilinearEvaluator>),
                       [&](std::size_t i, const InFlight<E>& s,
                           const typename E::Point* at) __attribute__((always_inline)) {
        r1234ze_error e = at != nullptr ? bandOf(s, *at) : s.error;
        if (e == R1234ZE_SUCCESS) {
            const CheckedPointValues<E> values(*at, pair, s);
            e = checkedValues(pair, s, values);
            if (e == R1234ZE_SUCCESS && temperatureAlone) columns[0][i] = values.T;
            else if (e == R1234ZE_SUCCESS)
                for (std::size_t k = 0; k < outputCount; ++k) {
                    int property;
                    std::memcpy(&property, &outputs[k], sizeof property);
                    columns[k][i] = property == R1234ZE_PROP_CONDITION ? coordinateCondition(pair, s, values)
                                                                       : propertyFrom(values, at->p, at->x, property);
                }
        }
        if (e != R1234ZE_SUCCESS)
            for (std::size_t k = 0; k < outputCount; ++k) columns[k][i] = NAN;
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
