"""Benchmark of the Python package: r1234ze.state(p=p, h=h) over 10^6 states against the library's
own array call and against CoolProp's vectorised PropsSI for one output, in the same run.

    python -m venv venv && venv/bin/pip install ./python -r tools/tablegen/requirements.txt
    venv/bin/python python/benchmarks/state_benchmark.py [--states 1000000] [--coolprop-states 20000] [--threads 2 4 8]

The library's array call is r1234ze_flash_states (and r1234ze_flash_columns for one output)
called once through ctypes over all states into a buffer allocated beforehand: the C call itself.
CoolProp (pinned by the table generator, benchmark only) runs on a subset of the same states, as
it costs microseconds a point; its figure is per point. The calls take turns for --repeat rounds; the table gives the
best and the median round.
"""

from __future__ import annotations

import argparse
import ctypes
import os
import time
from concurrent.futures import ThreadPoolExecutor

import numpy as np

import r1234ze


def best_time(call, repeat: int) -> float:
    best = float("inf")
    for _ in range(repeat):
        start = time.perf_counter()
        call()
        best = min(best, time.perf_counter() - start)
    return best


def random_states(n: int, seed: int = 1) -> tuple[np.ndarray, np.ndarray]:
    """(p, h) of n random states in the table: log-uniform p, extended quality -0.5 ... 1.8."""
    rng = np.random.default_rng(seed)
    p = np.exp(rng.uniform(np.log(50e3), np.log(3e6), n))
    # A property of a State is a view with the record's stride; the C call wants contiguous values.
    h = np.ascontiguousarray(r1234ze.state(p=p, x=rng.uniform(-0.5, 1.8, n)).h)
    return p, h


def c_calls(p: np.ndarray, h: np.ndarray):
    """The library's array calls over (p, h), through ctypes, into buffers allocated here once."""
    lib = ctypes.CDLL(str(r1234ze.library_path()))
    P, H, T = (r1234ze._core.property_by_name(name) for name in ("P", "H", "T"))
    records = np.zeros(p.size, dtype=r1234ze.STATE_DTYPE)
    errors = np.zeros(p.size, dtype=np.int32)
    column = np.zeros(p.size)
    outputs = (ctypes.c_int * 1)(T)
    size = ctypes.c_size_t(p.size)

    def states(interpolation: int = 0) -> None:
        lib.r1234ze_flash_states(P, p.ctypes.data_as(ctypes.c_void_p), H, h.ctypes.data_as(ctypes.c_void_p), size,
                                 interpolation, records.ctypes.data_as(ctypes.c_void_p),
                                 errors.ctypes.data_as(ctypes.c_void_p))

    def one_column() -> None:
        columns = (ctypes.c_void_p * 1)(column.ctypes.data)
        lib.r1234ze_flash_columns(P, p.ctypes.data_as(ctypes.c_void_p), H, h.ctypes.data_as(ctypes.c_void_p), size,
                                  0, ctypes.c_size_t(1), outputs, columns, errors.ctypes.data_as(ctypes.c_void_p))

    states()
    one_column()
    return states, one_column


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--states", type=int, default=1_000_000)
    parser.add_argument("--coolprop-states", type=int, default=20_000)
    parser.add_argument("--repeat", type=int, default=7)
    parser.add_argument("--threads", type=int, nargs="*", default=[2, 4, 8])
    args = parser.parse_args()

    p, h = random_states(args.states)
    failed = np.count_nonzero(r1234ze.state(p=p, h=h).status)
    print(f"{args.states} random (p, h) states in the table ({failed} without a state), "
          f"best of {args.repeat}, {os.cpu_count()} cores visible")
    c_states, c_column = c_calls(p, h)

    # (name, call, states): timed round by round, each call once a round, so that the load of a
    # shared machine falls on all of them alike.
    calls = [
        ("C r1234ze_flash_states (records)", c_states, args.states),
        ("r1234ze.state(p=p, h=h)", lambda: r1234ze.state(p=p, h=h), args.states),
        ("C r1234ze_flash_states (records), bilinear",
         lambda: c_states(r1234ze._core.INTERPOLATIONS["bilinear"]), args.states),
        ('r1234ze.state(p=p, h=h, interpolation="bilinear")',
         lambda: r1234ze.state(p=p, h=h, interpolation="bilinear"), args.states),
    ]
    calls += [(f"r1234ze.state(p=p, h=h, threads={threads})",
               lambda threads=threads: r1234ze.state(p=p, h=h, threads=threads), args.states)
              for threads in args.threads]
    # Two Python threads, each with half the states: they overlap only if the GIL is released.
    halves = [(p[: p.size // 2], h[: p.size // 2]), (p[p.size // 2:], h[p.size // 2:])]
    pool = ThreadPoolExecutor(2)
    calls.append(("two Python threads, r1234ze.state on half each",
                  lambda: list(pool.map(lambda half: r1234ze.state(p=half[0], h=half[1]), halves)), args.states))
    calls += [
        ("C r1234ze_flash_columns (T only)", c_column, args.states),
        ('r1234ze.props("T", "P", p, "H", h)', lambda: r1234ze.props("T", "P", p, "H", h), args.states),
    ]
    try:
        import CoolProp
        from CoolProp.CoolProp import PropsSI, set_reference_state
    except ImportError:
        print("CoolProp not installed: pip install -r tools/tablegen/requirements.txt")
    else:
        set_reference_state("R1234ze(E)", "ASHRAE")  # the table's reference state, so h means the same
        n = min(args.coolprop_states, args.states)
        sp, sh = p[:n], h[:n]
        calls.append((f"CoolProp {CoolProp.__version__} PropsSI('T', 'P', p, 'H', h)",
                      lambda: PropsSI("T", "P", sp, "H", sh, "R1234ze(E)"), n))

    times: list[list[float]] = [[] for _ in calls]
    for _ in range(args.repeat):
        for i, (_, call, _) in enumerate(calls):
            times[i].append(best_time(call, 1))
    rows = [(name, min(seconds), n) for (name, _, n), seconds in zip(calls, times)]
    medians = [float(np.median(seconds)) for seconds in times]
    per_state = {name: seconds / n for name, seconds, n in rows}
    c_state, py_state = per_state[calls[0][0]], per_state[calls[1][0]]
    c_bilinear, py_bilinear = per_state[calls[2][0]], per_state[calls[3][0]]
    c_one, py_one = per_state["C r1234ze_flash_columns (T only)"], per_state['r1234ze.props("T", "P", p, "H", h)']
    coolprop = per_state[calls[-1][0]] if calls[-1][0].startswith("CoolProp") else None

    width = max(len(name) for name, _, _ in rows)
    print(f"{'call':<{width}}  {'states':>8}  {'best, ms':>9}  {'ns per state':>12}  {'median, ns':>10}")
    for (name, seconds, n), median in zip(rows, medians):
        print(f"{name:<{width}}  {n:>8}  {seconds * 1e3:>9.1f}  {seconds / n * 1e9:>12.1f}  {median / n * 1e9:>10.1f}")
    print(f"state / C array call:            {py_state / c_state:.2f} (target at most 2)")
    print(f"the same, bilinear:              {py_bilinear / c_bilinear:.2f}")
    print(f"props / C columns call:          {py_one / c_one:.2f}")
    if coolprop is not None:
        print(f"CoolProp PropsSI / state:        {coolprop / py_state:.0f} (target at least 100)")
        print(f"CoolProp PropsSI / props (T):    {coolprop / py_one:.0f}")


if __name__ == "__main__":
    main()
