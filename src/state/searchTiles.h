// Bounds of every input property over tiles of the StateGrid's cells, at four sizes: 2 x 2,
// 8 x 8, 32 x 32 and 128 x 128 cells. A state with given values of two inputs can only lie in a cell
// whose tiles hold both values, so a search descends only into those: a few dozen bound checks
// instead of a walk over the 240,000 cells.
//
// The bounds come from the cells' corner values (their exact range under bilinear
// interpolation, widened where an input is not bilinear in the cell) and are rounded outward to
// single precision. They are built once, on first use, and only read after that.
#ifndef R1234ZE_STATE_SEARCH_TILES_H
#define R1234ZE_STATE_SEARCH_TILES_H

#include "inputs.h"
#include "table/TableGrid.h"

namespace r1234ze::internal {

struct Range {
    float lowest, highest;
    bool holds(double value, double slack) const { return value >= lowest - slack && value <= highest + slack; }
};

// A value searched for, and how far outside a range it may lie and still count as inside.
struct Sought {
    Input kind;
    double value, slack;
};

struct TileBounds {
    Range of[inputCount];
    bool holds(const Sought& a, const Sought& b) const {
        return of[int(a.kind)].holds(a.value, a.slack) && of[int(b.kind)].holds(b.value, b.slack);
    }
};

inline constexpr int cellRows = Vapora::grid::lastCellRow + 1;            // 871
inline constexpr int cellColumns = Vapora::grid::lastStateCellColumn + 1; // 276
constexpr int tilesOf(int cells, int cellsPerTile) { return (cells + cellsPerTile - 1) / cellsPerTile; }
constexpr int tileCount(int cellsPerTile) { return tilesOf(cellRows, cellsPerTile) * tilesOf(cellColumns, cellsPerTile); }

class SearchTiles {
public:
    static constexpr int fineCells = 2;  // cells per side of the finest tiles
    static constexpr int fanout = 4;     // tiles of one level per side of a tile of the next
    static constexpr int levels = 4;

    SearchTiles();

    // The range of an input over the whole table, out-of-band nodes included.
    const Range& overall(Input kind) const { return overall_.of[int(kind)]; }

    // Whether an input never decreases along both node rows of a cell row, across every column.
    bool monotoneInRow(Input kind, int row) const { return monotone_[row][int(kind)]; }

    // +1 where an input rises strictly with the rows along both node columns of a cell column,
    // -1 where it falls strictly, 0 otherwise.
    int monotoneInColumn(Input kind, int column) const { return columnTrend_[column][int(kind)]; }

    // Calls visit(row, column) for every cell whose tiles hold both values, until visit returns
    // false.
    template <class Visit>
    void forEachCandidateCell(const Sought& a, const Sought& b, Visit&& visit) const {
        const Level& top = level_[levels - 1];
        for (int i = 0; i < top.rows; ++i)
            for (int j = 0; j < top.columns; ++j)
                if (!descend(levels - 1, i, j, a, b, visit)) return;
    }

private:
    struct Level {
        int rows, columns, cellsPerTile;
        TileBounds* tiles;
        const TileBounds& at(int i, int j) const { return tiles[i * columns + j]; }
    };

    template <class Visit>
    bool descend(int level, int i, int j, const Sought& a, const Sought& b, Visit& visit) const {
        const Level& here = level_[level];
        if (!here.at(i, j).holds(a, b)) return true;
        if (level == 0) {
            const int r0 = i * fineCells, c0 = j * fineCells;
            for (int r = r0; r < r0 + fineCells && r < cellRows; ++r)
                for (int c = c0; c < c0 + fineCells && c < cellColumns; ++c)
                    if (!visit(r, c)) return false;
            return true;
        }
        const Level& below = level_[level - 1];
        const int i0 = i * fanout, j0 = j * fanout;
        for (int r = i0; r < i0 + fanout && r < below.rows; ++r)
            for (int c = j0; c < j0 + fanout && c < below.columns; ++c)
                if (!descend(level - 1, r, c, a, b, visit)) return false;
        return true;
    }

    TileBounds fine_[tileCount(2)];
    TileBounds small_[tileCount(8)];
    TileBounds middle_[tileCount(32)];
    TileBounds coarse_[tileCount(128)];
    Level level_[levels];
    TileBounds overall_;
    bool monotone_[cellRows][inputCount];
    signed char columnTrend_[cellColumns][inputCount];
};

// The tiles of the library's table, built on first use (safe from any number of threads).
const SearchTiles& searchTiles();

}  // namespace r1234ze::internal

#endif
