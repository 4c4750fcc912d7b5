// States from any input pair through the C interface: round trips of table states for every
// pair, the legacy values at (p, x) and (p, h), every error, arrays against single calls, the
// string form, and no floating-point trap on any input.
#include <fenv.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "fluid/pointProperties.h"
#include "fluid/pressureEnthalpy.h"
#include "r1234ze/state.h"
#include "state/bilinearEvaluator.h"
#include "state/tableAccuracy.h"
#include "table/interpolation.h"
#include "table/rangeChecks.h"

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();



constexpr r1234ze_property inputs[] = {R1234ZE_PROP_P, R1234ZE_PROP_T, R1234ZE_PROP_H,  R1234ZE_PROP_S,
                                       R1234ZE_PROP_V, R1234ZE_PROP_RHO, R1234ZE_PROP_U, R1234ZE_PROP_X,
                                       R1234ZE_PROP_TS, R1234ZE_PROP_DTSH};

double inputOf(const r1234ze_state& s, r1234ze_property k) {
    const double values[] = {s.p, s.T, s.h, s.s, s.v, s.rho, s.u, s.x, s.Ts, s.dTsh};
    return values[k];
}

// Pairs that cannot tell states of the dome (saturation lines included) apart.
bool blindInTheDome(r1234ze_property a, r1234ze_property b) {
    const auto either = [&](r1234ze_property k, r1234ze_property l) { return (a == k && b == l) || (a == l && b == k); };
    return a == R1234ZE_PROP_DTSH || b == R1234ZE_PROP_DTSH || either(R1234ZE_PROP_P, R1234ZE_PROP_T) ||
           either(R1234ZE_PROP_T, R1234ZE_PROP_TS);
}

bool dependentPair(r1234ze_property a, r1234ze_property b) {
    const auto either = [&](r1234ze_property k, r1234ze_property l) { return (a == k && b == l) || (a == l && b == k); };
    return a == b || either(R1234ZE_PROP_V, R1234ZE_PROP_RHO) || either(R1234ZE_PROP_P, R1234ZE_PROP_TS);
}

// Every member the same to the bit, NaN included (the padding after phase aside).
bool sameBits(const r1234ze_state& a, const r1234ze_state& b) {
    return std::memcmp(&a.p, &b.p, 3 * sizeof(double)) == 0 && a.phase == b.phase &&
           std::memcmp(&a.h, &b.h, sizeof a - offsetof(r1234ze_state, h)) == 0;
}

r1234ze_state tableState(double p, double x, r1234ze_interpolation method = R1234ZE_BILINEAR) {
    r1234ze_state s;
    EXPECT_EQ(r1234ze_flash(R1234ZE_PROP_P, p, R1234ZE_PROP_X, x, method, &s), R1234ZE_SUCCESS) << p << ", " << x;
    return s;
}

// How often b crosses its value along the states of a at the pressures of the table: a second
// crossing shows a second state. Each state comes from a pressure-given pair, solved along one
// row: a path independent of the two-dimensional search.
int crossings(r1234ze_property a, double va, r1234ze_property b, double vb, r1234ze_interpolation method) {
    if (a == R1234ZE_PROP_P || a == R1234ZE_PROP_TS) std::swap(a, b), std::swap(va, vb);
    int count = 0;
    double previous = notANumber;
    for (double p = 20000.0; p < 3310000.0 * 1.01; p = std::fmin(p * 1.01, 3310000.0 * (p < 3310000.0 ? 1.0 : 2.0))) {
        r1234ze_state s;
        if (r1234ze_flash(R1234ZE_PROP_P, p, a, va, method, &s) != R1234ZE_SUCCESS) continue;
        const double d = inputOf(s, b) - vb;
        const bool onIt = std::fabs(d) <= 1e-9 * std::fmax(std::fabs(vb), 1.0);
        if (onIt || d * previous < 0.0) ++count;
        previous = onIt ? notANumber : d;
    }
    return count;
}

struct Place {
    const char* name;
    double p, x;
};

// States across the table: each phase, both saturation lines, the band's edges (row 0 spans
// x = -0.32 ... 1.86) and the top rows.
const Place places[] = {
    {"compressed liquid", 1e6, -1.0},        {"liquid near saturation", 3e5, -0.05},
    {"saturated liquid", 5e5, 0.0},          {"dome", 1e6, 0.4},
    {"wet dome", 1.5e5, 0.05},               {"dry dome", 2e6, 0.95},
    {"saturated vapour", 5e5, 1.0},          {"vapour", 1e6, 1.3},
    {"lowest row, liquid edge", 20000.0, -0.3}, {"lowest row, vapour edge", 20000.0, 1.85},
    {"lowest row, dome", 20000.0, 0.5},      {"top row, liquid", 3.3e6, -2.0},
    {"top row, dome", 3.3e6, 0.5},           {"top row, vapour", 3.3e6, 2.1},
    {"highest pressure", 3310000.0, 1.5},    {"coarse liquid columns", 3.25e6, -4.5},
};

}  // namespace

// Every pair brings every state back on either interpolation, except where it does not fix the
// state.
TEST(StateFlash, EveryPairRoundTripsStatesAcrossTheTable) {
    for (const r1234ze_interpolation method : {R1234ZE_BILINEAR, R1234ZE_CUBIC})
    for (const Place& place : places) {
        const r1234ze_state s0 = tableState(place.p, place.x, method);
        const bool dome = s0.x >= 0.0 && s0.x <= 1.0;
        for (const r1234ze_property a : inputs)
            for (const r1234ze_property b : inputs) {
                if (b <= a || dependentPair(a, b)) continue;
                r1234ze_state s;
                const int e = r1234ze_flash(a, inputOf(s0, a), b, inputOf(s0, b), method, &s);
                const std::string what = std::string(method == R1234ZE_CUBIC ? "cubic, " : "bilinear, ") + place.name + ": " + r1234ze_property_name(a) + ", " +
                                         r1234ze_property_name(b) + " -> " + r1234ze_errstr(e);
                if (dome && blindInTheDome(a, b)) {
                    EXPECT_EQ(e, R1234ZE_ERROR_NOT_FIXED) << what;
                    continue;
                }
                // In compressed liquid (s, u) and the like are nearly dependent: runs of states
                // along the table fit, too close together for a scan to separate, or none that
                // the cubic evaluation reproduces to 1e-9.
                if (s0.x < 0.0 && (e == R1234ZE_ERROR_NOT_FIXED || e == R1234ZE_ERROR_SEVERAL_STATES || e == R1234ZE_ERROR_NO_STATE))
                    continue;
                if (e == R1234ZE_ERROR_SEVERAL_STATES) {
                    EXPECT_GE(crossings(a, inputOf(s0, a), b, inputOf(s0, b), method), 2) << what;
                    continue;
                }
                // The cubic states are polished from the bilinear interpolant's roots: for an
                // ill-conditioned pair at the table's edge that root may lie outside the table.
                if (method == R1234ZE_CUBIC && e == R1234ZE_ERROR_NO_STATE) {
                    const r1234ze_state b0 = tableState(place.p, place.x);
                    r1234ze_state bilinear;
                    ASSERT_EQ(r1234ze_flash(a, inputOf(b0, a), b, inputOf(b0, b), R1234ZE_BILINEAR, &bilinear), R1234ZE_SUCCESS) << what;
                    EXPECT_GT(bilinear.condition, 100.0) << what;
                    continue;
                }
                ASSERT_EQ(e, R1234ZE_SUCCESS) << what;
                // A coordinate given as an input comes back as given, to the bit.
                if (a == R1234ZE_PROP_P) { EXPECT_EQ(s.p, inputOf(s0, a)) << what; }
                if (b == R1234ZE_PROP_X) { EXPECT_EQ(s.x, inputOf(s0, b)) << what; }
                // Verified to 1e-9; where the inputs leave states indistinguishable within the
                // table's accuracy (1e-4, and 1e-2 in the coarse columns below x = -3.26), the
                // condition covers their spread.
                const double accuracy = s0.x < -3.26 ? 1e-2 : 1.001e-4;
                const double tolerance = std::fmax(1e-9, accuracy * s.condition);
                EXPECT_NEAR(std::log(s.p / s0.p), 0.0, tolerance) << what;
                EXPECT_NEAR(s.h, s0.h, tolerance * std::fmax(std::fabs(s0.h), 1e5)) << what;
                EXPECT_EQ(s.phase, s0.phase) << what;
            }
    }
}

