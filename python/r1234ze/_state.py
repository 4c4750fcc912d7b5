"""States of R1234ze(E) from any input pair, over numpy arrays.

The two inputs are broadcast together as numpy broadcasts the operands of a ufunc; a scalar in
gives a scalar out. The loops run in the compiled module with the GIL released. An element that
has no state gives NaN and a nonzero status; ``errors="raise"`` raises StateError instead.
"""

from __future__ import annotations

import enum
from typing import Any, Literal, Union

import numpy as np
import numpy.typing as npt

from . import _core

FloatArray = npt.NDArray[np.float64]
#: An array of the broadcast shape of the inputs, or a numpy scalar when both inputs are scalars.
Values = Union[FloatArray, np.float64]
Interpolation = Literal["cubic", "bilinear"]
ErrorHandling = Literal["nan", "raise"]


class Error(enum.IntEnum):
    """Status of an element: SUCCESS, or why it has no state (r1234ze.message(code) gives the text)."""

    SUCCESS = 0
    OUTSIDE_TABLE = 1
    BELOW_TLOW = 2
    NOT_FIXED = 3
    SEVERAL_STATES = 4
    NO_STATE = 5
    NOT_A_NUMBER = 6
    INVALID_ARGUMENT = 7


class Phase(enum.IntEnum):
    """Phase of a state: LIQUID (x <= 0), TWO_PHASE (0 < x < 1), VAPOUR (x >= 1), NONE (no state)."""

    NONE = 0
    LIQUID = 1
    TWO_PHASE = 2
    VAPOUR = 3


# Written out for type checkers and readers; they must be the library's own.
assert [(e.name, e.value) for e in Error] == [(name, code) for name, code, _ in _core.error_codes()]
assert [(p.name, p.value) for p in Phase] == [tuple(row) for row in _core.PHASES]

#: (name, unit, meaning) of every property, by the library's number.
_PROPERTIES = _core.properties()

#: The keyword names of state(): every input property of the library.
INPUTS = ("p", "T", "h", "s", "v", "rho", "u", "x", "Ts", "dTsh")
_INPUT_NUMBERS = {name: _core.property_by_name(name) for name in INPUTS}
assert all(number < _core.INPUT_COUNT for number in _INPUT_NUMBERS.values())


def message(code: int) -> str:
    """The library's text for an error code."""
    return _core.errstr(int(code))


class StateError(ValueError):
    """An element of a call has no state (raised with ``errors="raise"``).

    Attributes: ``index``, the index of the first failing element in the broadcast shape (``()``
    for scalar inputs); ``code``, its Error; ``inputs``, its two inputs as {name: value}; ``failed``,
    how many elements failed.
    """

    def __init__(self, text: str, index: tuple[int, ...], code: Error, inputs: dict[str, float], failed: int):
        super().__init__(text)
        self.index = index
        self.code = code
        self.inputs = inputs
        self.failed = failed


def _make_dtype(layout: list[tuple[str, int, str]], itemsize: int, phase: np.dtype | None = None) -> np.dtype:
    names = [name for name, _, _ in layout]
    formats = [phase if kind == "phase" else kind for _, _, kind in layout]
    offsets = [offset for _, offset, _ in layout]
    return np.dtype({"names": names, "formats": formats, "offsets": offsets, "itemsize": itemsize})


_PHASE_DTYPE = _make_dtype(_core.phase_layout(), _core.PHASE_SIZE)
#: The numpy dtype of the library's state record (r1234ze_state).
STATE_DTYPE = _make_dtype(_core.state_layout(), _core.STATE_SIZE, _PHASE_DTYPE)


class _Field:
    """One member of the records, read as an array of the state's shape (a scalar for scalar inputs)."""

    def __init__(self, doc: str, member: str | None = None):
        self.__doc__ = doc
        self.name = member

    def __set_name__(self, owner: type, name: str) -> None:
        self.name = self.name or name

    def __get__(self, holder: Any, owner: type | None = None) -> Any:
        if holder is None:
            return self
        return holder._records[self.name][()]


