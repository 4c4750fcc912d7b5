// Flashes per call through the fluid interface, beside one T_px, with the mean number of solver
// iterations (Newton steps, fixed-point steps, crossing cycles) per call. The inputs are the
// properties of random in-range states, so every call has a state to find.
#include <benchmark/benchmark.h>

#include <vector>

#include "benchPoints.h"
#include "fluid/iterationCounter.h"
#include "fluid/Refrigerant.h"

namespace {

using Vapora::RefrigerantInterface;

// Returns the base interface, so the calls below go through it. The object is built on the first
// call and kept; inputs() makes that call before a timed loop starts.
const RefrigerantInterface& fluid() {
    static const Vapora::Refrigerant<Vapora::R1234ze> object;
    return object;
}

// One state seen through each property a flash can start from. The member names are what
// FLASH_BENCHMARK takes as its second and third arguments.
struct Inputs {
    double p, x, T, Ts, h, v, s, dTsh;
};

// Filled once, from p and x alone, so that any two values taken from one element describe the same
// state. Each benchmark fetches the list before its loop, which keeps the filling out of the
// timing.
const std::vector<Inputs>& inputs() {
    static const std::vector<Inputs> all = [] {
        std::vector<Inputs> out;
        for (const bench::Point& point : bench::points()) {
            const double p = point.p, x = point.x;
            const RefrigerantInterface& f = fluid();
            out.push_back({p, x, f.T_px(p, x), f.Ts_px(p, x), f.h_px(p, x), f.v_px(p, x), f.s_px(p, x), f.dTsh_px(p, x)});
        }
        return out;
    }();
    return all;
}

// Call after the timed loop, with the count read before it. kAvgIterations divides the difference
// by the loop's passes: 12288 solver steps over 4096 flashes show as 3.
void reportIterations(benchmark::State& state, unsigned long long before) {
#if defined(VAPORA_COUNT_ITERATIONS)
    state.counters["iterations"] = benchmark::Counter(static_cast<double>(Vapora::solverIterations - before),
                                                      benchmark::Counter::kAvgIterations);
#else
    (void)state;
    (void)before;
#endif
}

// Returns 0 without VAPORA_COUNT_ITERATIONS, where reportIterations ignores the value, so callers
// need no conditional code.
unsigned long long iterationsSoFar() {
#if defined(VAPORA_COUNT_ITERATIONS)
    return Vapora::solverIterations;
#else
    return 0;
#endif
}

void BM_T_px(benchmark::State& state) {
    const auto& in = inputs();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fluid().T_px(in[i].p, in[i].x));
        i = (i + 1) % in.size();
    }
}
BENCHMARK(BM_T_px)->Name("T_px");

void BM_h_pT(benchmark::State& state) {
    const auto& in = inputs();
    std::size_t i = 0;
    // Read after inputs(), so that any solver steps spent on filling the list are left out.
    const unsigned long long before = iterationsSoFar();
    for (auto _ : state) {
        benchmark::DoNotOptimize(fluid().h_pT(in[i].p, in[i].T));
        i = (i + 1) % in.size();
    }
    reportIterations(state, before);
}
BENCHMARK(BM_h_pT)->Name("h_pT");

// A Gen flash on the given pair of each state's properties.
template <class Select>
void genFlash(benchmark::State& state, void (RefrigerantInterface::*flash)(double, double, Vapora::GenFlashValues*, std::int32_t*) const,
              Select select) {
    const auto& in = inputs();
    Vapora::GenFlashValues r;
    std::size_t i = 0;
    const unsigned long long before = iterationsSoFar();
    for (auto _ : state) {
        std::int32_t status = 0;
        // The pair has to come in the order of the flash's two arguments; both are doubles, so a
        // swap would still compile.
        const auto [a, b] = select(in[i]);
        (fluid().*flash)(a, b, &r, &status);
        benchmark::DoNotOptimize(r);
        i = (i + 1) % in.size();
    }
    reportIterations(state, before);
}

struct Pair {
    double a, b;
};

// Defines and registers one benchmark: xy completes the names, first and second are members of
// Inputs. FLASH_BENCHMARK(Tsh, Ts, h) makes BM_Tsh, which calls computeGenValues_Tsh with s.Ts and
// s.h.
#define FLASH_BENCHMARK(xy, first, second)                                                         \
    void BM_##xy(benchmark::State& state) {                                                        \
        genFlash(state, &RefrigerantInterface::computeGenValues_##xy,                              \
                 [](const Inputs& s) { return Pair{s.first, s.second}; });                         \
    }                                                                                              \
    BENCHMARK(BM_##xy)->Name("computeGenValues_" #xy);

FLASH_BENCHMARK(ph, p, h)
FLASH_BENCHMARK(pT, p, T)
FLASH_BENCHMARK(ps, p, s)
FLASH_BENCHMARK(pv, p, v)
FLASH_BENCHMARK(Tx, T, x)
FLASH_BENCHMARK(hx, h, x)
FLASH_BENCHMARK(sx, s, x)
FLASH_BENCHMARK(Th, T, h)
FLASH_BENCHMARK(Ts, T, s)
FLASH_BENCHMARK(Tv, T, v)
FLASH_BENCHMARK(Tsh, Ts, h)
FLASH_BENCHMARK(Tss, Ts, s)
FLASH_BENCHMARK(hs, h, s)
FLASH_BENCHMARK(hdTsh, h, dTsh)
FLASH_BENCHMARK(vs, v, s)
FLASH_BENCHMARK(hv, h, v)

}  // namespace
