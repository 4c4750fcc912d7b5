// States through the library's modern interface: any pair of inputs, verified answers, arrays.
#pragma once

#include <span>

#include "arguments.h"

namespace cli {

// The state at two inputs in SI, in either order.
Outcome solveModern(Input first, Input second, Interpolation interpolation);

// The states at firstValues[i], secondValues[i] of the two properties, into outcomes[i].
void solveModernMany(const Property (&inputs)[2], std::span<const double> firstValues,
                     std::span<const double> secondValues, std::span<Outcome> outcomes,
                     Interpolation interpolation);

}  // namespace cli
