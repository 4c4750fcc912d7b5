// Solving named inputs with the library: one state, or many in one go.
#pragma once

#include <span>
#include <string>

#include "outcome.h"

namespace cli {

// Whether the library can solve this pair of inputs; the reason in error when not.
bool canSolve(Property first, Property second, std::string& error);

// The state at two inputs. Without keepRecord a state with no proper answer keeps only its two
// inputs; with it, whatever the library wrote. Saturation values are read when wanted.
Outcome solve(Input first, Input second, bool withSaturation, bool keepRecord);

// The same for values[0][i], values[1][i] of the two properties, into outcomes[i].
void solveMany(const Property (&inputs)[2], std::span<const double> firstValues, std::span<const double> secondValues,
               std::span<Outcome> outcomes, bool withSaturation, bool keepRecord);

// What a failed state shows without --show-record: its inputs.
void keepOnlyInputs(Outcome& outcome, Input first, Input second);

}  // namespace cli
