// Writing states: aligned tables for people, strict CSV and JSON lines for programs.
#pragma once

#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "arguments.h"
#include "outcome.h"

namespace cli {

// Many states, one line each (a header first in table and CSV), with a status column: "ok" or
// why the state has no proper answer. Formatting appends to a text and changes nothing else, so
// several threads may format rows at once.
class RowFormatter {
public:
    RowFormatter(const Options& options, std::vector<Property> columns);
    void header(std::string& text) const;
    void row(const Outcome& outcome, std::string& text) const;

private:
    void value(double si, const Unit& unit, std::size_t width, std::string& text) const;
    Format format_;
    std::vector<Property> columns_;
    std::vector<const Unit*> units_;
    std::vector<std::string> headers_;
};

// One state, one property a line: name, value and unit, then the status and any note.
void writeState(const Options& options, std::span<const Property> columns, const Outcome& outcome,
                const std::string& title, std::FILE* out);

// The value of an input as the output units write it, with its unit ("10 bar").
std::string describeInput(const Input& input, UnitSystem units);

}  // namespace cli
