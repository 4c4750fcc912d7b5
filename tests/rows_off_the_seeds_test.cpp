// Where the cubic polish from the bilinear interpolant's roots misses (ill-conditioned compressed
// liquid at low pressure), the rows around those roots hold a cubic root: for the pairs whose
// roots lie nearest, searched along the rows within rowsOffTheSeeds of the bilinear roots, they
// find one for every state that has one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "state/bilinearEvaluator.h"
#include "state/cubicEvaluator.h"
#include "state/isoline.h"
#include "state/solver.h"

using namespace r1234ze::internal;

TEST(RowsOffTheSeeds, HoldTheCubicRootOfIllConditionedLiquid) {
    std::mt19937_64 random(26);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double pTop = std::exp(Vapora::grid::lnPbegin + 300.0 / Vapora::grid::rowsPerEfold);
    const auto rowOf = [](double p) { return (std::log(p) - Vapora::grid::lnPbegin) * Vapora::grid::rowsPerEfold; };
    const Input pairs[][2] = {{Input::T, Input::v}, {Input::T, Input::u}, {Input::h, Input::v}, {Input::v, Input::u}};
    for (const auto& pair : pairs) {
        int searched = 0, farOff = 0, missed = 0;
        for (int i = 0; i < 400; ++i) {
            const double p = Vapora::grid::pbegin * std::pow(pTop / Vapora::grid::pbegin, unit(random));
            const double x = -0.7 + 0.69 * unit(random);
            const CubicEvaluator::Point at(p, x);
            if (!(inputValueAt<CubicEvaluator>(Input::T, at) >= Vapora::grid::Tlow)) continue;
            const Target a{pair[0], inputValueAt<CubicEvaluator>(pair[0], at)};
            const Target b{pair[1], inputValueAt<CubicEvaluator>(pair[1], at)};
            // The bilinear roots along the rows: the interpolant's roots the seeds come from.
            constexpr int capacity = 64;
            double p0[capacity], x0[capacity], p1[capacity], x1[capacity];
            const int seeds = std::min(rootsAlongRows<BilinearEvaluator>(a, b, p0, x0, capacity), capacity);
            if (seeds == 0 || rootsAlongRows<CubicEvaluator>(a, b, p1, x1, capacity) == 0) continue;
            ++searched;
            double lowest = HUGE_VAL, highest = -HUGE_VAL;
            for (int k = 0; k < seeds; ++k) lowest = std::fmin(lowest, rowOf(p0[k])), highest = std::fmax(highest, rowOf(p0[k]));
            const double off = std::fmax(lowest - rowOf(p), rowOf(p) - highest);
            if (off > 8.0) ++farOff;
            const int first = std::max(static_cast<int>(std::floor(lowest)) - rowsOffTheSeeds, 0);
            const int last = std::min(static_cast<int>(std::ceil(highest)) + rowsOffTheSeeds, Vapora::grid::lastCellRow + 1);
            if (rootsAlongRows<CubicEvaluator>(a, b, p1, x1, capacity, first, last) == 0 && ++missed <= 3)
                ADD_FAILURE() << "pair " << int(pair[0]) << ", " << int(pair[1]) << ": p " << p << " x " << x << ", "
                              << off << " rows off the bilinear roots";
        }
        EXPECT_EQ(missed, 0) << "pair " << int(pair[0]) << ", " << int(pair[1]) << " of " << searched;
        // The sample reaches states whose bilinear root lies well off the cubic one.
        EXPECT_GT(farOff, 0) << "pair " << int(pair[0]) << ", " << int(pair[1]);
    }
}
