// The state functions over 10^6 random states: one array call against a loop of single calls
// over the same states, for T(p, h) and for the whole record, on both interpolations; the
// legacy export T_ph over the same states; and the array calls over the states sorted by p,
// where the table's reads mostly hit the cache, which leaves the cost of the computation.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "benchPoints.h"
#include "fluid/pressureEnthalpy.h"
#include "r1234ze.h"
#include "r1234ze/state.h"

namespace {

// Parallel columns, the layout the array calls read: p[i] and h[i] make up one state.
struct Inputs {
    std::vector<double> p, h;
};

// Built on first use and shared by the benchmarks below, which fetch it before their timed loops.
// randomPoints starts from a fixed seed, so the array and loop variants can be compared across
// separate runs of the program.
const Inputs& randomStates() {
    static const Inputs inputs = [] {
        const std::vector<bench::Point> points = bench::randomPoints(1000000);
        Inputs in;
        for (const bench::Point& point : points) {
            in.p.push_back(point.p);
            in.h.push_back(Vapora::fluid::h_px(point.p, point.x));
        }
        return in;
    }();
    return inputs;
}

// The same states in order of p: neighbours share their rows.
const Inputs& sortedStates() {
    static const Inputs inputs = [] {
        const Inputs& random = randomStates();
        // Sorting positions instead of pressures keeps each h with its p. For p = {3e5, 1e5, 2e5}
        // the order becomes {1, 2, 0}, and both columns are then gathered through it.
        std::vector<std::size_t> order(random.p.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return random.p[a] < random.p[b]; });
        Inputs in;
        for (const std::size_t i : order) {
            in.p.push_back(random.p[i]);
            in.h.push_back(random.h[i]);
        }
        return in;
    }();
    return inputs;
}

// One pass of the timed loop solves all n states in a single call. T is allocated beforehand, so
// the allocation is not timed.
void temperatureArrayOver(benchmark::State& state, const Inputs& in) {
    const std::size_t n = in.p.size();
    std::vector<double> T(n);
    // columns and outputs go together by index: columns[0] receives the property named in
    // outputs[0]. The count of 1 passed below is the length of both.
    double* const columns[] = {T.data()};
    const r1234ze_property outputs[] = {R1234ZE_PROP_T};
    const auto method = static_cast<r1234ze_interpolation>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(r1234ze_flash_columns(R1234ZE_PROP_P, in.p.data(), R1234ZE_PROP_H, in.h.data(), n,
                                                       method, 1, outputs, columns, nullptr));
    // Gives a rate per state instead of per pass: 10 passes over 10^6 states count as 10^7 items.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(n));
}

void temperatureArray(benchmark::State& state) { temperatureArrayOver(state, randomStates()); }
void temperatureArraySorted(benchmark::State& state) { temperatureArrayOver(state, sortedStates()); }

// Uses the same function as temperatureArray with a length of 1, so the difference between the two
// is what a separate call for each state costs.
void temperatureLoop(benchmark::State& state) {
    const Inputs& in = randomStates();
    const std::size_t n = in.p.size();
    std::vector<double> T(n);
    const r1234ze_property outputs[] = {R1234ZE_PROP_T};
    const auto method = static_cast<r1234ze_interpolation>(state.range(0));
    for (auto _ : state)
        for (std::size_t i = 0; i < n; ++i) {
            // Rebuilt for each state, as the output pointer has to move along to T[i].
            double* const column[] = {&T[i]};
            benchmark::DoNotOptimize(r1234ze_flash_columns(R1234ZE_PROP_P, &in.p[i], R1234ZE_PROP_H, &in.h[i], 1,
                                                           method, 1, outputs, column, nullptr));
        }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(n));
}

// The legacy export, bilinear, which reads T at x of (p, h) with no checks.
void legacyTemperatureLoop(benchmark::State& state) {
    const Inputs& in = randomStates();
    const std::size_t n = in.p.size();
    std::vector<double> T(n);
    // Set up here and released after the loop, so that only the T_ph calls are timed.
    InitialDll();
    for (auto _ : state)
        for (std::size_t i = 0; i < n; ++i) T[i] = T_ph(&in.p[i], &in.h[i]);
    ReleaseDll();
    benchmark::DoNotOptimize(T.data());
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(n));
}

void recordArrayOver(benchmark::State& state, const Inputs& in) {
    const std::size_t n = in.p.size();
    std::vector<r1234ze_state> states(n);
    const auto method = static_cast<r1234ze_interpolation>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(r1234ze_flash_states(R1234ZE_PROP_P, in.p.data(), R1234ZE_PROP_H, in.h.data(), n,
                                                      method, states.data(), nullptr));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(n));
}

void recordArray(benchmark::State& state) { recordArrayOver(state, randomStates()); }
void recordArraySorted(benchmark::State& state) { recordArrayOver(state, sortedStates()); }

// Calls r1234ze_flash, which takes p and h by value, and stores each record in its own element, so
// the results fill the same amount of memory as in recordArray.
void recordLoop(benchmark::State& state) {
    const Inputs& in = randomStates();
    const std::size_t n = in.p.size();
    std::vector<r1234ze_state> states(n);
    const auto method = static_cast<r1234ze_interpolation>(state.range(0));
    for (auto _ : state)
        for (std::size_t i = 0; i < n; ++i)
            benchmark::DoNotOptimize(r1234ze_flash(R1234ZE_PROP_P, in.p[i], R1234ZE_PROP_H, in.h[i], method, &states[i]));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(n));
}

}  // namespace

// Argument: 1 bilinear, 0 cubic.
BENCHMARK(temperatureArray)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
// A pass covers 10^6 states, so the milliseconds reported read directly as nanoseconds per state:
// 80 ms is 80 ns each.
BENCHMARK(temperatureArraySorted)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(temperatureLoop)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
// Registered without an argument, as legacyTemperatureLoop does not read state.range(0).
BENCHMARK(legacyTemperatureLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(recordArray)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(recordArraySorted)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(recordLoop)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
