"""Every property a State carries, under its name, against the reference equation of state
(python/tests/data/reference_states.json, written by tools/tablegen/python_fixture.py)."""

import json
from pathlib import Path

import numpy as np
import pytest

import r1234ze

REFERENCE = json.loads((Path(__file__).with_name("data") / "reference_states.json").read_text())
# Differences relative to the larger of |value| and the property's scale (h and u are near 0 at
# the reference state, s too).
SCALES = {"h": 1e5, "u": 1e5, "s": 1e3}
RTOL = 1e-3


@pytest.mark.parametrize("interpolation", ["cubic", "bilinear"])
@pytest.mark.parametrize("entry", REFERENCE["states"], ids=lambda entry: str(entry["inputs"]))
def test_state_matches_the_reference(entry, interpolation):
    states = r1234ze.state(**entry["inputs"], interpolation=interpolation, errors="raise")
    for key, want in entry.items():
        if key == "inputs":
            continue
        phase, _, member = key.rpartition("_")
        got = getattr(getattr(states, phase) if phase else states, member)
        scale = max(abs(want), SCALES.get(member, 0.0))
        assert abs(got - want) <= RTOL * scale, (key, got, want)
    if "x" in entry["inputs"]:  # a mixture has no single-phase cp, c, mu or conductivity
        assert all(np.isnan(getattr(states, member)) for member in ("cp", "cv", "c", "mu", "k", "prandtl"))
