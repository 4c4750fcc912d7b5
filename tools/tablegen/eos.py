"""Property evaluations with CoolProp's Helmholtz equation of state for R1234ze(E).

Every function takes the state object it works on, so that a row computed with a fresh state
gives the same doubles whichever process or order computes it.
"""

from dataclasses import dataclass
from pathlib import Path

import CoolProp
import CoolProp.CoolProp as CP

BACKEND = "HEOS"
FLUID = "R1234ze(E)"
REFERENCE_STATE = "ASHRAE"  # h = 0 J/kg and s = 0 J/(kg K) for saturated liquid at 233.15 K

REQUIREMENTS = Path(__file__).with_name("requirements.txt")

_configured = False


def pinned_version() -> str:
    for line in REQUIREMENTS.read_text().splitlines():
        name, _, version = line.strip().partition("==")
        if name == "CoolProp":
            return version
    raise RuntimeError(f"{REQUIREMENTS} pins no CoolProp version")


def installed_version() -> str:
    return CoolProp.__version__


def configure() -> None:
    """Set the reference state, once per process and before any state object exists.

    Setting it again recomputes the offsets from the already shifted state and moves entropy by
    about 1e-13 J/(kg K), so a process that inherited the setting (a forked worker) must not
    repeat it: the bytes would then depend on the number of workers.
    """
    global _configured
    if not _configured:
        CP.set_reference_state(FLUID, REFERENCE_STATE)
        _configured = True


def new_state():
    configure()
    return CP.AbstractState(BACKEND, FLUID)


@dataclass(frozen=True)
class PhaseState:
    """Properties of one single-phase state."""

    T: float
    v: float
    h: float
    s: float
    cp: float
    mu: float
    conductivity: float
    cpcv: float
    c: float

    def isentropic_exponent(self, p: float) -> float:
        """rho c^2 / p, with p the row pressure rather than the state's own."""
        return self.c * self.c / (self.v * p)


@dataclass(frozen=True)
class Saturation:
    T: float
    liquid: PhaseState
    vapour: PhaseState


LIQUID = CP.iphase_liquid
GAS = CP.iphase_gas


def _read(state) -> PhaseState:
    cp = state.cpmass()
    return PhaseState(
        T=state.T(),
        v=1.0 / state.rhomass(),
        h=state.hmass(),
        s=state.smass(),
        cp=cp,
        mu=state.viscosity(),
        conductivity=state.conductivity(),
        cpcv=cp / state.cvmass(),
        c=state.speed_sound(),
    )


def saturation(state, p: float) -> Saturation:
    """Saturated liquid and vapour at p.

    A two-phase state has no cp or transport properties, so each phase is evaluated on its own
    at its saturated density and the saturation temperature, with the phase imposed.
    """
    state.unspecify_phase()
    state.update(CP.PQ_INPUTS, p, 0.0)
    T = state.T()
    rho_liquid = state.saturated_liquid_keyed_output(CP.iDmass)
    rho_vapour = state.saturated_vapor_keyed_output(CP.iDmass)
    phases = []
    for phase, rho in ((LIQUID, rho_liquid), (GAS, rho_vapour)):
        state.specify_phase(phase)
        state.update(CP.DmassT_INPUTS, rho, T)
        phases.append(_read(state))
    state.unspecify_phase()
    return Saturation(T=T, liquid=phases[0], vapour=phases[1])


def saturated_enthalpies(state, p: float) -> tuple[float, float]:
    state.unspecify_phase()
    state.update(CP.PQ_INPUTS, p, 0.0)
    liquid = state.hmass()
    state.update(CP.PQ_INPUTS, p, 1.0)
    return liquid, state.hmass()


def saturated_liquid_density(state, T: float) -> float:
    state.unspecify_phase()
    state.update(CP.QT_INPUTS, 0.0, T)
    return state.rhomass()


MAX_NEWTON_STEPS = 60
NEWTON_TOLERANCE = 1e-13  # relative step in T: the last few bits of a double


def state_ph(state, p: float, h: float, phase: int, T_guess: float) -> PhaseState:
    """The single-phase state of enthalpy h at p, by Newton steps on T with cp as slope.

    Works with (p, T) evaluations only, because CoolProp's (p, h) flash refuses liquid below the
    triple point while its (p, T) evaluation still answers there. The phase is imposed so that
    no step crosses into the other phase's root.
    """
    state.specify_phase(phase)
    T = T_guess
    try:
        for _ in range(MAX_NEWTON_STEPS):
            state.update(CP.PT_INPUTS, p, T)
            step = (h - state.hmass()) / state.cpmass()
            T += step
            if abs(step) <= NEWTON_TOLERANCE * T:
                state.update(CP.PT_INPUTS, p, T)
                return _read(state)
        raise RuntimeError(f"no convergence for T(p={p!r}, h={h!r}), last T {T!r}")
    finally:
        state.unspecify_phase()


def state_pT(state, p: float, T: float, phase: int) -> PhaseState:
    """The single-phase state at p and T, with the phase imposed."""
    state.specify_phase(phase)
    try:
        state.update(CP.PT_INPUTS, p, T)
        return _read(state)
    finally:
        state.unspecify_phase()


def surface_tension(T: float) -> float:
    """Surface tension in N/m at saturation temperature T.

    A fixed correlation rather than CoolProp's own surface-tension model, which gives values
    about a fifth higher at low pressure.
    """
    return 0.05681 * (1.0 - T / 382.513) ** 1.23
