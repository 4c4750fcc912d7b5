// The blocks of rows where a state of two inputs can lie hold every state of both evaluators: for
// every pair of T, h, s, v and u, the block of a point's row is among them for the inputs' values
// there, and for values off them by half the verification's tolerance, across the whole table.
// The cubic overshoots its nodes, most in the middle of a cell: the points include the middles and
// thirds of a spread of cells. (Without the widening, from the nodes' ranges alone, thousands of
// them are missed.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "state/bilinearEvaluator.h"
#include "state/cubicEvaluator.h"
#include "state/rowBlocks.h"
#include "state/searchTiles.h"
#include "table/interpolation.h"
#include "tablePoints.h"

using namespace r1234ze::internal;

namespace {

using Point = TablePoint;

// Random points, and the middles and thirds of a spread of cells, at the rows' own spacing in ln p.
std::vector<Point> points() {
    std::vector<Point> out = randomTablePoints(1500, 21);
    for (int row = 0; row < cellRows; row += 23)
        for (int column = 0; column < cellColumns; column += 5)
            for (const double f : {1.0 / 3.0, 0.5}) {
                const double p = std::exp(Vapora::grid::lnPbegin + (row + f) / Vapora::grid::rowsPerEfold);
                const double xLow = Vapora::columnHundredths(column) * 0.01, xHigh = Vapora::columnHundredths(column + 1) * 0.01;
                out.push_back({p, xLow + f * (xHigh - xLow)});
            }
    return out;
}

constexpr Input kinds[] = {Input::T, Input::h, Input::s, Input::v, Input::u};

template <class E>
void everyPointsBlockIsHeld() {
    const std::vector<Point> all = points();
    for (const Input a : kinds)
        for (const Input b : kinds) {
            if (b <= a) continue;
            int missed = 0;
            for (std::size_t i = 0; i < all.size(); ++i) {
                const typename E::Point at = E::locate(all[i].p, all[i].x);
                const double va = inputValueAt<E>(a, at), vb = inputValueAt<E>(b, at);
                const int row = std::clamp(static_cast<int>(Vapora::rowPosition(all[i].p)), 0, cellRows - 1);
                // The values themselves, or off them by half the tolerance either way, in either order.
                const double off = 0.5 * (double(i % 3) - 1.0);
                const Target ta{a, va + off * 1e-9 * scaleOf(a, va)}, tb{b, vb - off * 1e-9 * scaleOf(b, vb)};
                RowBlocks blocks;
                const bool held = i % 2 == 0 ? rowBlocksHolding<E>(ta, tb, 0, cellRows, blocks) : rowBlocksHolding<E>(tb, ta, 0, cellRows, blocks);
                if (!(held && blocks.holds(row / RowBlocks::height)) && ++missed <= 3)
                    ADD_FAILURE() << int(a) << ", " << int(b) << ": p " << all[i].p << " x " << all[i].x << " off " << off;
            }
            EXPECT_EQ(missed, 0) << int(a) << ", " << int(b);
        }
}

}  // namespace

TEST(RowBlocks, HoldEveryCubicState) { everyPointsBlockIsHeld<CubicEvaluator>(); }

TEST(RowBlocks, HoldEveryBilinearState) { everyPointsBlockIsHeld<BilinearEvaluator>(); }

// Values that no cell holds leave no block: a temperature and an enthalpy of different phases.
TEST(RowBlocks, HoldNothingWhereNoCellCan) {
    RowBlocks blocks;
    ASSERT_TRUE(rowBlocksHolding<CubicEvaluator>(Target{Input::T, 180.0}, Target{Input::h, 4.5e5}, 0, cellRows, blocks));
    EXPECT_FALSE(blocks.any());
}
