/* R1234ze(E) states from any input pair: the C interface for hosts of any language.
 *
 * One call takes two inputs, each a property and its value in SI units, and returns the whole
 * state, or an error code and a state of NaN. Any pair that fixes a state is accepted: every pair
 * of p, T, h, s, v or rho, u and x, and the pairs with the saturation temperature Ts or the
 * superheat dTsh. The answer is verified before it is returned: it reproduces both inputs to
 * 1e-9 relative on the table's interpolant (relative to the larger of |value| and the property's
 * scale: 1e5 J/kg for h and u, 1e3 J/(kg K) for s, 1 for x, 100 K for dTsh).
 *
 * The state is read from the library's property table (872 pressure rows from 20 kPa to 3310 kPa
 * by 277 columns of extended quality x), inside each row's valid band and at or above the lowest
 * valid temperature, 168.62 K. Nothing here throws, allocates, keeps state between calls or needs
 * an initialisation call; every function may be called from any number of threads at once, and
 * none raises a floating-point exception. Integer results are r1234ze_error codes.
 *
 * Units: Pa, K, J/kg, J/(kg K), m3/kg, kg/m3, m/s, Pa s, W/(m K), N/m. */
#ifndef R1234ZE_STATE_H
#define R1234ZE_STATE_H

#include <stddef.h>
#include <stdint.h>

#include "export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Error codes -------------------------------------------------------------------------------
 * R1234ZE_ERRORS(X) lists every code once as X(name, value, text); r1234ze_errstr gives the text. */
#define R1234ZE_ERRORS(X)                                                                          \
    X(R1234ZE_SUCCESS, 0, "success")                                                               \
    X(R1234ZE_ERROR_OUTSIDE_TABLE, 1, "the state lies outside the table")                          \
    X(R1234ZE_ERROR_BELOW_TLOW, 2, "the state lies below the lowest valid temperature")            \
    X(R1234ZE_ERROR_NOT_FIXED, 3, "the input pair does not fix the state")                         \
    X(R1234ZE_ERROR_SEVERAL_STATES, 4, "several states fit the inputs")                            \
    X(R1234ZE_ERROR_NO_STATE, 5, "no state fits the inputs")                                       \
    X(R1234ZE_ERROR_NOT_A_NUMBER, 6, "an input is not a number")                                   \
    X(R1234ZE_ERROR_INVALID_ARGUMENT, 7, "invalid argument: no such property, not an input, or a null pointer")

typedef enum r1234ze_error {
#define R1234ZE_ERROR_ENUM(name, value, text) name = value,
    R1234ZE_ERRORS(R1234ZE_ERROR_ENUM)
#undef R1234ZE_ERROR_ENUM
} r1234ze_error;

/* The text of an error code ("success" for R1234ZE_SUCCESS, "unknown error code" for any other
 * number): a static string, never null. */
R1234ZE_EXPORT(const char*) r1234ze_errstr(int error);

/* ---- Properties --------------------------------------------------------------------------------
 * R1234ZE_PROPERTIES(ITEM) lists every property once as ITEM(suffix, name, unit, meaning): the enum
 * constant is R1234ZE_PROP_<suffix>, the name is the one the string form takes (any letter case;
 * the aliases of r1234ze_property_by_name as well). The first ten are the inputs. */
