// The cubic evaluation of the table: it passes through the nodes, is continuous across cells,
// segments and band edges, stays linear in the two-phase region, has slopes that match its
// values, inverts h, and answers any input without a trap.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#if defined(__GLIBC__)
#include <fenv.h>
#endif

#include "table/cubicInterpolation.h"
#include "table/cubicRecordValues.h"

using namespace Vapora;

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr int properties[] = {StateGrid::T, StateGrid::v, StateGrid::s, StateGrid::Cp, StateGrid::mu, StateGrid::c};

// The pressure of a row by its formula, where the cubic row weights are exactly 0 and 1.
double formulaPressure(int row) { return grid::pbegin * std::exp(row / grid::rowsPerEfold); }
double columnX(int column) { return columnHundredths(column) / 100.0; }
double nodeValue(int row, int column, int k) { return StateGrid::node(row, column)[k]; }
int bandColumn(int row, int bound) { return cubic::columnOfNode(QualityBounds::row(row)[bound]); }

// The lowest node that holds a state: a lowest band node colder than Tlow holds a chord.
int lowestStateColumn(int row) {
    const int lowest = bandColumn(row, QualityBounds::lowest);
    return nodeValue(row, lowest, StateGrid::T) < grid::Tlow ? lowest + 1 : lowest;
}

}  // namespace

TEST(CubicKernel, PassesThroughEveryStateNodeOfTheBand) {
    for (int row = 0; row < tableRows; ++row) {
        const CubicRows rows = cubicRowsOf(formulaPressure(row));
        for (const int k : {TwoPhaseGrid::vsv, TwoPhaseGrid::hsl, TwoPhaseGrid::ssv, TwoPhaseGrid::musl, TwoPhaseGrid::sigma}) {
            const double node = TwoPhaseGrid::node(row, 0)[k];
            ASSERT_NEAR(cubicSatValue(rows, k), node, 1e-9 * std::abs(node)) << row << ", " << k;
        }
        for (int column = lowestStateColumn(row); column <= bandColumn(row, QualityBounds::highest); ++column) {
            const CubicStencil at = cubicStencil(formulaPressure(row), columnX(column));
            for (const int k : properties) {
                const double node = nodeValue(row, column, k);
                const double tolerance = 1e-9 * (std::abs(node) + std::abs(nodeValue(row, 215, k)));
                ASSERT_NEAR(cubicValue(at, k), node, tolerance) << row << ", " << column << ", " << k;
            }
        }
    }
}

// Just either side of a node the stencils differ (another cell, another segment at x = 0, 1 and
// -3.26, the chord cell, linear continuation beyond the band edge); both must meet the node, at
// every node of every row.
TEST(CubicKernel, IsContinuousAcrossCellsSegmentsAndBandEdges) {
    constexpr double dx = 1e-12, dlnp = 1e-12;
    for (int row = 0; row < tableRows; ++row) {
        for (int column = lowestStateColumn(row); column <= bandColumn(row, QualityBounds::highest); ++column) {
            const double p = formulaPressure(row), x = columnX(column);
            for (const int k : {StateGrid::T, StateGrid::s, StateGrid::mu}) {
                // Relative to the node, or to the vapour's value where the property passes 0.
                const double node = nodeValue(row, column, k);
                const double tolerance = 1e-7 * (std::abs(node) + std::abs(nodeValue(row, 215, k)));
                ASSERT_NEAR(cubicValue(k, p, x - dx), node, tolerance) << row << ", " << column << ", " << k;
                ASSERT_NEAR(cubicValue(k, p, x + dx), node, tolerance) << row << ", " << column << ", " << k;
                ASSERT_NEAR(cubicValue(k, p * std::exp(-dlnp), x), node, tolerance) << row << ", " << column << ", " << k;
                ASSERT_NEAR(cubicValue(k, p * std::exp(dlnp), x), node, tolerance) << row << ", " << column << ", " << k;
            }
        }
    }
}

