// The cubic evaluation of the table beside the bilinear one, on the same random in-band states:
// T at (p, x), T at (p, h), and a full state at (p, h) (T, v, s, cp, mu, lambda, c), each cell
// located once. The argument is the number of states cycled through (see pointProperties_bench).
#include <benchmark/benchmark.h>

#include <vector>

#include "benchPoints.h"
#include "fluid/pressureEnthalpy.h"
#include "table/cubicInterpolation.h"

namespace {

using namespace Vapora;

constexpr int stateProperties[] = {StateGrid::T, StateGrid::v, StateGrid::s, StateGrid::Cp,
                                   StateGrid::mu, StateGrid::lambda, StateGrid::c};

struct PressureEnthalpy {
    double p, h;
};

std::vector<PressureEnthalpy> pressureEnthalpies(std::size_t count) {
    std::vector<PressureEnthalpy> out;
    for (const bench::Point& point : bench::randomPoints(count))
        out.push_back({point.p, cellValue(StateGrid::h, point.p, point.x)});
    return out;
}

template <class Evaluate>
void cycleThroughPoints(benchmark::State& state, Evaluate evaluate) {
    const auto points = bench::randomPoints(static_cast<std::size_t>(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(evaluate(points[i].p, points[i].x));
        i = (i + 1) % points.size();
    }
}

template <class Evaluate>
void cycleThroughEnthalpies(benchmark::State& state, Evaluate evaluate) {
    const auto points = pressureEnthalpies(static_cast<std::size_t>(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        evaluate(points[i].p, points[i].h);
        i = (i + 1) % points.size();
    }
}

void BM_bilinearT_px(benchmark::State& state) {
    cycleThroughPoints(state, [](double p, double x) { return cellValue(StateGrid::T, p, x); });
}
void BM_cubicT_px(benchmark::State& state) {
    cycleThroughPoints(state, [](double p, double x) { return cubicValue(StateGrid::T, p, x); });
}

void BM_bilinearT_ph(benchmark::State& state) {
    cycleThroughEnthalpies(state, [](double p, double h) { benchmark::DoNotOptimize(fluid::T_ph(p, h)); });
}
void BM_cubicT_ph(benchmark::State& state) {
    cycleThroughEnthalpies(state, [](double p, double h) { benchmark::DoNotOptimize(cubicValueAtEnthalpy(StateGrid::T, p, h)); });
}

void BM_bilinearState_ph(benchmark::State& state) {
    cycleThroughEnthalpies(state, [](double p, double h) {
        const fluid::StatePoint at(p, fluid::x_ph(p, h));
        for (const int k : stateProperties) benchmark::DoNotOptimize(at.value(k));
    });
}
void BM_cubicState_ph(benchmark::State& state) {
    cycleThroughEnthalpies(state, [](double p, double h) {
        const CubicRows rows = cubicRowsOf(p);
        const CubicStencil at = cubicStencilInRows(rows, cubicQualityOf(rows, h));
        for (const int k : stateProperties) benchmark::DoNotOptimize(cubicValue(at, k));
    });
}

// One property with its slopes in ln p and x, as a Newton step on (ln p, x) needs.
void BM_cubicSlopes_px(benchmark::State& state) {
    cycleThroughPoints(state, [](double p, double x) { return cubicValueAndSlopes(cubicStencil(p, x), StateGrid::h); });
}

BENCHMARK(BM_bilinearT_px)->Name("bilinear T(p,x)")->Arg(4096)->Arg(64);
BENCHMARK(BM_cubicT_px)->Name("cubic T(p,x)")->Arg(4096)->Arg(64);
BENCHMARK(BM_bilinearT_ph)->Name("bilinear T(p,h)")->Arg(4096)->Arg(64);
BENCHMARK(BM_cubicT_ph)->Name("cubic T(p,h)")->Arg(4096)->Arg(64);
BENCHMARK(BM_bilinearState_ph)->Name("bilinear state(p,h)")->Arg(4096)->Arg(64);
BENCHMARK(BM_cubicState_ph)->Name("cubic state(p,h)")->Arg(4096)->Arg(64);
BENCHMARK(BM_cubicSlopes_px)->Name("cubic h and slopes(p,x)")->Arg(4096)->Arg(64);

}  // namespace
