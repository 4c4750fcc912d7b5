// Flashes led by a pressure: (p, h), (p, T), (p, v), (p, dTsh), (p, s), and h_ps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "flash/flashOperations.h"
#include "flashRoundTrip.h"
#include "fluid/inversePoint.h"
#include "fluid/pressureEnthalpy.h"
#include "fluid/R1234ze.h"
#include "r1234ze_status.h"

using namespace Vapora;
using namespace Vapora::fluid;
using namespace roundtrip;

// Round trips start from a known (p, x), form the second input from the property there, flash the
// pair, and evaluate the same property at the (p, x) that comes back. It is the property that is
// compared, not x, so an answer with another quality passes where the property cannot tell the two
// apart. The tests after it pin what a round trip cannot show: which status wins when solver and
// record disagree, exact results on the saturation lines, values held above pcPseudo,
// extrapolation, and a return for any input.
TEST(PressureFlashes, RoundTrips) {
    // (p, h) has no solver: its misses are the rounding of the stored h against hsl and hsv,
    // a few hundredths of a J/kg.
    roundtrip::run({"ph", {Quantity::p, Quantity::h}, [](const State& s) { return genOutcome(flash::computeGenValues_ph, s.p, h_px(s.p, s.x)); },
                    [](const State& s, const Outcome& o) { return relativeMiss(h_px(o.p, o.x), h_px(s.p, s.x), 1e-6, 0.2); }});
    // Across the dome T equals Ts at each quality from 0 to 1, so (p, T) cannot recover x there;
    // comparing T accepts whichever quality the flash picks.
    roundtrip::run({"pT", {Quantity::p, Quantity::T}, [](const State& s) { return genOutcome(flash::computeGenValues_pT, s.p, T_px(s.p, s.x)); },
                    [](const State& s, const Outcome& o) { return relativeMiss(T_px(o.p, o.x), T_px(s.p, s.x), 1e-5, 0.0); }});
    roundtrip::run({"pv", {Quantity::p, Quantity::v}, [](const State& s) { return genOutcome(flash::computeGenValues_pv, s.p, v_px(s.p, s.x)); },
                    [](const State& s, const Outcome& o) { return relativeMiss(v_px(o.p, o.x), v_px(s.p, s.x), 1e-6, 0.0); }});
    // The superheat is 0 for every x from 0 to 1 and so fixes no quality there, which is why this
    // run is given offTheDome.
    roundtrip::run({"pdTsh", {Quantity::p, Quantity::dTsh}, [](const State& s) { return genOutcome(flash::computeGenValues_pdTsh, s.p, dTsh_px(s.p, s.x)); },
                    [](const State& s, const Outcome& o) { return relativeMiss(dTsh_px(o.p, o.x), dTsh_px(s.p, s.x), 1e-6, 1e-6); },
                    offTheDome});
    roundtrip::run({"ps", {Quantity::p, Quantity::s}, [](const State& s) { return genOutcome(flash::computeGenValues_ps, s.p, s_px(s.p, s.x)); },
                    [](const State& s, const Outcome& o) { return relativeMiss(s_px(o.p, o.x), s_px(s.p, s.x), 1e-6, 1e-4); }});
}

TEST(PressureFlashes, PressureEnthalpyTakesTheRecordStatus) {
    GenFlashValues g;
    std::int32_t status = 406;  // overwritten
    flash::computeGenValues_ph(20000.0, h_px(20000.0, 0.5), g, status);
    EXPECT_EQ(status, R1234ZE_TWO_PHASE);
    EXPECT_EQ(g.p, 20000.0);
    EXPECT_NEAR(g.x, 0.5, 1e-7);
    SatValues atTop, held;
    // The expected record takes its x from h at pcPseudo, not at 5e6, because both the pressure
    // and the quality are held there. memcmp then asks for equality bit for bit over the whole
    // record.
    flash::computeSatValues_ph(5e6, 150000.0, held, status);
    EXPECT_EQ(status, R1234ZE_PRESSURE_OUT_OF_RANGE);  // the values at pcPseudo, for a pressure above it
    computeSatValues_px(R1234ze::pcPseudo, x_ph(R1234ze::pcPseudo, 150000.0), atTop, status);
    EXPECT_EQ(std::memcmp(&held, &atTop, sizeof held), 0);
}

