// Precise evaluation of the PropertyTable: cubic in ln p and in x over the same nodes that the
// bilinear kernels read.
//
// In each of four rows a cubic in x through four nodes of one segment of the row: the fine
// liquid columns (-3.26 ... 0), the two-phase columns (0 ... 1), the vapour columns (1 ... 2.22),
// or, below -3.26, the coarse columns continued at the same unit spacing by the fine columns at
// -2.26, -1.26 and -0.26; each segment is limited to the row's valid band. Stencils
// never reach across x = 0 or x = 1, where properties have a kink, nor into the continued nodes
// beyond the band: near those ends they become one-sided, and a segment with fewer than four
// nodes gives a lower order. Two-phase values are linear in x, as the mixture properties are.
// Where a row's lowest band node is colder than Tlow it holds the chord from the state at Tlow
// to the next node; the cell above it interpolates through that state instead of the node.
// The four row values are then combined by a cubic in ln p (the rows are uniform in ln p).
//
// The weights are Lagrange's: each node is reproduced exactly, so the value is continuous
// across every cell boundary; the slopes jump slightly where a stencil shifts.
//
// Beyond a row's band (or its columns) the row continues with the edge cell's cubic for one
// node spacing and linearly from there on; beyond rows 0 and 871 the value continues in ln p the
// same way. x is limited to |x| <= 1e6 first, so no finite input overflows. A NaN or infinite p
// or x, or p <= 0, gives NaN value and slopes without a floating-point exception. Nothing is
// read outside the table and nothing allocates.
#ifndef VAPORA_TABLE_CUBIC_INTERPOLATION_H
#define VAPORA_TABLE_CUBIC_INTERPOLATION_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

#include "PropertyTable.h"
#include "TableGrid.h"
#include "interpolation.h"

