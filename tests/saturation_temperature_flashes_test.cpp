// Flashes led by a saturation temperature: (Ts, h), (Ts, v), (Ts, s) and (Ts, dTsh).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "flash/flashOperations.h"
#include "flash/saturationTemperatureIteration.h"
#include "flashRoundTrip.h"
#include "fluid/inversePoint.h"
#include "fluid/pressureEnthalpy.h"
#include "fluid/R1234ze.h"
#include "r1234ze_status.h"
#include "table/interpolation.h"

using namespace Vapora;
using namespace Vapora::fluid;
using namespace roundtrip;

namespace {

using Solver = void (*)(double, double, PressureQuality&, std::int32_t&);
using GenFlash = void (*)(double, double, GenFlashValues&, std::int32_t&);
using SatFlash = void (*)(double, double, SatValues&, std::int32_t&);

double volumeAt(double p, double x) { return cellValue(StateGrid::v, p, x); }

double xFromEnthalpy(double p, double h) { return x_ph(p, h); }
double xFromVolume(double p, double v) {
    std::int32_t unused = 0;
    return flash::flash_pv(p, v, unused);
}
double xFromEntropy(double p, double s) {
    std::int32_t unused = 0;
    return flash::flash_ps(p, s, unused);
}

// One solver of the family: its second input as a property of (p, x), the quality that input
// gives at a pressure, and the record member the Gen operation replaces with it. The quality from
// h is x_ph, whose saturation enthalpies round against the stored h by a few hundredths of a
// J/kg: hence the absolute part of the enthalpy's tolerance.
struct Member {
    const char* name;
    Solver solve;
    GenFlash gen;
    SatFlash sat;
    double (*second)(double p, double x);
    double (*qualityAt)(double p, double y);
    double GenFlashValues::*replaced;
    double relativeTolerance, absoluteTolerance;  // of the second input in the round trip
    Quantity quantity;                            // the second input
};

const Member members[] = {
    {"Tsh", flash::flash_Tsh, flash::computeGenValues_Tsh, flash::computeSatValues_Tsh, h_px, xFromEnthalpy,
     &GenFlashValues::h, 1e-6, 0.2, Quantity::h},
    {"Tsv", flash::flash_Tsv, flash::computeGenValues_Tsv, flash::computeSatValues_Tsv, volumeAt, xFromVolume,
     &GenFlashValues::v, 1e-6, 0.0, Quantity::v},
    {"Tss", flash::flash_Tss, flash::computeGenValues_Tss, flash::computeSatValues_Tss, s_px, xFromEntropy,
     &GenFlashValues::s, 1e-6, 0.0, Quantity::s},
};

const double TsTop = Ts_px(R1234ze::pcPseudo, 1.0);

// The Gen record at the solved (p, x): the given Ts and second input in their members, every
// other member interpolated there.
void expectGenRecord(const Member& m, const GenFlashValues& r, double Ts, double y) {
    const GenValues g = roundtrip::stateAt(r.p, r.x);
    const GenFlashValues at{r.p, r.x, g.T, g.Ts, g.v, g.h, g.s, g.Cp, g.mu, g.lambda, g.CpCv, g.n_is, g.c, g.dTglide};
    EXPECT_EQ(r.Ts, Ts) << m.name;
    EXPECT_EQ(r.*m.replaced, y) << m.name;
    for (const auto member : {&GenFlashValues::T, &GenFlashValues::v, &GenFlashValues::h, &GenFlashValues::s,
                              &GenFlashValues::Cp, &GenFlashValues::mu, &GenFlashValues::c}) {
        if (member != m.replaced) {
            EXPECT_EQ(r.*member, at.*member) << m.name;
        }
    }
}

bool sameSatValues(const SatValues& a, const SatValues& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

// States solved back from their saturation temperature and h, v or s; (Ts, dTsh) off the dome,
// where the superheat fixes the state.
TEST(SaturationTemperatureFlashes, RoundTrips) {
    for (const Member& m : members) {
        roundtrip::run({m.name, {Quantity::Ts, m.quantity},
                        [&m](const State& s) {
                            const double Ts = Ts_px(s.p, s.x), y = m.second(s.p, s.x);
                            GenFlashValues r;
                            std::int32_t status = 0;
                            m.gen(Ts, y, r, status);
                            expectGenRecord(m, r, Ts, y);
                            return Outcome{r.p, r.x, status};
                        },
                        [&m](const State& s, const Outcome& o) {
                            return std::max(relativeMiss(Ts_px(o.p, o.x), Ts_px(s.p, s.x), 0.0, 0.001),
                                            relativeMiss(m.second(o.p, o.x), m.second(s.p, s.x), m.relativeTolerance,
                                                         m.absoluteTolerance));
                        }});
    }
    roundtrip::run({"TsdTsh", {Quantity::Ts, Quantity::dTsh},
                    [](const State& s) {
                        GenFlashValues r;
                        std::int32_t status = 0;
                        flash::computeGenValues_TsdTsh(Ts_px(s.p, s.x), dTsh_px(s.p, s.x), r, status);
                        return Outcome{r.p, r.x, status};
                    },
                    [](const State& s, const Outcome& o) {
                        return std::max(relativeMiss(Ts_px(o.p, o.x), Ts_px(s.p, s.x), 0.0, 0.001),
                                        relativeMiss(dTsh_px(o.p, o.x), dTsh_px(s.p, s.x), 0.0, 0.001));
                    },
                    offTheDome});
}

// Above the saturation temperature of pcPseudo the state is taken at pcPseudo with x from the
// second input there, and 304; at that temperature itself the same state with no code of the
// solver's own. A stale status passed in never survives.
TEST(SaturationTemperatureFlashes, AtAndAboveTheTopOfTheRange) {
    struct Case {
        double Ts;
        std::int32_t solverStatus;
    };
    const Case cases[] = {{std::nextafter(TsTop, 1e3), R1234ZE_TS_ABOVE_RANGE},
                          {TsTop + 20.0, R1234ZE_TS_ABOVE_RANGE},
                          {TsTop, R1234ZE_OK}};
    for (const Member& m : members) {
        for (const double xTop : {1.3, 0.6, -0.2}) {
            const double y = m.second(R1234ze::pcPseudo, xTop);
            const double x = m.qualityAt(R1234ze::pcPseudo, y);
            for (const Case& c : cases) {
                SCOPED_TRACE(testing::Message() << m.name << " Ts = " << c.Ts << ", x at the top " << xTop);
                PressureQuality px;
                std::int32_t status = 405;
                m.solve(c.Ts, y, px, status);
                EXPECT_EQ(px.p, R1234ze::pcPseudo);
                EXPECT_EQ(px.x, x);
                EXPECT_EQ(status, c.solverStatus);

                GenFlashValues r;
                status = 405;
                m.gen(c.Ts, y, r, status);
                expectGenRecord(m, r, c.Ts, y);
                GenValues g;
                std::int32_t recordStatus = 0;
                computeGenValues_px(R1234ze::pcPseudo, x, g, recordStatus);
                EXPECT_EQ(status, c.solverStatus == 0 ? recordStatus : c.solverStatus);

                SatValues sat, expected;
                status = 405;
                m.sat(c.Ts, y, sat, status);
                computeSatValues_px(R1234ze::pcPseudo, x, expected, recordStatus);
                EXPECT_TRUE(sameSatValues(sat, expected));
                EXPECT_EQ(status, c.solverStatus == 0 ? recordStatus : c.solverStatus);
            }
        }
    }
}

// The saturated-vapour value at the dew pressure starts the iteration there, anything below it
// at the bubble pressure. The two differ only just below the top, where the dew pressure is
// pcPseudo and the bubble pressure is held at the top row. Neither reaches Ts there, and each
// says so: the state at pcPseudo misses it by 0.5 mK, the one at the top row by more.
TEST(SaturationTemperatureFlashes, StartsOnTheDewOrTheBubbleSide) {
    const double Ts = TsTop - 0.0005;
    const double pV = p_Tx(Ts, 1.0), pL = p_Tx(Ts, 0.0);
    ASSERT_EQ(pV, R1234ze::pcPseudo);
    ASSERT_EQ(pL, R1234ze::pend);
    for (const Member& m : members) {
        SCOPED_TRACE(m.name);
        const double yV = m.second(pV, 1.0);
        PressureQuality px;
        std::int32_t status = 0;
        m.solve(Ts, yV, px, status);
        EXPECT_EQ(px.p, R1234ZE_NO_SOLUTION);
        EXPECT_EQ(px.x, R1234ZE_NO_SOLUTION);
        EXPECT_EQ(status, R1234ZE_NOT_CONVERGED);

        const double below = std::nextafter(yV, -1e300);
        m.solve(Ts, below, px, status);
        EXPECT_EQ(px.p, pL);
        EXPECT_EQ(px.x, m.qualityAt(pL, below));
        EXPECT_EQ(status, R1234ZE_CONTRADICTION);
    }
}

// A Ts that no table pressure has: below the lowest row the pressure stays at pbegin, between
// the top row and pcPseudo at pend; neither reproduces Ts, so the record is not reported as
// regular, not even 0.5 mK below the lowest row. Just inside the range the state is regular.
TEST(SaturationTemperatureFlashes, SaturationTemperatureOutsideTheRows) {
    const double TsBottom = Ts_px(R1234ze::pbegin, 1.0), TsRow = Ts_px(R1234ze::pend, 1.0);
    struct Case {
        double Ts;
        double p;
        std::int32_t status;
    };
    const Case cases[] = {{TsBottom - 5.0, R1234ze::pbegin, R1234ZE_CONTRADICTION},
                          {TsBottom - 0.0005, R1234ZE_NO_SOLUTION, R1234ZE_NOT_CONVERGED},
                          {TsBottom + 0.0005, R1234ze::pbegin, R1234ZE_OK},
                          {0.5 * (TsRow + TsTop), R1234ze::pend, R1234ZE_CONTRADICTION}};
    for (const Member& m : members) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << m.name << " Ts = " << c.Ts);
            const double y = m.second(c.p, 1.2);
            PressureQuality px;
            std::int32_t status = 0;
            m.solve(c.Ts, y, px, status);
            EXPECT_NEAR(px.p, c.p, 1.0);
            EXPECT_EQ(status, c.status);
            GenFlashValues r;
            m.gen(c.Ts, y, r, status);
            EXPECT_EQ(status, c.status);
        }
    }
}

