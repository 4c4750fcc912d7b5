// Bounds over the search tiles of one input pair taken together. Where two inputs' isolines run
// nearly parallel (T and v, h and s in compressed liquid, both nearly functions of T alone), a
// tile's range of each input holds its value along a whole stretch of the table, and the tiles
// alone leave a cell in every row to check. The image of a tile in the (a, b) plane is then a thin
// band: its bounds across the band's direction, na (a - aRef) + nb (b - bRef) with (na, nb) normal
// to the band and aRef, bRef the tile's lowest values, hold the two values only near the state.
//
// A cell's image under the bilinear interpolant lies in the hull of its corners' images, so the
// bounds come from the corners; they cover each cell extended by the solver's cell slack, where
// its cell roots may lie, and the internal energy's pad. Built once per pair, on first use.
#ifndef R1234ZE_STATE_PAIR_TILES_H
#define R1234ZE_STATE_PAIR_TILES_H

#include "searchTiles.h"

namespace r1234ze::internal {

// Bounds of na (a - aRef) + nb (b - bRef) over a tile.
struct Slab {
    float na, nb, lowest, highest;
};

class PairTiles {
public:
    // The inputs, in the order of their kinds (first < second).
    PairTiles(Input first, Input second);

    Input first() const { return first_; }
    Input second() const { return second_; }
    const Slab& at(int level, int index) const { return level_[level][index]; }

    // How far the bilinear roots of a cell may lie outside it, in cell fractions.
    static constexpr double cellSlack = 0.05;

private:
    Input first_, second_;
    Slab fine_[tileCount(2)];
    Slab small_[tileCount(8)];
    Slab middle_[tileCount(32)];
    Slab coarse_[tileCount(128)];
    Slab* level_[SearchTiles::levels];
};

// The pair tiles of two different inputs among T, h, s, v and u, in either order; null for any
// other pair.
const PairTiles* pairTiles(Input a, Input b);

// Whether a slab holds the values a and b of its pair's inputs (in the pair's order), within
// slacks of each.
inline bool slabHolds(const Slab& slab, double aRef, double bRef, double a, double b, double slackA, double slackB) {
    const double c = double(slab.na) * (a - aRef) + double(slab.nb) * (b - bRef);
    const double slack = std::fabs(slab.na) * slackA + std::fabs(slab.nb) * slackB;
    return c >= slab.lowest - slack && c <= slab.highest + slack;
}

// Two values of a pair's inputs, in the pair's order, with the slack the slabs allow each: what
// the search tiles test a tile's slab with.
struct PairSought {
    const PairTiles& tiles;
    double first, second, slackFirst, slackSecond;
    bool holds(int level, int index, const TileBounds& bounds) const {
        return slabHolds(tiles.at(level, index), bounds.of[int(tiles.first())].lowest,
                         bounds.of[int(tiles.second())].lowest, first, second, slackFirst, slackSecond);
    }
};

}  // namespace r1234ze::internal

#endif
