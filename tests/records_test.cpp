// State records at (p, x): members against the single-property operations, statuses, and the
// quoted node values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "fluid/pointProperties.h"
#include "fluid/records.h"
#include "fluid/R1234ze.h"
#include "r1234ze_status.h"

using namespace Vapora;
using namespace Vapora::fluid;

namespace {

// Records weight the node's stored single-precision x, point operations its x in hundredths:
// the quality fractions differ by the rounding of x (below 1e-5 of a cell), and the values by
// that fraction of the change across the cell.
double cellSpan(int k, double p, double x) {
    // Half a cell in x is 0.5 / xScale: at an xScale of 100, for example, the two samples lie
    // 0.005 either side of x, one cell width apart.
    const double halfCell = 0.5 / locateCell(p, x).xScale;
    // Each sample is located on its own, so near a cell's edge the two come from neighbouring
    // cells. The span is 0 where the property does not change with x, as Ts between the saturation
    // lines.
    return std::fabs(cellValue(k, p, x + halfCell) - cellValue(k, p, x - halfCell));
}

// Takes p and x from the calling scope, so variables of these names must exist there. The relative
// term keeps the tolerance above zero where the cell span vanishes: at a value of 300 it adds
// 3e-10. The point argument is evaluated more than once.
#define EXPECT_RECORD_MEMBER(record, k, point)                                                    \
    EXPECT_NEAR(record, point, 1e-5 * cellSpan(k, p, x) + 1e-12 * std::fabs(point)) << #record << " at " << p << ", " << x

struct Point { double p, x; };
// 10000 and 4e6 lie outside the Gen records' pressure range, so the members are also compared
// where the table is continued.
const Point points[] = {{20000.0, 0.0}, {20000.0, 0.5}, {101325.0, -0.17}, {7e5, 1.33}, {2.9e6, 0.999},
                        {3.3e6, -4.0}, {10000.0, 0.3}, {4e6, 1.2}, {50000.0, -3.7}};

}  // namespace

// Members interpolated with separately rounded weights get the macro's tolerance; those derived
// from the record's own members, or reached by the same slope operation, must be equal to the last
// bit.
TEST(Records, GenMembersEqualThePointOperations) {
    for (const Point& at : points) {
        const double p = at.p, x = at.x;
        GenValues g;
        std::int32_t status = -1;
        computeGenValues_px(p, x, g, status);
        EXPECT_RECORD_MEMBER(g.T, StateGrid::T, T_px(p, x));
        EXPECT_RECORD_MEMBER(g.Ts, StateGrid::Ts, Ts_px(p, x));
        EXPECT_RECORD_MEMBER(g.v, StateGrid::v, v_px(p, x));
        EXPECT_RECORD_MEMBER(g.h, StateGrid::h, h_px(p, x));
        EXPECT_RECORD_MEMBER(g.s, StateGrid::s, s_px(p, x));
        EXPECT_RECORD_MEMBER(g.Cp, StateGrid::Cp, Cp_px(p, x));
        EXPECT_RECORD_MEMBER(g.mu, StateGrid::mu, mu_px(p, x));
        EXPECT_RECORD_MEMBER(g.lambda, StateGrid::lambda, lambda_px(p, x));
        EXPECT_RECORD_MEMBER(g.CpCv, StateGrid::CpCv, CpCv_px(p, x));
        EXPECT_RECORD_MEMBER(g.n_is, StateGrid::n_is, n_is_px(p, x));
        EXPECT_RECORD_MEMBER(g.c, StateGrid::c, c_px(p, x));
        EXPECT_EQ(g.dTglide, 0.0);

        // The comparison runs over the size of g2, so GenValues2 has to keep its members in the
        // order and types that GenValues begins with.
        GenValues2 g2;
        computeGenValues2_px(p, x, g2, status);
        EXPECT_EQ(std::memcmp(&g2, &g, sizeof g2), 0);  // the same weights on the same floats

        GenThermalValues thermal;
        computeGenThermalValues_px(p, x, thermal, status);
        EXPECT_EQ(thermal.h, g.h);
        // Equality is exact because both sides divide the same double, v; dTsh is likewise the
        // plain difference of the record's own T and Ts.
        EXPECT_EQ(thermal.rho, 1.0 / g.v);
        EXPECT_EQ(thermal.dTsh, g.T - g.Ts);
        GenTransportValues transport;
        computeGenTransportValues_px(p, x, transport, status);
        EXPECT_EQ(transport.c, g.c);
        GenBasicSlopeValues slope;
        computeGenBasicSlopeValues_px(p, x, slope, status);
        EXPECT_RECORD_MEMBER(slope.dvdp, StateGrid::dvdp, dvdp_px(p, x));
        EXPECT_RECORD_MEMBER(slope.dhdx, StateGrid::dhdx, cellValue(StateGrid::dhdx, p, x));

        GenDxValues dx;
        computeGenDxValues_px(p, x, dx, status);
        EXPECT_EQ(dx.h, hDx_px(p, x));
        EXPECT_EQ(dx.v, cellSlopeX(StateGrid::v, p, x));
        GenBasicDpValues basicDp;
        computeGenBasicDpValues_px(p, x, basicDp, status);
        // This record reports the no-range-check code at every point, in range or not, so its
        // status says nothing about whether the state lies in the table.
        EXPECT_EQ(status, R1234ZE_NO_RANGE_CHECK);
        EXPECT_EQ(basicDp.rho, rhoDp_px(p, x));
        EXPECT_EQ(basicDp.mu, muDp_px(p, x));
    }
}

