// The rows where a wet state can fit two inputs hold every wet state of both evaluators: for
// every pair of T, h, s, v and u, the cell row of a wet point is among them for the inputs'
// values there, across the table's pressures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "state/bilinearEvaluator.h"
#include "state/cubicEvaluator.h"
#include "state/wetRows.h"
#include "table/interpolation.h"

using namespace r1234ze::internal;

namespace {

struct Point {
    double p, x;
};

// Random wet points, and each row's pressure at both saturated lines and in between: where the
// sampled rows' chords would first miss.
std::vector<Point> wetPoints() {
    std::vector<Point> out;
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 4000; ++i)
        out.push_back({Vapora::grid::pbegin * std::pow(Vapora::grid::pend / Vapora::grid::pbegin, unit(random)), unit(random)});
    for (int row = 0; row <= Vapora::grid::lastCellRow + 1; ++row) {
        const double p = Vapora::StateGrid::node(row, 0)[Vapora::StateGrid::p];
        const double pNext = row <= Vapora::grid::lastCellRow ? Vapora::StateGrid::node(row + 1, 0)[Vapora::StateGrid::p] : p;
        for (const double x : {0.0, 0.003, 0.5, 1.0}) out.push_back({std::fmin(p, Vapora::grid::pend), x});
        out.push_back({std::fmin(0.5 * (p + pNext), Vapora::grid::pend), 0.01});
    }
    return out;
}

constexpr Input kinds[] = {Input::T, Input::h, Input::s, Input::v, Input::u};

template <class E>
void everyWetStateIsAmongTheRows() {
    const std::vector<Point> points = wetPoints();
    for (const Input a : kinds)
        for (const Input b : kinds) {
            if (b <= a) continue;
            int missed = 0;
            for (const Point& point : points) {
                const typename E::Point at = E::locate(point.p, point.x);
                const Target ta{a, inputValueAt<E>(a, at)}, tb{b, inputValueAt<E>(b, at)};
                const int row = std::min(Vapora::stateRowOf(point.p), Vapora::grid::lastCellRow);
                int first, last;
                if (!wetStateRows(ta, tb, first, last) || row < first || row >= last) ++missed;
            }
            EXPECT_EQ(missed, 0) << int(a) << ", " << int(b);
        }
}

}  // namespace

TEST(WetRows, HoldEveryCubicWetState) { everyWetStateIsAmongTheRows<CubicEvaluator>(); }
TEST(WetRows, HoldEveryBilinearWetState) { everyWetStateIsAmongTheRows<BilinearEvaluator>(); }

// Values no wet state has leave no row: an enthalpy a third of the latent heat below the
// saturated liquid's at the temperature's own saturation pressure, and a temperature below the
// lowest row's saturation temperature.
TEST(WetRows, NoneWhereNoWetStateFits) {
    for (const int row : {40, 400, 860}) {
        const float* liquid = Vapora::StateGrid::node(row, 165);
        const float* vapour = Vapora::StateGrid::node(row, 215);
        const double h = liquid[Vapora::StateGrid::h] - (vapour[Vapora::StateGrid::h] - liquid[Vapora::StateGrid::h]) / 3.0;
        int first, last;
        EXPECT_FALSE(wetStateRows({Input::T, liquid[Vapora::StateGrid::Ts]}, {Input::h, h}, first, last)) << row;
    }
    int first, last;
    const double coldest = Vapora::StateGrid::node(0, 0)[Vapora::StateGrid::Ts];
    EXPECT_FALSE(wetStateRows({Input::T, coldest - 5.0}, {Input::v, 1e-3}, first, last));
}
