// One input's isoline: the states where it keeps its value, followed in ln p or in x, whichever
// it crosses cells of faster, with the other coordinate corrected onto it by Newton steps.
//
// Where two inputs' isolines run nearly parallel ((T, v) in compressed liquid, near the liquid
// line for (T, h)), a two-dimensional Newton step is dominated by the table's ripples. Along one
// isoline the other input is a function of one parameter: its roots can be bracketed, and the
// states that fit both inputs to within the table's accuracy can be followed to their ends.
#ifndef R1234ZE_STATE_ISOLINE_H
#define R1234ZE_STATE_ISOLINE_H

#include <cmath>
#include <optional>

#include "inputs.h"
#include "rowBlocks.h"
#include "solver.h"
#include "table/TableGrid.h"
#include "tableAccuracy.h"

namespace r1234ze::internal {

// How much further than its own accuracy the other input may stray across the tube of states
// that hold the along input to its accuracy: the tube's width in the corrected coordinate times
// the other input's slope in it (slopes in that coordinate, accuracies relative to the scales).
inline double acrossTube(double accuracyAlong, double slopeAlong, double scaleAlong, double slopeOther, double scaleOther) {
    return accuracyAlong * std::fabs(slopeOther / slopeAlong) * scaleAlong / scaleOther;
}

template <class E>
struct Isoline {
    Target along, other;
    double scaleAlong, scaleOther;
    bool inLnp;         // followed in ln p, x corrected; else in x, ln p corrected
    double lnp0, x0;    // where the parameter is 0
    Slope g, k;         // the along and the other input's slopes there
    double turn;        // the corrected coordinate's change per unit of the parameter there
    double slope;       // the other input's change over its scale per unit of the parameter there
    double cell;        // one cell in the parameter

    double correctedSlope(const Slope& f) const { return inLnp ? f.dx : f.dlnp; }
    double parameterSlope(const Slope& f) const { return inLnp ? f.dlnp : f.dx; }

    // The state at parameter s, predicted along the tangent at 0 from the state (lnp, x) at
    // parameter from, then corrected onto the isoline to within tolerance (in the along input's
    // units), and use(state located there)'s answer. False where the isoline leaves the table's
    // band or turns away from the parameter.
    template <class Use>
    bool follow(double s, double from, double& lnp, double& x, double tolerance, const Use& use) const {
        if (inLnp) lnp = lnp0 + s, x += (s - from) * turn;
        else x = x0 + s, lnp += (s - from) * turn;
        // Followed in ln p, the corrections keep to one pressure: its rows' weights serve them all.
        std::optional<typename E::Rows> rows;
        for (int step = 0; step < 8; ++step) {
            const double p = std::exp(lnp);
            if (bandSide(p, x) != 0) return false;
            if (!inLnp || !rows) rows.emplace(p);
            const typename E::Point at = E::locateInRows(*rows, p, x);
            const Slope f = inputAt<E>(along.kind, at);
            const double r = f.value - along.value;
            if (std::fabs(r) <= tolerance) return use(at);
            const double change = r / correctedSlope(f);
            if (!(std::fabs(change) <= 1.0)) return false;
            (inLnp ? x : lnp) -= change;
        }
        return false;
    }