TEST(Records, GenValuesAtTheFirstRowsSaturatedLiquidAreTheStoredNode) {
    GenValues g;
    std::int32_t status = -1;
    computeGenValues_px(20000.0, 0.0, g, status);
    // Row 0 is the lowest pressure, 20000, and column 165 is x = 0. The point falls on the node,
    // so interpolation has to return the stored floats unchanged.
    const float* node = StateGrid::node(0, 165);
    EXPECT_EQ(status, R1234ZE_OK);
    EXPECT_EQ(g.T, node[StateGrid::T]);
    EXPECT_EQ(g.v, node[StateGrid::v]);
    EXPECT_EQ(g.h, node[StateGrid::h]);
    EXPECT_EQ(g.n_is, node[StateGrid::n_is]);
    // The literals tie the test to the table's contents: the comparisons with the node alone would
    // still pass if the table held other numbers.
    EXPECT_NEAR(g.T, 222.3974, 1e-4);
    EXPECT_NEAR(g.h, -13397.147, 0.05);
    EXPECT_NEAR(g.v, 0.0007261167, 1e-10);
    EXPECT_NEAR(g.c, 870.561, 1e-3);
    computeGenValues_px(20000.0, 0.5, g, status);
    EXPECT_EQ(status, R1234ZE_TWO_PHASE);
    // Between the saturation lines T must equal Ts exactly, so that a superheat taken as their
    // difference is 0 and not a rounding residue.
    EXPECT_EQ(g.T, g.Ts);
}

