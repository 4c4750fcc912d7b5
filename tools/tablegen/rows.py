"""Node values of one table row, before the finite-difference derivative floats.

Along a row h = hsl + x (hsv - hsl). Nodes with 0 <= x <= 1 are two-phase mixtures; the others
come from the equation of state at (p, h) inside the row's band and are continued linearly in x
outside it.

The band reaches one node beyond the range of the equation of state on either side: from the
first subcooled node out of range up to the first superheated node hotter than Thigh. A
subcooled state is in range when it is no colder than Tlow (the triple point) and no denser than
the saturated liquid there. At higher pressures the compressed liquid reaches that density a
little above Tlow, which lifts the lower bound by one node in some rows.

A lowest band node colder than Tlow holds no valid state of its own: only the part of its cell
from the state at Tlow to the next node is valid. Its values continue the chord from the state
at Tlow to the next node, so that interpolation in that part meets the equation of state at both
ends, rather than values of the equation of state and transport models far below their range
(tens of kelvin in the coarse columns). The nodes below it continue the equation of state's
values at the band edge, as they would without the chord: solvers that search through them (the
(v, s) flash in the liquid) lose states when they continue the chord instead.
"""

from dataclasses import dataclass

import numpy as np

import eos
from grid import (
    C, CP, CPCV, DHDX, DTGLIDE, H, LAMBDA, MU, N_IS, P, S, SAT_LIQUID_COLUMN, SAT_VAPOUR_COLUMN,
    STATE_COLUMNS, STATE_FLOATS, STATE_X, T, T_HIGH, T_LOW, TS, V, X, row_pressure,
)

# Floats continued linearly in x outside the band; the others are constant along the row, or
# (h) exactly linear already. Subcooled n_is is held at its saturated-liquid value instead.
CONTINUED_FLOATS = [T, V, S, CP, MU, LAMBDA, CPCV, C]


@dataclass
class Row:
    nodes: np.ndarray  # STATE_COLUMNS x STATE_FLOATS doubles; derivative floats left 0
    lowest: int  # column of the lowest valid x
    highest: int  # column of the highest valid x
    sigma: float


def _node(p, x, Ts, dhdx, h, T_node, v, s, cp, mu, conductivity, cpcv, n_is, c) -> np.ndarray:
    node = np.zeros(STATE_FLOATS)
    node[[P, X, T, TS, V, H, S, DTGLIDE, CP, MU, LAMBDA, CPCV, N_IS, C, DHDX]] = (
        p, x, T_node, Ts, v, h, s, 0.0, cp, mu, conductivity, cpcv, n_is, c, dhdx)
    return node


def _single_phase_node(p, x, Ts, dhdx, h, state: eos.PhaseState, n_is) -> np.ndarray:
    return _node(p, x, Ts, dhdx, h, state.T, state.v, state.s, state.cp, state.mu,
                 state.conductivity, state.cpcv, n_is, state.c)


def _two_phase_node(p, x, Ts, dhdx, h, liquid: eos.PhaseState, vapour: eos.PhaseState,
                    n_is_liquid, n_is_vapour) -> np.ndarray:
    def blend(a, b):
        return (1.0 - x) * a + x * b

    return _node(p, x, Ts, dhdx, h, Ts, blend(liquid.v, vapour.v), blend(liquid.s, vapour.s),
                 blend(liquid.cp, vapour.cp), blend(liquid.mu, vapour.mu),
                 blend(liquid.conductivity, vapour.conductivity),
                 blend(liquid.cpcv, vapour.cpcv), blend(n_is_liquid, n_is_vapour),
                 blend(liquid.c, vapour.c))


def in_range(state: eos.PhaseState, rho_max: float) -> bool:
    """Whether a subcooled state lies in the range of the equation of state."""
    return state.T >= T_LOW and 1.0 / state.v <= rho_max


def lowest_valid_column(in_range_by_column: dict[int, bool]) -> int:
    """The node just below the first node, in increasing x, in the equation of state's range,
    or column 0 if column 0 already is.

    in_range_by_column covers the subcooled columns from the saturated liquid down to the first
    one out of range (or down to column 0); range is monotone in x along a row.
    """
    column = SAT_LIQUID_COLUMN - 1
    while column > 0 and in_range_by_column[column]:
        column -= 1
    return column


def highest_valid_column(temperatures: dict[int, float]) -> int:
    """The first node, in increasing x, hotter than Thigh, or the last column if none is."""
    column = SAT_VAPOUR_COLUMN + 1
    while column < STATE_COLUMNS - 1 and temperatures[column] <= T_HIGH:
        column += 1
    return column


