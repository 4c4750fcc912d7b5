"""Accuracy of two tables in the cells of the band's lowest nodes colder than Tlow.

Only the part of such a cell from the state at Tlow up to the next node holds valid states. This
script compares two table files there (say, before and after a change to the generator): how far
the lowest nodes moved, and the error of random valid states in those cells against CoolProp.
The table's values are read as the library's state records read them (bilinear, stored node
coordinates); the reference is the equation of state at the same pressure and the table's
enthalpy. A state is valid when its reference temperature is at least Tlow.

    python tools/tablegen/lowest_cells.py OLD.bin NEW.bin [--states-per-cell 20] [--seed 1]
"""

import argparse
import sys
from pathlib import Path

import numpy as np

import eos
import grid

PROPERTIES = (("T", grid.T, False), ("v", grid.V, True), ("s", grid.S, False), ("Cp", grid.CP, True),
              ("mu", grid.MU, True), ("lambda", grid.LAMBDA, True), ("CpCv", grid.CPCV, True),
              ("c", grid.C, True))


def lowest_cells(state: np.ndarray, bounds: np.ndarray) -> list[tuple[int, int]]:
    """(row, column) of every row's lowest band node that is colder than Tlow (cell rows 0 ... 870)."""
    cells = []
    for r in range(grid.ROWS - 1):
        column = int(np.argmin(np.abs(grid.STATE_X - bounds[r, 1])))
        if state[r, column, grid.T] < grid.T_LOW:
            cells.append((r, column))
    return cells


def record_value(state: np.ndarray, r: int, c: int, p: float, x: float, k: int) -> float:
    """Float k at (p, x) in cell (r, c), weighted as the library's state records weight it."""
    n00, n01, n10, n11 = (state[r, c], state[r, c + 1], state[r + 1, c], state[r + 1, c + 1])
    t = (p - float(n00[grid.P])) / (float(n10[grid.P]) - float(n00[grid.P]))
    scale = 1.0 if c < 2 else 50.0
    u = (x - float(n00[grid.X])) * scale
    return ((1 - t) * (1 - u) * float(n00[k]) + (1 - t) * u * float(n01[k]) + t * (1 - u) * float(n10[k])
            + t * u * float(n11[k]))


def reference(state_object, p: float, h: float) -> eos.PhaseState | None:
    try:
        return eos.state_ph(state_object, p, h, eos.LIQUID, grid.T_LOW)
    except (RuntimeError, ValueError):
        return None


def sample(tables, cells, per_cell: int, seed: int):
    """Relative errors (absolute for T and s) of both tables at the same random valid states,
    split by fine and coarse cells, and the states whose status the table gets wrong."""
    rng = np.random.default_rng(seed)
    st = eos.new_state()
    errors = {region: [[] for _ in tables] for region in ("fine", "coarse")}
    misjudged = [[0, 0] for _ in tables]  # [valid but below Tlow in the table, invalid but not]
    valid_states = 0
    for r, c in cells:
        p_lo, p_hi = grid.row_pressure(r), grid.row_pressure(r + 1)
        for _ in range(per_cell):
            p = rng.uniform(p_lo, p_hi)
            x = rng.uniform(grid.STATE_X[c], grid.STATE_X[c + 1])
            h = record_value(tables[0], r, c, p, x, grid.H)
            ref = reference(st, p, h)
            if ref is None:
                continue
            valid = ref.T >= grid.T_LOW
            for i, table in enumerate(tables):
                T_table = record_value(table, r, c, p, x, grid.T)
                if valid and T_table < grid.T_LOW:
                    misjudged[i][0] += 1
                if not valid and T_table >= grid.T_LOW:
                    misjudged[i][1] += 1
            if not valid:
                continue
            valid_states += 1
            region = "coarse" if c < 2 else "fine"
            values = {"T": ref.T, "v": ref.v, "s": ref.s, "Cp": ref.cp, "mu": ref.mu,
                      "lambda": ref.conductivity, "CpCv": ref.cpcv, "c": ref.c}
            for i, table in enumerate(tables):
                row = []
                for name, k, relative in PROPERTIES:
                    ours = record_value(table, r, c, p, x, k)
                    difference = ours - values[name]
                    row.append(abs(difference / values[name]) if relative else abs(difference))
                errors[region][i].append(row)
    return errors, misjudged, valid_states


def node_moves(old: np.ndarray, new: np.ndarray, cells) -> list[tuple[str, float, float]]:
    """Largest change of each property over the lowest nodes of the cells: absolute, relative."""
    moves = []
    for name, k, _ in PROPERTIES:
        a = np.array([old[r, c, k] for r, c in cells], dtype=np.float64)
        b = np.array([new[r, c, k] for r, c in cells], dtype=np.float64)
        moves.append((name, float(np.max(np.abs(b - a))), float(np.max(np.abs(b - a) / np.abs(a)))))
    return moves


def main(argv=None) -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("old", type=Path)
    parser.add_argument("new", type=Path)
    parser.add_argument("--states-per-cell", type=int, default=20)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args(argv)

    old, new = (grid.split_regions(path.read_bytes()) for path in (args.old, args.new))
    cells = lowest_cells(new[0], new[3])
    coarse = sum(1 for _, c in cells if c < 2)
    print(f"{len(cells)} rows whose lowest band node is colder than Tlow ({coarse} in the coarse columns)")

    print("\nlargest move of those nodes (absolute; relative)")
    for name, absolute, relative in node_moves(old[0], new[0], cells):
        print(f"  {name:<7} {absolute:11.4g}   {relative:9.3g}")

    errors, misjudged, valid_states = sample((old[0], new[0]), cells, args.states_per_cell, args.seed)
    print(f"\n{valid_states} random valid states in those cells; error against CoolProp "
          "(K and J/(kg K) for T and s, relative otherwise), old -> new")
    for region in ("fine", "coarse"):
        if not errors[region][0]:
            continue
        before, after = (np.array(e) for e in errors[region])
        print(f"  {region} cells, {len(before)} states: {'max':>21} {'rms':>21}")
        for i, (name, _, _) in enumerate(PROPERTIES):
            rms = [float(np.sqrt(np.mean(e[:, i] ** 2))) for e in (before, after)]
            print(f"    {name:<7} {before[:, i].max():9.3g} -> {after[:, i].max():9.3g}"
                  f"   {rms[0]:9.3g} -> {rms[1]:9.3g}")
    for label, i in (("old", 0), ("new", 1)):
        print(f"{label} table: {misjudged[i][0]} valid states read colder than Tlow, "
              f"{misjudged[i][1]} states colder than Tlow read as valid")
    return 0


if __name__ == "__main__":
    sys.exit(main())
