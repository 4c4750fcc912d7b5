"""Fast table-based properties of the refrigerant R1234ze(E).

    >>> import r1234ze
    >>> r1234ze.state(p=1e6, T=333.15).h                  # J/kg
    >>> r1234ze.props("H", "P", [1e6, 2e6], "T", 353.15)  # the string form, vectorised
    >>> r1234ze.plot.ph()                                  # needs matplotlib (extra "plot")

Every value comes from the library's property table, read by cubic (default) or bilinear
interpolation; SI units throughout (Pa, K, J/kg, J/(kg K), kg/m3, m3/kg, Pa s, W/(m K), m/s, N/m).
"""

from __future__ import annotations

import importlib
from pathlib import Path
from typing import Any

from ._core import __version__
from ._state import INPUTS, STATE_DTYPE, Error, Phase, PhaseValues, State, StateError, message, props, state

__all__ = ["INPUTS", "STATE_DTYPE", "Error", "Phase", "PhaseValues", "State", "StateError", "__version__",
           "library_path", "message", "plot", "props", "state"]


def library_path() -> Path:
    """The shared library the package loads, for hosts that call its C exports directly (ctypes)."""
    here = Path(__file__).parent
    for pattern in ("libr1234ze.so*", "libr1234ze*.dylib", "r1234ze.dll"):
        for found in here.glob(pattern):
            return found
    raise FileNotFoundError(f"no r1234ze library in {here}")


def __getattr__(name: str) -> Any:
    # The charts need matplotlib, an optional dependency: imported on first use only.
    if name == "plot":
        return importlib.import_module(f"{__name__}.plot")
    raise AttributeError(f"module 'r1234ze' has no attribute {name!r}")
