"""Coordinates and byte layout of the property table.

Rows are pressures spaced logarithmically from 20000 Pa to 3310000 Pa. StateGrid columns are
extended qualities x = (h - hsl) / (hsv - hsl); TwoPhaseGrid and ConcentrationGrid columns are
qualities 0 ... 1. Every coordinate is stored as the single-precision rounding of its value.
"""

import math

import numpy as np

ROWS = 872
ROWS_PER_EFOLD = 170.48442177235
P_BEGIN = 20000.0  # Pa, row 0

T_LOW = 168.62  # K, lowest temperature of valid table data
T_HIGH = 420.0  # K, highest temperature of valid table data

STATE_COLUMNS = 277
TWO_PHASE_COLUMNS = 51
SAT_LIQUID_COLUMN = 165  # x = 0
SAT_VAPOUR_COLUMN = 215  # x = 1

STATE_FLOATS = 18
TWO_PHASE_FLOATS = 17
CONCENTRATION_FLOATS = 4
BOUND_FLOATS = 3

# Float indices of a StateGrid node.
P, X, T, TS, V, H, S, DTGLIDE, CP, MU, LAMBDA, CPCV, N_IS, C, DHDP, DHDX, DVDP, DVDX = range(18)

# Float indices of a TwoPhaseGrid node after p and x, in stored order, with the StateGrid float
# each one copies from the saturated-liquid (l) or saturated-vapour (v) column.
SATURATED_FLOATS = (
    ("l", V), ("v", V), ("l", H), ("v", H), ("l", S), ("v", S), ("l", CP), ("v", CP),
    ("l", MU), ("v", MU), ("l", LAMBDA), ("v", LAMBDA), ("l", C), ("v", C),
)
SIGMA = 16

STATE_SHAPE = (ROWS, STATE_COLUMNS, STATE_FLOATS)
TWO_PHASE_SHAPE = (ROWS, TWO_PHASE_COLUMNS, TWO_PHASE_FLOATS)
CONCENTRATION_SHAPE = (ROWS, TWO_PHASE_COLUMNS, CONCENTRATION_FLOATS)
BOUNDS_SHAPE = (ROWS, BOUND_FLOATS)
REGION_SHAPES = (STATE_SHAPE, TWO_PHASE_SHAPE, CONCENTRATION_SHAPE, BOUNDS_SHAPE)
TABLE_BYTES = 4 * sum(math.prod(shape) for shape in REGION_SHAPES)
assert TABLE_BYTES == 21_137_280

FLOAT32_LE = np.dtype("<f4")


def f32(value: float) -> float:
    """The single-precision rounding of value, widened back to double."""
    return float(np.float32(value))


def row_pressure(row: int) -> float:
    """Stored pressure of a row: every computation of the row uses this value."""
    return f32(P_BEGIN * math.exp(row / ROWS_PER_EFOLD))


def state_column_x(column: int) -> float:
    """Decimal extended quality of a StateGrid column: -5.26, -4.26, then -3.26 ... 2.22 by 0.02.

    Built from whole hundredths so that each value is the double nearest its decimal, not an
    accumulated sum.
    """
    if column == 0:
        return -526 / 100
    if column == 1:
        return -426 / 100
    return (2 * column - 330) / 100


def two_phase_column_x(column: int) -> float:
    """Decimal quality of a TwoPhaseGrid or ConcentrationGrid column: 0 ... 1 by 0.02."""
    return 2 * column / 100


STATE_X = np.array([state_column_x(c) for c in range(STATE_COLUMNS)])
TWO_PHASE_X = np.array([two_phase_column_x(c) for c in range(TWO_PHASE_COLUMNS)])
assert STATE_X[SAT_LIQUID_COLUMN] == 0.0 and STATE_X[SAT_VAPOUR_COLUMN] == 1.0


def split_regions(buffer) -> tuple[np.ndarray, ...]:
    """The four regions of a table buffer as read-only float32 arrays, in stored order."""
    flat = np.frombuffer(buffer, dtype=FLOAT32_LE)
    if flat.size * 4 != TABLE_BYTES:
        raise ValueError(f"table holds {flat.size * 4} bytes, expected {TABLE_BYTES}")
    regions, start = [], 0
    for shape in REGION_SHAPES:
        size = math.prod(shape)
        regions.append(flat[start:start + size].reshape(shape))
        start += size
    return tuple(regions)
