#include "superheatIsoline.h"

#include <algorithm>
#include <cmath>

#include "bilinearEvaluator.h"
#include "cellCorners.h"
#include "cubicEvaluator.h"
#include "fluid/R1234ze.h"
#include "isoline.h"
#include "lineSolver.h"
#include "nodePrefetch.h"

namespace r1234ze::internal {

namespace {

// The superheat's residual over its scale at which a row's state is on the isoline (and from
// which one more step takes it there), the other input's at which a state is a root (both as the
// two-dimensional polish asks), and the one a bracket closed to rounding may leave (the
// verification asks for 1e-9).
constexpr double onIsoline = 1e-13;
constexpr double closing = 1e-10;
constexpr double polishedResidual = 1e-12;
constexpr double closedResidual = 1e-11;
// The superheat's residual at which a state the scan samples serves as it is, where being that far
// off the isoline cannot change the sign of the other input's residual and no root is near.
constexpr double sampledOnIsoline = 1e-8;
// The rows apart that a search along the rows samples, as any pair's.
constexpr int spacing = 6;
// The highest pressure in ln p, rounded inwards so that exp keeps it inside.
const double lnPend = std::nextafter(std::log(Vapora::grid::pend), -HUGE_VAL);

// A state on the isoline: the other input's residual over its scale, its slope in ln p along the
// isoline, and the isoline's slope in x per ln p.
struct OnIsoline {
    double lnp, x, r, slope, turn;
};

// The state of the superheat on the row of ln p, by Newton's steps in x from x (at most two
// columns each: a coarse column is a unit of x wide), and its temperature. A step from a residual
// within `closing` is the last, unchecked, as the two-dimensional polish's: its slope is exact.
// False where the row has no such state within reach (the dome, where the superheat is flat, or
// beyond the columns). With `enough`, a state within it of the isoline is taken as it is where its
// distance from the isoline moves the other input's residual by less than a quarter of it, and
// that residual exceeds the verification's tolerance: a state the scan only samples.
template <class E>
bool stateOnRow(const Target& superheat, const Target& other, double lnp, double x, OnIsoline& q, double* T = nullptr,
                double enough = onIsoline) {
    const double p = std::exp(lnp);
    const typename E::Rows rows = E::rowsOf(p);
    const double scale = scaleOf(Input::dTsh, superheat.value), scaleOther = scaleOf(other.kind, other.value);
    double turn = NAN;
    const auto settled = [&](const typename E::Point& at, double Tat) {
        const Slope o = inputAt<E>(other.kind, at);
        q = {lnp, x, (o.value - other.value) / scaleOther, (o.dlnp + o.dx * turn) / scaleOther, turn};
        if (T) *T = Tat;
        return true;
    };
    for (int step = 0; step < 8; ++step) {
        if (!(x >= Vapora::grid::firstCoarseX && x <= Vapora::grid::qend)) return false;
        const typename E::Point at = E::locateInRows(rows, p, x);
        // The superheat as inputAt gives it, with the temperature kept.
        const Slope t = E::slope(at, Vapora::StateGrid::T), ts = E::saturationTemperature(at);
        const Slope d{t.value - ts.value, t.dlnp - ts.dlnp, t.dx - ts.dx};
        if (!(d.dx > 0.0)) return false;
        const double r = (d.value - superheat.value) / scale;
        turn = -d.dlnp / d.dx;
        if (std::fabs(r) <= onIsoline) return settled(at, t.value);
        if (std::fabs(r) <= enough) {
            const Slope o = inputAt<E>(other.kind, at);
            const double rOther = (o.value - other.value) / scaleOther;
            const double moved = std::fabs(r * scale / d.dx * o.dx / scaleOther);
            if (std::fabs(rOther) > std::fmax(4.0 * moved, 1e-9)) {
                q = {lnp, x, rOther, (o.dlnp + o.dx * turn) / scaleOther, turn};
                if (T) *T = t.value;
                return true;
            }
        }
        const double largest = x < Vapora::grid::qbegin ? 2.0 : 0.04;
        x -= std::clamp(r * scale / d.dx, -largest, largest);
        if (std::fabs(r) <= closing && x >= Vapora::grid::firstCoarseX && x <= Vapora::grid::qend) {
            const typename E::Point there = E::locateInRows(rows, p, x);
            return settled(there, superheat.value + E::saturationTemperatureValue(there));
        }
    }
    return false;
}

// Where the isoline's state on the row of ln p lies in x: along the tangent at the nearer state,
// bent as the tangents of the two states differ where there is a second.
double predictedX(const OnIsoline& near, const OnIsoline* far, double lnp) {
    const double step = lnp - near.lnp;
    const double bend = far && far->lnp != near.lnp ? (near.turn - far->turn) / (near.lnp - far->lnp) : 0.0;
    return near.x + step * (near.turn + 0.5 * bend * step);
}

// A first guess of the superheat's state on node row `row`: the two nodes whose superheats bracket
// it (they rise with the columns on either side of the dome), interpolated linearly; NaN in the
// dome or beyond the row. The coarse columns, a row's first three nodes side by side, are tried
// before the rest is bisected: one row's nodes, where the row's own search reads four rows'.
double guessOnNodeRow(double superheat, int row) {
    using Vapora::cubic::columnQuality;
    const auto at = [row](int column) { return nodeInput(Input::dTsh, row, column); };
    int low, high;
    if (superheat < 0.0) low = 0, high = Vapora::cubic::satLiquidColumn;
    else if (superheat > 0.0) low = Vapora::cubic::satVapourColumn, high = Vapora::StateGrid::columns - 1;
    else return NAN;
    double atLow = at(low), atHigh = at(high);
    if (!(superheat >= atLow && superheat <= atHigh)) return NAN;
    if (superheat < 0.0) {
        const double fine = at(2);  // the first fine column, after the two coarse cells
        if (superheat <= fine) high = 2, atHigh = fine;
        else low = 2, atLow = fine;
    }
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        const double atMiddle = at(middle);
        if (atMiddle <= superheat) low = middle, atLow = atMiddle;
        else high = middle, atHigh = atMiddle;
    }
    const double share = atHigh > atLow ? (superheat - atLow) / (atHigh - atLow) : 0.0;
    return columnQuality(low) + share * (columnQuality(high) - columnQuality(low));
}

// Asks for the nodes a state at (ln p, x) reads (the cubic stencil, which holds the bilinear
// cell): the rows the scan samples lie six apart, each on pages of its own, and the next ones'
// requests then overlap this one's evaluations.
void prefetchStencil(double lnp, double x) {
    using Vapora::StateGrid;
    const double position = (lnp - Vapora::grid::lnPbegin) * Vapora::grid::rowsPerEfold;
    if (!(x >= Vapora::grid::firstCoarseX && x <= Vapora::grid::qend && position >= 0.0)) return;
    const int first = std::clamp(static_cast<int>(position) - 1, 0, Vapora::tableRows - 4);
    const int column = Vapora::columnOf(x).column;
    const int firstColumn = std::max(column - 1, 0), count = std::min(column + 2, StateGrid::columns - 1) - firstColumn + 1;
    for (int row = first; row < first + 4; ++row)
        prefetchNodes(StateGrid::node(row, firstColumn), count, StateGrid::floats, nodeFloats(0, StateGrid::floats - 1));
}

// A bracket of the other input's residual along the isoline closed by Newton's steps from its
// newer end, bisected where they would leave it.
template <class E>
bool closeBracket(const Target& superheat, const Target& other, OnIsoline low, OnIsoline high, OnIsoline& root) {
    OnIsoline q = high;
    for (int step = 0; step < 40; ++step) {
        const double lowest = std::min(low.lnp, high.lnp), highest = std::max(low.lnp, high.lnp);
        if (!(highest - lowest > 1e-15)) break;
        double next = q.lnp - q.r / q.slope;
        if (!(next > lowest && next < highest)) next = 0.5 * (lowest + highest);
        OnIsoline n;
        const OnIsoline& near = std::fabs(next - low.lnp) <= std::fabs(next - high.lnp) ? low : high;
        const OnIsoline& far = &near == &low ? high : low;
        if (!stateOnRow<E>(superheat, other, next, predictedX(near, &far, next), n)) break;
        if (std::fabs(n.r) <= polishedResidual) {
            root = n;
            return true;
        }
        ((n.r < 0.0) == (low.r < 0.0) ? low : high) = n;
        q = n;
    }
    root = std::fabs(low.r) <= std::fabs(high.r) ? low : high;
    return std::fabs(root.r) <= closedResidual;
}

}  // namespace