// The count of the fixed-point iteration, driven by a saturation pressure that creeps down to
// 1 MPa by 1 kPa per call and then moves by 0.5 Pa, within the tolerance: the run meets the
// tolerance in iteration `meets`, and its pressure is then the last saturation pressure.
namespace creep {
int meets = 0, calls = 0;
double quality(double P, std::int32_t&) { return P * 1e-6; }  // tells the trial pressure
double pressure(double, double) {
    ++calls;
    return 1e6 + 1000.0 * std::max(meets - 1 - calls, 0) + (calls >= meets ? 0.5 : 0.0);
}
}  // namespace creep

TEST(SaturationTemperatureFlashes, ThirtiethIterationReportsNotConverged) {
    struct Case {
        int meets;
        int iterations;
        double p;
        double x;  // from the trial pressure of the last iteration
        std::int32_t status;
    };
    const Case cases[] = {
        {29, 29, 1e6 + 0.5, 1.0, R1234ZE_OK},
        {30, 30, 1e6 + 0.5, 1.0, R1234ZE_NOT_CONVERGED},  // met in the 30th iteration, still 406
        {31, 30, 1e6, 1.001, R1234ZE_NOT_CONVERGED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meets);
        creep::meets = c.meets;
        creep::calls = 0;
        std::int32_t status = 0;
        const PressureQuality px = flash::detail::iterateOnPressure(
            300.0, 1e6 + 1000.0 * (c.meets - 1), creep::quality, creep::pressure, status);
        EXPECT_EQ(creep::calls, c.iterations);
        EXPECT_EQ(px.p, c.p);
        EXPECT_DOUBLE_EQ(px.x, c.x);
        EXPECT_EQ(status, c.status);
    }
}

