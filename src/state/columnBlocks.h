// Bounds of the inputs along every node column of the StateGrid, in blocks of eight cell rows: an
// input's range over a block's nodes (widened where it is not bilinear in a cell, as the search
// tiles widen it), and how it runs with the rows. Between two node columns the interpolated
// value lies within the interpolated bounds, so a search along a column visits only the blocks
// that hold its value; inside a block monotone at the column's x the nodes bracket the one root,
// inside any other each cell is tried.
//
// Built once, on first use, and only read after that.
#ifndef R1234ZE_STATE_COLUMN_BLOCKS_H
#define R1234ZE_STATE_COLUMN_BLOCKS_H

#include "searchTiles.h"

namespace r1234ze::internal {

class ColumnBlocks {
public:
    static constexpr int rowsPerBlock = 8;
    static constexpr int blocks = (cellRows + rowsPerBlock - 1) / rowsPerBlock;
    // Groups of eight blocks, bounded by their blocks' bounds, which a search checks first.
    static constexpr int blocksPerGroup = 8;
    static constexpr int groups = (blocks + blocksPerGroup - 1) / blocksPerGroup;

    // How an input runs with the rows along one node column of a block: bits of never falling,
    // never rising, and strictly so (a flat column, as the superheat along a saturation line, is
    // both of the first two).
    enum Run : unsigned char { neverFalls = 1, neverRises = 2, rises = 4, falls = 8 };

    struct Block {
        float lowest, highest;
        unsigned char run;  // Run bits
    };

    // The bounds of the value a share u (0 <= u < 1) of the way from one node column's block to the
    // next one's.
    static double lowestAt(const Block& lower, const Block& upper, double u) {
        return (1.0 - u) * lower.lowest + u * upper.lowest;
    }
    static double highestAt(const Block& lower, const Block& upper, double u) {
        return (1.0 - u) * lower.highest + u * upper.highest;
    }

    // +1 or -1 where that value rises or falls strictly with the rows, 0 where it need not.
    static int trendAt(const Block& lower, const Block& upper, double u) {
        const unsigned both = lower.run & upper.run, either = u == 0.0 ? lower.run : lower.run | upper.run;
        if (u == 0.0 ? (lower.run & rises) : ((both & neverFalls) && (either & rises))) return 1;
        if (u == 0.0 ? (lower.run & falls) : ((both & neverRises) && (either & falls))) return -1;
        return 0;
    }

    // The inputs a column does not fix (p and Ts fix rows, x the column itself).
    static bool covers(Input kind) { return slotOf(kind) >= 0; }

    ColumnBlocks();

    // The blocks of a node column, from the lowest rows up, for an input that covers() accepts,
    // and their groups (run unset).
    const Block* of(Input kind, int column) const { return block_[slotOf(kind)][column]; }
    const Block* groupsOf(Input kind, int column) const { return group_[slotOf(kind)][column]; }

private:
    static int slotOf(Input kind) {
        switch (kind) {
        case Input::T: return 0;
        case Input::h: return 1;
        case Input::s: return 2;
        case Input::v: return 3;
        case Input::u: return 4;
        case Input::dTsh: return 5;
        default: return -1;
        }
    }
    static constexpr int slots = 6;

    Block block_[slots][Vapora::StateGrid::columns][blocks];
    Block group_[slots][Vapora::StateGrid::columns][groups];
};

// The blocks of the library's table, built on first use (safe from any number of threads).
const ColumnBlocks& columnBlocks();

}  // namespace r1234ze::internal

#endif
