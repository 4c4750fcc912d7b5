// Counts solver iterations in builds that ask for it (the benchmarks report iterations per call).
// In the library itself the counter does not exist and counting compiles to nothing.
#ifndef VAPORA_FLUID_ITERATION_COUNTER_H
#define VAPORA_FLUID_ITERATION_COUNTER_H

#if defined(VAPORA_COUNT_ITERATIONS)
namespace Vapora {
inline thread_local unsigned long long solverIterations = 0;
}
#define VAPORA_COUNT_ITERATION() (++::Vapora::solverIterations)
#else
#define VAPORA_COUNT_ITERATION() static_cast<void>(0)
#endif

#endif
