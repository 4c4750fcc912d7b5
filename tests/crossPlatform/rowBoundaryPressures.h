// The pressures at which the table's row changes, the same to the bit on every platform: each
// row's stored pressure, read from the table file, and the formula's 20000 exp(r / rowsPerEfold),
// evaluated in double-double arithmetic (error-free sums and products, no libm) and rounded once.
// A platform's own exp may be an ulp off either way; these are the pressures to probe around.
#ifndef R1234ZE_TESTS_ROW_BOUNDARY_PRESSURES_H
#define R1234ZE_TESTS_ROW_BOUNDARY_PRESSURES_H

#include <cmath>
#include <cstdio>
#include <vector>

#include "table/PropertyTable.h"
#include "table/TableGrid.h"

namespace crossPlatform {

struct DoubleDouble {
    double hi, lo;
};

// Knuth's two-sum and Dekker's product: the exact result as an unevaluated sum of two doubles.
inline DoubleDouble twoSum(double a, double b) {
    const double s = a + b, bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}
inline DoubleDouble twoProduct(double a, double b) {
    const auto split = [](double v) {
        const double t = 134217729.0 * v;  // 2^27 + 1
        const double hi = t - (t - v);
        return DoubleDouble{hi, v - hi};
    };
    const double p = a * b;
    const DoubleDouble sa = split(a), sb = split(b);
    return {p, ((sa.hi * sb.hi - p) + sa.hi * sb.lo + sa.lo * sb.hi) + sa.lo * sb.lo};
}
inline DoubleDouble normalised(double hi, double lo) {
    const double s = hi + lo;
    return {s, lo - (s - hi)};
}
inline DoubleDouble operator+(DoubleDouble a, DoubleDouble b) {
    const DoubleDouble s = twoSum(a.hi, b.hi);
    return normalised(s.hi, s.lo + a.lo + b.lo);
}
inline DoubleDouble operator*(DoubleDouble a, DoubleDouble b) {
    const DoubleDouble p = twoProduct(a.hi, b.hi);
    return normalised(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}
inline DoubleDouble operator/(DoubleDouble a, double b) {
    const double q = a.hi / b;
    const DoubleDouble qb = twoProduct(q, b);
    return normalised(q, (((a.hi - qb.hi) - qb.lo) + a.lo) / b);
}

// exp(z) for 0 <= z < 6: z = k ln 2 + t with |t| <= ln 2 / 2, then the Taylor series of exp(t).
inline double correctlyRoundedExp(double z) {
    const DoubleDouble ln2 = {0.6931471805599453, 2.3190468138462996e-17};
    const int k = static_cast<int>(std::floor(z / ln2.hi + 0.5));
    const DoubleDouble t = DoubleDouble{z, 0.0} + ln2 * DoubleDouble{-static_cast<double>(k), 0.0};
    DoubleDouble sum = {1.0, 0.0}, term = {1.0, 0.0};
    for (int n = 1; n <= 27; ++n) {
        term = term * t / static_cast<double>(n);
        sum = sum + term;
    }
    return std::ldexp(sum.hi, k);
}

struct RowBoundaries {
    std::vector<double> stored, formula;
};

// Every row's stored pressure and formula pressure; both empty if the file is unreadable.
inline RowBoundaries rowBoundaryPressures(const char* tableFile) {
    using Vapora::QualityBounds;
    std::vector<float> bounds(std::size_t(Vapora::tableRows) * QualityBounds::floats);
    std::FILE* file = std::fopen(tableFile, "rb");
    if (file == nullptr) return {};
    const bool read = std::fseek(file, long(QualityBounds::offset * sizeof(float)), SEEK_SET) == 0 &&
                      std::fread(bounds.data(), sizeof(float), bounds.size(), file) == bounds.size();
    std::fclose(file);
    if (!read) return {};

    RowBoundaries rows;
    for (int r = 0; r < Vapora::tableRows; ++r) {
        rows.stored.push_back(bounds[std::size_t(r) * QualityBounds::floats + QualityBounds::p]);
        rows.formula.push_back(20000.0 * correctlyRoundedExp(r / Vapora::grid::rowsPerEfold));
    }
    return rows;
}

}  // namespace crossPlatform

#endif
