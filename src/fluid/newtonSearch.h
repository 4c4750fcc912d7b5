// The pressure Newton search shared by the inverse point functions and the solvers.
//
// It searches the pressure at which a property F(p) (at a fixed quality, or along a fixed
// enthalpy, entropy ...) equals a target, with a forward-difference slope. The members of the
// search differ only in the parameters below: start, placeholder estimate, difference step,
// iteration cap, step test, range guard, and what a flat stretch does. Each caller states its
// member's parameters; the iteration itself is written once, here.
//
// The iteration keeps a trial pressure P, an estimate E and F(E):
//   P = start, E = estimate (a placeholder that makes the first loop test pass), F(E) = F(start)
//   while |E - P| > P 1e-6 (|P| 1e-6 with the absolute step test):
//     stop at the cap; count the iteration
//     guard: E outside [lo, hi] becomes base + spacing k, k = 0, 1, ...
//     from the second iteration on, P = E
//     f = F(P), D = (F(P + step) - f) / step, the step fixed or relative to P
//     flat slope: the member's flat rule (by default: stop)
//     otherwise E = P - (f - target) / D
//     F(E) is evaluated
// F is a pure function of the pressure, so F(E) of one iteration serves as F(P) of the next.
// With the relative step test a negative P never ends the search by the step test: it then ends
// at its cap or on a flat slope. The placeholder is replaced by the guard in the first iteration
// (using k = 0), and the first trial pressure is always the start.
#ifndef VAPORA_FLUID_NEWTON_SEARCH_H
#define VAPORA_FLUID_NEWTON_SEARCH_H

#include <cmath>

#include "iterationCounter.h"

namespace Vapora {

struct RangeGuard {
    double lowest;   // estimates below this are replaced
    double highest;  // estimates above this are replaced
    double base;     // first replacement
    double spacing;  // added per further replacement: +1000 upward, -1000 downward
};

enum class StepTest { relative, absolute };

enum class SlopeForm {
    quotient,    // (F(P + step) - f) / step
    reciprocal,  // (F(P + step) - f) * (1 / step), rounded differently from the quotient
};

struct NewtonSearch {
    double start;
    double estimate = 0.0;
    double step = 1000.0;
    // When non-zero, the difference step is this fraction of the trial pressure instead of step.
    double relativeStep = 0.0;
    int cap = 30;
    StepTest stepTest = StepTest::relative;
    const RangeGuard* guard = nullptr;
    // A slope counts as flat when it is exactly 0 (flatBelow = 0) or when |D| < flatBelow.
    double flatBelow = 0.0;
    SlopeForm slopeForm = SlopeForm::quotient;
};

struct SearchResult {
    double p;           // the last estimate E
    double value;       // F(E), or F(start) when no estimate was made
    int iterations;
};

namespace detail {

inline bool isFlat(double slope, double flatBelow) {
    return flatBelow == 0.0 ? slope == 0.0 : std::fabs(slope) < flatBelow;
}

}  // namespace detail

// The flat rule receives the trial pressure, F there, and the estimate and its value by reference;
// it returns true to stop the search. Without a new estimate set, the search goes on with E.
struct StopWhenFlat {
    bool operator()(double, double, double&, double&) const { return true; }
};

template <class Property, class FlatRule = StopWhenFlat>
SearchResult newtonSearch(const NewtonSearch& search, double target, const Property& F, FlatRule&& onFlat = {}) {
    double P = search.start;
    double E = search.estimate;
    double FE = F(search.start);
    double FP = FE;                  // F at the trial pressure
    bool estimateEvaluated = false;  // whether FE is F(E), to be reused when P becomes E
    int n = 0;
    int k = 0;
    const auto stepTolerance = [&](double trial) {
        return search.stepTest == StepTest::absolute ? std::fabs(trial * 1e-6) : trial * 1e-6;
    };
    while (std::fabs(E - P) > stepTolerance(P)) {
        if (n == search.cap) break;
        ++n;
        VAPORA_COUNT_ITERATION();
        if (search.guard != nullptr && (E < search.guard->lowest || E > search.guard->highest)) {
            E = search.guard->base + search.guard->spacing * k;
            ++k;
            estimateEvaluated = false;
        }
        if (n > 1) {
            P = E;
            FP = estimateEvaluated ? FE : F(P);
        }
        const double f = FP;
        const double step = search.relativeStep != 0.0 ? P * search.relativeStep : search.step;
        const double difference = F(P + step) - f;
        const double D = search.slopeForm == SlopeForm::quotient ? difference / step : difference * (1.0 / step);
        if (detail::isFlat(D, search.flatBelow)) {
            if (onFlat(P, f, E, FE)) break;
        } else {
            E = P - (f - target) / D;
        }
        FE = F(E);
        estimateEvaluated = true;
    }
    return {E, FE, n};
}

}  // namespace Vapora

#endif
