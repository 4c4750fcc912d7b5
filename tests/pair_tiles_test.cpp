// The pairs' search tiles never lose a state: for every pair of T, h, s, v, u and the superheat,
// the cell that holds a point is among the cells searched for the two inputs' bilinear values there, across
// the whole table (out-of-band columns too: the solver searches them and then rejects).
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "state/bilinearEvaluator.h"
#include "state/cubicEvaluator.h"
#include "state/pairTiles.h"
#include "state/tableAccuracy.h"
#include "table/interpolation.h"
#include "tablePoints.h"

using namespace r1234ze::internal;

namespace {

using Point = TablePoint;

// Random points, and the nodes and cell middles of a spread of rows and columns: corners and
// edges are where rounded bounds would first miss.
std::vector<Point> points() {
    std::vector<Point> out = randomTablePoints(3000, 14);
    for (int row = 0; row < cellRows; row += 29)
        for (int column = 0; column < cellColumns; column += 11) {
            const double pLow = Vapora::StateGrid::node(row, column)[Vapora::StateGrid::p];
            const double pHigh = Vapora::StateGrid::node(row + 1, column)[Vapora::StateGrid::p];
            const double xLow = Vapora::columnHundredths(column) * 0.01, xHigh = Vapora::columnHundredths(column + 1) * 0.01;
            out.push_back({pLow, xLow});
            out.push_back({0.5 * (pLow + pHigh), 0.5 * (xLow + xHigh)});
        }
    return out;
}

}  // namespace

TEST(PairTiles, TheCellOfEveryPointIsSearchedForEveryPair) {
    const Input planar[] = {Input::T, Input::h, Input::s, Input::v, Input::u, Input::dTsh};
    const std::vector<Point> all = points();
    for (int i = 0; i < 6; ++i)
        for (int j = i + 1; j < 6; ++j) {
            const PairTiles* tiles = pairTiles(planar[j], planar[i]);
            ASSERT_NE(tiles, nullptr);
            int missed = 0;
            for (const Point& point : all) {
                const BilinearEvaluator::Point at(point.p, point.x);
                const double a = inputAt<BilinearEvaluator>(tiles->first(), at).value;
                const double b = inputAt<BilinearEvaluator>(tiles->second(), at).value;
                const double slackA = 1e-9 * scaleOf(tiles->first(), a), slackB = 1e-9 * scaleOf(tiles->second(), b);
                // The values themselves, and values off them by half their slack: those count as
                // the cell's too (the superheat's 0 across the dome, asked for a rounding below it).
                for (const double off : {0.0, -0.5, 0.5}) {
                    bool found = false;
                    tiles->forEachCandidateCell(PairValues{a + off * slackA, b + off * slackB, slackA, slackB,
                                                           1e3 * slackA, 1e3 * slackB},
                                                [&](int row, int column) {
                                                    found = row == at.at.row && column == at.at.column;
                                                    return !found;
                                                });
                    if (!found && ++missed <= 3)
                        ADD_FAILURE() << "pair " << int(tiles->first()) << ", " << int(tiles->second()) << ": p " << point.p
                                      << " x " << point.x << " (cell " << at.at.row << ", " << at.at.column << ") off "
                                      << off << " not searched";
                }
            }
            EXPECT_EQ(missed, 0) << "pair " << int(tiles->first()) << ", " << int(tiles->second());
        }
}

