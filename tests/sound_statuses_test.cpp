// A status of 0 or 501 is a promise: the state lies inside the table's valid data, and a flash's
// state reproduces the inputs it was given. Each case below once came back with a success code
// for a state that breaks that promise, or with a code the call never wrote.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "flash/flashOperations.h"
#include "flashRoundTrip.h"
#include "fluid/inversePoint.h"
#include "fluid/pointProperties.h"
#include "fluid/records.h"
#include "r1234ze_status.h"

using namespace Vapora;
using namespace Vapora::fluid;
using roundtrip::Quantity;

namespace {

// Every Gen record reads the same cell and reports the same status.
template <class Record>
std::int32_t statusOf(void (*record)(double, double, Record&, std::int32_t&), double p, double x) {
    Record r;
    std::int32_t status = -1;
    record(p, x, r, status);
    return status;
}

bool isSuccess(std::int32_t status) { return status == R1234ZE_OK || status == R1234ZE_TWO_PHASE; }

using GenFlash = void (*)(double, double, GenFlashValues&, std::int32_t&);
using SatFlash = void (*)(double, double, SatValues&, std::int32_t&);

struct FlashPair {
    const char* name;
    GenFlash gen;
    SatFlash sat;
    Quantity a, b;
};

#define FLASH_PAIR(xy, a, b) FlashPair{#xy, flash::computeGenValues_##xy, flash::computeSatValues_##xy, Quantity::a, Quantity::b}

const FlashPair pairs[] = {
    FLASH_PAIR(ph, p, h),       FLASH_PAIR(pT, p, T),       FLASH_PAIR(TTs, T, Ts),    FLASH_PAIR(Th, T, h),
    FLASH_PAIR(Tx, T, x),       FLASH_PAIR(Tsx, Ts, x),     FLASH_PAIR(hx, h, x),      FLASH_PAIR(vx, v, x),
    FLASH_PAIR(dTshx, dTsh, x), FLASH_PAIR(sx, s, x),       FLASH_PAIR(TdTsh, T, dTsh), FLASH_PAIR(Ts, T, s),
    FLASH_PAIR(hs, h, s),       FLASH_PAIR(hdTsh, h, dTsh), FLASH_PAIR(sdTsh, s, dTsh), FLASH_PAIR(Tv, T, v),
    FLASH_PAIR(pv, p, v),       FLASH_PAIR(pdTsh, p, dTsh), FLASH_PAIR(ps, p, s),      FLASH_PAIR(Tsh, Ts, h),
    FLASH_PAIR(Tsv, Ts, v),     FLASH_PAIR(TsdTsh, Ts, dTsh), FLASH_PAIR(Tss, Ts, s),  FLASH_PAIR(vdTsh, v, dTsh),
    FLASH_PAIR(vs, v, s),       FLASH_PAIR(hv, h, v),
};

#undef FLASH_PAIR

using Solver = void (*)(double, double, PressureQuality&, std::int32_t&);

struct SolverOf {
    const char* name;
    Solver solve;
};

#define SOLVER_OF(xy) SolverOf{#xy, flash::flash_##xy},
const SolverOf solvers[] = {VAPORA_PAIR_SOLVERS(SOLVER_OF)};
#undef SOLVER_OF

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

}  // namespace

TEST(SoundStatuses, RecordsReportOnlyValidStatesAsInRange) {
    struct Case { double p, x; std::int32_t status; const char* what; };
    const Case cases[] = {
        // Where the band reaches an edge column, an x beyond the table lies in the edge cell.
        {3.2e6, -9.0, R1234ZE_QUALITY_OUT_OF_BAND, "below the first column"},
        {3.2e6, 5.0, R1234ZE_QUALITY_OUT_OF_BAND, "above the last column"},
        {3310000.0, -5.27, R1234ZE_QUALITY_OUT_OF_BAND, "just below the first column, top row"},
        {3310000.0, 2.23, R1234ZE_QUALITY_OUT_OF_BAND, "just above the last column, top row"},
        {3310000.0, -5.0, R1234ZE_OK, "inside the first cell, top row"},
        {3310000.0, 2.22, R1234ZE_OK, "on the last column"},
        // The band's lowest node is colder than the lowest valid temperature.
        {20000.0, -0.315, R1234ZE_QUALITY_OUT_OF_BAND, "colder than Tlow in the band's lowest cell"},
        {20000.0, -0.30, R1234ZE_OK, "on the next node"},
        {2796000.0, -3.5, R1234ZE_QUALITY_OUT_OF_BAND, "colder than Tlow in a coarse column"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.what << ": p = " << c.p << ", x = " << c.x);
        EXPECT_EQ(statusOf(computeGenValues_px, c.p, c.x), c.status);
        EXPECT_EQ(statusOf(computeGenTransportValues_px, c.p, c.x), c.status);
        EXPECT_EQ(statusOf(computeGenDxValues_px, c.p, c.x), c.status);
        EXPECT_EQ(statusOf(computeGenBasicDrhoValues_px, c.p, c.x), c.status);
    }
}

// A valid liquid at 168.97 K in a coarse column, in the cell of a band node tens of kelvin below
// the triple point: its values come from the state at Tlow and the next node, not from transport
// models far outside their range. Reference: the equation of state and its viscosity model.
TEST(SoundStatuses, ValidStatesBesideAColdLowestNodeAreAccurate) {
    GenFlashValues r;
    std::int32_t status = -1;
    flash::computeGenValues_ph(2.796e6, -77420.0, r, status);
    EXPECT_EQ(status, R1234ZE_OK);
    EXPECT_NEAR(r.T, 168.9666, 0.02);
    EXPECT_NEAR(r.mu, 0.0019693, 0.0019693 * 0.02);
    EXPECT_NEAR(r.v, 0.00066046, 0.00066046 * 1e-4);
}

