// Flashes of the pairs (v, dTsh), (v, s) and (h, v).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "flash/flashOperations.h"
#include "flashRoundTrip.h"
#include "fluid/R1234ze.h"
#include "r1234ze_status.h"
#include "table/interpolation.h"

using namespace Vapora;
using namespace Vapora::fluid;
using roundtrip::Outcome;
using roundtrip::Quantity;
using roundtrip::relativeMiss;
using roundtrip::State;

namespace {

enum class Pair { vdTsh, vs, hv };

// The two inputs in the order of the pair's name.
struct Inputs {
    double a, b;
};

Inputs inputsAt(Pair pair, double p, double x) {
    switch (pair) {
        case Pair::vdTsh: return {v_px(p, x), dTsh_px(p, x)};
        case Pair::vs: return {v_px(p, x), s_px(p, x)};
        case Pair::hv: return {h_px(p, x), v_px(p, x)};
    }
    return {};
}

PressureQuality solve(Pair pair, Inputs in, std::int32_t& status) {
    PressureQuality px{};
    switch (pair) {
        case Pair::vdTsh: flash::flash_vdTsh(in.a, in.b, px, status); break;
        case Pair::vs: flash::flash_vs(in.a, in.b, px, status); break;
        case Pair::hv: flash::flash_hv(in.a, in.b, px, status); break;
    }
    return px;
}

void genAt(Pair pair, Inputs in, GenFlashValues& r, std::int32_t& status) {
    switch (pair) {
        case Pair::vdTsh: flash::computeGenValues_vdTsh(in.a, in.b, r, status); break;
        case Pair::vs: flash::computeGenValues_vs(in.a, in.b, r, status); break;
        case Pair::hv: flash::computeGenValues_hv(in.a, in.b, r, status); break;
    }
}

void satAt(Pair pair, Inputs in, SatValues& r, std::int32_t& status) {
    switch (pair) {
        case Pair::vdTsh: flash::computeSatValues_vdTsh(in.a, in.b, r, status); break;
        case Pair::vs: flash::computeSatValues_vs(in.a, in.b, r, status); break;
        case Pair::hv: flash::computeSatValues_hv(in.a, in.b, r, status); break;
    }
}

// How far the state at (p, x) is from the inputs, in units of the solvers' relative 1e-6.
double missAt(Pair pair, Inputs in, double p, double x) {
    const Inputs found = inputsAt(pair, p, x);
    return std::max(relativeMiss(found.a, in.a, 1e-6, 0.0), relativeMiss(found.b, in.b, 1e-6, 0.0));
}

// The inputs are met at (p, x) within 1e-5 relative, or within a small absolute margin for values
// near zero (J/kg, m3/kg, J/(kg K), K): the solvers test convergence on the pressure, so their
// residuals can exceed a relative 1e-6 there.
bool nearlyReproduces(Pair pair, Inputs in, double p, double x) {
    const Inputs found = inputsAt(pair, p, x);
    const auto near = [](double f, double given, double margin) { return relativeMiss(f, given, 1e-5, margin) <= 1.0; };
    switch (pair) {
        case Pair::vdTsh: return near(found.a, in.a, 1e-9) && near(found.b, in.b, 1e-5);
        case Pair::vs: return near(found.a, in.a, 1e-9) && near(found.b, in.b, 1e-4);
        case Pair::hv: return near(found.a, in.a, 0.01) && near(found.b, in.b, 1e-9);
    }
    return false;
}

constexpr double pcPseudo = R1234ze::pcPseudo;

}  // namespace

TEST(VolumeFlashes, RoundTrips) {
    struct Run {
        const char* name;
        Pair pair;
        bool offTheDomeOnly;  // a zero superheat does not fix a state on the dome
        roundtrip::Inputs inputs;
    };
    for (const Run run : {Run{"vdTsh", Pair::vdTsh, true, {Quantity::v, Quantity::dTsh}},
                          Run{"vs", Pair::vs, false, {Quantity::v, Quantity::s}},
                          Run{"hv", Pair::hv, false, {Quantity::h, Quantity::v}}}) {
        roundtrip::run({run.name, run.inputs,
                        [&](const State& s) {
                            GenFlashValues r;
                            std::int32_t status = 0;
                            genAt(run.pair, inputsAt(run.pair, s.p, s.x), r, status);
                            roundtrip::expectRecordAt(r);
                            return Outcome{r.p, r.x, status};
                        },
                        [&](const State& s, const Outcome& o) { return missAt(run.pair, inputsAt(run.pair, s.p, s.x), o.p, o.x); },
                        [&](const State& s) { return !run.offTheDomeOnly || roundtrip::offTheDome(s); }});
    }
}

