// Flashes of two caloric inputs: (h, s), (h, dTsh), (s, dTsh).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "flash/flashOperations.h"
#include "flashRoundTrip.h"
#include "fluid/newtonSearch.h"
#include "fluid/pressureEnthalpy.h"
#include "fluid/R1234ze.h"
#include "r1234ze_status.h"

using namespace Vapora;
using namespace Vapora::fluid;
using namespace roundtrip;

namespace {

using Solver = void (*)(double, double, PressureQuality&, std::int32_t&);
using GenOperation = void (*)(double, double, GenFlashValues&, std::int32_t&);
using SatOperation = void (*)(double, double, SatValues&, std::int32_t&);

Outcome solve(Solver flash, double a, double b) {
    PressureQuality px;
    std::int32_t status = 0;
    flash(a, b, px, status);
    return {px.p, px.x, status};
}

// h and s are reproduced to the rounding of the table; the superheat to the solvers' 0.1 %.
double enthalpyMiss(const State& s, const Outcome& o) { return relativeMiss(h_px(o.p, o.x), h_px(s.p, s.x), 1e-6, 0.2); }
double entropyMiss(const State& s, const Outcome& o) { return relativeMiss(s_px(o.p, o.x), s_px(s.p, s.x), 1e-6, 1e-4); }
double superheatMiss(const State& s, const Outcome& o) { return relativeMiss(dTsh_px(o.p, o.x), dTsh_px(s.p, s.x), 1e-3, 0.0); }

constexpr double noSolution = R1234ZE_NO_SOLUTION;

}  // namespace

TEST(EnthalpyEntropyFlashes, RoundTrips) {
    roundtrip::run({"hs", {Quantity::h, Quantity::s}, [](const State& s) { return genOutcome(flash::computeGenValues_hs, h_px(s.p, s.x), s_px(s.p, s.x)); },
                    [](const State& s, const Outcome& o) { return std::max(enthalpyMiss(s, o), entropyMiss(s, o)); }});
    roundtrip::run({"hdTsh", {Quantity::h, Quantity::dTsh}, [](const State& s) { return genOutcome(flash::computeGenValues_hdTsh, h_px(s.p, s.x), dTsh_px(s.p, s.x)); },
                    [](const State& s, const Outcome& o) { return std::max(enthalpyMiss(s, o), superheatMiss(s, o)); },
                    offTheDome});
    roundtrip::run({"sdTsh", {Quantity::s, Quantity::dTsh}, [](const State& s) { return genOutcome(flash::computeGenValues_sdTsh, s_px(s.p, s.x), dTsh_px(s.p, s.x)); },
                    [](const State& s, const Outcome& o) { return std::max(entropyMiss(s, o), superheatMiss(s, o)); },
                    offTheDome});
}

// Below 1e-6 K the superheat puts the state on the dew line at every pressure of the dome:
// the lowest table pressure, whatever the other input.
TEST(EnthalpyEntropyFlashes, ZeroSuperheatIsTheDewPointAtTheLowestPressure) {
    for (const double dTsh : {0.0, 5e-7, -5e-7}) {
        for (const Solver flash : {flash::flash_hdTsh, flash::flash_sdTsh}) {
            const Outcome o = solve(flash, flash == flash::flash_hdTsh ? 250000.0 : 900.0, dTsh);
            EXPECT_EQ(o.p, 20000.0);
            EXPECT_EQ(o.x, 1.0);
            EXPECT_EQ(o.status, R1234ZE_SATURATION_CASE) << dTsh;
        }
    }
}

TEST(EnthalpyEntropyFlashes, EntropyWithoutSolutionGivesTheMarkers) {
    const Outcome o = solve(flash::flash_hs, h_px(1e6, 1.0), 5000.0);  // far above any entropy at that h
    EXPECT_EQ(o.p, noSolution);
    EXPECT_EQ(o.x, noSolution);
    EXPECT_EQ(o.status, R1234ZE_NOT_CONVERGED);
}