#define R1234ZE_PROPERTIES(ITEM)                                                                   \
    ITEM(P, "P", "Pa", "pressure")                                                                 \
    ITEM(T, "T", "K", "temperature")                                                               \
    ITEM(H, "H", "J/kg", "specific enthalpy")                                                      \
    ITEM(S, "S", "J/(kg K)", "specific entropy")                                                   \
    ITEM(V, "V", "m3/kg", "specific volume")                                                       \
    ITEM(RHO, "D", "kg/m3", "density")                                                             \
    ITEM(U, "U", "J/kg", "specific internal energy, h - p v")                                      \
    ITEM(X, "Q", "-", "extended quality: vapour fraction in the dome, below 0 liquid, above 1 vapour") \
    ITEM(TS, "TS", "K", "saturation temperature at p")                                             \
    ITEM(DTSH, "DTSH", "K", "superheat T - Ts, negative for subcooled liquid")                     \
    ITEM(CP, "CP", "J/(kg K)", "isobaric specific heat")                                           \
    ITEM(CV, "CV", "J/(kg K)", "isochoric specific heat")                                          \
    ITEM(CPCV, "CPCV", "-", "ratio of specific heats cp/cv")                                       \
    ITEM(C, "C", "m/s", "speed of sound")                                                          \
    ITEM(MU, "MU", "Pa s", "dynamic viscosity")                                                    \
    ITEM(LAMBDA, "L", "W/(m K)", "thermal conductivity")                                           \
    ITEM(PRANDTL, "PR", "-", "Prandtl number")                                                     \
    ITEM(PHASE, "PHASE", "-", "phase: 1 liquid, 2 two-phase, 3 vapour (r1234ze_phase)")            \
    ITEM(CONDITION, "CONDITION", "-", "condition estimate of the solved state")                    \
    ITEM(SIGMA, "SIGMA", "N/m", "surface tension at p")                                            \
    ITEM(RHO_LIQUID, "D_LIQUID", "kg/m3", "density of saturated liquid at p")                      \
    ITEM(V_LIQUID, "V_LIQUID", "m3/kg", "specific volume of saturated liquid at p")                \
    ITEM(H_LIQUID, "H_LIQUID", "J/kg", "enthalpy of saturated liquid at p")                        \
    ITEM(S_LIQUID, "S_LIQUID", "J/(kg K)", "entropy of saturated liquid at p")                     \
    ITEM(U_LIQUID, "U_LIQUID", "J/kg", "internal energy of saturated liquid at p")                 \
    ITEM(CP_LIQUID, "CP_LIQUID", "J/(kg K)", "isobaric specific heat of saturated liquid at p")    \
    ITEM(MU_LIQUID, "MU_LIQUID", "Pa s", "viscosity of saturated liquid at p")                     \
    ITEM(LAMBDA_LIQUID, "L_LIQUID", "W/(m K)", "thermal conductivity of saturated liquid at p")    \
    ITEM(C_LIQUID, "C_LIQUID", "m/s", "speed of sound in saturated liquid at p")                   \
    ITEM(RHO_VAPOUR, "D_VAPOUR", "kg/m3", "density of saturated vapour at p")                      \
    ITEM(V_VAPOUR, "V_VAPOUR", "m3/kg", "specific volume of saturated vapour at p")                \
    ITEM(H_VAPOUR, "H_VAPOUR", "J/kg", "enthalpy of saturated vapour at p")                        \
    ITEM(S_VAPOUR, "S_VAPOUR", "J/(kg K)", "entropy of saturated vapour at p")                     \
    ITEM(U_VAPOUR, "U_VAPOUR", "J/kg", "internal energy of saturated vapour at p")                 \
    ITEM(CP_VAPOUR, "CP_VAPOUR", "J/(kg K)", "isobaric specific heat of saturated vapour at p")    \
    ITEM(MU_VAPOUR, "MU_VAPOUR", "Pa s", "viscosity of saturated vapour at p")                     \
    ITEM(LAMBDA_VAPOUR, "L_VAPOUR", "W/(m K)", "thermal conductivity of saturated vapour at p")    \
    ITEM(C_VAPOUR, "C_VAPOUR", "m/s", "speed of sound in saturated vapour at p")

typedef enum r1234ze_property {
#define R1234ZE_PROPERTY_ENUM(suffix, name, unit, meaning) R1234ZE_PROP_##suffix,
    R1234ZE_PROPERTIES(R1234ZE_PROPERTY_ENUM)
#undef R1234ZE_PROPERTY_ENUM
    R1234ZE_PROPERTY_COUNT
} r1234ze_property;

/* The property of a name, in any letter case: the names of R1234ZE_PROPERTIES and the aliases
 * RHO (density), X (quality), LAMBDA (conductivity), PRANDTL, TSAT (saturation temperature),
 * CP/CV, and _VAPOR for _VAPOUR. R1234ZE_ERROR_INVALID_ARGUMENT for any other text or a null
 * pointer; *property is written only on success. */
R1234ZE_EXPORT(int) r1234ze_property_by_name(const char* name, r1234ze_property* property);

/* The name of a property as R1234ZE_PROPERTIES gives it; null for a number that is no property. */
R1234ZE_EXPORT(const char*) r1234ze_property_name(int property);

/* ---- The state ------------------------------------------------------------------------------ */

typedef enum r1234ze_phase {
    R1234ZE_PHASE_NONE = 0,      /* no state (the call failed) */
    R1234ZE_PHASE_LIQUID = 1,    /* x <= 0, saturated liquid included */
    R1234ZE_PHASE_TWO_PHASE = 2, /* 0 < x < 1 */
    R1234ZE_PHASE_VAPOUR = 3     /* x >= 1, saturated vapour included */
} r1234ze_phase;

/* How the table is read. Cubic is the default. h is in both the enthalpy the extended quality
 * is defined by, hsl(p) + x (hsv(p) - hsl(p)), which (p, h) inverts exactly. */
typedef enum r1234ze_interpolation {
    R1234ZE_CUBIC = 0,   /* cubic in x within each row, then in ln p (the README states the
                            accuracy of both) */
    R1234ZE_BILINEAR = 1 /* the legacy exports' interpolation: at (p, x) and (p, h) every value
                            equals theirs bit for bit, h aside (it equals h_px to single
                            precision) */
} r1234ze_interpolation;

/* Properties of one saturated phase at the state's pressure. */
typedef struct r1234ze_phase_values {
    double rho, v, h, s, u, cp, mu, lambda, c;
} r1234ze_phase_values;

