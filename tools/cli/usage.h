// The program's help text and the identification it prints.
#pragma once

#include <cstdio>

namespace cli {

void printHelp(std::FILE* out);
void printUsageSummary(std::FILE* out);
void printVersion(std::FILE* out);
// Identification texts, fluid constants and table limits, from the legacy exports.
void printInfo(std::FILE* out);

}  // namespace cli
