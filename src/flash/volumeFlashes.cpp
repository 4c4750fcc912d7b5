// Flashes of the pairs (v, dTsh), (v, s) and (h, v). Each state is the crossing of two curves in
// the (x, p) plane: the curve on which v has its given value and the curve on which the other
// input has. A crossing search walks between the two curves with single-property flashes and
// takes the crossing of the chords through the last two points of each curve as its next trial
// pressure. When it fails, a second search with the roles of the two flashes exchanged starts at
// the bottom of the table.
#include <cmath>

#include "flashOperations.h"
#include "frame.h"
#include "fluid/iterationCounter.h"
#include "fluid/pointProperties.h"
#include "fluid/pressureEnthalpy.h"
#include "r1234ze_status.h"

namespace Vapora::flash {

namespace {

constexpr int crossingCap = 30;
constexpr double parallelSlopes = 1e-10;      // chords closer in slope than this do not cross
constexpr double tolerance = 1e-6;            // relative, on pressure and on every residual
constexpr double secondStart = grid::pbegin;  // start of the second search
constexpr double skipNearness = 0.02;         // Pa: a first search ending here leaves nothing to try
constexpr double superheatedStart = 3310000.0;

double volumeAt(double p, double x) { return cellValue(StateGrid::v, p, x); }

// The state at (p, x) reproduces both inputs: the second property B first, then v.
template <class Property>
auto reproduces(Property B, double b, double v) {
    return [B, b, v](double p, double x) {
        return std::fabs(B(p, x) - b) <= std::fabs(b * tolerance) &&
               std::fabs(volumeAt(p, x) - v) <= std::fabs(v * tolerance);
    };
}

enum class Ending { crossed, flat, atLimit };

// Where a search that made all its iterations is tested: at the last image pressure pA or at
// the last chord crossing P*, both with the last quality.
enum class LimitPoint { imagePressure, crossingPressure };

struct Crossing {
    Ending ending;
    double p, x;  // the crossing; (P, xA) on a flat stretch; (P*, x) of the last iteration at the limit
    double imagePressure;  // pA of the last iteration
};

// X(P) is the quality at which one input holds at pressure P, Q(x) the pressure at which the
// other holds at quality x. From the trial pressure P, the points (xA, P), (xB, pA) lie on the
// X curve and (xA, pA), (xB, pB) on the Q curve; their chords cross at the next trial pressure.
// A flat stretch (X gives the same quality at P and at pA) ends the search with 405 unless
// (pA, xA) is already the state. A negative trial pressure never meets the relative pressure
// test; such a search ends at its limit.
template <class QualityAt, class PressureAt, class Check>
Crossing crossingSearch(const QualityAt& X, const PressureAt& Q, double start, const Check& reproduces,
                        LimitPoint limit, std::int32_t& status) {
    double P = start, x = 0.0, pA = start, crossing = start;
    Crossing ended{Ending::atLimit, start, 0.0, start};
    int n = 0;
    while (n < crossingCap) {
        ++n;
        VAPORA_COUNT_ITERATION();
        const double xA = X(P);
        pA = Q(xA);
        const double xB = X(pA);
        const double pB = Q(xB);
        if (xB == xA) {
            x = xA;
            crossing = P;
            if (reproduces(pA, xA)) {
                ended = {Ending::crossed, pA, xA, pA};
            } else {
                status = R1234ZE_UNDETERMINED;
                ended = {Ending::flat, P, xA, pA};
            }
            break;
        }
        const double m1 = (pA - P) / (xB - xA);
        const double b1 = P - m1 * xA;
        const double m2 = (pB - pA) / (xB - xA);
        if (std::fabs(m1 - m2) > parallelSlopes) {
            x = (pA - m2 * xA - b1) / (m1 - m2);
            crossing = m1 * x + b1;
        } else {
            x = xA;
            crossing = P;
        }
        if (std::fabs(pA - crossing) <= crossing * tolerance) {
            // Where Q gives one pressure at both qualities (a search that could not move, or a
            // marker), the crossing lies at pA by construction and the test confirms nothing:
            // unless the crossing is the state, that is a flat stretch of the Q curve.
            if (pB == pA && !reproduces(crossing, x)) {
                x = xA;
                crossing = P;
                status = R1234ZE_UNDETERMINED;
                ended = {Ending::flat, P, xA, pA};
            } else {
                ended = {Ending::crossed, crossing, x, pA};
            }
            break;
        }
        P = crossing;
    }
    if (n < crossingCap) return ended;
    // The last iteration counts only if its limit point reproduces the inputs, also when the
    // iteration itself met the tolerance.
    const double limitPressure = limit == LimitPoint::imagePressure ? pA : crossing;
    if (!reproduces(limitPressure, x)) return {Ending::atLimit, crossing, x, pA};
    if (ended.ending == Ending::atLimit) return {Ending::crossed, crossing, x, pA};
    return ended;
}

// How one pair runs its two searches.
template <class X1, class Q1, class X2, class Q2, class Check>
struct CrossingPair {
    X1 firstQuality;
    Q1 firstPressure;
    double firstStart;
    X2 secondQuality;
    Q2 secondPressure;
    Check reproduces;
    LimitPoint secondLimit;
    bool subcoolingTest;
};

template <class X1, class Q1, class X2, class Q2, class Check>
CrossingPair<X1, Q1, X2, Q2, Check> crossingPair(X1 x1, Q1 q1, double firstStart, X2 x2, Q2 q2, Check check,
                                                 LimitPoint secondLimit, bool subcoolingTest) {
    return {x1, q1, firstStart, x2, q2, check, secondLimit, subcoolingTest};
}

// The status is the last write of the inner flashes, then 405 for a flat stretch, 406 for a
// second search failing at its limit, and 405 for a subcooled result that does not reproduce
// the inputs at the last image pressure.
template <class Pair>
void solveCrossing(const Pair& pair, PressureQuality& px, std::int32_t& status) {
    Crossing last = crossingSearch(pair.firstQuality, pair.firstPressure, pair.firstStart, pair.reproduces,
                                   LimitPoint::imagePressure, status);
    if (last.ending == Ending::crossed) {
        px = {last.p, last.x};
    } else if (std::fabs(last.imagePressure - secondStart) < skipNearness) {
        px = {secondStart, last.x};  // the second search would start where the first ended
    } else {
        last = crossingSearch(pair.secondQuality, pair.secondPressure, secondStart, pair.reproduces,
                              pair.secondLimit, status);
        if (last.ending == Ending::atLimit) status = R1234ZE_NOT_CONVERGED;
        px = {last.p, last.x};
    }
    if (pair.subcoolingTest && px.x < 0.0 && !pair.reproduces(last.imagePressure, px.x))
        status = R1234ZE_UNDETERMINED;
}

// The status is written by the entry checks or by the first (p, dTsh) flash. A superheated
// state needs a volume above the saturated vapour's at the top of the table, a subcooled one a
// volume below the saturated liquid's. A NaN superheat takes the subcooled branch and fails in
// the searches.
void vdTshSearch(double v, double dTsh, PressureQuality& px, std::int32_t& status) {
    double start;
    if (dTsh > 0.0) {
        if (volumeAt(grid::pcPseudo, 1.0) > v) {
            px = {grid::pcPseudo, 1.0};
            status = R1234ZE_CONTRADICTION;
            return;
        }
        start = superheatedStart;
    } else if (dTsh == 0.0) {
        px = {grid::pcPseudo, 1.0};
        status = R1234ZE_SATURATION_CASE;
        return;
    } else {
        if (v > volumeAt(grid::pcPseudo, 0.0)) {
            px = {grid::pcPseudo, 0.0};
            status = R1234ZE_CONTRADICTION;
            return;
        }
        start = secondStart;
    }
    solveCrossing(crossingPair([&](double p) { return flash_pdTsh(p, dTsh, status); },
                               [v](double x) { return flash_vx(v, x); }, start,
                               [&](double p) { return flash_pv(p, v, status); },
                               [dTsh](double x) { return flash_dTshx(dTsh, x); },
                               reproduces(fluid::dTsh_px, dTsh, v), LimitPoint::crossingPressure, false),
                  px, status);
}

void vsSearch(double v, double s, PressureQuality& px, std::int32_t& status) {
    status = 0;
    solveCrossing(crossingPair([&](double p) { return flash_ps(p, s, status); },
                               [v](double x) { return flash_vx(v, x); }, secondStart,
                               [&](double p) { return flash_pv(p, v, status); },
                               [s](double x) { return flash_sx(s, x); }, reproduces(fluid::s_px, s, v),
                               LimitPoint::imagePressure, true),
                  px, status);
}

void hvSearch(double h, double v, PressureQuality& px, std::int32_t& status) {
    status = 0;
    solveCrossing(crossingPair([h](double p) { return fluid::x_ph(p, h); },
                               [v](double x) { return flash_vx(v, x); }, secondStart,
                               [&](double p) { return flash_pv(p, v, status); },
                               [h](double x) { return flash_hx(h, x); }, reproduces(fluid::h_px, h, v),
                               LimitPoint::imagePressure, true),
                  px, status);
}

}  // namespace

// ---- Solvers ------------------------------------------------------------------------------

void flash_vdTsh(double v, double dTsh, PressureQuality& px, std::int32_t& status) {
    solveHeldToInputs(vdTshSearch, {Input::v, v}, {Input::dTsh, dTsh}, px, status);
}

void flash_vs(double v, double s, PressureQuality& px, std::int32_t& status) {
    solveHeldToInputs(vsSearch, {Input::v, v}, {Input::s, s}, px, status);
}

void flash_hv(double h, double v, PressureQuality& px, std::int32_t& status) {
    solveHeldToInputs(hvSearch, {Input::h, h}, {Input::v, v}, px, status);
}

// ---- Gen and Sat operations ----------------------------------------------------------------
// The Sat operations pass the solver's pressure on unchanged; the record holds it at pcPseudo.

void computeGenValues_vdTsh(double v, double dTsh, GenFlashValues& r, std::int32_t& status) {
    fillGenFromSolver(flash_vdTsh, {Input::v, v}, {Input::dTsh, dTsh}, r, status);
    r.v = v;  // the record has no superheat member
}

void computeSatValues_vdTsh(double v, double dTsh, SatValues& r, std::int32_t& status) {
    fillSatFromSolver(flash_vdTsh, {Input::v, v}, {Input::dTsh, dTsh}, r, status);
}

void computeGenValues_vs(double v, double s, GenFlashValues& r, std::int32_t& status) {
    fillGenFromSolver(flash_vs, {Input::v, v}, {Input::s, s}, r, status);
    r.v = v;
    r.s = s;
}

void computeSatValues_vs(double v, double s, SatValues& r, std::int32_t& status) {
    fillSatFromSolver(flash_vs, {Input::v, v}, {Input::s, s}, r, status);
}

void computeGenValues_hv(double h, double v, GenFlashValues& r, std::int32_t& status) {
    fillGenFromSolver(flash_hv, {Input::h, h}, {Input::v, v}, r, status);
    r.h = h;
    r.v = v;
}

void computeSatValues_hv(double h, double v, SatValues& r, std::int32_t& status) {
    fillSatFromSolver(flash_hv, {Input::h, h}, {Input::v, v}, r, status);
}

}  // namespace Vapora::flash
