// The state of a pair one of whose inputs fixes a line of the table: a pressure or a saturation
// temperature fixes a row (so does Ts = T - dTsh), an extended quality a column. Where the other
// input is monotone along that line, the state is a root of one function of one coordinate: its
// node values along the line bracket it, and a Newton iteration in that coordinate alone, over the
// evaluator's own values and slopes, polishes it.
#ifndef R1234ZE_STATE_LINE_SOLVER_H
#define R1234ZE_STATE_LINE_SOLVER_H

#include "solver.h"

namespace r1234ze::internal {

// True when the line settles the pair: s is then the state (inside the band and at or above the
// lowest valid temperature, polished to the evaluator's rounding), or R1234ZE_ERROR_NOT_FIXED where
// the other input is constant at its value along a stretch of the line. False, with s untouched,
// for any other pair, and wherever the line gives no such answer (the root beyond the band, no
// convergence): the two-dimensional search then decides.
template <class E>
bool solveAlongLine(const Target& a, const Target& b, Solved& s);

// The same for a pressure and another input, from a guess x of the state: for an input that
// rises strictly across the dome (h, s, v, u), Newton's steps from x first, where the input never
// falls along the row (a root they settle on is its one state there); else, or where they do not
// settle, the row's own search. The value of input `alongside` at the state goes into
// alongsideValue.
template <class E>
bool solveAlongRowFrom(double p, const Target& other, double x, Input alongside, Solved& s, double& alongsideValue);

}  // namespace r1234ze::internal

#endif