// A NaN never meets the tolerance: the iteration runs to its cap. Whatever the inputs, every
// operation returns, and none reports a regular state.
TEST(SaturationTemperatureFlashes, ReturnForAnyInput) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    PressureQuality px;
    std::int32_t status = 0;
    flash::flash_Tsh(nan, 250000.0, px, status);
    EXPECT_EQ(status, R1234ZE_NOT_CONVERGED);

    const double values[] = {nan, inf, -inf, 0.0, -1.0, 1e300, -1e300};
    GenFlashValues g;
    SatValues s;
    for (const Member& m : members) {
        for (const double a : values) {
            for (const double b : values) {
                SCOPED_TRACE(testing::Message() << m.name << " " << a << ", " << b);
                m.solve(a, b, px, status);
                EXPECT_NE(status, R1234ZE_OK);
                m.gen(a, b, g, status);
                EXPECT_NE(status, R1234ZE_OK);
                EXPECT_NE(status, R1234ZE_TWO_PHASE);
                m.sat(a, b, s, status);
                EXPECT_NE(status, R1234ZE_OK);
                flash::computeGenValues_TsdTsh(a, b, g, status);
                EXPECT_NE(status, R1234ZE_OK);
                EXPECT_NE(status, R1234ZE_TWO_PHASE);
                flash::computeSatValues_TsdTsh(a, b, s, status);
                EXPECT_NE(status, R1234ZE_OK);
            }
            // A regular Ts with an absurd second input: the Gen record is not regular (the Sat
            // record, which does not depend on x, is that of the saturation pressure of Ts).
            m.gen(300.0, a, g, status);
            if (!(std::fabs(a) <= 1.0)) {
                EXPECT_NE(status, R1234ZE_OK);
                EXPECT_NE(status, R1234ZE_TWO_PHASE);
            }
            m.sat(300.0, a, s, status);
        }
    }
}

