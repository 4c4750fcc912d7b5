"""Writes python/tests/data/reference_states.json: a few states from the reference equation of
state, with the table's reference state, for the Python package's tests.

    .venv/bin/python tools/tablegen/python_fixture.py

Each entry has its inputs (p and T, or p and x in the dome) and the properties a State carries
under the package's names; liquid_* and vapour_* are the saturated phases at p.
"""

import json
from pathlib import Path

import CoolProp.CoolProp as CP

import eos

OUTPUT = Path(__file__).resolve().parents[2] / "python" / "tests" / "data" / "reference_states.json"

# Compressed and saturated liquid, superheated vapour near and far from the dome, high pressure.
PT_STATES = [(101325.0, 230.0), (500e3, 250.0), (2e6, 300.0), (300e3, 300.0), (1e6, 333.15), (3e6, 400.0)]
PX_STATES = [(400e3, 0.3), (1.5e6, 0.8)]


def properties(state) -> dict:
    values = {"p": state.p(), "T": state.T(), "h": state.hmass(), "s": state.smass(), "rho": state.rhomass(),
              "u": state.umass()}
    if state.Q() < 0 or state.Q() > 1:  # single phase: CoolProp reports -1
        values |= {"cp": state.cpmass(), "cv": state.cvmass(), "c": state.speed_sound(),
                   "mu": state.viscosity(), "k": state.conductivity()}
    return values


def saturation(state, p: float) -> dict:
    values = {}
    for phase, x in (("liquid", 0.0), ("vapour", 1.0)):
        state.update(CP.PQ_INPUTS, p, x)
        values |= {f"{phase}_rho": state.rhomass(), f"{phase}_h": state.hmass(), f"{phase}_s": state.smass()}
    values["Ts"] = state.T()
    values["sigma"] = eos.surface_tension(state.T())  # the correlation the table is made with
    return values


def main() -> None:
    state = eos.new_state()
    entries = []
    for inputs, pair in [((p, T), CP.PT_INPUTS) for p, T in PT_STATES] + [((p, x), CP.PQ_INPUTS) for p, x in PX_STATES]:
        state.update(pair, *inputs)
        entry = {"inputs": {"p": inputs[0], "T" if pair == CP.PT_INPUTS else "x": inputs[1]}}
        entry |= properties(state)
        entry |= saturation(state, inputs[0])
        entries.append(entry)
    OUTPUT.parent.mkdir(parents=True, exist_ok=True)
    document = {"source": f"CoolProp {eos.installed_version()} {eos.BACKEND} {eos.FLUID}, reference state {eos.REFERENCE_STATE}",
                "states": entries}
    OUTPUT.write_text(json.dumps(document, indent=1) + "\n")
    print(OUTPUT)


if __name__ == "__main__":
    main()
