/*
 * Takes the plain derivative of the interpolant at the given point, then lets clampToTable decide
 * whether that point lies outside the table. If it does, the derivative is taken again at the
 * moved point and guarded merges the two.
 */
#include "slopes.h"

#include <algorithm>

#include "interpolation.h"
#include "rangeChecks.h"
#include "r1234ze_status.h"

namespace Vapora {

namespace {

bool isClamped(std::int32_t status) {
    // A nonzero status is not enough, since two-phase points report one without being moved.
    return status == R1234ZE_PRESSURE_OUT_OF_RANGE || status == R1234ZE_QUALITY_OUT_OF_BAND;
}

// A slope at a clamped point, guarded by the slope at the point clampToTable moved it to.
double guarded(double slope, double slopeAtMoved) {
    // With -2 at the moved point, a slope of 3 becomes -0.002 while a slope of -5 stays.
    if (slopeAtMoved < 0.0) return std::min(slope, 0.001 * slopeAtMoved);
    if (slopeAtMoved > 0.0) return std::max(slope, 0.001 * slopeAtMoved);
    return 1e-6;  // zero or NaN
}

double satRowSlope(int k, double p) { return satRowSlopeAt(k, twoPhaseRowOf(p)); }

}  // namespace

double cellSlopeX(int k, double p, double x) { return cellSlopeX(k, p, x, locateCell(p, x)); }
double cellSlopeP(int k, double p, double x) { return cellSlopeP(k, p, x, locateCell(p, x)); }

double cellSlopeX(int k, double p, double x, const CellLocation& at) {
    const double d = interpolantSlopeX(k, p, at);
    double pc = p, xc = x;
    // clampToTable moves pc or xc, not both, and the moved point may lie in another cell, so it is
    // located afresh.
    if (isClamped(clampToTable(pc, xc, at.row, at.column))) return guarded(d, interpolantSlopeX(k, pc, locateCell(pc, xc)));
    return d;
}

double cellSlopeP(int k, double p, double x, const CellLocation& at) {
    const double d = interpolantSlopeP(k, x, at);
    double pc = p, xc = x;
    if (isClamped(clampToTable(pc, xc, at.row, at.column))) return guarded(d, interpolantSlopeP(k, xc, locateCell(pc, xc)));
    return d;
}

double satSlopeX(int /*k*/, double p, double x) {
    double pc = holdAtPcPseudo(p), xc = x;
    if (isClamped(clampToTable(pc, xc, twoPhaseRowOf(pc), twoPhaseColumnOf(xc)))) return 1e-6;
    return 0.0;
}

double satSlopeP(int k, double p, double x) {
    double pc = holdAtPcPseudo(p), xc = x;
    const double d = satRowSlope(k, pc);
    // When only x was moved, pc is unchanged and both slopes agree: guarded then returns d, or
    // 1e-6 if d is zero.
    if (isClamped(clampToTable(pc, xc, twoPhaseRowOf(pc), twoPhaseColumnOf(xc)))) return guarded(d, satRowSlope(k, pc));
    return d;
}

}  // namespace Vapora
