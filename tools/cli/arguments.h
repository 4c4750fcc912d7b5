// The command line, read into what the program is asked to do.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "outcome.h"
#include "units.h"

namespace cli {

enum class Format { Table, Csv, Json };

// How the table is read for named inputs; the legacy pairs always read it bilinearly.
enum class Interpolation { Cubic, Bilinear };

enum class Command { State, LegacyState, Saturation, Batch, Info, Help, Version };

// A saturation range: T=-20C..60C:5 or p=1bar..30bar:1bar, in SI.
struct Range {
    Property property;
    double first, last, step;
};

struct Options {
    Command command = Command::Help;
    UnitSystem units = UnitSystem::SI;
    Format format = Format::Table;
    std::vector<Property> outputs;  // empty: the command's default list
    bool showRecord = false;
    Interpolation interpolation = Interpolation::Cubic;
    // State: two named inputs. LegacyState: the exports' pair and two bare numbers.
    Input first{}, second{};
    std::string legacyPair;
    Range range{};
    // Batch: the two input properties, the unit of each column's bare numbers, the file ("-": stdin).
    Property batchInputs[2]{};
    std::optional<Unit> batchUnits[2];
    std::string batchFile = "-";
    unsigned threads = 0;  // threads of a batch; 0: one per core
};

struct ParseResult {
    std::optional<Options> options;
    std::string error;  // why the command line is not understood
};

ParseResult parseArguments(int argc, const char* const* argv);

// "name=value" on the command line: the property and the value in SI.
std::optional<Input> parseNamedInput(const std::string& text, std::string& error);

}  // namespace cli
