/*
 * Tabulates the range and direction of six inputs along each node column in blocks of rows, then
 * folds the blocks into groups. Node values and pads come from nodeInput and cellCorners. The
 * group pass reads finished blocks, so it must run second.
 */
#include "columnBlocks.h"

#include <algorithm>
#include <cmath>

#include "cellCorners.h"

namespace r1234ze::internal {

ColumnBlocks::ColumnBlocks() {
    for (const Input kind : {Input::T, Input::h, Input::s, Input::v, Input::u, Input::dTsh})
        for (int c = 0; c < Vapora::StateGrid::columns; ++c)
            for (int b = 0; b < blocks; ++b) {
                // Neighbouring blocks share a node row, so that each cell has both its rows in one
                // block: block 0 takes nodes 0 to 8, block 1 nodes 8 to 16.
                const int first = b * rowsPerBlock, last = std::min(first + rowsPerBlock, cellRows);
                double lowest = HUGE_VAL, highest = -HUGE_VAL, pad = 0.0;
                bool up = true, down = true, strictlyUp = true, strictlyDown = true;
                for (int r = first; r <= last; ++r) {
                    const double v = nodeInput(kind, r, c);
                    lowest = std::min(lowest, v), highest = std::max(highest, v);
                    if (r == last) continue;
                    const double next = nodeInput(kind, r + 1, c);
                    up = up && v <= next, down = down && v >= next;
                    strictlyUp = strictlyUp && v < next, strictlyDown = strictlyDown && v > next;
                    // The cells on either side of the node column.
                    for (int cell = std::max(c - 1, 0); cell <= std::min(c, cellColumns - 1); ++cell)
                        pad = std::max(pad, cellCorners(kind, r, cell).pad);
                }
                // The pad covers the cells on both sides, so bounds interpolated between two
                // columns stay widened by at least the pad of the cell between them.
                lowest -= pad, highest += pad;
                // Rounded outwards to single precision.
                float lo = static_cast<float>(lowest), hi = static_cast<float>(highest);
                // The cast may round into the range; one float step outwards then suffices.
                if (double(lo) > lowest) lo = std::nextafter(lo, -HUGE_VALF);
                if (double(hi) < highest) hi = std::nextafter(hi, HUGE_VALF);
                // A flat column keeps up and down but loses both strict flags: run is 1 | 2 = 3.
                const unsigned run = (up ? unsigned(neverFalls) : 0u) | (down ? unsigned(neverRises) : 0u) |
                                     (strictlyUp ? unsigned(rises) : 0u) | (strictlyDown ? unsigned(falls) : 0u);
                block_[slotOf(kind)][c][b] = {lo, hi, static_cast<unsigned char>(run)};
            }
    for (int slot = 0; slot < slots; ++slot)
        for (int c = 0; c < Vapora::StateGrid::columns; ++c)
            for (int g = 0; g < groups; ++g) {
                Block group{HUGE_VALF, -HUGE_VALF, 0};
                // The min stops the last group at the last block when the blocks do not fill it.
                for (int b = g * blocksPerGroup; b < std::min((g + 1) * blocksPerGroup, blocks); ++b) {
                    group.lowest = std::min(group.lowest, block_[slot][c][b].lowest);
                    group.highest = std::max(group.highest, block_[slot][c][b].highest);
                }
                group_[slot][c][g] = group;
            }
}

const ColumnBlocks& columnBlocks() {
    static const ColumnBlocks blocks;
    return blocks;
}

}  // namespace r1234ze::internal
