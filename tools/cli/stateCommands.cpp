/*
 * Solves one state through either interface of the library and prints it. Both commands end in the
 * same report step, which titles the state with its inputs and turns solved into the exit code.
 */
#include <string>

#include "commands.h"
#include "concat.h"
#include "legacySolver.h"
#include "output.h"
#include "solver.h"

namespace cli {
namespace {

std::vector<Property> everyProperty() {
    std::vector<Property> all;
    for (std::size_t i = 0; i < propertyCount; ++i) all.push_back(static_cast<Property>(i));
    return all;
}

int report(const Options& options, const Outcome& outcome) {
    const std::vector<Property> columns = columnsOf(options, everyProperty());
    const std::string title =
        concat({"State at ", describeInput(options.first, options.units), ", ", describeInput(options.second, options.units)});
    writeState(options, columns, outcome, title, stdout);
    return outcome.solved ? exitSolved : exitNoProperAnswer;
}

}  // namespace

std::vector<Property> columnsOf(const Options& options, std::vector<Property> defaults) {
    return options.outputs.empty() ? defaults : options.outputs;
}

int runState(const Options& options) {
    return report(options, solve(options.first, options.second, options.interpolation, options.showRecord));
}

int runLegacyState(const Options& options) {
    // The lookup gives null for an unknown name, so legacyPair must already have been checked.
    const LegacyPair& pair = *legacyPairByName(options.legacyPair);
    // The values go in by position, so first and second must follow the pair's own order.
    Outcome outcome = solveLegacy(pair, options.first.value, options.second.value);
    // solveLegacy bypasses solve, so the trimming of failed states is repeated here.
    if (!outcome.solved && !options.showRecord) keepOnlyInputs(outcome, options.first, options.second);
    return report(options, outcome);
}

}  // namespace cli
