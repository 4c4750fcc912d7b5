#include "pairTiles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <memory>
#include <utility>

#include "cellCorners.h"
#include "floatBounds.h"

namespace r1234ze::internal {

namespace {

constexpr int nodeColumns = cellColumns + 1;
constexpr int nodeCount = (cellRows + 1) * nodeColumns;

// One input at every node, and its pad in every cell (0 unless the input is u).
struct InputNodes {
    std::unique_ptr<double[]> value, pad;
    explicit InputNodes(Input kind)
        : value(new double[nodeCount]), pad(new double[cellRows * cellColumns]) {
        for (int r = 0; r <= cellRows; ++r)
            for (int c = 0; c < nodeColumns; ++c) value.get()[r * nodeColumns + c] = nodeInput(kind, r, c);
        for (int r = 0; r < cellRows; ++r)
            for (int c = 0; c < cellColumns; ++c)
                pad.get()[r * cellColumns + c] = kind == Input::u ? cellCorners(kind, r, c).pad : 0.0;
    }
    double at(int r, int c) const { return value.get()[r * nodeColumns + c]; }
    double padAt(int r, int c) const { return pad.get()[r * cellColumns + c]; }
};

// The cells [r0, r1) x [c0, c1) of one tile.
struct Span {
    int r0, r1, c0, c1;
};

// An input's range over a tile's nodes, widened by its pad.
void range(const InputNodes& in, const Span& s, float& low, float& high) {
    double lowest = HUGE_VAL, highest = -HUGE_VAL, pad = 0.0;
    for (int r = s.r0; r <= s.r1; ++r)
        for (int c = s.c0; c <= s.c1; ++c) {
            lowest = std::min(lowest, in.at(r, c)), highest = std::max(highest, in.at(r, c));
            if (r < s.r1 && c < s.c1) pad = std::max(pad, in.padAt(r, c));
        }
    low = roundedDown(lowest - pad), high = roundedUp(highest + pad);
}

// The normal to the principal axis of the tile's nodes in the (a, b) plane.
void acrossBand(const InputNodes& a, const InputNodes& b, const Span& s, PairTile& t) {
    normalAcrossBand([&](int r, int c) { return a.at(r, c); }, [&](int r, int c) { return b.at(r, c); }, s.r0, s.r1, s.c0,
                     s.c1, t);
}

// The bounds across the band over the tile's cells, each extended by the cell slack on every side.
void acrossBounds(const InputNodes& a, const InputNodes& b, const Span& s, PairTile& t) {
    const double na = t.na, nb = t.nb, aLow = t.aLow, bLow = t.bLow, e = PairTiles::cellSlack;
    // The internal energy's pad grows with the square of the extended cell's steps.
    const double padScale = (1.0 + 2.0 * e) * (1.0 + 2.0 * e);
    double lowest = HUGE_VAL, highest = -HUGE_VAL;
    const auto across = [&](int r, int c) { return na * (a.at(r, c) - aLow) + nb * (b.at(r, c) - bLow); };
    for (int r = s.r0; r < s.r1; ++r)
        for (int c = s.c0; c < s.c1; ++c) {
            const double LL = across(r, c), LH = across(r, c + 1), HL = across(r + 1, c), HH = across(r + 1, c + 1);
            const double dt = HL - LL, du = LH - LL, dtu = HH - HL - LH + LL;
            const double pad = padScale * (std::fabs(na) * a.padAt(r, c) + std::fabs(nb) * b.padAt(r, c));
            for (const double tr : {-e, 1.0 + e})
                for (const double uc : {-e, 1.0 + e}) {
                    const double value = LL + tr * dt + uc * du + tr * uc * dtu;
                    lowest = std::min(lowest, value - pad), highest = std::max(highest, value + pad);
                }
        }
    t.low = roundedDown(lowest), t.high = roundedUp(highest);
}

// Where two inputs are nearly proportional over the table (h and u, s and u), bins of b alone
// would cut across the table's image, each holding a long stretch of it: the second axis then
// bins b - shear a, the shear the least-squares slope of b on a over the nodes. 0 for any
// other pair.
double shearOf(const InputNodes& a, const InputNodes& b) {
    const double* va = a.value.get();
    const double* vb = b.value.get();
    double meanA = 0.0, meanB = 0.0;
    for (int k = 0; k < nodeCount; ++k) meanA += va[k], meanB += vb[k];
    meanA /= nodeCount, meanB /= nodeCount;
    double saa = 0.0, sab = 0.0, sbb = 0.0;
    for (int k = 0; k < nodeCount; ++k) {
        const double da = va[k] - meanA, db = vb[k] - meanB;
        saa += da * da, sab += da * db, sbb += db * db;
    }
    return std::fabs(sab) >= 0.99 * std::sqrt(saa * sbb) ? sab / saa : 0.0;
}

}  // namespace

PairTiles::PairTiles(Input first, Input second) : first_(first), second_(second) {
    const InputNodes a(first), b(second);
    const auto build = [&](PairTile& t, const Span& s) {
        range(a, s, t.aLow, t.aHigh);
        range(b, s, t.bLow, t.bHigh);
        acrossBand(a, b, s, t);
        acrossBounds(a, b, s, t);
    };
    // Fine tiles beyond the table's cells hold nothing.
    for (PairTile& t : fine_) t = {HUGE_VALF, -HUGE_VALF, HUGE_VALF, -HUGE_VALF, 0.0f, 0.0f, 0.0f, 0.0f};
    for (int block = 0; block < blockCount; ++block) {
        const int r0 = block / blockColumns * blockHeight, c0 = block % blockColumns * blockWidth;
        build(block_[block], {r0, std::min(r0 + blockHeight, cellRows), c0, std::min(c0 + blockWidth, cellColumns)});
        for (int f = 0; f < finePerBlock; ++f) {
            const int fr = r0 + f / fineAcross * fineRows, fc = c0 + f % fineAcross * fineColumns;
            if (fr < cellRows && fc < cellColumns)
                build(fine_[block * finePerBlock + f], {fr, std::min(fr + fineRows, cellRows), fc, std::min(fc + fineColumns, cellColumns)});
        }
    }

    shear_ = shearOf(a, b);
    // A tile's range of b - shear a.
    const auto shearedRange = [&](const PairTile& t, double& low, double& high) {
        const double atLow = shear_ * t.aLow, atHigh = shear_ * t.aHigh;
        low = t.bLow - std::max(atLow, atHigh), high = t.bHigh - std::min(atLow, atHigh);
    };

    // The axes span every block's range.
    const auto quantiles = [&](const double* values, Axis& x, auto&& rangeOf) {
        std::unique_ptr<double[]> sorted(new double[nodeCount]);
        std::copy(values, values + nodeCount, sorted.get());
        std::sort(sorted.get(), sorted.get() + nodeCount);
        for (int k = 1; k < bins; ++k) x.edge[k] = sorted[std::size_t(k) * std::size_t(nodeCount) / bins];
        x.edge[0] = HUGE_VAL, x.edge[bins] = -HUGE_VAL;
        for (const PairTile& t : block_) {
            double low, high;
            rangeOf(t, low, high);
            x.edge[0] = std::min(x.edge[0], low), x.edge[bins] = std::max(x.edge[bins], high);
        }
    };
    quantiles(a.value.get(), axisA_, [](const PairTile& t, double& low, double& high) { low = t.aLow, high = t.aHigh; });
    {
        std::unique_ptr<double[]> sheared(new double[nodeCount]);
        for (std::size_t k = 0; k < std::size_t(nodeCount); ++k) sheared[k] = b.value[k] - shear_ * a.value[k];
        quantiles(sheared.get(), axisB_, shearedRange);
    }

    // Each bin, widened by the slack values may ask and by rounding of its edges, lists the
    // blocks whose ranges and band reach into it: first counted, then written.
    const auto widened = [](const Axis& x, Input kind, int bin, double& low, double& high) {
        low = x.edge[bin], high = x.edge[bin + 1];
        const double room = 1e-3 * (high - low) + binSlack * scaleOf(kind, std::max(std::fabs(low), std::fabs(high)));
        low -= room, high += room;
    };
    // The same for the sheared axis over a's bin [a0, a1]: the slacks of b and of shear a.
    const auto widenedSheared = [&](int bin, double a0, double a1, double& low, double& high) {
        low = axisB_.edge[bin], high = axisB_.edge[bin + 1];
        double largest = 0.0;
        for (const double va : {a0, a1})
            for (const double vb : {low, high}) largest = std::max(largest, std::fabs(vb + shear_ * va));
        const double room = 1e-3 * (high - low) +
                            binSlack * (scaleOf(second, largest) + std::fabs(shear_) * scaleOf(first, std::max(std::fabs(a0), std::fabs(a1))));
        low -= room, high += room;
    };
    // A bin, widened: a0 <= a <= a1 and b0 <= b - shear a <= b1, with its corners' b (at a0 and
    // at a1, from b0 and from b1).
    struct Parallelogram {
        double a0, a1, b0, b1, b00, b01, b10, b11;
    };
    // Whether a tile's ranges and band reach into a bin.
    const auto reaches = [&](const PairTile& t, const Parallelogram& q) __attribute__((always_inline)) {
        // An empty tile's infinite ranges stop at the first test.
        if (!(t.aLow <= q.a1 && t.aHigh >= q.a0 && t.bLow <= std::max(q.b01, q.b11) && t.bHigh >= std::min(q.b00, q.b10)))
            return false;
        if (shear_ != 0.0) {
            double s0, s1;
            shearedRange(t, s0, s1);
            if (!(s0 <= q.b1 && s1 >= q.b0)) return false;
        }
        const auto across = [&](double va, double vb) { return double(t.na) * (va - t.aLow) + double(t.nb) * (vb - t.bLow); };
        const double c[4] = {across(q.a0, q.b00), across(q.a0, q.b01), across(q.a1, q.b10), across(q.a1, q.b11)};
        return *std::min_element(c, c + 4) <= t.high && *std::max_element(c, c + 4) >= t.low;
    };
    // A block's range of b - shear a over the part of it in a's bin i (widened to [a0, a1]),
    // narrowed to where its band crosses that part when sheared; each widened by what the bin and
    // the values' slacks allow. False where no part of it lies in the bin.
    const auto shearedSpan = [&](const PairTile& t, int i, double a0, double a1, double& s0, double& s1) {
        const double roomA = a1 - axisA_.edge[i + 1];
        const double low = std::max(double(t.aLow) - roomA, a0), high = std::min(double(t.aHigh) + roomA, a1);
        if (!(low <= high)) return false;
        const double atLow = shear_ * low, atHigh = shear_ * high;
        s0 = t.bLow - std::max(atLow, atHigh), s1 = t.bHigh - std::min(atLow, atHigh);
        // Along the band, b - shear a is linear in a and in the band's coordinate c: its bounds
        // lie at the corners. Only where the band is not nearly parallel to b.
        if (shear_ == 0.0 || !(std::fabs(t.nb) * (double(t.bHigh) - t.bLow) >= 1e-3)) return true;
        const double roomB = 2.0 * binSlack * scaleOf(second, std::max(std::fabs(t.bLow), std::fabs(t.bHigh)));
        const double slack = std::fabs(t.na) * roomA + std::fabs(t.nb) * roomB;
        double g0 = HUGE_VAL, g1 = -HUGE_VAL;
        for (const double va : {low, high})
            for (const double c : {double(t.low) - slack, double(t.high) + slack}) {
                const double g = t.bLow + (c - t.na * (va - t.aLow)) / t.nb - shear_ * va;
                g0 = std::min(g0, g), g1 = std::max(g1, g);
            }
        const double margin = roomB + 1e-12 * (std::fabs(g0) + std::fabs(g1));
        s0 = std::max(s0, g0 - margin), s1 = std::min(s1, g1 + margin);
        return true;
    };
    // Each listing keeps the fine tiles of its block that reach into the bin.
    const auto listAll = [&](auto&& list) {
        for (int block = 0; block < blockCount; ++block) {
            const PairTile& t = block_[block];
            // Only the bins next to those of the block's ranges can reach it.
            const int i0 = std::max(axisA_.firstBinReaching(t.aLow) - 1, 0), i1 = std::min(axisA_.binOf(t.aHigh) + 1, bins - 1);
            for (int i = i0; i <= i1; ++i) {
                if (!axisA_.reachable(i)) continue;
                double a0, a1;
                widened(axisA_, first, i, a0, a1);
                double s0, s1;
                if (!shearedSpan(t, i, a0, a1, s0, s1)) continue;
                const int j0 = std::max(axisB_.firstBinReaching(s0) - 1, 0), j1 = std::min(axisB_.binOf(s1) + 1, bins - 1);
                for (int j = j0; j <= j1; ++j) {
                    if (!axisB_.reachable(j)) continue;
                    double b0, b1;
                    widenedSheared(j, a0, a1, b0, b1);
                    const Parallelogram q{a0, a1, b0, b1, b0 + shear_ * a0, b1 + shear_ * a0, b0 + shear_ * a1, b1 + shear_ * a1};
                    if (!reaches(t, q)) continue;
                    std::uint16_t fine = 0;
                    for (int f = 0; f < finePerBlock; ++f)
                        if (reaches(fine_[block * finePerBlock + f], q)) fine = std::uint16_t(fine | 1u << f);
                    list(i * bins + j, static_cast<std::uint16_t>(block), fine);
                }
            }
        }
    };
    // The listings counted first, then written: a bin's first inBin in the bin, the rest after
    // the rest of the bins before it. On the heap: the first call may come from a thread with a
    // small stack.
    const std::unique_ptr<int[]> counts(new int[bins * bins]());
    int* const count = counts.get();
    listAll([&](int bin, std::uint16_t, std::uint16_t) { ++count[bin]; });
    std::uint32_t rest = 0;
    for (int bin = 0; bin < bins * bins; ++bin) {
        std::fill(std::begin(bins_[bin].block), std::end(bins_[bin].block), none);
        std::fill(std::begin(bins_[bin].fine), std::end(bins_[bin].fine), 0);
        bins_[bin].rest = rest;
        rest += std::uint32_t(std::max(count[bin] - inBin, 0));
        count[bin] = 0;
    }
    bins_[bins * bins] = {{none, none, none}, {0, 0, 0}, rest};
    restBlocks_.reset(new std::uint16_t[rest]);
    restFine_.reset(new std::uint16_t[rest]);
    listAll([&](int bin, std::uint16_t block, std::uint16_t fine) {
        const int slot = count[bin]++;
        if (slot < inBin) {
            bins_[bin].block[slot] = block, bins_[bin].fine[slot] = fine;
        } else {
            const std::uint32_t k = bins_[bin].rest + std::uint32_t(slot - inBin);
            restBlocks_[k] = block, restFine_[k] = fine;
        }
    });
}

bool PairTiles::rowsHolding(const PairValues& values, int& first, int& last) const {
    const int a0 = axisA_.binOf(values.a - values.slackA), a1 = axisA_.binOf(values.a + values.slackA);
    const double sheared = values.b - shear_ * values.a, slack = values.slackB + std::fabs(shear_) * values.slackA;
    const int b0 = axisB_.binOf(sheared - slack), b1 = axisB_.binOf(sheared + slack);
    std::uint64_t seen[(blockCount + 63) / 64] = {};
    first = cellRows, last = -1;
    for (int i = a0; i <= a1; ++i)
        for (int j = b0; j <= b1; ++j)
            forEachListing(i * bins + j, [&](int block, unsigned) {
                std::uint64_t& word = seen[block / 64];
                const std::uint64_t bit = std::uint64_t(1) << (block % 64);
                if ((word & bit) != 0) return true;
                word |= bit;
                if (!values.heldBy(block_[block])) return true;
                const int r0 = block / blockColumns * blockHeight;
                for (int f = 0; f < finePerBlock; ++f)
                    if (values.heldBy(fine_[block * finePerBlock + f])) {
                        const int fr = r0 + f / fineAcross * fineRows;
                        first = std::min(first, fr), last = std::max(last, std::min(fr + fineRows, cellRows) - 1);
                    }
                return true;
            });
    return last >= first;
}

namespace {

// The inputs whose pairs have tiles, in the order of their kinds.
constexpr Input planar[] = {Input::T, Input::h, Input::s, Input::v, Input::u, Input::dTsh};
constexpr int planarCount = int(std::size(planar));
constexpr int pairCount = planarCount * (planarCount - 1) / 2;

// Pair k of planar[i] < planar[j], counted row by row.
constexpr int pairIndex(int i, int j) { return i * (2 * planarCount - i - 1) / 2 + (j - i - 1); }

template <int pair>
const PairTiles& tilesOfPair(Input first, Input second) {
    static const PairTiles tiles(first, second);
    return tiles;
}

using TilesGetter = const PairTiles& (*)(Input, Input);
template <std::size_t... pair>
constexpr std::array<TilesGetter, sizeof...(pair)> gettersOf(std::index_sequence<pair...>) {
    return {&tilesOfPair<int(pair)>...};
}
constexpr std::array<TilesGetter, pairCount> tilesGetters = gettersOf(std::make_index_sequence<pairCount>());

}  // namespace

const PairTiles* pairTiles(Input a, Input b) {
    int i = -1, j = -1;
    for (int k = 0; k < planarCount; ++k)
        if (planar[k] == a || planar[k] == b) (i < 0 ? i : j) = k;
    if (j < 0) return nullptr;
    return &tilesGetters[std::size_t(pairIndex(i, j))](planar[i], planar[j]);
}

}  // namespace r1234ze::internal
