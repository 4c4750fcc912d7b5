/*
 * Weighs the four by four nodes of a located stencil into the grid values, the slope of h in ln p
 * and the saturation values of one record. The quad and octet ways share a shape: a template
 * instance picked by rowsAlike fills out.grid, then a pass over the stencil's rows fills out.sat.
 * The pair way hands both halves to the shared kernels and stands in wherever a wider way is not
 * compiled. A caller must read the matching flag before it enters a wide way, since the processor
 * may lack those instructions.
 */
#include "cubicRecordValues.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
// Depends on the architecture alone, not on compiler flags: each wide function carries its own
// target attribute, and the processor is asked at run time.
#define VAPORA_RECORD_VALUES_AVX2 1
// Not under Windows: MinGW's GCC does not align the stack for the 64-byte vectors it spills.
#if !defined(_WIN32)
#define VAPORA_RECORD_VALUES_AVX512 1
#endif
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
    // Index of h within out.grid.value: sloped / 4 is the quad that holds it and sloped % 4 its
    // lane, so an index of 5 would be lane 1 of the second quad.
    constexpr int sloped = StateGrid::h - first;
    // A remainder would make the last quad store past the end of out.grid.value.
    static_assert(count % 4 == 0);
    const __m256d r0 = _mm256_set1_pd(at.rows.w[0]), r1 = _mm256_set1_pd(at.rows.w[1]);
    const __m256d r2 = _mm256_set1_pd(at.rows.w[2]), r3 = _mm256_set1_pd(at.rows.w[3]);
#pragma GCC unroll 4
    for (int k = 0; k < count; k += 4) {
        __m256d sums[4];
#pragma GCC unroll 4
        for (int i = 0; i < 4; ++i) {
            // With rowsAlike the pointers and weights of row 0 serve all four rows, and row i is
            // reached by adding i * rowStride floats, so 2 * rowStride for i = 2. Otherwise each
            // row brings its own pointers and weights and no row offset is added.
            const float* const* node = at.node[rowsAlike ? 0 : i];
            const double* w = at.wx[rowsAlike ? 0 : i];
            const std::ptrdiff_t offset = (rowsAlike ? i * rowStride : 0) + first + k;
            __m256d weighed[4];
#pragma GCC unroll 4
            for (int j = 0; j < 4; ++j)
                weighed[j] = _mm256_mul_pd(_mm256_set1_pd(w[j]), _mm256_cvtps_pd(_mm_loadu_ps(node[j] + offset)));
            // Floating-point addition is not associative, so the grouping (0 + 1) + (2 + 3), here
            // and over the rows below, has to stay for the last bits to agree with the other ways.
            sums[i] = _mm256_add_pd(_mm256_add_pd(weighed[0], weighed[1]), _mm256_add_pd(weighed[2], weighed[3]));
        }
        const __m256d value = _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(r0, sums[0]), _mm256_mul_pd(r1, sums[1])),
                                            _mm256_add_pd(_mm256_mul_pd(r2, sums[2]), _mm256_mul_pd(r3, sums[3])));
        _mm256_storeu_pd(out.grid.value + k, value);
        // The row sums already contain h, so its slope only needs them weighed again with dw, in
        // the one quad that holds it. This sum runs from zero row by row, unlike the paired sum of
        // the values.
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
    // Column 0 is enough because the saturation floats repeat across a row. The four rows read are
    // rows.first to rows.first + 3, each stride floats after the last.
    const float* n = TwoPhaseGrid::node(rows.first, 0) + CubicRecordValues::firstSat;
    static_assert(CubicRecordValues::satCount % 4 == 0);
#pragma GCC unroll 4
    for (int k = 0; k < CubicRecordValues::satCount; k += 4) {
        // The zero start is part of the result: were every product -0.0, the sum would still be
        // +0.0.
        __m256d value = _mm256_setzero_pd();
#pragma GCC unroll 4
        for (int i = 0; i < 4; ++i)
            value = _mm256_add_pd(value, _mm256_mul_pd(_mm256_set1_pd(rows.w[i]), _mm256_cvtps_pd(_mm_loadu_ps(n + i * stride + k))));
        _mm256_storeu_pd(out.sat + k, value);
    }
}

}  // namespace

#if defined(VAPORA_RECORD_VALUES_AVX512)

// GCC 12's AVX-512 intrinsics initialise their undefined operands from themselves.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace {

