// The inputs as a host passes them, turned into the solver's targets: which property is an
// input, and which values the table can hold at all.
#ifndef R1234ZE_STATE_SCREENING_H
#define R1234ZE_STATE_SCREENING_H

#include "r1234ze/state.h"
#include "solver.h"

namespace r1234ze::internal {

inline bool isInput(int property) { return property >= R1234ZE_PROP_P && property <= R1234ZE_PROP_DTSH; }

// The solver's input for an input property; density enters as the specific volume.
Input kindOf(int property);

// The target of a finite input, or why the table cannot hold it: OUTSIDE_TABLE beyond the
// range of the property over the whole table, BELOW_TLOW for a temperature under Tlow.
r1234ze_error screen(int property, double value, Target& target);

}  // namespace r1234ze::internal

#endif
