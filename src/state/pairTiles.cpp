#include "pairTiles.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "cellCorners.h"

namespace r1234ze::internal {

namespace {

float roundedDown(double v) {
    const float f = static_cast<float>(v);
    return double(f) > v ? std::nextafter(f, -HUGE_VALF) : f;
}

float roundedUp(double v) {
    const float f = static_cast<float>(v);
    return double(f) < v ? std::nextafter(f, HUGE_VALF) : f;
}

constexpr int nodeRows = cellRows + 1, nodeColumns = cellColumns + 1;

// One input at every node, and its pad in every cell (0 unless the input is u).
struct InputNodes {
    std::unique_ptr<double[]> value, pad;
    explicit InputNodes(Input kind) : value(new double[nodeRows * nodeColumns]), pad(new double[cellRows * cellColumns]) {
        for (int r = 0; r < nodeRows; ++r)
            for (int c = 0; c < nodeColumns; ++c) value[r * nodeColumns + c] = nodeInput(kind, r, c);
        for (int r = 0; r < cellRows; ++r)
            for (int c = 0; c < cellColumns; ++c) pad[r * cellColumns + c] = kind == Input::u ? cellCorners(kind, r, c).pad : 0.0;
    }
    double at(int r, int c) const { return value[r * nodeColumns + c]; }
};

// The direction across the band the tile's nodes fill in the (a, b) plane, with each input over
// its range in the tile: the normal to their principal axis.
void acrossBand(const InputNodes& a, const InputNodes& b, int r0, int r1, int c0, int c1, double rangeA, double rangeB,
                Slab& slab) {
    double n = 0.0, meanA = 0.0, meanB = 0.0;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) meanA += a.at(r, c) / rangeA, meanB += b.at(r, c) / rangeB, n += 1.0;
    meanA /= n, meanB /= n;
    double saa = 0.0, sab = 0.0, sbb = 0.0;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            const double da = a.at(r, c) / rangeA - meanA, db = b.at(r, c) / rangeB - meanB;
            saa += da * da, sab += da * db, sbb += db * db;
        }
    const double angle = 0.5 * std::atan2(2.0 * sab, saa - sbb);
    slab.na = static_cast<float>(-std::sin(angle) / rangeA);
    slab.nb = static_cast<float>(std::cos(angle) / rangeB);
}

// The slab of a tile over its cells, each extended by the cell slack on every side.
void bound(const InputNodes& a, const InputNodes& b, int r0, int r1, int c0, int c1, double aRef, double bRef, Slab& slab) {
    const double na = slab.na, nb = slab.nb, e = PairTiles::cellSlack;
    // The internal energy's pad grows with the square of the extended cell's steps.
    const double padScale = (1.0 + 2.0 * e) * (1.0 + 2.0 * e);
    double lowest = HUGE_VAL, highest = -HUGE_VAL;
    const auto across = [&](int r, int c) { return na * (a.at(r, c) - aRef) + nb * (b.at(r, c) - bRef); };
    for (int r = r0; r < r1; ++r)
        for (int c = c0; c < c1; ++c) {
            const double LL = across(r, c), LH = across(r, c + 1), HL = across(r + 1, c), HH = across(r + 1, c + 1);
            const double dt = HL - LL, du = LH - LL, dtu = HH - HL - LH + LL;
            const double pad = padScale * (std::fabs(na) * a.pad[r * cellColumns + c] + std::fabs(nb) * b.pad[r * cellColumns + c]);
            for (const double t : {-e, 1.0 + e})
                for (const double u : {-e, 1.0 + e}) {
                    const double value = LL + t * dt + u * du + t * u * dtu;
                    lowest = std::min(lowest, value - pad);
                    highest = std::max(highest, value + pad);
                }
        }
    slab.lowest = roundedDown(lowest);
    slab.highest = roundedUp(highest);
}

}  // namespace

PairTiles::PairTiles(Input first, Input second)
    : first_(first), second_(second), level_{fine_, small_, middle_, coarse_} {
    const InputNodes a(first), b(second);
    const SearchTiles& tiles = searchTiles();
    for (int index = 0; index < SearchTiles::levels; ++index) {
        const SearchTiles::Level& level = tiles.level(index);
        for (int i = 0; i < level.rows; ++i)
            for (int j = 0; j < level.columns; ++j) {
                const int r0 = i * level.cellsPerTile, r1 = std::min(r0 + level.cellsPerTile, cellRows);
                const int c0 = j * level.cellsPerTile, c1 = std::min(c0 + level.cellsPerTile, cellColumns);
                const TileBounds& bounds = level.at(i, j);
                const Range &ra = bounds.of[int(first)], &rb = bounds.of[int(second)];
                const double rangeA = double(ra.highest) - ra.lowest, rangeB = double(rb.highest) - rb.lowest;
                Slab& slab = level_[index][i * level.columns + j];
                acrossBand(a, b, r0, r1, c0, c1, rangeA > 0.0 ? rangeA : 1.0, rangeB > 0.0 ? rangeB : 1.0, slab);
                bound(a, b, r0, r1, c0, c1, ra.lowest, rb.lowest, slab);
            }
    }
}

namespace {

template <int pair>
const PairTiles& tilesOfPair(Input first, Input second) {
    static const PairTiles tiles(first, second);
    return tiles;
}

}  // namespace

const PairTiles* pairTiles(Input a, Input b) {
    // T, h, s, v and u, in the order of their kinds.
    constexpr Input planar[] = {Input::T, Input::h, Input::s, Input::v, Input::u};
    int i = -1, j = -1;
    for (int k = 0; k < 5; ++k) {
        if (planar[k] == a || planar[k] == b) (i < 0 ? i : j) = k;
    }
    if (i < 0 || j < 0 || a == b) return nullptr;
    const Input first = planar[i], second = planar[j];
    switch (i * 5 + j) {
    case 1: return &tilesOfPair<1>(first, second);
    case 2: return &tilesOfPair<2>(first, second);
    case 3: return &tilesOfPair<3>(first, second);
    case 4: return &tilesOfPair<4>(first, second);
    case 7: return &tilesOfPair<7>(first, second);
    case 8: return &tilesOfPair<8>(first, second);
    case 9: return &tilesOfPair<9>(first, second);
    case 13: return &tilesOfPair<13>(first, second);
    case 14: return &tilesOfPair<14>(first, second);
    case 19: return &tilesOfPair<19>(first, second);
    }
    return nullptr;
}

}  // namespace r1234ze::internal
