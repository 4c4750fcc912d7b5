// Point properties per call through the fluid interface, as a host calls them, beside a bare
// natural logarithm of the same pressures (every point property costs one). The argument is the
// number of random states cycled through: 4096 spread the lookups over more cells than the
// core's caches hold, 64 show the arithmetic alone.
#include <benchmark/benchmark.h>

#include <cmath>

#include "benchPoints.h"
#include "fluid/Refrigerant.h"

namespace {

const Vapora::RefrigerantInterface& fluid() {
    static const Vapora::Refrigerant<Vapora::R1234ze> object;
    return object;
}

void BM_log(benchmark::State& state) {
    const auto points = bench::randomPoints(static_cast<std::size_t>(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::log(points[i].p));
        i = (i + 1) % points.size();
    }
}
BENCHMARK(BM_log)->Name("log")->Arg(4096)->Arg(64);

template <double (Vapora::RefrigerantInterface::*Operation)(double, double) const>
void BM_point(benchmark::State& state) {
    const auto points = bench::randomPoints(static_cast<std::size_t>(state.range(0)));
    const Vapora::RefrigerantInterface& f = fluid();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize((f.*Operation)(points[i].p, points[i].x));
        i = (i + 1) % points.size();
    }
}
BENCHMARK_TEMPLATE(BM_point, &Vapora::RefrigerantInterface::T_px)->Name("T_px")->Arg(4096)->Arg(64);
BENCHMARK_TEMPLATE(BM_point, &Vapora::RefrigerantInterface::h_px)->Name("h_px")->Arg(4096)->Arg(64);
BENCHMARK_TEMPLATE(BM_point, &Vapora::RefrigerantInterface::hsl_px)->Name("hsl_px")->Arg(4096)->Arg(64);
BENCHMARK_TEMPLATE(BM_point, &Vapora::RefrigerantInterface::TDx_px)->Name("TDx_px")->Arg(4096)->Arg(64);
BENCHMARK_TEMPLATE(BM_point, &Vapora::RefrigerantInterface::drhodh_px)->Name("drhodh_px")->Arg(4096)->Arg(64);

}  // namespace
