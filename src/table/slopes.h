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
