// The values a state record reads at a located cubic point, in one call: the StateGrid floats
// T ... c with the slope of h in ln p, and the TwoPhaseGrid floats at the rows' pressure.
//
// Where the processor has AVX-512 (asked once), eight values go at a time, with AVX2 four, otherwise
// two. Every value is summed with the same operations in the same order as cubicValue,
// cubicValueAndSlopes and cubicSatValue sum it, and nothing is fused, so each path gives those
// kernels' bits.
#ifndef VAPORA_TABLE_CUBIC_RECORD_VALUES_H
#define VAPORA_TABLE_CUBIC_RECORD_VALUES_H

#include "cubicInterpolation.h"

namespace Vapora {

struct CubicRecordValues {
    static constexpr int firstGrid = StateGrid::T, gridCount = StateGrid::c - StateGrid::T + 1;
    // From x on, so that the count is a multiple of four.
    static constexpr int firstSat = TwoPhaseGrid::x, satCount = TwoPhaseGrid::sigma - TwoPhaseGrid::x + 1;
    CubicValues<firstGrid, gridCount, StateGrid::h> grid;
    double sat[satCount];
};

namespace cubic {

// The three ways, apart for tests. Quads only where quadsAvailable (AVX2 on an x86 processor),
// octets only where octetsAvailable (AVX-512F), both asked when the library is loaded (false
// before that, which the pairs serve just as well).
void recordValuesInPairs(const CubicStencil& at, CubicRecordValues& out);
void recordValuesInQuads(const CubicStencil& at, CubicRecordValues& out);
void recordValuesInOctets(const CubicStencil& at, CubicRecordValues& out);
extern const bool quadsAvailable, octetsAvailable;

}  // namespace cubic

inline void cubicRecordValues(const CubicStencil& at, CubicRecordValues& out) {
    if (cubic::octetsAvailable)
        cubic::recordValuesInOctets(at, out);
    else if (cubic::quadsAvailable)
        cubic::recordValuesInQuads(at, out);
    else
        cubic::recordValuesInPairs(at, out);
}

}  // namespace Vapora

#endif
