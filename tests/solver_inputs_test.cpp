// The solver's inputs read without slopes (inputValueAt) are the values read with them (inputAt),
// to the bit: the searches compare the one with the other, and the polish's last step is
// unchecked.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "state/bilinearEvaluator.h"
#include "state/cubicEvaluator.h"
#include "state/inputs.h"
#include "table/interpolation.h"

using namespace r1234ze::internal;

namespace {

template <class E>
void expectValuesAloneAsWithSlopes() {
    std::mt19937_64 random(16);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 3000; ++i) {
        const double p = Vapora::grid::pbegin * std::pow(Vapora::grid::pend / Vapora::grid::pbegin, unit(random));
        const double x = Vapora::grid::firstCoarseX + (Vapora::grid::qend - Vapora::grid::firstCoarseX) * unit(random);
        const typename E::Point at = E::locate(p, x);
        for (int k = 0; k < inputCount; ++k)
            EXPECT_EQ(inputValueAt<E>(Input(k), at), inputAt<E>(Input(k), at).value) << "input " << k << " at p = " << p << ", x = " << x;
    }
}

}  // namespace

TEST(SolverInputs, ValuesAloneAreTheValuesWithSlopesToTheBit) {
    expectValuesAloneAsWithSlopes<CubicEvaluator>();
    expectValuesAloneAsWithSlopes<BilinearEvaluator>();
}
