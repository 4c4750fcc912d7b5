#include "solver.h"

#include <algorithm>
#include <cmath>

#include "bilinearEvaluator.h"
#include "cubicEvaluator.h"
#include "cellCorners.h"
#include "fluid/R1234ze.h"
#include "isoline.h"
#include "lineSolver.h"
#include "pairTiles.h"
#include "rowBlocks.h"
#include "searchTiles.h"
#include "superheatIsoline.h"
#include "tableAccuracy.h"
#include "wetRows.h"
#include "table/rangeChecks.h"

namespace r1234ze::internal {

namespace {

// Cell roots are taken up to this far outside their cell (in cell fractions): they are seeds,
// and the polish moves them to where the evaluator's root is. Two roots closer than sameState in
// ln p and in x are one state.
constexpr double cellSlack = PairTiles::cellSlack;
constexpr double sameState = 1e-9;
// The scaled residual a polished root must reach, and the one by which the bilinear cell
// roots propose a dependent point for the evaluator to confirm.
constexpr double polished = 1e-12;
constexpr double dependentCandidate = 1e-6;
// With exact slopes (the polish's) and a well-conditioned Jacobian, a Newton step from a residual
// within `closing` leaves about its square: the last step. Within 1e-10, even a step across a stencil's
// edge, where the slopes change, stays well inside the verification's 1e-9; a step that stays on
// one cubic piece, where the slopes are those of the polynomial it lands on, may close from 1e-8.
constexpr double closing = 1e-10;
constexpr double closingOnOnePiece = 1e-8;
constexpr int newtonSteps = 12;
// A seed's polish whose residual grows this many steps running has wandered off: it gives up.
constexpr int wanders = 2;
// A superheat pair's seeds in the coarse liquid next to the top rows grow their residual for up
// to three steps before they converge (steps of two fine columns creeping across a coarse one):
// given up after two, each would cost a search along the isoline for the root it reaches.
constexpr int superheatWanders = 4;
// How far, relative to each input's scale, a cell or a tile may miss the two values across the
// band its image fills and still be searched: room for the near roots the cell roots accept
// (a discriminant a rounding below zero, a dependent point to dependentCandidate).
constexpr double acrossSlack = 1e-6;


// An input over one cell, divided by its tolerance scale and less its target:
// f(t, u) = c0 + ct t + cu u + ctu t u in the cell's row fraction t and quality fraction u.
struct CellPolynomial {
    double c0, ct, cu, ctu;
    double at(double t, double u) const { return c0 + ct * t + cu * u + ctu * t * u; }
    double size() const { return std::fabs(c0) + std::fabs(ct) + std::fabs(cu) + std::fabs(ctu); }
};

CellPolynomial cellPolynomial(const CellCorners& k, const Target& in, double scale) {
    return {(k.LL - in.value) / scale, (k.HL - k.LL) / scale, (k.LH - k.LL) / scale,
            (k.HH - k.HL - k.LH + k.LL) / scale};
}

// offBilinear: how far, relative to the scale, the evaluator's values may lie off the cell's
// bilinear interpolant (0 where only the bilinear roots are sought).
bool cellHolds(const CellCorners& k, double value, double scale, double offBilinear) {
    const double slack = k.pad + (1e-9 + offBilinear) * scale;
    return value >= std::min({k.LL, k.LH, k.HL, k.HH}) - slack && value <= std::max({k.LL, k.LH, k.HL, k.HH}) + slack;
}

bool insideCell(double f) { return f >= -cellSlack && f <= 1.0 + cellSlack; }

// Whether the image of a cell, extended by the cell slack, in the (a, b) plane can hold the two
// values across the band it fills: the normal to the cell's edges along x, where the image of a
// cell in which the two inputs' isolines run nearly parallel is a thin sliver.
bool cellHoldsAcross(const CellCorners& ka, const Target& a, double scaleA, const CellCorners& kb, const Target& b,
                     double scaleB, double offBilinear) {
    const double na = -((kb.LH - kb.LL) + (kb.HH - kb.HL)), nb = (ka.LH - ka.LL) + (ka.HH - ka.HL);
    const auto across = [&](double va, double vb) { return na * (va - a.value) + nb * (vb - b.value); };
    const double LL = across(ka.LL, kb.LL), LH = across(ka.LH, kb.LH), HL = across(ka.HL, kb.HL), HH = across(ka.HH, kb.HH);
    const double dt = HL - LL, du = LH - LL, dtu = HH - HL - LH + LL;
    const double padScale = (1.0 + 2.0 * cellSlack) * (1.0 + 2.0 * cellSlack);
    const double room = padScale * (std::fabs(na) * ka.pad + std::fabs(nb) * kb.pad) +
                        (acrossSlack + offBilinear) * (std::fabs(na) * scaleA + std::fabs(nb) * scaleB);
    double lowest = HUGE_VAL, highest = -HUGE_VAL;
    for (const double t : {-cellSlack, 1.0 + cellSlack})
        for (const double u : {-cellSlack, 1.0 + cellSlack}) {
            const double value = LL + t * dt + u * du + t * u * dtu;
            lowest = std::min(lowest, value), highest = std::max(highest, value);
        }
    return lowest <= room && highest >= -room;
}

// A point of a cell in table coordinates.
struct CellFrame {
    int row, column;
    double pLow, pHigh, xLowHundredths, xScale;
    CellFrame(int r, int c)
        : row(r), column(c), pLow(Vapora::StateGrid::node(r, c)[Vapora::StateGrid::p]),
          pHigh(Vapora::StateGrid::node(r + 1, c)[Vapora::StateGrid::p]),
          xLowHundredths(Vapora::columnHundredths(c)), xScale(c < 2 ? 1.0 : Vapora::grid::fineColumnsPerUnit) {}
    double p(double t) const { return pLow + t * (pHigh - pLow); }
    double x(double u) const { return (xLowHundredths + 100.0 * u / xScale) * 0.01; }
};

struct Root {
    double p, x;
    bool dependent;  // a point of a continuum of states (a candidate one, before polishing)
};

// The roots found so far: distinct ones kept (a few suffice to tell one from several).
struct Roots {
    static constexpr int capacity = 32;
    Root root[capacity];
    int count = 0;
    bool overflowed = false;
    void add(const Root& r) {
        for (int i = 0; i < count; ++i)
            if (std::fabs(std::log(root[i].p / r.p)) <= sameState && std::fabs(root[i].x - r.x) <= sameState) {
                root[i].dependent = root[i].dependent || r.dependent;
                return;
            }
        if (count < capacity) root[count++] = r;
        else overflowed = true;
    }
};

// A point where two dependent polynomials both vanish to within the difference between the two
// evaluations (where the cubic's saturation temperature lies off the bilinear's), searched along the
// cell's two middle lines (each is linear along them: F(s) = f0 + f1 s, G(s) = g0 + g1 s). The
// evaluator's polish then decides whether the inputs are dependent there.
bool dependentPointOnLine(double f0, double f1, double g0, double g1, double& s) {
    if (std::fabs(f1) >= std::fabs(g1) && f1 != 0.0) {
        s = -f0 / f1;
        return insideCell(s) && std::fabs(g0 + g1 * s) <= dependentCandidate;
    }
    if (g1 != 0.0) {
        s = -g0 / g1;
        return insideCell(s) && std::fabs(f0 + f1 * s) <= dependentCandidate;
    }
    s = 0.5;
    return std::fabs(f0) <= dependentCandidate && std::fabs(g0) <= dependentCandidate;
}

bool dependentPoint(const CellPolynomial& f, const CellPolynomial& g, double& t, double& u) {
    u = 0.5;
    if (dependentPointOnLine(f.c0 + 0.5 * f.cu, f.ct + 0.5 * f.ctu, g.c0 + 0.5 * g.cu, g.ct + 0.5 * g.ctu, t)) return true;
    t = 0.5;
    return dependentPointOnLine(f.c0 + 0.5 * f.ct, f.cu + 0.5 * f.ctu, g.c0 + 0.5 * g.ct, g.cu + 0.5 * g.ctu, u);
}

// The quality fraction at a row fraction from whichever polynomial depends more on it.
bool qualityFractionAt(const CellPolynomial& f, const CellPolynomial& g, double t, double& u) {
    const double fu = f.cu + f.ctu * t, gu = g.cu + g.ctu * t;
    const double f0 = f.c0 + f.ct * t, g0 = g.c0 + g.ct * t;
    if (std::fabs(fu) >= std::fabs(gu)) {
        if (!(std::fabs(f0) <= 2.0 * std::fabs(fu))) return false;  // far outside, or fu = 0
        u = -f0 / fu;
    } else {
        if (!(std::fabs(g0) <= 2.0 * std::fabs(gu))) return false;
        u = -g0 / gu;
    }
    return insideCell(u);
}

// The roots of the bilinear interpolant of both inputs in one cell. Eliminating u from f = 0
// leaves A t^2 + B t + C = 0; A, B and C all vanish where the two inputs are dependent.
//
// The cubic interpolant's isolines can cross where the bilinear ones only come close: near-tangent
// roots that the bilinear interpolant does not have (s and dTsh just above the saturated vapour,
// where s along the columns peaks). Given nearMisses, a cell of the two vapour columns next to the
// saturated vapour (where the cubic, whose stencil stops at the saturated vapour, bends most in x)
// without a root adds the point where its two isolines come closest, when both inputs there lie
// within what the cubic can differ by.
void addCellRoots(const Target& a, double scaleA, const Target& b, double scaleB, int row, int column, Roots& roots,
                  Roots* nearMisses = nullptr) {
    const bool nextToTheVapourLine = column >= Vapora::cubic::satVapourColumn && column <= Vapora::cubic::satVapourColumn + 1;
    const double offBilinear = nearMisses && nextToTheVapourLine ? cubicOffBilinear : 0.0;
    const CellCorners ka = cellCorners(a.kind, row, column);
    if (!cellHolds(ka, a.value, scaleA, offBilinear)) return;
    const CellCorners kb = cellCorners(b.kind, row, column);
    const auto holds = [&](double off) {
        return cellHolds(ka, a.value, scaleA, off) && cellHolds(kb, b.value, scaleB, off) &&
               cellHoldsAcross(ka, a, scaleA, kb, b, scaleB, off);
    };
    if (!holds(offBilinear)) return;
    // A cell held only within the cubic's difference can hold a near miss, not a bilinear root.
    const bool bilinearRoots = offBilinear == 0.0 || holds(0.0);
    const CellPolynomial f = cellPolynomial(ka, a, scaleA), g = cellPolynomial(kb, b, scaleB);
    const CellFrame frame(row, column);
    const auto add = [&](double t, double u, bool dependent) { roots.add({frame.p(t), frame.x(u), dependent}); };

    const double A = g.ct * f.ctu - g.ctu * f.ct;
    const double B = g.c0 * f.ctu + g.ct * f.cu - g.cu * f.ct - g.ctu * f.c0;
    const double C = g.c0 * f.cu - g.cu * f.c0;
    if (std::fabs(A) + std::fabs(B) + std::fabs(C) <= 1e-13 * f.size() * g.size()) {
        double t, u;
        if (bilinearRoots && dependentPoint(f, g, t, u)) add(t, u, true);
        return;
    }
    const int before = roots.count;
    double discriminant = B * B - 4.0 * A * C;
    if (bilinearRoots && discriminant >= -1e-12 * B * B) {
        discriminant = std::fmax(discriminant, 0.0);
        const double q = -0.5 * (B + std::copysign(std::sqrt(discriminant), B));
        const auto tryRow = [&](double t) {
            double u;
            if (insideCell(t) && qualityFractionAt(f, g, t, u)) add(t, u, false);
        };
        if (std::fabs(q) <= 2.0 * std::fabs(A)) tryRow(q / A);
        if (std::fabs(C) <= 2.0 * std::fabs(q)) tryRow(C / q);
    }
    if (offBilinear == 0.0 || roots.count > before) return;
    // Along f = 0 the other input's miss is the quadratic's value over f's slope in u: least at
    // the quadratic's vertex or at a row edge.
    double closest = HUGE_VAL, tClosest = 0.0, uClosest = 0.0;
    for (const double t : {0.0, 1.0, A != 0.0 ? std::clamp(-0.5 * B / A, 0.0, 1.0) : 0.0}) {
        double u;
        if (!qualityFractionAt(f, g, t, u)) continue;
        const double miss = std::fmax(std::fabs(f.at(t, u)), std::fabs(g.at(t, u)));
        if (miss < closest) closest = miss, tClosest = t, uClosest = u;
    }
    if (closest <= offBilinear) nearMisses->add({frame.p(tClosest), frame.x(uClosest), false});
}

enum class Polished { isolated, dependent, failed, wandering };

// The enthalpy with its exact slopes, for Newton's steps: the cubic one is the chord between two
// columns' enthalpies, each cubic in ln p, and its slope in ln p that chord's (the evaluator's
// is the cubic h's, close to it but not the same). The value is the evaluator's, to the bit.
template <class E>
Slope exactEnthalpy(const typename E::Point& at) {
    if constexpr (std::is_same_v<E, CubicEvaluator>) {
        const int column = Vapora::columnOf(at.x).column;
        const Vapora::CubicRows& rows = at.rows;
        double lower[4], upper[4];
        for (int i = 0; i < 4; ++i) {
            lower[i] = Vapora::StateGrid::node(rows.first + i, column)[Vapora::StateGrid::h];
            upper[i] = Vapora::StateGrid::node(rows.first + i, column + 1)[Vapora::StateGrid::h];
        }
        Slope h = E::chordIn(column, {Vapora::cubic::combineRows(rows.w, lower), Vapora::cubic::combineRows(rows.w, upper)}, at.x);
        const double x0 = Vapora::cubic::columnQuality(column), x1 = Vapora::cubic::columnQuality(column + 1);
        const double f = (at.x - x0) / (x1 - x0);
        const double dLower = Vapora::cubic::combineRows(rows.dw, lower), dUpper = Vapora::cubic::combineRows(rows.dw, upper);
        h.dlnp = dLower + f * (dUpper - dLower);
        return h;
    } else {
        return E::enthalpy(at);
    }
}

// Whether a step from a located point to (ln p, x) stays on the polynomial the point was
// evaluated on: the cubic's rows, its columns shared by all four rows (no band edge or Tlow
// chord near), and the enthalpy's chord, all chosen by the cells of the two positions. The
// bilinear evaluator's seeds are its roots already, and it keeps the narrower rule.
template <class E>
bool onOnePiece(const typename E::Point& at, double lnp, double x) {
    if constexpr (std::is_same_v<E, CubicEvaluator>) {
        if (!at.at.rowsAlike) return false;
        const double row = (lnp - Vapora::grid::lnPbegin) * Vapora::grid::rowsPerEfold;
        const int first = std::clamp(static_cast<int>(row) - 1, 0, Vapora::tableRows - 4);
        const double fineFrom = Vapora::cubic::finePosition(at.x), fineTo = Vapora::cubic::finePosition(x);
        return first == at.rows.first && std::floor(fineFrom) == std::floor(fineTo) &&
               Vapora::columnOf(at.x).column == Vapora::columnOf(x).column;
    } else {
        return false;
    }
}

// Newton on (ln p, x) over the evaluator, damped where the Jacobian is singular (a pair that
// does not fix the state there): failed when it does not reach the polished residual, dependent
// when it does and the inputs' gradients are parallel there. Given giveUpAfter, wandering as soon
// as the residual has grown that many steps running inside the table's rows: Newton's steps
// wandering off along nearly parallel isolines, which a search along one of them does better.
template <class E>
Polished polish(const Target& a, double scaleA, const Target& b, double scaleB, double& p, double& x,
                int giveUpAfter = newtonSteps) {
    const auto slopeOf = [](Input kind, const typename E::Point& at) { return inputWith<E>(kind, at, exactEnthalpy<E>); };
    double lnp = std::log(p);
    double lastResidual = HUGE_VAL;
    int growing = 0;
    // The last step's squared length in rows and fine columns: 0 before the first and after a
    // step cut short by the limits below.
    double lastStep = 0.0;
    for (int step = 0; step < newtonSteps; ++step) {
        const typename E::Point at = E::locate(p, x);
        const Slope fa = slopeOf(a.kind, at), fb = slopeOf(b.kind, at);
        const double ra = (fa.value - a.value) / scaleA, rb = (fb.value - b.value) / scaleB;
        const double residual = std::fmax(std::fabs(ra), std::fabs(rb));
        // Beyond the table's rows it may be on its way to a root outside the band, which tells.
        const bool inRows = p >= Vapora::grid::pbegin && p <= Vapora::grid::pend;
        growing = residual > lastResidual && inRows ? growing + 1 : 0;
        if (growing >= giveUpAfter) return Polished::wandering;
        lastResidual = residual;
        const double j00 = fa.dlnp / scaleA, j01 = fa.dx / scaleA, j10 = fb.dlnp / scaleB, j11 = fb.dx / scaleB;
        const double det = j00 * j11 - j01 * j10;
        const double size = (std::fabs(j00) + std::fabs(j01)) * (std::fabs(j10) + std::fabs(j11));
        // Dependent inputs reproduced to the verification's tolerance: a continuum of states,
        // along which no step improves them further.
        const bool singular = std::fabs(det) <= 1e-9 * size;
        if (singular && std::fabs(ra) <= 1e-9 && std::fabs(rb) <= 1e-9) return Polished::dependent;
        // Converged: one step more takes the inputs to their last digits (below).
        const bool converged = std::fabs(ra) <= polished && std::fabs(rb) <= polished;
        if (converged && ra == 0.0 && rb == 0.0) return Polished::isolated;
        // Where the gradients come close to parallel (conditioning c = |det| / size below 1e-2),
        // the step from a residual r moves the point by about r / c and leaves about (r / c)^2,
        // which moves the root by that over c again: the last step closes only from a residual
        // whose r^2 / c^3 is as small as the well-conditioned closing's at c = 1e-2.
        const double conditioning = std::fabs(det) / size;
        const double magnified = conditioning >= 1e-2 ? 1.0 : conditioning * std::sqrt(conditioning) / 1e-3;
        const auto closesFrom = [&](double r) { return std::fabs(ra) <= r * magnified && std::fabs(rb) <= r * magnified; };
        const bool within = closesFrom(closing), withinOnOnePiece = closesFrom(closingOnOnePiece);
        // (J^T J + mu I) d = J^T r: Newton's step where J is regular, the least-squares step
        // along the solution's line where it is singular.
        const double mu = 1e-12 * (j00 * j00 + j01 * j01 + j10 * j10 + j11 * j11);
        const double a00 = j00 * j00 + j10 * j10 + mu, a01 = j00 * j01 + j10 * j11, a11 = j01 * j01 + j11 * j11 + mu;
        const double g0 = j00 * ra + j10 * rb, g1 = j01 * ra + j11 * rb;
        const double normal = a00 * a11 - a01 * a01;
        if (!(normal > 0.0)) return Polished::failed;
        // Steps of at most two rows in p and two fine columns in x keep to the cells nearby.
        bool cut = false;
        const auto limited = [normal, &cut](double numerator, double largest) {
            if (std::fabs(numerator) < largest * normal) return numerator / normal;
            cut = true;
            return numerator < 0.0 ? -largest : largest;
        };
        const double lnpFrom = lnp, xFrom = x;
        lnp -= limited(a11 * g0 - a01 * g1, 2.0 / Vapora::grid::rowsPerEfold);
        x -= limited(a00 * g1 - a01 * g0, 0.04);
        if (!(lnp > 9.0 && lnp < 16.0)) return Polished::failed;  // far outside the table's pressures
        p = std::exp(lnp);
        // A coordinate given as an input is the input itself.
        if (a.kind == Input::p) p = a.value, lnp = std::log(p);
        if (b.kind == Input::p) p = b.value, lnp = std::log(p);
        if (a.kind == Input::x) x = a.value;
        if (b.kind == Input::x) x = b.value;
        // On one cubic piece Newton's residual falls with the square of the step, so the residual
        // the last step left predicts what this one leaves: r (|d| / |d_last|)^2. Where that is
        // within 1e-13, and moves the root by less than 1e-11 (it over the conditioning), the
        // step closes: the ill-conditioned roots whose residual after the seed's step is still
        // too large for the rule above.
        const double dRows = (lnp - lnpFrom) * Vapora::grid::rowsPerEfold, dColumns = (x - xFrom) * 50.0;
        const double thisStep = cut ? 0.0 : dRows * dRows + dColumns * dColumns;
        const double leftOver = 1e-13 * std::fmin(1.0, 100.0 * conditioning) * lastStep;
        const bool predicted = thisStep > 0.0 && lastStep > 0.0 && std::fabs(ra) * thisStep <= leftOver &&
                               std::fabs(rb) * thisStep <= leftOver;
        lastStep = thisStep;
        // Evaluating the inputs again after the last step would only confirm it.
        if (converged || within || ((withinOnOnePiece || predicted) && onOnePiece<E>(at, lnp, x)))
            return Polished::isolated;
    }
    return Polished::failed;
}

// The cubic temperature alone needs no slopes, and so none of the stencil's weights for them.
template <class E>
double temperatureAt(double p, double x) {
    if constexpr (std::is_same_v<E, CubicEvaluator>) return Vapora::cubicValue(Vapora::StateGrid::T, p, x);
    else return E::value(E::locate(p, x), Vapora::StateGrid::T);
}

// Two roots are one state when the inputs cannot tell them apart: between them, on the isoline
// of the input that varies faster along x, the other input stays within the table's accuracy of
// its target. Ill-conditioned pairs, (T, v) in compressed liquid, have runs of such roots where
// the interpolant's errors ripple.
template <class E>
bool indistinguishable(const Target& a, double scaleA, const Target& b, double scaleB, const Root& r1, const Root& r2) {
    const double lnp1 = std::log(r1.p), lnp2 = std::log(r2.p);
    const double coarser = std::min(r1.x, r2.x);
    const double accuracyA = accuracyOf<E>(a.kind, coarser), accuracyB = accuracyOf<E>(b.kind, coarser);
    for (const double f : {0.25, 0.5, 0.75}) {
        const double p = std::exp(lnp1 + f * (lnp2 - lnp1));
        double x = r1.x + f * (r2.x - r1.x);
        typename E::Point at = E::locate(p, x);
        const bool alongA = std::fabs(inputAt<E>(a.kind, at).dx) / scaleA >= std::fabs(inputAt<E>(b.kind, at).dx) / scaleB;
        const Target& along = alongA ? a : b;
        for (int step = 0; step < 8; ++step) {
            const Slope k = inputAt<E>(along.kind, at);
            if (!(std::fabs(k.value - along.value) < std::fabs(k.dx))) break;  // no step beyond 1 in x
            const double change = (k.value - along.value) / k.dx;
            x -= change;
            at = E::locate(p, x);
            if (std::fabs(change) <= 1e-12) break;  // converged: further steps move x by roundings
        }
        const Slope ka = inputAt<E>(a.kind, at), kb = inputAt<E>(b.kind, at);
        const double withinA = accuracyA + (alongA ? 0.0 : acrossTube(accuracyB, kb.dx, scaleB, ka.dx, scaleA));
        const double withinB = accuracyB + (alongA ? acrossTube(accuracyA, ka.dx, scaleA, kb.dx, scaleB) : 0.0);
        if (!(std::fabs(ka.value - a.value) <= withinA * scaleA && std::fabs(kb.value - b.value) <= withinB * scaleB))
            return false;
    }
    return true;
}

// Several valid roots: one state if they form one indistinguishable run, else several states.
// A run is reported by its middle root among those in the most accurate columns, and by its
// spread: the states that fit reach past the outer roots, taken as twice the farthest one's
// distance.
template <class E>
Solved oneState(const Target& a, double scaleA, const Target& b, double scaleB, Roots& roots) {
    Root* first = roots.root;
    Root* last = roots.root + roots.count;
    std::sort(first, last, [](const Root& l, const Root& r) { return l.p < r.p; });
    for (const Root* r = first + 1; r != last; ++r)
        if (!indistinguishable<E>(a, scaleA, b, scaleB, r[-1], r[0])) return {R1234ZE_ERROR_SEVERAL_STATES, NAN, NAN, NAN};
    const Root* accurate = std::stable_partition(first, last, [](const Root& r) { return r.x >= Vapora::grid::qbegin; });
    const Root& middle = first == accurate ? first[roots.count / 2] : first[(accurate - first) / 2];
    double spread = 0.0;
    const double h = inputValueAt<E>(Input::h, E::locate(middle.p, middle.x)), scaleH = scaleOf(Input::h, h);
    for (const Root* r = first; r != last; ++r) {
        const double hr = inputValueAt<E>(Input::h, E::locate(r->p, r->x));
        spread = std::max({spread, std::fabs(std::log(r->p / middle.p)), std::fabs(hr - h) / scaleH});
    }
    return {R1234ZE_SUCCESS, middle.p, middle.x, 2.0 * spread};
}

// The valid roots along the rows (rootsAlongRows), added to roots; more than a few overflow
// them. Only around rows firstRow ... lastRow where those are given; where they span more than a
// few blocks (the whole table; the cubic's wet rows of (h, s) near the liquid line), only in the
// blocks of rows whose cells can hold both values unless told otherwise. A superheat pair's along the
// superheat's isoline first where asked (rootsAlongSuperheat).
template <class E>
void addRootsAlongRows(const Target& a, const Target& b, Roots& roots, int firstRow = 0,
                       int lastRow = Vapora::grid::lastCellRow + 1, bool superheatFirst = false, bool inHeldBlocks = true) {
    constexpr int few = 8;
    double p[few], x[few];
    int n = superheatFirst ? rootsAlongSuperheat<E>(a, b, p, x, few, firstRow, lastRow) : -1;
    RowBlocks blocks;
    // A window of a few blocks would sample nearly all of its rows anyway; in the bilinear one's
    // wider windows the rows left out cost less than the bound and the searches restarted after them.
    const bool wholeTable = firstRow == 0 && lastRow == Vapora::grid::lastCellRow + 1;
    const bool wide = wholeTable || (std::is_same_v<E, CubicEvaluator> && lastRow - firstRow > 16 * RowBlocks::height);
    const bool bounded = inHeldBlocks && wide && rowBlocksHolding<E>(a, b, firstRow, lastRow, blocks);
    if (n < 0) n = rootsAlongRows<E>(a, b, p, x, few, firstRow, lastRow, bounded ? &blocks : nullptr);
    for (int i = 0; i < std::min(n, few); ++i)
        if (temperatureAt<E>(p[i], x[i]) >= Vapora::R1234ze::Tlow) roots.add({p[i], x[i], false});
    if (n > few) roots.overflowed = true;
}

// The rows a search along the rows needs, between firstRow and lastRow: for a superheat pair only
// those whose fine tiles hold both values within twice the two interpolants' summed accuracy
// (the cubic's roots lie there, though in the coarse liquid next to the top rows its bilinear ones
// lie above the table), and none where no fine tile does; every row for any other pair.
bool rowsToSearch(const Target& a, const Target& b, int& firstRow, int& lastRow) {
    firstRow = 0, lastRow = Vapora::grid::lastCellRow + 1;
    const PairTiles* tiles = a.kind == Input::dTsh || b.kind == Input::dTsh ? pairTiles(a.kind, b.kind) : nullptr;
    if (tiles == nullptr) return true;
    const Target& first = tiles->first() == a.kind ? a : b;
    const Target& second = tiles->first() == a.kind ? b : a;
    const double apartA = superheatWindowSlack(first.kind, first.value), apartB = superheatWindowSlack(second.kind, second.value);
    if (!tiles->rowsHolding(PairValues{first.value, second.value, apartA, apartB, apartA, apartB}, firstRow, lastRow))
        return false;
    ++lastRow;  // the cells' upper node row
    return true;
}

// The cell rows within rowsOffTheSeeds of the seeds' rows: false without seeds.
bool seedRows(const Roots& seeds, int& firstRow, int& lastRow) {
    if (seeds.count == 0) return false;
    double lowest = HUGE_VAL, highest = -HUGE_VAL;
    for (int i = 0; i < seeds.count; ++i) {
        const double row = (std::log(seeds.root[i].p) - Vapora::grid::lnPbegin) * Vapora::grid::rowsPerEfold;
        lowest = std::fmin(lowest, row), highest = std::fmax(highest, row);
    }
    firstRow = std::clamp(static_cast<int>(std::floor(lowest)) - rowsOffTheSeeds, 0, Vapora::grid::lastCellRow + 1);
    lastRow = std::clamp(static_cast<int>(std::ceil(highest)) + rowsOffTheSeeds, 0, Vapora::grid::lastCellRow + 1);
    return true;
}

// A pair whose cells' seeds run along a stretch of the table: one state where the roots along
// the rows form one, not fixed where there are none, or the states that fit reach further than
// a factor e^3 in p (or their roots' spread says so): about e with the table's accuracy as
// measured, which the solver's figures round up two to four times for entropy in the liquid.
template <class E>
Solved alongAStretch(const Target& a, double scaleA, const Target& b, double scaleB) {
    Roots roots;
    // Such a stretch leaves states that fit in nearly every block of rows: all are searched.
    addRootsAlongRows<E>(a, b, roots, 0, Vapora::grid::lastCellRow + 1, false, false);
    const Solved notFixed{R1234ZE_ERROR_NOT_FIXED, NAN, NAN, NAN};
    if (roots.count == 0 || roots.overflowed) return notFixed;
    const Solved one = roots.count == 1 ? Solved{R1234ZE_SUCCESS, roots.root[0].p, roots.root[0].x, 0.0}
                                        : oneState<E>(a, scaleA, b, scaleB, roots);
    if (one.error == R1234ZE_SUCCESS && (one.spread > 6.0 || reachOf<E>(a, b, E::locate(one.p, one.x)).extent > 3.0)) return notFixed;
    return one;
}

// The cell row of a pressure, or of the saturation temperature that fixes one (increasing
// with the rows, the same in every column), and the fraction of the way between its node rows.
// False for any other input, or a value beyond the rows.
bool cellRowOf(const Target& in, int& row, double& t) {
    using Vapora::StateGrid;
    if (in.kind == Input::p) {
        if (!(in.value >= Vapora::grid::pbegin && in.value <= Vapora::grid::pend)) return false;
        row = Vapora::stateRowOf(in.value);
        const double pLow = StateGrid::node(row, 0)[StateGrid::p], pHigh = StateGrid::node(row + 1, 0)[StateGrid::p];
        t = (in.value - pLow) / (pHigh - pLow);
        return true;
    }
    if (in.kind != Input::Ts) return false;
    const auto Ts = [](int r) { return double(StateGrid::node(r, 0)[StateGrid::Ts]); };
    if (!(in.value >= Ts(0) && in.value <= Ts(cellRows))) return false;
    int low = 0, high = cellRows;  // Ts(low) <= value <= Ts(high)
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        (Ts(middle) <= in.value ? low : high) = middle;
    }
    row = low;
    t = (in.value - Ts(row)) / (Ts(row + 1) - Ts(row));
    return true;
}

// A pressure (or a saturation temperature) and an input that never decreases along the row it
// fixes (monotone in both of the cell row's node rows, so in every row between): the input's
// value brackets one column, found by bisection, and only that cell and its neighbours can hold
// the state. False, with nothing visited, for any other pair.
template <class Visit>
bool alongMonotoneRow(const Target& fixing, const Target& other, Visit& visit) {
    int row;
    double t;
    if (!cellRowOf(fixing, row, t) || !searchTiles().monotoneInRow(other.kind, row)) return false;
    const auto at = [&](int column) {
        return (1.0 - t) * nodeInput(other.kind, row, column) + t * nodeInput(other.kind, row + 1, column);
    };
    int low = 0, high = cellColumns;  // at(low) <= value < at(high), as far as the row reaches
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        (at(middle) <= other.value ? low : high) = middle;
    }
    for (int column = std::max(low - 1, 0); column <= std::min(low + 1, cellColumns - 1); ++column)
        if (!visit(row, column)) break;
    return true;
}

