#!/usr/bin/env python3
"""Batch throughput of the command-line program: states per second for a CSV of random states.

    bench/cli_batch_throughput.py build/default/bin/r1234ze [--lines 1000000] [--pair p,T] [--threads N]

Writes the input once (random in-range (p, T) states, or (p, h) with --pair p,h) and reports the
best wall time of three runs of `r1234ze --batch PAIR --format csv` from that file into another,
the states per second, and how many states came back ok. Figures are reported, never asserted.
"""
import argparse
import os
import random
import subprocess
import tempfile
import time


def write_states(path, lines, pair):
    generator = random.Random(1)
    with open(path, "w") as out:
        for _ in range(lines):
            p = generator.uniform(1e5, 3e6)
            second = generator.uniform(290.0, 400.0) if pair == "p,T" else generator.uniform(1.5e5, 3.2e5)
            out.write(f"{p:.6g},{second:.6g}\n")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--lines", type=int, default=1_000_000)
    parser.add_argument("--pair", default="p,T", choices=["p,T", "p,h"])
    parser.add_argument("--threads", type=int, default=0, help="0: the program's default, one per core")
    parser.add_argument("--interpolation", default="cubic", choices=["cubic", "bilinear"])
    arguments = parser.parse_args()

    with tempfile.TemporaryDirectory() as folder:
        states = os.path.join(folder, "states.csv")
        answers = os.path.join(folder, "answers.csv")
        write_states(states, arguments.lines, arguments.pair)
        command = [arguments.program, "--batch", arguments.pair, "--format", "csv",
                   "--interpolation", arguments.interpolation]
        if arguments.threads:
            command += ["--threads", str(arguments.threads)]
        seconds = float("inf")
        for _ in range(3):
            with open(states, "rb") as given, open(answers, "wb") as written:
                start = time.perf_counter()
                result = subprocess.run(command, stdin=given, stdout=written, check=False)
                seconds = min(seconds, time.perf_counter() - start)
        with open(answers, "rb") as written:
            ok = sum(1 for row in written if row.rstrip(b"\r\n").endswith(b",ok"))
    print(f"{arguments.lines} lines of ({arguments.pair}), {arguments.interpolation}, in {seconds:.3f} s: "
          f"{arguments.lines / seconds:,.0f} states/s, {ok} ok, exit code {result.returncode}")


if __name__ == "__main__":
    main()
