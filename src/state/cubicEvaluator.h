// The cubic interpolant as the solver and the state record read it: the cubic kernels at a
// located (p, x), with their own derivatives in ln p and x.
#ifndef R1234ZE_STATE_CUBIC_EVALUATOR_H
#define R1234ZE_STATE_CUBIC_EVALUATOR_H

#include <algorithm>

#include "bilinearEvaluator.h"
#include "table/cubicInterpolation.h"
#include "table/cubicRecordValues.h"

namespace r1234ze::internal {

struct CubicEvaluator {
    // The condition of (p, h) from h's scales alone (pressureEnthalpyCondition).
    static constexpr bool enthalpyPairConditionByScales = true;

    struct Point {
        double p, x;
        Vapora::CubicRows rows;
        Vapora::CubicStencil at;
        Point(double p_, double x_) : Point(p_, x_, Vapora::cubicRowsOf(p_)) {}
        Point(double p_, double x_, const Vapora::CubicRows& rows_)
            : p(p_), x(x_), rows(rows_), at(Vapora::cubicStencilInRows(rows, x_)) {}
        // Without the slopes of the weights, for values alone (the same weights): slope() and
        // enthalpy() are not to be asked of it.
        struct ValuesOnly {};
        Point(double p_, double x_, const Vapora::CubicRows& rows_, ValuesOnly)
            : p(p_), x(x_), rows(rows_), at(Vapora::cubic::stencilInRows<false>(rows, x_)) {}
    };

    static Point locate(double p, double x) { return Point(p, x); }

    // As the bilinear evaluator's: the rows of p serve both x of (p, h) and the point, and the
    // same logarithm gives the StateGrid row of the band check (stateRowOf's rule inside the
    // table's pressures).
    // Arrays find x of (p, h) in two steps: prefetchQuality estimates it from the saturated values
    // that prefetchRows brought in and asks for the columns the estimate names, and qualityInRows
    // goes on from there (the same x as qualityOf, from either estimate).
    struct Rows {
        Vapora::CubicRows rows;
        int stateRow;
        Vapora::cubic::QualityEstimate estimate{0, false};
        explicit Rows(double p) : Rows(p, true) {}
        // slopes false: the rows' weights alone, for points located without slopes.
        Rows(double p, bool slopes) : Rows(p, Vapora::rowPosition(p), slopes) {}
        // From the position rowsPosition(p) gave.
        Rows(double p, double position, bool slopes)
            : rows(slopes ? Vapora::cubic::rowsAt<true>(position) : Vapora::cubic::rowsAt<false>(position)),
              stateRow(p < Vapora::grid::pend ? Vapora::rowBracketingAt(position, p) : Vapora::grid::lastCellRow) {}
    };
    static Rows rowsOf(double p) { return Rows(p); }
    // The logarithm of p that its rows are weighed from, apart: arrays take it a few states before
    // they weigh the rows, so that the weights do not wait on the logarithm's latency.
    static double rowsPosition(double p) { return Vapora::rowPosition(p); }
    // Where the TwoPhaseGrid rows are read anyway (records), x is estimated from their hsl and hsv,
    // so that the saturated liquid's nodes are not read for it; T alone reads no such row, and
    // estimates from the saturated liquid's h and latent heat instead.
    static constexpr bool estimatesFromSaturation(const NodeReads& reads) {
        return reads.sat.begin <= Vapora::TwoPhaseGrid::hsl * sizeof(float) &&
               reads.sat.end >= (Vapora::TwoPhaseGrid::hsv + 1) * sizeof(float);
    }
    static void prefetchQuality(Rows& rows, double h, const NodeReads& reads) {
        rows.estimate = estimatesFromSaturation(reads) ? Vapora::cubic::estimatedQualityFromSaturation(rows.rows, h)
                                                       : Vapora::cubic::estimatedQuality(rows.rows, h);
        // The h of both columns in the four rows: one address and fixed strides.
        const float* node = Vapora::StateGrid::node(rows.rows.first, rows.estimate.column) + Vapora::StateGrid::h;
        for (int i = 0; i < 4; ++i, node += Vapora::cubic::rowStride) {
            prefetchLine(reinterpret_cast<const char*>(node));
            prefetchLine(reinterpret_cast<const char*>(node + Vapora::StateGrid::floats));
        }
    }
    using Quality = Vapora::cubic::QualityInCell;
    [[gnu::always_inline]] static Quality qualityInRows(const Rows& rows, double, double h) {
        return Vapora::cubic::qualityFromEstimate(rows.rows, h, rows.estimate);
    }
    // chord(at) and enthalpyValue(at) for a point located in the rows x was found in: from the
    // columns x was read off where the point lies in their cell.
    [[gnu::always_inline]] static Slope chord(const Quality& quality, const Point& at) {
        const int column = Vapora::columnOf(at.x).column;
        if (column != quality.column) [[unlikely]] return chord(at);
        return chordIn(column, quality.around, at.x);
    }
    static double enthalpyValue(const Quality& quality, const Point& at) { return chord(quality, at).value; }
    static Point locateInRows(const Rows& rows, double p, double x) { return Point(p, x, rows.rows); }
    static Point locateValuesInRows(const Rows& rows, double p, double x) {
        return Point(p, x, rows.rows, Point::ValuesOnly{});
    }
    // The stencil finds its columns itself.
    static Point locateInColumn(const Rows& rows, double p, double x, Vapora::CellColumn, bool slopes) {
        return slopes ? locateInRows(rows, p, x) : locateValuesInRows(rows, p, x);
    }
    static Vapora::CellLocation cellOf(const Rows& rows, const Point& at) {
        return Vapora::locateCellInRow(rows.stateRow, at.x);
    }

