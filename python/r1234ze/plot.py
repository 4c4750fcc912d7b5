"""Property charts of R1234ze(E) drawn from the library itself (needs matplotlib: ``pip install r1234ze[plot]``).

``ph()`` draws the pressure-enthalpy chart: the saturation dome, lines of constant quality,
isotherms and isentropes. ``Ts()`` draws the temperature-entropy chart: the dome, lines of
constant quality, isobars and isenthalps (on a T-s chart isotherms and isentropes are the grid).
Both take an optional cycle, a State whose points are marked and joined in order, and return the
matplotlib Axes. Axes units: p in kPa (logarithmic), h in kJ/kg, T in K, s in kJ/(kg K).
"""

from __future__ import annotations

from typing import Any, Sequence

import numpy as np
from matplotlib.axes import Axes
from matplotlib.ticker import MaxNLocator

from ._state import Interpolation, State, state

# The table's pressures, Pa: the dome and every line are drawn over them.
_P_LOW, _P_HIGH = 20e3, 3310e3
_POINTS = 240
_QUALITIES = (0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9)

_DOME: dict[str, Any] = {"color": "black", "linewidth": 1.6}
_QUALITY: dict[str, Any] = {"color": "0.55", "linewidth": 0.6, "linestyle": "--"}
_LINE: dict[str, Any] = {"linewidth": 0.8}
_CYCLE: dict[str, Any] = {"color": "crimson", "linewidth": 1.8, "marker": "o", "markersize": 5, "zorder": 5}


def _axes(ax: Axes | None) -> Axes:
    if ax is not None:
        return ax
    import matplotlib.pyplot as plt

    return plt.subplots(figsize=(8, 6))[1]


def _pressures() -> np.ndarray:
    return np.geomspace(_P_LOW, _P_HIGH, _POINTS)


def _levels(low: float, high: float, count: int) -> np.ndarray:
    """Round values inside [low, high] for a family of lines."""
    values = np.asarray(MaxNLocator(count).tick_values(low, high))
    return values[(values > low) & (values < high)]


def _label(ax: Axes, xs: np.ndarray, ys: np.ndarray, text: str, color: str) -> None:
    """Writes text at the last drawn point of a line."""
    valid = np.flatnonzero(np.isfinite(xs) & np.isfinite(ys))
    if valid.size:
        i = valid[-1]
        ax.annotate(text, (xs[i], ys[i]), fontsize=7, color=color, xytext=(2, 2), textcoords="offset points")


def _dome(interpolation: Interpolation) -> tuple[State, State, list[State]]:
    ps = _pressures()
    liquid = state(p=ps, x=0.0, interpolation=interpolation)
    vapour = state(p=ps, x=1.0, interpolation=interpolation)
    qualities = [state(p=ps, x=q, interpolation=interpolation) for q in _QUALITIES]
    return liquid, vapour, qualities


def _isotherm(T: float, interpolation: Interpolation) -> State:
    """States along an isotherm ordered by pressure, through both ends of its piece in the dome."""
    ps = _pressures()
    single = state(p=ps, T=T, interpolation=interpolation)
    ends = state(T=T, x=[1.0, 0.0], interpolation=interpolation)
    if not ends.ok.all():
        return single
    psat = ends.p[0]
    below, above = single[ps < psat], single[ps > psat]
    records = np.concatenate([below.records, ends.records, above.records])
    status = np.concatenate([below.status, ends.status, above.status])
    return State(records, status)


def _cycle(ax: Axes, xs: Any, ys: Any, close: bool) -> None:
    xs, ys = np.atleast_1d(xs), np.atleast_1d(ys)
    if close and xs.size > 2:
        xs, ys = np.append(xs, xs[0]), np.append(ys, ys[0])
    ax.plot(xs, ys, label="cycle", **_CYCLE)


