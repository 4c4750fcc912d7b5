// The condition of (p, h) from h's scales alone is the general form's, from the slopes at the
// state, to a few roundings: for the answer's h equal to the input's, within the verification's
// tolerance of it on either side, and where |h| is under its scale's floor.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

#include "state/cubicEvaluator.h"
#include "state/inputs.h"
#include "state/solver.h"

using namespace r1234ze::internal;

namespace {

std::int64_t ordered(double d) {
    std::int64_t i;
    std::memcpy(&i, &d, sizeof i);
    return i < 0 ? INT64_MIN - i : i;
}

}  // namespace

TEST(PressureEnthalpyCondition, IsTheConditionFromTheSlopesToAFewRoundings) {
    std::mt19937_64 random(25);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int aboveOne = 0;
    for (int i = 0; i < 20000; ++i) {
        const double p = Vapora::grid::pbegin * std::pow(Vapora::grid::pend / Vapora::grid::pbegin, unit(random));
        const double x = Vapora::grid::firstCoarseX + (Vapora::grid::qend - Vapora::grid::firstCoarseX) * unit(random);
        const CubicEvaluator::Point at = CubicEvaluator::locate(p, x);
        const Slope h = inputAt<CubicEvaluator>(Input::h, at), fp = inputAt<CubicEvaluator>(Input::p, at);
        // The input as the verification lets it differ from the answer; now and then under 1e5.
        const double input = (i % 7 == 0 ? 0.3 * h.value : h.value) * (1.0 + 1e-9 * (2.0 * unit(random) - 1.0));
        const Target pressure{Input::p, p}, enthalpy{Input::h, input};
        const Slope fh{input, h.dlnp, h.dx};
        const double general = conditionFromSlopes(pressure, enthalpy, fp, fh, h);
        const double byScales = pressureEnthalpyCondition(input, h.value, h.dx);
        ASSERT_LE(std::llabs(ordered(general) - ordered(byScales)), 4) << "p = " << p << ", x = " << x << ", h = " << input;
        EXPECT_EQ(localCondition<CubicEvaluator>(enthalpy, pressure, fh, fp, h), byScales);
        aboveOne += byScales > 1.0;
    }
    // Both sides of 1 were met.
    EXPECT_GT(aboveOne, 1000);
    EXPECT_LT(aboveOne, 19000);
    EXPECT_EQ(pressureEnthalpyCondition(2e5, 2e5, 0.0), HUGE_VAL);
    EXPECT_EQ(pressureEnthalpyCondition(2e5, 2e5, NAN), HUGE_VAL);
}
