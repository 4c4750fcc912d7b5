// States through the legacy flat exports: the Gen and Sat records of one of their 27 pairs.
#pragma once

#include <optional>
#include <vector>
#include <string_view>

#include "outcome.h"

namespace cli {

struct LegacyPair;

// The pair of the exports' name ("pT", "Ts", "dTshx", ...); null when the exports have no such pair.
const LegacyPair* legacyPairByName(std::string_view name);
std::vector<std::string_view> legacyPairNames();
Property firstInputOf(const LegacyPair& pair);
Property secondInputOf(const LegacyPair& pair);

// The state at the pair's two inputs (SI, in the pair's order), from its Gen and Sat records.
// An answer counts as solved only when no marker was written, the status is
// one of a state in the table, and the state reproduces both inputs.
Outcome solveLegacy(const LegacyPair& pair, double first, double second);

}  // namespace cli
