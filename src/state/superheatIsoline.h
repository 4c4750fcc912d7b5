// A superheat pair's roots along the superheat's isoline, followed in ln p.
//
// Outside the dome the superheat T - Ts rises strictly with x along a row (T does, Ts is the
// row's own), so every pressure holds one state of a given superheat, which Newton's steps in x
// find from the last pressure's state, its x moved along the isoline's tangent. Along that
// isoline the other input is a function of ln p alone, with the slope the two inputs' slopes
// give: a sign change between two rows is closed by Newton's steps in ln p, bisected where they
// would leave the bracket. The rows that a superheat pair's cells leave no root on (the coarse
// liquid next to the top rows) are searched so, each row's state a step or two from the last
// one's, where a search along another input's rows solves each row afresh.
#ifndef R1234ZE_STATE_SUPERHEAT_ISOLINE_H
#define R1234ZE_STATE_SUPERHEAT_ISOLINE_H

#include "solver.h"

namespace r1234ze::internal {

// Whether the pair is the superheat and one of h, s, v, u.
bool alongTheSuperheat(const Target& a, const Target& b);

// The roots of such a pair between rows firstRow and lastRow: the isoline's valid states on the
// rows a search along the rows samples, the other input's residual on each, and each sign change
// closed. Up to capacity roots into p and x; their number, or capacity + 1 where there are more,
// or -1 for any other pair and where no sign change turns up (the search along the rows then
// decides, as for any pair).
template <class E>
int rootsAlongSuperheat(const Target& a, const Target& b, double* p, double* x, int capacity, int firstRow, int lastRow);

}  // namespace r1234ze::internal

#endif