// gridValuesInQuads eight floats at a time: T ... c are eight and then four, every lane summed as
// there.
template <bool rowsAlike>
__attribute__((target("avx512f"))) inline void gridValuesInOctets(const CubicStencil& at, CubicRecordValues& out) {
    constexpr int first = CubicRecordValues::firstGrid, sloped = StateGrid::h - first;
    // Lanes 0 to 7 and 8 to 11 cover exactly twelve floats, and the slope reads h from the low
    // part only. A change to the range of properties means reworking both.
    static_assert(CubicRecordValues::gridCount == 12 && sloped < 8);
    __m512d low[4];
    __m256d high[4];
#pragma GCC unroll 4
    for (int i = 0; i < 4; ++i) {
        const float* const* node = at.node[rowsAlike ? 0 : i];
        const double* w = at.wx[rowsAlike ? 0 : i];
        const std::ptrdiff_t offset = (rowsAlike ? i * rowStride : 0) + first;
        __m512d weighed[4];
        __m256d weighedHigh[4];
#pragma GCC unroll 4
        for (int j = 0; j < 4; ++j) {
            const __m512d weight = _mm512_set1_pd(w[j]);
            weighed[j] = _mm512_mul_pd(weight, _mm512_cvtps_pd(_mm256_loadu_ps(node[j] + offset)));
            // The weight is the same in every lane, so its lower half serves the last four floats
            // without a second broadcast.
            weighedHigh[j] = _mm256_mul_pd(_mm512_castpd512_pd256(weight), _mm256_cvtps_pd(_mm_loadu_ps(node[j] + offset + 8)));
        }
        low[i] = _mm512_add_pd(_mm512_add_pd(weighed[0], weighed[1]), _mm512_add_pd(weighed[2], weighed[3]));
        high[i] = _mm256_add_pd(_mm256_add_pd(weighedHigh[0], weighedHigh[1]), _mm256_add_pd(weighedHigh[2], weighedHigh[3]));
    }
    const __m512d r0 = _mm512_set1_pd(at.rows.w[0]), r1 = _mm512_set1_pd(at.rows.w[1]);
    const __m512d r2 = _mm512_set1_pd(at.rows.w[2]), r3 = _mm512_set1_pd(at.rows.w[3]);
    _mm512_storeu_pd(out.grid.value, _mm512_add_pd(_mm512_add_pd(_mm512_mul_pd(r0, low[0]), _mm512_mul_pd(r1, low[1])),
                                                   _mm512_add_pd(_mm512_mul_pd(r2, low[2]), _mm512_mul_pd(r3, low[3]))));
    const __m256d h0 = _mm512_castpd512_pd256(r0), h1 = _mm512_castpd512_pd256(r1);
    const __m256d h2 = _mm512_castpd512_pd256(r2), h3 = _mm512_castpd512_pd256(r3);
    _mm256_storeu_pd(out.grid.value + 8, _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(h0, high[0]), _mm256_mul_pd(h1, high[1])),
                                                       _mm256_add_pd(_mm256_mul_pd(h2, high[2]), _mm256_mul_pd(h3, high[3]))));
    // Summed as scalars but in the quads' order, from zero and then row 0 to row 3.
    double dlnp = 0.0;
#pragma GCC unroll 4
    for (int i = 0; i < 4; ++i) {
        double lanes[8];
        _mm512_storeu_pd(lanes, low[i]);
        dlnp += at.rows.dw[i] * lanes[sloped];
    }
    out.grid.dlnp = dlnp;
}

// satValuesInQuads eight floats at a time.
__attribute__((target("avx512f"))) inline void satValuesInOctets(const CubicRows& rows, CubicRecordValues& out) {
    constexpr std::ptrdiff_t stride = TwoPhaseGrid::columns * TwoPhaseGrid::floats;
    const float* n = TwoPhaseGrid::node(rows.first, 0) + CubicRecordValues::firstSat;
    // Stricter than for quads: with a count of 12 the second octet would store elements 8 to 15,
    // four past the end.
    static_assert(CubicRecordValues::satCount % 8 == 0);
#pragma GCC unroll 2
    for (int k = 0; k < CubicRecordValues::satCount; k += 8) {
        __m512d value = _mm512_setzero_pd();
#pragma GCC unroll 4
        for (int i = 0; i < 4; ++i)
            value = _mm512_add_pd(value, _mm512_mul_pd(_mm512_set1_pd(rows.w[i]), _mm512_cvtps_pd(_mm256_loadu_ps(n + i * stride + k))));
        _mm512_storeu_pd(out.sat + k, value);
    }
}

}  // namespace

__attribute__((target("avx512f"))) void recordValuesInOctets(const CubicStencil& at, CubicRecordValues& out) {
    // Choosing once here makes rowsAlike a compile-time constant inside the loops. The target
    // attribute matches that of the helpers, which lets them be inlined.
    if (at.rowsAlike)
        gridValuesInOctets<true>(at, out);
    else
        gridValuesInOctets<false>(at, out);
    satValuesInOctets(at.rows, out);
}

#pragma GCC diagnostic pop

const bool octetsAvailable = [] {
    // Has to precede the query, as this initialiser may run before the runtime has filled in its
    // processor data.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") != 0;
}();

#else

// Keeps the function defined for callers that name it; with the flag false, cubicRecordValues goes
// on to ask for quads.
void recordValuesInOctets(const CubicStencil& at, CubicRecordValues& out) { recordValuesInPairs(at, out); }
const bool octetsAvailable = false;

#endif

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
void recordValuesInOctets(const CubicStencil& at, CubicRecordValues& out) { recordValuesInPairs(at, out); }
const bool quadsAvailable = false;
const bool octetsAvailable = false;

#endif

}  // namespace cubic

}  // namespace Vapora
