// Point properties at (p, x) and (p, h): invariants over a sweep of the table.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fluid/pointProperties.h"
#include "fluid/pressureEnthalpy.h"
#include "fluid/R1234ze.h"

using namespace Vapora;
using namespace Vapora::fluid;

namespace {

// Pressures across the table: on rows, between rows, at both ends.
std::vector<double> sweepPressures() {
    std::vector<double> p;
    for (double q = 20000.0; q < 3310000.0; q *= 1.0713) p.push_back(q);
    p.push_back(3310000.0);
    return p;
}

double relative(double a, double b) { return std::fabs(a - b) / std::fabs(b); }

}  // namespace

TEST(PointProperties, TemperatureIsTheSaturationTemperatureOnTheDome) {
    for (const double p : sweepPressures()) {
        for (double x = 0.0; x <= 1.0; x += 0.0625) {
            EXPECT_EQ(T_px(p, x), Ts_px(p, x)) << p << ", " << x;
            EXPECT_EQ(dTsh_px(p, x), 0.0);
        }
        for (const double x : {-0.01, -0.1, -0.3}) EXPECT_LT(dTsh_px(p, x), 0.0) << p << ", " << x;
        for (const double x : {1.01, 1.5}) EXPECT_GT(dTsh_px(p, x), 0.0) << p << ", " << x;
        EXPECT_EQ(dTglide_p(p), 0.0);
        EXPECT_EQ(cliq_px(p, 0.3), 1.0);
    }
}

TEST(PointProperties, SaturationLinesMeetTheSaturatedPhases) {
    for (const double p : sweepPressures()) {
        const double hsl = hsl_px(p, 0.0), hsv = hsv_px(p, 1.0);
        EXPECT_LT(relative(h_px(p, 0.0), hsl), 1e-6 * (1.0 + 3e5 / std::fabs(hsl))) << p;
        EXPECT_LT(relative(h_px(p, 1.0), hsv), 1e-6) << p;
        EXPECT_LT(relative(rho_px(p, 0.0), rhosl_px(p, 0.0)), 1e-6) << p;
        EXPECT_LT(relative(rho_px(p, 1.0), rhosv_px(p, 1.0)), 1e-6) << p;
        EXPECT_LT(relative(c_px(p, 1.0), csv_px(p, 1.0)), 1e-6) << p;
        // The x argument of a saturation property has no effect.
        EXPECT_EQ(hsl_px(p, -3.0), hsl);
        EXPECT_EQ(sigma_px(p, 2.0), sigma_px(p, 0.0));
    }
}

TEST(PointProperties, SaturationPropertiesAreHeldAtPcPseudo) {
    for (const double p : {3.4e6, 5e6, 1e300}) {
        EXPECT_EQ(hsl_px(p, 0.0), hsl_px(R1234ze::pcPseudo, 0.0));
        EXPECT_EQ(rhosv_px(p, 1.0), rhosv_px(R1234ze::pcPseudo, 1.0));
        EXPECT_EQ(sigma_px(p, 0.0), sigma_px(R1234ze::pcPseudo, 0.0));
    }
    // Between pend and pcPseudo they continue the line through rows 870 and 871.
    EXPECT_NE(hsl_px(3.32e6, 0.0), hsl_px(3310000.0, 0.0));
}

TEST(PointProperties, CombinedPropertiesAreFormulasOfTheColumns) {
    const double p = 500000.0;
    for (const double x : {-0.5, 0.3, 1.4}) {
        EXPECT_DOUBLE_EQ(rho_px(p, x), 1.0 / v_px(p, x));
        EXPECT_DOUBLE_EQ(nu_px(p, x), mu_px(p, x) / rho_px(p, x));
        EXPECT_DOUBLE_EQ(Pr_px(p, x), mu_px(p, x) * Cp_px(p, x) / lambda_px(p, x));
        EXPECT_DOUBLE_EQ(rhoDx_px(p, x), -cellSlopeX(StateGrid::v, p, x) / v_px(p, x) / v_px(p, x));
    }
}

TEST(PointProperties, SaturationSlopesReactOnlyToTheTableEdges) {
    EXPECT_EQ(hslDx_px(100000.0, 0.5), 0.0);
    EXPECT_EQ(rhoslDx_px(100000.0, 0.5), 0.0);
    const double vsl = 1.0 / rhosl_px(10000.0, 0.0);
    EXPECT_DOUBLE_EQ(rhoslDx_px(10000.0, 0.5), -1e-6 / vsl / vsl);
    EXPECT_EQ(csvDx_px(100000.0, -2.0), 1e-6);  // below the band
    EXPECT_DOUBLE_EQ(hslDp_px(4e6, 0.5), hslDp_px(3320000.0, 0.5));
}

