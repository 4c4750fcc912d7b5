// The reference states that the table generator writes (tests/data/reference_states.csv): random
// off-node states of the reference equation of state, each with its region label.
#ifndef R1234ZE_TESTS_REFERENCE_STATES_H
#define R1234ZE_TESTS_REFERENCE_STATES_H

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

struct ReferenceState {
    std::string region;
    double p, h, x, T, Ts, v, s, cp, cv, c, mu, lambda;  // SI; NaN where the state has none
};

// The states of a file in the generator's column order; empty when the file cannot be read.
inline std::vector<ReferenceState> loadReferenceStates(const std::string& path) {
    std::vector<ReferenceState> states;
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);  // header
    while (std::getline(file, line)) {
        std::stringstream fields(line);
        std::string cell;
        ReferenceState state{};
        std::getline(fields, state.region, ',');
        for (double* value : {&state.p, &state.h, &state.x, &state.T, &state.Ts, &state.v, &state.s,
                              &state.cp, &state.cv, &state.c, &state.mu, &state.lambda}) {
            std::getline(fields, cell, ',');
            *value = cell.empty() ? std::numeric_limits<double>::quiet_NaN() : std::strtod(cell.c_str(), nullptr);
        }
        states.push_back(state);
    }
    return states;
}

#endif
