// Invariants of the embedded PropertyTable over every row and column.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "table/PropertyTable.h"
#include "table/TableGrid.h"

using namespace Vapora;

namespace {

// Checks the embedded table as raw data, without the interpolation kernels: first its bytes and
// block offsets, then the coordinates in each node, then the physical relations between nodes. The
// later tests address columns by position, so they rely on the coordinates that
// NodesStoreTheirRowPressureAndColumnQuality establishes. Values that the table stores more than
// once are compared bit for bit, while relations computed from rounded floats get a tolerance.
constexpr int liquidColumn = 165;  // x = 0
constexpr int vapourColumn = 215;  // x = 1

// Dividing whole hundredths avoids the error that repeated steps of 0.02 would build up, so the
// result rounds to exactly the stored float. Column 276 gives (-326 + 548) / 100 = 2.22.
double columnX(int c) { return c < 2 ? -5.26 + c : (-326 + 2 * (c - 2)) / 100.0; }
float state(int r, int c, int k) { return StateGrid::node(r, c)[k]; }

}  // namespace

TEST(EmbeddedTable, EqualsTheCommittedFile) {
    std::ifstream file(R1234ZE_TABLE_FILE, std::ios::binary);
    ASSERT_TRUE(file) << R1234ZE_TABLE_FILE;
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // The sizes must agree before memcmp, which would otherwise read past the embedded array if
    // the file were longer.
    ASSERT_EQ(bytes.size(), propertyTableBytes);
    EXPECT_EQ(std::memcmp(bytes.data(), r1234ze_property_table, bytes.size()), 0);
    // Offsets count floats from the start of the table, so multiplying by the float size gives the
    // byte position of each block.
    EXPECT_EQ(TwoPhaseGrid::offset * sizeof(float), 17391168u);
    EXPECT_EQ(ConcentrationGrid::offset * sizeof(float), 20415264u);
    EXPECT_EQ(QualityBounds::offset * sizeof(float), 21126816u);
}

TEST(TableLayout, NodesStoreTheirRowPressureAndColumnQuality) {
    EXPECT_EQ(state(0, 0, StateGrid::p), 20000.0f);
    EXPECT_EQ(state(871, 0, StateGrid::p), 3310000.0f);
    EXPECT_EQ(state(1, 0, StateGrid::p), 20117.658f);
    EXPECT_EQ(state(500, 0, StateGrid::p), 375610.06f);
    EXPECT_EQ(state(870, 0, StateGrid::p), 3290641.5f);
    EXPECT_EQ(state(0, 2, StateGrid::x), -3.26f);
    EXPECT_EQ(state(0, 276, StateGrid::x), 2.22f);
    EXPECT_EQ(state(0, liquidColumn, StateGrid::x), 0.0f);
    EXPECT_EQ(state(0, vapourColumn, StateGrid::x), 1.0f);
    for (int r = 0; r < tableRows; ++r) {
        // Computed in double precision and rounded once; the exact comparison below fails if
        // rowsPerEfold or the order of rounding changes.
        const float rowPressure = static_cast<float>(20000.0 * std::exp(r / grid::rowsPerEfold));
        for (int c = 0; c < StateGrid::columns; ++c) {
            ASSERT_EQ(state(r, c, StateGrid::p), rowPressure) << r << "," << c;
            ASSERT_EQ(state(r, c, StateGrid::x), static_cast<float>(columnX(c))) << r << "," << c;
        }
        for (int c = 0; c < TwoPhaseGrid::columns; ++c) {
            ASSERT_EQ(TwoPhaseGrid::node(r, c)[TwoPhaseGrid::p], rowPressure);
            // These grids step by 0.02 from x = 0, so their column c has the quality of state
            // column 165 + c.
            ASSERT_EQ(TwoPhaseGrid::node(r, c)[TwoPhaseGrid::x], static_cast<float>(c * 2 / 100.0));
            ASSERT_EQ(ConcentrationGrid::node(r, c)[ConcentrationGrid::p], rowPressure);
            ASSERT_EQ(ConcentrationGrid::node(r, c)[ConcentrationGrid::x], static_cast<float>(c * 2 / 100.0));
        }
    }
}

// x is defined through enthalpy, so h = hsl + x (hsv - hsl) at every node, also outside the band.
TEST(TableLayout, EnthalpyIsLinearInQualityOnEveryRow) {
    for (int r = 0; r < tableRows; ++r) {
        const double hsl = state(r, liquidColumn, StateGrid::h);
        const double hsv = state(r, vapourColumn, StateGrid::h);
        for (int c = 0; c < StateGrid::columns; ++c) {
            const double x = columnX(c);
            const double expected = hsl + x * (hsv - hsl);
            // The terms can cancel where h is near 0, so the tolerance follows the size of the
            // terms, not of the result; 2e-7 leaves room for a few single-precision roundings.
            const double scale = std::fabs(hsl) + std::fabs(x) * (std::fabs(hsl) + std::fabs(hsv));
            ASSERT_NEAR(state(r, c, StateGrid::h), expected, 2e-7 * scale + 1e-3) << r << "," << c;
            // One slope serves the whole row, so a lookup gets the same dhdx from any column.
            ASSERT_EQ(state(r, c, StateGrid::dhdx), state(r, 0, StateGrid::dhdx));
        }
        ASSERT_NEAR(state(r, 0, StateGrid::dhdx), hsv - hsl, 2e-7 * (std::fabs(hsl) + std::fabs(hsv))) << r;
    }
}