TEST(Records, GenStatusReportsRangeBandAndPhase) {
    struct Case { double p, x; std::int32_t status; };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Both saturation lines count as single phase: x = 0 and x = 1 give OK, 0.5 gives TWO_PHASE. A
    // pressure out of range takes precedence over the phase, as at (10000, 0.5). The quality band
    // depends on pressure: x = -1 is outside it at 20000, while -5 is inside it at 3310000.
    const Case cases[] = {
        {20000.0, 0.0, R1234ZE_OK}, {20000.0, 1.0, R1234ZE_OK}, {20000.0, 0.5, R1234ZE_TWO_PHASE},
        {10000.0, 0.5, R1234ZE_PRESSURE_OUT_OF_RANGE}, {3320000.0, 1.5, R1234ZE_PRESSURE_OUT_OF_RANGE},
        {20000.0, -1.0, R1234ZE_QUALITY_OUT_OF_BAND}, {20000.0, 1.9, R1234ZE_QUALITY_OUT_OF_BAND},
        {3310000.0, -5.0, R1234ZE_OK},
        // Not-a-number and infinite inputs are never reported as in range.
        {nan, 0.5, R1234ZE_PRESSURE_OUT_OF_RANGE}, {100000.0, nan, R1234ZE_QUALITY_OUT_OF_BAND},
        {3.3e6, std::numeric_limits<double>::infinity(), R1234ZE_QUALITY_OUT_OF_BAND},
    };
    for (const Case& c : cases) {
        GenValues g;
        // Starts at a value that no case expects, so an operation that leaves the status unwritten
        // fails.
        std::int32_t status = -1;
        computeGenValues_px(c.p, c.x, g, status);
        EXPECT_EQ(status, c.status) << c.p << ", " << c.x;
        GenBasicValues b;
        computeGenBasicValues_px(c.p, c.x, b, status);
        EXPECT_EQ(status, c.status) << c.p << ", " << c.x;
    }
    // Below and above the table the values continue the edge cells.
    GenValues below, edge;
    std::int32_t status;
    computeGenValues_px(10000.0, 1.5, below, status);
    computeGenValues_px(20000.0, 1.5, edge, status);
    EXPECT_NEAR(below.T, T_px(10000.0, 1.5), 1e-9);
    // Holding the pressure at the lowest row would give both records the same T, so the inequality
    // rules that out.
    EXPECT_NE(below.T, edge.T);
}

TEST(Records, SatValuesDependOnPressureOnly) {
    SatValues reference, other;
    std::int32_t status = -1;
    computeSatValues_px(20000.0, 0.0, reference, status);
    EXPECT_EQ(status, R1234ZE_OK);
    EXPECT_NEAR(reference.vsl, 0.0007261167, 1e-10);
    EXPECT_NEAR(reference.vsv, 0.8004978, 1e-6);
    EXPECT_NEAR(reference.hsl, -13397.147, 0.05);
    EXPECT_NEAR(reference.hsv, 199605.92, 0.05);
    EXPECT_NEAR(reference.sigma, 0.019463608, 1e-9);
    // The qualities lie on both sides of the saturation lines and end with NaN: x must reach
    // neither the values nor the status.
    for (const double x : {-1.0, 0.37, 0.98, 1.0, 2.0, std::numeric_limits<double>::quiet_NaN()}) {
        computeSatValues_px(20000.0, x, other, status);
        EXPECT_EQ(std::memcmp(&other, &reference, sizeof other), 0) << x;
        EXPECT_EQ(status, R1234ZE_OK);
    }
    // Between pend and pcPseudo: extrapolated, in range. Above pcPseudo: held, 302.
    computeSatValues_px(3.32e6, 0.5, other, status);
    // The Sat range reaches higher than the Gen range: a Gen record reports this same pressure as
    // out of range.
    EXPECT_EQ(status, R1234ZE_OK);
    EXPECT_EQ(other.hsl, hsl_px(3.32e6, 0.0));
    SatValues held, atPseudo;
    computeSatValues_px(R1234ze::pcPseudo, 0.5, atPseudo, status);
    computeSatValues_px(5e6, 0.5, held, status);
    EXPECT_EQ(status, R1234ZE_PRESSURE_OUT_OF_RANGE);
    // Bitwise equality shows that 5e6 is evaluated at pcPseudo itself and not extrapolated to a
    // nearby value.
    EXPECT_EQ(std::memcmp(&held, &atPseudo, sizeof held), 0);
    computeSatValues_px(10000.0, 0.5, other, status);
    EXPECT_EQ(status, R1234ZE_PRESSURE_OUT_OF_RANGE);
    EXPECT_NEAR(other.hsl, hsl_px(10000.0, 0.0), 1e-9);

    SatThermalValues thermal;
    computeSatThermalValues_px(20000.0, 0.4, thermal, status);
    // The reference was taken at x = 0 and this record at 0.4, which works only because x has no
    // influence. With vsl = 0.0007261167 the density is about 1377.19.
    EXPECT_EQ(thermal.rhosl, 1.0 / reference.vsl);
    SatTransportValues transport;
    computeSatTransportValues_px(20000.0, 0.4, transport, status);
    EXPECT_EQ(transport.sigma, reference.sigma);
    EXPECT_EQ(transport.csv, reference.csv);
}

