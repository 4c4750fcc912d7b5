// The frame that every flash operation shares: a solver turns the input pair into (p, x) and
// writes the caller's status S; then the record is read at (p, x). The record's own status
// (0, 302, 303, 501) enters S only when the solver reported nothing: a solver's code wins.
// A marker coordinate is passed to the record like any other; the status tells the caller to
// disregard the record.
//
// A success code (0 or 501) is a promise that the state at (p, x) reproduces both inputs. The
// frame holds every result to it: a result that breaks it keeps a solver's non-zero code, and
// otherwise reports 406 with the no-solution marker in place of p and x.
#ifndef VAPORA_FLASH_FRAME_H
#define VAPORA_FLASH_FRAME_H

#include <cmath>
#include <cstdint>

#include "fluid/pointProperties.h"
#include "fluid/records.h"
#include "r1234ze_status.h"
#include "table/interpolation.h"
#include "vapora/records.h"

namespace Vapora::flash {

inline constexpr PressureQuality noSolution{R1234ZE_NO_SOLUTION, R1234ZE_NO_SOLUTION};

// The quantity a flash input gives.
enum class Input { p, x, T, Ts, h, s, v, dTsh };

struct Given {
    Input input;
    double value;
};

// Whether the state at (p, x) reproduces a given input: within 1e-6 relative for h, s and v,
// 1e-5 K for T, Ts and dTsh, 1e-9 for x; a given p is passed through, so 1e-9 relative. Enthalpy
// and entropy pass through zero at the reference state, so their relative tolerance is taken
// of at least 1e4 J/kg and 10 J/(kg K). No state reproduces an infinite input (its relative
// tolerance would be infinite too), and the tests are written so that a NaN fails them.
//
// The values are those of the point functions at (p, x), which the solvers meet; a Gen record's
// members weigh the cell by the nodes' stored x and can differ from them by about 1e-5 K.
inline bool reproducesGiven(const fluid::StatePoint& at, Given given) {
    if (!std::isfinite(given.value)) return false;
    const auto within = [&given](double found, double tolerance) {
        return std::fabs(found - given.value) <= tolerance;
    };
    const double magnitude = std::fabs(given.value);
    switch (given.input) {
    case Input::p: return within(at.p, 1e-9 * magnitude);
    case Input::x: return within(at.x, 1e-9);
    case Input::T: return within(at.value(StateGrid::T), 1e-5);
    case Input::Ts: return within(at.value(StateGrid::Ts), 1e-5);
    case Input::dTsh: return within(at.value(StateGrid::T) - at.value(StateGrid::Ts), 1e-5);
    case Input::h: return within(at.value(StateGrid::h), 1e-6 * std::fmax(magnitude, 1e4));
    case Input::s: return within(at.value(StateGrid::s), 1e-6 * std::fmax(magnitude, 10.0));
    case Input::v: return within(at.value(StateGrid::v), 1e-6 * magnitude);
    }
    return false;
}

inline bool reproducesBoth(const PressureQuality& px, Given a, Given b) {
    if (!std::isfinite(px.p) || !std::isfinite(px.x)) return false;
    const fluid::StatePoint at(px.p, px.x);
    return reproducesGiven(at, a) && reproducesGiven(at, b);
}

inline bool isSuccess(std::int32_t status) { return status == R1234ZE_OK || status == R1234ZE_TWO_PHASE; }

// Holds a success code to its promise; returns whether the result was replaced by the markers.
inline bool holdToInputs(PressureQuality& px, Given a, Given b, std::int32_t& status) {
    if (!isSuccess(status) || reproducesBoth(px, a, b)) return false;
    status = R1234ZE_NOT_CONVERGED;
    px = noSolution;
    return true;
}

inline void mergeStatus(std::int32_t& status, std::int32_t recordStatus) {
    if (status == 0) status = recordStatus;
}

// GenFlashValues at (p, x), the record's status merged; a pair then writes its own inputs over
// the members it names.
inline void readGen(const PressureQuality& px, GenFlashValues& r, std::int32_t& status) {
    GenValues g;
    std::int32_t recordStatus = 0;
    fluid::computeGenValues_px(px.p, px.x, g, recordStatus);
    mergeStatus(status, recordStatus);
    r = {px.p, px.x, g.T, g.Ts, g.v, g.h, g.s, g.Cp, g.mu, g.lambda, g.CpCv, g.n_is, g.c, g.dTglide};
}

// SatValues at (p, x). The record holds a pressure above pcPseudo at pcPseudo itself, so it gets
// the solver's pressure unchanged: the values are those at pcPseudo, and the status still reports
// a pressure above the table (302) when the solver reported nothing.
inline void readSat(const PressureQuality& px, SatValues& r, std::int32_t& status) {
    std::int32_t recordStatus = 0;
    fluid::computeSatValues_px(px.p, px.x, r, recordStatus);
    mergeStatus(status, recordStatus);
}

// The record at the solver's (p, x), held to the inputs a and b; a result that breaks the
// promise is read again at the markers, as every marker result is.
template <class Record, class Read>
void readHeldToInputs(PressureQuality px, Given a, Given b, Record& r, std::int32_t& status, Read read) {
    read(px, r, status);
    if (holdToInputs(px, a, b, status)) read(px, r, status);
}

inline void fillGen(double p, double x, Given a, Given b, GenFlashValues& r, std::int32_t& status) {
    readHeldToInputs({p, x}, a, b, r, status, readGen);
}

inline void fillSat(double p, double x, Given a, Given b, SatValues& r, std::int32_t& status) {
    readHeldToInputs({p, x}, a, b, r, status, readSat);
}

// A pair's solver operation: its search, then the promise held, so that a host calling the solver
// alone gets no success code for a state that misses the inputs either.
template <class Search>
void solveHeldToInputs(Search search, Given a, Given b, PressureQuality& px, std::int32_t& status) {
    search(a.value, b.value, px, status);
    holdToInputs(px, a, b, status);
}

// The Gen and Sat operations of a pair whose solver operation yields (p, x) and a status: solve,
// then read the record there. The solver has held its result to the inputs, and the record's code
// changes no verdict on them. A pair that replaces members writes its inputs over r afterwards.
template <class Solver>
void fillGenFromSolver(Solver solve, Given a, Given b, GenFlashValues& r, std::int32_t& status) {
    PressureQuality px;
    solve(a.value, b.value, px, status);
    readGen(px, r, status);
}

template <class Solver>
void fillSatFromSolver(Solver solve, Given a, Given b, SatValues& r, std::int32_t& status) {
    PressureQuality px;
    solve(a.value, b.value, px, status);
    readSat(px, r, status);
}

}  // namespace Vapora::flash

#endif