class PhaseValues:
    """Properties of one saturated phase (liquid or vapour) at each state's pressure."""

    __slots__ = ("_records",)

    def __init__(self, records: np.ndarray):
        self._records = records

    rho = _Field("Density of the saturated phase, kg/m3.")
    v = _Field("Specific volume of the saturated phase, m3/kg.")
    h = _Field("Specific enthalpy of the saturated phase, J/kg.")
    s = _Field("Specific entropy of the saturated phase, J/(kg K).")
    u = _Field("Specific internal energy of the saturated phase, J/kg.")
    cp = _Field("Isobaric specific heat of the saturated phase, J/(kg K).")
    mu = _Field("Dynamic viscosity of the saturated phase, Pa s.")
    k = _Field("Thermal conductivity of the saturated phase, W/(m K).", "lambda")
    c = _Field("Speed of sound in the saturated phase, m/s.")



class State:
    """States of R1234ze(E): every property as an array of the inputs' broadcast shape.

    Made by r1234ze.state(). Each property is a read-only view into the records the library wrote
    (a numpy scalar when both inputs were scalars). Elements without a state are NaN, with phase
    Phase.NONE and a nonzero status. Indexing (``states[3]``, ``states[mask]``) gives the selected
    states.
    """

    __slots__ = ("_records", "_status")

    def __init__(self, records: np.ndarray, status: np.ndarray):
        self._records = records
        self._status = status

    p = _Field("Pressure, Pa.")
    T = _Field("Temperature, K.")
    x = _Field("Extended quality, -: vapour mass fraction in the dome, below 0 liquid, above 1 vapour.")
    h = _Field("Specific enthalpy, J/kg (ASHRAE reference: 0 for saturated liquid at 233.15 K).")
    s = _Field("Specific entropy, J/(kg K).")
    v = _Field("Specific volume, m3/kg.")
    rho = _Field("Density, kg/m3.")
    u = _Field("Specific internal energy h - p v, J/kg.")
    cp = _Field("Isobaric specific heat, J/(kg K); NaN in the dome.")
    cv = _Field("Isochoric specific heat, J/(kg K); NaN in the dome.")
    cpcv = _Field("Ratio of specific heats cp/cv, -; NaN in the dome.")
    c = _Field("Speed of sound, m/s; NaN in the dome.")
    mu = _Field("Dynamic viscosity, Pa s; NaN in the dome.")
    # The library's member is lambda, a keyword in Python.
    k = _Field("Thermal conductivity, W/(m K); NaN in the dome.", "lambda")
    prandtl = _Field("Prandtl number, -; NaN in the dome.")
    Ts = _Field("Saturation temperature at p, K.")
    dTsh = _Field("Superheat T - Ts, K (negative for subcooled liquid).")
    sigma = _Field("Surface tension at p, N/m.")
    condition = _Field("Condition estimate, -: for inputs uncertain by d relative, the state lies within about "
                       "condition * max(d, 1e-4) of the answer in p and in h (relative to max(|h|, 1e5 J/kg)); "
                       "the table's own accuracy is taken in. About 1 for a well-posed pair.")

    @property
    def phase(self) -> Any:
        """Phase of each state, as Phase numbers (NONE where there is no state)."""
        return self._records["phase"][()]

    @property
    def status(self) -> Any:
        """Error code of each element, as Error numbers: 0 (SUCCESS) where the state was found."""
        return self._status[()]

    @property
    def ok(self) -> Any:
        """True where the element has a state."""
        return (self._status == 0)[()]

    @property
    def liquid(self) -> PhaseValues:
        """Saturated liquid at each state's pressure."""
        return PhaseValues(self._records["liquid"])

    @property
    def vapour(self) -> PhaseValues:
        """Saturated vapour at each state's pressure."""
        return PhaseValues(self._records["vapour"])

    @property
    def shape(self) -> tuple[int, ...]:
        """The broadcast shape of the inputs (``()`` for scalars)."""
        return self._records.shape

    @property
    def records(self) -> np.ndarray:
        """The library's records themselves, a structured array of dtype STATE_DTYPE."""
        return self._records

    def __len__(self) -> int:
        if not self._records.shape:
            raise TypeError("len() of a single state")
        return self._records.shape[0]

    def __getitem__(self, index: Any) -> State:
        # An integer index gives a 0-d array, as for scalar inputs, not a numpy record.
        return State(np.asarray(self._records[index]), np.asarray(self._status[index]))

    def __repr__(self) -> str:
        if self._records.shape:
            failed = int(np.count_nonzero(self._status))
            return f"<State shape={self._records.shape} failed={failed}>"
        if self._status != 0:
            return f"<State {Error(int(self._status)).name}>"
        return (f"<State p={self.p:.6g} Pa T={self.T:.6g} K h={self.h:.6g} J/kg "
                f"s={self.s:.6g} J/(kg K) x={self.x:.6g} {Phase(int(self.phase)).name}>")



