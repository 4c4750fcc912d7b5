#include "slopes.h"

#include <algorithm>

#include "interpolation.h"
#include "rangeChecks.h"
#include "r1234ze_status.h"

namespace Vapora {

namespace {

bool isClamped(std::int32_t status) {
    return status == R1234ZE_PRESSURE_OUT_OF_RANGE || status == R1234ZE_QUALITY_OUT_OF_BAND;
}

// A slope at a clamped point, guarded by the slope at the point clampToTable moved it to.
double guarded(double slope, double slopeAtMoved) {
    if (slopeAtMoved < 0.0) return std::min(slope, 0.001 * slopeAtMoved);
    if (slopeAtMoved > 0.0) return std::max(slope, 0.001 * slopeAtMoved);
    return 1e-6;  // zero or NaN
}

// Exact x-derivative of the bilinear interpolant, evaluated left to right.
double slopeX(int k, double p, const CellLocation& at) {
    const GridCell g = loadCell(k, at);
    const double t = rowFraction(g, p);
    return ((1.0 - t) * g.cornerLH - (1.0 - t) * g.cornerLL - t * g.cornerHL + t * g.cornerHH) * at.xScale;
}

// Exact p-derivative of the bilinear interpolant.
double slopeP(int k, double x, const CellLocation& at) {
    const GridCell g = loadCell(k, at);
    const double u = qualityFraction(g, at.xScale, x);
    return (((1.0 - u) * g.cornerHL - ((1.0 - u) * g.cornerLL + u * g.cornerLH)) + u * g.cornerHH) /
           (g.pHigh - g.pLow);
}

double satRowSlope(int k, double p) {
    const GridCell g = loadSatRow(k, p);
    return (g.cornerHL - g.cornerLL) / (g.pHigh - g.pLow);
}

}  // namespace

double cellSlopeX(int k, double p, double x) { return cellSlopeX(k, p, x, locateCell(p, x)); }
double cellSlopeP(int k, double p, double x) { return cellSlopeP(k, p, x, locateCell(p, x)); }

double cellSlopeX(int k, double p, double x, const CellLocation& at) {
    const double d = slopeX(k, p, at);
    double pc = p, xc = x;
    if (isClamped(clampToTable(pc, xc, at.row, at.column))) return guarded(d, slopeX(k, pc, locateCell(pc, xc)));
    return d;
}

double cellSlopeP(int k, double p, double x, const CellLocation& at) {
    const double d = slopeP(k, x, at);
    double pc = p, xc = x;
    if (isClamped(clampToTable(pc, xc, at.row, at.column))) return guarded(d, slopeP(k, xc, locateCell(pc, xc)));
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
    if (isClamped(clampToTable(pc, xc, twoPhaseRowOf(pc), twoPhaseColumnOf(xc)))) return guarded(d, satRowSlope(k, pc));
    return d;
}

}  // namespace Vapora
