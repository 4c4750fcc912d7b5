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
// why the state has no proper answer. Output is buffered; flush() writes it.
class RowWriter {
public:
    RowWriter(const Options& options, std::vector<Property> columns, std::FILE* out);
    ~RowWriter();
    RowWriter(const RowWriter&) = delete;
    RowWriter& operator=(const RowWriter&) = delete;

    void header();
    void row(const Outcome& outcome);
    void flush();

private:
    void value(double si, const Unit& unit, std::size_t width);
    const Options& options_;
    std::vector<Property> columns_;
    std::vector<const Unit*> units_;
    std::vector<std::string> headers_;
    std::FILE* out_;
    std::string buffer_;
};

// One state, one property a line: name, value and unit, then the status and any note.
void writeState(const Options& options, std::span<const Property> columns, const Outcome& outcome,
                const std::string& title, std::FILE* out);

// The value of an input as the output units write it, with its unit ("10 bar").
std::string describeInput(const Input& input, UnitSystem units);

}  // namespace cli