def _choice(value: str, allowed: dict[str, int] | tuple[str, ...], what: str) -> str:
    if value not in allowed:
        raise ValueError(f"{what} must be one of {', '.join(map(repr, allowed))}, not {value!r}")
    return value


def _threads(threads: int) -> int:
    if isinstance(threads, bool) or not isinstance(threads, (int, np.integer)) or threads < 1:
        raise ValueError(f"threads must be a positive integer, not {threads!r}")
    return int(threads)


def _numbers(name: str, value: npt.ArrayLike) -> FloatArray:
    if np.iscomplexobj(value):
        raise TypeError(f"{name} must be real numbers, not complex")
    try:
        return np.asarray(value, dtype=np.float64)
    except (TypeError, ValueError) as error:
        raise TypeError(f"{name} must be numbers or an array of numbers: {error}") from None


def _broadcast(names: tuple[str, str], values: tuple[npt.ArrayLike, npt.ArrayLike]):
    """The two inputs as 1-D float64 arrays (views where numpy can) and their broadcast shape."""
    a, b = (_numbers(name, value) for name, value in zip(names, values))
    try:
        shape = np.broadcast_shapes(a.shape, b.shape)
    except ValueError:
        raise ValueError(f"{names[0]} of shape {a.shape} and {names[1]} of shape {b.shape} do not broadcast together") from None
    return np.broadcast_to(a, shape).reshape(-1), np.broadcast_to(b, shape).reshape(-1), shape


def _unit(number: int) -> str:
    unit = _PROPERTIES[number][1]
    return "" if unit == "-" else f" {unit}"


def _raise_first_failure(status: np.ndarray, shape: tuple[int, ...], names: tuple[str, str],
                         numbers: tuple[int, int], flat: tuple[FloatArray, FloatArray]) -> None:
    failed = np.flatnonzero(status)
    if failed.size == 0:
        return
    first = int(failed[0])
    code = Error(int(status[first]))
    inputs = {name: float(values[first]) for name, values in zip(names, flat)}
    described = ", ".join(f"{name}={value:.9g}{_unit(number)}" for (name, value), number in zip(inputs.items(), numbers))
    index = tuple(int(i) for i in np.unravel_index(first, shape)) if shape else ()
    where = f"element {index} ({described})" if shape else described
    count = f"; {failed.size} of {status.size} elements failed" if shape else ""
    raise StateError(f"{where}: {message(code)} [{code.name}]{count}", index, code, inputs, int(failed.size))


def _record_array(n: int) -> np.ndarray:
    """n records to write into: large arrays from the package's pool of record buffers."""
    if n * _core.STATE_SIZE < _core.POOLED_FROM:
        return np.empty(n, dtype=STATE_DTYPE)
    return _core.record_buffer(n).view(STATE_DTYPE)


