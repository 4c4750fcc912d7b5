#include "rangeChecks.h"

#include "PropertyTable.h"
#include "TableGrid.h"
#include "r1234ze_status.h"

namespace Vapora {

QualityBand qualityBandAt(double p, int row, int column) {
    const double pLow = StateGrid::node(row, column)[StateGrid::p];
    const double pHigh = StateGrid::node(row + 1, column)[StateGrid::p];
    const float* lo = QualityBounds::row(row);
    const float* hi = QualityBounds::row(row + 1);
    const auto edge = [&](int k) {
        const double a = lo[k], b = hi[k];
        return ((a - b) / (pLow - pHigh)) * (p - pHigh) + b;
    };
    return {edge(QualityBounds::lowest), edge(QualityBounds::highest)};
}

// Single-precision rounding of a band bound (at most 2.4e-7 for |x| up to 5.26), with room for
// the interpolation between two bound rows.
constexpr double boundRounding = 1e-6;

static std::int32_t phaseStatus(double x) { return (x > 0.0 && x < 1.0) ? R1234ZE_TWO_PHASE : R1234ZE_OK; }

std::int32_t clampToTable(double& p, double& x, int row, int column) {
    const QualityBand band = qualityBandAt(p, row, column);
    if (p < grid::pbegin) {
        p = grid::pbegin;
        return R1234ZE_PRESSURE_OUT_OF_RANGE;
    }
    if (p > grid::pend) {
        p = grid::pend;
        return R1234ZE_PRESSURE_OUT_OF_RANGE;
    }
    if (band.lowest > x) {
        x = band.lowest;
        return R1234ZE_QUALITY_OUT_OF_BAND;
    }
    if (x > band.highest) {
        x = band.highest;
        return R1234ZE_QUALITY_OUT_OF_BAND;
    }
    return phaseStatus(x);
}

std::int32_t checkCell(double p, double x, int row, int column) {
    if (!(p >= grid::pbegin && p <= grid::pend)) return R1234ZE_PRESSURE_OUT_OF_RANGE;  // NaN too
    // Beyond the first or last column x is extrapolated from the edge cell, whose corners may lie
    // inside the band: the point itself must lie inside the columns and inside the band at p. The
    // bounds are single-precision node coordinates, so a bound node itself is inside.
    if (!(x >= grid::firstCoarseX && x <= grid::qend)) return R1234ZE_QUALITY_OUT_OF_BAND;  // NaN too
    const QualityBand band = qualityBandAt(p, row, column);
    if (x < band.lowest - boundRounding || x > band.highest + boundRounding) return R1234ZE_QUALITY_OUT_OF_BAND;
    const double xLower = StateGrid::node(row, column)[StateGrid::x];
    const double xUpper = StateGrid::node(row, column + 1)[StateGrid::x];
    const float* lower = QualityBounds::row(row);
    const float* upper = QualityBounds::row(row + 1);
    if (lower[QualityBounds::lowest] > xLower || upper[QualityBounds::lowest] > xUpper ||
        xLower > lower[QualityBounds::highest] || xUpper > upper[QualityBounds::highest])
        return R1234ZE_QUALITY_OUT_OF_BAND;
    return phaseStatus(x);
}

}  // namespace Vapora
