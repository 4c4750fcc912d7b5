// One state from two inputs: the inputs screened, solved on the chosen interpolation, read into
// the record and verified against both inputs.
#ifndef R1234ZE_STATE_FLASH_H
#define R1234ZE_STATE_FLASH_H

#include <cstddef>

#include "r1234ze/state.h"

namespace r1234ze::internal {

// Numbers as a host passed them: a property or an interpolation need not be one. On any error
// every member of the record is NaN.
r1234ze_error flash(int input1, double value1, int input2, double value2, int interpolation, r1234ze_state& state);

// The same state's properties outputs[0 ... n - 1] (which must be properties) into
// columns[0 ... n - 1][index], exactly as flash gives them, reading only what they need; NaN on
// any error. The state is solved once, whatever n.
r1234ze_error flashProperties(int input1, double value1, int input2, double value2, int interpolation, std::size_t n,
                              const r1234ze_property* outputs, double* const* columns, std::size_t index);

}  // namespace r1234ze::internal

#endif