// With slacks wider than a bin, the rows held still take in the row of every point whose values
// lie within them: the bins the slacks span, each block once.
TEST(PairTiles, TheRowsHeldWithinWideSlacksTakeInEveryPointsRow) {
    const Input planar[] = {Input::T, Input::h, Input::s, Input::v, Input::u, Input::dTsh};
    const std::vector<Point> all = points();
    for (int i = 0; i < 6; ++i)
        for (int j = i + 1; j < 6; ++j) {
            const PairTiles* tiles = pairTiles(planar[i], planar[j]);
            int missed = 0;
            for (std::size_t n = 0; n < all.size(); n += 3) {
                const BilinearEvaluator::Point at(all[n].p, all[n].x);
                const double a = inputAt<BilinearEvaluator>(tiles->first(), at).value;
                const double b = inputAt<BilinearEvaluator>(tiles->second(), at).value;
                const double slackA = 1e-2 * scaleOf(tiles->first(), a), slackB = 1e-2 * scaleOf(tiles->second(), b);
                int first, last;
                // Values off the point's by most of the slacks, either way.
                const bool held = tiles->rowsHolding(PairValues{a + 0.9 * slackA, b - 0.9 * slackB, slackA, slackB, slackA, slackB},
                                                     first, last);
                if (!(held && at.at.row >= first && at.at.row <= last) && ++missed <= 3)
                    ADD_FAILURE() << "pair " << int(tiles->first()) << ", " << int(tiles->second()) << ": row " << at.at.row
                                  << " outside " << first << " ... " << last;
            }
            EXPECT_EQ(missed, 0) << "pair " << int(tiles->first()) << ", " << int(tiles->second());
        }
}

// The superheat pairs' rows to search, where their cells left no root, come from the tiles of the
// bilinear interpolant; the cubic evaluator's roots must lie in them too. For the cubic values
// of the two inputs at random points across the table, with the coarse liquid next to the top
// rows sampled densely, the rows held within the window's slacks take in the point's row. States
// colder than Tlow are left out: the solver rejects them, and the cubic extrapolation there runs
// far from the bilinear one.
TEST(PairTiles, TheSuperheatWindowTakesInTheRowOfEveryCubicState) {
    std::vector<Point> all = points();
    std::mt19937_64 random(1414);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double pTop = Vapora::StateGrid::node(cellRows - 40, 0)[Vapora::StateGrid::p];
    for (int i = 0; i < 3000; ++i)
        all.push_back({pTop * std::pow(Vapora::grid::pend / pTop, unit(random)),
                       Vapora::grid::firstCoarseX + (0.0 - Vapora::grid::firstCoarseX) * unit(random)});
    // The top cell row's nodes and middles in every column: the edge of the table's image.
    const double pLast = Vapora::StateGrid::node(cellRows - 1, 0)[Vapora::StateGrid::p];
    for (int column = 0; column < cellColumns; ++column) {
        const double xLow = Vapora::columnHundredths(column) * 0.01, xHigh = Vapora::columnHundredths(column + 1) * 0.01;
        all.push_back({pLast, xLow});
        all.push_back({std::sqrt(pLast * Vapora::grid::pend), 0.5 * (xLow + xHigh)});
        all.push_back({Vapora::grid::pend * (1.0 - 1e-12), xHigh});
    }
    for (const Input other : {Input::h, Input::s, Input::v, Input::u, Input::T}) {
        const PairTiles* tiles = pairTiles(other, Input::dTsh);
        ASSERT_NE(tiles, nullptr);
        int missed = 0;
        for (const Point& point : all) {
            const int row = BilinearEvaluator::Point(point.p, point.x).at.row;
            const CubicEvaluator::Point at(point.p, point.x);
            if (!(inputValueAt<CubicEvaluator>(Input::T, at) >= Vapora::grid::Tlow)) continue;
            const double a = inputValueAt<CubicEvaluator>(tiles->first(), at);
            const double b = inputValueAt<CubicEvaluator>(tiles->second(), at);
            const double slackA = superheatWindowSlack(tiles->first(), a), slackB = superheatWindowSlack(tiles->second(), b);
            int first, last;
            const bool held = tiles->rowsHolding(PairValues{a, b, slackA, slackB, slackA, slackB}, first, last);
            if (!(held && row >= first && row <= last) && ++missed <= 3)
                ADD_FAILURE() << "pair " << int(tiles->first()) << ", " << int(tiles->second()) << ": p " << point.p << " x "
                              << point.x << " row " << row << (held ? " outside rows held" : ", no rows held");
        }
        EXPECT_EQ(missed, 0) << "pair " << int(tiles->first()) << ", " << int(tiles->second()) << " of " << all.size();
    }
}