// An extended quality and an input that rises (or falls) strictly with the rows along the
// column it fixes: the input's value brackets one row, found by bisection, and only that cell
// and its neighbours can hold the state. False, with nothing visited, for any other pair.
template <class Visit>
bool alongMonotoneColumn(const Target& quality, const Target& other, Visit& visit) {
    if (quality.kind != Input::x || !(quality.value >= Vapora::grid::firstCoarseX && quality.value <= Vapora::grid::qend))
        return false;
    const Vapora::CellColumn located = Vapora::columnOf(quality.value);
    const int column = located.column;
    const int trend = searchTiles().monotoneInColumn(other.kind, column);
    if (trend == 0) return false;
    const double u = ((100.0 * quality.value - Vapora::columnHundredths(column)) * located.xScale) * 0.01;
    const auto at = [&](int row) {
        return trend * ((1.0 - u) * nodeInput(other.kind, row, column) + u * nodeInput(other.kind, row, column + 1));
    };
    const double value = trend * other.value;
    int low = 0, high = cellRows;  // at(low) <= value < at(high), as far as the column reaches
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        (at(middle) <= value ? low : high) = middle;
    }
    for (int row = std::max(low - 1, 0); row <= std::min(low + 1, cellRows - 1); ++row)
        if (!visit(row, column)) break;
    return true;
}

}  // namespace