// Near the saturation columns the stored dv/dx and dh/dx average two sides: within 0.02 of
// x = 0 and x = 1, limits included, a centred difference replaces them.
TEST(PointProperties, DerivativesSwitchToCentredDifferencesNearSaturation) {
    const double p = 200000.0;
    const auto centred = [p](int k, double x) {
        return (cellValue(k, p, x + 0.005) - cellValue(k, p, x - 0.005)) * 100.0;
    };
    for (const double x : {-0.02, 0.0, 0.02, 0.98, 1.0, 1.02}) {
        EXPECT_EQ(dvdx_px(p, x), centred(StateGrid::v, x)) << x;
        EXPECT_EQ(dhdx_px(p, x), centred(StateGrid::h, x)) << x;
    }
    for (const double x : {-0.0200001, 0.0200001, 0.5, 0.9799999, 1.0200001, 1.7}) {
        EXPECT_EQ(dvdx_px(p, x), cellValue(StateGrid::dvdx, p, x)) << x;
        EXPECT_EQ(dhdx_px(p, x), cellValue(StateGrid::dhdx, p, x)) << x;
    }
    // Just inside the dome the centred difference is the one-sided slope of the cell, while the
    // stored column still blends in the average at x = 0.
    EXPECT_GT(dvdx_px(p, 0.01), 1.1 * cellValue(StateGrid::dvdx, p, 0.01));
}

// The density derivatives against finite differences of the interpolated density on the (p, h)
// plane. d rho/dp at constant h is a small difference of two large terms in the liquid, where the
// interpolant's own p-slope rests on single-precision volumes: a few per cent apart there.
TEST(PointProperties, DensityDerivativesMatchDifferencesAlongConstantPAndH) {
    for (const double p : {60000.0, 800000.0, 2500000.0}) {
        for (const double x : {-0.3, 0.5, 1.5}) {
            const double h = h_px(p, x), dh = 20.0, dp = 50.0;
            const double byH = (rho_ph(p, h + dh) - rho_ph(p, h - dh)) / (2 * dh);
            const double byP = (rho_ph(p + dp, h) - rho_ph(p - dp, h)) / (2 * dp);
            EXPECT_NEAR(drhodh_px(p, x), byH, 0.02 * std::fabs(byH)) << p << ", " << x;
            EXPECT_NEAR(drhodp_px(p, x), byP, (x < 0.0 ? 0.1 : 0.02) * std::fabs(byP)) << p << ", " << x;
            EXPECT_EQ(drhodh_ph(p, h), drhodh_px(p, x_ph(p, h)));
        }
    }
}

TEST(PressureEnthalpy, QualityFromEnthalpyRoundTrips) {
    for (const double p : sweepPressures()) {
        EXPECT_NEAR(x_ph(p, hsl_px(p, 0.0)), 0.0, 1e-15);
        EXPECT_NEAR(x_ph(p, hsv_px(p, 1.0)), 1.0, 1e-15);
        for (const double x : {-2.0, -0.2, 0.4, 1.3, 2.1}) {
            const double h = h_px(p, x);
            EXPECT_NEAR(x_ph(p, h), x, 2e-6 * (1 + std::fabs(x))) << p << ", " << x;
            EXPECT_NEAR(h_px(p, x_ph(p, h)), h, 1e-6 * (std::fabs(h) + 1e5)) << p << ", " << x;
        }
        const double hMiddle = 0.5 * (hsl_px(p, 0.0) + hsv_px(p, 1.0));
        EXPECT_EQ(T_ph(p, hMiddle), Ts_ph(p, hMiddle));
        EXPECT_NEAR(T_ph(p, hMiddle), Ts_px(p, 0.5), 1e-9);
    }
    // Far above saturation x runs beyond the last column and T extrapolates beyond it.
    const double p = 100000.0;
    const double hFar = hsv_px(p, 1.0) + 3.0 * (hsv_px(p, 1.0) - hsl_px(p, 0.0));
    EXPECT_NEAR(x_ph(p, hFar), 4.0, 1e-12);
    EXPECT_GT(T_ph(p, hFar), T_px(p, 2.22));
}
