// Slopes of the interpolated table along the two grid directions.
//
// Inside the table a slope is the exact derivative of the bilinear interpolant. At a point that
// clampToTable moves (outside the pressure range or the quality band) the slope keeps the sign
// of the slope at the moved point and at least a thousandth of its size, and never vanishes:
// solvers that step by these slopes then still move toward the table.
#ifndef VAPORA_TABLE_SLOPES_H
#define VAPORA_TABLE_SLOPES_H

#include "interpolation.h"

namespace Vapora {

// Exact x-derivative of the bilinear interpolant in a located cell, evaluated left to right.
inline double interpolantSlopeX(int k, double p, const CellLocation& at) {
    const GridCell g = loadCell(k, at);
    const double t = rowFraction(g, p);
    return ((1.0 - t) * g.cornerLH - (1.0 - t) * g.cornerLL - t * g.cornerHL + t * g.cornerHH) * at.xScale;
}

// Exact p-derivative of the bilinear interpolant in a located cell.
inline double interpolantSlopeP(int k, double x, const CellLocation& at) {
    const GridCell g = loadCell(k, at);
    const double u = qualityFraction(g, at.xScale, x);
    return (((1.0 - u) * g.cornerHL - ((1.0 - u) * g.cornerLL + u * g.cornerLH)) + u * g.cornerHH) /
           (g.pHigh - g.pLow);
}

// Slope in p of TwoPhaseGrid property k between the two rows of a two-phase row.
inline double satRowSlopeAt(int k, int row) {
    const GridCell g = loadSatRowAt(k, row);
    return (g.cornerHL - g.cornerLL) / (g.pHigh - g.pLow);
}

double cellSlopeX(int k, double p, double x);  // StateGrid property k, per unit of x at constant p
double cellSlopeP(int k, double p, double x);  // StateGrid property k, per Pa at constant x

// The same at a cell already located for (p, x), for callers that also read values there.
double cellSlopeX(int k, double p, double x, const CellLocation& at);
double cellSlopeP(int k, double p, double x, const CellLocation& at);

// Saturation properties do not depend on x: 0.0 inside the table, 1e-6 outside it.
double satSlopeX(int k, double p, double x);
double satSlopeP(int k, double p, double x);  // TwoPhaseGrid property k, per Pa, p held at pcPseudo

}  // namespace Vapora

#endif
