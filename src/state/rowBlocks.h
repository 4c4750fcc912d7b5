// The blocks of six cell rows, as the search along the rows samples them, where a state of two
// inputs among T, h, s, v and u can lie on an evaluator: what spares a search of the whole table
// the rows that cannot hold a root.
//
// Over one cell the cubic value of an input is a polynomial of at most the third degree in the
// cell's fraction of ln p and in its fraction of x (its stencil is fixed within a cell). Its
// difference from the bilinear interpolant of the cell's corners is then the bicubic through that
// difference on the cell's 4 x 4 grid of thirds, zero at the corners, and no larger than the
// squared Lebesgue constant of four equispaced points (1.632^2 = 2.66) times the difference's
// largest value on the grid: the cubic's values lie within its corners' hull widened by three
// times that, its overshoot of the nodes included. The bilinear values lie in the hull itself
// (the internal energy's pad aside, which the corners carry).
//
// Per block and column, each input's range over the block's cells there, and for a pair the
// bounds across the band the cells fill in the (a, b) plane, as the pair tiles keep them: where
// two inputs' isolines run nearly parallel (compressed liquid), the ranges alone hold the values
// along a whole stretch of rows, the band only near the states. Each input's ranges are built once
// per evaluator on first use (the cubic's from its values on every node row at every third of a
// cell, 0.7 million evaluations), each pair's bounds from them (1.3 MB).
#ifndef R1234ZE_STATE_ROW_BLOCKS_H
#define R1234ZE_STATE_ROW_BLOCKS_H

#include <algorithm>
#include <cstdint>

#include "solver.h"
#include "table/TableGrid.h"

namespace r1234ze::internal {

struct RowBlocks {
    static constexpr int height = 6;                                              // cell rows per block
    static constexpr int count = (Vapora::grid::lastCellRow + height) / height;  // 146
    // A rows' search samples the rows at block edges: those within this many blocks of a held
    // block are sampled, so that the runs of states that fit within the table's accuracy next to
    // a held block, which decide where the rows are searched again between samples, are seen whole.
    static constexpr int sampledAround = 6;

    std::uint64_t held[3] = {};
    std::uint64_t sampled[3] = {};

    bool holds(int block) const { return block >= 0 && block < count && (held[block / 64] >> (block % 64) & 1u); }
    bool holdsAny(int first, int last) const {
        for (int block = std::max(first, 0); block <= std::min(last, count - 1); ++block)
            if (holds(block)) return true;
        return false;
    }
    // Whether the rows' search samples the row at the lower edge of block `sample` (the highest
    // row's sample may lie past the last block).
    bool samples(int sample) const { return sample >= 0 && sample <= count && (sampled[sample / 64] >> (sample % 64) & 1u); }
    bool any() const { return (held[0] | held[1] | held[2]) != 0; }
};

// The blocks among those of cell rows firstRow ... lastRow (and sampledAround further either way)
// where some cell's range of each input holds its value, within the verification's tolerance:
// no state of the two inputs on evaluator E lies in any other. False, with nothing set, for a pair
// with any other input or a value that is not finite.
template <class E>
bool rowBlocksHolding(const Target& a, const Target& b, int firstRow, int lastRow, RowBlocks& blocks);

}  // namespace r1234ze::internal

#endif
