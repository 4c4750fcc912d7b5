// States through the legacy flat exports: the Gen and Sat records of one of their 27 pairs.
#pragma once

#include <optional>
#include <vector>
#include <string_view>

#include "outcome.h"

namespace cli {

struct LegacyPair;

// The pair of the exports' name ("pT", "Ts", "dTshx", ...), or of two input properties in either
// order (rho as 1 / v); null when the exports have no such pair.
const LegacyPair* legacyPairByName(std::string_view name);
const LegacyPair* legacyPairOf(Property first, Property second);
std::vector<std::string_view> legacyPairNames();
Property firstInputOf(const LegacyPair& pair);
Property secondInputOf(const LegacyPair& pair);

// The state at the pair's two inputs (SI, in the pair's order). The saturation record is read
// only when wanted. An answer counts as solved only when no marker was written, the status is
// one of a state in the table, and the state reproduces both inputs.
Outcome solveLegacy(const LegacyPair& pair, double first, double second, bool withSaturation);

// The same for inputs in any order and rho in place of v.
Outcome solveLegacy(const LegacyPair& pair, Input a, Input b, bool withSaturation);

}  // namespace cli
