// Range checks: classify a state by the table's pressure range, the valid quality band of its
// rows and its phase, and report a status code (r1234ze_status.h).
#ifndef VAPORA_TABLE_RANGE_CHECKS_H
#define VAPORA_TABLE_RANGE_CHECKS_H

#include <cstdint>

namespace Vapora {

// Valid quality band at p, interpolated linearly in p between QualityBounds rows row and row + 1.
struct QualityBand {
    double lowest;
    double highest;
};
QualityBand qualityBandAt(double p, int row, int column);

// Moves p to the nearer table limit (302), or else x to the band edge (303); otherwise 501 for
// 0 < x < 1 and 0. A NaN pressure is neither moved nor reported. row and column name a located
// cell; they only select the two bound rows and their stored pressures.
std::int32_t clampToTable(double& p, double& x, int row, int column);

// Status of a located StateGrid cell without moving anything: 302 outside the pressure range
// (or NaN); 303 when x lies outside the table's columns or the band at p (non-finite x too), or
// when the cell's lower column leaves the band of its lower row or its upper column the band of
// its upper row; 501 for 0 < x < 1, otherwise 0.
std::int32_t checkCell(double p, double x, int row, int column);

}  // namespace Vapora

#endif
