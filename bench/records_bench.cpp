// A full state record, the saturated phases, and properties at (p, h), per call through the fluid
// interface, beside one T_px.
#include <benchmark/benchmark.h>

#include "benchPoints.h"
#include "fluid/Refrigerant.h"

namespace {

const Vapora::RefrigerantInterface& fluid() {
    static const Vapora::Refrigerant<Vapora::R1234ze> object;
    return object;
}

void BM_T_px(benchmark::State& state) {
    const auto& points = bench::points();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fluid().T_px(points[i].p, points[i].x));
        // The library chooses the number of passes, which can exceed the 4096 points, so the index
        // wraps around.
        i = (i + 1) % points.size();
    }
}
BENCHMARK(BM_T_px)->Name("T_px");

// The operation is a template argument, fixed at compile time, and Record must be the type its
// output pointer takes. One record is reused for all calls, and DoNotOptimize(r) makes the
// compiler treat its contents as used after each.
template <class Record, void (Vapora::RefrigerantInterface::*Operation)(double, double, Record*, std::int32_t*) const>
void BM_record(benchmark::State& state) {
    const auto& points = bench::points();
    Record r;
    std::int32_t status = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        (fluid().*Operation)(points[i].p, points[i].x, &r, &status);
        benchmark::DoNotOptimize(r);
        i = (i + 1) % points.size();
    }
}
BENCHMARK_TEMPLATE(BM_record, Vapora::GenValues, &Vapora::RefrigerantInterface::computeGenValues_px)
    ->Name("computeGenValues_px");
BENCHMARK_TEMPLATE(BM_record, Vapora::SatValues, &Vapora::RefrigerantInterface::computeSatValues_px)
    ->Name("computeSatValues_px");

// (p, h) inputs: the enthalpies of the same states.
template <double (Vapora::RefrigerantInterface::*Operation)(double, double) const>
void BM_pressureEnthalpy(benchmark::State& state) {
    const auto& points = bench::points();
    // Static inside a template, so x_ph and T_ph each build their own list, once, even though the
    // library may run the function several times to settle on a number of passes. Element i
    // belongs to points[i]. Building it here keeps h_px out of the timed loop.
    static const std::vector<double> enthalpies = [&] {
        std::vector<double> h;
        for (const bench::Point& point : points) h.push_back(fluid().h_px(point.p, point.x));
        return h;
    }();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize((fluid().*Operation)(points[i].p, enthalpies[i]));
        i = (i + 1) % points.size();
    }
}
BENCHMARK_TEMPLATE(BM_pressureEnthalpy, &Vapora::RefrigerantInterface::x_ph)->Name("x_ph");
BENCHMARK_TEMPLATE(BM_pressureEnthalpy, &Vapora::RefrigerantInterface::T_ph)->Name("T_ph");

}  // namespace