// Inside the two-phase region T is the saturation temperature and v, h, s are the mixture values
// of the saturated ends, at any pressure between the rows.
TEST(CubicKernel, TwoPhaseIsTheMixtureOfTheSaturatedEnds) {
    for (const double p : {20000.0, 101325.0, 1e6, 2.5e6, 3.3e6}) {
        const CubicRows rows = cubicRowsOf(p);
        const double Ts = cubicValue(cubicStencilInRows(rows, 0.0), StateGrid::T);
        for (const double x : {0.013, 0.25, 0.5, 0.731, 0.999}) {
            const CubicStencil at = cubicStencilInRows(rows, x);
            EXPECT_NEAR(cubicValue(at, StateGrid::T), Ts, 1e-9 * Ts) << p << ", " << x;
            for (const int k : {StateGrid::v, StateGrid::h, StateGrid::s}) {
                const double liquid = cubicValue(cubicStencilInRows(rows, 0.0), k);
                const double vapour = cubicValue(cubicStencilInRows(rows, 1.0), k);
                const double mixture = (1.0 - x) * liquid + x * vapour;
                EXPECT_NEAR(cubicValue(at, k), mixture, 1e-6 * std::abs(vapour - liquid)) << p << ", " << x << ", " << k;
            }
        }
    }
}

// The slopes are those of the value itself: central differences agree inside cells (off the
// nodes, where the slopes jump), beyond the band and beyond the table alike.
TEST(CubicKernel, SlopesMatchTheValue) {
    struct Case { double p, x; };
    const Case cases[] = {
        {50000.0, -0.1234}, {1e6, -1.01}, {1e6, 0.4321}, {2e6, 1.37}, {3.2e6, -4.5}, {3.2e6, -3.9},
        {30000.0, -2.003}, {1e6, 2.21}, {5000.0, 0.517}, {3.5e6, 1.509}, {200000.0, -0.0123}, {200000.0, 1.0123},
    };
    constexpr double step = 1e-6;
    for (const Case& c : cases) {
        const CubicStencil at = cubicStencil(c.p, c.x);
        for (const int k : properties) {
            const CubicValue value = cubicValueAndSlopes(at, k);
            EXPECT_EQ(value.value, cubicValue(at, k));
            const double byX = (cubicValue(k, c.p, c.x + step) - cubicValue(k, c.p, c.x - step)) / (2.0 * step);
            const double byLnP = (cubicValue(k, c.p * std::exp(step), c.x) - cubicValue(k, c.p * std::exp(-step), c.x)) / (2.0 * step);
            const double scale = std::abs(value.value) * 1e-5 + 1e-6 * (std::abs(byX) + std::abs(byLnP));
            EXPECT_NEAR(value.dx, byX, scale) << c.p << ", " << c.x << ", " << k;
            EXPECT_NEAR(value.dlnp, byLnP, scale) << c.p << ", " << c.x << ", " << k;
        }
    }
}

TEST(CubicKernel, QualityOfEnthalpyInvertsTheEnthalpy) {
    // Qualities inside every row's band (-0.32 ... 1.72), and the full width at the top.
    struct Case { double p, x; };
    const Case cases[] = {
        {20000.0, -0.32}, {20000.0, -0.01}, {77777.0, 0.0}, {77777.0, 0.5}, {1e6, 1.0}, {1e6, 1.01},
        {2.9e6, 1.72}, {2.9e6, -0.3}, {3.31e6, -5.26}, {3.31e6, -3.3}, {3.31e6, 2.22},
    };
    for (const Case& c : cases) {
        const CubicRows rows = cubicRowsOf(c.p);
        const double h = cubicValue(cubicStencilInRows(rows, c.x), StateGrid::h);
        // Within the stored h's rounding (up to 0.016 J/kg) over hsv - hsl (55 kJ/kg at the top).
        EXPECT_NEAR(cubicQualityOf(rows, h), c.x, 5e-7) << c.p << ", " << c.x;
    }
}

// x of (p, h) is read off two columns chosen from a first estimate; across every column change
// it must stay continuous and increasing.
TEST(CubicKernel, QualityOfEnthalpyIsContinuousAndIncreasing) {
    for (const double p : {20000.0, 333333.0, 2.5e6, 3.3e6}) {
        const CubicRows rows = cubicRowsOf(p);
        const double hLow = cubicValue(cubicStencilInRows(rows, -5.26), StateGrid::h);
        const double hHigh = cubicValue(cubicStencilInRows(rows, 2.22), StateGrid::h);
        const int steps = 200000;
        const double step = (hHigh - hLow) / steps;
        double previous = cubicQualityOf(rows, hLow);
        for (int i = 1; i <= steps; ++i) {
            const double x = cubicQualityOf(rows, hLow + i * step);
            ASSERT_GT(x, previous) << p << ", " << i;
            ASSERT_LT(x - previous, 2.0 * 7.48 / steps) << p << ", " << i;  // twice the mean step
            previous = x;
        }
    }
}

