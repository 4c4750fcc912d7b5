/*
 * Prints saturation properties over a range of temperatures or pressures. The inputs are laid out
 * first, solved in a single solveMany call, then formatted into one text. A failed row is still
 * printed with its reason, but makes the exit code exitNoProperAnswer.
 */
#include <cmath>

#include "commands.h"
#include "output.h"
#include "solver.h"

namespace cli {

// One saturated state per temperature or pressure of the range, each solved at x = 0.
int runSaturationTable(const Options& options) {
    const Range& range = options.range;
    // The 1e-9 keeps the end point despite rounding: 0.3 / 0.1 comes out just below 3, yet must
    // give 4 rows. The step must not be zero.
    const std::size_t rows = static_cast<std::size_t>(std::floor(std::fabs((range.last - range.first) / range.step) + 1e-9)) + 1;
    std::vector<double> given(rows), liquid(rows, 0.0);
    // Multiplying avoids the rounding error that repeated addition would build up.
    for (std::size_t i = 0; i < rows; ++i) given[i] = range.first + static_cast<double>(i) * range.step;

    using enum Property;
    const Property other = range.property == T ? p : T;
    const std::vector<Property> columns = columnsOf(options, {range.property, other, rho_l, rho_v, h_l, h_v, s_l, s_v});
    std::vector<Outcome> outcomes(rows);
    solveMany({range.property, x}, given, liquid, outcomes, options.interpolation, options.showRecord);

    const RowFormatter formatter(options, columns);
    std::string text;
    formatter.header(text);
    bool allSolved = true;
    for (const Outcome& outcome : outcomes) {
        formatter.row(outcome, text);
        allSolved = allSolved && outcome.solved;
    }
    std::fputs(text.c_str(), stdout);
    return allSolved ? exitSolved : exitNoProperAnswer;
}

}  // namespace cli
