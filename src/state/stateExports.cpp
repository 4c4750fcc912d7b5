// The C functions of the modern interface. Enumerations arrive as whatever number a host
// passed, so they are read as plain ints before anything looks at them. Every function that
// solves runs with floating-point exceptions masked and the host's environment restored: the
// solver's cell polynomials divide by a target's scale, which finite inputs can make zero or
// tiny, so no check of the inputs can keep a trap from a host that unmasks them.
#include <cmath>
#include <cstring>

#include "flash.h"
#include "guard/floatingPointGuard.h"
#include "stateArrays.h"
#include "r1234ze/state.h"
#include "stateRecord.h"

namespace {

using r1234ze::internal::flash;
using r1234ze::internal::propertyOf;

// Copies the enumeration's bytes instead of loading it as an enumeration, so a number outside the
// enumerators reaches the range checks below unchanged.
template <class Enum>
int numberOf(const Enum& e) {
    // The copy reads sizeof(int) bytes from e; from a narrower enumeration it would run past the
    // object.
    static_assert(sizeof(Enum) == sizeof(int));
    int n;
    std::memcpy(&n, &e, sizeof n);
    return n;
}

// Relies on the enumerators' order: a property inserted between P and DTSH becomes an accepted
// input without any change here.
bool isInput(int property) { return property >= R1234ZE_PROP_P && property <= R1234ZE_PROP_DTSH; }
bool isProperty(int property) { return property >= 0 && property < R1234ZE_PROPERTY_COUNT; }
bool isInterpolation(int i) { return i == R1234ZE_CUBIC || i == R1234ZE_BILINEAR; }

// Null input arrays pass only when n is 0, since no element is then read. The array code repeats
// none of these checks, so they have to come before it.
bool validArrays(int input1, const double* values1, int input2, const double* values2, size_t n, int interpolation) {
    return isInput(input1) && isInput(input2) && isInterpolation(interpolation) &&
           (n == 0 || (values1 != nullptr && values2 != nullptr));
}

}  // namespace

extern "C" {

R1234ZE_EXPORT(int) r1234ze_flash(r1234ze_property input1, double value1, r1234ze_property input2, double value2,
                                  r1234ze_interpolation interpolation, r1234ze_state* state) {
    if (state == nullptr) return R1234ZE_ERROR_INVALID_ARGUMENT;
    // Lives until the return value has been computed, so the whole solve runs inside it.
    Vapora::guard::Scope scope(Vapora::guard::alwaysMasked, value1, value2);
    return flash(numberOf(input1), value1, numberOf(input2), value2, numberOf(interpolation), *state);
}

R1234ZE_EXPORT(int) r1234ze_flash_states(r1234ze_property input1, const double* values1, r1234ze_property input2,
                                         const double* values2, size_t n, r1234ze_interpolation interpolation,
                                         r1234ze_state* states, int32_t* errors) {
    const int a = numberOf(input1), b = numberOf(input2), method = numberOf(interpolation);
    // errors is left out of the check because it is optional: the loops test it for null before
    // each write.
    if (!validArrays(a, values1, b, values2, n, method) || (n > 0 && states == nullptr))
        return R1234ZE_ERROR_INVALID_ARGUMENT;
    Vapora::guard::Scope scope(Vapora::guard::alwaysMasked);
    // A failed element does not stop the loop. If three elements give success, BELOW_TLOW and
    // OUTSIDE_TABLE, all three are processed and BELOW_TLOW, the first failure, is returned.
    return r1234ze::internal::flashStates(a, values1, b, values2, n, method, states, errors);
}

R1234ZE_EXPORT(int) r1234ze_flash_columns(r1234ze_property input1, const double* values1, r1234ze_property input2,
                                          const double* values2, size_t n, r1234ze_interpolation interpolation,
                                          size_t n_outputs, const r1234ze_property* outputs, double* const* columns,
                                          int32_t* errors) {
    const int a = numberOf(input1), b = numberOf(input2), method = numberOf(interpolation);
    if (!validArrays(a, values1, b, values2, n, method)) return R1234ZE_ERROR_INVALID_ARGUMENT;
    // With no outputs both pointers may be null; the states are still solved, for errors and the
    // returned code.
    if (n_outputs > 0 && (outputs == nullptr || columns == nullptr)) return R1234ZE_ERROR_INVALID_ARGUMENT;
    // Every output is checked before anything is solved, so a bad one leaves all columns
    // untouched. With n = 0 a column may be null, but its property number must still be valid.
    for (size_t k = 0; k < n_outputs; ++k)
        if (!isProperty(numberOf(outputs[k])) || (n > 0 && columns[k] == nullptr)) return R1234ZE_ERROR_INVALID_ARGUMENT;
    Vapora::guard::Scope scope(Vapora::guard::alwaysMasked);
    return r1234ze::internal::flashColumns(a, values1, b, values2, n, method, n_outputs, outputs, columns, errors);
}

R1234ZE_EXPORT(int) r1234ze_props_checked(const char* output, const char* name1, double value1, const char* name2,
                                          double value2, r1234ze_interpolation interpolation, double* value) {
    // Past this check NaN is stored first, so an unknown name or a failed solve leaves NaN in
    // *value.
    if (value == nullptr) return R1234ZE_ERROR_INVALID_ARGUMENT;
    *value = NAN;
    r1234ze_property out, a, b;
    if (r1234ze_property_by_name(output, &out) != R1234ZE_SUCCESS || r1234ze_property_by_name(name1, &a) != R1234ZE_SUCCESS ||
        r1234ze_property_by_name(name2, &b) != R1234ZE_SUCCESS)
        return R1234ZE_ERROR_INVALID_ARGUMENT;
    r1234ze_state state;
    Vapora::guard::Scope scope(Vapora::guard::alwaysMasked, value1, value2);
    const int e = flash(numberOf(a), value1, numberOf(b), value2, numberOf(interpolation), state);
    // The state is read only after success; otherwise the NaN stored at the start stays.
    if (e == R1234ZE_SUCCESS) *value = propertyOf(state, numberOf(out));
    return e;
}

// The error code is dropped, so NaN is the only sign of failure. value needs no initializer: its
// address is not null, so the checked call assigns it on every path.
R1234ZE_EXPORT(double) r1234ze_props(const char* output, const char* name1, double value1, const char* name2, double value2) {
    double value;
    r1234ze_props_checked(output, name1, value1, name2, value2, R1234ZE_CUBIC, &value);
    return value;
}

}
