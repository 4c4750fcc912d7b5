// The frame that every flash operation shares: a solver turns the input pair into (p, x) and
// writes the caller's status S; then the record is read at (p, x). The record's own status
// (0, 302, 303, 501) enters S only when the solver reported nothing: a solver's code wins.
// A marker coordinate is passed to the record like any other; the status tells the caller to
// disregard the record.
#ifndef VAPORA_FLASH_FRAME_H
#define VAPORA_FLASH_FRAME_H

#include <cstdint>

#include "fluid/records.h"
#include "table/interpolation.h"
#include "vapora/records.h"

namespace Vapora::flash {

inline void mergeStatus(std::int32_t& status, std::int32_t recordStatus) {
    if (status == 0) status = recordStatus;
}

// GenFlashValues at (p, x); a pair then writes its own inputs over the members it names.
inline void fillGen(double p, double x, GenFlashValues& r, std::int32_t& status) {
    GenValues g;
    std::int32_t recordStatus = 0;
    fluid::computeGenValues_px(p, x, g, recordStatus);
    mergeStatus(status, recordStatus);
    r = {p, x, g.T, g.Ts, g.v, g.h, g.s, g.Cp, g.mu, g.lambda, g.CpCv, g.n_is, g.c, g.dTglide};
}

// SatValues at (p, x). The record holds a pressure above pcPseudo at pcPseudo itself, so it gets
// the solver's pressure unchanged: the values are those at pcPseudo, and the status still reports
// a pressure above the table (302) when the solver reported nothing.
inline void fillSat(double p, double x, SatValues& r, std::int32_t& status) {
    std::int32_t recordStatus = 0;
    fluid::computeSatValues_px(p, x, r, recordStatus);
    mergeStatus(status, recordStatus);
}

// The Gen and Sat operations of a pair whose solver yields (p, x) and a status: solve, then read
// the record there. A pair that replaces members writes its inputs over r afterwards.
template <class Solver>
void fillGenFromSolver(Solver solve, double a, double b, GenFlashValues& r, std::int32_t& status) {
    PressureQuality px;
    solve(a, b, px, status);
    fillGen(px.p, px.x, r, status);
}

template <class Solver>
void fillSatFromSolver(Solver solve, double a, double b, SatValues& r, std::int32_t& status) {
    PressureQuality px;
    solve(a, b, px, status);
    fillSat(px.p, px.x, r, status);
}

}  // namespace Vapora::flash

#endif