def ph(ax: Axes | None = None, *, cycle: State | None = None, isotherms: Sequence[float] | None = None,
       isentropes: Sequence[float] | None = None, close: bool = True,
       interpolation: Interpolation = "cubic") -> Axes:
    """The pressure-enthalpy chart of R1234ze(E), on ax or on a new figure.

    isotherms: temperatures, K (default: round values across the table's range).
    isentropes: entropies, J/(kg K) (default: round values across the vapour side of the dome).
    cycle: a State whose points are marked and joined in order (closed when close is True).
    Axes: h in kJ/kg, p in kPa on a logarithmic scale. Returns the Axes.
    """
    ax = _axes(ax)
    liquid, vapour, qualities = _dome(interpolation)
    for line in qualities:
        ax.plot(line.h / 1e3, line.p / 1e3, **_QUALITY)
    ax.plot(liquid.h / 1e3, liquid.p / 1e3, **_DOME, label="saturation")
    ax.plot(vapour.h / 1e3, vapour.p / 1e3, **_DOME)

    for T in _levels(np.nanmin(liquid.T), np.nanmax(vapour.T) + 80.0, 9) if isotherms is None else isotherms:
        line = _isotherm(float(T), interpolation)
        ax.plot(line.h / 1e3, line.p / 1e3, color="tab:blue", **_LINE)
        _label(ax, line.h[::-1] / 1e3, line.p[::-1] / 1e3, f"{T:g} K", "tab:blue")

    ps = _pressures()
    for s in _levels(np.nanmin(vapour.s) - 100.0, np.nanmax(vapour.s) + 400.0, 7) if isentropes is None else isentropes:
        line = state(p=ps, s=float(s), interpolation=interpolation)
        ax.plot(line.h / 1e3, line.p / 1e3, color="tab:green", **_LINE)
        _label(ax, line.h / 1e3, line.p / 1e3, f"{s:g}", "tab:green")

    if cycle is not None:
        _cycle(ax, cycle.h / 1e3, cycle.p / 1e3, close)
    ax.set_yscale("log")
    ax.set_xlim(np.nanmin(liquid.h) / 1e3 - 60.0, np.nanmax(vapour.h) / 1e3 + 140.0)
    ax.set_ylim(_P_LOW / 1e3, _P_HIGH / 1e3)
    ax.set_xlabel("specific enthalpy h, kJ/kg")
    ax.set_ylabel("pressure p, kPa")
    ax.set_title("R1234ze(E): isotherms (K, blue), isentropes (J/(kg K), green), quality 0.1 ... 0.9", pad=14)
    return ax


def Ts(ax: Axes | None = None, *, cycle: State | None = None, isobars: Sequence[float] | None = None,
       isenthalps: Sequence[float] | None = None, close: bool = True,
       interpolation: Interpolation = "cubic") -> Axes:
    """The temperature-entropy chart of R1234ze(E), on ax or on a new figure.

    isobars: pressures, Pa (default: round values across the table's range).
    isenthalps: enthalpies, J/kg (default: round values across the dome).
    cycle: a State whose points are marked and joined in order (closed when close is True).
    Axes: s in kJ/(kg K), T in K. Returns the Axes.
    """
    ax = _axes(ax)
    liquid, vapour, qualities = _dome(interpolation)
    for line in qualities:
        ax.plot(line.s / 1e3, line.T, **_QUALITY)
    ax.plot(liquid.s / 1e3, liquid.T, **_DOME, label="saturation")
    ax.plot(vapour.s / 1e3, vapour.T, **_DOME)

    s_low, s_high = np.nanmin(liquid.s) - 150.0, np.nanmax(vapour.s) + 350.0
    entropies = np.linspace(s_low, s_high, _POINTS)
    for p in (100e3, 200e3, 500e3, 1000e3, 2000e3, 3000e3) if isobars is None else isobars:
        line = state(p=float(p), s=entropies, interpolation=interpolation)
        ax.plot(line.s / 1e3, line.T, color="tab:blue", **_LINE)
        # Labelled where it leaves the dome: the isobars crowd together at high temperatures.
        saturated = state(p=float(p), x=1.0, interpolation=interpolation)
        _label(ax, np.atleast_1d(saturated.s / 1e3), np.atleast_1d(saturated.T), f"{p / 1e3:g} kPa", "tab:blue")

    for h in _levels(np.nanmin(liquid.h), np.nanmax(vapour.h) + 100e3, 7) if isenthalps is None else isenthalps:
        line = state(h=float(h), s=entropies, interpolation=interpolation)
        ax.plot(line.s / 1e3, line.T, color="tab:green", **_LINE)
        _label(ax, line.s / 1e3, line.T, f"{h / 1e3:g} kJ/kg", "tab:green")

    if cycle is not None:
        _cycle(ax, cycle.s / 1e3, cycle.T, close)
    ax.set_xlim(s_low / 1e3, s_high / 1e3)
    ax.set_ylim(np.nanmin(liquid.T) - 5.0, np.nanmax(vapour.T) + 60.0)
    ax.set_xlabel("specific entropy s, kJ/(kg K)")
    ax.set_ylabel("temperature T, K")
    ax.set_title("R1234ze(E): isobars (blue), isenthalps (green), quality 0.1 ... 0.9")
    return ax
