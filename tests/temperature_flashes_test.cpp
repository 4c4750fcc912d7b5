// Flashes led by a temperature: (T, Ts), (T, dTsh), (T, h), (T, s), (T, v).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "flash/flashOperations.h"
#include "flashRoundTrip.h"
#include "fluid/inversePoint.h"
#include "fluid/pressureEnthalpy.h"
#include "fluid/R1234ze.h"
#include "r1234ze_status.h"

using namespace Vapora;
using namespace Vapora::fluid;
using namespace roundtrip;

namespace {

// The quality of an isotherm comes from flash_pT, which meets T within 1e-5 relative.
double temperatureMiss(const State& s, const Outcome& o) {
    return relativeMiss(T_px(o.p, o.x), T_px(s.p, s.x), 1e-5, 0.0);
}

bool isMarker(const PressureQuality& px) { return px.p == R1234ZE_NO_SOLUTION && px.x == R1234ZE_NO_SOLUTION; }

struct Solved {
    PressureQuality px;
    std::int32_t status;
};

template <class Solver>
Solved solve(Solver solver, double a, double b) {
    Solved s{};
    s.status = -1;  // every solver sets its status first
    solver(a, b, s.px, s.status);
    return s;
}

}  // namespace

TEST(TemperatureFlashes, RoundTrips) {
    // On the dome T = Ts: the saturation temperature then fixes the pressure but not the quality.
    roundtrip::run({"TTs", {Quantity::T, Quantity::Ts}, [](const State& s) { return genOutcome(flash::computeGenValues_TTs, T_px(s.p, s.x), Ts_px(s.p, s.x)); },
                    [](const State& s, const Outcome& o) {
                        return std::max(temperatureMiss(s, o), relativeMiss(Ts_px(o.p, o.x), Ts_px(s.p, s.x), 0.0, 0.001));
                    },
                    offTheDome});
    roundtrip::run({"TdTsh", {Quantity::T, Quantity::dTsh}, [](const State& s) { return genOutcome(flash::computeGenValues_TdTsh, T_px(s.p, s.x), dTsh_px(s.p, s.x)); },
                    [](const State& s, const Outcome& o) {
                        return std::max(temperatureMiss(s, o), relativeMiss(dTsh_px(o.p, o.x), dTsh_px(s.p, s.x), 0.0, 0.001));
                    },
                    offTheDome});
    roundtrip::run({"Th", {Quantity::T, Quantity::h}, [](const State& s) { return genOutcome(flash::computeGenValues_Th, T_px(s.p, s.x), h_px(s.p, s.x)); },
                    [](const State& s, const Outcome& o) {
                        return std::max(relativeMiss(T_px(o.p, o.x), T_px(s.p, s.x), 0.0, 5e-5),
                                        relativeMiss(h_px(o.p, o.x), h_px(s.p, s.x), 5e-5, 0.0));
                    }});
    roundtrip::run({"Ts", {Quantity::T, Quantity::s}, [](const State& s) { return genOutcome(flash::computeGenValues_Ts, T_px(s.p, s.x), s_px(s.p, s.x)); },
                    [](const State& s, const Outcome& o) {
                        return std::max(temperatureMiss(s, o), relativeMiss(s_px(o.p, o.x), s_px(s.p, s.x), 1e-3, 0.0));
                    }});
    roundtrip::run({"Tv", {Quantity::T, Quantity::v}, [](const State& s) { return genOutcome(flash::computeGenValues_Tv, T_px(s.p, s.x), v_px(s.p, s.x)); },
                    [](const State& s, const Outcome& o) {
                        return std::max(relativeMiss(T_px(o.p, o.x), T_px(s.p, s.x), 1e-6, 0.0),
                                        relativeMiss(v_px(o.p, o.x), v_px(s.p, s.x), 1e-6, 0.0));
                    }});
}