TEST(TableLayout, TwoPhaseNodesAreAtTheSaturationTemperature) {
    for (int r = 0; r < tableRows; ++r) {
        const float ts = state(r, 0, StateGrid::Ts);
        for (int c = 0; c < StateGrid::columns; ++c) {
            ASSERT_EQ(state(r, c, StateGrid::Ts), ts) << r << "," << c;
            ASSERT_EQ(state(r, c, StateGrid::dTglide), 0.0f) << r << "," << c;
        }
        // Both saturation columns are included. Equal corners keep T constant in x when it is
        // interpolated across the two-phase region.
        for (int c = liquidColumn; c <= vapourColumn; ++c) ASSERT_EQ(state(r, c, StateGrid::T), ts) << r << "," << c;
    }
}

TEST(TableLayout, TwoPhaseGridHoldsTheStateGridSaturationNodes) {
    struct Pair { int sat, state, column; };
    // Each entry ties a saturation property to its node on the liquid (165) or vapour (215)
    // column. The two-phase grid repeats the value in all its columns, so a reader may take it
    // from any of them.
    const Pair pairs[] = {
        {TwoPhaseGrid::vsl, StateGrid::v, liquidColumn},       {TwoPhaseGrid::vsv, StateGrid::v, vapourColumn},
        {TwoPhaseGrid::hsl, StateGrid::h, liquidColumn},       {TwoPhaseGrid::hsv, StateGrid::h, vapourColumn},
        {TwoPhaseGrid::ssl, StateGrid::s, liquidColumn},       {TwoPhaseGrid::ssv, StateGrid::s, vapourColumn},
        {TwoPhaseGrid::Cpsl, StateGrid::Cp, liquidColumn},     {TwoPhaseGrid::Cpsv, StateGrid::Cp, vapourColumn},
        {TwoPhaseGrid::musl, StateGrid::mu, liquidColumn},     {TwoPhaseGrid::musv, StateGrid::mu, vapourColumn},
        {TwoPhaseGrid::lambdasl, StateGrid::lambda, liquidColumn}, {TwoPhaseGrid::lambdasv, StateGrid::lambda, vapourColumn},
        {TwoPhaseGrid::csl, StateGrid::c, liquidColumn},       {TwoPhaseGrid::csv, StateGrid::c, vapourColumn},
    };
    for (int r = 0; r < tableRows; ++r) {
        for (int c = 0; c < TwoPhaseGrid::columns; ++c) {
            for (const Pair& pair : pairs)
                ASSERT_EQ(TwoPhaseGrid::node(r, c)[pair.sat], state(r, pair.column, pair.state)) << r << "," << c;
            // sigma has no counterpart in the state grid, so it is compared with its own first
            // column.
            ASSERT_EQ(TwoPhaseGrid::node(r, c)[TwoPhaseGrid::sigma], TwoPhaseGrid::node(r, 0)[TwoPhaseGrid::sigma]);
            ASSERT_EQ(ConcentrationGrid::node(r, c)[ConcentrationGrid::cliq], 1.0f);
            ASSERT_EQ(ConcentrationGrid::node(r, c)[ConcentrationGrid::cvap], 1.0f);
        }
    }
}

// The band [lowest, highest] of every row: node coordinates, the lower bound never increasing
// with pressure, and placed by the temperatures Tlow = 168.62 K and Thigh = 420 K.
TEST(TableLayout, QualityBoundsFollowTheTemperatureLimits) {
    // Exact float comparison works because a bound must be a copy of a node coordinate; -1 reports
    // one that is not. Row 0 can stand for all rows, which share the same qualities.
    auto columnOf = [](float x) {
        for (int c = 0; c < StateGrid::columns; ++c)
            if (state(0, c, StateGrid::x) == x) return c;
        return -1;
    };
    float previousLowest = 0.0f;
    for (int r = 0; r < tableRows; ++r) {
        const float lowest = QualityBounds::row(r)[QualityBounds::lowest];
        const float highest = QualityBounds::row(r)[QualityBounds::highest];
        const int lo = columnOf(lowest), hi = columnOf(highest);
        ASSERT_GE(lo, 0) << r;
        ASSERT_GE(hi, 0) << r;
        if (r > 0) {
            ASSERT_LE(lowest, previousLowest) << r;
        }
        previousLowest = lowest;
        ASSERT_GE(highest, 1.72f) << r;
        ASSERT_LE(highest, 2.22f) << r;
        // At column 0 the table itself ends the band, and there is no colder neighbour to look at.
        if (lo > 0) {
            ASSERT_LT(state(r, lo - 1, StateGrid::T), 168.21f) << r;
        }
        // The nodes on either side of the lowest one are tested, not the node itself, so the limit
        // may fall on either side of it.
        ASSERT_GE(state(r, lo + 1, StateGrid::T), 168.62f) << r;
        // The highest node is the first one hotter than 420 K, unless the band ends at the last
        // column. On row 0 the bound 1.86 is column 258: T exceeds 420 K there but not at 1.84.
        if (highest < 2.22f) {
            ASSERT_GT(state(r, hi, StateGrid::T), 420.0f) << r;
        }
        ASSERT_LE(state(r, hi - 1, StateGrid::T), 420.0f) << r;
    }
}
