#include "screening.h"

#include <cmath>

#include "fluid/R1234ze.h"
#include "searchTiles.h"

namespace r1234ze::internal {

Input kindOf(int property) {
    switch (property) {
    case R1234ZE_PROP_P: return Input::p;
    case R1234ZE_PROP_T: return Input::T;
    case R1234ZE_PROP_H: return Input::h;
    case R1234ZE_PROP_S: return Input::s;
    case R1234ZE_PROP_U: return Input::u;
    case R1234ZE_PROP_X: return Input::x;
    case R1234ZE_PROP_TS: return Input::Ts;
    case R1234ZE_PROP_DTSH: return Input::dTsh;
    default: return Input::v;  // V and RHO
    }
}

r1234ze_error screen(int property, double value, Target& target) {
    if (std::isinf(value)) return R1234ZE_ERROR_OUTSIDE_TABLE;
    target.kind = kindOf(property);
    target.value = value;
    if (property == R1234ZE_PROP_RHO) {
        if (!(value >= 1e-300)) return R1234ZE_ERROR_OUTSIDE_TABLE;
        target.value = 1.0 / value;
    }
    if (target.kind == Input::T && value < Vapora::R1234ze::Tlow) return R1234ZE_ERROR_BELOW_TLOW;
    // To within the verification's tolerance: an edge value read from the cubic evaluation may
    // fall a rounding short of the node it comes from.
    if (!searchTiles().overall(target.kind).holds(target.value, 1e-9 * scaleOf(target.kind, target.value)))
        return R1234ZE_ERROR_OUTSIDE_TABLE;
    return R1234ZE_SUCCESS;
}

}  // namespace r1234ze::internal
