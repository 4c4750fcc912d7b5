// Solving named inputs with the library: one state, or many in one go.
#pragma once

#include <span>

#include "arguments.h"

namespace cli {

// The state at two inputs. Without keepRecord a state with no proper answer keeps only its two
// inputs; with it, whatever the library wrote.
Outcome solve(Input first, Input second, Interpolation interpolation, bool keepRecord);

// The same for firstValues[i], secondValues[i] of the two properties, into outcomes[i].
void solveMany(const Property (&inputs)[2], std::span<const double> firstValues, std::span<const double> secondValues,
               std::span<Outcome> outcomes, Interpolation interpolation, bool keepRecord);

// What a failed state shows without --show-record: its inputs.
void keepOnlyInputs(Outcome& outcome, Input first, Input second);

}  // namespace cli
