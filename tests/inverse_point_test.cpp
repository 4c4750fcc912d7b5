// Inverse point functions: pressure from temperature and quality, quality from pressure and
// temperature, enthalpy from pressure and temperature.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "fluid/inversePoint.h"
#include "fluid/pointProperties.h"
#include "fluid/R1234ze.h"
#include "r1234ze_status.h"

using namespace Vapora;
using namespace Vapora::fluid;

TEST(PressureFromTemperature, RecoversThePressureOfATableState) {
    for (double p = 21000.0; p < 3.3e6; p *= 1.31) {
        for (const double x : {-0.3, -0.05, 0.0, 0.4, 1.0, 1.05, 1.5}) {
            const double T = T_px(p, x);
            const double found = p_Tx(T, x);
            EXPECT_NEAR(T_px(found, x), T, 0.001) << p << ", " << x;
            if (x >= 0.0 && x <= 1.0) {
                EXPECT_NEAR(found, p, 1e-5 * p) << p << ", " << x;
            }
        }
    }
    const double ts = 300.0;
    EXPECT_NEAR(Ts_px(p_Tsx(ts, 0.5), 0.5), ts, 1e-6);
}

TEST(PressureFromTemperature, TheQualityOfTheTopRowGivesPcPseudo) {
    for (const double T : {380.0, 395.0, 410.0}) {
        const double xTop = flash_pT(R1234ze::pcPseudo, T);
        EXPECT_EQ(p_Tx(T, xTop), R1234ze::pcPseudo) << T;
        EXPECT_EQ(p_Tx(T, xTop + 0.0009), R1234ze::pcPseudo) << T;
        EXPECT_NE(p_Tx(T, xTop + 0.0011), R1234ze::pcPseudo) << T;
    }
}

TEST(PressureFromTemperature, UnreachableTemperaturesGiveAPressureInsideTheTable) {
    for (const double T : {100.0, 700.0, -50.0}) {
        for (const double x : {-0.2, 0.5, 1.5}) {
            const double p = p_Tx(T, x);
            EXPECT_GE(p, R1234ze::pbegin) << T << ", " << x;
            EXPECT_LE(p, R1234ze::pend) << T << ", " << x;
        }
    }
}

TEST(PressureFromTemperature, SaturationPressureClampsTheQualityToTheDome) {
    for (const double Ts : {240.0, 300.0, 370.0}) {
        EXPECT_EQ(p_Tsx(Ts, -3.0), p_Tsx(Ts, 0.0));
        EXPECT_EQ(p_Tsx(Ts, 1.7), p_Tsx(Ts, 1.0));
        EXPECT_EQ(p_Tsx(Ts, 0.3), p_Tx(Ts, 0.3));
    }
}

TEST(QualityFromTemperature, RecoversTheQualityOutsideTheDome) {
    for (double p = 20000.0; p < 3.3e6; p *= 1.29) {
        for (const double x : {-0.31, -0.1, -0.02, 1.02, 1.3, 1.7}) {
            const double T = T_px(p, x);
            EXPECT_NEAR(flash_pT(p, T), x, 1e-6) << p << ", " << x;
        }
    }
}

TEST(QualityFromTemperature, SpecialCases) {
    const double p = 150000.0;
    const double bubble = T_px(p, 0.0);
    // On the dome the temperature does not fix x: the saturated-vapour end is taken.
    EXPECT_EQ(flash_pT(p, bubble), 1.0);
    EXPECT_EQ(flash_pT(p, bubble * (1.0 + 0.9e-5)), 1.0);
    EXPECT_NE(flash_pT(p, bubble * (1.0 + 1.1e-5)), 1.0);
    // Above the table the extrapolated isobar is no longer monotone and the iteration runs to
    // its cap.
    EXPECT_EQ(flash_pT(4e6, 400.0), R1234ZE_PT_CAPPED);
    EXPECT_EQ(h_pT(p, T_px(p, 1.4)), h_px(p, flash_pT(p, T_px(p, 1.4))));
    EXPECT_NEAR(h_pT(p, T_px(p, 1.4)), h_px(p, 1.4), 0.01);
}

TEST(QualityFromTemperature, SubcooledAndSuperheatedIteratesStayOutOfTheDome) {
    // Iterates that would land in the dome are thrown back out, so a temperature just outside
    // the dome still finds its own side.
    const double p = 600000.0;
    const double below = T_px(p, 0.0) - 0.05, above = T_px(p, 1.0) + 0.05;
    EXPECT_LT(flash_pT(p, below), 0.0);
    EXPECT_GT(flash_pT(p, above), 1.0);
    EXPECT_NEAR(T_px(p, flash_pT(p, below)), below, 1e-6);
    EXPECT_NEAR(T_px(p, flash_pT(p, above)), above, 1e-6);
}

TEST(PressureNewton, TheHintSelectsTheStart) {
    for (const double x : {-0.2, 0.5}) {
        const double p = 900000.0, T = T_px(p, x);
        EXPECT_NEAR(pNewton_Tx(0.0, T, x), p, 1.0) << x;
        EXPECT_NEAR(pNewton_Tx(R1234ze::pcPseudo, T, x), p, 1.0) << x;
        EXPECT_EQ(pNewton_Tx(R1234ze::pcPseudo - 1.0, T, x), pNewton_Tx(0.0, T, x));
        EXPECT_EQ(pNewton_Tx(1e9, T, x), pNewton_Tx(R1234ze::pcPseudo, T, x));
    }
    // At x = 1.3 the isoquality is flat above the table (its temperature peaks near the top), so
    // the upper start stops on the slope test in its first iteration and returns 0.
    const double upperStart = R1234ze::pcPseudo + 1000.0;
    ASSERT_LT(std::fabs((T_px(upperStart + 1000.0, 1.3) - T_px(upperStart, 1.3)) * 0.001), 1e-6);
    EXPECT_EQ(pNewton_Tx(R1234ze::pcPseudo, 380.0, 1.3), 0.0);
    EXPECT_NEAR(T_px(pNewton_Tx(0.0, 380.0, 1.3), 1.3), 380.0, 1e-6);
}

TEST(InversePointFunctions, ReturnForAnyInput) {
    const double inf = std::numeric_limits<double>::infinity();
    const double values[] = {std::numeric_limits<double>::quiet_NaN(), inf, -inf, 0.0, -1.0, 1e300, -1e300, 300.0};
    for (const double a : values) {
        for (const double b : values) {
            (void)p_Tx(a, b);
            (void)p_Tsx(a, b);
            (void)flash_pT(a, b);
            (void)h_pT(a, b);
            (void)pNewton_Tx(a, b, 0.5);
        }
    }
    EXPECT_TRUE(std::isnan(p_Tx(std::numeric_limits<double>::quiet_NaN(), 0.5)));
}
