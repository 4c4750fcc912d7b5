// Grid location, bilinear interpolation, range checks and slope kernels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <limits>
#include <vector>

#include "r1234ze_status.h"
#include "table/interpolation.h"
#include "table/rangeChecks.h"
#include "table/slopes.h"

using namespace Vapora;

namespace {

// Checks the table's kernels against the stored nodes and against each other, from finding a cell
// to taking slopes in it. A point (p, x) goes through locateCell to a row, a column and a quality
// scale; loadCell fetches the corners, and rowFraction and qualityFraction place the point between
// them. The same row and column are what clampToTable and checkCell judge. The tests share no
// mutable state, so they can run in any order, and they read expected values straight from the
// embedded grids where a node exists for them.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

float node(int r, int c, int k) { return StateGrid::node(r, c)[k]; }
// 0 on the cell's lower row and 1 on its upper one.
double t(double p, double x) { return rowFraction(loadCell(StateGrid::T, p, x), p); }
// The cell's own xScale has to be used because the column width changes at x = -3.26: it is 1 /
// 0.02 = 50 in the fine columns and 1 in the two coarse ones.
double u(double p, double x) {
    const CellLocation at = locateCell(p, x);
    return qualityFraction(loadCell(StateGrid::T, at), at.xScale, x);
}

}  // namespace

TEST(LocateCell, RowsAndColumnsOfTheListedCoordinates) {
    struct Case { double p, x; int row, column; double xScale; };
    // Fine columns start at index 2, so x = 0.5 gives 2 + (0.5 + 3.26) / 0.02 = 190. Row 870 is
    // the last that can be a lower corner, so 3310000 and 5e6 Pa both give 870, and 1000 Pa is
    // held at row 0. Qualities past the ends stay in columns 0 and 275 in the same way.
    const Case cases[] = {
        {101325.0, 0.0, 276, 165, 50.0}, {1e6, 0.0, 666, 165, 50.0}, {20000.0, 0.0, 0, 165, 50.0},
        {3310000.0, 0.0, 870, 165, 50.0}, {5e6, 0.0, 870, 165, 50.0}, {1000.0, 0.0, 0, 165, 50.0},
        {20000.0, 0.5, 0, 190, 50.0}, {20000.0, 0.51, 0, 190, 50.0}, {20000.0, -4.0, 0, 1, 1.0},
        {20000.0, -3.26, 0, 2, 50.0}, {20000.0, -3.2600001, 0, 1, 1.0}, {20000.0, -5.26, 0, 0, 1.0},
        {20000.0, -7.0, 0, 0, 1.0}, {20000.0, 2.2, 0, 275, 50.0}, {20000.0, 2.22, 0, 275, 50.0},
        {20000.0, 9.0, 0, 275, 50.0}, {20000.0, -2.24, 0, 52, 50.0}, {20000.0, 2.19, 0, 274, 50.0},
        // Just above row 252's pressure, stored and formula alike, where glibc's log and
        // MinGW's round to opposite sides of 252.
        {87695.728580482799, 0.0, 252, 165, 50.0},
    };
    for (const Case& c : cases) {
        const CellLocation at = locateCell(c.p, c.x);
        EXPECT_EQ(at.row, c.row) << c.p << ", " << c.x;
        EXPECT_EQ(at.column, c.column) << c.p << ", " << c.x;
        EXPECT_EQ(at.xScale, c.xScale) << c.p << ", " << c.x;
    }
    EXPECT_EQ(t(20000.0, 0.0), 0.0);
    EXPECT_NEAR(t(3310000.0, 0.0), 1.0, 1e-12);
    EXPECT_NEAR(u(20000.0, 0.51), 0.5, 1e-12);
    // -2.24 is the coordinate of column 53, yet the cell listed for it is 52. With the fraction at
    // 1 that cell yields the same node, so the interpolated value does not depend on which side is
    // chosen.
    EXPECT_NEAR(u(20000.0, -2.24), 1.0, 1e-12);
    // xLow is in hundredths: a point just below -3.26 falls in coarse column 1, which starts at
    // -4.26.
    EXPECT_EQ(loadCell(StateGrid::T, 20000.0, -3.2600001).xLow, -426.0);
}