// In a subcooled liquid the entropy at fixed h hardly depends on pressure, and Newton steps leave
// the range. The guard restarts the search at 3309000 Pa, and 1000 Pa lower each further time:
// the result is that of a plain search from the last restart, not from its neighbour above. The
// solved state is kept, flagged 405.
TEST(EnthalpyEntropyFlashes, EntropySearchRestartsBelowTheTopAndFlagsSubcooledLiquid) {
    struct Case {
        double p, x, restart;
    };
    const Case cases[] = {{1324235.0, -1.25, 3309000.0}, {162741.23258324643, -0.4, 3308000.0}};
    for (const Case& c : cases) {
        const double h = h_px(c.p, c.x), s = s_px(c.p, c.x);
        const Outcome o = solve(flash::flash_hs, h, s);
        EXPECT_EQ(o.status, R1234ZE_UNDETERMINED) << c.p;
        EXPECT_NEAR(o.p, c.p, 1e-4 * c.p);
        EXPECT_NEAR(s_ph(o.p, h), s, std::fabs(s) * 1e-6);
        EXPECT_NEAR(h_px(o.p, o.x), h, 1e-6 * std::fabs(h));
        const auto plainFrom = [&](double start) {
            return newtonSearch({.start = start, .cap = 20, .stepTest = StepTest::absolute, .flatBelow = 1e-6}, s,
                                [h](double p) { return s_ph(p, h); })
                .p;
        };
        EXPECT_EQ(o.p, plainFrom(c.restart)) << c.p;
        EXPECT_NE(o.p, plainFrom(c.restart + 1000.0)) << c.p;
    }
}

// Which pressure the (h, dTsh) solver keeps, and when it flags 405. The dew-line enthalpy has a
// maximum, so near the dew line an enthalpy can be met on both sides of it.
TEST(EnthalpyEntropyFlashes, SuperheatSearchesChoiceAndRangeTest) {
    struct Case {
        const char* what;
        double p, x;
        std::int32_t status;
        bool givenPressure;  // else the lower of two pressures that fit
    };
    const Case cases[] = {
        {"both searches agree, h inside the span of the superheat line", 1e6, 1.05, R1234ZE_OK, true},
        {"the searches end 2.5e-6 apart: the rising one", 38974.342, 1.001, R1234ZE_UNDETERMINED, true},
        {"the searches agree, h above the line at both ends", 1940345.0, 1.001, R1234ZE_UNDETERMINED, true},
        {"two pressures fit: the rising search's lower one", 3103176.0, 1.001, R1234ZE_UNDETERMINED, false},
        {"a flat stretch met with the residual within tolerance", 3103176.0, 1.3, R1234ZE_UNDETERMINED, true},
    };
    for (const Case& c : cases) {
        const double h = h_px(c.p, c.x), dTsh = dTsh_px(c.p, c.x);
        const Outcome o = solve(flash::flash_hdTsh, h, dTsh);
        EXPECT_EQ(o.status, c.status) << c.what;
        if (c.givenPressure) EXPECT_NEAR(o.p, c.p, 1e-3 * c.p) << c.what;
        else EXPECT_LT(o.p, 0.6 * c.p) << c.what;
        EXPECT_NEAR(h_px(o.p, o.x), h, 1e-6 * h) << c.what;
        EXPECT_NEAR(dTsh_px(o.p, o.x), dTsh, 1e-3 * dTsh) << c.what;
    }
}

