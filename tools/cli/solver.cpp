#include "solver.h"

#include "legacySolver.h"

namespace cli {

bool canSolve(Property first, Property second, std::string& error) {
    if (legacyPairOf(first, second) != nullptr) return true;
    error = "the pair (" + std::string(infoOf(first).name) + ", " + std::string(infoOf(second).name) +
            ") is not one the library solves";
    return false;
}

void keepOnlyInputs(Outcome& outcome, Input first, Input second) {
    outcome.state = State();
    outcome.state[first.property] = first.value;
    outcome.state[second.property] = second.value;
}

Outcome solve(Input first, Input second, bool withSaturation, bool keepRecord) {
    const LegacyPair* pair = legacyPairOf(first.property, second.property);
    Outcome outcome = solveLegacy(*pair, first, second, withSaturation);
    if (!outcome.solved && !keepRecord) keepOnlyInputs(outcome, first, second);
    return outcome;
}

void solveMany(const Property (&inputs)[2], std::span<const double> firstValues, std::span<const double> secondValues,
               std::span<Outcome> outcomes, bool withSaturation, bool keepRecord) {
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        outcomes[i] = solve({inputs[0], firstValues[i]}, {inputs[1], secondValues[i]}, withSaturation, keepRecord);
    }
}

}  // namespace cli
