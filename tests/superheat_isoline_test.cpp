// The superheat pairs' search along the superheat's isoline against the search along the other
// input's rows, over the rows where the cells leave those pairs no root (the coarse liquid next
// to the top rows): the two follow different isolines, and must find the same roots.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <type_traits>

#include "state/bilinearEvaluator.h"
#include "state/cubicEvaluator.h"
#include "state/isoline.h"
#include "state/superheatIsoline.h"
#include "table/interpolation.h"

using namespace r1234ze::internal;

namespace {

struct Point {
    double p, x;
};

// The coarse and compressed liquid of the top forty rows.
template <class Use>
void forCoarseLiquidOfTheTopRows(int count, const Use& use) {
    std::mt19937_64 random(15);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double pLow = Vapora::StateGrid::node(Vapora::grid::lastCellRow - 40, 0)[Vapora::StateGrid::p];
    for (int i = 0; i < count; ++i)
        use(Point{pLow * std::pow(Vapora::grid::pend / pLow, unit(random)), Vapora::grid::firstCoarseX + 5.0 * unit(random)});
}

template <class E>
void expectTheRowsRoots() {
    constexpr int capacity = 8, firstRow = Vapora::grid::lastCellRow - 48, lastRow = Vapora::grid::lastCellRow + 1;
    int compared = 0, solves = 0;
    forCoarseLiquidOfTheTopRows(150, [&](const Point& at) {
        const typename E::Point located = E::locate(at.p, at.x);
        if (bandSide(at.p, at.x) != 0) return;
        const Target superheat{Input::dTsh, inputAt<E>(Input::dTsh, located).value};
        for (const Input kind : {Input::h, Input::s, Input::v, Input::u}) {
            const Target other{kind, inputAt<E>(kind, located).value};
            double p1[capacity], x1[capacity], p2[capacity], x2[capacity];
            ++solves;
            const int n1 = rootsAlongSuperheat<E>(other, superheat, p1, x1, capacity, firstRow, lastRow);
            if (n1 < 0) continue;
            const int n2 = rootsAlongRows<E>(other, superheat, p2, x2, capacity, firstRow, lastRow);
            ++compared;
            ASSERT_EQ(n1, n2) << int(kind) << " at p = " << at.p << ", x = " << at.x;
            // Each root reproduces both inputs as the verification asks, and the cubic's lie within
            // a row of one of the rows' roots. The bilinear isolines of v and the superheat run so
            // nearly parallel in the coarse liquid that they cross several times within a few rows
            // (a run of roots the table's accuracy cannot tell apart), and each search closes on one.
            for (int i = 0; i < std::min(n1, capacity); ++i) {
                const typename E::Point root = E::locate(p1[i], x1[i]);
                for (const Target& t : {other, superheat})
                    EXPECT_NEAR(inputAt<E>(t.kind, root).value, t.value, 1e-9 * scaleOf(t.kind, t.value)) << int(t.kind);
                if (!std::is_same_v<E, CubicEvaluator>) continue;
                bool matched = false;
                for (int j = 0; j < std::min(n2, capacity); ++j)
                    matched = matched || (std::fabs(std::log(p1[i] / p2[j])) <= 1.0 / Vapora::grid::rowsPerEfold &&
                                          std::fabs(x1[i] - x2[j]) <= 0.05);
                EXPECT_TRUE(matched) << int(kind) << " at p = " << at.p << ", x = " << at.x << ": root " << p1[i] << ", " << x1[i];
            }
        }
    });
    // The isoline's search, not the rows', answers most of them.
    EXPECT_GE(compared, 3 * solves / 4);
}

}  // namespace

TEST(SuperheatIsoline, FindsTheRootsTheSearchAlongTheRowsFinds) {
    expectTheRowsRoots<CubicEvaluator>();
    expectTheRowsRoots<BilinearEvaluator>();
}