// Near every row boundary, stored and formula pressure alike, the row found is the one whose
// stored pressures bracket p, whichever way the logarithm rounds there.
TEST(LocateCell, RowIsTheOneWhoseStoredPressuresBracketThePressure) {
    const auto storedPressure = [](int r) { return static_cast<double>(StateGrid::node(r, 0)[StateGrid::p]); };
    std::vector<double> stored;
    for (int r = 0; r < tableRows; ++r) stored.push_back(storedPressure(r));
    const auto bracketingRow = [&](double p) {
        // upper_bound finds the first row above p, so one less is the last row at or below it; a
        // pressure equal to a stored one belongs to that row.
        return static_cast<int>(std::upper_bound(stored.begin(), stored.end(), p) - stored.begin()) - 1;
    };
    int checked = 0;
    for (int r = 0; r < tableRows; ++r) {
        // The stored pressure is the formula's value rounded to single precision, so the two
        // boundaries of a row can lie many doubles apart and each needs its own neighbourhood.
        for (const double boundary : {storedPressure(r), 20000.0 * std::exp(r / grid::rowsPerEfold)}) {
            double p = boundary;
            for (int i = 0; i < 3; ++i) p = std::nextafter(p, 0.0);
            // Starts three doubles below the boundary and visits seven neighbours. p advances in
            // the loop header, so the skip below still moves on.
            for (int i = -3; i <= 3; ++i, p = std::nextafter(p, 1e300)) {
                // Outside [pbegin, pend) the bracketing row would be -1 or 871, neither of which
                // is the lower row of a cell.
                if (p < grid::pbegin || p >= grid::pend) continue;
                ++checked;
                ASSERT_EQ(stateRowOf(p), bracketingRow(p)) << std::setprecision(17) << p;
                // The two-phase row is taken as 870 as soon as p * rowRatio reaches pend, even if
                // the stored pressures would still put p in row 869.
                const int twoPhaseRow = p * grid::rowRatio < grid::pend ? bracketingRow(p) : 870;
                ASSERT_EQ(twoPhaseRowOf(p), twoPhaseRow) << std::setprecision(17) << p;
            }
        }
    }
    // 872 rows with two boundaries of seven neighbours make 12208 candidates, less the few cut off
    // at the table's two ends; a loop that skipped more would fail here.
    EXPECT_GT(checked, 12000);
}

// The indices must stay in range even for NaN, since they address table memory; the NaN has to
// survive through the fractions instead and come out in the value. The pair (20000, 0.3) is the
// finite control.
TEST(LocateCell, NotANumberLocatesACellInsideTheTable) {
    for (const double p : {notANumber, 20000.0}) {
        for (const double x : {notANumber, 0.3}) {
            const CellLocation at = locateCell(p, x);
            EXPECT_GE(at.row, 0);
            EXPECT_LE(at.row, 870);
            EXPECT_GE(at.column, 0);
            EXPECT_LE(at.column, 275);
            if (std::isnan(p) || std::isnan(x)) {
                EXPECT_TRUE(std::isnan(cellValue(StateGrid::T, p, x)));
            }
        }
    }
    EXPECT_TRUE(std::isnan(satValue(TwoPhaseGrid::hsl, notANumber)));
}

// The lower column coordinate of a cell is the stored x of its node in whole hundredths: the
// magnitude times 100 in single precision, plus 0.5, truncated, with the sign of x.
TEST(ColumnHundredths, AreTheStoredQualitiesInWholeHundredths) {
    for (int c = 0; c < StateGrid::columns; ++c) {
        const float stored = node(0, c, StateGrid::x);
        // The added half turns truncation into rounding to nearest: 3.26 * 100 + 0.5 is about
        // 326.5 and gives 326, even if the single-precision product falls slightly short of 326.
        const int magnitude = static_cast<int>(std::fabs(stored) * 100.0f + 0.5f);
        const double expected = stored == 0.0f ? 0.0 : (stored < 0.0f ? -magnitude : magnitude);
        EXPECT_EQ(columnHundredths(c), expected) << c;
    }
    EXPECT_EQ(columnHundredths(0), -526.0);
    EXPECT_EQ(columnHundredths(2), -326.0);
    EXPECT_EQ(columnHundredths(165), 0.0);
    EXPECT_EQ(columnHundredths(276), 222.0);
}