bool alongTheSuperheat(const Target& a, const Target& b) {
    const auto follows = [](Input k) { return k == Input::h || k == Input::s || k == Input::v || k == Input::u; };
    return (a.kind == Input::dTsh && follows(b.kind)) || (b.kind == Input::dTsh && follows(a.kind));
}

template <class E>
int rootsAlongSuperheat(const Target& a, const Target& b, double* p, double* x, int capacity, int firstRow, int lastRow) {
    if (!alongTheSuperheat(a, b)) return -1;
    const Target& superheat = a.kind == Input::dTsh ? a : b;
    const Target& other = a.kind == Input::dTsh ? b : a;
    // A valid state of the superheat on node row r at ln p: from the last row's where there is
    // one, else (or where that does not settle) from the row's nodes, and failing that by the
    // row's own search.
    const auto onRow = [&](int r, double lnp, const OnIsoline* last, const OnIsoline* before, OnIsoline& q) {
        const double pr = std::exp(lnp);
        double T;
        const auto fromNodes = [&] {
            const double guess = guessOnNodeRow(superheat.value, std::min(r, Vapora::grid::lastCellRow + 1));
            return !std::isnan(guess) && stateOnRow<E>(superheat, other, lnp, guess, q, &T, sampledOnIsoline);
        };
        if (!((last && stateOnRow<E>(superheat, other, lnp, predictedX(*last, before, lnp), q, &T, sampledOnIsoline)) ||
              fromNodes())) {
            Solved s;
            double value;
            if (!solveAlongRowFrom<E>(pr, superheat, NAN, other.kind, s, value) || s.error != R1234ZE_SUCCESS ||
                !stateOnRow<E>(superheat, other, lnp, s.x, q, &T))
                return false;
        }
        return bandSide(pr, q.x) == 0 && T >= Vapora::R1234ze::Tlow;
    };
    const double lnPlast = std::log(Vapora::grid::pend);
    const auto lnpOfRow = [&](int r) { return std::fmin(Vapora::grid::lnPbegin + r / Vapora::grid::rowsPerEfold, lnPlast); };
    int found = 0;
    OnIsoline last{}, beforeLast{};
    bool haveLast = false, haveBefore = false;
    for (int r = firstRow / spacing * spacing; r <= lastRow + spacing && found <= capacity; r += spacing) {
        const double lnp = std::fmin(lnpOfRow(r), lnPend);
        OnIsoline here;
        if (!onRow(r, lnp, haveLast ? &last : nullptr, haveBefore ? &beforeLast : nullptr, here)) {
            haveLast = haveBefore = false;
            if (lnpOfRow(r) >= lnPlast) break;
            continue;
        }
        OnIsoline root;
        bool closed = here.r == 0.0;
        if (closed) root = here;
        else if (haveLast && last.r != 0.0 && (last.r < 0.0) != (here.r < 0.0)) {
            closed = closeBracket<E>(superheat, other, last, here, root) && bandSide(std::exp(root.lnp), root.x) == 0;
            if (!closed) {
                // As any pair's rows do: the isoline polish from between the two states.
                const double f = last.r / (last.r - here.r);
                double pq = std::exp(last.lnp + f * (here.lnp - last.lnp)), xq = last.x + f * (here.x - last.x);
                if (rootAlongIsoline<E>(a, b, pq, xq)) {
                    if (found < capacity) p[found] = pq, x[found] = xq;
                    ++found;
                }
            }
        }
        if (closed) {
            if (found < capacity) p[found] = std::exp(root.lnp), x[found] = root.x;
            ++found;
        }
        beforeLast = last, haveBefore = haveLast;
        last = here, haveLast = true;
        if (lnpOfRow(r) >= lnPlast) break;
        for (const int ahead : {r + spacing, r + 2 * spacing}) {
            const double lnpAhead = std::fmin(lnpOfRow(ahead), lnPend);
            prefetchStencil(lnpAhead, predictedX(last, haveBefore ? &beforeLast : nullptr, lnpAhead));
        }
    }
    return found > 0 ? found : -1;
}

template int rootsAlongSuperheat<BilinearEvaluator>(const Target&, const Target&, double*, double*, int, int, int);
template int rootsAlongSuperheat<CubicEvaluator>(const Target&, const Target&, double*, double*, int, int, int);

}  // namespace r1234ze::internal
