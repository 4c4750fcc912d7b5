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

// One input at every node, and its pad in every cell (0 unless the input is u).
struct InputNodes {
    std::unique_ptr<double[]> value, pad;
    explicit InputNodes(Input kind)
        : value(new double[(cellRows + 1) * nodeColumns]), pad(new double[cellRows * cellColumns]) {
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

// The normal to the principal axis of the tile's nodes in the (a, b) plane, each input over its
// range in the tile.
void acrossBand(const InputNodes& a, const InputNodes& b, const Span& s, PairTile& t) {
    const double rangeA = double(t.aHigh) - t.aLow > 0.0 ? double(t.aHigh) - t.aLow : 1.0;
    const double rangeB = double(t.bHigh) - t.bLow > 0.0 ? double(t.bHigh) - t.bLow : 1.0;
    double n = 0.0, meanA = 0.0, meanB = 0.0;
    for (int r = s.r0; r <= s.r1; ++r)
        for (int c = s.c0; c <= s.c1; ++c) meanA += a.at(r, c) / rangeA, meanB += b.at(r, c) / rangeB, n += 1.0;
    meanA /= n, meanB /= n;
    double saa = 0.0, sab = 0.0, sbb = 0.0;
    for (int r = s.r0; r <= s.r1; ++r)
        for (int c = s.c0; c <= s.c1; ++c) {
            const double da = a.at(r, c) / rangeA - meanA, db = b.at(r, c) / rangeB - meanB;
            saa += da * da, sab += da * db, sbb += db * db;
        }
    const double angle = 0.5 * std::atan2(2.0 * sab, saa - sbb);
    t.na = static_cast<float>(-std::sin(angle) / rangeA);
    t.nb = static_cast<float>(std::cos(angle) / rangeB);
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

    // The axes span every block's range.
    const auto quantiles = [&](const InputNodes& in, float PairTile::*low, float PairTile::*high, Axis& x) {
        const int n = (cellRows + 1) * nodeColumns;
        std::unique_ptr<double[]> sorted(new double[std::size_t(n)]);
        std::copy(in.value.get(), in.value.get() + n, sorted.get());
        std::sort(sorted.get(), sorted.get() + n);
        for (int k = 1; k < bins; ++k) x.edge[k] = sorted[std::size_t(k) * std::size_t(n) / bins];
        x.edge[0] = HUGE_VAL, x.edge[bins] = -HUGE_VAL;
        for (const PairTile& t : block_) x.edge[0] = std::min(x.edge[0], double(t.*low)), x.edge[bins] = std::max(x.edge[bins], double(t.*high));
    };
    quantiles(a, &PairTile::aLow, &PairTile::aHigh, axisA_);
    quantiles(b, &PairTile::bLow, &PairTile::bHigh, axisB_);

    // Each bin, widened by the slack values may ask and by rounding of its edges, lists the
    // blocks whose ranges and band reach into it: first counted, then written.
    const auto widened = [](const Axis& x, Input kind, int bin, double& low, double& high) {
        low = x.edge[bin], high = x.edge[bin + 1];
        const double room = 1e-3 * (high - low) + binSlack * scaleOf(kind, std::max(std::fabs(low), std::fabs(high)));
        low -= room, high += room;
    };
    const auto reaches = [&](const PairTile& t, double a0, double a1, double b0, double b1) {
        if (!(t.aLow <= a1 && t.aHigh >= a0 && t.bLow <= b1 && t.bHigh >= b0)) return false;
        const auto across = [&](double va, double vb) { return double(t.na) * (va - t.aLow) + double(t.nb) * (vb - t.bLow); };
        const double c[4] = {across(a0, b0), across(a0, b1), across(a1, b0), across(a1, b1)};
        return *std::min_element(c, c + 4) <= t.high && *std::max_element(c, c + 4) >= t.low;
    };
    // Each listing keeps the fine tiles of its block that reach into the bin.
    const auto listAll = [&](auto&& list) {
        for (int block = 0; block < blockCount; ++block) {
            const PairTile& t = block_[block];
            // Only the bins next to those of the block's ranges can reach it.
            const int i0 = std::max(axisA_.firstBinReaching(t.aLow) - 1, 0), i1 = std::min(axisA_.binOf(t.aHigh) + 1, bins - 1);
            const int j0 = std::max(axisB_.firstBinReaching(t.bLow) - 1, 0), j1 = std::min(axisB_.binOf(t.bHigh) + 1, bins - 1);
            for (int i = i0; i <= i1; ++i) {
                if (!axisA_.reachable(i)) continue;
                double a0, a1;
                widened(axisA_, first, i, a0, a1);
                for (int j = j0; j <= j1; ++j) {
                    if (!axisB_.reachable(j)) continue;
                    double b0, b1;
                    widened(axisB_, second, j, b0, b1);
                    if (!reaches(t, a0, a1, b0, b1)) continue;
                    std::uint16_t fine = 0;
                    for (int f = 0; f < finePerBlock; ++f)
                        if (reaches(fine_[block * finePerBlock + f], a0, a1, b0, b1)) fine = std::uint16_t(fine | 1u << f);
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
    const int b0 = axisB_.binOf(values.b - values.slackB), b1 = axisB_.binOf(values.b + values.slackB);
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
