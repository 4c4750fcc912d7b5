// Flashes with a given extended quality: (T, x), (Ts, x), (h, x), (v, x), (dTsh, x), (s, x).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "flash/flashOperations.h"
#include "flashRoundTrip.h"
#include "fluid/inversePoint.h"
#include "fluid/R1234ze.h"
#include "r1234ze_status.h"

using namespace Vapora;
using namespace Vapora::fluid;
using namespace roundtrip;

// At fixed x the inputs are T, Ts, h, v, dTsh or s; the flash must find the pressure.
TEST(QualityFlashes, RoundTrips) {
    roundtrip::run({"Tx", {Quantity::T, Quantity::x}, [](const State& s) { return genOutcome(flash::computeGenValues_Tx, T_px(s.p, s.x), s.x); },
                    [](const State& s, const Outcome& o) { return relativeMiss(T_px(o.p, o.x), T_px(s.p, s.x), 0.0, 0.001); }});
    roundtrip::run({"Tsx", {Quantity::Ts, Quantity::x}, [](const State& s) { return genOutcome(flash::computeGenValues_Tsx, Ts_px(s.p, s.x), s.x); },
                    [](const State& s, const Outcome& o) { return relativeMiss(Ts_px(o.p, o.x), Ts_px(s.p, s.x), 0.0, 0.001); }});
    roundtrip::run({"hx", {Quantity::h, Quantity::x}, [](const State& s) { return genOutcome(flash::computeGenValues_hx, h_px(s.p, s.x), s.x); },
                    [](const State& s, const Outcome& o) { return relativeMiss(h_px(o.p, o.x), h_px(s.p, s.x), 1e-6, 0.0); }});
    roundtrip::run({"vx", {Quantity::v, Quantity::x}, [](const State& s) { return genOutcome(flash::computeGenValues_vx, v_px(s.p, s.x), s.x); },
                    [](const State& s, const Outcome& o) { return relativeMiss(v_px(o.p, o.x), v_px(s.p, s.x), 1e-6, 0.0); }});
    roundtrip::run({"dTshx", {Quantity::dTsh, Quantity::x}, [](const State& s) { return genOutcome(flash::computeGenValues_dTshx, dTsh_px(s.p, s.x), s.x); },
                    [](const State& s, const Outcome& o) { return relativeMiss(dTsh_px(o.p, o.x), dTsh_px(s.p, s.x), 1e-6, 0.0); },
                    offTheDome});
    roundtrip::run({"sx", {Quantity::s, Quantity::x}, [](const State& s) { return genOutcome(flash::computeGenValues_sx, s_px(s.p, s.x), s.x); },
                    [](const State& s, const Outcome& o) { return relativeMiss(s_px(o.p, o.x), s_px(s.p, s.x), 1e-3, 0.0); }});
}

TEST(QualityFlashes, TemperatureAtTheTopQualityAndUnreachable) {
    GenFlashValues g;
    std::int32_t status = 0;
    const double T = 395.0, xTop = flash_pT(R1234ze::pcPseudo, T);
    flash::computeGenValues_Tx(T, xTop, g, status);
    EXPECT_EQ(g.p, R1234ze::pcPseudo);
    EXPECT_EQ(status, R1234ZE_TOP_OF_TABLE);
    EXPECT_EQ(p_Tx(T, xTop), R1234ze::pcPseudo);
    // No state at x = 0.5 is at 500 K: the marker with 406, where p_Tx falls back into the table.
    flash::computeGenValues_Tx(500.0, 0.5, g, status);
    EXPECT_EQ(g.p, R1234ZE_NO_SOLUTION);
    EXPECT_EQ(status, R1234ZE_NOT_CONVERGED);
    EXPECT_LE(p_Tx(500.0, 0.5), R1234ze::pend);
    SatValues s;
    flash::computeSatValues_Tx(500.0, 0.5, s, status);
    EXPECT_EQ(status, R1234ZE_NOT_CONVERGED);
}

// Two pressures fit: the upward one, flagged by the side of the dome.
TEST(QualityFlashes, TwoRootsAreFlagged) {
    GenFlashValues g;
    std::int32_t status = 0;
    // At x = 2 the isoquality's temperature peaks inside the table.
    double Tmax = 0.0;
    for (double p = 20000.0; p < 3.31e6; p *= 1.01) Tmax = std::max(Tmax, T_px(p, 2.0));
    flash::computeGenValues_Tx(Tmax - 1.0, 2.0, g, status);
    EXPECT_EQ(status, R1234ZE_VAPOUR_SIDE_CASE);
    EXPECT_NEAR(g.T, Tmax - 1.0, 0.001);
    // The saturated-vapour enthalpy has a maximum: two pressures share hsv(600 kPa).
    flash::computeGenValues_hx(h_px(600000.0, 1.0), 1.0, g, status);
    EXPECT_EQ(status, R1234ZE_VAPOUR_SIDE_CASE);
    EXPECT_NEAR(g.p, 600000.0, 1.0);
    flash::computeGenValues_hx(h_px(600000.0, 0.9), 0.9, g, status);
    EXPECT_EQ(status, R1234ZE_SATURATION_CASE);
    EXPECT_NEAR(flash::flash_hx(h_px(600000.0, 0.9), 0.9), 600000.0, 1.0);
    // So does the saturated-vapour entropy: the (s, x) searches disagree.
    const double ssv = s_px(500000.0, 1.0);
    flash::computeGenValues_sx(ssv, 1.0, g, status);
    EXPECT_EQ(status, R1234ZE_UNDETERMINED);
    EXPECT_NEAR(g.s, ssv, 1e-3 * ssv);
    EXPECT_EQ(flash::flash_sx(ssv, 1.0), R1234ZE_UNDETERMINED_P);
}

