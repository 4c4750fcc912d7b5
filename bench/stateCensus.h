// How many states of the table fit two inputs, counted without the two-dimensional solver: the
// states of one input along the table's pressures (each solved on its row, where any of x, h, v,
// rho, s and u fixes one), and the other input's deviation from its value along them. A sign
// change is a root; the states where the deviation stays within the table's accuracy (measured
// here against the reference states, the row input's included) join the roots they surround into
// one state, as the inputs cannot tell them apart.
#ifndef R1234ZE_BENCH_STATE_CENSUS_H
#define R1234ZE_BENCH_STATE_CENSUS_H

#include <algorithm>
#include <cmath>
#include <vector>

#include "r1234ze/state.h"

namespace bench {

inline constexpr int inputCount = 10;  // p, T, h, s, v, rho, u, x, Ts, dTsh: R1234ZE_PROP_P ...

inline double inputOf(const r1234ze_state& s, int k) {
    const double values[inputCount] = {s.p, s.T, s.h, s.s, s.v, s.rho, s.u, s.x, s.Ts, s.dTsh};
    return values[k];
}

// The magnitude a deviation is relative to, as the library's verification takes it.
inline double scaleOf(int k, double value) {
    const double floors[inputCount] = {0.0, 0.0, 1e5, 1e3, 0.0, 0.0, 1e5, 1.0, 0.0, 100.0};
    return std::fmax(std::fabs(value), floors[k]);
}

inline bool coarse(double x) { return x < -3.26; }

// The table's largest deviation from the reference states per input, relative to its scale, in
// the fine columns and in the coarse liquid columns (x below -3.26), at each state's (p, h).
struct Accuracy {
    double fine[inputCount] = {}, coarse[inputCount] = {};
    double at(int k, double x) const { return bench::coarse(x) ? coarse[k] : fine[k]; }
};

// reference: each state's inputs in the order above.
inline Accuracy measuredAccuracy(const std::vector<std::vector<double>>& reference, r1234ze_interpolation method) {
    Accuracy a;
    for (const std::vector<double>& known : reference) {
        r1234ze_state s;
        if (r1234ze_flash(R1234ZE_PROP_P, known[R1234ZE_PROP_P], R1234ZE_PROP_H, known[R1234ZE_PROP_H], method, &s) != R1234ZE_SUCCESS)
            continue;
        double* worst = coarse(known[R1234ZE_PROP_X]) ? a.coarse : a.fine;
        for (int k = 0; k < inputCount; ++k)
            worst[k] = std::fmax(worst[k], std::fabs(inputOf(s, k) - known[std::size_t(k)]) / scaleOf(k, known[std::size_t(k)]));
    }
    return a;
}

struct Census {
    int states = 0;          // distinct states that fit
    bool continuum = false;  // one of them stretches over more than a factor e in p
    bool scanned = false;    // false for pairs that fix the row (p, Ts, or T with dTsh)
    // The ln p each state spans: from its first root, or its run of fitting states, to its last.
    static constexpr int kept = 8;
    double low[kept], high[kept];
    // How far in ln p the states other than the one nearest lnp lie from it, at least.
    double othersFrom(double lnp) const {
        const auto distance = [&](int i) { return lnp < low[i] ? low[i] - lnp : lnp > high[i] ? lnp - high[i] : 0.0; };
        int nearest = 0;
        for (int i = 1; i < std::min(states, kept); ++i)
            if (distance(i) < distance(nearest)) nearest = i;
        double least = HUGE_VAL;
        for (int i = 0; i < std::min(states, kept); ++i)
            if (i != nearest) least = std::fmin(least, distance(i));
        return least;
    }
};

// The states that fit (a, va) and (b, vb) between the table's lowest and highest pressure.
inline Census census(int a, double va, int b, double vb, r1234ze_interpolation method, const Accuracy& accuracy) {
    Census c;
    const auto fixesRow = [](int k) { return k == R1234ZE_PROP_P || k == R1234ZE_PROP_TS; };
    if (fixesRow(a) || fixesRow(b) || (a == R1234ZE_PROP_T && b == R1234ZE_PROP_DTSH) ||
        (a == R1234ZE_PROP_DTSH && b == R1234ZE_PROP_T))
        return c;
    // The input each row is solved for: the first of these that is one of the pair.
    const int preferred[] = {R1234ZE_PROP_X, R1234ZE_PROP_H, R1234ZE_PROP_V, R1234ZE_PROP_RHO, R1234ZE_PROP_S, R1234ZE_PROP_U};
    int row = -1;
    for (const int k : preferred)
        if (k == a || k == b) {
            row = k;
            break;
        }
    if (row < 0) return c;
    c.scanned = true;
    const double vRow = row == a ? va : vb;
    const int other = row == a ? b : a;
    const double vOther = row == a ? vb : va, scale = scaleOf(other, vOther);

    struct Sample {
        bool valid;
        double lnp, d;  // the other input's deviation over its scale
        bool inside;    // within the table's accuracy there
    };
    // Within the other input's accuracy, and what the row input's accuracy moves it by along the
    // row.
    const auto sample = [&](double lnp) {
        r1234ze_state s, moved;
        // The table's end rows exactly, where the logarithm's rounding would fall outside.
        const double p = std::clamp(std::exp(lnp), 20000.0, 3310000.0);
        const auto onRow = [&](double value, r1234ze_state& state) {
            return r1234ze_flash(R1234ZE_PROP_P, p, static_cast<r1234ze_property>(row), value, method, &state) == R1234ZE_SUCCESS;
        };
        if (!onRow(vRow, s)) return Sample{false, lnp, NAN, false};
        const double step = accuracy.at(row, s.x) * scaleOf(row, vRow);
        double within = accuracy.at(other, s.x);
        if (onRow(vRow + step, moved) || onRow(vRow - step, moved)) within += std::fabs(inputOf(moved, other) - inputOf(s, other)) / scale;
        const double d = (inputOf(s, other) - vOther) / scale;
        return Sample{true, lnp, d, std::fabs(d) <= within};
    };
    const double lowest = std::log(20000.0), highest = std::log(3310000.0);
    constexpr int steps = 1000;
    std::vector<Sample> samples;
    samples.reserve(steps + 1);
    for (int i = 0; i <= steps; ++i) samples.push_back(sample(lowest + (highest - lowest) * i / steps));

    // The runs of samples inside the accuracy; a root lies between samples i and i + 1, and a
    // run holds every root next to one of its samples. Each run with a root, and each root
    // outside any run, is one state.
    std::vector<int> runOf(samples.size(), -1);
    std::vector<double> runStart, runEnd;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (!samples[i].inside) continue;
        if (i == 0 || !samples[i - 1].inside) runStart.push_back(samples[i].lnp), runEnd.push_back(samples[i].lnp);
        runOf[i] = int(runStart.size()) - 1;
        runEnd.back() = samples[i].lnp;
    }
    const auto add = [&](double low, double high) {
        if (c.states < Census::kept) c.low[c.states] = low, c.high[c.states] = high;
        ++c.states;
    };
    std::vector<bool> runHasRoot(runStart.size(), false);
    for (std::size_t i = 0; i + 1 < samples.size(); ++i) {
        const Sample &here = samples[i], &next = samples[i + 1];
        if (!(here.valid && next.valid && (here.d == 0.0 || (here.d < 0.0) != (next.d < 0.0)))) continue;
        const int owner = runOf[i] >= 0 ? runOf[i] : runOf[i + 1];
        if (owner < 0) add(here.lnp, next.lnp);
        else runHasRoot[std::size_t(owner)] = true;
    }
    for (std::size_t r = 0; r < runStart.size(); ++r)
        if (runHasRoot[r]) {
            add(runStart[r], runEnd[r]);
            if (runEnd[r] - runStart[r] > 1.0) c.continuum = true;
        }
    return c;
}

}  // namespace bench

#endif