TEST(CellValue, ReturnsNodeValuesAtNodeCoordinates) {
    const int rows[] = {0, 1, 276, 500, 869};
    for (const int r : rows) {
        const double p = node(r, 0, StateGrid::p);
        for (int c = 0; c < StateGrid::columns; c += 7) {
            // The coordinate is rebuilt in double precision from whole hundredths. The stored
            // float is off by up to about 1e-7, which would move the point off the node by more
            // than the 1e-12 tolerance allows.
            const double x = c < 2 ? -5.26 + c : (-326 + 2 * (c - 2)) / 100.0;
            for (const int k : {StateGrid::T, StateGrid::v, StateGrid::h, StateGrid::s, StateGrid::Cp}) {
                const double stored = node(r, c, k);
                EXPECT_NEAR(cellValue(k, p, x), stored, 1e-12 * std::fabs(stored) + 1e-300) << r << "," << c << "," << k;
            }
        }
    }
    // The top row is only ever an upper corner, reached with t = 1.
    EXPECT_NEAR(cellValue(StateGrid::T, 3310000.0, 0.0), node(871, 165, StateGrid::T), 1e-9);
}

// Outside the table a value is the linear continuation of the edge cell, not the edge value.
TEST(CellValue, ExtrapolatesLinearlyBeyondAllFourEdges) {
    // The reference line goes through two values at the edge cell's nodes, so it does not depend
    // on how the kernel extrapolates. At x = 3.0 the point lies (3.0 - 2.2) / 0.02 = 40 column
    // widths from the cell's lower node.
    const auto linearIn = [](auto f, double a, double b, double c) {
        // f(c) on the line through (a, f(a)), (b, f(b))
        return f(a) + (f(b) - f(a)) / (b - a) * (c - a);
    };
    const double p0 = node(0, 0, StateGrid::p), p1 = node(1, 0, StateGrid::p);
    const double p870 = node(870, 0, StateGrid::p), p871 = node(871, 0, StateGrid::p);
    const auto alongP = [](double x) { return [x](double p) { return cellValue(StateGrid::h, p, x); }; };
    const auto alongX = [](double p) { return [p](double x) { return cellValue(StateGrid::T, p, x); }; };
    EXPECT_NEAR(cellValue(StateGrid::h, 10000.0, 1.5), linearIn(alongP(1.5), p0, p1, 10000.0), 1e-6);
    EXPECT_NEAR(cellValue(StateGrid::h, 4e6, 1.5), linearIn(alongP(1.5), p870, p871, 4e6), 1e-6);
    EXPECT_NEAR(cellValue(StateGrid::T, 50000.0, -6.0), linearIn(alongX(50000.0), -5.26, -4.26, -6.0), 1e-9);
    EXPECT_NEAR(cellValue(StateGrid::T, 50000.0, 3.0), linearIn(alongX(50000.0), 2.2, 2.22, 3.0), 1e-9);
    // Rules out a kernel that holds the value at the last column.
    EXPECT_NE(cellValue(StateGrid::T, 50000.0, 3.0), cellValue(StateGrid::T, 50000.0, 2.22));
}

TEST(SatValue, IsHeldAtPcPseudoAndLinearInPressureBelowIt) {
    for (const int k : {TwoPhaseGrid::vsl, TwoPhaseGrid::hsv, TwoPhaseGrid::sigma}) {
        EXPECT_EQ(satValue(k, 4e6), satValue(k, grid::pcPseudo));
        EXPECT_EQ(satValue(k, 1e300), satValue(k, grid::pcPseudo));
        // At row 0's pressure the row fraction is 0, so the stored float must come back exactly.
        EXPECT_EQ(satValue(k, 20000.0), TwoPhaseGrid::node(0, 0)[k]);
        // All three pressures lie above the last row, 3310000 Pa, and still below the hold: the
        // first gap is 8000 Pa and the second 10000 Pa, hence the divisors.
        const double a = satValue(k, 3.312e6), b = satValue(k, 3.32e6), c = satValue(k, 3.33e6);
        EXPECT_NEAR((b - a) / 8000.0, (c - b) / 10000.0, 1e-9 * std::fabs(a));  // one line from rows 870, 871
    }
}