// Above the range (Ts, dTsh) is the (T, Ts) state at the highest saturation temperature with
// the given superheat; its Sat record is the saturated vapour at pcPseudo. Both report 304.
TEST(SaturationTemperatureFlashes, SuperheatAboveTheRange) {
    const double dTsh = 5.0;
    GenFlashValues r;
    std::int32_t status = 0;
    flash::computeGenValues_TsdTsh(TsTop + 3.0, dTsh, r, status);
    EXPECT_EQ(status, R1234ZE_TS_ABOVE_RANGE);
    EXPECT_EQ(r.p, R1234ze::pcPseudo);
    EXPECT_GT(r.x, 1.0);
    EXPECT_NEAR(r.T, TsTop + dTsh, 0.001);
    EXPECT_NEAR(r.Ts, TsTop, 0.001);

    SatValues sat, vapour;
    std::int32_t recordStatus = 0;
    status = 0;
    flash::computeSatValues_TsdTsh(TsTop + 3.0, dTsh, sat, status);
    computeSatValues_px(R1234ze::pcPseudo, 1.0, vapour, recordStatus);
    EXPECT_EQ(status, R1234ZE_TS_ABOVE_RANGE);
    EXPECT_TRUE(sameSatValues(sat, vapour));
}

// In the range the superheat is measured from the given Ts.
TEST(SaturationTemperatureFlashes, SuperheatInTheRange) {
    GenFlashValues r;
    std::int32_t status = 405;
    flash::computeGenValues_TsdTsh(300.0, 8.0, r, status);
    EXPECT_EQ(status, R1234ZE_OK);
    EXPECT_NEAR(r.T, 308.0, 0.001);
    EXPECT_NEAR(r.Ts, 300.0, 0.001);
    EXPECT_NEAR(r.p, p_Tsx(300.0, 1.0), 1.0);
    SatValues sat, expected;
    std::int32_t recordStatus = 0;
    status = 405;
    flash::computeSatValues_TsdTsh(300.0, -4.0, sat, status);
    computeSatValues_px(r.p, 0.0, expected, recordStatus);
    EXPECT_EQ(status, R1234ZE_OK);
    EXPECT_TRUE(sameSatValues(sat, expected));
}
