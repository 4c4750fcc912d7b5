// The search tiles of one input pair taken together, for the pairs of T, h, s, v, u and the
// superheat. The superheat at a node is its T - Ts, and the bilinear interpolant's superheat in a
// cell is the bilinear combination of those, as for T, s and v.
//
// Where two inputs' isolines run nearly parallel (T and v, h and s in compressed liquid, both
// nearly functions of T alone), a tile's range of each input holds its value along a whole
// stretch of the table, and the ranges alone leave a cell in every row to check. The image of a
// tile in the (a, b) plane is then a thin band, and its bounds across the band,
// na (a - aLow) + nb (b - bLow) with (na, nb) normal to the band's principal axis, hold the two
// values only near the state. A cell's image under the bilinear interpolant lies in the hull of
// its corners' images, so the bounds come from the corners; they cover each cell extended by the
// cell slack, where its cell roots may lie, and the internal energy's pad.
//
// Blocks of 16 x 4 cells and fine tiles of 4 x 1, each holding both inputs' ranges and the band's
// bounds in 32 bytes, the 16 fine tiles of a block side by side. A search starts from the bin of
// the (a, b) plane that holds the two values, which lists the few blocks whose image may reach
// it and, for each, the fine tiles of it that may, instead of descending from the whole table.
// Where the two inputs are nearly proportional over the table, the bins are those of a and of
// b - shear a, across the table's image rather than along it. Built once per pair, on first use.
#ifndef R1234ZE_STATE_PAIR_TILES_H
#define R1234ZE_STATE_PAIR_TILES_H

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>

#include "nodePrefetch.h"
#include "searchTiles.h"
#include "table/PropertyTable.h"

namespace r1234ze::internal {

struct alignas(32) PairTile {
    float aLow, aHigh, bLow, bHigh;  // the inputs' ranges
    float na, nb, low, high;         // the bounds of na (a - aLow) + nb (b - bLow)
};

// Two values of a pair's inputs, in the pair's order, with the slack each range and the band
// allow.
struct PairValues {
    double a, b, slackA, slackB, acrossA, acrossB;
    bool heldBy(const PairTile& t) const {
        if (!(a >= t.aLow - slackA && a <= t.aHigh + slackA && b >= t.bLow - slackB && b <= t.bHigh + slackB)) return false;
        const double c = double(t.na) * (a - t.aLow) + double(t.nb) * (b - t.bLow);
        const double slack = std::fabs(t.na) * acrossA + std::fabs(t.nb) * acrossB;
        return c >= t.low - slack && c <= t.high + slack;
    }
};

// The tile's na and nb: the normal to the principal axis of nodes r0 ... r1, c0 ... c1 in the
// (a, b) plane, each input over its range in the tile (valueA(r, c), valueB(r, c) their values).
template <class A, class B>
void normalAcrossBand(const A& valueA, const B& valueB, int r0, int r1, int c0, int c1, PairTile& t) {
    const double rangeA = double(t.aHigh) - t.aLow > 0.0 ? double(t.aHigh) - t.aLow : 1.0;
    const double rangeB = double(t.bHigh) - t.bLow > 0.0 ? double(t.bHigh) - t.bLow : 1.0;
    double n = 0.0, meanA = 0.0, meanB = 0.0;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) meanA += valueA(r, c) / rangeA, meanB += valueB(r, c) / rangeB, n += 1.0;
    meanA /= n, meanB /= n;
    double saa = 0.0, sab = 0.0, sbb = 0.0;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            const double da = valueA(r, c) / rangeA - meanA, db = valueB(r, c) / rangeB - meanB;
            saa += da * da, sab += da * db, sbb += db * db;
        }
    const double angle = 0.5 * std::atan2(2.0 * sab, saa - sbb);
    t.na = static_cast<float>(-std::sin(angle) / rangeA);
    t.nb = static_cast<float>(std::cos(angle) / rangeB);
}