TEST(QualityFlashes, SaturationTemperatureFillsTheRecordAtTheGivenQuality) {
    GenFlashValues g;
    std::int32_t status = 0;
    flash::computeGenValues_Tsx(300.0, 1.5, g, status);
    EXPECT_NEAR(g.p, p_Tsx(300.0, 1.0), 1e-3);
    EXPECT_EQ(g.x, 1.5);
    EXPECT_GT(g.T, 300.0);
    EXPECT_NEAR(g.Ts, 300.0, 1e-3);
    EXPECT_EQ(status, R1234ZE_OK);
}

TEST(QualityFlashes, VolumeStatusNearTheBubbleLine) {
    GenFlashValues g;
    std::int32_t status = 0;
    flash::computeGenValues_vx(v_px(300000.0, 0.1), 0.1, g, status);
    EXPECT_EQ(status, R1234ZE_SATURATION_CASE);  // for 0 < x <= 0.2, however many searches match
    flash::computeGenValues_vx(v_px(300000.0, 0.3), 0.3, g, status);
    EXPECT_EQ(status, R1234ZE_TWO_PHASE);
    EXPECT_NEAR(g.p, 300000.0, 1.0);
    EXPECT_NEAR(flash::flash_vx(v_px(300000.0, 0.3), 0.3), 300000.0, 1.0);
    // The searches are unguarded: a volume no table state has is met on the extrapolation, here
    // at a negative pressure, and the record reports it outside the table.
    EXPECT_LT(flash::flash_vx(1e3, 0.3), 0.0);
    flash::computeGenValues_vx(1e3, 0.3, g, status);
    EXPECT_EQ(status, R1234ZE_PRESSURE_OUT_OF_RANGE);
    EXPECT_EQ(flash::flash_vx(std::numeric_limits<double>::quiet_NaN(), 0.3), R1234ZE_NO_SOLUTION);
}

TEST(QualityFlashes, SuperheatMarkers) {
    EXPECT_EQ(flash::flash_dTshx(5.0, 0.0), R1234ZE_SIGN_MISMATCH);
    EXPECT_EQ(flash::flash_dTshx(0.0, 0.5), R1234ZE_UNDETERMINED_P);
    EXPECT_EQ(flash::flash_dTshx(0.0, 1.5), R1234ZE_SIGN_MISMATCH);
    EXPECT_EQ(flash::flash_dTshx(-3.0, 1.5), R1234ZE_SIGN_MISMATCH);
    const double p = flash::flash_dTshx(8.0, 1.3);
    EXPECT_NEAR(dTsh_px(p, 1.3), 8.0, 1e-5);

    GenFlashValues g;
    std::int32_t status = 0;
    flash::computeGenValues_dTshx(0.0, 0.5, g, status);
    EXPECT_EQ(g.p, R1234ZE_UNDETERMINED_P);
    EXPECT_EQ(status, R1234ZE_UNDETERMINED);
    flash::computeGenValues_dTshx(5.0, -0.2, g, status);
    EXPECT_EQ(g.p, R1234ZE_SIGN_MISMATCH);
    EXPECT_EQ(status, R1234ZE_CONTRADICTION);
    // A positive superheat inside the dome is never reached: 406, however the record reads.
    status = 0;
    flash::computeGenValues_dTshx(5.0, 0.5, g, status);
    EXPECT_EQ(status, R1234ZE_NOT_CONVERGED);
    // A stale status passed in never survives a regular result.
    status = 405;
    flash::computeGenValues_dTshx(8.0, 1.3, g, status);
    EXPECT_EQ(status, R1234ZE_OK);
    EXPECT_NEAR(g.T - g.Ts, 8.0, 1e-5);
}

TEST(QualityFlashes, EntropyStatusOnEntry) {
    GenFlashValues g;
    SatValues s;
    std::int32_t status = 405;
    const double entropy = s_px(700000.0, 1.4);
    flash::computeGenValues_sx(entropy, 1.4, g, status);
    EXPECT_EQ(status, R1234ZE_OK);
    status = 405;
    flash::computeSatValues_sx(entropy, 1.4, s, status);
    EXPECT_EQ(status, R1234ZE_OK);
    EXPECT_NEAR(flash::flash_sx(entropy, 1.4), 700000.0, 700.0);
}

TEST(QualityFlashes, ReturnForAnyInput) {
    const double inf = std::numeric_limits<double>::infinity();
    const double values[] = {std::numeric_limits<double>::quiet_NaN(), inf, -inf, 0.0, -1.0, 1e300, -1e300, 0.5, 300.0};
    GenFlashValues g;
    SatValues s;
    for (const double a : values) {
        for (const double b : values) {
            std::int32_t status = 0;
            (void)flash::flash_hx(a, b);
            (void)flash::flash_vx(a, b);
            (void)flash::flash_dTshx(a, b);
            (void)flash::flash_sx(a, b);
            flash::computeGenValues_Tx(a, b, g, status);
            flash::computeSatValues_Tsx(a, b, s, status);
            flash::computeGenValues_hx(a, b, g, status);
            flash::computeGenValues_vx(a, b, g, status);
            flash::computeSatValues_dTshx(a, b, s, status);
            flash::computeGenValues_sx(a, b, g, status);
            if (std::isnan(a) || std::isnan(b)) {
                EXPECT_NE(status, R1234ZE_OK) << a << ", " << b;
            }
        }
    }
}
