#include "cubicRecordValues.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VAPORA_RECORD_VALUES_AVX2 1
#endif

namespace Vapora {

namespace cubic {

void recordValuesInPairs(const CubicStencil& at, CubicRecordValues& out) {
    cubicValues(at, out.grid);
    cubicSatValues<CubicRecordValues::firstSat>(at.rows, out.sat);
}

#if defined(VAPORA_RECORD_VALUES_AVX2)

namespace {

// cubic::valuesOf four floats at a time: each row's nodes weighed in x, then the rows in ln p.
template <bool rowsAlike>
__attribute__((target("avx2"))) inline void gridValuesInQuads(const CubicStencil& at, CubicRecordValues& out) {
    constexpr int first = CubicRecordValues::firstGrid, count = CubicRecordValues::gridCount;
    constexpr int sloped = StateGrid::h - first;
    static_assert(count % 4 == 0);
    const __m256d r0 = _mm256_set1_pd(at.rows.w[0]), r1 = _mm256_set1_pd(at.rows.w[1]);
    const __m256d r2 = _mm256_set1_pd(at.rows.w[2]), r3 = _mm256_set1_pd(at.rows.w[3]);
#pragma GCC unroll 4
    for (int k = 0; k < count; k += 4) {
        __m256d sums[4];
#pragma GCC unroll 4
        for (int i = 0; i < 4; ++i) {
            const float* const* node = at.node[rowsAlike ? 0 : i];
            const double* w = at.wx[rowsAlike ? 0 : i];
            const std::ptrdiff_t offset = (rowsAlike ? i * rowStride : 0) + first + k;
            __m256d weighed[4];
#pragma GCC unroll 4
            for (int j = 0; j < 4; ++j)
                weighed[j] = _mm256_mul_pd(_mm256_set1_pd(w[j]), _mm256_cvtps_pd(_mm_loadu_ps(node[j] + offset)));
            sums[i] = _mm256_add_pd(_mm256_add_pd(weighed[0], weighed[1]), _mm256_add_pd(weighed[2], weighed[3]));
        }
        const __m256d value = _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(r0, sums[0]), _mm256_mul_pd(r1, sums[1])),
                                            _mm256_add_pd(_mm256_mul_pd(r2, sums[2]), _mm256_mul_pd(r3, sums[3])));
        _mm256_storeu_pd(out.grid.value + k, value);
        if (k / 4 == sloped / 4) {
            __m256d dlnp = _mm256_setzero_pd();
#pragma GCC unroll 4
            for (int i = 0; i < 4; ++i) dlnp = _mm256_add_pd(dlnp, _mm256_mul_pd(_mm256_set1_pd(at.rows.dw[i]), sums[i]));
            double lanes[4];
            _mm256_storeu_pd(lanes, dlnp);
            out.grid.dlnp = lanes[sloped % 4];
        }
    }
}

// cubicSatValues four floats at a time: from 0, row by row.
__attribute__((target("avx2"))) inline void satValuesInQuads(const CubicRows& rows, CubicRecordValues& out) {
    constexpr std::ptrdiff_t stride = TwoPhaseGrid::columns * TwoPhaseGrid::floats;
    const float* n = TwoPhaseGrid::node(rows.first, 0) + CubicRecordValues::firstSat;
    static_assert(CubicRecordValues::satCount % 4 == 0);
#pragma GCC unroll 4
    for (int k = 0; k < CubicRecordValues::satCount; k += 4) {
        __m256d value = _mm256_setzero_pd();
#pragma GCC unroll 4
        for (int i = 0; i < 4; ++i)
            value = _mm256_add_pd(value, _mm256_mul_pd(_mm256_set1_pd(rows.w[i]), _mm256_cvtps_pd(_mm_loadu_ps(n + i * stride + k))));
        _mm256_storeu_pd(out.sat + k, value);
    }
}

}  // namespace

__attribute__((target("avx2"))) void recordValuesInQuads(const CubicStencil& at, CubicRecordValues& out) {
    if (at.rowsAlike)
        gridValuesInQuads<true>(at, out);
    else
        gridValuesInQuads<false>(at, out);
    satValuesInQuads(at.rows, out);
}

const bool quadsAvailable = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();

#else

void recordValuesInQuads(const CubicStencil& at, CubicRecordValues& out) { recordValuesInPairs(at, out); }
const bool quadsAvailable = false;

#endif

}  // namespace cubic

}  // namespace Vapora
