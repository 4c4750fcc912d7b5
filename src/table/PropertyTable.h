// The embedded PropertyTable: four read-only single-precision regions laid end to end.
//
//   StateGrid          872 rows x 277 extended-quality columns x 18 floats
//   TwoPhaseGrid       872 rows x  51 qualities 0..1          x 17 floats
//   ConcentrationGrid  872 rows x  51 qualities 0..1          x  4 floats
//   QualityBounds      872 rows x 3 floats (row pressure, lowest and highest valid x)
//
// Row r stands for p = 20000 exp(r / 170.48442177235) Pa; every node stores its row's pressure
// (rounded to single precision) as float 0 and its column's x as float 1. Values are widened to
// double when read; all arithmetic on them is double.
#ifndef VAPORA_TABLE_PROPERTY_TABLE_H
#define VAPORA_TABLE_PROPERTY_TABLE_H

#include <bit>
#include <cstddef>

#include "visibility.h"

static_assert(std::endian::native == std::endian::little,
              "the embedded table is little-endian single precision");

// The table bytes, linked into the library image from src/table/data (see PropertyTable.S.in).
extern "C" VAPORA_HIDDEN const float r1234ze_property_table[];

namespace Vapora {

inline constexpr int tableRows = 872;

struct StateGrid {
    static constexpr int columns = 277;
    static constexpr int floats = 18;
    static constexpr std::size_t offset = 0;
    enum Float : int {
        p, x, T, Ts, v, h, s, dTglide, Cp, mu, lambda, CpCv, n_is, c, dhdp, dhdx, dvdp, dvdx
    };
    static const float* node(int row, int column) {
        return r1234ze_property_table + offset + (std::size_t(row) * columns + std::size_t(column)) * floats;
    }
};

struct TwoPhaseGrid {
    static constexpr int columns = 51;
    static constexpr int floats = 17;
    static constexpr std::size_t offset = std::size_t(tableRows) * StateGrid::columns * StateGrid::floats;
    enum Float : int {
        p, x, vsl, vsv, hsl, hsv, ssl, ssv, Cpsl, Cpsv, musl, musv, lambdasl, lambdasv, csl, csv, sigma
    };
    static const float* node(int row, int column) {
        return r1234ze_property_table + offset + (std::size_t(row) * columns + std::size_t(column)) * floats;
    }
};

struct ConcentrationGrid {
    static constexpr int columns = 51;
    static constexpr int floats = 4;
    static constexpr std::size_t offset = TwoPhaseGrid::offset + std::size_t(tableRows) * TwoPhaseGrid::columns * TwoPhaseGrid::floats;
    enum Float : int { p, x, cliq, cvap };
    static const float* node(int row, int column) {
        return r1234ze_property_table + offset + (std::size_t(row) * columns + std::size_t(column)) * floats;
    }
};

struct QualityBounds {
    static constexpr int floats = 3;
    static constexpr std::size_t offset = ConcentrationGrid::offset + std::size_t(tableRows) * ConcentrationGrid::columns * ConcentrationGrid::floats;
    enum Float : int { p, lowest, highest };
    static const float* row(int r) { return r1234ze_property_table + offset + std::size_t(r) * floats; }
};

inline constexpr std::size_t propertyTableFloats = QualityBounds::offset + std::size_t(tableRows) * QualityBounds::floats;
inline constexpr std::size_t propertyTableBytes = propertyTableFloats * sizeof(float);
static_assert(propertyTableBytes == 21137280);

}  // namespace Vapora

#endif