TEST(ClampToTable, MovesThePressureFirstThenTheQuality) {
    struct Case { double p, x; std::int32_t status; double pAfter, xAfter; };
    // A pressure out of range is reported alone and leaves x as it was, even at -9. The two-phase
    // status covers the open interval, so x = 0 and x = 1 are OK, and the limits of pressure and
    // band count as inside.
    const Case cases[] = {
        {10000.0, -9.0, R1234ZE_PRESSURE_OUT_OF_RANGE, 20000.0, -9.0},
        {4e6, 0.5, R1234ZE_PRESSURE_OUT_OF_RANGE, 3310000.0, 0.5},
        {20000.0, -1.0, R1234ZE_QUALITY_OUT_OF_BAND, 20000.0, -0.32},
        {20000.0, 2.0, R1234ZE_QUALITY_OUT_OF_BAND, 20000.0, 1.86},
        {20000.0, 0.5, R1234ZE_TWO_PHASE, 20000.0, 0.5},
        {20000.0, 0.0, R1234ZE_OK, 20000.0, 0.0},
        {20000.0, 1.0, R1234ZE_OK, 20000.0, 1.0},
        {20000.0, 1.86, R1234ZE_OK, 20000.0, 1.86},
        {3310000.0, 0.5, R1234ZE_TWO_PHASE, 3310000.0, 0.5},
        {3310000.0, -5.0, R1234ZE_OK, 3310000.0, -5.0},
        {3310000.0, 2.5, R1234ZE_QUALITY_OUT_OF_BAND, 3310000.0, 2.22},
    };
    for (const Case& c : cases) {
        double p = c.p, x = c.x;
        // The cell is located before the clamp changes p and x, which it takes by reference.
        const CellLocation at = locateCell(p, x);
        EXPECT_EQ(clampToTable(p, x, at.row, at.column), c.status) << c.p << ", " << c.x;
        EXPECT_EQ(p, c.pAfter);
        // The band limits are stored in single precision, so -0.32 comes back only approximately;
        // the pressure limits are whole numbers that a float holds exactly.
        EXPECT_NEAR(x, c.xAfter, 1e-6) << c.p << ", " << c.x;
    }
    double p = notANumber, x = 0.5;
    EXPECT_EQ(clampToTable(p, x, 0, 190), R1234ZE_TWO_PHASE);  // NaN is neither moved nor reported
    EXPECT_TRUE(std::isnan(p));
}

// checkCell looks at the cell's columns: at 1.86 on row 0 the cell reaches 1.88 and row 1's band.
TEST(CheckCell, JudgesTheLocatedCell) {
    struct Case { double p, x; std::int32_t status; };
    const Case cases[] = {
        {10000.0, 0.0, R1234ZE_PRESSURE_OUT_OF_RANGE}, {3320000.0, 0.0, R1234ZE_PRESSURE_OUT_OF_RANGE},
        {20000.0, 0.0, R1234ZE_OK}, {20000.0, 0.5, R1234ZE_TWO_PHASE}, {20000.0, 1.0, R1234ZE_OK},
        {20000.0, -1.0, R1234ZE_QUALITY_OUT_OF_BAND}, {20000.0, 1.86, R1234ZE_QUALITY_OUT_OF_BAND},
        {3310000.0, -5.26, R1234ZE_OK},
    };
    for (const Case& c : cases) {
        const CellLocation at = locateCell(c.p, c.x);
        EXPECT_EQ(checkCell(c.p, c.x, at.row, at.column), c.status) << c.p << ", " << c.x;
    }
    // The same point passes clampToTable, which compares x itself with the band, so the two checks
    // differ at the band's upper edge.
    double p = 20000.0, x = 1.86;
    const CellLocation at = locateCell(p, x);
    EXPECT_EQ(clampToTable(p, x, at.row, at.column), R1234ZE_OK);
}

// h is linear in x on every row, so its x-slope is the stored dhdx = hsv - hsl, within the
// single-precision rounding of the two node enthalpies it differences (50 nodes per unit of x).
TEST(CellSlopeX, OfEnthalpyEqualsTheInterpolatedLatentHeat) {
    // The sweep stays in the fine columns, for which the factor 50 below holds, but leaves the
    // band at low pressures. The equality holds there too, because h has the same slope at the
    // band's edge.
    for (double p = 20000.0; p < 3.3e6; p *= 1.37) {
        for (double x = -2.5; x < 2.2; x += 0.137) {
            // 6e-8 is half a unit in the last place of a float, relative to its value. With h =
            // 300000 and dhdx = 150000 the allowance is 2 * 50 * 6e-8 * 450000 = 2.7.
            const double rounding = 2 * 50 * 6e-8 * (std::fabs(cellValue(StateGrid::h, p, x)) + cellValue(StateGrid::dhdx, p, x));
            EXPECT_NEAR(cellSlopeX(StateGrid::h, p, x), cellValue(StateGrid::dhdx, p, x), rounding)
                << p << ", " << x;
        }
    }
}