// Bilinear (p, x) and (p, h) states are the legacy functions' values, bit for bit.
TEST(StateFlash, BilinearStatesAtPressureAndQualityOrEnthalpyAreTheLegacyValues) {
    using namespace Vapora::fluid;
    for (const Place& place : places) {
        const double p = place.p, x = place.x;
        const r1234ze_state s = tableState(p, x);
        EXPECT_EQ(s.T, T_px(p, x));
        EXPECT_EQ(s.Ts, Ts_px(p, x));
        EXPECT_EQ(s.s, s_px(p, x));
        EXPECT_EQ(s.rho, rho_px(p, x));
        EXPECT_EQ(s.v, v_px(p, x));
        EXPECT_EQ(s.dTsh, dTsh_px(p, x));
        EXPECT_EQ(s.sigma, sigma_px(p, x));
        EXPECT_EQ(s.liquid.h, hsl_px(p, x));
        EXPECT_EQ(s.vapour.s, ssv_px(p, x));
        if (s.phase != R1234ZE_PHASE_TWO_PHASE) {
            EXPECT_EQ(s.cp, Cp_px(p, x));
            EXPECT_EQ(s.c, c_px(p, x));
            EXPECT_EQ(s.prandtl, Pr_px(p, x));
        }
        // The enthalpy the quality is defined by, which (p, h) inverts exactly.
        EXPECT_NEAR(s.h, h_px(p, x), 1e-6 * std::fmax(std::fabs(s.h), 1e5));
        r1234ze_state ph;
        ASSERT_EQ(r1234ze_flash(R1234ZE_PROP_H, s.h, R1234ZE_PROP_P, p, R1234ZE_BILINEAR, &ph), R1234ZE_SUCCESS);
        EXPECT_EQ(ph.x, x_ph(p, s.h));
        EXPECT_EQ(ph.T, T_ph(p, s.h));
        EXPECT_EQ(ph.s, s_ph(p, s.h));
        EXPECT_EQ(ph.rho, rho_ph(p, s.h));
    }
}

TEST(StateFlash, TheDomeHasNoSinglePhaseProperties) {
    const r1234ze_state s = tableState(1e6, 0.4);
    EXPECT_EQ(s.phase, R1234ZE_PHASE_TWO_PHASE);
    for (const double v : {s.cp, s.cv, s.cpcv, s.c, s.mu, s.lambda, s.prandtl}) EXPECT_TRUE(std::isnan(v));
    EXPECT_EQ(s.T, s.Ts);
    EXPECT_NEAR(s.h, s.liquid.h + 0.4 * (s.vapour.h - s.liquid.h), 1e-9 * std::fabs(s.h));
    EXPECT_NEAR(s.v, s.liquid.v + 0.4 * (s.vapour.v - s.liquid.v), 1e-6 * s.v);
    EXPECT_NEAR(s.u, s.h - s.p * s.v, 1e-12 * std::fabs(s.h));
    const r1234ze_state liquid = tableState(1e6, -0.5);
    EXPECT_NEAR(liquid.cv, liquid.cp / liquid.cpcv, 1e-12 * liquid.cv);
    EXPECT_LT(liquid.condition, 10.0);
}

// (T, v) in compressed liquid fixes p only roughly: the state comes with a large condition.
TEST(StateFlash, AnIllConditionedPairReportsItsCondition) {
    const r1234ze_state s0 = tableState(2e6, -1.5);
    r1234ze_state s;
    ASSERT_EQ(r1234ze_flash(R1234ZE_PROP_T, s0.T, R1234ZE_PROP_V, s0.v, R1234ZE_BILINEAR, &s), R1234ZE_SUCCESS);
    EXPECT_GT(s.condition, 100.0);
    r1234ze_state vapour;
    ASSERT_EQ(r1234ze_flash(R1234ZE_PROP_T, s0.T + 80.0, R1234ZE_PROP_P, 1e5, R1234ZE_BILINEAR, &vapour), R1234ZE_SUCCESS);
    EXPECT_LT(vapour.condition, 10.0);
}