// Where the first crossing search converges, its point is the result. Where it fails (vs in the
// dome at 1 MPa reaches its limit, hv of this liquid ends on a flat stretch with 405), the second
// search from the bottom of the table finds the state, and its (p, v) flashes clear the 405.
TEST(VolumeFlashes, StatesAreRecovered) {
    struct Case {
        Pair pair;
        double p, x;
    };
    const Case cases[] = {{Pair::vdTsh, 50000.0, 1.05}, {Pair::vdTsh, 1e6, 1.6},   {Pair::vdTsh, 1e6, -0.3},
                          {Pair::vs, 300000.0, 0.8},    {Pair::vs, 1e6, 1.6},      {Pair::vs, 1e6, 0.2},
                          {Pair::hv, 50000.0, 0.2},     {Pair::hv, 2.5e6, 1.05},   {Pair::hv, 1e6, -0.3}};
    for (const Case& c : cases) {
        std::int32_t status = R1234ZE_NOT_CONVERGED;
        const PressureQuality px = solve(c.pair, inputsAt(c.pair, c.p, c.x), status);
        EXPECT_NEAR(px.p, c.p, 1e-6 * c.p) << static_cast<int>(c.pair) << " at " << c.p << ", " << c.x;
        EXPECT_NEAR(px.x, c.x, 1e-6) << static_cast<int>(c.pair) << " at " << c.p << ", " << c.x;
        EXPECT_EQ(status, R1234ZE_OK) << static_cast<int>(c.pair) << " at " << c.p << ", " << c.x;
    }
}

// Before any search: zero superheat is the saturated vapour at the top, and a volume on the
// wrong side of the saturation volumes at the top contradicts the sign of the superheat. The
// status written replaces the one passed in, in the solver and in both record operations.
TEST(VolumeFlashes, SuperheatEntryChecks) {
    const double vV = cellValue(StateGrid::v, pcPseudo, 1.0), vL = cellValue(StateGrid::v, pcPseudo, 0.0);
    struct Case {
        double v, dTsh, p, x;
        std::int32_t status;
    };
    const Case cases[] = {{0.05, 0.0, pcPseudo, 1.0, R1234ZE_SATURATION_CASE},
                          {0.99 * vV, 5.0, pcPseudo, 1.0, R1234ZE_CONTRADICTION},
                          {1.01 * vL, -5.0, pcPseudo, 0.0, R1234ZE_CONTRADICTION}};
    for (const Case& c : cases) {
        std::int32_t status = R1234ZE_UNDETERMINED;
        const PressureQuality px = solve(Pair::vdTsh, {c.v, c.dTsh}, status);
        EXPECT_EQ(px.p, c.p);
        EXPECT_EQ(px.x, c.x);
        EXPECT_EQ(status, c.status);
        GenFlashValues g;
        genAt(Pair::vdTsh, {c.v, c.dTsh}, g, status);
        EXPECT_EQ(status, c.status);
        SatValues s;
        satAt(Pair::vdTsh, {c.v, c.dTsh}, s, status);
        EXPECT_EQ(status, c.status);
    }
    // Any superheat other than exactly 0 runs the searches: here the saturated vapour of v.
    std::int32_t status = R1234ZE_UNDETERMINED;
    const PressureQuality px = solve(Pair::vdTsh, {v_px(500000.0, 1.0), 1e-9}, status);
    EXPECT_NEAR(px.p, 500000.0, 0.5);
    EXPECT_NEAR(px.x, 1.0, 1e-6);
    EXPECT_EQ(status, R1234ZE_OK);
}

// A superheat of 1e4 K puts every (p, dTsh) quality on its bound 10, so the first search ends
// on a flat stretch (405) at the pressure where v is met at x = 10. Within 0.02 Pa of the bottom
// of the table the second search would start where the first ended: it is skipped.
TEST(VolumeFlashes, SecondSearchSkippedAtTheBottomOfTheTable) {
    std::int32_t status = 0;
    PressureQuality px = solve(Pair::vdTsh, {cellValue(StateGrid::v, 20000.01, 10.0), 1e4}, status);
    EXPECT_EQ(px.p, 20000.0);
    EXPECT_EQ(px.x, 10.0);
    EXPECT_EQ(status, R1234ZE_UNDETERMINED);
    px = solve(Pair::vdTsh, {cellValue(StateGrid::v, 20000.03, 10.0), 1e4}, status);
    EXPECT_NE(px.p, 20000.0);  // the second search ran
    EXPECT_EQ(status, R1234ZE_NOT_CONVERGED);
}

