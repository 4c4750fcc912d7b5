// Where a wet state can fit two inputs, from the saturated values alone.
#ifndef R1234ZE_STATE_WET_ROWS_H
#define R1234ZE_STATE_WET_ROWS_H

#include "solver.h"

namespace r1234ze::internal {

// The cell rows firstRow ... lastRow outside which no state with 0 <= x <= 1 fits both inputs
// (T, h, s, v or u) on either evaluator; false where no cell row can hold one.
//
// In the two-phase columns every node holds its row's saturated liquid and vapour values mixed by
// its x (to single-precision rounding) and T holds Ts, and both evaluators are linear in x there.
// So a wet state's inputs are the saturated lines' mixtures at its pressure, by one x, and T is
// Ts(p) whatever x is. The lines are read every sixth row, once for all states; between two such
// rows the evaluators' values (cubic or linear in ln p over smooth lines) lie within the chord's
// range widened by the curvature the neighbouring rows show.
bool wetStateRows(const Target& a, const Target& b, int& firstRow, int& lastRow);

}  // namespace r1234ze::internal

#endif
