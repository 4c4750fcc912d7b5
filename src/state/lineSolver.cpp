#include "lineSolver.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <type_traits>

#include "bilinearEvaluator.h"
#include "cellCorners.h"
#include "columnBlocks.h"
#include "cubicEvaluator.h"
#include "fluid/R1234ze.h"
#include "isoline.h"
#include "nodePrefetch.h"
#include "searchTiles.h"
#include "tableAccuracy.h"

namespace r1234ze::internal {

namespace {

using Vapora::StateGrid;

// The scaled residual a root must reach (the verification asks for 1e-9), the one from which one
// more Newton step reaches it, the residual within which a stretch of the line reproduces the
// other input (the verification's tolerance), and the Newton steps allowed from the bracket the
// nodes give.
constexpr double polished = 1e-12;
constexpr double closing = 1e-8;
constexpr double reproduced = 1e-9;
constexpr int newtonSteps = 8;
// Steps of at most two fine columns in x (two cells of the bracket), or two rows in ln p, keep to
// the bracket's neighbours.
constexpr double largestStepX = 0.04;
constexpr double largestStepLnp = 2.0 / Vapora::grid::rowsPerEfold;
// The table's pressures in ln p, rounded inwards so that exp keeps them inside.
const double lnPbegin = std::nextafter(std::log(Vapora::grid::pbegin), HUGE_VAL);
const double lnPend = std::nextafter(std::log(Vapora::grid::pend), -HUGE_VAL);

// A residual over its scale, and its slope in the line's coordinate.
struct Residual {
    double value, slope;
};

// Newton's iteration on a line's coordinate q, kept within [lowest, highest], in steps of at most
// `largest`: evaluate(q) gives the residual there. A residual within `polished` is a root; where
// the slope is the exact one, a step from a residual within `closing` leaves about its square,
// and is the last. False where the slope vanishes or the iteration does not settle.
template <class Evaluate>
bool newtonOnLine(double& q, double largest, double lowest, double highest, bool exactSlope, const Evaluate& evaluate) {
    for (int step = 0; step < newtonSteps; ++step) {
        const Residual r = evaluate(q);
        if (std::fabs(r.value) <= polished) return true;
        if (!(r.slope != 0.0)) return false;
        const double d = std::fabs(r.value) < largest * std::fabs(r.slope)
                             ? r.value / r.slope
                             : std::copysign(largest, r.value) * std::copysign(1.0, r.slope);
        const double next = std::clamp(q - d, lowest, highest);
        const bool last = exactSlope && std::fabs(r.value) <= closing && next == q - d;
        q = next;
        if (last) return true;
    }
    return false;
}

// The node index i with f(i) <= value < f(i + 1), for f non-decreasing over [low, high] and
// f(low) <= value < f(high), and the values at i and i + 1. Each probe reads a node and its
// neighbour, which share their cache lines, and ends the search where they bracket the value.
// The probes interpolate, with a bisection after any that fails to halve the interval: the
// values vary smoothly along a line, so the first probes mostly land in the cell or next to it.
struct Bracket {
    int index;
    double low, high;
};

// `ahead(i)` is told of each probe before it is read (to ask for what the root's polish reads
// around it).
template <class F, class Ahead>
Bracket bracketOf(int low, int high, double fLow, double fHigh, double value, const F& f, const Ahead& ahead) {
    bool interpolate = true;
    while (high - low > 1) {
        const int width = high - low;
        int middle = low + width / 2;
        if (interpolate) {
            // fLow <= value < fHigh, so the share is finite and in [0, 1).
            const double share = (value - fLow) / (fHigh - fLow);
            middle = std::clamp(low + static_cast<int>(share * width), low, high - 1);
        }
        ahead(middle);
        const double fMiddle = f(middle), fNext = middle + 1 == high ? fHigh : f(middle + 1);
        if (value < fMiddle) high = middle, fHigh = fMiddle;
        else if (value >= fNext) low = middle + 1, fLow = fNext;
        else return {middle, fMiddle, fNext};
        interpolate = 2 * (high - low) <= width;
    }
    return {low, fLow, fHigh};
}

template <class F>
Bracket bracketOf(int low, int high, double fLow, double fHigh, double value, const F& f) {
    return bracketOf(low, high, fLow, fHigh, value, f, [](int) {});
}

// Along the rows (in ln p) the saturation temperature and the temperature are close to linear in
// -1/T, the specific volume in ln v: the searches along columns interpolate in those, which
// brings their first probes close to the cell. Both are increasing, and defined for the
// positive values these inputs take.
bool linearisable(Input kind, double value) {
    return !(kind == Input::T || kind == Input::Ts || kind == Input::v) || value > 0.0;
}

double linearised(Input kind, double value) {
    if (kind == Input::T || kind == Input::Ts) return -1.0 / value;
    return kind == Input::v ? std::log(value) : value;
}

// The node rows a pressure's values combine, and their weights: the evaluator's own, so that along
// a row the combined node values are the evaluator's values at the node columns (up to the
// stencils' band edges).
// Newton's steps on a stencil's polynomial from q, each kept inside its cell [low, high]: the point
// they reach when a step moves it by at most `settled`, or after six; none where `usable` refuses
// a slope.
template <class Evaluate, class Usable>
std::optional<double> polynomialRootInCell(double q, double low, double high, double settled, const Evaluate& evaluate,
                                           const Usable& usable) {
    for (int step = 0; step < 6; ++step) {
        const Residual r = evaluate(q);
        if (!usable(r.slope)) return std::nullopt;
        const double next = std::clamp(q - r.value / r.slope, low, high);
        const bool done = std::fabs(next - q) <= settled;
        q = next;
        if (done) break;
    }
    return q;
}

struct RowWeights {
    int first, count;
    double w[4];
};

RowWeights rowWeightsOf(const BilinearEvaluator::Rows& rows, double p) {
    const double pLow = Vapora::storedRowPressure(rows.row), pHigh = Vapora::storedRowPressure(rows.row + 1);
    const double t = (p - pLow) / (pHigh - pLow);
    return {rows.row, 2, {1.0 - t, t, 0.0, 0.0}};
}

RowWeights rowWeightsOf(const CubicEvaluator::Rows& rows, double) {
    const Vapora::CubicRows& r = rows.rows;
    return {r.first, 4, {r.w[0], r.w[1], r.w[2], r.w[3]}};
}

// The root of a row's values in the cell the nodes bracket (low <= value < high at its columns),
// a start for Newton's steps. On the cubic's fine columns, where the four rows share one stencil
// in x (clear of their band edges), the value along the row is that stencil's polynomial in x
// through the rows' combined node values, at(column): its root, found on those values alone, is
// the evaluator's to rounding, so that the first evaluation only confirms it. Elsewhere the chord
// across the cell; the bilinear values are linear in x between columns, where it is the root.
template <class E, class At>
double rootInCell(const typename E::Rows& rows, int column, double low, double high, double value, const At& at, double chord) {
    if constexpr (std::is_same_v<E, CubicEvaluator>) {
        const Vapora::cubic::RowChoice shared = Vapora::cubic::sharedChoice(rows.rows.first, column);
        if (shared.nodes < 3 || shared.tlowAt >= 0.0 || shared.unitSpaced) return chord;
        double f[4];
        for (int j = 0; j < shared.nodes; ++j) {
            const int c = shared.first + j;
            f[j] = c == column ? low : c == column + 1 ? high : at(c);
        }
        // Newton on the polynomial in the cell's position.
        const std::optional<double> q = polynomialRootInCell(
            Vapora::cubic::finePosition(chord), column, column + 1.0, 1e-13,
            [&](double where) {
                double w[4], dw[4];
                Vapora::cubic::polynomialWeights(shared.nodes, where - shared.first, w);
                Vapora::cubic::polynomialSlopes(shared.nodes, where - shared.first, dw);
                Residual r{-value, 0.0};
                for (int j = 0; j < shared.nodes; ++j) r.value += w[j] * f[j], r.slope += dw[j] * f[j];
                return r;
            },
            [](double slope) { return slope > 0.0; });
        if (!q) return chord;
        return (*q - Vapora::cubic::satLiquidColumn) / Vapora::grid::fineColumnsPerUnit;
    } else {
        return chord;
    }
}

// A root found at (p, x): the state, where it lies inside the band and is warm enough.
template <class E>
bool accepted(const typename E::Rows& rows, const typename E::Point& at, Solved& s) {
    if (bandSideInCell(at.p, at.x, E::cellOf(rows, at)) != 0) return false;
    if (!(E::value(at, StateGrid::T) >= Vapora::R1234ze::Tlow)) return false;
    s = {R1234ZE_SUCCESS, at.p, at.x, 0.0};
    return true;
}

// Along the row of p: the other input's node values at p never decrease along the row. The two
// saturation columns are read first: between them the values are linear in x (the dome), and
// where both reproduce the value so does every state between (T in the dome). Beyond them the
// liquid or the vapour columns bracket one cell. Newton in x, from the chord across the bracket,
// then polishes the root. Given a guess of x instead (`start`, for an input that rises strictly
// across the dome), Newton goes from there first: a root it settles on is the row's one state.
// With `alongside`, that input's value at the state goes into *alongsideValue.
template <class E>
bool alongRow(double p, const Target& other, Solved& s, double start = NAN, const Input* alongside = nullptr,
              double* alongsideValue = nullptr) {
    const typename E::Rows rows = E::rowsOf(p);
    const RowWeights weights = rowWeightsOf(rows, p);
    for (int row = weights.first; row < weights.first + weights.count; row += 2)
        if (!searchTiles().monotoneInRow(other.kind, row)) return false;
    // The point Newton's steps last evaluated: where they end on it (a start that was the root
    // already), the state is accepted there without locating it again.
    std::optional<typename E::Point> evaluated;
    const auto residual = [&](double q) {
        const Slope y = inputAt<E>(other.kind, evaluated.emplace(E::locateInRows(rows, p, q)));
        const double scale = scaleOf(other.kind, other.value);
        return Residual{(y.value - other.value) / scale, y.dx / scale};
    };
    const auto acceptedAt = [&](double q) {
        const typename E::Point at = evaluated && evaluated->x == q ? *evaluated : E::locateValuesInRows(rows, p, q);
        if (!accepted<E>(rows, at, s)) return false;
        if (alongside) *alongsideValue = inputValueAt<E>(*alongside, at);
        return true;
    };
    if (!std::isnan(start)) {
        double x = start;
        const double largest = x < Vapora::grid::qbegin ? 2.0 : largestStepX;
        if (newtonOnLine(x, largest, Vapora::grid::firstCoarseX, Vapora::grid::qend, true, residual) && acceptedAt(x))
            return true;
    }
    const auto at = [&](int column) {
        double sum = 0.0;
        for (int i = 0; i < weights.count; ++i) sum += weights.w[i] * nodeInput(other.kind, weights.first + i, column);
        return sum;
    };
    const auto xOf = [](int column) { return Vapora::columnHundredths(column) * 0.01; };
    const double value = other.value, scale = scaleOf(other.kind, value);
    constexpr int liquidColumn = Vapora::cubic::satLiquidColumn, vapourColumn = Vapora::cubic::satVapourColumn;
    constexpr int firstFineColumn = 2;
    // The row's nodes lie a table row apart, each on its own page: with each probe of a search
    // the lines of the stencil's columns around it are asked for, which the polish reads where
    // the probe brackets the value (and a next probe mostly does, next to it).
    const auto ahead = [&](int column) {
        const int firstColumn = std::max(column - 1, 0), count = std::min(column + 2, cellColumns) - firstColumn + 1;
        for (int i = 0; i < weights.count; ++i)
            prefetchNodes(StateGrid::node(weights.first + i, firstColumn), count, StateGrid::floats,
                          nodeFloats(StateGrid::p, StateGrid::s));
    };
    const double liquid = at(liquidColumn), vapour = at(vapourColumn);
    if (std::fabs(liquid - value) <= reproduced * scale && std::fabs(vapour - value) <= reproduced * scale) {
        if (bandSide(p, 0.5) != 0) return false;
        s = {R1234ZE_ERROR_NOT_FIXED, NAN, NAN, NAN};
        return true;
    }
    double x, largest = largestStepX;
    if (value >= liquid && value < vapour) {
        x = (value - liquid) / (vapour - liquid);
    } else {
        Bracket cell;
        if (value >= vapour) {
            const double last = at(cellColumns);
            if (!(value < last)) return false;
            cell = bracketOf(vapourColumn, cellColumns, vapour, last, value, at, ahead);
        } else {
            // The coarse columns, a unit of x apart, are searched apart from the fine ones.
            const double fine = at(firstFineColumn);
            if (value >= fine) {
                cell = bracketOf(firstFineColumn, liquidColumn, fine, liquid, value, at, ahead);
            } else {
                const double first = at(0);
                if (!(value >= first)) return false;
                cell = bracketOf(0, firstFineColumn, first, fine, value, at);
            }
        }
        const double xLow = xOf(cell.index), xHigh = xOf(cell.index + 1);
        x = xLow + (value - cell.low) / (cell.high - cell.low) * (xHigh - xLow);
        // Inputs whose row values are the nodes' own (h and u take the chord between columns).
        if (other.kind == Input::T || other.kind == Input::s || other.kind == Input::v || other.kind == Input::dTsh)
            x = rootInCell<E>(rows, cell.index, cell.low, cell.high, value, at, x);
        // Two of the bracket's cells: a coarse cell is a unit of x wide.
        largest = 2.0 * (xHigh - xLow);
    }
    const bool root = newtonOnLine(x, largest, Vapora::grid::firstCoarseX, Vapora::grid::qend, true, residual);
    return root && acceptedAt(x);
}

// The rows' saturation temperatures side by side: a search over them reads a few cache lines,
// where one node of each row of the table costs a line and a page.
struct RowSaturationTemperatures {
    double Ts[Vapora::tableRows];
    RowSaturationTemperatures() {
        for (int row = 0; row < Vapora::tableRows; ++row) Ts[row] = StateGrid::node(row, 0)[StateGrid::Ts];
    }
};

const RowSaturationTemperatures& rowSaturationTemperatures() {
    static const RowSaturationTemperatures temperatures;
    return temperatures;
}

// The pressure at which the evaluator's saturation temperature is Ts (the same across a row): the
// rows' values bracket it, by interpolation search in -1/Ts. The bilinear value is linear in p
// between the two rows; the cubic one is cubic in ln p of four rows' values, solved by Newton on
// their weights alone.
template <class E>
bool pressureOfSaturation(double Ts, double& p) {
    const double* rowTs = rowSaturationTemperatures().Ts;
    const double lowest = rowTs[0], highest = rowTs[cellRows];
    if (!(Ts >= lowest && Ts <= highest)) return false;
    const auto at = [&](int row) { return linearised(Input::Ts, rowTs[row]); };
    const double sought = linearised(Input::Ts, Ts);
    const int row = Ts < highest ? bracketOf(0, cellRows, at(0), at(cellRows), sought, at).index : cellRows - 1;
    const double share = (Ts - rowTs[row]) / (rowTs[row + 1] - rowTs[row]);
    if constexpr (std::is_same_v<E, BilinearEvaluator>) {
        const double pLow = Vapora::storedRowPressure(row), pHigh = Vapora::storedRowPressure(row + 1);
        p = pLow + share * (pHigh - pLow);
        return true;
    } else {
        const double scale = scaleOf(Input::Ts, Ts);
        double lnp = Vapora::grid::lnPbegin + (row + share) / Vapora::grid::rowsPerEfold;
        const bool root = newtonOnLine(lnp, largestStepLnp, lnPbegin, lnPend, true, [&](double q) {
            const Vapora::CubicRows rows = Vapora::cubic::rowsAt<true>((q - Vapora::grid::lnPbegin) * Vapora::grid::rowsPerEfold);
            double value = 0.0, slope = 0.0;
            for (int i = 0; i < 4; ++i) value += rows.w[i] * rowTs[rows.first + i], slope += rows.dw[i] * rowTs[rows.first + i];
            return Residual{(value - Ts) / scale, slope / scale};
        });
        p = std::clamp(std::exp(lnp), Vapora::grid::pbegin, Vapora::grid::pend);
        return root;
    }
}

// The roots found along a column, in ln p; a few tell one state from several. Seeds on either
// side of a root converge to within the polish of each other, far more where the input hardly
// varies along the column: roots closer than a five-hundredth of a row are one state.
struct ColumnRoots {
    static constexpr int capacity = 8;
    double lnp[capacity];
    int count = 0;
    bool unsure = false;  // a seed that did not settle, or more roots than kept
    void add(double q) {
        for (int i = 0; i < count; ++i)
            if (std::fabs(lnp[i] - q) <= 1e-5) return;
        if (count < capacity) lnp[count++] = q;
        else unsure = true;
    }
    // Whether a root lies within `distance` of q in ln p.
    bool near(double q, double distance) const {
        return std::any_of(lnp, lnp + count, [&](double r) { return std::fabs(r - q) <= distance; });
    }
};

// The cubic's values along the column of x at four consecutive node rows from `first` on, each
// row's x stencil applied to its nodes: the input's (for h the chord between the two columns
// around x), and for u h's in r and v's in v (u is h - p v). Along the column between them the
// value is their polynomial in ln p.
struct ColumnRowValues {
    double r[4], v[4];
};

ColumnRowValues cubicColumnRows(double x, Input kind, int first) {
    ColumnRowValues out{{0.0, 0.0, 0.0, 0.0}, {0.0, 0.0, 0.0, 0.0}};
    const int k = kind == Input::T || kind == Input::dTsh ? StateGrid::T : kind == Input::s ? StateGrid::s : StateGrid::v;
    const bool enthalpy = kind == Input::h || kind == Input::u;
    Vapora::CubicRows rows{};
    rows.first = first;
    Vapora::CubicStencil at{};
    if (kind != Input::h) at = Vapora::cubic::stencilInRows<false>(rows, x);
    const int column = Vapora::columnOf(x).column;
    const double x0 = Vapora::cubic::columnQuality(column), f = (x - x0) / (Vapora::cubic::columnQuality(column + 1) - x0);
    for (int i = 0; i < 4; ++i) {
        const double stencilValue = kind == Input::h ? 0.0
                                    : at.rowsAlike ? Vapora::cubic::rowSum<true>(at, at.wx, i, k)
                                                   : Vapora::cubic::rowSum<false>(at, at.wx, i, k);
        if (enthalpy) {
            const double lower = StateGrid::node(first + i, column)[StateGrid::h];
            out.r[i] = lower + f * (StateGrid::node(first + i, column + 1)[StateGrid::h] - lower);
            out.v[i] = stencilValue;
        } else {
            out.r[i] = stencilValue;
            // The superheat: less the row's saturation temperature, read as the evaluator reads
            // it, off the row's first stencil node.
            if (kind == Input::dTsh)
                out.r[i] -= (at.rowsAlike ? at.node[0][0] + i * Vapora::cubic::rowStride : at.node[i][0])[StateGrid::Ts];
        }
    }
    return out;
}

// The inputs a column's rows give (cubicColumnRows).
bool columnRowsGive(Input kind) { return kind != Input::p && kind != Input::x && kind != Input::Ts; }

// The root along the column of x next to a seed (in ln p), a start for Newton's steps. On the
// cubic the value is, throughout a row cell, the polynomial in ln p of its stencil rows' values
// (cubicColumnRows): its root there, found on those four values alone, is the evaluator's to
// rounding, so that the first evaluation only confirms it. A root beyond the seed's cell is
// sought in the next one. The seed itself on the bilinear evaluator.
template <class E>
double rootInRowCell(double x, Input kind, double value, double lnp) {
    if constexpr (std::is_same_v<E, CubicEvaluator>) {
        if (!columnRowsGive(kind)) return lnp;
        double position = (lnp - Vapora::grid::lnPbegin) * Vapora::grid::rowsPerEfold;
        if (!(position >= 0.0 && position <= cellRows)) return lnp;
        int cell = std::min(static_cast<int>(position), cellRows - 1);
        const auto combined = [](const double* w, const double* values) {
            return (w[0] * values[0] + w[1] * values[1]) + (w[2] * values[2] + w[3] * values[3]);
        };
        for (int move = 0; move < 2; ++move) {
            const int first = Vapora::cubic::rowsAt<false>(cell + 0.5).first;
            const ColumnRowValues rows = cubicColumnRows(x, kind, first);
            const std::optional<double> root = polynomialRootInCell(
                std::clamp(position, double(cell), cell + 1.0), cell, cell + 1.0, 1e-12,
                [&](double where) {
                    double w[4], dw[4];
                    Vapora::lagrangeWeights(4, where - first, 1.0, w, dw);
                    Residual r{combined(w, rows.r) - value, combined(dw, rows.r)};
                    if (kind == Input::u) {
                        const double p = std::exp(Vapora::grid::lnPbegin + where / Vapora::grid::rowsPerEfold);
                        const double v = combined(w, rows.v);
                        r.value -= p * v, r.slope -= p * (v / Vapora::grid::rowsPerEfold + combined(dw, rows.v));
                    }
                    return r;
                },
                [](double slope) { return slope != 0.0; });
            if (!root) return lnp;
            const double q = position = *root;
            // Held at the cell's edge: the root lies beyond it.
            if (q == cell && cell > 0) --cell;
            else if (q == cell + 1.0 && cell < cellRows - 1) ++cell;
            else break;
        }
        return Vapora::grid::lnPbegin + position / Vapora::grid::rowsPerEfold;
    } else {
        return lnp;
    }
}

// Newton in ln p along the column of x from a seed: a root inside the band and warm enough is
// kept, one outside it dropped (it is no state), and a seed the nodes bracket that does not
// settle leaves the column unsure. A seed beyond the nodes (where the evaluator's values may
// reach the value the nodes do not) is only a guess, and may fail.
template <class E>
void rootOnColumn(double x, const Target& other, double lnp, bool bracketed, ColumnRoots& roots) {
    const double scale = scaleOf(other.kind, other.value);
    // The slope in ln p of the enthalpy the extended quality is read off (and so of u) is the
    // cubic h's, close to but not that of the chord between the columns.
    const bool exactSlope = other.kind != Input::h && other.kind != Input::u;
    lnp = rootInRowCell<E>(x, other.kind, other.value, lnp);
    // The point Newton's steps last evaluated, and its rows: where they end on it (a start that
    // was the root already), the root is accepted there without locating it again.
    std::optional<typename E::Rows> evaluatedRows;
    std::optional<typename E::Point> evaluated;
    double evaluatedLnp = NAN;
    const bool root = newtonOnLine(lnp, largestStepLnp, lnPbegin, lnPend, exactSlope, [&](double q) {
        const double p = std::exp(q);
        const Slope y = inputAt<E>(other.kind, evaluated.emplace(E::locateInRows(evaluatedRows.emplace(p), p, x)));
        evaluatedLnp = q;
        return Residual{(y.value - other.value) / scale, y.dlnp / scale};
    });
    if (!root) {
        roots.unsure = roots.unsure || bracketed;
        return;
    }
    Solved s;
    const double p = std::clamp(std::exp(lnp), Vapora::grid::pbegin, Vapora::grid::pend);
    if (evaluatedLnp == lnp && evaluated->p == p) {
        if (accepted<E>(*evaluatedRows, *evaluated, s)) roots.add(lnp);
        return;
    }
    const typename E::Rows rows(p, false);
    if (accepted<E>(rows, E::locateValuesInRows(rows, p, x), s)) roots.add(lnp);
}

// Two roots on a column are two states where the other input, followed along the column between
// them, strays beyond its accuracy and the tube of x's (as the two-dimensional search compares
// roots); a column that the other input crosses faster than x is not the path along which that
// search would compare them.
template <class E>
bool distinguishableOnColumn(double x, const Target& other, double lnp1, double lnp2) {
    const double scale = scaleOf(other.kind, other.value);
    for (const double f : {0.25, 0.5, 0.75}) {
        const Slope y = inputAt<E>(other.kind, E::locate(std::exp(lnp1 + f * (lnp2 - lnp1)), x));
        if (std::fabs(y.dx) > scale) return false;
        const double within = accuracyOf<E>(other.kind, x) + acrossTube(accuracyOf<E>(Input::x, x), 1.0, 1.0, y.dx, scale);
        if (std::fabs(y.value - other.value) > within * scale) return true;
    }
    return false;
}

// Along the column of x: the blocks that hold the other input's value, each searched by its node
// values at x. In a monotone block they bracket one cell (by interpolation search, in -1/T, ln v or
// the value); in any other each cell whose two node values enclose the value is a seed (a cell
// flat in it, the superheat in the dome, holds none off its value). Newton in ln
// p from the point linear across the cell. Two neighbouring nodes that reproduce the value mark a
// stretch of states (the superheat in the dome). One root is the state; roots that the other input
// tells apart along the column are several states; anything else is left to the plane's search.
template <class E>
bool alongColumn(double x, const Target& other, Solved& s) {
    if (!(x >= Vapora::grid::firstCoarseX && x <= Vapora::grid::qend) || !ColumnBlocks::covers(other.kind) ||
        !linearisable(other.kind, other.value))
        return false;
    const Vapora::CellColumn located = Vapora::columnOf(x);
    const int column = located.column;
    const double u = ((100.0 * x - Vapora::columnHundredths(column)) * located.xScale) * 0.01;
    const auto nodeAt = [&](int row) {
        return (1.0 - u) * nodeInput(other.kind, row, column) + u * nodeInput(other.kind, row, column + 1);
    };
    // The evaluator's values stray from the nodes' linear interpolation by up to the table's
    // accuracy (a hundred times more over the coarse columns, a unit of x apart): blocks that hold
    // the value to within it are searched, and seeds beyond a monotone block's nodes start at its
    // end. Only where no block comes within ten times that is there no state.
    const double value = other.value, scale = scaleOf(other.kind, value);
    const double slack = (x < Vapora::grid::qbegin ? 1e-2 : tableAccuracy) * scale, reproducing = reproduced * scale;
    const auto seed = [&](int row, double share) {
        return Vapora::grid::lnPbegin + (row + share) / Vapora::grid::rowsPerEfold;
    };
    ColumnRoots roots, guesses;
    // A block's search reads its rows' nodes at the column's two node columns, a row or two at a
    // time, each row on its own page, and then Newton's steps the stencil around the root. The
    // lines are asked for at once, so that the search waits on one round of misses across the
    // table rather than one per probe: of a monotone block, its end rows and the stencil around
    // the row its bounds put the value in (where the search mostly ends); of any other, every row.
    const auto prefetchRow = [&](int row, int firstColumn, int count, NodeBytes bytes) {
        prefetchNodes(StateGrid::node(row, firstColumn), count, StateGrid::floats, bytes);
        if (other.kind == Input::h || other.kind == Input::u)
            prefetchLine(reinterpret_cast<const char*>(Vapora::TwoPhaseGrid::node(row, 0) + Vapora::TwoPhaseGrid::hsl));
    };
    const NodeBytes inputFloats = nodeFloats(StateGrid::p, StateGrid::s);
    const auto prefetchBlock = [&](int first, int last, int trend, double lowest, double highest) {
        if (trend == 0) {
            for (int row = first; row <= last; ++row) prefetchRow(row, column, 2, inputFloats);
            return;
        }
        prefetchRow(first, column, 2, inputFloats);
        prefetchRow(last, column, 2, inputFloats);
        const double share = highest > lowest ? (trend > 0 ? value - lowest : highest - value) / (highest - lowest) : 0.5;
        const int guess = first + std::clamp(static_cast<int>(share * (last - first)), 0, last - first - 1);
        const int firstColumn = std::max(column - 1, 0), columns = std::min(column + 2, cellColumns) - firstColumn + 1;
        for (int row = std::max(guess - 1, 0); row <= std::min(guess + 2, Vapora::tableRows - 1); ++row)
            prefetchRow(row, firstColumn, columns, nodeFloats(0, StateGrid::floats - 1));
    };
    // The evaluator's own values at a block's rows, where the nodes' interpolation in x does not
    // reach the value: the evaluator's values lie off it by up to the slack, and can cross the
    // value where the nodes do not (next to the saturated vapour, where the cubic bends in x).
    // On the cubic, a row's value is its x stencil's alone (cubicColumnRows), four rows at a time.
    ColumnRowValues fourRows;
    int fourFirst = -Vapora::tableRows;  // none read yet
    const auto evaluatorCrossings = [&](int first, int last) {
        const auto evaluated = [&](int row) {
            const double p = std::clamp(std::exp(seed(row, 0.0)), Vapora::grid::pbegin, Vapora::grid::pend);
            if constexpr (std::is_same_v<E, CubicEvaluator>) {
                if (columnRowsGive(other.kind)) {
                    if (!(row >= fourFirst && row < fourFirst + 4))
                        fourFirst = std::min(row, Vapora::tableRows - 4), fourRows = cubicColumnRows(x, other.kind, fourFirst);
                    const int i = row - fourFirst;
                    return other.kind == Input::u ? fourRows.r[i] - p * fourRows.v[i] : fourRows.r[i];
                }
            }
            return inputValueAt<E>(other.kind, E::locate(p, x));
        };
        double below = evaluated(first);
        for (int row = first; row < last && !roots.unsure; ++row) {
            const double above = evaluated(row + 1);
            if ((below - value) * (above - value) <= 0.0 && below != above)
                rootOnColumn<E>(x, other, seed(row, (value - below) / (above - below)), true, roots);
            below = above;
        }
    };
    // Blocks within reach whose nodes stay farther from the value than their slack.
    int passed[8], passedCount = 0;
    bool considered = false;  // a block that may hold a root of the evaluator's
    const ColumnBlocks::Block* lower = columnBlocks().of(other.kind, column);
    const ColumnBlocks::Block* upper = columnBlocks().of(other.kind, column + 1);
    const ColumnBlocks::Block* lowerGroups = columnBlocks().groupsOf(other.kind, column);
    const ColumnBlocks::Block* upperGroups = columnBlocks().groupsOf(other.kind, column + 1);
    for (int b = 0; b < ColumnBlocks::blocks && !roots.unsure; ++b) {
        // A group out of reach passes over its blocks.
        if (b % ColumnBlocks::blocksPerGroup == 0) {
            const int g = b / ColumnBlocks::blocksPerGroup;
            if (!(value >= ColumnBlocks::lowestAt(lowerGroups[g], upperGroups[g], u) - 10.0 * slack &&
                  value <= ColumnBlocks::highestAt(lowerGroups[g], upperGroups[g], u) + 10.0 * slack)) {
                b += ColumnBlocks::blocksPerGroup - 1;
                continue;
            }
        }
        const double lowest = ColumnBlocks::lowestAt(lower[b], upper[b], u);
        const double highest = ColumnBlocks::highestAt(lower[b], upper[b], u);
        if (!(value >= lowest - 10.0 * slack && value <= highest + 10.0 * slack)) continue;
        // A block flat in the other input (the superheat in the dome) holds no root off its value.
        if (highest == lowest && std::fabs(value - lowest) > reproducing) continue;
        considered = true;
        // No more slack than the block's own spread: where the values hardly vary along the
        // column, so do the evaluator's.
        const double slackHere = std::max(std::min(slack, 0.5 * (highest - lowest)), reproducing);
        if (!(value >= lowest - slackHere && value <= highest + slackHere)) {
            if (passedCount < 8) passed[passedCount++] = b;
            continue;
        }
        const int first = b * ColumnBlocks::rowsPerBlock, last = std::min(first + ColumnBlocks::rowsPerBlock, cellRows);
        const int trend = ColumnBlocks::trendAt(lower[b], upper[b], u);
        prefetchBlock(first, last, trend, lowest, highest);
        if (trend != 0) {
            const double low = trend * nodeAt(first), high = trend * nodeAt(last), sought = trend * value;
            if (sought < low - slackHere || sought > high + slackHere) {
                if (passedCount < 8) passed[passedCount++] = b;
                continue;
            }
            if (sought < low || sought > high) {
                // Tried once the bracketed roots are known.
                const double guess = seed(sought < low ? first : last, 0.0);
                if (guesses.count < guesses.capacity) guesses.lnp[guesses.count++] = guess;
                else rootOnColumn<E>(x, other, guess, false, roots);
            } else if (sought == high) {
                rootOnColumn<E>(x, other, seed(last, 0.0), true, roots);
            } else {
                const auto at = [&](int row) { return trend * linearised(other.kind, nodeAt(row)); };
                const double target = trend * linearised(other.kind, value);
                const Bracket cell = bracketOf(first, last, at(first), at(last), target, at);
                rootOnColumn<E>(x, other, seed(cell.index, (target - cell.low) / (cell.high - cell.low)), true, roots);
            }
            continue;
        }
        bool crossed = false;
        double below = nodeAt(first);
        for (int row = first; row < last && !roots.unsure; ++row) {
            const double above = nodeAt(row + 1);
            if (std::fabs(below - value) <= reproducing && std::fabs(above - value) <= reproducing) {
                if (bandSide(std::exp(seed(row, 0.5)), x) != 0) return false;
                s = {R1234ZE_ERROR_NOT_FIXED, NAN, NAN, NAN};
                return true;
            }
            if ((below - value) * (above - value) <= 0.0 && below != above) {
                rootOnColumn<E>(x, other, seed(row, (value - below) / (above - below)), true, roots);
                crossed = true;
            }
            below = above;
        }
        // An extremum between the rows can cross the value twice (s along x just above 1).
        if (!crossed) evaluatorCrossings(first, last);
    }
    // A guess next to a root already found (the value beyond a block's end node, bracketed in
    // the neighbouring block) would converge to that root.
    for (int i = 0; i < guesses.count && !roots.unsure; ++i)
        if (!roots.near(guesses.lnp[i], 1.0 / Vapora::grid::rowsPerEfold)) rootOnColumn<E>(x, other, guesses.lnp[i], false, roots);
    // A column without a root so far: the blocks passed over may still hold one of the
    // evaluator's (the superheat just above x = 1 on the lowest rows).
    if (roots.count == 0)
        for (int i = 0; i < passedCount; ++i) {
            const int first = passed[i] * ColumnBlocks::rowsPerBlock;
            evaluatorCrossings(first, std::min(first + ColumnBlocks::rowsPerBlock, cellRows));
        }
    if (roots.unsure) return false;
    // No block within reach of the value: the column holds no state, as no cell of the table does.
    if (!considered) {
        s = {R1234ZE_ERROR_NO_STATE, NAN, NAN, NAN};
        return true;
    }
    if (roots.count == 0) return false;
    if (roots.count == 1) {
        const double p = std::clamp(std::exp(roots.lnp[0]), Vapora::grid::pbegin, Vapora::grid::pend);
        s = {R1234ZE_SUCCESS, p, x, 0.0};
        return true;
    }
    // (A comparison of its own keeps the sort an internal instantiation, out of the exports.)
    std::sort(roots.lnp, roots.lnp + roots.count, [](double l, double r) { return l < r; });
    for (int i = 1; i < roots.count; ++i)
        if (distinguishableOnColumn<E>(x, other, roots.lnp[i - 1], roots.lnp[i])) {
            s = {R1234ZE_ERROR_SEVERAL_STATES, NAN, NAN, NAN};
            return true;
        }
    return false;
}

// The state at a pressure and an extended quality, as solved states are: inside the band and
// warm enough.
template <class E>
bool atCoordinates(double p, double x, Solved& s) {
    if (!(x >= Vapora::grid::firstCoarseX && x <= Vapora::grid::qend)) return false;
    const typename E::Rows rows(p, false);
    return accepted<E>(rows, E::locateValuesInRows(rows, p, x), s);
}

template <class E>
bool alongRowOf(double p, const Target& other, Solved& s) {
    return other.kind == Input::x ? atCoordinates<E>(p, other.value, s) : alongRow<E>(p, other, s);
}

}  // namespace

template <class E>
bool solveAlongLine(const Target& a, const Target& b, Solved& s) {
    for (const auto& [fixing, other] : {std::pair{a, b}, std::pair{b, a}}) {
        if (fixing.kind == Input::p) return alongRowOf<E>(fixing.value, other, s);
        double p;
        // T and the superheat give the saturation temperature, which fixes the row; along it the
        // superheat, flat at 0 across the dome, is the input that tells a state.
        if (fixing.kind == Input::dTsh && other.kind == Input::T)
            return pressureOfSaturation<E>(other.value - fixing.value, p) && alongRow<E>(p, fixing, s);
        if (fixing.kind == Input::Ts) return pressureOfSaturation<E>(fixing.value, p) && alongRowOf<E>(p, other, s);
    }
    for (const auto& [fixing, other] : {std::pair{a, b}, std::pair{b, a}})
        if (fixing.kind == Input::x) return alongColumn<E>(fixing.value, other, s);
    return false;
}

template <class E>
bool solveAlongRowFrom(double p, const Target& other, double x, Input alongside, Solved& s, double& alongsideValue) {
    const bool strictAcrossTheDome = other.kind == Input::h || other.kind == Input::s || other.kind == Input::v || other.kind == Input::u;
    return alongRow<E>(p, other, s, strictAcrossTheDome ? x : NAN, &alongside, &alongsideValue);
}

template bool solveAlongLine<BilinearEvaluator>(const Target&, const Target&, Solved&);
template bool solveAlongLine<CubicEvaluator>(const Target&, const Target&, Solved&);
template bool solveAlongRowFrom<BilinearEvaluator>(double, const Target&, double, Input, Solved&, double&);
template bool solveAlongRowFrom<CubicEvaluator>(double, const Target&, double, Input, Solved&, double&);

}  // namespace r1234ze::internal
