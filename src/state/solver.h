// The state (p, x) of two inputs, anywhere in the table.
//
// The search tiles give the cells that can hold both values; in each, the bilinear interpolant's
// roots come in closed form (a quadratic in the row fraction). Every root is then polished by a
// two-dimensional Newton iteration on (ln p, x) over the chosen evaluator's own values and
// derivatives, and classified: inside the valid band and at or above the lowest valid
// temperature, or not. One distinct valid root is the answer; several are reported, and so is a
// cell in which the two inputs are dependent (a continuum of states, (p, T) in the dome).
#ifndef R1234ZE_STATE_SOLVER_H
#define R1234ZE_STATE_SOLVER_H

#include <cmath>

#include "inputs.h"
#include "r1234ze/state.h"
#include "table/rangeChecks.h"

namespace r1234ze::internal {

struct Target {
    Input kind;
    double value;
};

struct Solved {
    r1234ze_error error;
    double p, x;
    // How far apart the states lie that the inputs cannot tell apart within the table's
    // accuracy (in ln p and in h over its scale); 0 for an isolated root.
    double spread;
};

// The finest input accuracy the condition is given for, relative to each input's scale: the
// spread or reach of states the inputs cannot tell apart counts per this much of either input
// at least, so that condition times 1e-4 covers it wherever the table is coarser.
inline constexpr double tableAccuracy = 1e-4;

// The solved state of two finite inputs of different, independent kinds. Checks nothing about
// the inputs themselves; the caller rejects what the table cannot hold before.
template <class E>
Solved solve(const Target& a, const Target& b);

// How far the answer can move: the largest change of ln p, or of h over its scale, per relative
// change of either input, at a solved point, from the slopes of the two inputs and of h there.
double conditionFromSlopes(const Target& a, const Target& b, const Slope& fa, const Slope& fb, const Slope& h);

// The condition from the slopes in ln p and x divided by their scales: the two inputs' (j0., j1.)
// and h's (o1.).
inline double conditionFromScaledSlopes(double j00, double j01, double j10, double j11, double o10, double o11) {
    // d(ln p, h / scale) / d(a / scale, b / scale) = J_out J_in^-1, with o00 = 1, o01 = 0.
    const double det = j00 * j11 - j01 * j10;
    // The largest |entry| of (j11, -j01, o10 j11 - o11 j10, -o10 j01 + o11 j00). As fmax would, a
    // NaN entry is passed over; the quiet comparisons raise no flag on it.
    const auto larger = [](double largest, double e) {
        return std::isgreater(std::fabs(e), largest) ? std::fabs(e) : largest;
    };
    const double largest =
        larger(larger(larger(larger(0.0, j11), -j01), o10 * j11 - o11 * j10), -o10 * j01 + o11 * j00);
    if (!(largest < 1e300 * std::fabs(det))) return HUGE_VAL;
    return largest / std::fabs(det);
}

// The condition of (p, h), in either order, at its coordinates, with h's x slope there (hdx). Over
// their scales p's slopes are (1, 0) and the answer's h has the input's slopes, so of
// conditionFromScaledSlopes' entries only h's x slope over the input's scale and over the
// answer's remain (the third is zero but for rounding): the condition is the larger of 1 and the
// ratio of the two scales. The same value to a few roundings, with one division instead of five.
inline double pressureEnthalpyCondition(double hInput, double hAnswer, double hdx) {
    if (!(std::isfinite(hdx) && hdx != 0.0)) return HUGE_VAL;
    const double in = scaleOf(Input::h, hInput), answer = scaleOf(Input::h, hAnswer);
    return in > answer ? in / answer : 1.0;
}

// The local condition of a solved point: by the scales alone for (p, h) where the evaluator says
// so (E::enthalpyPairConditionByScales), otherwise from the slopes.
template <class E>
double localCondition(const Target& a, const Target& b, const Slope& fa, const Slope& fb, const Slope& h) {
    if constexpr (E::enthalpyPairConditionByScales) {
        if (a.kind == Input::p && b.kind == Input::h) return pressureEnthalpyCondition(b.value, h.value, h.dx);
        if (a.kind == Input::h && b.kind == Input::p) return pressureEnthalpyCondition(a.value, h.value, h.dx);
    }
    return conditionFromSlopes(a, b, fa, fb, h);
}

// The condition the table's own accuracy allows: how far the states reach that reproduce both
// inputs to within it, per accuracy (0 where the local slopes describe them), from a solved
// point and the inputs' slopes there.
template <class E>
double reachCondition(const Target& a, const Target& b, const typename E::Point& at, const Slope& fa, const Slope& fb);

// Where (p, x) lies: 0 inside the table's pressure range and the valid band of its rows (to
// within rounding of the band edges), -1 below the band (colder than the lowest valid
// temperature), 1 above it or outside the pressure range.
int bandSide(double p, double x);
// The same for p inside the table's pressure range, in the cell located for (p, x).
int bandSideInCell(double p, double x, const Vapora::CellLocation& at);
// The same for x and the band at its pressure.
int bandSideOf(double x, const Vapora::QualityBand& band);

// The condition of a solved state, located at `at`: the local estimate, or more where roots
// were merged or the table's accuracy lets the states that fit reach further.
template <class E>
double conditionOf(const Target& a, const Target& b, const Solved& s, const typename E::Point& at) {
    const Slope fa = inputAt<E>(a.kind, at), fb = inputAt<E>(b.kind, at);
    const double local = localCondition<E>(a, b, fa, fb, inputAt<E>(Input::h, at));
    return std::fmax(std::fmax(local, s.spread / tableAccuracy), reachCondition<E>(a, b, at, fa, fb));
}

}  // namespace r1234ze::internal

#endif
