// How closely the table's interpolants follow the reference equation of state, per input and
// region, relative to each input's scale (scaleOf). The largest errors over the reference
// fixture's states (tests/data/reference_states.csv) at their (p, h), rounded up: the fine
// columns (dome, vapour and the top rows), their compressed liquid, and the coarse liquid columns
// below x = -3.26, spaced 1 apart. p and h are the table's own coordinates (h through the saturated
// enthalpies), exact but for rounding.
//
// The solver takes states that reproduce both inputs to within these as ones the inputs cannot
// tell apart, and their reach as part of the condition.
#ifndef R1234ZE_STATE_TABLE_ACCURACY_H
#define R1234ZE_STATE_TABLE_ACCURACY_H

#include <type_traits>

#include "cubicEvaluator.h"
#include "inputs.h"
#include "table/TableGrid.h"

namespace r1234ze::internal {

struct InputAccuracy {
    double fine, liquid, coarse;  // the fine columns, their compressed liquid (x < 0) apart
};

// Indexed by Input: p, T, h, s, v, u, x, Ts, dTsh.
inline constexpr InputAccuracy cubicAccuracy[inputCount] = {
    {1e-15, 1e-15, 1e-15}, {2e-7, 2e-7, 3e-4}, {1e-8, 1e-8, 1e-8}, {3e-7, 1.5e-7, 1.5e-3}, {1e-6, 1e-6, 3e-3},
    {5e-8, 2e-8, 6e-5},    {1e-6, 1e-6, 1e-6}, {1e-7, 1e-7, 1e-7}, {1e-6, 6e-7, 3e-4},
};
// The bilinear liquid as the rest of its fine columns: its roots ripple there by about its
// accuracy, and finer figures would split runs of them into several states.
inline constexpr InputAccuracy bilinearAccuracy[inputCount] = {
    {1e-15, 1e-15, 1e-15}, {5e-5, 5e-5, 1.5e-3}, {1e-8, 1e-8, 1e-8},     {1e-4, 1e-4, 2e-2}, {1.5e-4, 1.5e-4, 3e-3},
    {5e-6, 5e-6, 1e-4},    {1.5e-4, 1.5e-4, 1.5e-4}, {1e-6, 1e-6, 1e-6}, {1e-4, 1e-4, 3e-3},
};

// How far the cubic interpolant strays from the bilinear one inside a vapour cell (x >= 1),
// relative to each input's scale: the largest difference over 5 x 5 points of every cell (9.4e-5,
// the superheat in the cells next to the saturated vapour on the lowest row), rounded up.
inline constexpr double cubicOffBilinear = 1e-4;

// The slack of an input's value in the superheat pairs' window of rows to search where their cells
// left no root: twice the largest difference between the cubic and the bilinear values at the same
// (p, x), relative to the input's scale, over 5 x 5 points of every cell at or above Tlow (T 1.2e-3,
// s 1.1e-2, v 2.7e-3, u 2.3e-4, the superheat 2.3e-3). h differs by up to 2.4e-4, yet keeps the
// 4e-8 of its accuracy: its window holds the cubic states through the tiles' ranges, which span
// whole cells, not through its slack.
inline double superheatWindowSlack(Input kind, double value) {
    // Indexed by Input: p, T, h, s, v, u, x, Ts, dTsh.
    constexpr double slack[inputCount] = {0.0, 2.4e-3, 4e-8, 2.2e-2, 5.4e-3, 4.6e-4, 0.0, 0.0, 4.6e-3};
    return slack[int(kind)] * scaleOf(kind, value);
}

// The accuracy of an input at extended quality x on evaluator E.
template <class E>
double accuracyOf(Input kind, double x) {
    const InputAccuracy& a = (std::is_same_v<E, CubicEvaluator> ? cubicAccuracy : bilinearAccuracy)[int(kind)];
    return x < Vapora::grid::qbegin ? a.coarse : x < 0.0 ? a.liquid : a.fine;
}

}  // namespace r1234ze::internal

#endif
