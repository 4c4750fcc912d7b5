#include "isoline.h"

#include <algorithm>
#include <cmath>

#include "bilinearEvaluator.h"
#include "cubicEvaluator.h"
#include "lineSolver.h"

namespace r1234ze::internal {

namespace {

// The residual a root polished along an isoline must reach, as the two-dimensional polish's;
// and the one a bracket closed to rounding may leave (the verification asks for 1e-9).
constexpr double polishedResidual = 1e-12;
constexpr double closedResidual = 1e-11;

template <class E>
struct Probe {
    double s, r, lnp, x;
};

// One step of the Illinois variant of regula falsi: the middle state replaces the end whose
// residual has its sign, and an end kept twice running has its residual halved, so that a
// curved function does not hold one end fixed. kept: which end stayed last time, -1 low, 1 high.
template <class End>
void narrowBracket(End& low, End& high, const End& middle, double End::*residual, int& kept) {
    if ((middle.*residual < 0.0) == (low.*residual < 0.0)) {
        low = middle;
        if (kept == 1) high.*residual *= 0.5;
        kept = 1;
    } else {
        high = middle;
        if (kept == -1) low.*residual *= 0.5;
        kept = -1;
    }
}

// One isoline's probes: the other input's deviation at a parameter, and the roots it brackets.
template <class E>
struct IsolineProbes {
    Isoline<E> line;
    double tolerance;

    // The isoline through (p, x) and its state there: false where there is none.
    bool start(const Target& a, const Target& b, double p, double x, Probe<E>& q) {
        if (!isolineThrough<E>(a, b, p, x, line)) return false;
        tolerance = 1e-13 * line.scaleAlong;
        q = {0.0, NAN, line.lnp0, x};
        return probe(0.0, q, q);
    }

    bool probe(double s, const Probe<E>& from, Probe<E>& q) const {
        q = {s, NAN, from.lnp, from.x};
        return line.follow(s, from.s, q.lnp, q.x, tolerance, [&](const typename E::Point& at) {
            q.r = line.otherResidual(at);
            return true;
        });
    }

    // The direction in which Newton's first step from a state goes.
    double firstStep(const Probe<E>& q) const { return -q.r / line.slope; }

    // From a state, Newton, then secant steps of at most a few cells, until the deviation changes
    // sign, and the bracket closed; false where no root lies within reach (a few cells) that way.
    bool rootFrom(Probe<E> last, Probe<E>& root, double reach = HUGE_VAL) const {
        if (std::fabs(last.r) <= polishedResidual) return root = last, true;
        const double largestStep = 4.0 * line.cell, farthest = std::fmin(16.0 * line.cell, reach);
        double slope = line.slope;
        for (int step = 0; step < 16; ++step) {
            double ds = -last.r / slope;
            if (!(std::fabs(ds) <= largestStep)) ds = std::copysign(largestStep, std::isnan(ds) ? 1.0 : ds);
            Probe<E> next;
            if (!(std::fabs(last.s + ds) <= farthest) || !probe(last.s + ds, last, next)) return false;
            if (std::fabs(next.r) <= polishedResidual) return root = next, true;
            if ((next.r < 0.0) != (last.r < 0.0)) return close(last, next, root);
            // A deviation that grows where the slope said it would shrink has turned: no root here.
            if (!(std::fabs(next.r) < std::fabs(last.r))) return false;
            slope = (next.r - last.r) / (next.s - last.s);
            last = next;
        }
        return false;
    }

