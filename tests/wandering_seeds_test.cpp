// Ill-conditioned compressed liquid at low pressure, where the two inputs' isolines run nearly
// parallel: the bilinear seeds lie along a stretch of up to a few hundred rows, most of their
// polishes wander off, and the roots are searched along one isoline across the seeds instead.
// Round trips of cubic table states must come back as the state they started from (within what
// the condition allows), and a stretch that holds two distinct states must still say so.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "r1234ze/state.h"

namespace {

double inputOf(const r1234ze_state& s, r1234ze_property k) {
    const double values[] = {s.p, s.T, s.h, s.s, s.v, s.rho, s.u, s.x, s.Ts, s.dTsh};
    return values[k];
}

// Solves the pair at the cubic table state (p, x): the error, and whether a success lies within
// condition * 1e-4 of the state in ln p and in h (over the larger of |h| and 1e5 J/kg).
struct RoundTrip {
    int error;
    bool close;
    double condition;
};

RoundTrip roundTrip(r1234ze_property a, r1234ze_property b, double p, double x) {
    r1234ze_state s0, s;
    if (r1234ze_flash(R1234ZE_PROP_P, p, R1234ZE_PROP_X, x, R1234ZE_CUBIC, &s0) != R1234ZE_SUCCESS) return {-1, false, NAN};
    const int e = r1234ze_flash(a, inputOf(s0, a), b, inputOf(s0, b), R1234ZE_CUBIC, &s);
    if (e != R1234ZE_SUCCESS) return {e, false, NAN};
    const double allowed = 1e-4 * std::fmax(1.0, s.condition);
    const bool close = std::fabs(std::log(s.p / s0.p)) <= allowed && std::fabs(s.h - s0.h) <= allowed * std::fmax(std::fabs(s0.h), 1e5);
    return {e, close, s.condition};
}

TEST(WanderingSeeds, IllConditionedLiquidComesBackAsItsState) {
    std::mt19937_64 random(1225);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // 20 kPa to about 116 kPa (the lowest 300 rows), 0.01 to 0.7 below the liquid line.
    const double pLow = 20000.0, pHigh = 116000.0;
    const r1234ze_property pairs[][2] = {{R1234ZE_PROP_T, R1234ZE_PROP_S}, {R1234ZE_PROP_S, R1234ZE_PROP_V},
                                         {R1234ZE_PROP_V, R1234ZE_PROP_U}, {R1234ZE_PROP_T, R1234ZE_PROP_V},
                                         {R1234ZE_PROP_H, R1234ZE_PROP_S}};
    for (const auto& pair : pairs) {
        int illConditioned = 0, solved = 0;
        for (int i = 0; i < 150; ++i) {
            const double p = pLow * std::pow(pHigh / pLow, unit(random));
            const double x = -0.01 - 0.69 * unit(random);
            const RoundTrip r = roundTrip(pair[0], pair[1], p, x);
            if (r.error == -1) continue;  // below the lowest valid temperature
            ++solved;
            EXPECT_EQ(r.error, R1234ZE_SUCCESS) << r1234ze_property_name(pair[0]) << ", " << r1234ze_property_name(pair[1])
                                               << " at p " << p << ", x " << x;
            EXPECT_TRUE(r.error != R1234ZE_SUCCESS || r.close) << r1234ze_property_name(pair[0]) << ", "
                                                               << r1234ze_property_name(pair[1]) << " at p " << p << ", x " << x
                                                               << ", condition " << r.condition;
            if (r.condition > 1e3) ++illConditioned;
        }
        // The sample reaches the states whose seeds spread along the liquid.
        EXPECT_GT(illConditioned, solved / 4) << r1234ze_property_name(pair[0]) << ", " << r1234ze_property_name(pair[1]);
    }
}

// States of the benchmark's round trips whose seeds' polishes wander off, 7 to 18 of them along
// 50 to 250 rows, and one at 1.875 MPa whose (T, h) a second state at 2.163 MPa fits too (h has
// a minimum along the isotherm there; the reference equation of state gives the same h at both
// pressures to 1e-7).
TEST(WanderingSeeds, StretchesOfSeedsGiveTheirStates) {
    const struct {
        r1234ze_property a, b;
        double p, x;
        int error;
    } cases[] = {
        {R1234ZE_PROP_T, R1234ZE_PROP_S, 67611.583762231356, -0.40385440604663092, R1234ZE_SUCCESS},
        {R1234ZE_PROP_S, R1234ZE_PROP_V, 29080.359114310959, -0.30266513097337461, R1234ZE_SUCCESS},
        {R1234ZE_PROP_V, R1234ZE_PROP_U, 21495.827894077185, -0.17095052096862542, R1234ZE_SUCCESS},
        {R1234ZE_PROP_T, R1234ZE_PROP_H, 1875362.3042331811, -0.49769613867393492, R1234ZE_ERROR_SEVERAL_STATES},
    };
    for (const auto& c : cases) {
        const RoundTrip r = roundTrip(c.a, c.b, c.p, c.x);
        EXPECT_EQ(r.error, c.error) << r1234ze_property_name(c.a) << ", " << r1234ze_property_name(c.b) << " at p " << c.p;
        EXPECT_TRUE(r.error != R1234ZE_SUCCESS || r.close) << r1234ze_property_name(c.a) << ", " << r1234ze_property_name(c.b)
                                                           << " at p " << c.p << ", condition " << r.condition;
    }
}

}  // namespace
