"""Assembly of computed rows into the four table regions, and their byte image."""

import numpy as np

from grid import (
    BOUNDS_SHAPE, CONCENTRATION_SHAPE, DHDP, DVDP, DVDX, FLOAT32_LE, H, P, ROWS,
    SAT_LIQUID_COLUMN, SAT_VAPOUR_COLUMN, SATURATED_FLOATS, SIGMA, STATE_X, TWO_PHASE_SHAPE,
    TWO_PHASE_X, V, row_pressure,
)
from rows import Row


def pressure_derivative(values: np.ndarray, pressures: np.ndarray) -> np.ndarray:
    """d/dp along each column over consecutive rows: forward differences, backward on the last.

    values is rows x columns for consecutive rows; pressures are their stored row pressures.
    """
    forward = np.diff(values, axis=0) / np.diff(pressures)[:, None]
    return np.concatenate([forward, forward[-1:]], axis=0)


def quality_derivative(values: np.ndarray) -> np.ndarray:
    """d/dx along each row: central differences over the two neighbouring columns, one-sided at
    the first and last column. The x spacing is that of the decimal coordinates (the coarse and
    fine regions differ)."""
    x = STATE_X
    result = np.empty_like(values)
    result[..., 1:-1] = (values[..., 2:] - values[..., :-2]) / (x[2:] - x[:-2])
    result[..., 0] = (values[..., 1] - values[..., 0]) / (x[1] - x[0])
    result[..., -1] = (values[..., -1] - values[..., -2]) / (x[-1] - x[-2])
    return result


def fill_derivatives(state: np.ndarray, pressures: np.ndarray) -> None:
    """Set dhdp, dvdp and dvdx of consecutive rows from the double values of h and v.

    Differences of the double node values, not of their single-precision roundings: h and v
    change little from one row or column to the next, so rounding first would leave only five
    or six good digits in the differences.
    """
    h = state[:, :, H]
    v = state[:, :, V]
    state[:, :, DHDP] = pressure_derivative(h, pressures)
    state[:, :, DVDP] = pressure_derivative(v, pressures)
    state[:, :, DVDX] = quality_derivative(v)


def saturated_row(state_row: np.ndarray, sigma: float) -> np.ndarray:
    """One TwoPhaseGrid row: the saturated floats of the StateGrid row, the same in all columns."""
    columns = np.zeros(TWO_PHASE_SHAPE[1:])
    columns[:, 0] = state_row[0, P]
    columns[:, 1] = TWO_PHASE_X
    sides = {"l": SAT_LIQUID_COLUMN, "v": SAT_VAPOUR_COLUMN}
    for k, (side, source) in enumerate(SATURATED_FLOATS, start=2):
        columns[:, k] = state_row[sides[side], source]
    columns[:, SIGMA] = sigma
    return columns


def concentration_row(pressure: float) -> np.ndarray:
    """One ConcentrationGrid row: a pure fluid has concentration 1 in both phases."""
    columns = np.ones(CONCENTRATION_SHAPE[1:])
    columns[:, 0] = pressure
    columns[:, 1] = TWO_PHASE_X
    return columns


def bounds_row(pressure: float, row: Row) -> np.ndarray:
    return np.array([pressure, STATE_X[row.lowest], STATE_X[row.highest]])


def assemble(first_row: int, computed: list[Row]) -> tuple[np.ndarray, ...]:
    """The four regions (as float32 arrays) for consecutive rows starting at first_row.

    The derivative floats of the last row given use the backward difference, so the slice is
    exact for its rows only where the next row is included or the last row is the table's last.
    """
    pressures = np.array([row_pressure(first_row + i) for i in range(len(computed))])
    state = np.stack([row.nodes for row in computed])
    fill_derivatives(state, pressures)
    state = state.astype(np.float32)
    two_phase = np.stack([saturated_row(state[i].astype(np.float64), row.sigma)
                          for i, row in enumerate(computed)])
    concentration = np.stack([concentration_row(p) for p in pressures])
    bounds = np.stack([bounds_row(p, row) for p, row in zip(pressures, computed)])
    return state, two_phase.astype(np.float32), concentration.astype(np.float32), bounds.astype(np.float32)


def to_bytes(regions: tuple[np.ndarray, ...]) -> bytes:
    """The table image: the four regions end to end, little-endian float32, row-major."""
    state, two_phase, concentration, bounds = regions
    assert state.shape[0] == ROWS and two_phase.shape == TWO_PHASE_SHAPE
    assert concentration.shape == CONCENTRATION_SHAPE and bounds.shape == BOUNDS_SHAPE
    return b"".join(np.ascontiguousarray(r, dtype=FLOAT32_LE).tobytes() for r in regions)