TEST(PressureFlashes, PressureTemperatureWritesItsStatus) {
    GenFlashValues g;
    std::int32_t status = 405;  // a stale status never survives a regular result
    flash::computeGenValues_pT(200000.0, 300.0, g, status);
    EXPECT_EQ(status, R1234ZE_OK);
    // The capped iteration becomes the saturated vapour with 406, whatever the record says.
    status = 0;
    // 4e6 lies above the table's last pressure, 3310000. The status is cleared first, so the 406
    // has to come from this call.
    flash::computeGenValues_pT(4e6, 400.0, g, status);
    EXPECT_EQ(g.x, 1.0);
    EXPECT_EQ(status, R1234ZE_NOT_CONVERGED);
}

TEST(PressureFlashes, SatPressureTemperatureOnTheBubbleLine) {
    SatValues s;
    std::int32_t status = 0;
    const double p = 300000.0;
    // T at x = 0 is the temperature of the whole dome at this pressure, so the pair leaves the
    // quality open and the status says so. At x = 1.4 the temperature does fix x, and hsl must
    // match exactly because it depends on p alone.
    flash::computeSatValues_pT(p, T_px(p, 0.0), s, status);
    EXPECT_EQ(status, R1234ZE_SATURATION_CASE);
    flash::computeSatValues_pT(p, T_px(p, 1.4), s, status);
    EXPECT_EQ(status, R1234ZE_OK);
    EXPECT_EQ(s.hsl, hsl_px(p, 0.0));
}

TEST(PressureFlashes, VolumeShortCutsBoundsAndTheTop) {
    std::int32_t status = -1;
    const double p = 400000.0;
    EXPECT_EQ(flash::flash_pv(p, v_px(p, 0.0), status), 0.0);
    EXPECT_EQ(status, R1234ZE_OK);
    EXPECT_EQ(flash::flash_pv(p, v_px(p, 1.0), status), 1.0);
    // These two volumes need not belong to any state at p, so only the range is checked: x stays
    // on its own side of the dome and no further out than 10 from zero.
    const double subcooled = flash::flash_pv(p, 0.5 * v_px(p, 0.0), status);
    EXPECT_GE(subcooled, -10.0);
    EXPECT_LE(subcooled, 0.0);
    const double superheated = flash::flash_pv(p, 1e3, status);
    EXPECT_GE(superheated, 1.0);
    EXPECT_LE(superheated, 10.0);
    // Above pcPseudo the lever rule is not short-cut, and the Sat record is held with 302.
    const double vTop = v_px(R1234ze::pcPseudo, 1.0);
    EXPECT_NE(flash::flash_pv(3.4e6, vTop, status), 1.0);
    SatValues held, atTop;
    flash::computeSatValues_pv(3.4e6, vTop, held, status);
    EXPECT_EQ(status, R1234ZE_PRESSURE_OUT_OF_RANGE);
    flash::computeSatValues_pv(R1234ze::pcPseudo, vTop, atTop, status);
    EXPECT_EQ(std::memcmp(&held, &atTop, sizeof held), 0);
    GenFlashValues g;
    // Unlike the Sat record, the Gen record keeps the p and v it was given, even above pcPseudo.
    flash::computeGenValues_pv(3.4e6, vTop, g, status);
    EXPECT_EQ(g.p, 3.4e6);
    EXPECT_EQ(g.v, vTop);
}

TEST(PressureFlashes, SuperheatSpecialCases) {
    std::int32_t status = -1;
    // Zero superheat fits each quality from 0 to 1; the flash settles on saturated vapour, x = 1,
    // and marks the choice in the status.
    EXPECT_EQ(flash::flash_pdTsh(500000.0, 0.0, status), 1.0);
    EXPECT_EQ(status, R1234ZE_SATURATION_CASE);
    // Above pcPseudo the superheat counts from the saturation temperature at pcPseudo, while the
    // state's own temperature is still taken at 3.4e6. Hence the 5 K is checked between two
    // different pressures.
    const double x = flash::flash_pdTsh(3.4e6, 5.0, status);
    EXPECT_EQ(status, R1234ZE_PRESSURE_OUT_OF_RANGE);
    EXPECT_NEAR(T_px(3.4e6, x) - T_px(R1234ze::pcPseudo, 1.0), 5.0, 1e-6);
    // A solver's code survives the record's.
    GenFlashValues g;
    flash::computeGenValues_pdTsh(3.4e6, 5.0, g, status);
    EXPECT_EQ(status, R1234ZE_PRESSURE_OUT_OF_RANGE);
    flash::computeGenValues_pdTsh(200000.0, -12.0, g, status);
    EXPECT_EQ(status, R1234ZE_OK);
    EXPECT_NEAR(g.T - g.Ts, -12.0, 1e-5);
}