// The estimate only picks where the walk over the columns starts, and the two estimates (from the
// saturated liquid's nodes, from the saturated rows) differ: x must be the same bits from any start,
// also at a column's own enthalpy, where the cells on both sides bracket h; there x is the column's.
TEST(CubicKernel, QualityOfEnthalpyDoesNotDependOnWhereTheWalkStarts) {
    for (const double p : {20000.0, formulaPressure(300), 333333.0, 1e6, 2.9e6, 3.31e6}) {
        const CubicRows rows = cubicRowsOf(p);
        for (int column = 0; column < StateGrid::columns; ++column) {
            const double atNode = cubic::enthalpyInColumn(rows, column);
            const double between = column + 1 < StateGrid::columns
                                       ? 0.5 * (atNode + cubic::enthalpyInColumn(rows, column + 1)) : atNode + 100.0;
            for (const double h : {atNode, std::nextafter(atNode, -infinity), std::nextafter(atNode, infinity), between}) {
                const cubic::QualityInCell expected = cubic::qualityFromEstimate(rows, h, cubic::estimatedQuality(rows, h));
                const cubic::QualityEstimate fromRows = cubic::estimatedQualityFromSaturation(rows, h);
                const int starts[] = {0, column - 1, column, column + 1, grid::lastStateCellColumn, fromRows.column};
                for (const int start : starts) {
                    const cubic::QualityEstimate from{std::clamp(start, 0, grid::lastStateCellColumn), true};
                    const cubic::QualityInCell q = cubic::qualityFromEstimate(rows, h, from);
                    ASSERT_EQ(std::bit_cast<std::uint64_t>(q.x), std::bit_cast<std::uint64_t>(expected.x))
                        << p << ", column " << column << ", start " << start << ", h " << h;
                    ASSERT_EQ(q.column, expected.column) << p << ", column " << column << ", start " << start;
                    ASSERT_EQ(std::bit_cast<std::uint64_t>(q.position), std::bit_cast<std::uint64_t>(expected.position));
                }
            }
            if (column <= grid::lastStateCellColumn) {
                const cubic::QualityInCell q = cubic::qualityFromEstimate(rows, atNode, {grid::lastStateCellColumn, true});
                EXPECT_EQ(q.column, column) << p;
                EXPECT_EQ(q.x, columnX(column)) << p;
            }
        }
    }
}