// Reference states where the pair is ill-conditioned: compressed liquid (at low pressure, and
// (s, u) at any) and the coarse liquid columns (x below -3.26), where the table's v and s are
// accurate to 1e-6 and 3e-3 of themselves. Each is found with a condition that covers its distance from the reference
// state; (T, h) just below the liquid line also fits a barely wet state at the saturation
// pressure (x = 3e-6 on the reference equation of state), so it reports several.
TEST(StateFlash, IllConditionedReferenceStatesComeWithAConditionThatCoversThem) {
    struct Case {
        const char* where;
        double p, h, x, T, v, s;  // tests/data/reference_states.csv
        r1234ze_property a, b;
        int error;
    };
    const Case cases[] = {
        {"liquid, 55 kPa", 54971.64674, -64039.71528, -0.363983994567, 181.0376623, 0.0006752804103, -310.7557802, R1234ZE_PROP_T, R1234ZE_PROP_V, R1234ZE_SUCCESS},
        {"liquid, 55 kPa", 54971.64674, -64039.71528, -0.363983994567, 181.0376623, 0.0006752804103, -310.7557802, R1234ZE_PROP_T, R1234ZE_PROP_S, R1234ZE_SUCCESS},
        {"liquid, 55 kPa", 54971.64674, -64039.71528, -0.363983994567, 181.0376623, 0.0006752804103, -310.7557802, R1234ZE_PROP_V, R1234ZE_PROP_U, R1234ZE_SUCCESS},
        {"liquid, 27 kPa", 26671.34204, -71550.98429, -0.305570685818, 174.874787, 0.0006683777028, -352.8616933, R1234ZE_PROP_T, R1234ZE_PROP_V, R1234ZE_SUCCESS},
        {"liquid, 1.1 MPa", 1120060.355, -74708.06203, -1.43583982402, 171.8531569, 0.0006644530014, -375.2758659, R1234ZE_PROP_S, R1234ZE_PROP_U, R1234ZE_SUCCESS},
        {"coarse columns", 2902225.387, -62367.2709, -3.47795405586, 181.310247, 0.0006739151731, -312.1262846, R1234ZE_PROP_T, R1234ZE_PROP_V, R1234ZE_SUCCESS},
        {"coarse columns", 2902225.387, -62367.2709, -3.47795405586, 181.310247, 0.0006739151731, -312.1262846, R1234ZE_PROP_V, R1234ZE_PROP_U, R1234ZE_SUCCESS},
        {"coarse columns", 3186434.502, -13037.80819, -3.64349034336, 221.5855461, 0.0007219076755, -67.48068018, R1234ZE_PROP_H, R1234ZE_PROP_S, R1234ZE_SUCCESS},
        {"1 K subcooled", 54924.7037, 8481.901022, -0.00666612669062, 239.8983943, 0.00075082248, 35.80512109, R1234ZE_PROP_H, R1234ZE_PROP_S, R1234ZE_SUCCESS},
        {"1 K subcooled", 54924.7037, 8481.901022, -0.00666612669062, 239.8983943, 0.00075082248, 35.80512109, R1234ZE_PROP_T, R1234ZE_PROP_H, R1234ZE_ERROR_SEVERAL_STATES},
        {"1 K subcooled", 22769.49496, -12173.56557, -0.00706474964936, 223.3832139, 0.0007274446973, -53.2919754, R1234ZE_PROP_T, R1234ZE_PROP_H, R1234ZE_ERROR_SEVERAL_STATES},
        {"top rows", 3025300.487, 110418.0631, -1.37070875555, 316.0398607, 0.000895842482, 395.1878519, R1234ZE_PROP_T, R1234ZE_PROP_H, R1234ZE_SUCCESS},
        // (s, u) on the highest rows: the states that fit lie only on the coarse columns' short
        // stretch below the highest pressure, whose ripples cross u twice within a row or two.
        {"coarse columns, top rows", 3256715.767, 20519.94615, -3.36927705373, 248.44462, 0.0007592351945, 75.21012096, R1234ZE_PROP_S, R1234ZE_PROP_U, R1234ZE_SUCCESS},
        {"coarse columns, top rows", 3284340.058, 30647.06721, -3.31133550528, 256.4075297, 0.000771463154, 115.2478913, R1234ZE_PROP_S, R1234ZE_PROP_U, R1234ZE_SUCCESS},
        {"coarse columns, top rows", 3190135.946, 9993.869531, -3.28584870313, 240.1063761, 0.0007471059474, 32.32125336, R1234ZE_PROP_S, R1234ZE_PROP_U, R1234ZE_SUCCESS},
        {"top rows, next to the coarse columns", 3223921.458, 20472.8626, -3.23891530651, 248.4174027, 0.0007592404674, 75.12082104, R1234ZE_PROP_S, R1234ZE_PROP_U, R1234ZE_SUCCESS},
    };
    for (const Case& c : cases) {
        const double values[] = {c.p, c.T, c.h, c.s, c.v, 1.0 / c.v, c.h - c.p * c.v, c.x};
        const std::string what = std::string(c.where) + ": " + r1234ze_property_name(c.a) + ", " + r1234ze_property_name(c.b);
        r1234ze_state s;
        ASSERT_EQ(r1234ze_flash(c.a, values[c.a], c.b, values[c.b], R1234ZE_CUBIC, &s), c.error) << what;
        if (c.error != R1234ZE_SUCCESS) continue;
        EXPECT_GT(s.condition, 100.0) << what;
        // Within condition times the inputs' uncertainty against the reference, or 1e-4.
        const double uncertainty = c.x < -3.26 ? 3e-3 : 1e-4;
        EXPECT_LE(std::fabs(std::log(s.p / c.p)), s.condition * uncertainty) << what;
        EXPECT_LE(std::fabs(s.h - c.h), s.condition * uncertainty * std::fmax(std::fabs(c.h), 1e5)) << what;
    }
}

// Next to the table's top row, in the coarse liquid, pairs of T or the superheat with v or s fit
// a stretch of states that reaches the top row: along the states of one input, solved on rows
// from the answer up to the top, the other stays within half the table's accuracy. The
// condition covers that stretch: it reaches at least the top row's distance from the answer in
// ln p, per 1e-4 (or per the accuracy, where finer).
TEST(StateFlash, TheConditionCoversTheStatesThatFitUpToTheTopRow) {
    using namespace r1234ze::internal;
    constexpr double pTop = 3310000.0;
    struct Case {
        r1234ze_interpolation method;
        r1234ze_property a;
        Input kindA;
        double va;
        r1234ze_property b;
        Input kindB;
        double vb;
    };
    const Case cases[] = {
        {R1234ZE_CUBIC, R1234ZE_PROP_DTSH, Input::dTsh, -125.0523879, R1234ZE_PROP_V, Input::v, 0.0007650726492},
        {R1234ZE_CUBIC, R1234ZE_PROP_T, Input::T, 257.3014099, R1234ZE_PROP_V, Input::v, 0.0007728714538},
        {R1234ZE_CUBIC, R1234ZE_PROP_T, Input::T, 256.4075297, R1234ZE_PROP_V, Input::v, 0.000771463154},
        {R1234ZE_CUBIC, R1234ZE_PROP_T, Input::T, 234.6981576, R1234ZE_PROP_S, Input::s, 3.621751756},
        {R1234ZE_CUBIC, R1234ZE_PROP_T, Input::T, 241.8667788, R1234ZE_PROP_S, Input::s, 41.43996754},
        {R1234ZE_BILINEAR, R1234ZE_PROP_T, Input::T, 259.0127162, R1234ZE_PROP_S, Input::s, 127.9259387},
        {R1234ZE_BILINEAR, R1234ZE_PROP_T, Input::T, 250.4281419, R1234ZE_PROP_S, Input::s, 82.92718495},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(r1234ze_property_name(c.a)) + " " + std::to_string(c.va) + ", " +
                                 r1234ze_property_name(c.b) + " " + std::to_string(c.vb);
        r1234ze_state s;
        ASSERT_EQ(r1234ze_flash(c.a, c.va, c.b, c.vb, c.method, &s), R1234ZE_SUCCESS) << what;
        // The largest deviation of `other` per its accuracy over the states of `along` on 16 rows
        // from the answer's pressure to the top.
        const auto strays = [&](r1234ze_property along, double value, r1234ze_property other, Input kind, double target) {
            double worst = 0.0;
            for (int k = 1; k <= 16; ++k) {
                r1234ze_state q;
                const double p = s.p * std::pow(pTop / s.p, k / 16.0);
                if (r1234ze_flash(R1234ZE_PROP_P, p, along, value, c.method, &q) != R1234ZE_SUCCESS) return HUGE_VAL;
                const double accuracy = c.method == R1234ZE_CUBIC ? accuracyOf<CubicEvaluator>(kind, q.x) : accuracyOf<BilinearEvaluator>(kind, q.x);
                worst = std::fmax(worst, std::fabs(inputOf(q, other) - target) / (accuracy * scaleOf(kind, target)));
            }
            return worst;
        };
        ASSERT_LE(std::fmin(strays(c.a, c.va, c.b, c.kindB, c.vb), strays(c.b, c.vb, c.a, c.kindA, c.va)), 0.5) << what;
        EXPECT_GE(s.condition * 1e-4, std::log(pTop / s.p) * (1.0 - 1e-9)) << what << " at p = " << s.p;
    }
}