// These inputs are met only below the table, at negative pressures, where the relative pressure
// test never passes: the second search runs to its limit with nearly parallel chords, keeps its
// trial pressure and the (p, v) quality there, and that point reproduces both inputs. The record
// reports the pressure outside the table.
TEST(VolumeFlashes, ParallelChordsKeepTheTrialPressure) {
    const Inputs in{-81794.874377147862, 0.45569144487380975};
    std::int32_t status = R1234ZE_UNDETERMINED;
    const PressureQuality px = solve(Pair::hv, in, status);
    EXPECT_LT(px.p, 0.0);
    std::int32_t unused = 0;
    EXPECT_EQ(px.x, flash::flash_pv(px.p, in.b, unused));
    EXPECT_LE(missAt(Pair::hv, in, px.p, px.x), 1.0);
    EXPECT_EQ(status, R1234ZE_OK);
    GenFlashValues g;
    genAt(Pair::hv, in, g, status);
    EXPECT_EQ(status, R1234ZE_PRESSURE_OUT_OF_RANGE);
}

// A wet volume with a large superheat: in the dome the superheat search along x cannot leave its
// placeholder pressure 0, so both qualities give the same image pressure. The chords then cross
// at that pressure by construction, which is no crossing of the two curves.
TEST(VolumeFlashes, FlatImageCurveIsNoCrossing) {
    const double v = v_px(1e6, 0.5);
    std::int32_t status = 0;
    const PressureQuality px = solve(Pair::vdTsh, {v, 5000.0}, status);
    EXPECT_EQ(status, R1234ZE_UNDETERMINED);
    EXPECT_EQ(px.p, 20000.0);
    std::int32_t unused = 0;
    EXPECT_EQ(px.x, flash::flash_pv(20000.0, v, unused));
}

// A subcooled result is tested at the last image pressure, not at its own: this liquid's result
// reproduces both inputs, yet reports 405.
TEST(VolumeFlashes, SubcoolingTestAtTheImagePressure) {
    const Inputs in = inputsAt(Pair::hv, 20000.0 * 1.0029, -0.001);
    std::int32_t status = 0;
    const PressureQuality px = solve(Pair::hv, in, status);
    EXPECT_LT(px.x, 0.0);
    EXPECT_LE(missAt(Pair::hv, in, px.p, px.x), 1.0);
    EXPECT_EQ(status, R1234ZE_UNDETERMINED);
}

// The Gen records carry the given inputs in the members the pair names; every other member is
// the table's value at the solved state.
TEST(VolumeFlashes, RecordsCarryTheGivenInputs) {
    struct Case {
        Pair pair;
        double p, x;
    };
    for (const Case c : {Case{Pair::vdTsh, 800000.0, 1.3}, Case{Pair::vs, 800000.0, 0.4}, Case{Pair::hv, 800000.0, 1.3}}) {
        const Inputs in = inputsAt(c.pair, c.p, c.x);
        GenFlashValues r;
        std::int32_t status = 0;
        genAt(c.pair, in, r, status);
        roundtrip::expectRecordAt(r);
        const GenValues at = roundtrip::stateAt(r.p, r.x);
        EXPECT_EQ(r.T, at.T);
        switch (c.pair) {
            case Pair::vdTsh:
                EXPECT_EQ(r.v, in.a);
                EXPECT_EQ(r.h, at.h);
                EXPECT_EQ(r.s, at.s);
                break;
            case Pair::vs:
                EXPECT_EQ(r.v, in.a);
                EXPECT_EQ(r.s, in.b);
                EXPECT_EQ(r.h, at.h);
                break;
            case Pair::hv:
                EXPECT_EQ(r.h, in.a);
                EXPECT_EQ(r.v, in.b);
                EXPECT_EQ(r.s, at.s);
                break;
        }
    }
}

// Every operation returns within its caps for any input. NaN never passes as success, and a
// record reported as success (0 or 501) reproduces its inputs.
TEST(VolumeFlashes, ReturnForAnyInput) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    const double values[] = {nan, inf, -inf, 0.0, -1.0, 1e300, -1e300, 1e-3, 0.05, 5.0, 1500.0, 250000.0};
    for (const Pair pair : {Pair::vdTsh, Pair::vs, Pair::hv}) {
        for (const double a : values) {
            for (const double b : values) {
                std::int32_t status = 0;
                (void)solve(pair, {a, b}, status);
                SatValues s;
                satAt(pair, {a, b}, s, status);
                GenFlashValues g;
                genAt(pair, {a, b}, g, status);
                if (std::isnan(a) || std::isnan(b)) {
                    EXPECT_NE(status, R1234ZE_OK) << static_cast<int>(pair) << ": " << a << ", " << b;
                    EXPECT_NE(status, R1234ZE_TWO_PHASE) << static_cast<int>(pair) << ": " << a << ", " << b;
                } else if (status == R1234ZE_OK || status == R1234ZE_TWO_PHASE) {
                    EXPECT_TRUE(nearlyReproduces(pair, {a, b}, g.p, g.x)) << static_cast<int>(pair) << ": " << a << ", " << b;
                }
            }
        }
    }
}
