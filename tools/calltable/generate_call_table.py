"""Writes the call table of every entry point a host can reach, read from the public headers.

The table lists each flat C function of the C headers and each operation of the C++ object
interfaces, in header order, with a thunk that calls it with arguments taken from a
calls::Frame (tests/calls/frame.h). The fuzz target, the floating-point trap test and the
thread test iterate over it, so an entry point added to a header is exercised without anyone
writing a call by hand.

    python generate_call_table.py --cc CC --include DIR --c-header FILE ...
                                  --interface FILE=OWNER ... --output FILE

C headers are run through the C preprocessor (CC -E), so the declarations their macros expand
to are seen; only declarations from files under --include are taken. Interface headers are read
as written: every `virtual ... = 0;` of the class, in order, called through the frame's object
of OWNER (fluid or units).

An argument type the frame cannot supply stops the generator with the function's name, so a
new entry point is never silently left out.
"""

import argparse
import re
import shlex
import subprocess
import sys
from pathlib import Path


class Unsupported(Exception):
    pass


# Argument types of the C functions and operations, and how a thunk gets each from the frame.
# `block` arguments take the next block of doubles (one value, or up to Frame::blockLength for
# arrays), integer and enumeration arguments the next integer; the parameter names of both go
# into the table for the callers' value models.
POINTER_ARGUMENTS = {
    "const double*": "f.block({block})",
    "double*": "f.block({block})",
    "int32_t*": "f.status()",
    "std::int32_t*": "f.status()",
    "char*": "f.text({text})",
    "const char**": "f.names()",
    "double*const*": "f.columns()",
    "R1234zeFluid*": "f.fluidArgument()",
    "R1234zeUnits*": "f.unitsArgument()",
}
VALUE_ARGUMENTS = {
    "double": "f.value({block})",
    "size_t": "f.count()",
    "std::size_t": "f.count()",
    "const char*": "f.string({text})",
}
INTEGER_TYPES = {"int", "int32_t", "std::int32_t", "unsigned", "uint32_t"}
RESULTS = {"void", "double", "int", "int32_t", "std::int32_t", "size_t", "const char*",
           "R1234zeFluid*", "R1234zeUnits*"}


def normalise(type_text):
    text = re.sub(r"\s+", " ", type_text.strip())
    text = re.sub(r"\s*\*\s*", "*", text)
    return text


def split_parameter(text, index):
    """(type, name) of one parameter; an unnamed parameter is named argN."""
    match = re.fullmatch(r"(.*?[\s*&])(\w+)", text.strip())
    if match and normalise(match.group(1)) not in ("", "const", "struct"):
        return normalise(match.group(1)), match.group(2)
    return normalise(text), f"arg{index}"


def parameters_of(text):
    text = text.strip()
    if text in ("", "void"):
        return []
    return [split_parameter(part, i) for i, part in enumerate(text.split(","))]


class Entry:
    def __init__(self, name, result, parameters, owner, qualifier):
        self.name = name
        self.result = normalise(result)
        self.parameters = parameters
        self.owner = owner          # "exports", or the frame object an operation is called on
        self.qualifier = qualifier  # namespace of the record types an operation takes

    def thunk(self, records, enums):
        arguments = []
        block_names = []
        integer_names = []
        texts = 0
        for type_, name in self.parameters:
            base = type_.removeprefix("const ").rstrip("*")
            if type_ in POINTER_ARGUMENTS:
                pattern = POINTER_ARGUMENTS[type_]
            elif type_ in VALUE_ARGUMENTS:
                pattern = VALUE_ARGUMENTS[type_]
            elif type_ in INTEGER_TYPES or type_ in enums:
                pattern = f"static_cast<{type_}>(f.integer({len(integer_names)}))"
                integer_names.append(name)
            elif type_.endswith("*") and type_.count("*") == 1 and (base in records or base in enums):
                qualified = f"{self.qualifier}::{base}" if self.qualifier else base
                pattern = f"f.record<{qualified}>()"
            else:
                raise Unsupported(f"{self.name}: no frame argument for parameter type '{type_}'")
            if "{block}" in pattern:
                block_names.append(name)
            arguments.append(pattern.format(block=len(block_names) - 1, text=texts))
            if "{text}" in pattern:
                texts += 1
        if self.result not in RESULTS and self.result not in enums:
            raise Unsupported(f"{self.name}: no frame slot for result type '{self.result}'")
        callee = f"::{self.name}" if self.owner == "exports" else f"f.{self.owner}()->{self.name}"
        call = f"{callee}({', '.join(arguments)})"
        body = f"{call};" if self.result == "void" else f"f.result({call});"
        self.texts = texts
        return body, block_names, integer_names