    static double value(const Point& at, int k) { return Vapora::cubicValue(at.at, k); }
    static double value(const Quality&, const Point& at, int k) { return value(at, k); }
    static Slope slope(const Point& at, int k) {
        const Vapora::CubicValue v = Vapora::cubicValueAndSlopes(at.at, k);
        return {v.value, v.dlnp, v.dx};
    }

    static double satValue(const Point& at, int k) { return Vapora::cubicSatValue(at.rows, k); }

    // The saturation temperature, the same at every node of a row: the stencil rows' values
    // weighted in ln p alone, as slope(at, Ts) sums them to rounding (each row's x weights sum to
    // one), flat in x.
    static Slope saturationTemperature(const Point& at) {
        Slope Ts{0.0, 0.0, 0.0};
        for (int i = 0; i < 4; ++i) {
            const float* node = stencilRow(at, i);
            Ts.value += at.at.rows.w[i] * node[Vapora::StateGrid::Ts];
            Ts.dlnp += at.at.rows.dw[i] * node[Vapora::StateGrid::Ts];
        }
        return Ts;
    }
    // Its value alone, to the bit, also at a point located without slopes.
    static double saturationTemperatureValue(const Point& at) {
        double Ts = 0.0;
        for (int i = 0; i < 4; ++i) Ts += at.at.rows.w[i] * stencilRow(at, i)[Vapora::StateGrid::Ts];
        return Ts;
    }
    static const float* stencilRow(const Point& at, int i) {
        return at.at.rowsAlike ? at.at.node[0][0] + i * Vapora::cubic::rowStride : at.at.node[i][0];
    }

    // What a state record reads at a located point, each value read once: the StateGrid values
    // T ... c in one pass over the stencil, the saturated values in one pass over the rows, and
    // the enthalpy with its slopes. Each is the value that value(), satValue() and enthalpy() give.
    struct Reading {
        Vapora::CubicRecordValues read;
        Slope h;
        explicit Reading(const Point& at) : Reading(at, chord(at)) {}
        // With the chord of h already read, as x of (p, h) reads it.
        Reading(const Point& at, const Slope& chord) : h(chord) {
            Vapora::cubicRecordValues(at.at, read);
            h.dlnp = read.grid.dlnp;
        }
        double value(int k) const { return read.grid.value[k - Vapora::CubicRecordValues::firstGrid]; }
        double satValue(int k) const { return read.sat[k - Vapora::CubicRecordValues::firstSat]; }
        double enthalpyValue() const { return h.value; }
        const Slope& enthalpy() const { return h; }
    };

    // The enthalpy the cubic extended quality inverts: linear in x between the enthalpies of the
    // two columns around x, each cubic in ln p. Its slope in ln p is the cubic h's, close enough
    // for a Newton step.
    static double enthalpyValue(const Point& at) { return chord(at).value; }
    static Slope enthalpy(const Point& at) {
        Slope h = chord(at);
        h.dlnp = Vapora::cubicValueAndSlopes(at.at, Vapora::StateGrid::h).dlnp;
        return h;
    }
    [[gnu::always_inline]] static Slope chord(const Point& at) {
        const int column = Vapora::columnOf(at.x).column;
        return chordIn(column, Vapora::cubic::enthalpiesAround(at.rows, column), at.x);
    }
    [[gnu::always_inline]] static Slope chordIn(int column, const Vapora::cubic::EnthalpyInterval& h, double x) {
        const double x0 = Vapora::cubic::columnQuality(column), x1 = Vapora::cubic::columnQuality(column + 1);
        const double perX = (h.upper - h.lower) / (x1 - x0);
        return {h.lower + (x - x0) * perX, NAN, perX};
    }

    // A single call reads the TwoPhaseGrid rows for its record: the estimate comes from them.
    static double qualityOf(double p, double h) {
        const Vapora::CubicRows rows = Vapora::cubicRowsOf(p);
        return Vapora::cubic::qualityFromEstimate(rows, h, Vapora::cubic::estimatedQualityFromSaturation(rows, h)).x;
    }

    // As the bilinear evaluator's. T alone reads no saturation row: h comes from the columns.
    static constexpr NodeReads narrowReads{nodeFloats(Vapora::StateGrid::p, Vapora::StateGrid::h), {0, 0}};
    static constexpr NodeReads recordReads{nodeFloats(Vapora::StateGrid::p, Vapora::StateGrid::c),
                                           nodeFloats(Vapora::TwoPhaseGrid::x, Vapora::TwoPhaseGrid::sigma)};

    // The cubic look-ahead asks only for the columns of the estimate (prefetchQuality). Asking for
    // the rows' saturated nodes and the stencil's too cost about 30 ns a state over cached states
    // (the stencil is up to 20 lines) and gained nothing measurable over random ones.
    static void prefetchRows(const Rows&, const NodeReads&) {}
    // The stencil finds its columns itself (locateInColumn): no column to give.
    static Vapora::CellColumn prefetchCell(const Rows&, double, const NodeReads&) { return {0, 0.0}; }
};

}  // namespace r1234ze::internal

#endif
