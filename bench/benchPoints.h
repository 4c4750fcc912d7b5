// Random in-range states for the benchmarks: log-uniform pressures across the table and
// qualities across each row's valid band. A few thousand of them, as a cycle simulation touches
// a working set of neighbouring cells rather than the whole 21 MB table on every call.
#ifndef R1234ZE_BENCH_POINTS_H
#define R1234ZE_BENCH_POINTS_H

#include <cmath>
#include <random>
#include <vector>

#include "fluid/pointProperties.h"
#include "table/rangeChecks.h"

namespace bench {

struct Point {
    double p, x;
};

inline std::vector<Point> randomPoints(std::size_t count) {
    std::mt19937_64 random(20261223);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<Point> out(count);
    for (Point& point : out) {
        point.p = 20000.0 * std::pow(3310000.0 / 20000.0, unit(random));
        const Vapora::CellLocation at = Vapora::locateCell(point.p, 0.0);
        const Vapora::QualityBand band = Vapora::qualityBandAt(point.p, at.row, at.column);
        point.x = band.lowest + (band.highest - band.lowest) * unit(random);
    }
    return out;
}

inline const std::vector<Point>& points() {
    static const std::vector<Point> all = randomPoints(4096);
    return all;
}

}  // namespace bench

#endif