TEST(TemperatureFlashes, SaturationTemperatureCases) {
    const double TsMax = T_px(R1234ze::pcPseudo, 1.0);
    // Above the highest saturation temperature: the saturated vapour at pcPseudo, whatever T is.
    for (const double T : {250.0, TsMax + 1.0, 500.0, std::numeric_limits<double>::quiet_NaN()}) {
        const Solved above = solve(flash::flash_TTs, T, TsMax + 0.5);
        EXPECT_EQ(above.px.p, 3332322.10694537) << T;
        EXPECT_EQ(above.px.x, 1.0) << T;
        EXPECT_EQ(above.status, R1234ZE_CONTRADICTION) << T;
    }

    const double Ts = 300.0, pSat = p_Tx(Ts, 1.0);
    const Solved saturated = solve(flash::flash_TTs, Ts, Ts);
    EXPECT_EQ(saturated.px.p, pSat);
    EXPECT_EQ(saturated.px.x, 1.0);
    EXPECT_EQ(saturated.status, R1234ZE_SATURATION_CASE);

    const Solved superheated = solve(flash::flash_TTs, Ts + 4.0, Ts);
    EXPECT_EQ(superheated.px.p, pSat);
    EXPECT_GT(superheated.px.x, 1.0);
    EXPECT_NEAR(T_px(superheated.px.p, superheated.px.x), Ts + 4.0, 1e-5 * Ts);
    EXPECT_EQ(superheated.status, R1234ZE_OK);

    const Solved subcooled = solve(flash::flash_TTs, Ts - 20.0, Ts);
    EXPECT_LT(subcooled.px.x, 0.0);
    EXPECT_NEAR(T_px(subcooled.px.p, subcooled.px.x), Ts - 20.0, 1e-5 * Ts);
    EXPECT_EQ(subcooled.status, R1234ZE_OK);

    // A few mK below Ts is subcooled by the inputs, but the isotherm's quality at the bubble
    // pressure is the dome's saturated vapour: the phases contradict each other.
    const Solved contradicting = solve(flash::flash_TTs, Ts * (1.0 - 5e-6), Ts);
    EXPECT_TRUE(isMarker(contradicting.px));
    EXPECT_EQ(contradicting.status, R1234ZE_CONTRADICTION);
}

// The superheat is T - Ts, so each (T, dTsh) flash is the (T, Ts) flash at T - dTsh.
TEST(TemperatureFlashes, SuperheatIsTheSaturationTemperatureFlash) {
    for (const auto& [T, dTsh] : {std::pair{300.0, 0.0}, {300.0, 6.0}, {280.0, -15.0}, {300.0, -1.5e-3}, {390.0, 5.0}}) {
        const Solved bySuperheat = solve(flash::flash_TdTsh, T, dTsh);
        const Solved bySaturation = solve(flash::flash_TTs, T, T - dTsh);
        EXPECT_EQ(bySuperheat.px.p, bySaturation.px.p) << T << ", " << dTsh;
        EXPECT_EQ(bySuperheat.px.x, bySaturation.px.x) << T << ", " << dTsh;
        EXPECT_EQ(bySuperheat.status, bySaturation.status) << T << ", " << dTsh;
    }
    EXPECT_EQ(solve(flash::flash_TdTsh, 300.0, 0.0).status, R1234ZE_SATURATION_CASE);
}