TEST(Records, SatSlopesAreZeroInsideAndGuardedOutside) {
    SatDxValues dx;
    std::int32_t status = -1;
    computeSatDxValues_px(100000.0, 0.5, dx, status);
    // Walks the record as an array: its members must stay adjacent doubles with vsl first, and the
    // loop's bound has to follow their number.
    const double* members = &dx.vsl;
    for (int i = 0; i < 15; ++i) EXPECT_EQ(members[i], 0.0) << i;
    EXPECT_EQ(status, R1234ZE_OK);
    computeSatDxValues_px(10000.0, 0.5, dx, status);
    // Out of range the slope is 1e-6 instead of the 0 found inside, so the two cases can be told
    // apart by value as well as by status.
    EXPECT_EQ(dx.hsl, 1e-6);
    EXPECT_EQ(status, R1234ZE_PRESSURE_OUT_OF_RANGE);
    SatDpValues dp;
    computeSatDpValues_px(100000.0, 0.5, dp, status);
    EXPECT_EQ(dp.hsl, hslDp_px(100000.0, 0.5));
    SatBasicDxValues basic;
    // This operation has no status argument, so only its values can be compared.
    computeSatBasicDxValues_px(10000.0, 0.5, basic);
    EXPECT_EQ(basic.rhosl, rhoslDx_px(10000.0, 0.5));
}

// Within 0.02 of a saturation line, bounds included, the slopes come from the slope kernels;
// just beyond, from central differences of v and h. Both estimate the same derivative.
TEST(Records, DensityDerivativeRecordSwitchesMethodAtTheBandEdges) {
    const double p = 300000.0;
    // The first four qualities are the band edges themselves, the last four lie 0.0001 beyond
    // them, so a shifted edge or a strict comparison shows up.
    for (const double x : {-0.02, 0.02, 0.98, 1.02, -0.0201, 0.0201, 0.9799, 1.0201}) {
        GenBasicDrhoValues r;
        std::int32_t status = -1;
        computeGenBasicDrhoValues_px(p, x, r, status);
        const bool kernels = (x >= -0.02 && x <= 0.02) || (x >= 0.98 && x <= 1.02);
        // Both branches give the change of v per unit of x. The central difference spans 0.01 in
        // x, hence the factor 100: at x = 1.0201 it uses 1.0251 and 1.0151.
        const double Dv = kernels ? cellSlopeX(StateGrid::v, p, x)
                                  : 100.0 * (cellValue(StateGrid::v, p, x + 0.005) - cellValue(StateGrid::v, p, x - 0.005));
        const double Dh = kernels ? cellSlopeX(StateGrid::h, p, x)
                                  : 100.0 * (cellValue(StateGrid::h, p, x + 0.005) - cellValue(StateGrid::h, p, x - 0.005));
        // From rho = 1 / v follows drho/dh = -rho² dv/dh at constant pressure, and dv/dh is Dv /
        // Dh because the step in x cancels. The tight tolerance makes a record built by the other
        // method fail.
        EXPECT_NEAR(r.drhodh, -r.rho * r.rho * Dv / Dh, 1e-12 * std::fabs(r.drhodh)) << x;
        // The point operation need not use the same method on either side of an edge, so it is
        // held only to 2 percent.
        EXPECT_NEAR(r.drhodh, drhodh_px(p, x), 0.02 * std::fabs(r.drhodh)) << x;
    }
}

TEST(Records, ConcentrationWritesOnlyItsTwoMembers) {
    ConcentrationValues r;
    // -7 is a marker that a concentration cannot be: any element still holding it afterwards was
    // not written.
    for (double& member : r.liquid) member = -7.0;
    for (double& member : r.vapour) member = -7.0;
    computeConcentration_px(500000.0, 0.4, r);
    EXPECT_EQ(r.liquid[0], 1.0);
    EXPECT_EQ(r.vapour[0], 1.0);
    // Starts at 1 because element 0 is the one the operation fills; the bound must not exceed the
    // length of either array.
    for (int i = 1; i < 20; ++i) {
        EXPECT_EQ(r.liquid[i], -7.0);
        EXPECT_EQ(r.vapour[i], -7.0);
    }
}
