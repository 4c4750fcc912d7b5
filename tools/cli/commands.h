// What the program does for each command; each returns the exit code.
#pragma once

#include <vector>

#include "arguments.h"

namespace cli {

inline constexpr int exitSolved = 0;
inline constexpr int exitNoProperAnswer = 1;
inline constexpr int exitUsage = 2;

int runState(const Options& options);
int runLegacyState(const Options& options);
int runSaturationTable(const Options& options);
int runBatch(const Options& options);

// The properties to print: those of -o, or the command's defaults.
std::vector<Property> columnsOf(const Options& options, std::vector<Property> defaults);

}  // namespace cli