// p_Tx falls back to an end of the table for a saturation temperature the table does not hold:
// the state found there has another saturation temperature, which must not pass as success.
TEST(TemperatureFlashes, SaturationTemperatureOutsideTheTable) {
    const double TsBottom = T_px(R1234ze::pbegin, 1.0);
    const double TsGap = 0.5 * (T_px(R1234ze::pend, 1.0) + T_px(R1234ze::pcPseudo, 1.0));
    for (const auto& [T, Ts] : {std::pair{TsBottom + 5.0, TsBottom - 1.0}, {TsBottom - 1.0, TsBottom - 1.0},
                                {TsBottom - 30.0, TsBottom - 1.0}, {TsGap + 3.0, TsGap}, {TsGap, TsGap}}) {
        EXPECT_EQ(solve(flash::flash_TTs, T, Ts).status, R1234ZE_CONTRADICTION) << T << ", " << Ts;
        GenFlashValues g;
        std::int32_t status = 0;
        flash::computeGenValues_TTs(T, Ts, g, status);
        EXPECT_EQ(status, R1234ZE_CONTRADICTION) << T << ", " << Ts;
    }
    // Just inside the bottom of the table the flash still holds. Just below the highest
    // saturation temperature p_Tx answers pcPseudo, whose saturation temperature misses Ts by
    // 3 mK: no state of the table has that Ts.
    EXPECT_EQ(solve(flash::flash_TTs, TsBottom + 5.0, TsBottom + 0.01).status, R1234ZE_OK);
    const double TsMax = T_px(R1234ze::pcPseudo, 1.0);
    const Solved nearTop = solve(flash::flash_TTs, TsMax + 3.0, TsMax - 0.003);
    EXPECT_TRUE(isMarker(nearTop.px));
    EXPECT_EQ(nearTop.status, R1234ZE_NOT_CONVERGED);
}

TEST(TemperatureFlashes, EnthalpySpecialCases) {
    // The saturated liquid: the bubble pressure with x = 0. Where the liquid isotherm reaches the
    // top of the table above hL (cold liquid) the top-of-table code replaces 401.
    for (const auto& [T, expected] : {std::pair{350.0, R1234ZE_LIQUID_SIDE_CASE}, {370.0, R1234ZE_LIQUID_SIDE_CASE},
                                      {250.0, R1234ZE_TOP_OF_TABLE}, {300.0, R1234ZE_TOP_OF_TABLE}}) {
        const double pL = p_Tx(T, 0.0);
        const Solved liquid = solve(flash::flash_Th, T, h_px(pL, 0.0));
        EXPECT_EQ(liquid.px.p, pL) << T;
        EXPECT_EQ(liquid.px.x, 0.0) << T;
        EXPECT_EQ(liquid.status, expected) << T;
    }
    // Just below the top bubble temperature p_Tx gives pcPseudo itself, and so does this path.
    const double TnearTop = T_px(R1234ze::pcPseudo, 0.0) - 0.005;
    const Solved atTop = solve(flash::flash_Th, TnearTop, h_px(p_Tx(TnearTop, 0.0), 0.0));
    EXPECT_EQ(atTop.px.p, 3332322.10694537);
    EXPECT_EQ(atTop.status, R1234ZE_TOP_OF_TABLE);

    // The isotherm's enthalpy at the bottom of the table.
    for (const double T : {250.0, 300.0, 380.0}) {
        const double h = h_pT(R1234ze::pbegin, T);
        const Solved bottom = solve(flash::flash_Th, T, h);
        EXPECT_EQ(bottom.px.p, R1234ze::pbegin) << T;
        EXPECT_EQ(bottom.px.x, x_ph(R1234ze::pbegin, h)) << T;
        EXPECT_EQ(bottom.status, R1234ZE_VAPOUR_SIDE_CASE) << T;
    }
}

// Off the two special paths the pressure comes from the guarded search, clamped into the table;
// an isotherm that misses T there gives the markers.
TEST(TemperatureFlashes, EnthalpySearchStaysInTheTable) {
    int markers = 0, solved = 0;
    for (double T = 160.0; T <= 460.0; T += 15.0) {
        for (double h = -150000.0; h <= 650000.0; h += 20000.0) {
            const Solved r = solve(flash::flash_Th, T, h);
            if (r.status == R1234ZE_LIQUID_SIDE_CASE) continue;
            if (isMarker(r.px)) {
                ++markers;
                EXPECT_TRUE(r.status == R1234ZE_CONTRADICTION || r.status == R1234ZE_TOP_OF_TABLE) << T << ", " << h;
                continue;
            }
            const bool liquidPath = r.px.x == 0.0 && r.px.p == p_Tx(T, 0.0);
            if (liquidPath) continue;
            ++solved;
            EXPECT_GE(r.px.p, R1234ze::pbegin) << T << ", " << h;
            EXPECT_LE(r.px.p, R1234ze::pend) << T << ", " << h;
            if (r.status != R1234ZE_VAPOUR_SIDE_CASE) {
                EXPECT_NEAR(T_px(r.px.p, r.px.x), T, 5e-5) << h;
            }
        }
    }
    EXPECT_GT(markers, 0);
    EXPECT_GT(solved, 0);
}

