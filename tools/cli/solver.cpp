/*
 * Runs the modern solver and then decides what a failed state may show. Unless the caller asks for
 * the record, the library's leftover values are replaced by the two inputs, so they cannot be
 * mistaken for an answer.
 */
#include "solver.h"

#include "modernSolver.h"

namespace cli {

void keepOnlyInputs(Outcome& outcome, Input first, Input second) {
    // Resets every property to NaN, while status and reason stay in the outcome.
    outcome.state = State();
    outcome.state[first.property] = first.value;
    outcome.state[second.property] = second.value;
}

Outcome solve(Input first, Input second, Interpolation interpolation, bool keepRecord) {
    Outcome outcome = solveModern(first, second, interpolation);
    if (!outcome.solved && !keepRecord) keepOnlyInputs(outcome, first, second);
    return outcome;
}

void solveMany(const Property (&inputs)[2], std::span<const double> firstValues, std::span<const double> secondValues,
               std::span<Outcome> outcomes, Interpolation interpolation, bool keepRecord) {
    solveModernMany(inputs, firstValues, secondValues, outcomes, interpolation);
    if (keepRecord) return;
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        if (!outcomes[i].solved) keepOnlyInputs(outcomes[i], {inputs[0], firstValues[i]}, {inputs[1], secondValues[i]});
    }
}

}  // namespace cli
