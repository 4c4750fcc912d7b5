// Many threads calling every export and operation at once must see exactly what one thread sees:
// the library shares only read-only data. 16 threads run mixed calls on shared states, through
// the filled slots, one shared object and objects of their own that they create and destroy
// while the others call, and every output is compared bit for bit with a single-threaded run.
// Under ThreadSanitizer (the tsan preset) the same run also shows any data race.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <limits>
#include <thread>
#include <vector>

#include "inputs.h"

namespace {

constexpr int threadCount = 16;
constexpr int stride = 2;  // each thread runs every other call, from its own offset
constexpr unsigned char unwritten = 0x5A;

struct Call {
    const calls::Entry* entry;
    calls::StateInputs inputs;
};

std::vector<Call> mixedCalls(const Vapora::RefrigerantInterface& f) {
    const calls::StateInputs states[] = {calls::stateAt(f, 3e4, -1.2),  calls::stateAt(f, 1.2e5, -0.4),
                                         calls::stateAt(f, 4e5, 0.0),   calls::stateAt(f, 8e5, 0.35),
                                         calls::stateAt(f, 1.5e6, 0.9), calls::stateAt(f, 2.4e6, 1.25),
                                         calls::stateAt(f, 3.2e6, 2.1),
                                         calls::everyInput(std::numeric_limits<double>::quiet_NaN())};
    std::vector<Call> out;
    for (const calls::StateInputs& s : states)
        for (const calls::Entry& e : calls::table)
            if (!calls::isLifecycle(e)) out.push_back({&e, s});
    return out;
}

void run(const Call& call, calls::Frame& frame, Vapora::RefrigerantInterface* fluid, ipm::unitInterface* units) {
    std::memset(frame.blocks, 0, sizeof frame.blocks);  // also the blocks the entry does not take
    calls::fillInputs(frame, *call.entry, call.inputs);
    frame.clearOutputs(unwritten);
    frame.fluidObject = fluid;
    frame.unitObject = units;
    call.entry->call(frame);
}

TEST(Threads, ConcurrentCallsMatchASingleThreadBitForBit) {
    InitialDll();
    InitialDll2();
    R1234zeFluid* shared = createRefrigerant();
    R1234zeUnits* sharedUnits = createUnit();
    const std::vector<Call> work = mixedCalls(*shared);

    std::vector<calls::Frame> expected(work.size());
    for (std::size_t i = 0; i < work.size(); ++i) run(work[i], expected[i], shared, sharedUnits);

    std::atomic<long> mismatches{0}, compared{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back([&, t] {
            calls::Frame frame{};
            R1234zeFluid* own = nullptr;
            R1234zeUnits* ownUnits = nullptr;
            for (std::size_t i = static_cast<std::size_t>(t % stride); i < work.size(); i += stride) {
                // Every few calls a fresh object of each kind, created and destroyed while the
                // other threads call; odd threads alternate it with the shared one.
                if (i % 64 < stride) {
                    destroyRefrigerant(own);
                    deleteUnit(ownUnits);
                    own = createRefrigerant();
                    ownUnits = createUnit();
                }
                const bool useOwn = t % 2 == 1 && i % 3 == 0;
                run(work[i], frame, useOwn ? own : shared, useOwn ? ownUnits : sharedUnits);
                if (!frame.sameOutputs(expected[i])) {
                    if (mismatches++ < 10) ADD_FAILURE() << work[i].entry->name << " differs on thread " << t;
                }
                ++compared;
            }
            destroyRefrigerant(own);
            deleteUnit(ownUnits);
        });
    }
    for (std::thread& thread : threads) thread.join();

    EXPECT_EQ(mismatches.load(), 0) << "of " << compared.load() << " calls";
    EXPECT_EQ(compared.load(), static_cast<long>(work.size()) * threadCount / stride);
    destroyRefrigerant(shared);
    deleteUnit(sharedUnits);
    ReleaseDll();
    ReleaseDll2();
}

}  // namespace
