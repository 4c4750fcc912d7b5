// Grid location and bilinear interpolation over the PropertyTable.
//
// Rows are logarithmic in pressure, so a row costs one logarithm; columns are found by
// arithmetic on x. Inside a cell a value is linear in p (not ln p) between the two stored row
// pressures and linear in x between the two column coordinates. Nothing is clamped: outside the
// table the edge cell is extended linearly. A NaN pressure or quality locates a cell inside the
// table and gives a NaN value.
//
// The arithmetic below is kept in the exact order that makes node coordinates land on whole
// cells: x counted in hundredths, truncation toward zero (at p = 20000 the row product is about
// -6e-13, and rounding down would give row -1). Do not "simplify" it.
#ifndef VAPORA_TABLE_INTERPOLATION_H
#define VAPORA_TABLE_INTERPOLATION_H

#include <cmath>

#include "PropertyTable.h"
#include "TableGrid.h"

namespace Vapora {

// Four corner values of one property and the coordinates of its cell.
struct GridCell {
    double cornerLL;  // lower row, lower column
    double cornerLH;  // lower row, upper column
    double cornerHL;  // upper row, lower column
    double cornerHH;  // upper row, upper column
    double pLow;      // stored pressure of the lower row
    double xLow;      // StateGrid: x of the lower column in hundredths; row loaders: stored x of column 0
    double pHigh;     // stored pressure of the upper row
};

struct CellLocation {
    int row;        // 0 ... 870
    int column;     // 0 ... 275
    double xScale;  // nodes per unit of x: 50 in the fine region, 1 in the coarse one
};

// The stored pressure of a row (the same in every node of the row and in every region).
inline double storedRowPressure(int row) { return StateGrid::node(row, 0)[StateGrid::p]; }

// The row whose stored pressures bracket p, storedRowPressure(row) <= p <
// storedRowPressure(row + 1), for pbegin <= p < pend. The logarithm gives the row; where p lies close to a row boundary the row
// is settled against the stored pressures instead, so that the result does not depend on how a
// platform's log rounds. The stored pressures lie within half a single-precision unit (a relative
// 6e-8, that is 1.0e-5 of a row) of the formula's, so a row fraction within nearRowBoundary of a
// whole number is the only place where the logarithm can be one row off.
inline constexpr double nearRowBoundary = 1.0 / 4096.0;

inline int rowSettledByStoredPressures(int row, double p) {
    if (row > 0 && p < storedRowPressure(row)) return row - 1;
    if (row < grid::lastCellRow && p >= storedRowPressure(row + 1)) return row + 1;
    return row;  // also 871 never stays: below pend, p lies under row 871's pressure
}

// Where p lies in rows from row 0 by the logarithm: the one logarithm a pressure's rows need.
inline double rowPosition(double p) { return (std::log(p) - grid::lnPbegin) * grid::rowsPerEfold; }

// rowBracketing(p) for rows = rowPosition(p).
inline int rowBracketingAt(double rows, double p) {
    const int row = static_cast<int>(rows);  // toward zero: -6e-13 at p = 20000 is row 0
    const double fraction = rows - row;
    if (fraction > nearRowBoundary && fraction < 1.0 - nearRowBoundary) [[likely]] return row;
    return rowSettledByStoredPressures(row, p);
}

inline int rowBracketing(double p) { return rowBracketingAt(rowPosition(p), p); }

// Every rule below converts to int only a value that lies within the grid. A compiler may
// evaluate a conversion (or the logarithm) ahead of the test that guards it, and converting an
// out-of-range value (a marker quality x * 50) or taking ln 0 raises FE_INVALID or FE_DIVBYZERO,
// which kills a host that runs with those exceptions unmasked. So each rule first moves its
// argument into the grid (the moved value is used only where the rule's own answer is a fixed
// row or column), then converts; inside the grid the arithmetic is unchanged.

// The row of a pressure inside [pbegin, pend); outside, that of pbegin, which goes unused.
inline int rowInside(bool inside, double p) { return rowBracketing(inside ? p : grid::pbegin); }

// StateGrid row rule.
inline int stateRowOf(double p) {
    const bool inside = p >= grid::pbegin && p < grid::pend;
    const int row = rowInside(inside, p);
    if (inside) return row;
    if (p >= grid::pend) return grid::lastCellRow;
    return 0;  // below the table, or NaN
}

// Two-phase row rule: the pressure one row step higher is compared with the top, which sends
// every pressure from the row-870 pressure of the formula upwards to row 870.
inline int twoPhaseRowOf(double p) {
    const bool inside = p >= grid::pbegin && p * grid::rowRatio < grid::pend;
    const int row = rowInside(inside, p);
    if (inside) return row;
    if (!(p >= grid::pbegin)) return 0;  // below the table, or NaN
    return grid::lastCellRow;
}

// Two-phase column rule (TwoPhaseGrid and ConcentrationGrid): x below 0 (or NaN) reads column
// 0, x from 0.98 on column 49, the column that 0.98 itself falls in.
inline int twoPhaseColumnOf(double x) {
    const double inColumns = x >= 0.0 ? (x < 0.98 ? x : 0.98) : 0.0;
    return static_cast<int>((inColumns - 0.0) * 50.0);
}
static_assert(static_cast<int>((0.98 - 0.0) * 50.0) == grid::lastTwoPhaseCellColumn);

// StateGrid column rule: the fine region counts whole steps from -3.26 with x in hundredths.
struct CellColumn {
    int column;
    double xScale;
};

// From lastFineCellX on, the last cell; below the first column (or NaN), column 0.
constexpr int fineColumn(double x) { return 2 + static_cast<int>(((100.0 * x + 326.0) * 50.0) * 0.01); }
constexpr int coarseColumn(double x) { return static_cast<int>(x + 5.26); }
static_assert(fineColumn(grid::lastFineCellX) == grid::lastStateCellColumn);
static_assert(coarseColumn(grid::firstCoarseX) == 0);

inline CellColumn columnOf(double x) {
    const double fine = x >= grid::qbegin ? (x < grid::lastFineCellX ? x : grid::lastFineCellX) : grid::qbegin;
    const double coarse = x >= grid::firstCoarseX ? (x < grid::qbegin ? x : grid::qbegin) : grid::firstCoarseX;
    if (x >= grid::qbegin) return {fineColumn(fine), grid::fineColumnsPerUnit};
    return {coarseColumn(coarse), 1.0};
}

// The cell of x in a row already located (points along one isobar share their row).
inline CellLocation locateCellInRow(int row, double x) {
    const CellColumn c = columnOf(x);
    return {row, c.column, c.xScale};
}

inline CellLocation locateCell(double p, double x) { return locateCellInRow(stateRowOf(p), x); }

// The x of a StateGrid column in whole hundredths (-526, -426, -326, -324, ..., 0, ..., 222):
// the stored single-precision x of the column's nodes, times 100 and rounded to the integer it
// stands for. It follows from the column index alone, without a branch on the stored value.
constexpr double columnHundredths(int column) {
    return column < 2 ? 100.0 * column - 526.0 : 2.0 * column - 330.0;
}

inline GridCell loadCell(int k, const CellLocation& at) {
    const float* ll = StateGrid::node(at.row, at.column);
    const float* hl = StateGrid::node(at.row + 1, at.column);
    return {ll[k], ll[StateGrid::floats + k], hl[k], hl[StateGrid::floats + k],
            ll[StateGrid::p], columnHundredths(at.column), hl[StateGrid::p]};
}

inline GridCell loadCell(int k, double p, double x) { return loadCell(k, locateCell(p, x)); }

inline double rowFraction(const GridCell& cell, double p) {
    return (p - cell.pLow) / (cell.pHigh - cell.pLow);
}

inline double qualityFraction(const GridCell& cell, double xScale, double x) {
    return ((100.0 * x - cell.xLow) * xScale) * 0.01;
}

// The cell's value at row fraction t and quality fraction u.
inline double interpolateAt(const GridCell& cell, double t, double u) {
    return (1.0 - t) * u * cell.cornerLH + (1.0 - t) * (1.0 - u) * cell.cornerLL +
           (1.0 - u) * t * cell.cornerHL + u * t * cell.cornerHH;
}

inline double interpolate(const GridCell& cell, double xScale, double p, double x) {
    return interpolateAt(cell, rowFraction(cell, p), qualityFraction(cell, xScale, x));
}

// Bilinear value of StateGrid property k at (p, x).
inline double cellValue(int k, double p, double x) {
    const CellLocation at = locateCell(p, x);
    return interpolate(loadCell(k, at), at.xScale, p, x);
}

// TwoPhaseGrid property k from column 0 of the two rows around p; the saturated-phase floats
// are the same in every column of a row. The loader does not limit p.
inline GridCell loadSatRowAt(int k, int row) {
    const float* lo = TwoPhaseGrid::node(row, 0);
    const float* hi = TwoPhaseGrid::node(row + 1, 0);
    return {lo[k], 0.0, hi[k], 0.0, lo[TwoPhaseGrid::p], lo[TwoPhaseGrid::x], hi[TwoPhaseGrid::p]};
}

inline GridCell loadSatRow(int k, double p) { return loadSatRowAt(k, twoPhaseRowOf(p)); }

inline GridCell loadConcRow(int k, double p) {
    const int row = twoPhaseRowOf(p);
    const float* lo = ConcentrationGrid::node(row, 0);
    const float* hi = ConcentrationGrid::node(row + 1, 0);
    return {lo[k], 0.0, hi[k], 0.0, lo[ConcentrationGrid::p], lo[ConcentrationGrid::x], hi[ConcentrationGrid::p]};
}

// Saturation pressures are held at pcPseudo; below pbegin they extrapolate from rows 0 and 1.
inline double holdAtPcPseudo(double p) { return p > grid::pcPseudo ? grid::pcPseudo : p; }

inline double linearAt(const GridCell& cell, double t) { return (1.0 - t) * cell.cornerLL + t * cell.cornerHL; }

inline double linearInRow(const GridCell& cell, double p) { return linearAt(cell, rowFraction(cell, p)); }

// TwoPhaseGrid property k at p, linear in p.
inline double satValue(int k, double p) {
    p = holdAtPcPseudo(p);
    return linearInRow(loadSatRow(k, p), p);
}

}  // namespace Vapora

#endif