TEST(PressureFlashes, EntropyHoldsTheGivenEntropy) {
    GenFlashValues g;
    std::int32_t status = -1;
    // The small offset keeps the input off the entropy stored at x = 1.2, so the exact comparison
    // below shows that the record carries the given s and not one recomputed from the x found.
    const double s = s_px(800000.0, 1.2) + 1e-7;
    flash::computeGenValues_ps(800000.0, s, g, status);
    EXPECT_EQ(g.s, s);
    EXPECT_EQ(status, R1234ZE_OK);
    EXPECT_EQ(flash::flash_ps(800000.0, s_px(800000.0, 1.0), status), 1.0);
}

// A 406 from the solver survives the record's 302. Just below the bubble line the volume's
// forward difference straddles the dome's much steeper slope and the iteration creeps to its cap.
TEST(PressureFlashes, SolverFailureSurvivesTheRecordStatus) {
    GenFlashValues g;
    std::int32_t status = 0;
    flash::computeGenValues_pv(10000.0, v_px(10000.0, -0.02), g, status);
    EXPECT_EQ(status, R1234ZE_NOT_CONVERGED);
    // Filling the record alone at the same p and x gives 302, which proves that the flash had a
    // record status to override and kept the solver's 406 instead.
    std::int32_t recordStatus = 0;
    GenValues values;
    computeGenValues_px(g.p, g.x, values, recordStatus);
    EXPECT_EQ(recordStatus, R1234ZE_PRESSURE_OUT_OF_RANGE);
    status = 0;
    flash::computeGenValues_pT(4e6, 400.0, g, status);  // above the table
    EXPECT_EQ(status, R1234ZE_NOT_CONVERGED);
}

TEST(PressureFlashes, EnthalpyFromEntropyExtrapolatesBeyondTheGrid) {
    for (const double p : {20000.0, 1e6, 3310000.0}) {
        // The grid of h_ps spans x from -5.26 to 2.22, with end steps of 2.2 to 2.22 and -5.26 to
        // -4.26. Both slopes below are dh/ds over those steps, so going 50 past an end moves h by
        // 50 times the slope: added at the top, subtracted at the bottom.
        const double sHi = s_px(p, 2.22), sLo = s_px(p, -5.26);
        EXPECT_NEAR(flash::h_ps(p, s_px(p, 1.3)), h_px(p, 1.3), 1e-3);
        // Beyond the ends: the straight line through the last (first) grid step.
        const double slopeHi = (h_px(p, 2.2) - h_px(p, 2.22)) / (s_px(p, 2.2) - sHi);
        EXPECT_NEAR(flash::h_ps(p, sHi + 50.0), h_px(p, 2.22) + slopeHi * 50.0, 1e-6 * std::fabs(h_px(p, 2.22)));
        const double slopeLo = (h_px(p, -4.26) - h_px(p, -5.26)) / (s_px(p, -4.26) - sLo);
        EXPECT_NEAR(flash::h_ps(p, sLo - 50.0), h_px(p, -5.26) - slopeLo * 50.0, 1e-6 * std::fabs(h_px(p, -5.26)));
    }
}

TEST(PressureFlashes, ReturnForAnyInput) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each value meets every other and itself in both positions, 100 pairs in all. For most of
    // them it is enough that the calls return; just a NaN on either side must also leave a Gen
    // status other than OK.
    const double values[] = {nan, inf, -inf, 0.0, -1.0, 1e300, -1e300, 0.5, 300.0, 2e5};
    GenFlashValues g;
    SatValues s;
    for (const double a : values) {
        for (const double b : values) {
            std::int32_t status = 0;
            (void)flash::flash_pv(a, b, status);
            (void)flash::flash_pdTsh(a, b, status);
            (void)flash::flash_ps(a, b, status);
            (void)flash::h_ps(a, b);
// The argument is pasted into both function names and printed in the message. Status is cleared
// before each call, so a code left by the previous pair cannot satisfy the NaN check; the Sat call
// only has to return.
#define CHECK_PAIR(xy)                                                                         \
    status = 0;                                                                                \
    flash::computeGenValues_##xy(a, b, g, status);                                             \
    if (std::isnan(a) || std::isnan(b)) {                                                      \
        EXPECT_NE(status, R1234ZE_OK) << #xy << " " << a << ", " << b;                         \
    }                                                                                          \
    status = 0;                                                                                \
    flash::computeSatValues_##xy(a, b, s, status);
            CHECK_PAIR(ph)
            CHECK_PAIR(pT)
            CHECK_PAIR(pv)
            CHECK_PAIR(pdTsh)
            CHECK_PAIR(ps)
#undef CHECK_PAIR
        }
    }
}
