"""Reference states for the accuracy tests: random off-node states of the equation of state
across every region of the table, written as CSV to tests/data/reference_states.csv.

Each state is drawn from one of several strata (subcooled liquid in the fine and in the coarse
columns, near either saturation line, two-phase, superheated vapour, the top rows) with a fixed
seed, so the same CoolProp gives the same file. Pressures and enthalpies are rounded to the
digits written before anything is computed from them, so the file states exactly the inputs its
reference values belong to. Only valid states are kept: inside the table's pressure range and
its rows' quality band, and between the lowest and highest valid temperature.

Every row carries one exclusive region label, tested in this order:
  coarse        x below -3.26 (the coarse liquid columns)
  top           p above 3.0 MPa
  two-phase     0 <= x <= 1
  near-liquid   subcooled, within 2 K of saturation
  near-vapour   superheated, within 2 K of saturation
  liquid        other subcooled states
  vapour        other superheated states
Two-phase states have no cp, cv, speed of sound or transport properties: those are empty.
"""

import math
import random
from dataclasses import dataclass

import numpy as np

import eos
import grid

SEED = 20260613
TOP_PRESSURE = 3.0e6  # Pa, lower limit of the top-rows stratum and region
NEAR_SATURATION = 2.0  # K

# Stratum, number of states drawn from it.
STRATA = (
    ("liquid", 600),
    ("near-liquid", 450),
    ("two-phase", 450),
    ("near-vapour", 450),
    ("vapour", 600),
    ("coarse", 250),
    ("top", 300),
)

# Column, format. Ten significant digits resolve 1e-7 K and 1e-9 relative; transport and the
# other properties the table holds to a few parts in 1e5 need eight.
COLUMNS = (
    ("region", "{}"), ("p", "{:.10g}"), ("h", "{:.10g}"), ("x", "{:.12g}"), ("T", "{:.10g}"),
    ("Ts", "{:.10g}"), ("v", "{:.10g}"), ("s", "{:.10g}"), ("cp", "{:.8g}"), ("cv", "{:.8g}"),
    ("c", "{:.8g}"), ("mu", "{:.8g}"), ("lambda", "{:.8g}"),
)
DIGITS = 10


def rounded(value: float) -> float:
    return float(f"{value:.{DIGITS}g}")


class Band:
    """The table's valid quality band at a pressure, as the library interpolates it."""

    def __init__(self, table: bytes):
        state, _, _, bounds = grid.split_regions(table)
        self.pressures = state[:, 0, grid.P].astype(np.float64)
        self.bounds = bounds.astype(np.float64)

    def at(self, p: float) -> tuple[float, float]:
        row = min(int((math.log(p) - math.log(grid.P_BEGIN)) * grid.ROWS_PER_EFOLD), grid.ROWS - 2)
        p0, p1 = self.pressures[row], self.pressures[row + 1]
        lo0, hi0 = self.bounds[row, 1:]
        lo1, hi1 = self.bounds[row + 1, 1:]
        t = (p - p0) / (p1 - p0)
        return lo0 + t * (lo1 - lo0), hi0 + t * (hi1 - hi0)


@dataclass
class Reference:
    region: str
    p: float
    h: float
    x: float
    T: float
    Ts: float
    v: float
    s: float
    cp: float = math.nan
    cv: float = math.nan
    c: float = math.nan
    mu: float = math.nan
    conductivity: float = math.nan

    def fields(self) -> tuple:
        return (self.region, self.p, self.h, self.x, self.T, self.Ts, self.v, self.s, self.cp,
                self.cv, self.c, self.mu, self.conductivity)


def region_of(p: float, x: float, T: float, Ts: float) -> str:
    if x < grid.STATE_X[2]:
        return "coarse"
    if p > TOP_PRESSURE:
        return "top"
    if 0.0 <= x <= 1.0:
        return "two-phase"
    near = abs(T - Ts) <= NEAR_SATURATION
    if x < 0.0:
        return "near-liquid" if near else "liquid"
    return "near-vapour" if near else "vapour"


