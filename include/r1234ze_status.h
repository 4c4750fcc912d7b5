/* Status codes and marker values of the R1234ze property library.
 *
 * Records and flashes write a signed 32-bit status through the caller's pointer. Whatever the
 * status, every output is written. A solver that has no proper answer writes a marker value in
 * place of a coordinate; the status then tells the caller to disregard the record.
 *
 * R1234ZE_STATUS_CODES(X) lists every code once as X(name, value, meaning), for tools that want
 * the meanings as text. */
#ifndef R1234ZE_STATUS_H
#define R1234ZE_STATUS_H

#define R1234ZE_STATUS_CODES(X)                                                                 \
    X(R1234ZE_OK, 0, "in range and not strictly two-phase")                                     \
    X(R1234ZE_NO_RANGE_CHECK, 1, "slope record without range check")                            \
    X(R1234ZE_PRESSURE_OUT_OF_RANGE, 302, "pressure outside the table")                         \
    X(R1234ZE_QUALITY_OUT_OF_BAND, 303, "extended quality outside the valid band, or T below Tlow") \
    X(R1234ZE_TS_ABOVE_RANGE, 304, "saturation temperature above the range")                    \
    X(R1234ZE_LIQUID_SIDE_CASE, 401, "saturated liquid, or two pressures fit a liquid-side quality") \
    X(R1234ZE_SATURATION_CASE, 402, "on the saturation line, or two pressures fit a two-phase quality") \
    X(R1234ZE_VAPOUR_SIDE_CASE, 403, "lowest table pressure, or two pressures fit a vapour-side quality") \
    X(R1234ZE_TOP_OF_TABLE, 404, "at or running into the top of the table")                     \
    X(R1234ZE_UNDETERMINED, 405, "inputs do not determine one state, or a fallback was used")   \
    X(R1234ZE_NOT_CONVERGED, 406, "solver did not converge, or no candidate reproduces the inputs") \
    X(R1234ZE_CONTRADICTION, 407, "inputs contradict each other or lie outside the table")      \
    X(R1234ZE_TWO_PHASE, 501, "in range and two-phase")

enum R1234zeStatus {
#define R1234ZE_STATUS_ENUM(name, value, meaning) name = value,
    R1234ZE_STATUS_CODES(R1234ZE_STATUS_ENUM)
#undef R1234ZE_STATUS_ENUM
};

/* Markers written in place of a coordinate (pressure or quality). */
#define R1234ZE_NO_SOLUTION 777777777.0     /* no candidate pressure reproduces the inputs */
#define R1234ZE_UNDETERMINED_P 999999999.0  /* the inputs do not determine a single pressure */
#define R1234ZE_SIGN_MISMATCH 88888888.0    /* superheat and quality have opposite signs */
#define R1234ZE_PT_CAPPED (-10.0)           /* flash_pT quality: iteration reached its cap */
#define R1234ZE_PT_STALLED 10.0             /* flash_pT quality: stalled outside the dome */

#endif