class PairTiles {
public:
    // Fine tiles of 4 rows by 1 column of cells, the 16 of each block of 16 x 4 cells side by
    // side. One column wide, a fine tile's image bends no more than its cells' images do.
    static constexpr int fineRows = 4, fineColumns = 1, blockHeight = 16, blockWidth = 4;
    static constexpr int fineAcross = blockWidth / fineColumns, finePerBlock = (blockHeight / fineRows) * fineAcross;
    static constexpr int blockRows = tilesOf(cellRows, blockHeight), blockColumns = tilesOf(cellColumns, blockWidth);
    static constexpr int blockCount = blockRows * blockColumns;
    // The (a, b) plane's bins per side: each lists the blocks whose image may reach into it.
    static constexpr int bins = 256;
    // How far the bilinear roots of a cell may lie outside it, in cell fractions.
    static constexpr double cellSlack = 0.05;
    // The largest slack, relative to an input's scale, that the values may ask of the bins.
    static constexpr double binSlack = 1e-6;

    // The inputs, in the order of their kinds (first < second).
    PairTiles(Input first, Input second);

    Input first() const { return first_; }
    Input second() const { return second_; }

    // Calls visit(row, column) for every cell whose block and fine tile hold both values, until
    // visit returns false. The values' slacks are at most binSlack of their scales.
    //
    // A bin holds its first few listings itself, and each listing the fine tiles of its block
    // that reach into the bin, so a short list's blocks and fine tiles are asked for together, as
    // soon as the bin arrives; the nodes of the fine tiles held are asked for before any cell is
    // visited. Their cache misses overlap instead of following one another.
    template <class Visit>
    void forEachCandidateCell(const PairValues& values, Visit&& visit) const {
        const int bin = axisA_.binOf(values.a) * bins + axisB_.binOf(values.b - shear_ * values.a);
        const std::uint32_t rest = bins_[bin].rest, restEnd = bins_[bin + 1].rest;
        if (rest != restEnd) {
            prefetchLine(reinterpret_cast<const char*>(&restBlocks_[rest]));
            prefetchLine(reinterpret_cast<const char*>(&restFine_[rest]));
        }
        forEachListing(bin, [&](int block, unsigned) { return prefetchLine(reinterpret_cast<const char*>(&block_[block])), true; });
        // A short list's fine tiles are asked for with its blocks; a long one's only for the
        // blocks that hold the values.
        const bool early = restEnd - rest <= earlyRest;
        if (early) forEachListing(bin, [&](int block, unsigned fine) { return prefetchFineTiles(block, fine), true; });
        constexpr int batch = 16;
        int held[batch];
        unsigned heldFine[batch];
        int count = 0;
        const auto visitHeld = [&] {
            for (int m = 0; m < count; ++m)
                if (!visitBlock(held[m], heldFine[m], values, visit)) return false;
            count = 0;
            return true;
        };
        const bool searched = forEachListing(bin, [&](int block, unsigned fine) {
            if (fine == 0 || !values.heldBy(block_[block])) return true;
            held[count] = block, heldFine[count++] = fine;
            if (!early) prefetchFineTiles(block, fine);
            return count < batch || visitHeld();
        });
        if (searched) visitHeld();
    }

    // The cell rows [first, last] of the fine tiles that hold both values with slacks of any
    // size, each as far as its values' slack and band slack allow: false where none does. The
    // bins the slacks span are read, each block once.
    bool rowsHolding(const PairValues& values, int& first, int& last) const;

private:
    // A bin lists the blocks that reach into it, each with the fine tiles of it (bit f for fine
    // tile f) that do: no other fine tile of the block can hold values in the bin. Its first
    // listings are its own, the rest at rest ... the next bin's rest of restBlocks_ and
    // restFine_; a slot past its last listing holds block `none`. 16 bytes, four bins to a line.
    static constexpr int inBin = 3;
    static constexpr std::uint16_t none = 0xffff;
    struct alignas(16) Bin {
        std::uint16_t block[inBin], fine[inBin];
        std::uint32_t rest;
    };

    // Calls each(block, fine tiles) for the bin's listings in order, until it returns false:
    // false then.
    template <class Each>
    bool forEachListing(int bin, Each&& each) const {
        const Bin& here = bins_[bin];
        for (int k = 0; k < inBin; ++k)
            if (here.block[k] == none || !each(int(here.block[k]), unsigned(here.fine[k]))) return here.block[k] == none;
        for (std::uint32_t k = here.rest; k != bins_[bin + 1].rest; ++k)
            if (!each(int(restBlocks_[k]), unsigned(restFine_[k]))) return false;
        return true;
    }

