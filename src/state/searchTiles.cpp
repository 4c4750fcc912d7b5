/*
 * Fills four nested levels of value bounds from the table's nodes, so that a search can rule out
 * whole tiles at once. The constructor runs in a fixed order: the finest tiles read the nodes,
 * each coarser level merges the tiles of the level below, and the coarsest level yields the
 * overall range. Two separate passes over the nodes then record where an input is ordered along a
 * row or a column, which is what allows a bisection there. The first call of the accessor builds
 * the one shared instance.
 */
#include "searchTiles.h"

#include <algorithm>
#include <cmath>

#include "cellCorners.h"
#include "floatBounds.h"

namespace r1234ze::internal {

namespace {

// Bounds being gathered in double precision.
struct Gathered {
    double lowest[inputCount], highest[inputCount];
    Gathered() {
        // Starting from an inverted infinite range makes the first value added set both ends.
        for (int k = 0; k < inputCount; ++k) lowest[k] = HUGE_VAL, highest[k] = -HUGE_VAL;
    }
    void add(int k, double lo, double hi) {
        lowest[k] = std::min(lowest[k], lo);
        highest[k] = std::max(highest[k], hi);
    }
    void add(const TileBounds& b) {
        for (int k = 0; k < inputCount; ++k) add(k, b.of[k].lowest, b.of[k].highest);
    }
    // Rounding to the nearest float could pull a bound inside the true range, and a search would
    // then skip a cell that holds a state.
    TileBounds rounded() const {
        TileBounds b;
        for (int k = 0; k < inputCount; ++k) b.of[k] = {roundedDown(lowest[k]), roundedUp(highest[k])};
        return b;
    }
};

}  // namespace

// Each level points into this object's own arrays, so a member-wise copy would still refer to the
// original's tiles. Partial tiles at the far edges count: 871 rows give 436, 109, 28 and 7 tiles.
SearchTiles::SearchTiles()
    : level_{{tilesOf(cellRows, 2), tilesOf(cellColumns, 2), 2, fine_},
             {tilesOf(cellRows, 8), tilesOf(cellColumns, 8), 8, small_},
             {tilesOf(cellRows, 32), tilesOf(cellColumns, 32), 32, middle_},
             {tilesOf(cellRows, 128), tilesOf(cellColumns, 128), 128, coarse_}} {
    const Level& fine = level_[0];
    for (int i = 0; i < fine.rows; ++i)
        for (int j = 0; j < fine.columns; ++j) {
            // The nodes of the tile's cells, and the widening of the cells' internal energy.
            Gathered g;
            // These are node limits, included in the loops below: neighbouring tiles share their
            // edge nodes. The last fine row of tiles, i = 435, starts at node 870 and is cut to
            // 871, a single cell.
            const int lastRow = std::min((i + 1) * fineCells, cellRows), lastColumn = std::min((j + 1) * fineCells, cellColumns);
            double pad = 0.0;
            for (int r = i * fineCells; r <= lastRow; ++r)
                for (int c = j * fineCells; c <= lastColumn; ++c) {
                    for (int k = 0; k < inputCount; ++k) {
                        const double v = nodeInput(Input(k), r, c);
                        g.add(k, v, v);
                    }
                    // The nodes run one past the cells, so the last node row and column start no
                    // cell of this tile.
                    if (r < lastRow && c < lastColumn) pad = std::max(pad, cellCorners(Input::u, r, c).pad);
                }
            g.add(int(Input::u), g.lowest[int(Input::u)] - pad, g.highest[int(Input::u)] + pad);
            fine.tiles[i * fine.columns + j] = g.rounded();
        }
    // Finest first, since each level reads the finished tiles of the one below.
    for (int level = 1; level < levels; ++level) {
        const Level &here = level_[level], &below = level_[level - 1];
        for (int i = 0; i < here.rows; ++i)
            for (int j = 0; j < here.columns; ++j) {
                Gathered g;
                for (int r = i * fanout; r < (i + 1) * fanout && r < below.rows; ++r)
                    for (int c = j * fanout; c < (j + 1) * fanout && c < below.columns; ++c) g.add(below.at(r, c));
                here.tiles[i * here.columns + j] = g.rounded();
            }
    }
    Gathered all;
    const Level& top = level_[levels - 1];
    for (int t = 0; t < top.rows * top.columns; ++t) all.add(top.tiles[t]);
    overall_ = all.rounded();
    for (int r = 0; r < cellRows; ++r)
        for (int k = 0; k < inputCount; ++k) {
            // Equal neighbours still count as monotone; the first decrease ends the scan for both
            // node rows.
            bool monotone = true;
            for (int node = r; node <= r + 1; ++node)
                for (int c = 0; c + 1 <= cellColumns && monotone; ++c)
                    monotone = nodeInput(Input(k), node, c) <= nodeInput(Input(k), node, c + 1);
            monotone_[r][k] = monotone;
        }
    for (int c = 0; c < cellColumns; ++c)
        for (int k = 0; k < inputCount; ++k) {
            bool rising = true, falling = true;
            for (int node = c; node <= c + 1; ++node)
                for (int r = 0; r < cellRows; ++r) {
                    const double here = nodeInput(Input(k), r, node), next = nodeInput(Input(k), r + 1, node);
                    rising = rising && here < next;
                    falling = falling && here > next;
                }
            // A single tie between neighbouring rows clears both flags and gives 0.
            columnTrend_[c][k] = static_cast<signed char>(rising ? 1 : falling ? -1 : 0);
        }
}

const SearchTiles& searchTiles() {
    static const SearchTiles tiles;
    return tiles;
}

}  // namespace r1234ze::internal
