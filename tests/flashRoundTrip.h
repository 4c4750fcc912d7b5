// Round trips through the flashes: states (p, x) across the table's valid band, their
// properties read from the table, solved back by a flash, and compared.
//
// A flash passes a state when the record it returns reproduces the given inputs. Where the
// inputs determine the state, that is the same state; on the dome a temperature does not fix the
// quality, and there only the inputs count. A status of 0 or 501 (the record's own) with inputs
// that are not reproduced is a failure reported as success: the test fails on it, both by the
// pair's own tolerance and by the one rule every flash promises to keep (below).
#ifndef R1234ZE_TESTS_FLASH_ROUND_TRIP_H
#define R1234ZE_TESTS_FLASH_ROUND_TRIP_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "fluid/pointProperties.h"
#include "fluid/records.h"
#include "table/rangeChecks.h"
#include "vapora/records.h"

namespace roundtrip {

struct State {
    double p, x;
};

// Liquid or vapour: off the dome, where pairs that a two-phase state leaves unfixed fix one.
inline bool offTheDome(const State& s) { return s.x < 0.0 || s.x > 1.0; }

// Rows across the table with extra ones at the top, on and between row pressures; qualities
// across each row's band, beside both saturation lines and near the band's edges.
inline std::vector<State> states() {
    using namespace Vapora;
    std::vector<State> out;
    const int rows[] = {0, 1, 37, 103, 200, 276, 400, 500, 600, 666, 750, 800, 838, 850, 860, 865, 868, 869, 870};
    for (const int r : rows) {
        for (const double factor : {1.0, 1.0029}) {
            const double p = StateGrid::node(r, 0)[StateGrid::p] * factor;
            const QualityBand band = qualityBandAt(p, r, 0);
            const double lo = band.lowest + 0.003, hi = band.highest - 0.003;
            const double xs[] = {lo, 0.5 * lo, -0.1, -0.02, -0.001, 0.001, 0.3, 0.7, 0.999,
                                 1.001, 1.02, 1.3, 0.5 * (1.0 + hi), hi};
            for (const double x : xs)
                if (x >= lo && x <= hi) out.push_back({p, x});
        }
    }
    return out;
}

struct Outcome {
    double p, x;
    int status;
};

// The quantities a flash takes as inputs.
enum class Quantity { p, x, T, Ts, h, s, v, dTsh };

inline double quantityAt(Quantity q, double p, double x) {
    using namespace Vapora::fluid;
    switch (q) {
    case Quantity::p: return p;
    case Quantity::x: return x;
    case Quantity::T: return T_px(p, x);
    case Quantity::Ts: return Ts_px(p, x);
    case Quantity::h: return h_px(p, x);
    case Quantity::s: return s_px(p, x);
    case Quantity::v: return v_px(p, x);
    case Quantity::dTsh: return dTsh_px(p, x);
    }
    return 0.0;
}

// The promise of a success code: the state found reproduces an input within 1e-6 relative for h,
// s and v (of at least 1e4 J/kg and 10 J/(kg K), where they pass through zero), 1e-5 K for T, Ts
// and dTsh, 1e-9 for x and p (p passes through). The miss in units of that tolerance.
inline double ruleMiss(Quantity q, const State& given, double p, double x) {
    const double wanted = quantityAt(q, given.p, given.x);
    const double found = std::isfinite(p) && std::isfinite(x) ? quantityAt(q, p, x) : NAN;
    double tolerance = 1e-5;
    switch (q) {
    case Quantity::p: tolerance = 1e-9 * std::fabs(wanted); break;
    case Quantity::x: tolerance = 1e-9; break;
    case Quantity::h: tolerance = 1e-6 * std::fmax(std::fabs(wanted), 1e4); break;
    case Quantity::s: tolerance = 1e-6 * std::fmax(std::fabs(wanted), 10.0); break;
    case Quantity::v: tolerance = 1e-6 * std::fabs(wanted); break;
    case Quantity::T: case Quantity::Ts: case Quantity::dTsh: break;
    }
    const double miss = std::fabs(found - wanted) / tolerance;
    return miss == miss ? miss : INFINITY;
}

struct Inputs {
    Quantity a, b;
};

// A pair under test: its inputs, how to solve a state back, and how far the result is from its
// inputs by the pair's own tolerance (in units of it: at most 1 means reproduced).
struct Pair {
    std::string name;
    Inputs inputs;
    std::function<Outcome(const State&)> solve;
    std::function<double(const State& given, const Outcome& found)> miss;
    std::function<bool(const State&)> applies = [](const State&) { return true; };
};

inline bool recordStatus(int status) { return status == 0 || status == 501; }

// Runs one pair over all states, prints its figures, and fails on status 0/501 with a miss.
// Printed: states tried, inputs reproduced by the pair's tolerance, states recovered (p and x
// within 1e-6), successes (0 or 501), successes that break the rule, and honest failures (any
// other code).
inline void run(const Pair& pair) {
    int total = 0, recovered = 0, reproduced = 0, successes = 0, broken = 0;
    double worstX = 0.0, worstMiss = 0.0;
    State worstAt{0, 0};
    std::map<int, int> statuses;
    for (const State& s : states()) {
        if (!pair.applies(s)) continue;
        ++total;
        const Outcome o = pair.solve(s);
        ++statuses[o.status];
        const double miss = pair.miss(s, o);
        const double dx = std::fabs(o.x - s.x);
        if (miss <= 1.0) ++reproduced;
        if (dx <= 1e-6 && std::fabs(o.p - s.p) <= 1e-6 * s.p) ++recovered;
        if (!(miss <= worstMiss)) {
            worstMiss = miss;
            worstAt = s;
        }
        worstX = std::max(worstX, dx);
        if (recordStatus(o.status)) {
            ++successes;
            const double rule = std::max(ruleMiss(pair.inputs.a, s, o.p, o.x), ruleMiss(pair.inputs.b, s, o.p, o.x));
            if (!(rule <= 1.0)) ++broken;
            EXPECT_LE(rule, 1.0) << pair.name << " at p = " << s.p << ", x = " << s.x << ": status " << o.status
                                 << " but found p = " << o.p << ", x = " << o.x;
            EXPECT_LE(miss, 1.0) << pair.name << " at p = " << s.p << ", x = " << s.x << ": status " << o.status
                                 << " but found p = " << o.p << ", x = " << o.x;
        }
    }
    std::string histogram;
    for (const auto& [status, count] : statuses) histogram += " " + std::to_string(status) + ":" + std::to_string(count);
    std::printf("[round trip] %-8s states %3d  inputs reproduced %3d  state recovered %3d  successes %3d  "
                "breaking the rule %3d  honest failures %3d  worst miss %.3g (tolerances, at p = %.7g, x = %.4g)  "
                "worst |dx| %.3g  statuses%s\n",
                pair.name.c_str(), total, reproduced, recovered, successes, broken, total - successes, worstMiss,
                worstAt.p, worstAt.x, worstX, histogram.c_str());
}

// Misses in units of a tolerance.
inline double relativeMiss(double found, double given, double relative, double absolute) {
    return std::fabs(found - given) / (relative * std::fabs(given) + absolute);
}

inline Vapora::GenValues stateAt(double p, double x) {
    Vapora::GenValues g;
    std::int32_t status;
    Vapora::fluid::computeGenValues_px(p, x, g, status);
    return g;
}

// The record returned by a Gen flash against the record at its own (p, x), replaced members aside.
inline void expectRecordAt(const Vapora::GenFlashValues& r) {
    const Vapora::GenValues g = stateAt(r.p, r.x);
    EXPECT_EQ(r.Ts, g.Ts);
    EXPECT_EQ(r.Cp, g.Cp);
    EXPECT_EQ(r.c, g.c);
    EXPECT_EQ(r.dTglide, g.dTglide);
}

// Solves a pair's inputs with its Gen operation (status 0 on entry) and checks the record.
template <class Flash>
Outcome genOutcome(Flash flash, double a, double b) {
    Vapora::GenFlashValues r;
    std::int32_t status = 0;
    flash(a, b, r, status);
    expectRecordAt(r);
    return {r.p, r.x, status};
}

}  // namespace roundtrip

#endif