/* One state. Properties the table cannot describe are NaN: cp, cv, cp/cv, c, mu, lambda and the
 * Prandtl number inside the dome (0 < x < 1), where the state is a mixture of the two saturated
 * phases whose own values are in liquid and vapour. After a failed call every member is NaN and
 * phase is R1234ZE_PHASE_NONE.
 *
 * condition: how far the answer can move. The largest relative change of p, or of h relative to
 * the larger of |h| and 1e5 J/kg, per relative change of either input (scaled as the verification
 * scales it), from the derivatives at the state and from how far the states reach that reproduce
 * both inputs to within the table's accuracy where they lie (cubic: a few parts in 1e7 of T, v
 * and s in the fine columns, 3e-3 of v in the coarse liquid columns; bilinear about 1e-4), per
 * that accuracy, or per 1e-4 where it is coarser. For inputs uncertain by d relative, the state
 * lies within about condition * max(d, 1e-4) of the answer. About 1 for a well-posed pair; (T, v)
 * in compressed liquid gives 1e3 to 1e5: there the table's accuracy in v fixes p only to a few
 * percent. */
typedef struct r1234ze_state {
    double p, T, x;
    int32_t phase; /* r1234ze_phase */
    double h, s, v, rho, u;
    double cp, cv, cpcv, c, mu, lambda, prandtl;
    double Ts, dTsh, sigma;
    double condition;
    r1234ze_phase_values liquid, vapour;
} r1234ze_state;

/* ---- Calls ---------------------------------------------------------------------------------- */

/* The state of the inputs (input1, value1) and (input2, value2), in either order, into *state.
 * Returns:
 *   R1234ZE_SUCCESS                 the state, verified;
 *   R1234ZE_ERROR_NOT_A_NUMBER      a value is NaN;
 *   R1234ZE_ERROR_OUTSIDE_TABLE     a value, or the only state that fits, lies outside the table
 *                                   (infinities included);
 *   R1234ZE_ERROR_BELOW_TLOW        the state lies below 168.62 K;
 *   R1234ZE_ERROR_NOT_FIXED         the pair does not fix a state: (p, T) or any pair with dTsh
 *                                   in the dome, the same property twice, (v, rho), (p, Ts), or a
 *                                   pair that fits along a whole stretch of the table within its
 *                                   accuracy ((s, u) in compressed liquid);
 *   R1234ZE_ERROR_SEVERAL_STATES    more than one state in the table fits, for example (s, dTsh)
 *                                   in vapour, where s has a minimum along constant superheat
 *                                   (states the inputs cannot tell apart within the table's
 *                                   accuracy count as one: the answer's condition covers them);
 *   R1234ZE_ERROR_NO_STATE          no state fits both inputs;
 *   R1234ZE_ERROR_INVALID_ARGUMENT  an input is no input property (R1234ZE_PROP_CP, ...), the
 *                                   interpolation is unknown, or state is null.
 * On any error every member of *state is NaN (state null excepted). */
R1234ZE_EXPORT(int) r1234ze_flash(r1234ze_property input1, double value1, r1234ze_property input2,
                                  double value2, r1234ze_interpolation interpolation,
                                  r1234ze_state* state);

/* The same over n pairs of inputs: states[i] from values1[i] and values2[i], and errors[i] its
 * code (errors may be null). Returns R1234ZE_ERROR_INVALID_ARGUMENT, with nothing written, for an
 * invalid argument or a null array when n > 0; otherwise the code of the first failed element, or
 * R1234ZE_SUCCESS when all succeeded. */
R1234ZE_EXPORT(int) r1234ze_flash_states(r1234ze_property input1, const double* values1,
                                         r1234ze_property input2, const double* values2, size_t n,
                                         r1234ze_interpolation interpolation,
                                         r1234ze_state* states, int32_t* errors);

/* The same over n pairs of inputs, writing only the requested properties: columns[k][i] is the
 * property outputs[k] of element i (NaN where element i failed), for k < n_outputs. Each column
 * is an array of n doubles of its own. Returns as r1234ze_flash_states. */
R1234ZE_EXPORT(int) r1234ze_flash_columns(r1234ze_property input1, const double* values1,
                                          r1234ze_property input2, const double* values2, size_t n,
                                          r1234ze_interpolation interpolation, size_t n_outputs,
                                          const r1234ze_property* outputs, double* const* columns,
                                          int32_t* errors);

/* The string form: the property named output at the inputs named name1 and name2, for example
 * r1234ze_props("H", "P", 1e6, "T", 333.15). Names as r1234ze_property_by_name takes them.
 * Cubic interpolation. NaN on any error. */
R1234ZE_EXPORT(double) r1234ze_props(const char* output, const char* name1, double value1,
                                     const char* name2, double value2);

/* The string form with its error code: *value is the property, or NaN on any error (value must
 * not be null). */
R1234ZE_EXPORT(int) r1234ze_props_checked(const char* output, const char* name1, double value1,
                                          const char* name2, double value2,
                                          r1234ze_interpolation interpolation, double* value);

#ifdef __cplusplus
}
#endif

#endif
