"""Benchmark of the Python package: r1234ze.state(p=p, h=h) over 10^6 states against the library's
own array call and against CoolProp's vectorised PropsSI for one output, in the same run.

    python -m venv venv && venv/bin/pip install ./python -r tools/tablegen/requirements.txt
    venv/bin/python python/benchmarks/state_benchmark.py [--states 1000000] [--coolprop-states 100000]

The library's array call is r1234ze_flash_states (and r1234ze_flash_columns for one output)
called once through ctypes over all states into a buffer allocated beforehand: the C call itself.
CoolProp (pinned by the table generator, benchmark only) runs on a subset of the same states, as
it costs microseconds a point; its figure is per point. Times are the best of --repeat runs.
"""

from __future__ import annotations

import argparse
import ctypes
import os
import time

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

    def states() -> None:
        lib.r1234ze_flash_states(P, p.ctypes.data_as(ctypes.c_void_p), H, h.ctypes.data_as(ctypes.c_void_p), size,
                                 0, records.ctypes.data_as(ctypes.c_void_p), errors.ctypes.data_as(ctypes.c_void_p))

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
    parser.add_argument("--coolprop-states", type=int, default=100_000)
    parser.add_argument("--repeat", type=int, default=5)
    parser.add_argument("--threads", type=int, nargs="*", default=[2, 4, 8])
    args = parser.parse_args()

    p, h = random_states(args.states)
    failed = np.count_nonzero(r1234ze.state(p=p, h=h).status)
    print(f"{args.states} random (p, h) states in the table ({failed} without a state), "
          f"best of {args.repeat}, {os.cpu_count()} cores visible")
    c_states, c_column = c_calls(p, h)

    rows: list[tuple[str, float, int]] = []

    def measure(name: str, call, n: int = args.states) -> float:
        seconds = best_time(call, args.repeat)
        rows.append((name, seconds, n))
        return seconds / n

    c_state = measure("C r1234ze_flash_states (records)", c_states)
    py_state = measure("r1234ze.state(p=p, h=h)", lambda: r1234ze.state(p=p, h=h))
    measure('r1234ze.state(p=p, h=h, interpolation="bilinear")',
            lambda: r1234ze.state(p=p, h=h, interpolation="bilinear"))
    for threads in args.threads:
        measure(f"r1234ze.state(p=p, h=h, threads={threads})", lambda: r1234ze.state(p=p, h=h, threads=threads))
    c_one = measure("C r1234ze_flash_columns (T only)", c_column)
    py_one = measure('r1234ze.props("T", "P", p, "H", h)', lambda: r1234ze.props("T", "P", p, "H", h))
    coolprop = None
    try:
        import CoolProp
        from CoolProp.CoolProp import PropsSI, set_reference_state
    except ImportError:
        print("CoolProp not installed: pip install -r tools/tablegen/requirements.txt")
    else:
        set_reference_state("R1234ze(E)", "ASHRAE")  # the table's reference state, so h means the same
        n = min(args.coolprop_states, args.states)
        sp, sh = p[:n], h[:n]
        coolprop = measure(f"CoolProp {CoolProp.__version__} PropsSI('T', 'P', p, 'H', h)",
                           lambda: PropsSI("T", "P", sp, "H", sh, "R1234ze(E)"), n)

    width = max(len(name) for name, _, _ in rows)
    print(f"{'call':<{width}}  {'states':>8}  {'total, ms':>10}  {'ns per state':>12}")
    for name, seconds, n in rows:
        print(f"{name:<{width}}  {n:>8}  {seconds * 1e3:>10.1f}  {seconds / n * 1e9:>12.1f}")
    print(f"state / C array call:            {py_state / c_state:.2f} (target at most 2)")
    print(f"props / C columns call:          {py_one / c_one:.2f}")
    if coolprop is not None:
        print(f"CoolProp PropsSI / state:        {coolprop / py_state:.0f} (target at least 100)")
        print(f"CoolProp PropsSI / props (T):    {coolprop / py_one:.0f}")


if __name__ == "__main__":
    main()
