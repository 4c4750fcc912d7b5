"""Checks the VBA module against the C header: one Declare per export, with the same arguments.

Every function the header declares must have a Declare line in the module with the same name,
Function or Sub as the function returns a value or not, and the same arguments in the same order,
each passed as VBA must pass it: a double or int32_t pointer ByRef As Double or As Long, a text
buffer ByVal As String, an object pointer ByVal As LongPtr. A wrong Declare crashes the host.

Usage: checkVbaDeclares.py C_COMPILER HEADER MODULE
"""
import re
import subprocess
import sys

ARGUMENT = {"double*": "ByRef Double", "int32_t*": "ByRef Long", "char*": "ByVal String",
            "R1234zeFluid*": "ByVal LongPtr", "R1234zeUnits*": "ByVal LongPtr"}
RESULT = {"void": "Sub", "double": "Function Double", "int32_t": "Function Long",
          "R1234zeFluid*": "Function LongPtr", "R1234zeUnits*": "Function LongPtr"}


def header_functions(compiler, header):
    """name -> (result, [argument kinds]) for every export, from the preprocessed header."""
    text = subprocess.run([compiler, "-E", "-P", "-x", "c", header], capture_output=True, text=True,
                          check=True).stdout
    functions = {}
    for declaration in " ".join(text.split()).split(";"):
        if 'visibility("default")' not in declaration:
            continue
        declaration = declaration.replace('__attribute__((visibility("default")))', "").strip()
        result, name, arguments = re.fullmatch(r"(.+?)\s*\b(\w+)\((.*)\)", declaration).groups()
        kinds = []
        if arguments.strip() != "void":
            for argument in arguments.split(","):
                ctype = re.fullmatch(r"(.*?)\w+", argument.strip()).group(1)
                kinds.append(ARGUMENT[ctype.replace("const", "").replace(" ", "")])
        functions[name] = (RESULT[result.replace(" ", "")], kinds)
    return functions


def module_declares(module):
    """name -> (result, [argument kinds]) for every Declare of r1234ze.dll in the module."""
    declares = {}
    with open(module, encoding="ascii", newline="") as lines:
        for line in lines:
            match = re.fullmatch(r'Public Declare PtrSafe (Function|Sub) (\w+) Lib "r1234ze\.dll" \((.*)\)(?: As (\w+))?\r\n',
                                 line)
            if match is None:
                if "r1234ze.dll\" (" in line:
                    sys.exit(f"unreadable Declare line: {line.strip()}")
                continue
            kind, name, arguments, result = match.groups()
            kinds = [" ".join(re.fullmatch(r"(ByRef|ByVal) \w+ As (\w+)", a.strip()).groups())
                     for a in arguments.split(",") if a.strip()]
            if name in declares:
                sys.exit(f"{name} is declared twice")
            declares[name] = (kind if result is None else f"{kind} {result}", kinds)
    return declares


def main():
    compiler, header, module = sys.argv[1:]
    expected, declared = header_functions(compiler, header), module_declares(module)
    problems = [f"no Declare for {name}" for name in sorted(expected.keys() - declared.keys())]
    problems += [f"{name} is not an export" for name in sorted(declared.keys() - expected.keys())]
    problems += [f"{name}: declared {declared[name]}, exported {expected[name]}"
                 for name in sorted(expected.keys() & declared.keys()) if declared[name] != expected[name]]
    if problems:
        sys.exit("\n".join(problems))
    print(f"{len(declared)} Declare lines match the exports")


if __name__ == "__main__":
    main()