TEST(TemperatureFlashes, EntropyStatuses) {
    // A compressed liquid lies below the bubble temperature of its pressure: flagged 405, while
    // the Sat operation reports only its record, which is regular there.
    const double p = 1.0e6, x = -0.3, T = T_px(p, x), s = s_px(p, x);
    const Solved liquid = solve(flash::flash_Ts, T, s);
    EXPECT_NEAR(liquid.px.p, p, 1.0);
    EXPECT_EQ(liquid.status, R1234ZE_UNDETERMINED);
    GenFlashValues g;
    SatValues sat;
    std::int32_t status = 0;
    flash::computeGenValues_Ts(T, s, g, status);
    EXPECT_EQ(status, R1234ZE_UNDETERMINED);
    status = 406;
    flash::computeSatValues_Ts(T, s, sat, status);
    EXPECT_EQ(status, R1234ZE_OK);

    // The isotherm jumps across the dome: a two-phase entropy is never met.
    const double T2 = T_px(p, 0.5), s2 = s_px(p, 0.5);
    const Solved twoPhase = solve(flash::flash_Ts, T2, s2);
    EXPECT_TRUE(isMarker(twoPhase.px));
    EXPECT_EQ(twoPhase.status, R1234ZE_UNDETERMINED);
    flash::computeSatValues_Ts(T2, s2, sat, status);
    EXPECT_EQ(status, R1234ZE_PRESSURE_OUT_OF_RANGE);  // the record at the marker pressure

    // A superheated vapour is met without a code.
    const Solved vapour = solve(flash::flash_Ts, T_px(p, 1.4), s_px(p, 1.4));
    EXPECT_NEAR(vapour.px.p, p, 1.0);
    EXPECT_NEAR(vapour.px.x, 1.4, 1e-5);
    EXPECT_EQ(vapour.status, R1234ZE_OK);
}

// The entropy search replaces an estimate outside the table from the top down: for an entropy
// far above the isotherm's, the first step leaves the table, and the search stops on the flat
// liquid isotherm at 3309000 Pa, a compressed liquid whose entropy is nowhere near s. That is
// no answer: the markers say so, where a correctly solved compressed liquid keeps its state.
TEST(TemperatureFlashes, EntropySearchIsGuardedFromTheTop) {
    for (const auto& [T, s] : {std::pair{280.0, 1100.0}, {300.0, 1150.0}}) {
        const Solved liquid = solve(flash::flash_Ts, T, s);
        EXPECT_TRUE(isMarker(liquid.px)) << T;
        EXPECT_EQ(liquid.status, R1234ZE_UNDETERMINED) << T;
    }
    const double p = 999600.0, x = flash_pT(p, 300.0), s = s_px(p, x);
    const Solved solved = solve(flash::flash_Ts, 300.0, s);
    EXPECT_NEAR(solved.px.p, p, 1.0);
    EXPECT_NEAR(s_px(solved.px.p, solved.px.x), s, 1e-6 * s);
    EXPECT_EQ(solved.status, R1234ZE_UNDETERMINED);
}