// Barely wet states have a compressed-liquid twin for pairs whose isolines cross the liquid line
// at a shallow angle: both are reported, as the crossings along the table's pressures show.
TEST(StateFlash, BarelyWetStatesAndTheirLiquidTwinsAreSeveral) {
    for (const Place& place : {Place{"wet, 50 kPa", 49874.94776182263, 0.0025953206073972557},
                               Place{"wet, 34 kPa", 33815.090246508858, 0.0027794620931929637}})
        for (const auto& [a, b] : {std::pair{R1234ZE_PROP_T, R1234ZE_PROP_H}, std::pair{R1234ZE_PROP_S, R1234ZE_PROP_U}}) {
            const r1234ze_state s0 = tableState(place.p, place.x, R1234ZE_CUBIC);
            const std::string what = std::string(place.name) + ": " + r1234ze_property_name(a) + ", " + r1234ze_property_name(b);
            r1234ze_state s;
            EXPECT_EQ(r1234ze_flash(a, inputOf(s0, a), b, inputOf(s0, b), R1234ZE_CUBIC, &s), R1234ZE_ERROR_SEVERAL_STATES) << what;
            EXPECT_GE(crossings(a, inputOf(s0, a), b, inputOf(s0, b), R1234ZE_CUBIC), 2) << what;
        }
}

// Just above the saturated vapour near 1.4 MPa the entropy along a column or an isotherm of
// superheat peaks: an entropy a little below the peak fits two states close together there and
// a third at low pressure (three on the reference equation of state too). The cubic interpolant
// crosses where the bilinear one only comes close, so no bilinear root shows the near pair.
TEST(StateFlash, NearTangentStatesAboveTheVapourLineAreSeveral) {
    struct Case {
        double p, x, T, Ts, s;  // tests/data/reference_states.csv
        r1234ze_property b;
    };
    const Case cases[] = {
        {1306559.6, 1.00890825706, 335.1114663, 334.1224098, 889.6527698, R1234ZE_PROP_X},
        {1424319.401, 1.00623924611, 338.4339577, 337.7856313, 888.5751771, R1234ZE_PROP_DTSH},
        {44791.96454, 1.00214804912, 237.4862163, 236.9258023, 888.245542, R1234ZE_PROP_DTSH},
    };
    for (const Case& c : cases) {
        const double b = c.b == R1234ZE_PROP_X ? c.x : c.T - c.Ts;
        const std::string what = std::to_string(c.p) + " Pa: s, " + r1234ze_property_name(c.b);
        r1234ze_state s;
        EXPECT_EQ(r1234ze_flash(R1234ZE_PROP_S, c.s, c.b, b, R1234ZE_CUBIC, &s), R1234ZE_ERROR_SEVERAL_STATES) << what;
        EXPECT_GE(crossings(R1234ZE_PROP_S, c.s, c.b, b, R1234ZE_CUBIC), 3) << what;
    }
}

// On the lowest rows just above x = 1 the superheat along a column hardly depends on p, and the
// cubic, bent in x next to the saturated vapour, reaches values that the nodes' interpolation in
// x does not: the reference states are found (they gave no state), with the condition that their
// ill-conditioning asks for.
TEST(StateFlash, SuperheatJustAboveTheVapourLineOnTheLowestRowsIsFound) {
    struct Case {
        double p, h, x, T, Ts;  // tests/data/reference_states.csv
    };
    for (const Case& c : {Case{20185.0271, 199877.9007, 1.00076313483, 222.7670079, 222.5513246},
                          Case{20083.84742, 200730.9203, 1.00504904375, 223.8928548, 222.4672971}}) {
        const std::string what = std::to_string(c.p) + " Pa";
        r1234ze_state s;
        ASSERT_EQ(r1234ze_flash(R1234ZE_PROP_X, c.x, R1234ZE_PROP_DTSH, c.T - c.Ts, R1234ZE_CUBIC, &s), R1234ZE_SUCCESS) << what;
        EXPECT_LE(std::fabs(std::log(s.p / c.p)), s.condition * 1e-4) << what;
        EXPECT_LE(std::fabs(s.h - c.h), s.condition * 1e-4 * 1e5) << what;
    }
}

// A temperature at a pressure (or with a superheat) next to saturation: within the verification's
// tolerance of Ts every state of the dome fits; a little off it, the one state on that side of the
// dome, which reproduces both inputs.
TEST(StateFlash, TemperaturesNextToSaturationAreLiquidVapourOrNotFixed) {
    for (const r1234ze_interpolation method : {R1234ZE_BILINEAR, R1234ZE_CUBIC})
        for (const double p : {20000.0, 1e6, 3.3e6}) {
            const double Ts = tableState(p, 0.5, method).Ts;
            struct Case {
                double offset;  // T - Ts, K
                int error;
                r1234ze_phase phase;
            };
            const Case cases[] = {{0.0, R1234ZE_ERROR_NOT_FIXED, R1234ZE_PHASE_NONE},
                                  {2e-10 * Ts, R1234ZE_ERROR_NOT_FIXED, R1234ZE_PHASE_NONE},
                                  {-2e-10 * Ts, R1234ZE_ERROR_NOT_FIXED, R1234ZE_PHASE_NONE},
                                  {1e-7 * Ts, R1234ZE_SUCCESS, R1234ZE_PHASE_VAPOUR},
                                  {-1e-7 * Ts, R1234ZE_SUCCESS, R1234ZE_PHASE_LIQUID},
                                  {1e-3, R1234ZE_SUCCESS, R1234ZE_PHASE_VAPOUR},
                                  {-1e-3, R1234ZE_SUCCESS, R1234ZE_PHASE_LIQUID}};
            for (const Case& c : cases) {
                const std::string what = std::to_string(p) + " Pa, T - Ts = " + std::to_string(c.offset);
                r1234ze_state s;
                EXPECT_EQ(r1234ze_flash(R1234ZE_PROP_P, p, R1234ZE_PROP_T, Ts + c.offset, method, &s), c.error) << what;
                EXPECT_EQ(s.phase, c.phase) << what;
                if (c.error == R1234ZE_SUCCESS) { EXPECT_NEAR(s.T, Ts + c.offset, 1e-9 * s.T) << what; }
                r1234ze_state superheated;
                EXPECT_EQ(r1234ze_flash(R1234ZE_PROP_T, Ts + c.offset, R1234ZE_PROP_DTSH, c.offset, method, &superheated), c.error)
                    << what;
                if (c.error == R1234ZE_SUCCESS) { EXPECT_NEAR(std::log(superheated.p / p), 0.0, 1e-9) << what; }
            }
        }
}