namespace Vapora {

namespace cubic {

// Lagrange weights of `nodes` (2, 3 or 4) uniformly spaced nodes at position s, in node spacings
// from the first node, and their derivatives with respect to s. Weights of the nodes beyond
// `nodes` are 0.
inline void polynomialWeights(int nodes, double s, double* w) {
    const double a = s, b = s - 1.0, c = s - 2.0, d = s - 3.0;
    constexpr double sixth = 1.0 / 6.0;
    if (nodes >= 4) {
        w[0] = -b * c * d * sixth, w[1] = 0.5 * a * c * d, w[2] = -0.5 * a * b * d, w[3] = a * b * c * sixth;
    } else if (nodes == 3) {
        w[0] = 0.5 * b * c, w[1] = -a * c, w[2] = 0.5 * a * b, w[3] = 0.0;
    } else {
        w[0] = -b, w[1] = a, w[2] = 0.0, w[3] = 0.0;
    }
}

inline void polynomialSlopes(int nodes, double s, double* dw) {
    const double a = s, b = s - 1.0, c = s - 2.0, d = s - 3.0;
    constexpr double sixth = 1.0 / 6.0;
    if (nodes >= 4) {
        dw[0] = -(c * d + b * d + b * c) * sixth, dw[1] = 0.5 * (c * d + a * d + a * c);
        dw[2] = -0.5 * (b * d + a * d + a * b), dw[3] = (b * c + a * c + a * b) * sixth;
    } else if (nodes == 3) {
        dw[0] = 0.5 * (b + c), dw[1] = -(a + c), dw[2] = 0.5 * (a + b), dw[3] = 0.0;
    } else {
        dw[0] = -1.0, dw[1] = 1.0, dw[2] = 0.0, dw[3] = 0.0;
    }
}

// The polynomial is used up to one spacing beyond the first and the last node (a state inside
// the band at p may lie that far beyond a row's band edge, where the curvature still matters),
// and continued linearly with its value and slope from there on, so that no distance makes it
// blow up.
inline double polynomialReach(int nodes, double s) {
    const double last = nodes - 1.0;
    return s < -1.0 ? -1.0 : (s > last + 1.0 ? last + 1.0 : s);
}

}  // namespace cubic

// Lagrange weights w of `nodes` (2, 3 or 4) uniformly spaced nodes at position s (in node
// spacings from the first node), continued beyond the polynomial's reach, and their derivatives
// dw with respect to s times `scale`.
inline void lagrangeWeights(int nodes, double s, double scale, double* w, double* dw) {
    const double edge = cubic::polynomialReach(nodes, s);
    cubic::polynomialWeights(nodes, edge, w);
    cubic::polynomialSlopes(nodes, edge, dw);
    if (s != edge)
        for (int j = 0; j < 4; ++j) w[j] += (s - edge) * dw[j];
    for (int j = 0; j < 4; ++j) dw[j] *= scale;
}

// The weights alone, where no slope is wanted.
inline void lagrangeWeights(int nodes, double s, double* w) {
    const double edge = cubic::polynomialReach(nodes, s);
    cubic::polynomialWeights(nodes, edge, w);
    if (s != edge) {
        double dw[4];
        cubic::polynomialSlopes(nodes, edge, dw);
        for (int j = 0; j < 4; ++j) w[j] += (s - edge) * dw[j];
    }
}

// Rows of a pressure: four consecutive StateGrid rows and their weights, cubic in ln p.
struct CubicRows {
    int first;     // first of the four rows, 0 ... 868
    double w[4];   // weights of rows first ... first + 3
    double dw[4];  // their derivatives with respect to ln p
};

// Rows of p: the row below p's cell and the two above it, shifted inwards at the ends of the
// table, and continued beyond rows 0 and 871 as lagrangeWeights says. At a row's own pressure both
// neighbouring stencils give that row's value, so the cell needs no exact row rule and the one
// logarithm serves both the row and the weights.
namespace cubic {

// The rows at a finite rowPosition. Without slopes, dw is 0, so that a sum over it stays defined.
template <bool withSlopes>
inline CubicRows rowsAt(double position) {
    CubicRows rows;
    rows.first = std::clamp(static_cast<int>(position) - 1, 0, tableRows - 4);
    if constexpr (withSlopes) {
        lagrangeWeights(4, position - rows.first, grid::rowsPerEfold, rows.w, rows.dw);
    } else {
        lagrangeWeights(4, position - rows.first, rows.w);
        for (double& dw : rows.dw) dw = 0.0;
    }
    return rows;
}

template <bool withSlopes>
inline CubicRows rowsOf(double p) {
    // An undefined pressure is located as row 0 and given NaN weights afterwards: the compiler
    // may convert the position to an integer before any branch, and a NaN would trap there.
    const bool defined = std::isfinite(p) && p > 0.0;
    CubicRows rows = rowsAt<withSlopes>(rowPosition(defined ? p : grid::pbegin));
    if (!defined)
        for (int i = 0; i < 4; ++i) rows.w[i] = rows.dw[i] = std::numeric_limits<double>::quiet_NaN();
    return rows;
}

}  // namespace cubic

inline CubicRows cubicRowsOf(double p) { return cubic::rowsOf<true>(p); }

// A located (p, x): the rows and, in each of them, four columns and their weights in x.
struct CubicStencil {
    CubicRows rows;
    // Where all four rows use the same columns and weights (x clear of their band edges, the
    // common case), only row 0 of node, wx and dwx is set: row i's nodes lie i rows further on.
    bool rowsAlike;
    const float* node[4][4];  // the nodes of row rows.first + i that its x stencil uses
    double wx[4][4];          // their weights in x
    double dwx[4][4];         // and the derivatives of those with respect to x
};

namespace cubic {

inline constexpr int satLiquidColumn = 165;  // x = 0
inline constexpr int satVapourColumn = 215;  // x = 1

// Position of x in node spacings on the fine columns (50 per unit, x = 0 at column 165) and on
// the unit-spaced liquid grid (x = -5.26 at position 0).
inline double finePosition(double x) { return 50.0 * x + satLiquidColumn; }
inline double unitPosition(double x) { return x - grid::firstCoarseX; }

// Column of a position on the unit-spaced liquid grid: the coarse columns 0, 1, 2, then every
// fiftieth fine column (x = -2.26, -1.26, -0.26).
inline int unitSpacedColumn(int position) { return position <= 2 ? position : 2 + 50 * (position - 2); }
inline constexpr int lastUnitPosition = 5;

// The column of a stored band bound (always a node coordinate, so its position is >= 0).
inline int columnOfNode(double x) {
    const double position = x >= grid::qbegin - 1e-6 ? finePosition(x) : unitPosition(x);
    return static_cast<int>(position + 0.5);
}

// The x stencil of a row: `nodes` nodes from position `first` on, on the fine columns or on the
// unit-spaced liquid grid. Each segment of the row (fine liquid, two-phase, vapour, unit-spaced
// liquid) is limited to the row's band, and a stencil stays inside its segment, one-sided near
// its ends. In the two-phase region the stencil is the cell of x alone, linear in x.
//
// A lowest band node colder than Tlow holds no state but the chord from the state at Tlow to
// the next node, and only the part of its cell from Tlow up is valid. For x in that cell the
// stencil is the state at Tlow (read off the chord, a share `tlowAt` up the cell) and the three
// nodes above; otherwise the segment starts at the next node.
struct RowChoice {  // 16 bytes, so that it is returned in registers
    int first;
    short nodes;
    short unitSpaced;  // 1 on the unit-spaced liquid grid, 0 on the fine columns
    double tlowAt;     // -1, or where the state at Tlow lies in the cell above the chord node `first`
};
static_assert(sizeof(RowChoice) == 16);

inline bool operator==(const RowChoice& a, const RowChoice& b) {
    return a.first == b.first && a.nodes == b.nodes && a.unitSpaced == b.unitSpaced && a.tlowAt == b.tlowAt;
}

// Up to four nodes of positions lo ... hi around the cell from position `cell` to cell + 1.
inline RowChoice choiceIn(int lo, int hi, int cell, short unitSpaced) {
    const int nodes = std::min(hi - lo + 1, 4);
    return {std::clamp(cell - 1, lo, hi - nodes + 1), static_cast<short>(nodes), unitSpaced, -1.0};
}

inline int columnAt(int position, int unitSpaced) { return unitSpaced ? unitSpacedColumn(position) : position; }

// q: x's position on the fine columns; below -3.26 the unit-spaced grid's position is used where
// the band reaches the coarse columns.
inline RowChoice rowChoice(int row, double x, double q) {
    if (x >= 0.0 && x <= 1.0) {
        const int cell = std::clamp(static_cast<int>(q), satLiquidColumn, satVapourColumn - 1);
        return {cell, 2, 0, -1.0};
    }
    const float* bounds = QualityBounds::row(row);
    if (x > 1.0) {
        const int highest = columnOfNode(bounds[QualityBounds::highest]);
        return choiceIn(satVapourColumn, std::clamp(highest, satVapourColumn + 1, StateGrid::columns - 1), static_cast<int>(q), 0);
    }
    // Liquid; a coarse x in a row whose band does not reach the coarse columns continues from
    // the band edge on the fine columns.
    const int bound = columnOfNode(bounds[QualityBounds::lowest]);
    const short unitSpaced = x < grid::qbegin && bound < 2;
    if (unitSpaced) q = unitPosition(x);
    int lo = unitSpaced ? bound : std::clamp(bound, 2, satLiquidColumn - 1);
    const int hi = unitSpaced ? lastUnitPosition : satLiquidColumn;
    // Only a stencil that would reach the band's lowest node asks whether it holds the chord.
    if (lo == bound && q < bound + 2) {
        const float* edge = StateGrid::node(row, bound);
        if (edge[StateGrid::T] < grid::Tlow) {
            if (q < bound + 1) {
                const double Tnext = StateGrid::node(row, columnAt(bound + 1, unitSpaced))[StateGrid::T];
                const double tlowAt = (grid::Tlow - edge[StateGrid::T]) / (Tnext - edge[StateGrid::T]);
                // Where the state at Tlow lies next to the next node, that node's cubic is as good.
                if (tlowAt >= 0.0 && tlowAt <= 0.9) return {bound, 4, unitSpaced, tlowAt};
            }
            lo = bound + 1;
        }
    }
    return choiceIn(lo, hi, static_cast<int>(q), unitSpaced);
}

// Lagrange weights of four nodes at positions z at s, and their derivatives with respect to s.
inline void lagrangeWeightsAt(const double* z, double s, double* w, double* dw) {
    for (int j = 0; j < 4; ++j) {
        double denominator = 1.0, value = 1.0, slope = 0.0;
        for (int m = 0; m < 4; ++m) {
            if (m == j) continue;
            denominator *= z[j] - z[m];
            slope = slope * (s - z[m]) + value;
            value *= s - z[m];
        }
        w[j] = value / denominator;
        dw[j] = slope / denominator;
    }
}

// The stencil of a chord cell: the state at Tlow, a share f of the way up the chord, and the
// three nodes above, at position s from the chord node. As other stencils, the polynomial
// reaches one spacing below its first node (the state at Tlow), and continues linearly from
// there. The state's weight goes to the chord's two nodes.
inline void chordCellWeights(double f, double s, double scale, double* w, double* dw) {
    const double z[4] = {f, 1.0, 2.0, 3.0};
    const double edge = s < f - 1.0 ? f - 1.0 : s;
    lagrangeWeightsAt(z, edge, w, dw);
    for (int j = 0; j < 4; ++j) w[j] += (s - edge) * dw[j];
    const double stateWeight = w[0], stateSlope = dw[0];
    w[0] = (1.0 - f) * stateWeight, w[1] += f * stateWeight;
    dw[0] = (1.0 - f) * stateSlope, dw[1] += f * stateSlope;
    for (int j = 0; j < 4; ++j) dw[j] *= scale;
}

inline void rowWeights(const RowChoice& choice, double x, double* w, double* dw) {
    const double q = choice.unitSpaced ? unitPosition(x) : finePosition(x);
    const double scale = choice.unitSpaced ? 1.0 : 50.0;
    if (choice.tlowAt >= 0.0)
        chordCellWeights(choice.tlowAt, q - choice.first, scale, w, dw);
    else
        lagrangeWeights(choice.nodes, q - choice.first, scale, w, dw);
}

// The choice that all four rows from `first` on make in the cell of x's fine position from
// `cell`, found without asking each row: in the two-phase cell, and on the fine liquid or vapour
// columns where the stencil keeps at least a node clear of every row's band edge (so no row
// limits it and no chord cell is near). Otherwise nodes is 0, and each row chooses for itself.
// The region is told by the cell alone (at x = 0, 1 and -3.26 either side gives the node's value),
// so that where x is read off the cell's columns the choice need not wait for x.
inline RowChoice sharedChoice(int first, int cell) {
    if (cell >= satLiquidColumn && cell < satVapourColumn) return {cell, 2, 0, -1.0};
    const float* bounds = QualityBounds::row(first);
    constexpr int stride = QualityBounds::floats;
    if (cell >= satVapourColumn) {
        const RowChoice choice = choiceIn(satVapourColumn, StateGrid::columns - 1, cell, 0);
        const float lowestTop = std::min(std::min(bounds[QualityBounds::highest], bounds[stride + QualityBounds::highest]),
                                         std::min(bounds[2 * stride + QualityBounds::highest], bounds[3 * stride + QualityBounds::highest]));
        if (columnOfNode(lowestTop) >= choice.first + 3) return choice;
    } else if (cell >= 2) {
        const RowChoice choice = choiceIn(2, satLiquidColumn, cell, 0);
        const float highestBottom = std::max(std::max(bounds[QualityBounds::lowest], bounds[stride + QualityBounds::lowest]),
                                             std::max(bounds[2 * stride + QualityBounds::lowest], bounds[3 * stride + QualityBounds::lowest]));
        if (columnOfNode(highestBottom) < choice.first) return choice;
    }
    return {0, 0, 0, -1.0};
}

// As for p: an undefined x is located at 0 (and its weights made NaN).
inline double locatableQuality(double x) { return std::isfinite(x) ? std::clamp(x, -1e6, 1e6) : 0.0; }

// The stencil of x in the rows. x's fine position `fine` and its integer part `cell` place the
// stencil that the rows share and weigh its nodes; a caller that knows them before x itself (x
// read off the h of that cell's columns) lets the nodes be read while x is being computed.
// Without slopes, dwx is left unset where the rows are alike.
template <bool withSlopes>
[[gnu::always_inline]] inline CubicStencil stencilInRows(const CubicRows& rows, double x, int cell, double fine) {
    CubicStencil at;
    at.rows = rows;
    const bool finite = std::isfinite(x);
    x = locatableQuality(x);
    const double q = finePosition(x);
    const RowChoice shared = sharedChoice(rows.first, cell);
    at.rowsAlike = shared.nodes > 0;
    if (at.rowsAlike) {
        if constexpr (withSlopes)
            lagrangeWeights(shared.nodes, fine - shared.first, 50.0, at.wx[0], at.dwx[0]);
        else
            lagrangeWeights(shared.nodes, fine - shared.first, at.wx[0]);
        // Unused nodes (weight 0) repeat the last one, so nothing is read beyond the columns.
        const float* first = StateGrid::node(rows.first, shared.first);
        const float* last = first + (shared.nodes - 1) * StateGrid::floats;
        for (int j = 0; j < 4; ++j) at.node[0][j] = std::min(first + j * StateGrid::floats, last);
    } else {
        // Near a band edge each row chooses; neighbouring rows mostly choose alike and then share
        // the weights.
        RowChoice previous{-1, 0, 0, -1.0};
        for (int i = 0; i < 4; ++i) {
            const int row = rows.first + i;
            const RowChoice choice = rowChoice(row, x, q);
            if (choice == previous) {
                for (int j = 0; j < 4; ++j) at.wx[i][j] = at.wx[i - 1][j], at.dwx[i][j] = at.dwx[i - 1][j];
            } else {
                rowWeights(choice, x, at.wx[i], at.dwx[i]);
            }
            previous = choice;
            for (int j = 0; j < 4; ++j) {
                const int position = choice.first + std::min(j, choice.nodes - 1);
                at.node[i][j] = StateGrid::node(row, columnAt(position, choice.unitSpaced));
            }
        }
    }
    if (!finite)
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                at.wx[i][j] = at.dwx[i][j] = std::numeric_limits<double>::quiet_NaN();
    return at;
}

template <bool withSlopes>
inline CubicStencil stencilInRows(const CubicRows& rows, double x) {
    const double position = finePosition(locatableQuality(x));
    return stencilInRows<withSlopes>(rows, x, static_cast<int>(position), position);
}

}  // namespace cubic

inline CubicStencil cubicStencilInRows(const CubicRows& rows, double x) { return cubic::stencilInRows<true>(rows, x); }

inline CubicStencil cubicStencil(double p, double x) { return cubicStencilInRows(cubicRowsOf(p), x); }

struct CubicValue {
    double value;
    double dlnp;  // partial derivative with respect to ln p at constant x
    double dx;    // partial derivative with respect to x at constant p
};

namespace cubic {

inline constexpr std::ptrdiff_t rowStride = std::ptrdiff_t(StateGrid::columns) * StateGrid::floats;

// Property k of row i summed over its nodes with the weights of row i.
template <bool rowsAlike>
inline double rowSum(const CubicStencil& at, const double (&weights)[4][4], int i, int k) {
    const float* const* node = at.node[rowsAlike ? 0 : i];
    const double* w = weights[rowsAlike ? 0 : i];
    const std::ptrdiff_t offset = (rowsAlike ? i * rowStride : 0) + k;
    return (w[0] * node[0][offset] + w[1] * node[1][offset]) + (w[2] * node[2][offset] + w[3] * node[3][offset]);
}

// The rows are summed apart and then in pairs, which keeps the chains of dependent additions short.
inline double combineRows(const double* w, const double* sums) {
    return (w[0] * sums[0] + w[1] * sums[1]) + (w[2] * sums[2] + w[3] * sums[3]);
}

template <bool rowsAlike>
inline double valueOf(const CubicStencil& at, int k) {
    const double sums[4] = {rowSum<rowsAlike>(at, at.wx, 0, k), rowSum<rowsAlike>(at, at.wx, 1, k),
                            rowSum<rowsAlike>(at, at.wx, 2, k), rowSum<rowsAlike>(at, at.wx, 3, k)};
    return combineRows(at.rows.w, sums);
}

template <bool rowsAlike>
inline CubicValue valueAndSlopesOf(const CubicStencil& at, int k) {
    double sums[4], slopeSums[4];
    for (int i = 0; i < 4; ++i) sums[i] = rowSum<rowsAlike>(at, at.wx, i, k), slopeSums[i] = rowSum<rowsAlike>(at, at.dwx, i, k);
    CubicValue result{combineRows(at.rows.w, sums), 0.0, 0.0};
    for (int i = 0; i < 4; ++i) {
        result.dlnp += at.rows.dw[i] * sums[i];
        result.dx += at.rows.w[i] * slopeSums[i];
    }
    return result;
}

// Where the rows are alike: the columns summed over the rows first, which needs no x weight, and
// then weighted in x, so that only the last sum waits for x.
inline double valueByColumns(const CubicStencil& at, int k) {
    double sums[4];
    for (int j = 0; j < 4; ++j) {
        const float* node = at.node[0][j] + k;
        const double column[4] = {node[0], node[rowStride], node[2 * rowStride], node[3 * rowStride]};
        sums[j] = combineRows(at.rows.w, column);
    }
    return combineRows(at.wx[0], sums);
}

}  // namespace cubic

// StateGrid property k (StateGrid::T ... StateGrid::dvdx) at a located (p, x).
inline double cubicValue(const CubicStencil& at, int k) {
    return at.rowsAlike ? cubic::valueOf<true>(at, k) : cubic::valueOf<false>(at, k);
}

inline CubicValue cubicValueAndSlopes(const CubicStencil& at, int k) {
    return at.rowsAlike ? cubic::valueAndSlopesOf<true>(at, k) : cubic::valueAndSlopesOf<false>(at, k);
}

inline double cubicValue(int k, double p, double x) {
    const CubicRows rows = cubic::rowsOf<false>(p);
    return cubicValue(cubic::stencilInRows<false>(rows, x), k);
}

// TwoPhaseGrid property k (vsl ... sigma) at the rows' pressure, cubic in ln p.
inline double cubicSatValue(const CubicRows& rows, int k) {
    double value = 0.0;
    for (int i = 0; i < 4; ++i) value += rows.w[i] * TwoPhaseGrid::node(rows.first + i, 0)[k];
    return value;
}

// StateGrid properties first ... first + count - 1 at a located (p, x), and the derivative in ln p
// of one of them (`sloped`), in one pass over the stencil's nodes (a node's floats are
// contiguous). Each is summed exactly as cubicValue and cubicValueAndSlopes sum it, so the values
// are theirs to the bit.
template <int first, int count, int sloped>
struct CubicValues {
    static_assert(sloped >= first && sloped < first + count);
    double value[count];
    double dlnp;
};

namespace cubic {

template <bool rowsAlike, int first, int count, int sloped>
inline void valuesOf(const CubicStencil& at, CubicValues<first, count, sloped>& out) {
    double sums[4][count];
    for (int i = 0; i < 4; ++i) {
        const float* const* node = at.node[rowsAlike ? 0 : i];
        const double* w = at.wx[rowsAlike ? 0 : i];
        const std::ptrdiff_t offset = (rowsAlike ? i * rowStride : 0) + first;
        const float *n0 = node[0] + offset, *n1 = node[1] + offset, *n2 = node[2] + offset, *n3 = node[3] + offset;
        for (int k = 0; k < count; ++k) sums[i][k] = (w[0] * n0[k] + w[1] * n1[k]) + (w[2] * n2[k] + w[3] * n3[k]);
    }
    for (int k = 0; k < count; ++k) {
        const double rowSums[4] = {sums[0][k], sums[1][k], sums[2][k], sums[3][k]};
        out.value[k] = combineRows(at.rows.w, rowSums);
    }
    double dlnp = 0.0;
    for (int i = 0; i < 4; ++i) dlnp += at.rows.dw[i] * sums[i][sloped - first];
    out.dlnp = dlnp;
}

}  // namespace cubic

template <int first, int count, int sloped>
inline void cubicValues(const CubicStencil& at, CubicValues<first, count, sloped>& out) {
    static_assert(first >= 0 && count > 0 && first + count <= StateGrid::floats);
    if (at.rowsAlike)
        cubic::valuesOf<true>(at, out);
    else
        cubic::valuesOf<false>(at, out);
}

// TwoPhaseGrid properties first ... first + count - 1 in one pass, each summed as cubicSatValue
// sums it (from 0, row by row).
template <int first, int count>
inline void cubicSatValues(const CubicRows& rows, double (&values)[count]) {
    static_assert(first >= 0 && count > 0 && first + count <= TwoPhaseGrid::floats);
    const float* n0 = TwoPhaseGrid::node(rows.first, 0) + first;
    const float *n1 = n0 + TwoPhaseGrid::columns * TwoPhaseGrid::floats, *n2 = n1 + TwoPhaseGrid::columns * TwoPhaseGrid::floats,
                *n3 = n2 + TwoPhaseGrid::columns * TwoPhaseGrid::floats;
    const double* w = rows.w;
    for (int k = 0; k < count; ++k) values[k] = (((0.0 + w[0] * n0[k]) + w[1] * n1[k]) + w[2] * n2[k]) + w[3] * n3[k];
}

namespace cubic {

// h at the rows' pressure in column c: cubic in ln p of the stored node values.
inline double enthalpyInColumn(const CubicRows& rows, int column) {
    const float* node = StateGrid::node(rows.first, column) + StateGrid::h;
    const double h[4] = {node[0], node[rowStride], node[2 * rowStride], node[3 * rowStride]};
    return combineRows(rows.w, h);
}

// h in column c and in column c + 1.
struct EnthalpyInterval {
    double lower, upper;
};

inline EnthalpyInterval enthalpiesAround(const CubicRows& rows, int column) {
    return {enthalpyInColumn(rows, column), enthalpyInColumn(rows, column + 1)};
}

// The x of column c, columnHundredths(c) / 100, looked up: the quotients are formed once, when
// the library is compiled, rather than twice per located state.
inline constexpr auto columnQualities = [] {
    std::array<double, StateGrid::columns> x{};
    for (int c = 0; c < StateGrid::columns; ++c) x[std::size_t(c)] = columnHundredths(c) / 100.0;
    return x;
}();
inline double columnQuality(int column) { return columnQualities[std::size_t(column)]; }

// The cell column of a first estimate of x: on the fine or the coarse columns, within the table.
inline int estimatedColumn(double x) {
    const double position = x >= grid::qbegin ? finePosition(x) : unitPosition(x);
    return static_cast<int>(std::clamp(position, 0.0, static_cast<double>(grid::lastStateCellColumn)));
}

// x, the cell column of the two columns it was read off, x's fine position, and the enthalpies of
// those columns.
struct QualityInCell {
    double x;
    int column;
    double position;
    EnthalpyInterval around;
};

// Extended quality of (p, h). h is linear in x along every row, and each node's other values
// belong to the exact h of its x, of which the stored h is the single-precision rounding. x is
// therefore read off the stored h of the two columns around it, interpolated linearly: that
// errs by one rounding of a nearby h, where (h - hsl) / (hsv - hsl) would add |x| (up to 5) times
// the rounding of the saturation enthalpies. The columns are found from a first estimate, with
// hsl cubic in ln p and one row's latent heat, and moved while h lies outside their interval;
// beyond the table's columns the edge cell continues linearly. x is continuous and increasing in h.
//
// The estimate reads only the saturated values of the rows, so that arrays can ask for the columns
// it names before they read them: either the saturated liquid's nodes or, where the TwoPhaseGrid
// rows are read anyway (a record), their hsl and hsv. It only picks the column the walk starts
// from; the walk ends in the same cell from any start.
struct QualityEstimate {
    int column;
    bool defined;  // false for NaN or infinite h or p: the result is NaN or infinite all the same
};

// From h above the saturated liquid's and the reciprocal of one row's latent heat, which is
// computed while the liquid's h is being interpolated (one row's latent heat suffices).
[[gnu::always_inline]] inline QualityEstimate qualityEstimate(double h, const CubicRows& rows, const double (&liquid)[4],
                                                              double latentHeat) {
    const double estimate = (h - combineRows(rows.w, liquid)) * (1.0 / latentHeat);
    // Ordered comparisons raise the invalid-operation flag on NaN: an undefined estimate skips them.
    const bool defined = std::isfinite(estimate);
    return {estimatedColumn(defined ? estimate : 0.0), defined};
}

[[gnu::always_inline]] inline QualityEstimate estimatedQuality(const CubicRows& rows, double h) {
    const float* saturated = StateGrid::node(rows.first, satLiquidColumn);
    const double liquid[4] = {saturated[StateGrid::h], saturated[rowStride + StateGrid::h],
                              saturated[2 * rowStride + StateGrid::h], saturated[3 * rowStride + StateGrid::h]};
    return qualityEstimate(h, rows, liquid, saturated[rowStride + StateGrid::dhdx]);
}

[[gnu::always_inline]] inline QualityEstimate estimatedQualityFromSaturation(const CubicRows& rows, double h) {
    constexpr std::ptrdiff_t stride = TwoPhaseGrid::columns * TwoPhaseGrid::floats;
    const float* saturated = TwoPhaseGrid::node(rows.first, 0) + TwoPhaseGrid::hsl;
    const double liquid[4] = {saturated[0], saturated[stride], saturated[2 * stride], saturated[3 * stride]};
    const double vapour = saturated[stride + TwoPhaseGrid::hsv - TwoPhaseGrid::hsl];
    return qualityEstimate(h, rows, liquid, vapour - liquid[1]);
}

// At a column's own enthalpy both cells beside it bracket h: the walk settles on the one that
// column begins, whichever side it came from, so that x does not depend on the estimate.
[[gnu::always_inline]] inline QualityInCell qualityFromEstimate(const CubicRows& rows, double h, QualityEstimate from) {
    const bool defined = from.defined;
    int column = from.column;
    EnthalpyInterval around = enthalpiesAround(rows, column);
    while (defined && h < around.lower && column > 0) around = enthalpiesAround(rows, --column);
    while (defined && h > around.upper && column < grid::lastStateCellColumn) around = enthalpiesAround(rows, ++column);
    if (h == around.upper && column < grid::lastStateCellColumn) [[unlikely]]
        around = enthalpiesAround(rows, ++column);
    const double lower = columnQuality(column), next = columnQuality(column + 1);
    const double fraction = (h - around.lower) / (around.upper - around.lower);
    const double x = lower + fraction * (next - lower);
    // In a fine cell that brackets h the fine position is the column plus the fraction, known
    // without going through x.
    const bool inFineCell = defined && column >= 2 && h >= around.lower && h <= around.upper;
    return {x, column, inFineCell ? column + fraction : finePosition(locatableQuality(x)), around};
}

[[gnu::always_inline]] inline QualityInCell qualityInRows(const CubicRows& rows, double h) {
    return qualityFromEstimate(rows, h, estimatedQuality(rows, h));
}

}  // namespace cubic

// Extended quality of (p, h) in the rows of p.
inline double cubicQualityOf(const CubicRows& rows, double h) { return cubic::qualityInRows(rows, h).x; }

// StateGrid property k at (p, h), for a single property: x from h in the rows of p, without the
// slopes that a located stencil carries.
inline double cubicValueAtEnthalpy(int k, double p, double h) {
    const CubicRows rows = cubic::rowsOf<false>(p);
    const cubic::QualityInCell quality = cubic::qualityInRows(rows, h);
    const CubicStencil at = cubic::stencilInRows<false>(rows, quality.x, quality.column, quality.position);
    return at.rowsAlike ? cubic::valueByColumns(at, k) : cubicValue(at, k);
}

}  // namespace Vapora

#endif
