#!/usr/bin/env python3
"""Reads the program's CSV and JSON with Python's own parsers, as a script would.

    check_machine_formats.py PROGRAM STATES_CSV

A batch with solved and failed lines, and one state with every property inside the dome, must
give CSV whose every row has the header's fields and JSON lines that parse, with numbers or
null for each property and the status as text.
"""
import csv
import io
import json
import subprocess
import sys

program, states = sys.argv[1], sys.argv[2]


def run(*arguments, stdin=None):
    result = subprocess.run([program, *arguments], stdin=stdin, capture_output=True, text=True)
    assert result.returncode in (0, 1), (arguments, result.returncode, result.stderr)
    return result.stdout


with open(states) as given:
    rows = list(csv.reader(io.StringIO(run("--batch", "p,T", "--format", "csv", "-o", "all", stdin=given))))
header, body = rows[0], rows[1:]
assert header[-1] == "status" and len(body) == 6, rows
for row in body:
    assert len(row) == len(header), row
    for field in row[:-1]:
        assert field == "" or float(field) == float(field), row

with open(states) as given:
    lines = run("--batch", "p,T", "--format", "json", "-o", "all", stdin=given).splitlines()
single = run("p=2bar", "x=0.3", "--format", "json", "-o", "all").splitlines()
assert len(lines) == 6 and len(single) == 1, (lines, single)
for line in lines + single:
    state = json.loads(line)
    assert isinstance(state.pop("status"), str), line
    assert all(value is None or isinstance(value, (int, float)) for value in state.values()), line
assert json.loads(single[0])["cp"] is None and json.loads(single[0])["h_v"] > 0, single
print("CSV and JSON read back")