TEST(StateFlash, EveryErrorCase) {
    struct Case {
        r1234ze_property a;
        double va;
        r1234ze_property b;
        double vb;
        int error;
    };
    const Case cases[] = {
        {R1234ZE_PROP_P, 19999.0, R1234ZE_PROP_X, 0.5, R1234ZE_ERROR_OUTSIDE_TABLE},
        {R1234ZE_PROP_P, 3310001.0, R1234ZE_PROP_X, 0.5, R1234ZE_ERROR_OUTSIDE_TABLE},
        {R1234ZE_PROP_P, 20000.0, R1234ZE_PROP_X, 1.9, R1234ZE_ERROR_OUTSIDE_TABLE},  // above the band
        {R1234ZE_PROP_P, 1e6, R1234ZE_PROP_H, 1e7, R1234ZE_ERROR_OUTSIDE_TABLE},
        {R1234ZE_PROP_P, 1e6, R1234ZE_PROP_T, 500.0, R1234ZE_ERROR_OUTSIDE_TABLE},
        {R1234ZE_PROP_P, 1e6, R1234ZE_PROP_T, 150.0, R1234ZE_ERROR_BELOW_TLOW},
        {R1234ZE_PROP_P, 20000.0, R1234ZE_PROP_X, -1.0, R1234ZE_ERROR_BELOW_TLOW},  // below the band
        {R1234ZE_PROP_P, 1e6, R1234ZE_PROP_T, 323.2591935733, R1234ZE_ERROR_NOT_FIXED},  // Ts at 1 MPa
        {R1234ZE_PROP_T, 300.0, R1234ZE_PROP_T, 300.0, R1234ZE_ERROR_NOT_FIXED},
        {R1234ZE_PROP_V, 0.01, R1234ZE_PROP_RHO, 100.0, R1234ZE_ERROR_NOT_FIXED},
        {R1234ZE_PROP_TS, 300.0, R1234ZE_PROP_P, 1e6, R1234ZE_ERROR_NOT_FIXED},
        {R1234ZE_PROP_X, 0.5, R1234ZE_PROP_DTSH, 0.0, R1234ZE_ERROR_NOT_FIXED},
        {R1234ZE_PROP_X, 1.5, R1234ZE_PROP_H, 324000.0, R1234ZE_ERROR_SEVERAL_STATES},
        {R1234ZE_PROP_H, 150000.0, R1234ZE_PROP_S, 1500.0, R1234ZE_ERROR_NO_STATE},
        {R1234ZE_PROP_P, notANumber, R1234ZE_PROP_X, 0.5, R1234ZE_ERROR_NOT_A_NUMBER},
        {R1234ZE_PROP_P, 1e6, R1234ZE_PROP_X, notANumber, R1234ZE_ERROR_NOT_A_NUMBER},
        {R1234ZE_PROP_T, notANumber, R1234ZE_PROP_T, 300.0, R1234ZE_ERROR_NOT_A_NUMBER},
        {R1234ZE_PROP_CP, 1000.0, R1234ZE_PROP_P, 1e6, R1234ZE_ERROR_INVALID_ARGUMENT},
    };
    for (const Case& c : cases) {
        r1234ze_state s;
        s.p = 1.0;
        EXPECT_EQ(r1234ze_flash(c.a, c.va, c.b, c.vb, R1234ZE_BILINEAR, &s), c.error)
            << r1234ze_property_name(c.a) << "=" << c.va << ", " << c.vb;
        if (c.error != R1234ZE_SUCCESS) {
            EXPECT_TRUE(std::isnan(s.p) && std::isnan(s.h) && std::isnan(s.vapour.c));
            EXPECT_EQ(s.phase, R1234ZE_PHASE_NONE);
        }
    }
    EXPECT_EQ(r1234ze_flash(R1234ZE_PROP_P, 1e6, R1234ZE_PROP_X, 0.5, R1234ZE_BILINEAR, nullptr),
              R1234ZE_ERROR_INVALID_ARGUMENT);
    EXPECT_STREQ(r1234ze_errstr(R1234ZE_ERROR_NOT_FIXED), "the input pair does not fix the state");
    EXPECT_STREQ(r1234ze_errstr(-1), "unknown error code");
}

// NaN and infinity in each position of every pair: an error, never a state, never a trap.
TEST(StateFlash, NotANumberAndInfinityInEachPositionTrapNothing) {
    const r1234ze_state s0 = tableState(1e6, 1.3);
    feclearexcept(FE_ALL_EXCEPT);
#if defined(__GLIBC__)  // trapping needs glibc's feenableexcept; elsewhere the results are checked
    const int traps = feenableexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
#endif
    for (const r1234ze_interpolation method : {R1234ZE_BILINEAR, R1234ZE_CUBIC})
    for (const r1234ze_property a : inputs)
        for (const r1234ze_property b : inputs)
            for (const double odd : {notANumber, infinity, -infinity, 0.0, -1.0, 1e300, 1e-300, 2e4, 3.31e6}) {
                r1234ze_state s;
                const int first = r1234ze_flash(a, odd, b, inputOf(s0, b), method, &s);
                const int second = r1234ze_flash(a, inputOf(s0, a), b, odd, method, &s);
                if (std::isnan(odd)) {
                    EXPECT_EQ(first, R1234ZE_ERROR_NOT_A_NUMBER);
                    EXPECT_EQ(second, R1234ZE_ERROR_NOT_A_NUMBER);
                } else if (std::isinf(odd) && !dependentPair(a, b)) {
                    EXPECT_EQ(first, R1234ZE_ERROR_OUTSIDE_TABLE);
                    EXPECT_EQ(second, R1234ZE_ERROR_OUTSIDE_TABLE);
                }
            }
    // The arrays' look-ahead reads odd values too.
    std::vector<double> p(40, 1e6), h(40, 250000.0), T(40);
    for (std::size_t i = 0; i + 1 < p.size(); i += 3) p[i] = i % 2 ? notANumber : infinity, h[i + 1] = i % 2 ? -infinity : 1e300;
    double* const column[] = {T.data()};
    const r1234ze_property output[] = {R1234ZE_PROP_T};
    for (const r1234ze_interpolation method : {R1234ZE_BILINEAR, R1234ZE_CUBIC})
        EXPECT_NE(r1234ze_flash_columns(R1234ZE_PROP_P, p.data(), R1234ZE_PROP_H, h.data(), p.size(), method, 1, output,
                                        column, nullptr),
                  R1234ZE_SUCCESS);
#if defined(__GLIBC__)
    fedisableexcept(FE_ALL_EXCEPT);
    feenableexcept(traps);
#endif
}

