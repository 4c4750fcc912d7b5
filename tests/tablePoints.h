// Random points over the table's band: p log-uniform over its pressures, x uniform over its
// extended qualities, the coarse liquid included.
#ifndef R1234ZE_TESTS_TABLE_POINTS_H
#define R1234ZE_TESTS_TABLE_POINTS_H

#include <cmath>
#include <random>
#include <vector>

#include "table/TableGrid.h"

struct TablePoint {
    double p, x;
};

inline std::vector<TablePoint> randomTablePoints(int n, unsigned seed) {
    std::vector<TablePoint> out;
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < n; ++i)
        out.push_back({Vapora::grid::pbegin * std::pow(Vapora::grid::pend / Vapora::grid::pbegin, unit(random)),
                       Vapora::grid::firstCoarseX + (Vapora::grid::qend - Vapora::grid::firstCoarseX) * unit(random)});
    return out;
}

#endif
