// Coordinates of the table grid and the pressure limits of the lookups.
#ifndef VAPORA_TABLE_TABLE_GRID_H
#define VAPORA_TABLE_TABLE_GRID_H

namespace Vapora::grid {

inline constexpr double pbegin = 20000.0;            // Pa, row 0
inline constexpr double pend = 3310000.0;            // Pa, row 871
inline constexpr double pcPseudo = 3332322.10694537; // Pa, highest pressure of saturation lookups

// Row r lies at ln p = lnPbegin + r / rowsPerEfold.
inline constexpr double lnPbegin = 9.90348755253613;
inline constexpr double rowsPerEfold = 170.48442177235;
inline constexpr double lnRowRatio = 0.0058656385703986;
inline constexpr double rowRatio = 1.00588287511295;

// StateGrid columns: a coarse region at -5.26, -4.26, -3.26 (spacing 1) and a fine region
// from -3.26 to 2.22 (spacing 0.02); column 2 belongs to both.
inline constexpr double firstCoarseX = -5.26;
inline constexpr double qbegin = -3.26;
inline constexpr double qend = 2.22;
inline constexpr double qinc = 0.02;
inline constexpr double fineColumnsPerUnit = 50.0;
inline constexpr double lastFineCellX = 2.2;  // from here on, the last cell (2.2 to 2.22)

// Lowest temperature of valid table data. Where a row's lowest band node is colder, it holds no
// equation-of-state value but the chord from the state at Tlow to the next node.
inline constexpr double Tlow = 168.62;  // K

// Cells span (row, row + 1) and (column, column + 1).
inline constexpr int lastCellRow = 870;
inline constexpr int lastStateCellColumn = 275;
inline constexpr int lastTwoPhaseCellColumn = 49;

}  // namespace Vapora::grid

#endif