def random_pressure(rng: random.Random, low: float, high: float) -> float:
    return rounded(low * (high / low) ** rng.random())


def draw(rng: random.Random, stratum: str, band: Band, state, Ts_of) -> tuple[float, float]:
    """A pressure and an enthalpy (both rounded) from a stratum, or None for a draw that falls
    outside the band."""
    top = grid.row_pressure(grid.ROWS - 1)
    if stratum == "coarse":
        # The band reaches the coarse columns from row 838 on.
        p = random_pressure(rng, grid.row_pressure(838), top)
    elif stratum == "top":
        p = random_pressure(rng, TOP_PRESSURE, top)
    else:
        p = random_pressure(rng, grid.P_BEGIN, top)
    lowest, highest = band.at(p)
    hl, hv = eos.saturated_enthalpies(state, p)
    if stratum in ("near-liquid", "near-vapour"):
        Ts = Ts_of(p)
        liquid = stratum == "near-liquid"
        T = Ts - NEAR_SATURATION * rng.random() if liquid else Ts + NEAR_SATURATION * rng.random()
        state.specify_phase(eos.LIQUID if liquid else eos.GAS)
        state.update(eos.CP.PT_INPUTS, p, T)
        h = state.hmass()
        state.unspecify_phase()
        return p, rounded(h)
    x_range = {
        "liquid": (max(lowest, grid.STATE_X[2]), 0.0),
        "coarse": (lowest, grid.STATE_X[2]),
        "two-phase": (0.0, 1.0),
        "vapour": (1.0, highest),
        "top": (lowest, highest),
    }[stratum]
    if x_range[0] >= x_range[1]:
        return None
    x = x_range[0] + (x_range[1] - x_range[0]) * rng.random()
    return p, rounded(hl + x * (hv - hl))


def reference_at(state, p: float, h: float, band: Band) -> Reference | None:
    """The reference state at (p, h), or None when it is not a valid table state."""
    sat = eos.saturation(state, p)
    hl, hv = sat.liquid.h, sat.vapour.h
    x = (h - hl) / (hv - hl)
    lowest, highest = band.at(p)
    if not lowest <= x <= highest:
        return None
    if 0.0 <= x <= 1.0:
        def mix(a, b):
            return (1.0 - x) * a + x * b
        T, v, s = sat.T, mix(sat.liquid.v, sat.vapour.v), mix(sat.liquid.s, sat.vapour.s)
        return Reference(region_of(p, x, T, sat.T), p, h, x, T, sat.T, v, s)
    near = sat.liquid if x < 0.0 else sat.vapour
    guess = near.T + (h - near.h) / near.cp
    phase = eos.LIQUID if x < 0.0 else eos.GAS
    single = eos.state_ph(state, p, h, phase, guess)
    if not grid.T_LOW <= single.T <= grid.T_HIGH:
        return None
    return Reference(region_of(p, x, single.T, sat.T), p, h, x, single.T, sat.T, single.v,
                     single.s, single.cp, single.cp / single.cpcv, single.c, single.mu,
                     single.conductivity)


def reference_states(table: bytes, scale: int = 1) -> list[Reference]:
    band = Band(table)
    state = eos.new_state()

    def Ts_of(p):
        state.unspecify_phase()
        state.update(eos.CP.PQ_INPUTS, p, 0.0)
        return state.T()

    rng = random.Random(SEED)
    states = []
    for stratum, count in STRATA:
        drawn = 0
        while drawn < count * scale:
            inputs = draw(rng, stratum, band, state, Ts_of)
            reference = inputs and reference_at(state, *inputs, band)
            if reference:
                states.append(reference)
                drawn += 1
    return states


def to_csv(states: list[Reference]) -> str:
    header = ",".join(name for name, _ in COLUMNS)
    lines = [header]
    for reference in states:
        cells = []
        for (_, form), value in zip(COLUMNS, reference.fields()):
            cells.append("" if isinstance(value, float) and math.isnan(value) else form.format(value))
        lines.append(",".join(cells))
    return "\n".join(lines) + "\n"