    // The other input's deviation from its target over its scale, at a state.
    double otherResidual(const typename E::Point& at) const {
        return (inputValueAt<E>(other.kind, at) - other.value) / scaleOther;
    }
};

// The isoline through a located point that suits the pair, from the two inputs' slopes there:
// x's, a column, where x is an input; else that of the input sharper against the table's
// accuracy. False where it cannot be followed there (a pair with p or Ts, whose isoline is a
// row, or a stationary input).
template <class E>
bool isolineThrough(const Target& a, const Target& b, const typename E::Point& at, const Slope& fa, const Slope& fb,
                    Isoline<E>& line) {
    const auto fixesRow = [](Input k) { return k == Input::p || k == Input::Ts; };
    if (fixesRow(a.kind) || fixesRow(b.kind)) return false;
    const double scaleA = scaleOf(a.kind, a.value), scaleB = scaleOf(b.kind, b.value);
    const double x = at.x;
    const auto sharpness = [x](const Slope& f, Input kind, double scale) {
        return (std::fabs(f.dlnp) + std::fabs(f.dx)) / (scale * accuracyOf<E>(kind, x));
    };
    const bool alongA = b.kind != Input::x && (a.kind == Input::x || sharpness(fa, a.kind, scaleA) >= sharpness(fb, b.kind, scaleB));
    line.along = alongA ? a : b;
    line.other = alongA ? b : a;
    line.scaleAlong = alongA ? scaleA : scaleB;
    line.scaleOther = alongA ? scaleB : scaleA;
    line.g = alongA ? fa : fb;
    line.k = alongA ? fb : fa;
    const double perColumn = x < Vapora::grid::qbegin ? 1.0 : Vapora::grid::fineColumnsPerUnit;
    line.inLnp = std::fabs(line.g.dx) * Vapora::grid::rowsPerEfold >= std::fabs(line.g.dlnp) * perColumn;
    line.lnp0 = std::log(at.p);
    line.x0 = x;
    const double gCorrected = line.correctedSlope(line.g);
    if (!(gCorrected != 0.0)) return false;
    line.turn = -line.parameterSlope(line.g) / gCorrected;
    line.slope = (line.parameterSlope(line.k) + line.correctedSlope(line.k) * line.turn) / line.scaleOther;
    line.cell = line.inLnp ? 1.0 / Vapora::grid::rowsPerEfold : 1.0 / perColumn;
    return true;
}

// The same through (p, x), located here.
template <class E>
bool isolineThrough(const Target& a, const Target& b, double p, double x, Isoline<E>& line) {
    const auto fixesRow = [](Input k) { return k == Input::p || k == Input::Ts; };
    if (fixesRow(a.kind) || fixesRow(b.kind)) return false;
    const typename E::Point at = E::locate(p, x);
    return isolineThrough<E>(a, b, at, inputAt<E>(a.kind, at), inputAt<E>(b.kind, at), line);
}

// A root of both inputs polished along the isoline from a seed nearby: the other input's
// deviation bracketed along it and the bracket closed. False where no root is bracketed within
// a few cells.
template <class E>
bool rootAlongIsoline(const Target& a, const Target& b, double& p, double& x);

// The roots along the isolines of seeds whose polish failed (n of them at p, x), as
// rootAlongIsoline finds them from each, but a chain of seeds on one isoline, each within twice
// that search of the next, searched as one: a root closed between two neighbours whose
// deviations differ in sign, and each seed's search ending where its neighbour's starts (none
// where its first step points past the neighbour). Up to capacity roots into rootP and rootX;
// their number (more than capacity where there are more).
template <class E>
int rootsAlongTheSeeds(const Target& a, const Target& b, const double* p, const double* x, int n, double* rootP, double* rootX,
                       int capacity);

// How far the states that fit both inputs to within the table's accuracy reach from a solved
// state (the largest change of ln p or of h over its scale), and the accuracy they fit to (of
// the other input along the isoline, relative to its scale). No reach where the local slopes
// describe them. From the located state and the inputs' slopes there; refined to a sixteenth of
// the last step, else bounded from above, by twice it where the deviation grows steadily along
// the isoline. From the state alone: refined.
struct Reach {
    double extent, within;
};
template <class E>
Reach reachOf(const Target& a, const Target& b, const typename E::Point& at, const Slope& fa, const Slope& fb,
              bool refined);
template <class E>
Reach reachOf(const Target& a, const Target& b, const typename E::Point& at) {
    return reachOf<E>(a, b, at, inputAt<E>(a.kind, at), inputAt<E>(b.kind, at), true);
}

// The roots of both inputs found along the rows, without the cells' seeds: the states of one
// input that fixes one on every row (h, v, s or u) solved on rows a few apart, and the other
// input's deviation along them; each sign change polished along the isoline from between its
// two states. Up to capacity roots into p and x; their number, or capacity + 1 where there are
// more. Only between the rows sampled around rows firstRow ... lastRow where those are given, and
// of those only the ones `blocks` samples where given (no root lies elsewhere).
template <class E>
int rootsAlongRows(const Target& a, const Target& b, double* p, double* x, int capacity, int firstRow = 0,
                   int lastRow = Vapora::grid::lastCellRow + 1, const RowBlocks* blocks = nullptr);

// How many rows off the bilinear interpolant's roots the evaluator's are first sought where the
// polish from them misses (ill-conditioned compressed liquid at low pressure). For (T, v), (T, u),
// (h, v) and (v, u) they lie at most 54 rows off over 7,000 random states, cubic; for (T, s) and
// (s, v) up to about 100, which the search of every row that follows an empty window finds.
inline constexpr int rowsOffTheSeeds = 64;

}  // namespace r1234ze::internal

#endif