TEST(StateFlash, ArraysGiveWhatSingleCallsGive) {
    // Pairs read at their coordinates (their arrays ask for rows and cells ahead) and a solved one,
    // longer than the look-ahead, with failures among them.
    std::vector<double> p = {1e6, 2e5, 1e6, 19000.0, 3.3e6, 5e5, notANumber, 3e5, 1e5, 2.5e6};
    std::vector<double> h = {250000.0, 180000.0, 1e8, 200000.0, 300000.0, 210000.0, 200000.0, 150000.0, 260000.0, 290000.0};
    for (int i = 0; i < 30; ++i) p.push_back(2e4 * std::pow(1.15, i)), h.push_back(100000.0 + 7000.0 * i);
    const std::size_t n = p.size();
    for (const r1234ze_interpolation method : {R1234ZE_BILINEAR, R1234ZE_CUBIC})
        for (const r1234ze_property second : {R1234ZE_PROP_H, R1234ZE_PROP_S}) {
            std::vector<r1234ze_state> states(n);
            std::vector<int32_t> errors(n, -1);
            const int first = r1234ze_flash_states(R1234ZE_PROP_P, p.data(), second, h.data(), n, method,
                                                   states.data(), errors.data());
            const r1234ze_property outputs[] = {R1234ZE_PROP_T, R1234ZE_PROP_RHO, R1234ZE_PROP_PHASE,
                                                R1234ZE_PROP_CP_VAPOUR, R1234ZE_PROP_CONDITION};
            std::vector<double> T(n), rho(n), phase(n), cpv(n), condition(n);
            double* const columns[] = {T.data(), rho.data(), phase.data(), cpv.data(), condition.data()};
            std::vector<int32_t> columnErrors(n, -1);
            EXPECT_EQ(r1234ze_flash_columns(R1234ZE_PROP_P, p.data(), second, h.data(), n, method, 5, outputs, columns,
                                            columnErrors.data()),
                      first);
            int firstSingle = R1234ZE_SUCCESS;
            for (std::size_t i = 0; i < n; ++i) {
                r1234ze_state s;
                const int e = r1234ze_flash(R1234ZE_PROP_P, p[i], second, h[i], method, &s);
                if (firstSingle == R1234ZE_SUCCESS) firstSingle = e;
                EXPECT_EQ(errors[i], e);
                EXPECT_EQ(columnErrors[i], e);
                EXPECT_TRUE(sameBits(states[i], s)) << i;
                const double expected[] = {s.T, s.rho, e == 0 ? double(s.phase) : notANumber, s.vapour.cp, s.condition};
                const double got[] = {T[i], rho[i], phase[i], cpv[i], condition[i]};
                for (int k = 0; k < 5; ++k) EXPECT_EQ(std::memcmp(&got[k], &expected[k], sizeof(double)), 0) << i << ", " << k;
            }
            EXPECT_EQ(first, firstSingle);
        }
    std::vector<r1234ze_state> states(n);
    // Invalid arguments write nothing; an empty array is no error.
    EXPECT_EQ(r1234ze_flash_states(R1234ZE_PROP_P, nullptr, R1234ZE_PROP_H, h.data(), n, R1234ZE_BILINEAR,
                                   states.data(), nullptr),
              R1234ZE_ERROR_INVALID_ARGUMENT);
    const r1234ze_property notAnOutputColumn[] = {R1234ZE_PROP_T};
    double* const noColumn[] = {nullptr};
    EXPECT_EQ(r1234ze_flash_columns(R1234ZE_PROP_P, p.data(), R1234ZE_PROP_H, h.data(), n, R1234ZE_BILINEAR, 1,
                                    notAnOutputColumn, noColumn, nullptr),
              R1234ZE_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(r1234ze_flash_states(R1234ZE_PROP_P, nullptr, R1234ZE_PROP_H, nullptr, 0, R1234ZE_BILINEAR, nullptr, nullptr),
              R1234ZE_SUCCESS);
}

// A record reads its values in one pass; each member must be what a columns call, which reads
// the properties one by one, gives for it, to the bit, for states read at their coordinates and
// for solved ones.
TEST(StateFlash, EveryRecordMemberIsItsPropertyAlone) {
    using Member = double (*)(const r1234ze_state&);
    const std::pair<r1234ze_property, Member> members[] = {
        {R1234ZE_PROP_P, [](const r1234ze_state& s) { return s.p; }},
        {R1234ZE_PROP_T, [](const r1234ze_state& s) { return s.T; }},
        {R1234ZE_PROP_X, [](const r1234ze_state& s) { return s.x; }},
        {R1234ZE_PROP_PHASE, [](const r1234ze_state& s) { return double(s.phase); }},
        {R1234ZE_PROP_H, [](const r1234ze_state& s) { return s.h; }},
        {R1234ZE_PROP_S, [](const r1234ze_state& s) { return s.s; }},
        {R1234ZE_PROP_V, [](const r1234ze_state& s) { return s.v; }},
        {R1234ZE_PROP_RHO, [](const r1234ze_state& s) { return s.rho; }},
        {R1234ZE_PROP_U, [](const r1234ze_state& s) { return s.u; }},
        {R1234ZE_PROP_CP, [](const r1234ze_state& s) { return s.cp; }},
        {R1234ZE_PROP_CV, [](const r1234ze_state& s) { return s.cv; }},
        {R1234ZE_PROP_CPCV, [](const r1234ze_state& s) { return s.cpcv; }},
        {R1234ZE_PROP_C, [](const r1234ze_state& s) { return s.c; }},
        {R1234ZE_PROP_MU, [](const r1234ze_state& s) { return s.mu; }},
        {R1234ZE_PROP_LAMBDA, [](const r1234ze_state& s) { return s.lambda; }},
        {R1234ZE_PROP_PRANDTL, [](const r1234ze_state& s) { return s.prandtl; }},
        {R1234ZE_PROP_TS, [](const r1234ze_state& s) { return s.Ts; }},
        {R1234ZE_PROP_DTSH, [](const r1234ze_state& s) { return s.dTsh; }},
        {R1234ZE_PROP_SIGMA, [](const r1234ze_state& s) { return s.sigma; }},
        {R1234ZE_PROP_CONDITION, [](const r1234ze_state& s) { return s.condition; }},
        {R1234ZE_PROP_RHO_LIQUID, [](const r1234ze_state& s) { return s.liquid.rho; }},
        {R1234ZE_PROP_V_LIQUID, [](const r1234ze_state& s) { return s.liquid.v; }},
        {R1234ZE_PROP_H_LIQUID, [](const r1234ze_state& s) { return s.liquid.h; }},
        {R1234ZE_PROP_S_LIQUID, [](const r1234ze_state& s) { return s.liquid.s; }},
        {R1234ZE_PROP_U_LIQUID, [](const r1234ze_state& s) { return s.liquid.u; }},
        {R1234ZE_PROP_CP_LIQUID, [](const r1234ze_state& s) { return s.liquid.cp; }},
        {R1234ZE_PROP_MU_LIQUID, [](const r1234ze_state& s) { return s.liquid.mu; }},
        {R1234ZE_PROP_LAMBDA_LIQUID, [](const r1234ze_state& s) { return s.liquid.lambda; }},
        {R1234ZE_PROP_C_LIQUID, [](const r1234ze_state& s) { return s.liquid.c; }},
        {R1234ZE_PROP_RHO_VAPOUR, [](const r1234ze_state& s) { return s.vapour.rho; }},
        {R1234ZE_PROP_V_VAPOUR, [](const r1234ze_state& s) { return s.vapour.v; }},
        {R1234ZE_PROP_H_VAPOUR, [](const r1234ze_state& s) { return s.vapour.h; }},
        {R1234ZE_PROP_S_VAPOUR, [](const r1234ze_state& s) { return s.vapour.s; }},
        {R1234ZE_PROP_U_VAPOUR, [](const r1234ze_state& s) { return s.vapour.u; }},
        {R1234ZE_PROP_CP_VAPOUR, [](const r1234ze_state& s) { return s.vapour.cp; }},
        {R1234ZE_PROP_MU_VAPOUR, [](const r1234ze_state& s) { return s.vapour.mu; }},
        {R1234ZE_PROP_LAMBDA_VAPOUR, [](const r1234ze_state& s) { return s.vapour.lambda; }},
        {R1234ZE_PROP_C_VAPOUR, [](const r1234ze_state& s) { return s.vapour.c; }},
    };
    static_assert(std::size(members) == R1234ZE_PROPERTY_COUNT);
    std::vector<Place> states(std::begin(places), std::end(places));
    for (int i = 0; i < 200; ++i) {
        const double p = 20000.0 * std::pow(165.5, (i + 0.5) / 200.0);
        states.push_back({"random", p, -0.3 + 2.1 * std::fmod(i * 0.618034, 1.0)});
    }
    for (const r1234ze_interpolation method : {R1234ZE_BILINEAR, R1234ZE_CUBIC})
        for (const Place& place : states) {
            r1234ze_state at;
            if (r1234ze_flash(R1234ZE_PROP_P, place.p, R1234ZE_PROP_X, place.x, method, &at) != R1234ZE_SUCCESS) continue;
            // Read at the coordinates, and solved from (T, s) and (h, s).
            const std::pair<r1234ze_property, r1234ze_property> pairs[] = {
                {R1234ZE_PROP_P, R1234ZE_PROP_H}, {R1234ZE_PROP_T, R1234ZE_PROP_S}, {R1234ZE_PROP_H, R1234ZE_PROP_S}};
            for (const auto& [a, b] : pairs) {
                const double va = inputOf(at, a), vb = inputOf(at, b);
                r1234ze_state s;
                if (r1234ze_flash(a, va, b, vb, method, &s) != R1234ZE_SUCCESS) continue;
                r1234ze_property outputs[R1234ZE_PROPERTY_COUNT];
                double alone[R1234ZE_PROPERTY_COUNT];
                double* columns[R1234ZE_PROPERTY_COUNT];
                for (int k = 0; k < R1234ZE_PROPERTY_COUNT; ++k)
                    outputs[k] = members[k].first, columns[k] = &alone[k];
                ASSERT_EQ(r1234ze_flash_columns(a, &va, b, &vb, 1, method, R1234ZE_PROPERTY_COUNT, outputs, columns,
                                                nullptr),
                          R1234ZE_SUCCESS);
                for (int k = 0; k < R1234ZE_PROPERTY_COUNT; ++k) {
                    const double inRecord = members[k].second(s);
                    EXPECT_EQ(std::memcmp(&inRecord, &alone[k], sizeof inRecord), 0)
                        << place.name << " " << place.p << ", " << place.x << " method " << method << ", "
                        << r1234ze_property_name(outputs[k]) << " from " << r1234ze_property_name(a) << ", "
                        << r1234ze_property_name(b) << ": " << inRecord << " vs " << alone[k];
                }
            }
        }
}

TEST(StateFlash, TheStringFormTakesTheUsualNamesInAnyCase) {
    r1234ze_state s;
    ASSERT_EQ(r1234ze_flash(R1234ZE_PROP_P, 1e6, R1234ZE_PROP_T, 333.15, R1234ZE_CUBIC, &s), R1234ZE_SUCCESS);
    EXPECT_EQ(r1234ze_props("H", "P", 1e6, "T", 333.15), s.h);
    EXPECT_EQ(r1234ze_props("h", "t", 333.15, "p", 1e6), s.h);
    struct Name {
        const char* name;
        double value;
    };
    const Name names[] = {{"D", s.rho}, {"rho", s.rho}, {"V", s.v}, {"U", s.u}, {"Q", s.x}, {"x", s.x},
                          {"CP", s.cp}, {"Cv", s.cv}, {"cp/cv", s.cpcv}, {"C", s.c}, {"MU", s.mu}, {"L", s.lambda},
                          {"lambda", s.lambda}, {"Prandtl", s.prandtl}, {"Tsat", s.Ts}, {"DTSH", s.dTsh},
                          {"phase", 3.0}, {"H_vapor", s.vapour.h}, {"d_liquid", s.liquid.rho}};
    for (const Name& n : names) EXPECT_EQ(r1234ze_props(n.name, "P", 1e6, "T", 333.15), n.value) << n.name;
    EXPECT_TRUE(std::isnan(r1234ze_props("H", "P", 1e6, "T", 150.0)));
    EXPECT_TRUE(std::isnan(r1234ze_props("enthalpy", "P", 1e6, "T", 333.15)));
    EXPECT_TRUE(std::isnan(r1234ze_props("H", "CP", 1e6, "T", 333.15)));
    EXPECT_TRUE(std::isnan(r1234ze_props(nullptr, "P", 1e6, "T", 333.15)));
    double value = 0.0;
    EXPECT_EQ(r1234ze_props_checked("H", "P", 1e6, "T", 150.0, R1234ZE_CUBIC, &value), R1234ZE_ERROR_BELOW_TLOW);
    EXPECT_TRUE(std::isnan(value));
    EXPECT_EQ(r1234ze_props_checked("H", "P", 1e6, "X", 0.5, R1234ZE_BILINEAR, nullptr), R1234ZE_ERROR_INVALID_ARGUMENT);
    for (int k = 0; k < R1234ZE_PROPERTY_COUNT; ++k) {
        r1234ze_property back;
        ASSERT_EQ(r1234ze_property_by_name(r1234ze_property_name(k), &back), R1234ZE_SUCCESS);
        EXPECT_EQ(back, k);
    }
    EXPECT_EQ(r1234ze_property_name(R1234ZE_PROPERTY_COUNT), nullptr);
}

// Arrays of (p, x) and (p, h), in either order, locate each state once and check it on the
// located cell: every error and every value must still be the single call's, to the bit, over
// random states, the band's edges, the table's limits and values the table cannot hold.
TEST(StateFlash, CoordinateArraysAreSingleCallsToTheBit) {
    std::vector<double> p, x, h;
    unsigned long long seed = 12345;
    const auto uniform = [&] {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(seed >> 11) * 0x1p-53;
    };
    const auto add = [&](double pressure, double quality, double enthalpy) {
        p.push_back(pressure), x.push_back(quality), h.push_back(enthalpy);
    };
    for (int i = 0; i < 20000; ++i) {
        const double pressure = 15000.0 * std::pow(3.5e6 / 15000.0, uniform());
        const double quality = -6.0 + 9.0 * uniform();
        const double clamped = std::fmin(std::fmax(pressure, 20000.0), 3310000.0);
        add(pressure, quality, Vapora::fluid::h_px(clamped, quality) * (1.0 + 1e-3 * (uniform() - 0.5)));
        // Just inside and outside the band's edges of a row.
        const Vapora::CellLocation cell = Vapora::locateCell(clamped, quality);
        const Vapora::QualityBand band = Vapora::qualityBandAt(clamped, cell.row, cell.column);
        const double edge = (i % 2 == 0 ? band.lowest : band.highest) + 1e-9 * (uniform() - 0.5);
        add(clamped, edge, Vapora::fluid::h_px(clamped, edge));
    }
    for (const double special : {notANumber, infinity, -infinity, 0.0, -1.0, 1e300, 20000.0, 3310000.0,
                                 20000.0 * (1.0 - 1e-12), 3310000.0 * (1.0 + 1e-12)})
        add(special, 0.5, 200000.0), add(1e6, special, special), add(special, special, special);
    const std::size_t n = p.size();
    std::vector<r1234ze_property> outputs;
    for (int k = 0; k < R1234ZE_PROPERTY_COUNT; ++k) outputs.push_back(static_cast<r1234ze_property>(k));
    std::vector<std::vector<double>> values(outputs.size(), std::vector<double>(n));
    std::vector<double*> columns;
    for (std::vector<double>& column : values) columns.push_back(column.data());
    struct Order {
        r1234ze_property input1, input2;
        const std::vector<double>*values1, *values2;
    };
    const Order orders[] = {{R1234ZE_PROP_P, R1234ZE_PROP_X, &p, &x},
                            {R1234ZE_PROP_X, R1234ZE_PROP_P, &x, &p},
                            {R1234ZE_PROP_P, R1234ZE_PROP_H, &p, &h},
                            {R1234ZE_PROP_H, R1234ZE_PROP_P, &h, &p}};
    for (const r1234ze_interpolation method : {R1234ZE_BILINEAR, R1234ZE_CUBIC})
        for (const Order& o : orders) {
            std::vector<r1234ze_state> states(n);
            std::vector<int32_t> errors(n, -1), columnErrors(n, -1);
            const int first = r1234ze_flash_states(o.input1, o.values1->data(), o.input2, o.values2->data(), n, method,
                                                   states.data(), errors.data());
            EXPECT_EQ(r1234ze_flash_columns(o.input1, o.values1->data(), o.input2, o.values2->data(), n, method,
                                            outputs.size(), outputs.data(), columns.data(), columnErrors.data()),
                      first);
            // T alone, and columns without the condition (located without the weights' slopes), take
            // paths of their own.
            std::vector<double> alone(n), enthalpy(n), volume(n);
            double* const aloneColumn[] = {alone.data()};
            double* const valueColumns[] = {enthalpy.data(), volume.data()};
            const r1234ze_property temperature[] = {R1234ZE_PROP_T}, valuesAlone[] = {R1234ZE_PROP_H, R1234ZE_PROP_V};
            EXPECT_EQ(r1234ze_flash_columns(o.input1, o.values1->data(), o.input2, o.values2->data(), n, method, 1,
                                            temperature, aloneColumn, nullptr),
                      first);
            EXPECT_EQ(r1234ze_flash_columns(o.input1, o.values1->data(), o.input2, o.values2->data(), n, method, 2,
                                            valuesAlone, valueColumns, nullptr),
                      first);
            int firstSingle = R1234ZE_SUCCESS, failures = 0, kinds = 0;
            bool seen[16] = {};
            for (std::size_t i = 0; i < n && failures < 10; ++i) {
                r1234ze_state s;
                const int e = r1234ze_flash(o.input1, (*o.values1)[i], o.input2, (*o.values2)[i], method, &s);
                if (firstSingle == R1234ZE_SUCCESS) firstSingle = e;
                if (e >= 0 && e < 16 && !seen[e]) seen[e] = true, ++kinds;
                bool same = errors[i] == e && columnErrors[i] == e && sameBits(states[i], s);
                // A few columns against the record for every state, all of them through the
                // string form's single calls for some.
                const std::pair<r1234ze_property, double> fromRecord[] = {
                    {R1234ZE_PROP_T, s.T}, {R1234ZE_PROP_H, s.h}, {R1234ZE_PROP_CONDITION, s.condition},
                    {R1234ZE_PROP_PHASE, e == R1234ZE_SUCCESS ? double(s.phase) : notANumber}};
                for (const auto& [k, expected] : fromRecord)
                    same = same && std::memcmp(&values[k][i], &expected, sizeof expected) == 0;
                const std::pair<double, double> alike[] = {{alone[i], values[R1234ZE_PROP_T][i]},
                                                           {enthalpy[i], values[R1234ZE_PROP_H][i]},
                                                           {volume[i], values[R1234ZE_PROP_V][i]}};
                for (const auto& [got, expected] : alike) same = same && std::memcmp(&got, &expected, sizeof got) == 0;
                for (std::size_t k = 0; i % 97 == 0 && k < outputs.size(); ++k) {
                    double expected;
                    r1234ze_props_checked(r1234ze_property_name(outputs[k]), r1234ze_property_name(o.input1),
                                          (*o.values1)[i], r1234ze_property_name(o.input2), (*o.values2)[i], method,
                                          &expected);
                    same = same && std::memcmp(&values[k][i], &expected, sizeof expected) == 0;
                }
                if (!same) ++failures;
                EXPECT_TRUE(same) << "method " << method << ", inputs " << o.input1 << ", " << o.input2 << ": "
                                  << (*o.values1)[i] << ", " << (*o.values2)[i] << " error " << e;
            }
            EXPECT_EQ(first, firstSingle);
            // The states reach success and each way of failing (outside, below Tlow, NaN).
            EXPECT_GE(kinds, 4);
        }
}
