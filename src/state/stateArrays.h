// The state functions over arrays: each element exactly as a single call gives it. For pairs
// read at their coordinates, (p, x) and (p, h), the loop asks for the table rows of states
// further ahead and for their cells a little later, so that the cache misses of many states
// overlap instead of following one another.
#ifndef R1234ZE_STATE_STATE_ARRAYS_H
#define R1234ZE_STATE_STATE_ARRAYS_H

#include <cstddef>
#include <cstdint>

#include "r1234ze/state.h"

namespace r1234ze::internal {

// Arguments already checked: inputs are input properties, the interpolation is one, arrays
// are there for n elements, outputs are properties. Returns the first element's error that is
// not success, or success.
r1234ze_error flashStates(int input1, const double* values1, int input2, const double* values2, std::size_t n,
                          int interpolation, r1234ze_state* states, std::int32_t* errors);
r1234ze_error flashColumns(int input1, const double* values1, int input2, const double* values2, std::size_t n,
                           int interpolation, std::size_t outputCount, const r1234ze_property* outputs,
                           double* const* columns, std::int32_t* errors);

}  // namespace r1234ze::internal

#endif