    // The most listings beyond a bin's own for its fine tiles to be asked for before the blocks'
    // tests.
    static constexpr std::uint32_t earlyRest = 3;

    void prefetchFineTiles(int block, unsigned fine) const {
        const PairTile* tiles = &fine_[block * finePerBlock];
        for (unsigned m = fine; m != 0; m &= m - 1) prefetchLine(reinterpret_cast<const char*>(tiles + std::countr_zero(m)));
    }

    template <class Visit>
    bool visitBlock(int block, unsigned fine, const PairValues& values, Visit& visit) const {
        int held[finePerBlock], count = 0;
        const int r0 = block / blockColumns * blockHeight, c0 = block % blockColumns * blockWidth;
        for (unsigned m = fine; m != 0; m &= m - 1) {
            const int f = std::countr_zero(m);
            if (!values.heldBy(fine_[block * finePerBlock + f])) continue;
            held[count++] = f;
            const int fr = r0 + f / fineAcross * fineRows, fc = c0 + f % fineAcross * fineColumns;
            for (int r = std::max(fr - 1, 0); r <= fr + fineRows + 1 && r <= cellRows; ++r) prefetchNodes(r, fc);
        }
        for (int m = 0; m < count; ++m) {
            const int fr = r0 + held[m] / fineAcross * fineRows, fc = c0 + held[m] % fineAcross * fineColumns;
            for (int r = fr; r < fr + fineRows && r < cellRows; ++r)
                for (int c = fc; c < fc + fineColumns && c < cellColumns; ++c)
                    if (!visit(r, c)) return false;
        }
        return true;
    }

    // The nodes a cell's corners read in one row, columns c and c + 1 of the StateGrid, with
    // the columns either side and the row's saturated phases: what a cubic stencil around a root
    // in the cell reads next.
    static void prefetchNodes(int row, int column) {
        const int first = std::clamp(column - 1, 0, Vapora::StateGrid::columns - 4);
        internal::prefetchNodes(Vapora::StateGrid::node(row, first), 4, Vapora::StateGrid::floats,
                                nodeFloats(0, Vapora::StateGrid::floats - 1));
        const char* saturated = reinterpret_cast<const char*>(Vapora::TwoPhaseGrid::node(row, 0));
        prefetchLine(saturated);
        prefetchLine(saturated + 64);
    }

    // An input's bins, by the quantiles of its values over the table's nodes: more bins where
    // more of the table's image crowds.
    struct Axis {
        double edge[bins + 1];  // bin k spans [edge[k], edge[k + 1]]
        // How many of the inner edges edge[1] ... edge[bins - 1] do not exceed the value (a NaN
        // exceeds none): std::upper_bound's answer, by halving without branches, which a random
        // state would mispredict at every step.
        int binOf(double value) const {
            const double* first = edge + 1;
            for (int length = bins - 1; length > 1;) {
                const int half = length / 2;
                first = value < first[half - 1] ? first : first + half;
                length -= half;
            }
            return static_cast<int>(first - (edge + 1)) + (value < *first ? 0 : 1);
        }
        // The first bin that reaches up to the value: below binOf(value) where edges repeat, as the
        // superheat's do at 0 across the dome.
        int firstBinReaching(double value) const {
            return static_cast<int>(std::lower_bound(edge + 1, edge + bins, value) - (edge + 1));
        }
        // Whether binOf gives bin k for some value: not an inner bin between two equal edges.
        bool reachable(int k) const { return k == 0 || k == bins - 1 || edge[k] < edge[k + 1]; }
    };

    Input first_, second_;
    Axis axisA_, axisB_;  // a, and b - shear_ a
    double shear_;
    PairTile block_[blockCount];
    PairTile fine_[blockCount * finePerBlock];
    Bin bins_[bins * bins + 1];
    std::unique_ptr<std::uint16_t[]> restBlocks_, restFine_;
};

// The pair tiles of two different inputs among T, h, s, v, u and dTsh, in either order; null
// for any other pair.
const PairTiles* pairTiles(Input a, Input b);

}  // namespace r1234ze::internal

#endif
