"""Accuracy of CoolProp's bicubic tabular backend (BICUBIC&HEOS, its default tables) at the
reference states that the table generator writes: the same regions and error measures as the
library's accuracy test, so the two tables can be set side by side.

    python tools/accuracy/peer_accuracy.py [STATES.csv]

Run with the packages of tools/tablegen/requirements.txt. The default is the committed
tests/data/reference_states.csv; `tools/tablegen/generate.py --fixture PATH --scale N` writes a
larger sample. The backend's tables are built on first use (seconds) into build/peer-tables
(or R1234ZE_PEER_TABLES), so that tables cached elsewhere with another reference state are not
read.
"""

import csv
import math
import os
import sys
import time
from pathlib import Path

import CoolProp.CoolProp as CP

REPOSITORY = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(REPOSITORY / "tools" / "tablegen"))
import eos  # noqa: E402  (the generator's fluid, reference state and pinned version)

DEFAULT_STATES = REPOSITORY / "tests" / "data" / "reference_states.csv"
TABLES = Path(os.environ.get("R1234ZE_PEER_TABLES", REPOSITORY / "build" / "peer-tables"))

# Region, the generator's labels it gathers (as in tests/table_accuracy_test.cpp).
REGIONS = (
    ("subcooled, fine columns", ("liquid", "near-liquid")),
    ("superheated", ("vapour", "near-vapour")),
    ("two-phase", ("two-phase",)),
    ("within 2 K of saturation", ("near-liquid", "near-vapour")),
    ("coarse columns (x < -3.26)", ("coarse",)),
    ("above 3.0 MPa", ("top",)),
)
PROPERTIES = ("T", "v", "s", "cp", "c", "mu", "lambda")


def error(name: str, reference: float, value: float) -> float:
    if name == "T":
        return 1e3 * abs(value - reference)  # mK
    if name == "s":
        return abs(value - reference) / max(abs(reference), 100.0)
    return abs(value - reference) / abs(reference)


def peer_values(state, p: float, h: float) -> dict:
    state.update(CP.HmassP_INPUTS, h, p)
    values = {"T": state.T(), "v": 1.0 / state.rhomass(), "s": state.smass()}
    if state.phase() != CP.iphase_twophase:
        values.update(cp=state.cpmass(), c=state.speed_sound(), mu=state.viscosity(),
                      **{"lambda": state.conductivity()})
    return values


def figures(errors: list[float]) -> str:
    if not errors:
        return "-"
    errors = sorted(errors)
    p99 = errors[int(0.99 * (len(errors) - 1))]
    return f"{errors[-1]:.3g} / {p99:.3g}"


def main(argv: list[str]) -> int:
    path = Path(argv[1]) if len(argv) > 1 else DEFAULT_STATES
    TABLES.mkdir(parents=True, exist_ok=True)
    CP.set_config_string(CP.ALTERNATIVE_TABLES_DIRECTORY, str(TABLES))
    eos.configure()
    start = time.perf_counter()
    peer = CP.AbstractState("BICUBIC&HEOS", eos.FLUID)
    rows = list(csv.DictReader(path.open()))
    errors = {(region, name): [] for region, _ in REGIONS for name in PROPERTIES}
    failed = 0
    for row in rows:
        p, h = float(row["p"]), float(row["h"])
        try:
            values = peer_values(peer, p, h)
        except ValueError:
            failed += 1
            continue
        for region, labels in REGIONS:
            if row["region"] not in labels:
                continue
            for name in PROPERTIES:
                if row[name] and name in values and math.isfinite(values[name]):
                    errors[region, name].append(error(name, float(row[name]), values[name]))
    seconds = time.perf_counter() - start
    print(f"BICUBIC&HEOS at {len(rows)} reference states of {path.name} "
          f"({failed} not evaluated, {seconds:.0f} s); max / 99th percentile\n")
    print("| region | " + " | ".join(n if n != "T" else "T (mK)" for n in PROPERTIES) + " |")
    print("|---|" + "---|" * len(PROPERTIES))
    for region, _ in REGIONS:
        print(f"| {region} | " + " | ".join(figures(errors[region, n]) for n in PROPERTIES) + " |")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