int bandSide(double p, double x) {
    if (!(p >= Vapora::grid::pbegin && p <= Vapora::grid::pend)) return 1;
    return bandSideInCell(p, x, Vapora::locateCell(p, x));
}

int bandSideInCell(double p, double x, const Vapora::CellLocation& at) {
    return bandSideOf(x, Vapora::qualityBandAt(p, at.row, at.column));
}

int bandSideOf(double x, const Vapora::QualityBand& band) {
    if (x < band.lowest - sameState) return -1;
    return x > band.highest + sameState ? 1 : 0;
}

namespace {

template <class E>
Solved solveBy(const Target& a, const Target& b, bool bisect, bool& bisected) {
    const double scaleA = scaleOf(a.kind, a.value), scaleB = scaleOf(b.kind, b.value);
    // Values within the verification's tolerance of a range count as inside: an edge value of the
    // cubic evaluation may fall a rounding short of the node it comes from.
    const Sought soughtA{a.kind, a.value, 1e-9 * scaleA}, soughtB{b.kind, b.value, 1e-9 * scaleB};
    Roots seeds;
    bool dependent = false;
    // A dependent point inside the band decides the answer (a continuum of states): polish it at
    // once and stop the search; the dome would otherwise give one in every cell of a row.
    const auto confirmedDependent = [&](Root r) {
        return polish<E>(a, scaleA, b, scaleB, r.p, r.x) == Polished::dependent && bandSide(r.p, r.x) == 0;
    };
    // Near misses of the bilinear isolines, where the cubic's may cross (see addCellRoots).
    Roots nearMisses;
    Roots* const misses = std::is_same_v<E, CubicEvaluator> ? &nearMisses : nullptr;
    const auto visit = [&](int row, int column) {
        Roots here;
        addCellRoots(a, scaleA, b, scaleB, row, column, here, misses);
        for (int i = 0; i < here.count; ++i) {
            if (here.root[i].dependent && confirmedDependent(here.root[i])) dependent = true;
            else if (!here.root[i].dependent) seeds.add(here.root[i]);
        }
        // More seeds than kept decide the answer too (see below): no need to look further.
        return !dependent && !seeds.overflowed;
    };
    bisected = bisect && (alongMonotoneRow(a, b, visit) || alongMonotoneRow(b, a, visit) ||
                          alongMonotoneColumn(a, b, visit) || alongMonotoneColumn(b, a, visit));
    if (!bisected) {
        if (const PairTiles* tiles = pairTiles(a.kind, b.kind)) {
            const bool inOrder = tiles->first() == a.kind;
            const Sought &first = inOrder ? soughtA : soughtB, &second = inOrder ? soughtB : soughtA;
            const double across = acrossSlack / 1e-9;
            tiles->forEachCandidateCell(PairValues{first.value, second.value, first.slack, second.slack,
                                                   across * first.slack, across * second.slack},
                                        visit);
        } else {
            searchTiles().forEachCandidateCell(soughtA, soughtB, visit);
        }
    }
    const auto failed = [](r1234ze_error e) { return Solved{e, NAN, NAN, NAN}; };
    if (dependent) return failed(R1234ZE_ERROR_NOT_FIXED);
    // More seeds than kept: the bilinear interpolant's roots run along a stretch of the table,
    // as they do for (s, u) in compressed liquid, where its errors exceed how much the inputs
    // vary. The roots along the rows decide instead of the seeds.
    if (seeds.overflowed) return alongAStretch<E>(a, scaleA, b, scaleB);

    Roots valid;
    bool cold = false, outside = false;
    // A polished root reproduces a temperature among the inputs to far better than 1e-6 of its
    // scale: clear of Tlow by that much, the root is warm enough without evaluating it.
    const auto clearOfTlow = [](const Target& in) {
        return in.kind == Input::T && in.value >= Vapora::R1234ze::Tlow + 1e-6 * scaleOf(Input::T, in.value);
    };
    const bool inputsWarm = clearOfTlow(a) || clearOfTlow(b);
    // A polished root: a state where it lies inside the band, warm enough.
    const auto take = [&](Root r) {
        // A root on the lowest or highest row, to rounding, is on it.
        if (std::fabs(r.p / Vapora::grid::pbegin - 1.0) <= 1e-9) r.p = Vapora::grid::pbegin;
        if (std::fabs(r.p / Vapora::grid::pend - 1.0) <= 1e-9) r.p = Vapora::grid::pend;
        const int side = bandSide(r.p, r.x);
        const bool inside = side == 0;
        if (inside && r.dependent) dependent = true;
        else if (inside && (inputsWarm || temperatureAt<E>(r.p, r.x) >= Vapora::R1234ze::Tlow)) valid.add(r);
        else if (side <= 0) cold = true;
        else outside = true;
    };
    const bool superheat = a.kind == Input::dTsh || b.kind == Input::dTsh;
    Roots polishedSeeds, unpolished, givenUp;
    for (int i = 0; i < seeds.count; ++i) {
        Root r = seeds.root[i];
        // A seed next to one already polished (the same root seen from a neighbouring cell's
        // extension) would polish to the same state.
        const auto near = [&](const Root& q) {
            return std::fabs(std::log(q.p / r.p)) <= 1e-4 && std::fabs(q.x - r.x) <= 1e-4;
        };
        if (std::any_of(polishedSeeds.root, polishedSeeds.root + polishedSeeds.count, near)) continue;
        polishedSeeds.add(r);
        // Next to a seed whose polish wandered off, along the same stretch of nearly parallel
        // isolines, a cubic polish wanders too: such a seed goes to the search along the
        // isoline at once. (The bilinear seeds are its roots, which a polish mostly reaches.)
        const auto alongside = [&](const Root& q) {
            return std::fabs(std::log(q.p / r.p)) <= 32.0 / Vapora::grid::rowsPerEfold && std::fabs(q.x - r.x) <= 0.32;
        };
        if (std::is_same_v<E, CubicEvaluator> && std::any_of(givenUp.root, givenUp.root + givenUp.count, alongside)) {
            unpolished.add(r), givenUp.add(r);
            continue;
        }
        const Polished polishing = polish<E>(a, scaleA, b, scaleB, r.p, r.x, superheat ? superheatWanders : wanders);
        if (polishing == Polished::failed || polishing == Polished::wandering) {
            unpolished.add(seeds.root[i]);
            if (polishing == Polished::wandering) givenUp.add(seeds.root[i]);
            continue;
        }
        r.dependent = polishing == Polished::dependent;
        take(r);
    }
    // Where the inputs' isolines run nearly parallel, Newton's steps wander: the roots are
    // bracketed along one isoline instead, a stretch of such seeds along it searched as one.
    if (unpolished.count > 0) {
        double p[Roots::capacity], x[Roots::capacity], rootP[Roots::capacity], rootX[Roots::capacity];
        for (int i = 0; i < unpolished.count; ++i) p[i] = unpolished.root[i].p, x[i] = unpolished.root[i].x;
        const int found = std::min(rootsAlongTheSeeds<E>(a, b, p, x, unpolished.count, rootP, rootX, Roots::capacity), Roots::capacity);
        for (int i = 0; i < found; ++i) take({rootP[i], rootX[i], false});
    }
    // Where those leave nothing, the seeds given up are polished to the end: one may still reach
    // a state, or tell that the state lies outside the band or below Tlow.
    for (int i = 0; i < givenUp.count && valid.count == 0 && !dependent; ++i) {
        Root r = givenUp.root[i];
        const Polished polishing = polish<E>(a, scaleA, b, scaleB, r.p, r.x);
        if (polishing == Polished::failed) continue;
        r.dependent = polishing == Polished::dependent;
        take(r);
    }
    // The cells' seeds leave no state: where the bilinear interpolant's errors exceed how much
    // the inputs vary (ill-conditioned pairs, (T, v) in liquid at low pressure), its roots lie
    // off the evaluator's, or outside the band. The roots along the rows may still hold one:
    // for the cubic, first those near the seeds, where its roots lie next to the bilinear ones,
    // and only where none is there, every row. (The bilinear seeds are the bilinear roots: where
    // they leave none, the rows near them seldom hold one.)
    int firstRow, lastRow;
    if (!dependent && valid.count == 0 && !superheat && std::is_same_v<E, CubicEvaluator> &&
        seedRows(seeds, firstRow, lastRow))
        // Nearly every block of those rows can hold the values: bounding them would only cost.
        addRootsAlongRows<E>(a, b, valid, firstRow, lastRow, false, false);
    if (!dependent && valid.count == 0 && rowsToSearch(a, b, firstRow, lastRow))
        addRootsAlongRows<E>(a, b, valid, firstRow, lastRow, true);
    // Next to the liquid line an ill-conditioned pair can fit both a liquid state and a barely
    // wet one at the saturation pressure ((T, h), (s, u)); the cells may give only one of them.
    // A liquid root's twin is wet, so only the rows where a wet state can fit both inputs are
    // searched for it, and none where no row can. Not with the superheat: 0 throughout the dome,
    // it never fits a wet state and a liquid one.
    else if (!dependent && valid.count == 1 && std::fabs(valid.root[0].x) < 0.01 && a.kind != Input::dTsh &&
             b.kind != Input::dTsh) {
        if (valid.root[0].x >= 0.0) addRootsAlongRows<E>(a, b, valid);
        else if (wetStateRows(a, b, firstRow, lastRow)) addRootsAlongRows<E>(a, b, valid, firstRow, lastRow);
    }
    // A lone root may hide a near-tangent pair of the cubic's elsewhere: the near misses that
    // polish to a valid state away from it are added.
    if (!dependent && valid.count == 1)
        for (int i = 0; i < nearMisses.count; ++i) {
            Root r = nearMisses.root[i];
            // Within two cells of a root a near miss polishes to that root itself: the near misses
            // of a stretch of cells along a near-tangent pair polish to one of its few roots.
            const auto nextTo = [&](const Root& q) {
                return std::fabs(std::log(r.p / q.p)) <= 2.0 / Vapora::grid::rowsPerEfold && std::fabs(r.x - q.x) <= 0.04;
            };
            if (std::any_of(valid.root, valid.root + valid.count, nextTo)) continue;
            if (polish<E>(a, scaleA, b, scaleB, r.p, r.x) == Polished::isolated && bandSide(r.p, r.x) == 0 &&
                temperatureAt<E>(r.p, r.x) >= Vapora::R1234ze::Tlow)
                valid.add(r);
        }
    if (dependent || valid.overflowed) return failed(R1234ZE_ERROR_NOT_FIXED);
    if (valid.count == 1) return {R1234ZE_SUCCESS, valid.root[0].p, valid.root[0].x, 0.0};
    if (valid.count > 1) return oneState<E>(a, scaleA, b, scaleB, valid);
    if (cold) return failed(R1234ZE_ERROR_BELOW_TLOW);
    if (outside) return failed(R1234ZE_ERROR_OUTSIDE_TABLE);
    return failed(R1234ZE_ERROR_NO_STATE);
}

}  // namespace