def continue_from_lowest_valid_temperature(nodes: np.ndarray, lowest: int, anchor: eos.PhaseState,
                                           x_anchor: float) -> None:
    """Set the continued floats of node lowest on the line through the state at Tlow (anchor, at
    x_anchor) and node lowest + 1."""
    at_anchor = np.array([anchor.T, anchor.v, anchor.s, anchor.cp, anchor.mu, anchor.conductivity,
                          anchor.cpcv, anchor.c])
    next_in = lowest + 1
    slope = (nodes[next_in, CONTINUED_FLOATS] - at_anchor) / (STATE_X[next_in] - x_anchor)
    nodes[lowest, CONTINUED_FLOATS] = at_anchor + (STATE_X[lowest] - x_anchor) * slope


def continue_linearly(nodes: np.ndarray, lowest: int, highest: int) -> None:
    """Fill the nodes outside [lowest, highest] from the two nearest band nodes of the row."""
    x = STATE_X
    for outside, near, next_in in ((range(lowest), lowest, lowest + 1),
                                   (range(highest + 1, STATE_COLUMNS), highest, highest - 1)):
        slope = (nodes[next_in, CONTINUED_FLOATS] - nodes[near, CONTINUED_FLOATS]) / (x[next_in] - x[near])
        for column in outside:
            nodes[column, CONTINUED_FLOATS] = nodes[near, CONTINUED_FLOATS] + (x[column] - x[near]) * slope
    # n_is continues on the superheated side only: subcooled nodes keep the saturated value.
    n_is_slope = (nodes[highest, N_IS] - nodes[highest - 1, N_IS]) / (x[highest] - x[highest - 1])
    for column in range(highest + 1, STATE_COLUMNS):
        nodes[column, N_IS] = nodes[highest, N_IS] + (x[column] - x[highest]) * n_is_slope


def compute_row(row: int) -> Row:
    """All node values of a row except the derivative floats, with the row's band and sigma."""
    state = eos.new_state()
    p = row_pressure(row)
    sat = eos.saturation(state, p)
    liquid, vapour = sat.liquid, sat.vapour
    dhdx = vapour.h - liquid.h
    n_is_liquid = liquid.isentropic_exponent(p)
    n_is_vapour = vapour.isentropic_exponent(p)

    nodes = np.zeros((STATE_COLUMNS, STATE_FLOATS))
    enthalpy = liquid.h + STATE_X * dhdx

    for column in range(SAT_LIQUID_COLUMN, SAT_VAPOUR_COLUMN + 1):
        nodes[column] = _two_phase_node(p, STATE_X[column], sat.T, dhdx, enthalpy[column],
                                        liquid, vapour, n_is_liquid, n_is_vapour)

    # Subcooled side: walk down from the saturated liquid to the first node out of range.
    rho_max = eos.saturated_liquid_density(state, T_LOW)
    subcooled_in_range = {}
    guess = liquid
    for column in range(SAT_LIQUID_COLUMN - 1, -1, -1):
        guess_T = guess.T + (enthalpy[column] - guess.h) / guess.cp
        guess = eos.state_ph(state, p, enthalpy[column], eos.LIQUID, guess_T)
        nodes[column] = _single_phase_node(p, STATE_X[column], sat.T, dhdx, enthalpy[column],
                                           guess, n_is_liquid)
        subcooled_in_range[column] = in_range(guess, rho_max)
        if not subcooled_in_range[column]:
            break

    # Superheated side: walk up from the saturated vapour until a node is hotter than Thigh.
    temperatures = {}
    guess = vapour
    for column in range(SAT_VAPOUR_COLUMN + 1, STATE_COLUMNS):
        guess_T = guess.T + (enthalpy[column] - guess.h) / guess.cp
        guess = eos.state_ph(state, p, enthalpy[column], eos.GAS, guess_T)
        nodes[column] = _single_phase_node(p, STATE_X[column], sat.T, dhdx, enthalpy[column],
                                           guess, guess.isentropic_exponent(p))
        temperatures[column] = guess.T
        if guess.T > T_HIGH:
            break

    lowest = lowest_valid_column(subcooled_in_range)
    highest = highest_valid_column(temperatures)
    continue_linearly(nodes, lowest, highest)
    if nodes[lowest, T] < T_LOW:
        anchor = eos.state_pT(state, p, T_LOW, eos.LIQUID)
        continue_from_lowest_valid_temperature(nodes, lowest, anchor, (anchor.h - liquid.h) / dhdx)
    # Constant floats and the exact enthalpy line hold outside the band too.
    nodes[:, P] = p
    nodes[:, X] = STATE_X
    nodes[:, TS] = sat.T
    nodes[:, H] = enthalpy
    nodes[:, DHDX] = dhdx
    nodes[:SAT_LIQUID_COLUMN, N_IS] = n_is_liquid
    return Row(nodes=nodes, lowest=lowest, highest=highest, sigma=eos.surface_tension(sat.T))