def c_declarations(cc, include_dir, headers):
    """Function declarations (and the struct and enum names) of the C headers under include_dir."""
    entries, records, enums = [], set(), set()
    include_dir = Path(include_dir).resolve()
    for header in headers:
        command = shlex.split(cc) + ["-E", "-x", "c", f"-I{include_dir}", str(header)]
        text = subprocess.run(command, check=True, capture_output=True, text=True).stdout
        ours, current = [], None
        for line in text.splitlines():
            marker = re.match(r'#\s*(?:line\s+)?\d+\s+"([^"]*)"', line)
            if marker:
                current = Path(marker.group(1))
                continue
            if current is not None and not current.name.startswith("<") and include_dir in current.resolve().parents:
                ours.append(line)
        source = "\n".join(ours)
        source = re.sub(r"__attribute__\s*\(\((?:[^()]|\([^()]*\))*\)\)", " ", source)
        source = re.sub(r"__declspec\s*\(\w+\)", " ", source)
        source = re.sub(r"\b(__cdecl|__stdcall|extern)\b", " ", source)
        records |= record_names(source)
        records.update(re.findall(r"\}\s*(\w+)\s*;", source))
        enums.update(re.findall(r"\benum\s+(\w+)\s*\{", source))
        enums.update(re.findall(r"typedef\s+enum\s*\w*\s*\{[^}]*\}\s*(\w+)\s*;", source))
        records -= enums
        while True:  # drop braced bodies (struct members, enumerators), innermost first
            stripped = re.sub(r"\{[^{}]*\}", " ", source)
            if stripped == source:
                break
            source = stripped
        for statement in source.split(";"):
            statement = " ".join(statement.split())
            if not statement or statement.startswith(("typedef", "struct", "enum", "#")):
                continue
            match = re.fullmatch(r"(.+?)\b(\w+)\s*\(([^()]*)\)", statement)
            if match:
                entries.append(Entry(match.group(2), match.group(1), parameters_of(match.group(3)),
                                     "exports", ""))
    return entries, records, enums


def record_names(text):
    """Struct names declared in a header, with the typedef aliases of them."""
    names = set(re.findall(r"\bstruct\s+(\w+)\s*\{", text))
    for original, alias in re.findall(r"\btypedef\s+(\w+)\s+(\w+)\s*;", text):
        if original in names:
            names.add(alias)
    return names


def interface_operations(header, owner):
    """The pure virtual operations of the one class in a C++ interface header, in order."""
    text = Path(header).read_text()
    text = re.sub(r"//[^\n]*", "", text)
    namespace = re.search(r"\bnamespace\s+([\w:]+)\s*\{", text).group(1)
    records = record_names(text)
    entries = []
    for match in re.finditer(r"virtual\s+([^;]*?)\b(\w+)\s*\(([^()]*)\)\s*const\s*=\s*0\s*;", text):
        entries.append(Entry(match.group(2), match.group(1), parameters_of(match.group(3)), owner,
                             namespace))
    return entries, records, namespace


def write_table(entries, records, enums, output, sources):
    lines = [
        f"// Generated by tools/calltable/generate_call_table.py from {', '.join(sources)}.",
        "// Do not edit: the build writes it again whenever a header changes.",
        "namespace calls::generated {",
        "",
    ]
    rows = []
    for index, entry in enumerate(entries):
        body, block_names, integer_names = entry.thunk(records, enums)
        names = ", ".join(f'"{name}"' for name in block_names) or "nullptr"
        integers = ", ".join(f'"{name}"' for name in integer_names) or "nullptr"
        lines.append(f"inline void call{index}([[maybe_unused]] Frame& f) {{ {body} }}")
        lines.append(f"inline constexpr const char* names{index}[] = {{{names}}};")
        lines.append(f"inline constexpr const char* integers{index}[] = {{{integers}}};")
        lines.append(f"static_assert({len(block_names)} <= Frame::blockCount && {len(integer_names)} <= "
                     f"Frame::integerCount && {entry.texts} <= Frame::textCount, \"{entry.name}: frame too small\");")
        rows.append(f'    {{"{entry.name}", Owner::{entry.owner}, {len(block_names)}, names{index}, '
                    f'{len(integer_names)}, integers{index}, &call{index}}},')
    lines += ["", "}  // namespace calls::generated", "", "namespace calls {", "",
              "inline constexpr Entry table[] = {"]
    lines += [row.replace("names", "generated::names").replace("integers", "generated::integers")
              .replace("&call", "&generated::call") for row in rows]
    lines += ["};", "", "}  // namespace calls", ""]
    new = "\n".join(lines)
    path = Path(output)
    if not path.exists() or path.read_text() != new:
        path.write_text(new)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cc", required=True, help="C compiler, run with -E")
    parser.add_argument("--include", required=True, help="the public include directory")
    parser.add_argument("--c-header", action="append", default=[], help="a C header of flat functions")
    parser.add_argument("--interface", action="append", default=[], metavar="FILE=OWNER",
                        help="a C++ interface header and the frame object its operations use")
    parser.add_argument("--output", required=True)
    arguments = parser.parse_args()

    entries, records, enums = c_declarations(arguments.cc, arguments.include, arguments.c_header)
    sources = [Path(h).name for h in arguments.c_header]
    for item in arguments.interface:
        header, owner = item.rsplit("=", 1)
        directory = Path(header).parent
        for sibling in directory.glob("*.h"):  # records the operations take, declared beside them
            records |= record_names(sibling.read_text())
        operations, interface_records, _ = interface_operations(header, owner)
        entries += operations
        records |= interface_records
        sources.append(Path(header).name)
    try:
        write_table(entries, records, enums, arguments.output, sources)
    except Unsupported as problem:
        sys.exit(f"generate_call_table.py: {problem}; teach tests/calls/frame.h and this script the type")


if __name__ == "__main__":
    main()
