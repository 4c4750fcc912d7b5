// R1234ze(E) states from any input pair: the C++ interface.
//
// A thin layer over the C functions of state.h, which hold the contract (inputs, units, errors,
// verification, the state record); nothing here throws or allocates.
//
//     const r1234ze::Result r = r1234ze::flash(r1234ze::Property::p, 1e6, r1234ze::Property::T, 333.15);
//     if (r) use(r.state.h); else report(r1234ze::message(r.error));
#ifndef R1234ZE_STATE_HPP
#define R1234ZE_STATE_HPP

#include <cstdint>
#include <span>

#include "state.h"

namespace r1234ze {

enum class Error : std::int32_t {
    success = R1234ZE_SUCCESS,
    outside_table = R1234ZE_ERROR_OUTSIDE_TABLE,
    below_tlow = R1234ZE_ERROR_BELOW_TLOW,
    not_fixed = R1234ZE_ERROR_NOT_FIXED,
    several_states = R1234ZE_ERROR_SEVERAL_STATES,
    no_state = R1234ZE_ERROR_NO_STATE,
    not_a_number = R1234ZE_ERROR_NOT_A_NUMBER,
    invalid_argument = R1234ZE_ERROR_INVALID_ARGUMENT,
};

// The properties of state.h by their C suffixes (P, T, H, ... as p, T, h, ...).
enum class Property : std::int32_t {
    p = R1234ZE_PROP_P, T = R1234ZE_PROP_T, h = R1234ZE_PROP_H, s = R1234ZE_PROP_S,
    v = R1234ZE_PROP_V, rho = R1234ZE_PROP_RHO, u = R1234ZE_PROP_U, x = R1234ZE_PROP_X,
    Ts = R1234ZE_PROP_TS, dTsh = R1234ZE_PROP_DTSH, cp = R1234ZE_PROP_CP, cv = R1234ZE_PROP_CV,
    cpcv = R1234ZE_PROP_CPCV, c = R1234ZE_PROP_C, mu = R1234ZE_PROP_MU, lambda = R1234ZE_PROP_LAMBDA,
    prandtl = R1234ZE_PROP_PRANDTL, phase = R1234ZE_PROP_PHASE, condition = R1234ZE_PROP_CONDITION,
    sigma = R1234ZE_PROP_SIGMA,
    rho_liquid = R1234ZE_PROP_RHO_LIQUID, v_liquid = R1234ZE_PROP_V_LIQUID, h_liquid = R1234ZE_PROP_H_LIQUID,
    s_liquid = R1234ZE_PROP_S_LIQUID, u_liquid = R1234ZE_PROP_U_LIQUID, cp_liquid = R1234ZE_PROP_CP_LIQUID,
    mu_liquid = R1234ZE_PROP_MU_LIQUID, lambda_liquid = R1234ZE_PROP_LAMBDA_LIQUID, c_liquid = R1234ZE_PROP_C_LIQUID,
    rho_vapour = R1234ZE_PROP_RHO_VAPOUR, v_vapour = R1234ZE_PROP_V_VAPOUR, h_vapour = R1234ZE_PROP_H_VAPOUR,
    s_vapour = R1234ZE_PROP_S_VAPOUR, u_vapour = R1234ZE_PROP_U_VAPOUR, cp_vapour = R1234ZE_PROP_CP_VAPOUR,
    mu_vapour = R1234ZE_PROP_MU_VAPOUR, lambda_vapour = R1234ZE_PROP_LAMBDA_VAPOUR, c_vapour = R1234ZE_PROP_C_VAPOUR,
};

enum class Interpolation : std::int32_t { cubic = R1234ZE_CUBIC, bilinear = R1234ZE_BILINEAR };

using State = r1234ze_state;

struct Result {
    Error error;
    State state;  // every member NaN unless error is Error::success
    explicit operator bool() const noexcept { return error == Error::success; }
};

inline const char* message(Error e) noexcept { return r1234ze_errstr(static_cast<int>(e)); }

namespace detail {
inline r1234ze_property c(Property k) noexcept { return static_cast<r1234ze_property>(k); }
inline r1234ze_interpolation c(Interpolation i) noexcept { return static_cast<r1234ze_interpolation>(i); }
static_assert(sizeof(Error) == sizeof(std::int32_t) && sizeof(Property) == sizeof(r1234ze_property));
}  // namespace detail

// The state of two inputs.
inline Result flash(Property input1, double value1, Property input2, double value2,
                    Interpolation interpolation = Interpolation::cubic) noexcept {
    Result r;
    r.error = static_cast<Error>(r1234ze_flash(detail::c(input1), value1, detail::c(input2), value2,
                                               detail::c(interpolation), &r.state));
    return r;
}

// The states of values1[i] and values2[i] into states[i], their errors into errors[i] (errors
// may be empty). All spans as long as values1; the first failure's error, or success.
inline Error flash(Property input1, std::span<const double> values1, Property input2,
                   std::span<const double> values2, std::span<State> states, std::span<Error> errors = {},
                   Interpolation interpolation = Interpolation::cubic) noexcept {
    const std::size_t n = values1.size();
    if (values2.size() != n || states.size() != n || (!errors.empty() && errors.size() != n))
        return Error::invalid_argument;
    return static_cast<Error>(r1234ze_flash_states(
        detail::c(input1), values1.data(), detail::c(input2), values2.data(), n, detail::c(interpolation),
        states.data(), errors.empty() ? nullptr : reinterpret_cast<std::int32_t*>(errors.data())));
}

// Only the requested properties: columns[k][i] is property outputs[k] of element i, NaN where
// it failed. Every column as long as values1, one column per output.
inline Error flash(Property input1, std::span<const double> values1, Property input2,
                   std::span<const double> values2, std::span<const Property> outputs,
                   std::span<double* const> columns, std::span<Error> errors = {},
                   Interpolation interpolation = Interpolation::cubic) noexcept {
    const std::size_t n = values1.size();
    if (values2.size() != n || outputs.size() != columns.size() || (!errors.empty() && errors.size() != n))
        return Error::invalid_argument;
    return static_cast<Error>(r1234ze_flash_columns(
        detail::c(input1), values1.data(), detail::c(input2), values2.data(), n, detail::c(interpolation),
        outputs.size(), reinterpret_cast<const r1234ze_property*>(outputs.data()), columns.data(),
        errors.empty() ? nullptr : reinterpret_cast<std::int32_t*>(errors.data())));
}

// The string form: props("H", "P", 1e6, "T", 333.15); NaN on any error.
inline double props(const char* output, const char* name1, double value1, const char* name2, double value2) noexcept {
    return r1234ze_props(output, name1, value1, name2, value2);
}

}  // namespace r1234ze

#endif