TEST(CellSlopes, InsideTheTableAreTheInterpolantsDerivatives) {
    // x is midway between the columns at 1.30 and 1.32, and 1 Pa is small against a row of some
    // 1500 Pa. The interpolant is linear in each coordinate within a cell, so the central
    // differences are exact but for rounding.
    const double p = 250000.0, x = 1.31, dx = 1e-4, dp = 1.0;  // inside one cell
    EXPECT_NEAR(cellSlopeX(StateGrid::T, p, x), (cellValue(StateGrid::T, p, x + dx) - cellValue(StateGrid::T, p, x - dx)) / (2 * dx), 1e-5);
    EXPECT_NEAR(cellSlopeP(StateGrid::T, p, x), (cellValue(StateGrid::T, p + dp, x) - cellValue(StateGrid::T, p - dp, x)) / (2 * dp), 1e-9);
}

// Outside the table a slope keeps the sign of the slope at the clamped point and at least a
// thousandth of its size.
TEST(CellSlopes, OutsideTheTableAreGuardedByTheEdgeSlope) {
    struct Case { double p, x, pEdge, xEdge; };
    // The last two cases are inside the table's columns but outside row 0's band of -0.32 to 1.86,
    // which counts as outside here. The edge points are all single-phase: in the two-phase region
    // T has no x-slope to compare with.
    const Case cases[] = {{1000.0, 1.3, 20000.0, 1.3}, {6e6, 1.3, 3310000.0, 1.3}, {20000.0, -4.0, 20000.0, -0.32},
                          {20000.0, 2.1, 20000.0, 1.86}};
    for (const Case& c : cases) {
        for (const int k : {StateGrid::T, StateGrid::v, StateGrid::s, StateGrid::c}) {
            for (const bool alongX : {true, false}) {
                const double slope = alongX ? cellSlopeX(k, c.p, c.x) : cellSlopeP(k, c.p, c.x);
                const double edge = alongX ? cellSlopeX(k, c.pEdge, c.xEdge) : cellSlopeP(k, c.pEdge, c.xEdge);
                // A zero edge slope has no sign, and the product below could not be positive.
                ASSERT_NE(edge, 0.0);
                EXPECT_GT(slope * edge, 0.0) << c.p << ", " << c.x << ", " << k;
                EXPECT_GE(std::fabs(slope), 0.001 * std::fabs(edge) * (1 - 1e-9)) << c.p << ", " << c.x << ", " << k;
            }
        }
    }
}

TEST(SatSlopes, XSlopeIsZeroInsideAndOneMillionthOutside) {
    // Saturation properties depend on pressure alone, so x matters here just for deciding whether
    // the point is inside the band.
    EXPECT_EQ(satSlopeX(TwoPhaseGrid::hsl, 100000.0, 0.5), 0.0);
    EXPECT_EQ(satSlopeX(TwoPhaseGrid::hsl, 100000.0, -0.1), 0.0);
    EXPECT_EQ(satSlopeX(TwoPhaseGrid::hsl, 10000.0, 0.5), 1e-6);
    EXPECT_EQ(satSlopeX(TwoPhaseGrid::hsl, 4e6, 0.5), 1e-6);
    EXPECT_EQ(satSlopeX(TwoPhaseGrid::hsl, 100000.0, 2.1), 1e-6);
    // Above the table the p-slope is the slope between rows 870 and 871.
    const GridCell top = loadSatRow(TwoPhaseGrid::hsl, 3.3e6);
    // 3.3e6 Pa lies between rows 870 and 871, so its corners give the last cell's slope. At 4e6 Pa
    // satValue is held constant, yet satSlopeP still returns this slope.
    EXPECT_DOUBLE_EQ(satSlopeP(TwoPhaseGrid::hsl, 4e6, 0.5), (top.cornerHL - top.cornerLL) / (top.pHigh - top.pLow));
    // Row 392 contains all three pressures, so the difference does not straddle a kink between
    // rows.
    EXPECT_NEAR(satSlopeP(TwoPhaseGrid::hsl, 200000.0, 0.5),
                (satValue(TwoPhaseGrid::hsl, 200001.0) - satValue(TwoPhaseGrid::hsl, 199999.0)) / 2.0, 1e-6);
}