def state(*, p: npt.ArrayLike | None = None, T: npt.ArrayLike | None = None, h: npt.ArrayLike | None = None,
          s: npt.ArrayLike | None = None, v: npt.ArrayLike | None = None, rho: npt.ArrayLike | None = None,
          u: npt.ArrayLike | None = None, x: npt.ArrayLike | None = None, Ts: npt.ArrayLike | None = None,
          dTsh: npt.ArrayLike | None = None, interpolation: Interpolation = "cubic",
          errors: ErrorHandling = "nan", threads: int = 1) -> State:
    """States of R1234ze(E) from two inputs, scalars or arrays broadcast together.

    Give exactly two of: p (Pa), T (K), h (J/kg), s (J/(kg K)), v (m3/kg), rho (kg/m3), u (J/kg),
    x (extended quality, -), Ts (saturation temperature, K), dTsh (superheat T - Ts, K). Any pair
    that fixes a state is accepted.

    interpolation: "cubic" (default) or "bilinear" (the legacy exports' values).
    errors: "nan" (default) gives NaN and a nonzero ``status`` where an element has no state;
        "raise" raises StateError naming the first failing element and the reason.
    threads: split large arrays over this many threads.

    Every element holds the library's whole record (304 bytes); for one property over large
    arrays props() writes only that one. Large record arrays use memory the package keeps: once
    released, a buffer waits for the next call (at most two wait) rather than going back to the
    system, which spares that call the kernel's mapping and zeroing of fresh pages.

    >>> r1234ze.state(p=1e6, T=333.15).h   # J/kg
    """
    given = {name: value for name, value in
             (("p", p), ("T", T), ("h", h), ("s", s), ("v", v), ("rho", rho), ("u", u), ("x", x),
              ("Ts", Ts), ("dTsh", dTsh)) if value is not None}
    if len(given) != 2:
        raise TypeError(f"state() takes exactly two inputs of {', '.join(INPUTS)}; got {len(given)}"
                        + (f" ({', '.join(given)})" if given else ""))
    (name1, value1), (name2, value2) = given.items()
    names = (name1, name2)
    numbers = (_INPUT_NUMBERS[name1], _INPUT_NUMBERS[name2])
    method = _core.INTERPOLATIONS[_choice(interpolation, _core.INTERPOLATIONS, "interpolation")]
    _choice(errors, ("nan", "raise"), "errors")
    workers = _threads(threads)
    a, b, shape = _broadcast(names, (value1, value2))

    records = _record_array(a.size)
    status = np.empty(a.size, dtype=np.int32)
    code = _core.flash_states(numbers[0], a, numbers[1], b, method, records.view(np.uint8), status, workers)
    if code != 0 and errors == "raise":
        _raise_first_failure(status, shape, names, numbers, (a, b))
    return State(records.reshape(shape), status.reshape(shape))


def props(output: str, name1: str, value1: npt.ArrayLike, name2: str, value2: npt.ArrayLike, *,
          interpolation: Interpolation = "cubic", errors: ErrorHandling = "nan", threads: int = 1) -> Values:
    """One property from two named inputs, in the familiar string form, vectorised.

    ``props("H", "P", 1e6, "T", 333.15)`` is the enthalpy in J/kg at 1 MPa and 333.15 K. Names in
    any letter case: inputs P T H S V D U Q TS DTSH (aliases RHO, X, TSAT); outputs any of those
    and CP CV CPCV C MU L PR PHASE CONDITION SIGMA, and D_LIQUID ... C_VAPOUR for the saturated
    phases at p. SI units throughout. Values broadcast together; NaN where an element has no
    state, or StateError with ``errors="raise"``.
    """
    numbers = []
    for role, name in (("output", output), ("name1", name1), ("name2", name2)):
        if not isinstance(name, str):
            raise TypeError(f"{role} must be a property name, not {name!r}")
        numbers.append(_core.property_by_name(name))
    for name, number in zip((name1, name2), numbers[1:]):
        if number >= _core.INPUT_COUNT:
            inputs = " ".join(_PROPERTIES[i][0] for i in range(_core.INPUT_COUNT))
            raise ValueError(f"{name!r} is not an input; inputs are {inputs}")
    method = _core.INTERPOLATIONS[_choice(interpolation, _core.INTERPOLATIONS, "interpolation")]
    _choice(errors, ("nan", "raise"), "errors")
    workers = _threads(threads)
    names = (name1, name2)
    a, b, shape = _broadcast(names, (value1, value2))

    column = np.empty((1, a.size), dtype=np.float64)
    status = np.empty(a.size, dtype=np.int32)
    outputs = np.array(numbers[:1], dtype=np.int32)
    code = _core.flash_columns(numbers[1], a, numbers[2], b, method, outputs, column, status, workers)
    if code != 0 and errors == "raise":
        _raise_first_failure(status, shape, names, (numbers[1], numbers[2]), (a, b))
    return column[0].reshape(shape)[()]