// A record reads its values in one call, two, four or eight at a time (AVX2, AVX-512 where the
// processor has them); every way must give the one-property kernels' bits, in every row and column of the band,
// between nodes and rows, beyond the band edges (continued stencils) and in chord cells, where
// each row has stencils of its own.
TEST(CubicKernel, RecordValuesAreTheOnePropertyKernelsToTheBit) {
    const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
    int compared = 0;
    for (int row = 0; row < tableRows; row += 2) {
        const double p = formulaPressure(row) * std::exp((row % 3) * 0.35 / grid::rowsPerEfold);
        const CubicRows rows = cubicRowsOf(p);
        for (int column = bandColumn(row, QualityBounds::lowest) - 1; column <= bandColumn(row, QualityBounds::highest) + 1; ++column) {
            for (const double shift : {0.0, 0.45}) {
                const int c = std::clamp(column, 0, 276);
                const double x = columnX(c) + shift * (columnX(std::min(c + 1, 276)) - columnX(c)) + (column - c) * 0.07;
                const CubicStencil at = cubicStencilInRows(rows, x);
                CubicRecordValues pairs, quads, octets;
                cubic::recordValuesInPairs(at, pairs);
                if (cubic::quadsAvailable) cubic::recordValuesInQuads(at, quads);
                if (cubic::octetsAvailable) cubic::recordValuesInOctets(at, octets);
                for (const CubicRecordValues* read : {&pairs, cubic::quadsAvailable ? &quads : &pairs,
                                                      cubic::octetsAvailable ? &octets : &pairs}) {
                    for (int k = StateGrid::T; k <= StateGrid::c; ++k)
                        ASSERT_EQ(bits(read->grid.value[k - StateGrid::T]), bits(cubicValue(at, k))) << row << ", " << x << ", " << k;
                    ASSERT_EQ(bits(read->grid.dlnp), bits(cubicValueAndSlopes(at, StateGrid::h).dlnp)) << row << ", " << x;
                    for (int k = TwoPhaseGrid::x; k <= TwoPhaseGrid::sigma; ++k)
                        ASSERT_EQ(bits(read->sat[k - TwoPhaseGrid::x]), bits(cubicSatValue(at.rows, k))) << row << ", " << k;
                }
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 50000);
}

// One property at (p, h) is located in the cell x is read in, apart from the stencil a state
// builds; both must give the same value everywhere in the band, on and between nodes and rows,
// at x = 0, 1 and -3.26 and at the band edges.
TEST(CubicKernel, OnePropertyAtEnthalpyIsTheLocatedStatesValue) {
    for (int row = 0; row < tableRows; row += 3) {
        for (const double rowShift : {0.0, 0.4}) {
            const double p = formulaPressure(row) * std::exp(rowShift / grid::rowsPerEfold);
            const CubicRows rows = cubicRowsOf(p);
            for (int column = lowestStateColumn(row); column <= bandColumn(row, QualityBounds::highest); ++column) {
                for (const double shift : {0.0, 0.3, -1e-13}) {
                    const double x = columnX(column) + shift * (columnX(std::min(column + 1, 276)) - columnX(column));
                    const double h = cubicValue(cubicStencilInRows(rows, x), StateGrid::h);
                    const CubicStencil at = cubicStencilInRows(rows, cubicQualityOf(rows, h));
                    for (const int k : properties) {
                        const double state = cubicValue(at, k);
                        const double tolerance = 1e-9 * (std::abs(state) + std::abs(nodeValue(row, 215, k)));
                        ASSERT_NEAR(cubicValueAtEnthalpy(k, p, h), state, tolerance) << row << ", " << column << ", " << shift << ", " << k;
                    }
                }
            }
        }
    }
}

// No input raises a floating-point exception or reads outside the table; non-finite inputs and
// non-positive pressures give NaN, finite ones beyond the table a finite continuation.
TEST(CubicKernel, AnyInputGivesAValueOrNaNWithoutATrap) {
#if defined(__GLIBC__)
    fenv_t saved;
    feholdexcept(&saved);
    feenableexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
#endif
    const double pressures[] = {notANumber, infinity, -infinity, -1.0, 0.0, 1e-300, 1.0, 20000.0, 1e6, 3310000.0, 1e12, 1e300};
    const double qualities[] = {notANumber, infinity, -infinity, -1e300, -100.0, -5.26, 0.0, 0.5, 1.0, 2.22, 100.0, 1e300};
    for (const double p : pressures) {
        for (const double x : qualities) {
            const CubicRows rows = cubicRowsOf(p);
            const CubicStencil at = cubicStencilInRows(rows, x);
            const bool defined = std::isfinite(p) && p > 0.0 && std::isfinite(x);
            for (const int k : properties) {
                const CubicValue value = cubicValueAndSlopes(at, k);
                EXPECT_EQ(std::isfinite(value.value), defined) << p << ", " << x << ", " << k;
                EXPECT_EQ(std::isfinite(value.dx) && std::isfinite(value.dlnp), defined) << p << ", " << x << ", " << k;
            }
            EXPECT_EQ(std::isfinite(cubicValue(StateGrid::T, p, x)), defined) << p << ", " << x;
            EXPECT_EQ(std::isfinite(cubicValueAtEnthalpy(StateGrid::T, p, x)), defined) << p << ", h " << x;
            EXPECT_EQ(std::isfinite(cubicSatValue(rows, TwoPhaseGrid::sigma)), std::isfinite(p) && p > 0.0);
            EXPECT_EQ(std::isnan(cubicQualityOf(rows, x)), !(std::isfinite(p) && p > 0.0) || std::isnan(x));
        }
    }
#if defined(__GLIBC__)
    fedisableexcept(FE_ALL_EXCEPT);
    fesetenv(&saved);
#endif
}