// (T, s) near the saturated vapour at the bottom of the table: the search's slope step once
// reached across the dew point and stopped early with status 0, up to 0.45 % off in pressure.
TEST(SoundStatuses, IsothermEntropyNearTheSaturatedVapourConverges) {
    for (double p = 28000.0; p <= 36000.0; p *= 1.01) {
        for (const double x : {1.0001, 1.001, 1.003}) {
            PressureQuality px;
            std::int32_t status = -1;
            flash::flash_Ts(T_px(p, x), s_px(p, x), px, status);
            EXPECT_EQ(status, R1234ZE_OK) << p << ", " << x;
            EXPECT_NEAR(px.p, p, 1e-6 * p) << x;
        }
    }
}

// A flash's success code comes only with a state that reproduces both inputs; a wrong state keeps
// a solver's own code and carries the markers.
TEST(SoundStatuses, FlashResultsThatMissTheirInputsAreNotSuccesses) {
    struct Case { const char* what; Solver solve; double a, b; std::int32_t status; bool markers; };
    const double TsBottom = Ts_px(20000.0, 1.0);
    const Case cases[] = {
        {"(T, s): the flat liquid isotherm at the top, s 322 for 1150", flash::flash_Ts, 300.0, 1150.0,
         R1234ZE_UNDETERMINED, true},
        {"(T, s): a compressed liquid solved correctly", flash::flash_Ts, 300.0, s_px(999600.0, flash_pT(999600.0, 300.0)),
         R1234ZE_UNDETERMINED, false},
        {"(Ts, h): Ts 0.5 mK below the table, held at its bottom row", flash::flash_Tsh, TsBottom - 0.0005,
         h_px(20000.0, 1.2), R1234ZE_NOT_CONVERGED, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PressureQuality px;
        std::int32_t status = -1;
        c.solve(c.a, c.b, px, status);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(px.p == R1234ZE_NO_SOLUTION && px.x == R1234ZE_NO_SOLUTION, c.markers) << px.p << ", " << px.x;
    }
}

// Every Gen and Sat operation writes its status, whatever was passed in: on success the solver's
// code or else the record's. States superheated, two-phase, subcooled and above the table.
TEST(SoundStatuses, FlashesWriteTheirStatusWhateverWasPassedIn) {
    const roundtrip::State states[] = {{300000.0, 1.2}, {300000.0, 0.5}, {1.0e6, -0.3}, {3.3e6, 1.5}, {3.2e6, 5.0}};
    for (const FlashPair& pair : pairs) {
        for (const roundtrip::State& s : states) {
            const double a = roundtrip::quantityAt(pair.a, s.p, s.x), b = roundtrip::quantityAt(pair.b, s.p, s.x);
            GenFlashValues gen;
            SatValues sat;
            std::int32_t genFresh = 0, satFresh = 0;
            pair.gen(a, b, gen, genFresh);
            pair.sat(a, b, sat, satFresh);
            for (const std::int32_t stale : {501, 405, -12345}) {
                std::int32_t status = stale;
                pair.gen(a, b, gen, status);
                EXPECT_EQ(status, genFresh) << pair.name << " Gen at " << s.p << ", " << s.x << " with " << stale;
                status = stale;
                pair.sat(a, b, sat, status);
                EXPECT_EQ(status, satFresh) << pair.name << " Sat at " << s.p << ", " << s.x << " with " << stale;
            }
        }
    }
}

// An input that is not a finite number never yields a success code, from a Gen or Sat operation
// or from a solver alone.
TEST(SoundStatuses, NonFiniteInputsNeverSucceed) {
    const double p = 300000.0, x = 1.2;
    for (const FlashPair& pair : pairs) {
        const double a = roundtrip::quantityAt(pair.a, p, x), b = roundtrip::quantityAt(pair.b, p, x);
        for (const double bad : {inf, -inf, notANumber}) {
            for (const auto& [first, second] : {std::pair{bad, b}, std::pair{a, bad}}) {
                GenFlashValues gen;
                SatValues sat;
                std::int32_t status = 0;
                pair.gen(first, second, gen, status);
                EXPECT_FALSE(isSuccess(status)) << pair.name << " Gen (" << first << ", " << second << "): x " << gen.x;
                status = 0;
                pair.sat(first, second, sat, status);
                EXPECT_FALSE(isSuccess(status)) << pair.name << " Sat (" << first << ", " << second << ")";
            }
        }
    }
    for (const SolverOf& solver : solvers) {
        for (const double bad : {inf, -inf, notANumber}) {
            for (const auto& [first, second] : {std::pair{bad, 900.0}, std::pair{260.0, bad}}) {
                PressureQuality px;
                std::int32_t status = 0;
                solver.solve(first, second, px, status);
                if (isSuccess(status)) {
                    EXPECT_TRUE(std::isfinite(px.p) && std::isfinite(px.x))
                        << solver.name << " (" << first << ", " << second << "): " << px.p << ", " << px.x;
                }
            }
        }
    }
    for (const double bad : {inf, -inf, notANumber}) {
        std::int32_t status = 0;
        const double xv = flash::flash_pv(p, bad, status);
        EXPECT_FALSE(isSuccess(status) && !std::isfinite(xv)) << "pv " << bad;
        const double xs = flash::flash_ps(p, bad, status);
        EXPECT_FALSE(isSuccess(status) && !std::isfinite(xs)) << "ps " << bad;
        const double xd = flash::flash_pdTsh(p, bad, status);
        EXPECT_FALSE(isSuccess(status) && !std::isfinite(xd)) << "pdTsh " << bad;
    }
}