// A pair that one input's row or column settles is solved along it. A bisected row or column
// that leaves no state (the evaluator's root just beyond the cells the bilinear interpolant
// brackets) is searched again over the tiles.
template <class E>
Solved solve(const Target& a, const Target& b) {
    Solved alongLine;
    if (solveAlongLine<E>(a, b, alongLine)) return alongLine;
    bool bisected = false;
    const Solved first = solveBy<E>(a, b, true, bisected);
    if (!bisected || first.error == R1234ZE_SUCCESS || first.error == R1234ZE_ERROR_NOT_FIXED) return first;
    return solveBy<E>(a, b, false, bisected);
}

double conditionFromSlopes(const Target& a, const Target& b, const Slope& fa, const Slope& fb, const Slope& h) {
    const double scaleA = scaleOf(a.kind, a.value), scaleB = scaleOf(b.kind, b.value);
    const double scaleH = scaleOf(Input::h, h.value);
    return conditionFromScaledSlopes(fa.dlnp / scaleA, fa.dx / scaleA, fb.dlnp / scaleB, fb.dx / scaleB,
                                     h.dlnp / scaleH, h.dx / scaleH);
}

template Solved solve<BilinearEvaluator>(const Target&, const Target&);
template Solved solve<CubicEvaluator>(const Target&, const Target&);

}  // namespace r1234ze::internal
