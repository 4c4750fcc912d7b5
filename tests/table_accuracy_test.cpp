// Accuracy of the bilinear and the cubic evaluation of the table against the reference states,
// region by region: the maximum error of each property stays within the library's stated
// accuracy. Both are evaluated at the states' (p, h), as a host asks.
//
// Setting R1234ZE_REFERENCE_STATES to another file of the generator's format (a larger sample)
// prints its figures without judging them. Setting R1234ZE_STATE_ERRORS to a path writes each
// state's temperature errors there, for tools/accuracy/accuracy_chart.py.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "fluid/pressureEnthalpy.h"
#include "referenceStates.h"
#include "table/cubicInterpolation.h"

using namespace Vapora;

namespace {

enum Scheme { bilinearScheme, cubicScheme, schemes };
enum Property { T, v, s, cp, c, mu, lambda, properties };
const char* const propertyNames[properties] = {"T (mK)", "v", "s", "cp", "c", "mu", "lambda"};
constexpr int stateGridFloat[properties] = {StateGrid::T, StateGrid::v, StateGrid::s, StateGrid::Cp,
                                            StateGrid::c, StateGrid::mu, StateGrid::lambda};

struct Values {
    double of[properties];
};

Values bilinearAt(double p, double h) {
    const fluid::StatePoint at(p, fluid::x_ph(p, h));
    Values values{};
    for (int k = 0; k < properties; ++k) values.of[k] = at.value(stateGridFloat[k]);
    return values;
}

Values cubicAt(double p, double h) {
    const CubicRows rows = cubicRowsOf(p);
    const CubicStencil at = cubicStencilInRows(rows, cubicQualityOf(rows, h));
    Values values{};
    for (int k = 0; k < properties; ++k) values.of[k] = cubicValue(at, stateGridFloat[k]);
    return values;
}

double referenceOf(const ReferenceState& state, int k) {
    const double of[properties] = {state.T, state.v, state.s, state.cp, state.c, state.mu, state.lambda};
    return of[k];
}

// T in mK; s relative to max(|s|, 100 J/(kg K)) since s passes through 0; the rest relative.
double errorOf(int k, double reference, double value) {
    if (k == T) return 1e3 * std::abs(value - reference);
    if (k == s) return std::abs(value - reference) / std::max(std::abs(reference), 100.0);
    return std::abs(value - reference) / std::abs(reference);
}

struct Region {
    const char* name;
    std::vector<std::string> labels;
};

const Region regions[] = {
    {"subcooled, fine columns", {"liquid", "near-liquid"}},
    {"superheated", {"vapour", "near-vapour"}},
    {"two-phase", {"two-phase"}},
    {"within 2 K of saturation", {"near-liquid", "near-vapour"}},
    {"coarse columns (x < -3.26)", {"coarse"}},
    {"above 3.0 MPa", {"top"}},
};

struct Figures {
    double max = 0.0, p99 = 0.0;
    int count = 0;
};

Figures figuresOf(std::vector<double> errors) {
    Figures figures;
    figures.count = static_cast<int>(errors.size());
    if (errors.empty()) return figures;
    std::sort(errors.begin(), errors.end());
    figures.max = errors.back();
    figures.p99 = errors[static_cast<std::size_t>(0.99 * static_cast<double>(errors.size() - 1))];
    return figures;
}

using Measured = std::map<std::string, Figures>;  // key: region | property | scheme

std::string keyOf(const char* region, int property, int scheme) {
    return std::string(region) + "|" + propertyNames[property] + "|" + (scheme == bilinearScheme ? "bilinear" : "cubic");
}

Measured measure(const std::vector<ReferenceState>& states) {
    Measured measured;
    for (const Region& region : regions) {
        std::vector<double> errors[properties][schemes];
        for (const ReferenceState& state : states) {
            if (std::find(region.labels.begin(), region.labels.end(), state.region) == region.labels.end()) continue;
            const Values values[schemes] = {bilinearAt(state.p, state.h), cubicAt(state.p, state.h)};
            for (int k = 0; k < properties; ++k) {
                const double reference = referenceOf(state, k);
                if (std::isnan(reference)) continue;  // two-phase states carry no cp, c or transport
                for (int scheme = 0; scheme < schemes; ++scheme)
                    errors[k][scheme].push_back(errorOf(k, reference, values[scheme].of[k]));
            }
        }
        for (int k = 0; k < properties; ++k)
            for (int scheme = 0; scheme < schemes; ++scheme)
                measured[keyOf(region.name, k, scheme)] = figuresOf(errors[k][scheme]);
    }
    return measured;
}

// p (Pa), h (J/kg), region, |dT| (mK) of the bilinear and of the cubic evaluation.
void writeTemperatureErrors(const std::vector<ReferenceState>& states, const char* path) {
    std::FILE* file = std::fopen(path, "w");
    if (!file) return;
    std::fprintf(file, "p,h,region,bilinear,cubic\n");
    for (const ReferenceState& state : states)
        std::fprintf(file, "%.10g,%.10g,%s,%.4g,%.4g\n", state.p, state.h, state.region.c_str(),
                     errorOf(T, state.T, bilinearAt(state.p, state.h).of[T]),
                     errorOf(T, state.T, cubicAt(state.p, state.h).of[T]));
    std::fclose(file);
}

void print(const Measured& measured, std::size_t states) {
    std::printf("\n%zu reference states; max / 99th percentile, bilinear | cubic\n\n| region |", states);
    for (const char* name : propertyNames) std::printf(" %s |", name);
    std::printf("\n|---|");
    for (int k = 0; k < properties; ++k) std::printf("---|");
    for (const Region& region : regions) {
        std::printf("\n| %s |", region.name);
        for (int k = 0; k < properties; ++k) {
            const Figures& b = measured.at(keyOf(region.name, k, bilinearScheme));
            const Figures& q = measured.at(keyOf(region.name, k, cubicScheme));
            if (b.count == 0) {
                std::printf(" - |");
                continue;
            }
            std::printf(" %.3g / %.3g \\| %.3g / %.3g |", b.max, b.p99, q.max, q.p99);
        }
    }
    std::printf("\n\n");
}

// The library's stated accuracy: maximum errors as measured over the committed states, rounded up.
struct Limit {
    const char* region;
    Property property;
    double bilinear, cubic;
};

const Limit limits[] = {
#include "data/accuracy_limits.inc"
};

}  // namespace

TEST(TableAccuracy, EveryRegionStaysWithinTheStatedAccuracy) {
    const char* other = std::getenv("R1234ZE_REFERENCE_STATES");
    const std::vector<ReferenceState> states = loadReferenceStates(other ? other : R1234ZE_REFERENCE_STATES);
    ASSERT_GT(states.size(), 1000u);
    const Measured measured = measure(states);
    print(measured, states.size());
    if (const char* errors = std::getenv("R1234ZE_STATE_ERRORS")) writeTemperatureErrors(states, errors);
    if (other) GTEST_SKIP() << "figures of " << other << " are printed, not judged";
    for (const Limit& limit : limits) {
        const Figures& b = measured.at(keyOf(limit.region, limit.property, bilinearScheme));
        const Figures& q = measured.at(keyOf(limit.region, limit.property, cubicScheme));
        ASSERT_GT(b.count, 0) << limit.region;
        EXPECT_LE(b.max, limit.bilinear) << "bilinear " << propertyNames[limit.property] << ", " << limit.region;
        EXPECT_LE(q.max, limit.cubic) << "cubic " << propertyNames[limit.property] << ", " << limit.region;
    }
}