// No member replaced; the solver's (p, x) as it is, marker or above pcPseudo included; the
// solver's status wins over the record's and a status passed in is overwritten.
TEST(EnthalpyEntropyFlashes, RecordsAtTheSolversCoordinates) {
    struct Case {
        Solver solver;
        GenOperation gen;
        SatOperation sat;
        double a, b;
    };
    const Case cases[] = {
        {flash::flash_hs, flash::computeGenValues_hs, flash::computeSatValues_hs, h_px(5e5, 0.4), s_px(5e5, 0.4)},
        {flash::flash_hs, flash::computeGenValues_hs, flash::computeSatValues_hs, h_px(1e6, 1.0), 5000.0},
        {flash::flash_hdTsh, flash::computeGenValues_hdTsh, flash::computeSatValues_hdTsh, h_px(1e6, 1.05), dTsh_px(1e6, 1.05)},
        {flash::flash_hdTsh, flash::computeGenValues_hdTsh, flash::computeSatValues_hdTsh, h_px(3195534.0, 1.3),
         dTsh_px(3195534.0, 1.3)},
        {flash::flash_hdTsh, flash::computeGenValues_hdTsh, flash::computeSatValues_hdTsh, 250000.0, 0.0},
        {flash::flash_sdTsh, flash::computeGenValues_sdTsh, flash::computeSatValues_sdTsh, s_px(5e5, -0.3), dTsh_px(5e5, -0.3)},
        {flash::flash_sdTsh, flash::computeGenValues_sdTsh, flash::computeSatValues_sdTsh, 900.0, 1e5},
    };
    bool sawMarker = false, sawAbovePcPseudo = false;
    for (const Case& c : cases) {
        const Outcome o = solve(c.solver, c.a, c.b);
        GenFlashValues r;
        std::int32_t status = R1234ZE_CONTRADICTION;
        c.gen(c.a, c.b, r, status);
        EXPECT_EQ(r.p, o.p);
        EXPECT_EQ(r.x, o.x);
        roundtrip::expectRecordAt(r);
        const GenValues g = roundtrip::stateAt(o.p, o.x);
        EXPECT_EQ(r.T, g.T);
        EXPECT_EQ(r.v, g.v);
        EXPECT_EQ(r.h, g.h);
        EXPECT_EQ(r.s, g.s);
        GenValues unused;
        std::int32_t genStatus, satStatus;
        computeGenValues_px(o.p, o.x, unused, genStatus);
        EXPECT_EQ(status, o.status != 0 ? o.status : genStatus) << c.a << ", " << c.b;
        SatValues atSolution, s;
        computeSatValues_px(o.p, o.x, atSolution, satStatus);
        status = R1234ZE_CONTRADICTION;
        c.sat(c.a, c.b, s, status);
        EXPECT_EQ(std::memcmp(&s, &atSolution, sizeof s), 0);
        EXPECT_EQ(status, o.status != 0 ? o.status : satStatus) << c.a << ", " << c.b;
        sawMarker |= o.p == noSolution;
        sawAbovePcPseudo |= o.p > R1234ze::pcPseudo && o.p != noSolution;
    }
    EXPECT_TRUE(sawMarker);
    EXPECT_TRUE(sawAbovePcPseudo);
}

// NaN, infinities and absurd values return; for NaN neither a solver nor a record operation
// reports success.
TEST(EnthalpyEntropyFlashes, ReturnForAnyInput) {
    const double inf = std::numeric_limits<double>::infinity();
    const double values[] = {std::numeric_limits<double>::quiet_NaN(), inf, -inf, 0.0, -1.0, 1e300, -1e300, 5.0, 900.0, 250000.0};
    for (const double a : values) {
        for (const double b : values) {
            for (const Solver solver : {flash::flash_hs, flash::flash_hdTsh, flash::flash_sdTsh}) {
                const Outcome o = solve(solver, a, b);
                if (std::isnan(a) || std::isnan(b)) {
                    EXPECT_NE(o.status, R1234ZE_OK) << a << ", " << b;
                }
            }
            for (const GenOperation gen : {flash::computeGenValues_hs, flash::computeGenValues_hdTsh, flash::computeGenValues_sdTsh}) {
                GenFlashValues r;
                std::int32_t status = 0;
                gen(a, b, r, status);
                if (std::isnan(a) || std::isnan(b)) {
                    EXPECT_FALSE(roundtrip::recordStatus(status)) << a << ", " << b << ": " << status;
                }
            }
            for (const SatOperation sat : {flash::computeSatValues_hs, flash::computeSatValues_hdTsh, flash::computeSatValues_sdTsh}) {
                SatValues s;
                std::int32_t status = 0;
                sat(a, b, s, status);
                if (std::isnan(a) || std::isnan(b)) {
                    EXPECT_FALSE(roundtrip::recordStatus(status)) << a << ", " << b << ": " << status;
                }
            }
        }
    }
}
