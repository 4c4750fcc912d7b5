/*
 * Inverts the table's temperature for pressure or quality. p_Tx first asks flash_pT whether the
 * point lies at pcPseudo, then searches upward and, if that misses, downward. flash_pT runs its
 * own Newton iteration along one isobar, and h_pT feeds its result to h_px.
 */
#include "inversePoint.h"

#include <algorithm>
#include <cmath>

#include "iterationCounter.h"
#include "newtonSearch.h"
#include "pointProperties.h"
#include "r1234ze_status.h"

namespace Vapora::fluid {

namespace {

constexpr double downwardStart = 3309000.0;                   // 1000 Pa below pend
constexpr double aboveStart = grid::pcPseudo + 1000.0;         // upper start of pNewton_Tx

// The placeholder estimate 0 lies below pbegin and uses up k = 0, so the first stray estimate
// restarts the upward search at pbegin + 1000 and the downward one at pend - 1000.
constexpr RangeGuard upwardGuard{grid::pbegin, grid::pend, grid::pbegin, 1000.0};
constexpr RangeGuard downwardGuard{grid::pbegin, grid::pcPseudo, grid::pend, -1000.0};

double clampToRange(double p) { return std::clamp(p, grid::pbegin, grid::pend); }

}  // namespace

namespace {

TemperatureSearch temperatureSearch(const NewtonSearch& search, double T, double x) {
    const SearchResult found = newtonSearch(search, T, [x](double p) { return T_px(p, x); });
    return {clampToRange(found.p), found.value, std::fabs(found.value - T) < 0.001};
}

}  // namespace

TemperatureSearch upwardTemperatureSearch(double T, double x) {
    return temperatureSearch({.start = grid::pbegin, .guard = &upwardGuard}, T, x);
}

TemperatureSearch downwardTemperatureSearch(double T, double x) {
    return temperatureSearch({.start = downwardStart, .guard = &downwardGuard}, T, x);
}

// The searches are pure, so each runs only when the result needs it.
double p_Tx(double T, double x) {
    // pcPseudo lies above pend, so the clamped searches below could not return it.
    if (std::fabs(x - flash_pT(grid::pcPseudo, T)) < 0.001) return grid::pcPseudo;
    const TemperatureSearch up = upwardTemperatureSearch(T, x);
    if (up.matches) return up.p;
    const TemperatureSearch down = downwardTemperatureSearch(T, x);
    return down.matches ? down.p : up.p;
}

double p_Tsx(double Ts, double x) { return p_Tx(Ts, std::clamp(x, 0.0, 1.0)); }

// Newton iteration on x with the table's x-slope of T. Iterates that land inside the dome below
// pcPseudo are thrown back out of it (the temperature is flat there), and a stall on the dome
// falls back to bisection.
double flash_pT(double p, double T) {
    constexpr int cap = 40;
    const Isobar isobar(p);
    const double TL = isobar.value(StateGrid::T, 0.0);  // bubble temperature
    const double TV = isobar.value(StateGrid::T, 1.0);  // dew temperature
    if (std::fabs(T - TL) < TL * 1e-5) return 1.0;

    double X, E;
    // X is the first trial; E only makes the first loop test pass. Below pcPseudo, 0.96 counts as
    // inside the dome and uses up k = 0, so later throws give -0.04, -0.08; on the vapour side
    // 2.01 does not, so they give 1.0, 1.02.
    if (T < TL) {
        X = -0.04;
        E = 0.96;
    } else if (p < grid::pcPseudo || T > TV) {
        X = 1.01;
        E = 2.01;
    } else {
        X = 0.5;
        E = 0.7;
    }
    int n = 0, k = 0;
    double C = TL;  // placeholder slope
    while (std::fabs(E - X) > 1e-8) {
        if (n == cap) return R1234ZE_PT_CAPPED;
        ++n;
        VAPORA_COUNT_ITERATION();
        if (p < grid::pcPseudo && E > 0.0 && E < 1.0) {
            if (T < TL) E = -0.04 * k;
            else if (T > TV) E = 1.0 + 0.02 * k;
            ++k;
        }
        if (n > 1) X = E;
        const StatePoint at = isobar.at(X);
        const double TX = at.value(StateGrid::T);
        C = at.slopeX(StateGrid::T);
        // The Newton step would divide by almost nothing here. C keeps its small value, which
        // marks the stall after the loop.
        if (std::fabs(C) < 1e-7) {
            E = X;
            break;
        }
        E = X + (T - TX) / C;
    }
    if (n == cap) return R1234ZE_PT_CAPPED;
    if (std::fabs(isobar.value(StateGrid::T, E) - T) < std::fabs(T) * 1e-5) return E;
    if (std::fabs(C) >= 1e-7) return E;
    if (T < TL || T > TV) return R1234ZE_PT_STALLED;

    double lo = 0.0, hi = 1.0, m = 0.5;
    double Tm = isobar.value(StateGrid::T, m);
    // Takes T to rise with x. Twenty halvings narrow [0, 1] to about 1e-6, which ends the loop
    // even if 1e-6 K is not reached.
    for (int halvings = 0; std::fabs(Tm - T) > 1e-6 && halvings < 20; ++halvings) {
        if (Tm > T) hi = m;
        else lo = m;
        m = (lo + hi) / 2.0;
        Tm = isobar.value(StateGrid::T, m);
    }
    return m;
}

double h_pT(double p, double T) { return h_px(p, flash_pT(p, T)); }

// The hint only picks the start. With no guard or match flag, the caller gets the raw last
// estimate.
double pNewton_Tx(double pressureHint, double T, double x) {
    const NewtonSearch search{.start = pressureHint >= grid::pcPseudo ? aboveStart : grid::pbegin,
                              .flatBelow = 1e-6,
                              .slopeForm = SlopeForm::reciprocal};
    return newtonSearch(search, T, [x](double p) { return T_px(p, x); }).p;
}

}  // namespace Vapora::fluid