TEST(TemperatureFlashes, VolumeCases) {
    // At exactly the saturated-vapour volume of T: the saturated vapour at p_Tx, no iteration.
    for (const double T : {250.0, 300.0, 350.0}) {
        const double pV = p_Tx(T, 1.0);
        const Solved vapour = solve(flash::flash_Tv, T, v_px(pV, 1.0));
        EXPECT_EQ(vapour.px.p, pV) << T;
        EXPECT_EQ(vapour.px.x, 1.0) << T;
        EXPECT_EQ(vapour.status, R1234ZE_OK) << T;
    }

    // The Gen record holds the given T and v; the other members are the record at (p, x).
    const double T = T_px(800000.0, 1.3), v = v_px(800000.0, 1.3);
    GenFlashValues g;
    std::int32_t status = 0;
    flash::computeGenValues_Tv(T, v, g, status);
    EXPECT_EQ(g.T, T);
    EXPECT_EQ(g.v, v);
    EXPECT_NEAR(g.p, 800000.0, 1.0);
    EXPECT_EQ(status, R1234ZE_OK);
    roundtrip::expectRecordAt(g);

    // A compressed liquid whose scheme settles on a state that misses v: 407.
    const Solved liquid = solve(flash::flash_Tv, T_px(1.0e6, -0.6), v_px(1.0e6, -0.6));
    EXPECT_EQ(liquid.status, R1234ZE_CONTRADICTION);

    // Hot and dense: at the qualities the scheme visits T lies out of reach, the pressures
    // settle all the same, and the state it settles on misses T: not a success.
    const Solved unreachable = solve(flash::flash_Tv, 473.056925, 0.00690566292);
    EXPECT_GT(std::fabs(T_px(unreachable.px.p, unreachable.px.x) - 473.056925), 1.0);
    EXPECT_EQ(unreachable.status, R1234ZE_NOT_CONVERGED);
}

// Every solver and every Gen and Sat operation returns for any input; a NaN never passes as a
// regular state, nor does any non-finite input in the Gen record.
TEST(TemperatureFlashes, ReturnForAnyInput) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const double values[] = {nan, inf, -inf, 0.0, -1.0, 1e300, -1e300, 1e-3, 300.0, 5e5};
    GenFlashValues g;
    SatValues s;
    for (const double a : values) {
        for (const double b : values) {
            const bool withNaN = std::isnan(a) || std::isnan(b);
            const bool nonFinite = !std::isfinite(a) || !std::isfinite(b);
            for (const auto solver : {flash::flash_TTs, flash::flash_TdTsh, flash::flash_Th, flash::flash_Ts, flash::flash_Tv}) {
                const Solved r = solve(solver, a, b);
                if (withNaN) {
                    EXPECT_NE(r.status, R1234ZE_OK) << a << ", " << b;
                }
            }
            for (const auto gen : {flash::computeGenValues_TTs, flash::computeGenValues_TdTsh, flash::computeGenValues_Th,
                                   flash::computeGenValues_Ts, flash::computeGenValues_Tv}) {
                std::int32_t status = 0;
                gen(a, b, g, status);
                if (nonFinite) {
                    EXPECT_FALSE(roundtrip::recordStatus(status)) << a << ", " << b;
                }
            }
            for (const auto sat : {flash::computeSatValues_TTs, flash::computeSatValues_TdTsh, flash::computeSatValues_Th,
                                   flash::computeSatValues_Ts, flash::computeSatValues_Tv}) {
                std::int32_t status = 0;
                sat(a, b, s, status);
            }
        }
    }
}

// A superheat of the wrong sign for the phase its temperature gives, and a temperature far
// outside the table: a code or the markers, never a regular state.
TEST(TemperatureFlashes, ContradictoryPairs) {
    GenFlashValues g;
    for (const auto& [T, dTsh] : {std::pair{300.0, -1.5e-3}, {250.0, 200.0}, {150.0, 5.0}, {600.0, -5.0}}) {
        std::int32_t status = 0;
        flash::computeGenValues_TdTsh(T, dTsh, g, status);
        EXPECT_FALSE(roundtrip::recordStatus(status)) << T << ", " << dTsh;
    }
}