    // A bracket closed by the Illinois variant of regula falsi.
    bool close(Probe<E> low, Probe<E> high, Probe<E>& root) const {
        int kept = 0;  // which end stayed last time: -1 low, 1 high
        for (int step = 0; step < 80; ++step) {
            const double s = (low.s * high.r - high.s * low.r) / (high.r - low.r);
            const bool collapsed = !(s > std::min(low.s, high.s) && s < std::max(low.s, high.s));
            Probe<E> middle;
            if (collapsed || !probe(s, low, middle)) {
                root = std::fabs(low.r) <= std::fabs(high.r) ? low : high;
                return std::fabs(root.r) <= closedResidual;
            }
            if (std::fabs(middle.r) <= polishedResidual) return root = middle, true;
            narrowBracket(low, high, middle, &Probe<E>::r, kept);
        }
        return false;
    }
};

}  // namespace

template <class E>
bool rootAlongIsoline(const Target& a, const Target& b, double& p, double& x) {
    IsolineProbes<E> along;
    Probe<E> start, root;
    if (!along.start(a, b, p, x, start) || !along.rootFrom(start, root)) return false;
    p = std::exp(root.lnp), x = root.x;
    return true;
}

template <class E>
int rootsAlongTheSeeds(const Target& a, const Target& b, const double* p, const double* x, int n, double* rootP, double* rootX,
                       int capacity) {
    constexpr int most = 32;
    n = std::min(n, most);
    IsolineProbes<E> along[most];
    Probe<E> start[most];
    int order[most], kept = 0, found = 0;
    const auto add = [&](const Probe<E>& q) {
        if (found < capacity) rootP[found] = std::exp(q.lnp), rootX[found] = q.x;
        ++found;
    };
    for (int i = 0; i < n; ++i)
        if (along[i].start(a, b, p[i], x[i], start[i])) order[kept++] = i;
    // The parameter's coordinate of a seed's state, and whether two seeds follow the same
    // isoline in the same coordinate.
    const auto at = [&](int i) { return along[i].line.inLnp ? start[i].lnp : start[i].x; };
    const auto alike = [&](int i, int j) {
        return along[i].line.along.kind == along[j].line.along.kind && along[i].line.inLnp == along[j].line.inLnp;
    };
    std::sort(order, order + kept, [&](int i, int j) {
        if (along[i].line.along.kind != along[j].line.along.kind) return along[i].line.along.kind < along[j].line.along.kind;
        if (along[i].line.inLnp != along[j].line.inLnp) return along[i].line.inLnp;
        return at(i) < at(j);
    });
    for (int first = 0; first < kept;) {
        // A chain: seeds on one isoline, each within twice a seed's search of the next.
        int last = first;
        while (last + 1 < kept && alike(order[last], order[last + 1]) &&
               at(order[last + 1]) - at(order[last]) <= 32.0 * along[order[last]].line.cell)
            ++last;
        for (int k = first; k <= last; ++k) {
            const int i = order[k];
            const IsolineProbes<E>& line = along[i];
            Probe<E> root;
            // Between two neighbours of opposite deviations, a root along the first one's isoline.
            if (k < last) {
                const Probe<E>& next = start[order[k + 1]];
                Probe<E> end;
                if ((start[i].r < 0.0) != (next.r < 0.0) && line.probe(at(order[k + 1]) - at(i), start[i], end) &&
                    (end.r < 0.0) != (start[i].r < 0.0) && line.close(start[i], end, root))
                    add(root);
            }
            // A seed searches as a lone seed does, but towards a neighbour only as far as it (the
            // neighbour searches on), not at all where Newton's step points beyond it (the
            // neighbour lies nearer that root), and not towards one of the other sign (closed
            // above).
            const double step = line.firstStep(start[i]);
            const int towards = step > 0.0 ? k + 1 : step < 0.0 ? k - 1 : -1;
            double reach = HUGE_VAL;
            if (towards >= first && towards <= last) {
                const int j = order[towards];
                reach = std::fabs(at(j) - at(i));
                if ((start[j].r < 0.0) != (start[i].r < 0.0) || !(std::fabs(step) < reach)) continue;
            }
            if (line.rootFrom(start[i], root, reach)) add(root);
        }
        first = last + 1;
    }
    return found;
}

template <class E>
int rootsAlongRows(const Target& a, const Target& b, double* p, double* x, int capacity, int firstRow, int lastRow,
                   const RowBlocks* blocks) {
    const auto fixesRowState = [](Input k) { return k == Input::h || k == Input::v || k == Input::s || k == Input::u; };
    if (!fixesRowState(a.kind) && !fixesRowState(b.kind)) return 0;
    // h is read at its coordinates; the others are solved along the row.
    const bool onA = fixesRowState(a.kind) && (a.kind == Input::h || !fixesRowState(b.kind) || b.kind != Input::h);
    const Target& row = onA ? a : b;
    const Target& other = onA ? b : a;
    const double scale = scaleOf(other.kind, other.value);
    // The row input's state at ln p, from a guess of its x where there is one (a neighbouring
    // state), and the other input's deviation there over its scale.
    struct OnRow {
        double lnp, x, d;
    };
    const auto onRow = [&](double lnp, OnRow& q, double guess) {
        const double pr = std::fmin(std::exp(lnp), Vapora::grid::pend);
        Solved s;
        double value;
        if (!solveAlongRowFrom<E>(pr, row, guess, other.kind, s, value) || s.error != R1234ZE_SUCCESS) return false;
        q = {lnp, s.x, (value - other.value) / scale};
        return true;
    };
    // A sign change between two rows' states closed by the Illinois variant of regula falsi in
    // ln p, each state solved on its row; the isoline polish from between them where a row
    // gives none.
    const auto close = [&](OnRow low, OnRow high, double& pq, double& xq) {
        int kept = 0;
        for (int step = 0; step < 100; ++step) {
            const OnRow& best = std::fabs(low.d) <= std::fabs(high.d) ? low : high;
            if (std::fabs(best.d) <= polishedResidual || std::fabs(high.lnp - low.lnp) <= 1e-15) {
                pq = std::exp(best.lnp), xq = best.x;
                return std::fabs(best.d) <= closedResidual;
            }
            OnRow middle;
            const double lnp = (low.lnp * high.d - high.lnp * low.d) / (high.d - low.d);
            const double guess = low.x + (lnp - low.lnp) / (high.lnp - low.lnp) * (high.x - low.x);
            if (!(lnp > std::min(low.lnp, high.lnp) && lnp < std::max(low.lnp, high.lnp)) || !onRow(lnp, middle, guess)) break;
            narrowBracket(low, high, middle, &OnRow::d, kept);
        }
        const double f = low.d / (low.d - high.d);
        pq = std::exp(low.lnp + f * (high.lnp - low.lnp)), xq = low.x + f * (high.x - low.x);
        return rootAlongIsoline<E>(a, b, pq, xq);
    };
    const double lnPend = std::log(Vapora::grid::pend);
    int found = 0;
    // The sign changes between the states at `from` to `to` in parts of a row, `step` apart (the
    // last on the highest row), each closed into a root; the states into `states` where given.
    // A row that `blocks` leaves out, given them, counts as one without a state.
    const auto scan = [&](int from, int to, int step, int parts, OnRow* states, int& kept, const RowBlocks* sampled) {
        const auto lnpOfRow = [&](int r) {
            return std::fmin(Vapora::grid::lnPbegin + r / (parts * Vapora::grid::rowsPerEfold), lnPend);
        };
        OnRow last{};
        bool haveLast = false;
        double guess = NAN;  // the next row's state's x, carried on from the last two
        for (int r = from; r <= to && found <= capacity; r += step) {
            OnRow here;
            const double lnp = lnpOfRow(r);
            const bool valid = (!sampled || sampled->samples(r / RowBlocks::height)) && onRow(lnp, here, guess);
            if (states) states[kept++] = valid ? here : OnRow{lnp, NAN, NAN};
            if (!valid) {
                haveLast = false;
                guess = NAN;
                continue;
            }
            // The next row's stencil asked for now, at the x its state will have about: the rows
            // are a few apart, so each is read from memory.
            guess = haveLast ? here.x + (here.x - last.x) : here.x;
            if (lnp < lnPend) {
                const double pNext = std::exp(lnpOfRow(r + step));
                const typename E::Rows rows = E::rowsOf(pNext);
                E::prefetchRows(rows, E::recordReads);
                E::prefetchCell(rows, std::clamp(guess, Vapora::grid::firstCoarseX, Vapora::grid::qend), E::recordReads);
            }
            double pq, xq;
            const bool root = here.d == 0.0 ? (pq = std::exp(here.lnp), xq = here.x, true)
                                            : haveLast && last.d != 0.0 && (last.d < 0.0) != (here.d < 0.0) && close(last, here, pq, xq);
            if (root) {
                if (found < capacity) p[found] = pq, x[found] = xq;
                ++found;
            }
            last = here, haveLast = true;
            if (lnp >= lnPend) break;
        }
    };
    constexpr int spacing = 6;  // rows
    constexpr int samples = (Vapora::grid::lastCellRow + 1 + spacing) / spacing + 1;
    OnRow states[samples];
    int kept = 0;
    const int first = firstRow / spacing * spacing;  // the row of states[0]
    static_assert(spacing == RowBlocks::height);
    if (blocks && !blocks->any()) return 0;
    scan(first, lastRow + spacing, spacing, 1, states, kept, blocks);
    if (found > 0) return found;
    // No sign change: where the other input stays within the table's accuracy of its value only
    // on a stretch about as narrow as the spacing (the coarse liquid on the highest rows, whose
    // ripples cross it twice within a row), its roots can lie between two rows' states. Next to
    // such a stretch, of up to three states, the rows are searched again in quarters of a row.
    // (No accuracy and tube of this table comes near a fifth of the scale: states farther off
    // are not located again to tell.)
    const auto fits = [&](const OnRow& q) {
        if (!(std::fabs(q.d) <= 0.2)) return false;
        const typename E::Point at = E::locate(std::exp(q.lnp), q.x);
        const double within = accuracyOf<E>(other.kind, q.x) + acrossTube(accuracyOf<E>(row.kind, q.x), inputAt<E>(row.kind, at).dx,
                                                                          scaleOf(row.kind, row.value), inputAt<E>(other.kind, at).dx, scale);
        return std::fabs(q.d) <= within;
    };
    bool fitting[samples + 1];
    for (int i = 0; i < kept; ++i) fitting[i] = fits(states[i]);
    fitting[kept] = false;
    for (int start = 0; start < kept && found <= capacity; ++start) {
        if (!fitting[start] || (start > 0 && fitting[start - 1])) continue;
        int end = start;
        while (fitting[end + 1]) ++end;
        // Rows of blocks that cannot hold a root are not searched again: a run cut short by the
        // rows left out there would only cost its quarter rows.
        const int firstBlock = first / spacing + std::max(start - 1, 0), lastBlock = first / spacing + end;
        if (end - start < 3 && (!blocks || blocks->holdsAny(firstBlock, lastBlock)))
            scan(4 * (first + std::max(start - 1, 0) * spacing), 4 * (first + (end + 1) * spacing), 1, 4, nullptr, kept, nullptr);
    }
    return found;
}

namespace {

// The table's top and bottom rows in ln p, a hair inside, so that a state followed there
// lies in the table's pressure range after rounding.
struct EdgeRows {
    double top = std::log(Vapora::grid::pend) - 1e-12, bottom = std::log(Vapora::grid::pbegin) + 1e-12;
};
const EdgeRows edgeRows;

}  // namespace

// The states that reproduce both inputs to within the table's accuracy reach along the isoline
// from the solved point. Where the local slopes put the other input's accuracy within a quarter
// of a cell, they hold (the interpolant is smooth over a cell) and the local estimate stands.
// Else the isoline is followed both ways in steps that double while the other input stays
// within the accuracy at each state (there it could be the state the inputs describe): the
// ripples of single-precision nodes and the coarse columns' interpolation errors move the answer
// that far. Followed in ln p, a step past the table's top or bottom row is cut back to that row:
// where the state there fits, the reach ends at the table's edge (the table holds no state
// beyond it), else that state bounds the reach as any other; so the reach is the one up to the
// edge, never less than halving the step would find. (Followed in x, where the isoline meets the
// edge is not known beforehand.) Refined, the last step is halved a few times; else the first
// state beyond that does not fit bounds the reach (twice the refined one where the deviation
// grows steadily), and only a step that leaves the band or finds no state there is halved.
template <class E>
Reach reachOf(const Target& a, const Target& b, const typename E::Point& at, const Slope& fa, const Slope& fb,
              bool refined) {
    Isoline<E> line;
    if (!isolineThrough<E>(a, b, at, fa, fb, line)) return {0.0, 1.0};
    const double x = at.x;
    const auto withinAt = [&](double xq) {
        return accuracyOf<E>(line.other.kind, xq) + acrossTube(accuracyOf<E>(line.along.kind, xq), line.correctedSlope(line.g),
                                                                line.scaleAlong, line.correctedSlope(line.k), line.scaleOther);
    };
    const double within = withinAt(x);
    const double local = within / std::fabs(line.slope);
    if (local < 0.25 * line.cell) return {0.0, within};

    const double h0 = inputValueAt<E>(Input::h, at), scaleH = scaleOf(Input::h, h0);
    const double tolerance = 1e-3 * accuracyOf<E>(line.along.kind, x) * line.scaleAlong;
    double reach = 0.0;
    for (const double direction : {-1.0, 1.0}) {
        double lnp = line.lnp0, xq = x, last = 0.0, beyond = NAN;
        // The state at parameter s if it fits, the reach updated; false where it does not, with
        // its reach in `beyondReach` where there is a state.
        double beyondReach = NAN;
        const auto fits = [&](double s) {
            double lnpNext = lnp, xNext = xq;
            beyondReach = NAN;
            return line.follow(s, last, lnpNext, xNext, tolerance, [&](const typename E::Point& there) {
                const double dh = std::fabs(inputValueAt<E>(Input::h, there) - h0) / scaleH;
                const double extent = std::fmax(std::fabs(lnpNext - line.lnp0), dh);
                if (!(std::fabs(line.otherResidual(there)) <= withinAt(xNext))) {
                    beyondReach = extent;
                    return false;
                }
                lnp = lnpNext, xq = xNext, last = s;
                reach = std::fmax(reach, extent);
                return true;
            });
        };
        // A step followed in ln p past the table's top or bottom row, cut back to that row.
        const auto withinRows = [&](double s) {
            if (!line.inLnp) return s;
            const double to = line.lnp0 + s;
            return to > edgeRows.top ? edgeRows.top - line.lnp0 : to < edgeRows.bottom ? edgeRows.bottom - line.lnp0 : s;
        };
        // Unrefined, from the refined walk's third step, twice the local estimate: where the
        // deviation grows steadily it is already beyond the states that fit, and a first state
        // that does not fit lies no nearer than the refined walk's.
        const double first = (refined ? 1.0 : 4.0) * std::fmin(0.5 * local, 1.0);
        for (double step = first; step <= 16.0; step *= 2.0) {
            const double s = withinRows(direction * step);
            if (!(std::fabs(s) > std::fabs(last))) break;  // the last state lies on the edge row
            if (!fits(s)) {
                // No state on the edge row: the whole step is halved, as one that leaves the band.
                beyond = s != direction * step && std::isnan(beyondReach) ? direction * step : s;
                break;
            }
            if (s != direction * step) break;  // the edge row's state fits: nothing lies beyond
        }
        if (!refined && !std::isnan(beyondReach)) {
            reach = std::fmax(reach, beyondReach);
            continue;
        }
        for (int halving = 0; halving < 4 && !std::isnan(beyond); ++halving) {
            const double s = 0.5 * (last + beyond);
            if (!fits(s)) beyond = s;
        }
    }
    return {reach, within};
}

// The reach per accuracy; an accuracy coarser than 1e-4 counts as 1e-4, so that condition times
// 1e-4 covers the reach.
template <class E>
double reachCondition(const Target& a, const Target& b, const typename E::Point& at, const Slope& fa, const Slope& fb) {
    const Reach r = reachOf<E>(a, b, at, fa, fb, false);
    return r.extent / std::fmin(r.within, tableAccuracy);
}

template bool rootAlongIsoline<BilinearEvaluator>(const Target&, const Target&, double&, double&);
template bool rootAlongIsoline<CubicEvaluator>(const Target&, const Target&, double&, double&);
template int rootsAlongTheSeeds<BilinearEvaluator>(const Target&, const Target&, const double*, const double*, int, double*,
                                                    double*, int);
template int rootsAlongTheSeeds<CubicEvaluator>(const Target&, const Target&, const double*, const double*, int, double*, double*,
                                                 int);
template int rootsAlongRows<BilinearEvaluator>(const Target&, const Target&, double*, double*, int, int, int,
                                               const RowBlocks*);
template int rootsAlongRows<CubicEvaluator>(const Target&, const Target&, double*, double*, int, int, int, const RowBlocks*);
template Reach reachOf<BilinearEvaluator>(const Target&, const Target&, const BilinearEvaluator::Point&, const Slope&,
                                           const Slope&, bool);
template Reach reachOf<CubicEvaluator>(const Target&, const Target&, const CubicEvaluator::Point&, const Slope&, const Slope&,
                                        bool);
template double reachCondition<BilinearEvaluator>(const Target&, const Target&, const BilinearEvaluator::Point&,
                                                  const Slope&, const Slope&);
template double reachCondition<CubicEvaluator>(const Target&, const Target&, const CubicEvaluator::Point&, const Slope&,
                                               const Slope&);

}  // namespace r1234ze::internal
