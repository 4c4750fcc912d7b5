// The bilinear interpolant as the solver and the state record read it: the legacy kernels at a
// located (p, x), with the exact derivatives of the interpolant in the located cell.
//
// Values go through the legacy kernels unchanged, so that a state at (p, x) or (p, h) reads
// every property exactly as the legacy exports do. Derivatives are those of the cell's own
// polynomial, unguarded, which keeps a Newton step smooth near the band edges.
#ifndef R1234ZE_STATE_BILINEAR_EVALUATOR_H
#define R1234ZE_STATE_BILINEAR_EVALUATOR_H

#include "fluid/pointProperties.h"
#include "fluid/pressureEnthalpy.h"
#include "nodePrefetch.h"
#include "table/rangeChecks.h"
#include "table/slopes.h"

namespace r1234ze::internal {

// A value and its partial derivatives in ln p (at constant x) and in x (at constant p).
struct Slope {
    double value, dlnp, dx;
};

struct BilinearEvaluator {
    // The condition of (p, h) keeps its general form: bilinear records keep their values to the bit.
    static constexpr bool enthalpyPairConditionByScales = false;

    struct Point {
        double p, x;
        Vapora::CellLocation at;
        Vapora::fluid::SatPoint sat;
        Point(double p_, double x_) : p(p_), x(x_), at(Vapora::locateCell(p_, x_)), sat(p_, twoPhaseRow(p_, at.row)) {}
        Point(double p_, double x_, const Vapora::CellLocation& at_, const Vapora::fluid::SatPoint& sat_)
            : p(p_), x(x_), at(at_), sat(sat_) {}
        // The two-phase row rule differs from the StateGrid's only from the row-870 pressure
        // upwards, which it sends to row 870: one logarithm serves both. p inside the table.
        static int twoPhaseRow(double p, int stateRow) {
            return p * Vapora::grid::rowRatio < Vapora::grid::pend ? stateRow : Vapora::grid::lastCellRow;
        }
    };

    static Point locate(double p, double x) { return Point(p, x); }

    // The rows of a pressure (pbegin <= p <= pend), from its one logarithm; in them
    // qualityOf(p, h) and locate(p, x). Below pcPseudo the
    // saturation row x_ph reads is the point's own; above it x_ph reads the row of pcPseudo,
    // and qualityOf takes its own logarithm.
    struct Rows {
        int row;
        Vapora::fluid::SatPoint sat;
        explicit Rows(double p) : row(Vapora::stateRowOf(p)), sat(p, Point::twoPhaseRow(p, row)) {}
        Rows(double p, bool) : Rows(p) {}
    };
    static Rows rowsOf(double p) { return Rows(p); }
    // x_ph reads only the saturation rows that prefetchRows brings in: nothing to ask for first.
    static void prefetchQuality(Rows&, double, const NodeReads&) {}
    // x of (p, h), and the saturation enthalpies of the rows, which a point located in them reads
    // for its enthalpy. Where the saturation rows are the point's own (fractionRow, else -1), also
    // their fraction at p: every grid stores the same row pressures, so it is the cell's too.
    struct Quality {
        double x, hl, hv, rowFraction;
        int fractionRow;
    };
    [[gnu::always_inline]] static Quality qualityInRows(const Rows& rows, double p, double h) {
        using Vapora::TwoPhaseGrid;
        if (rows.sat.p != p) {
            const double hl = rows.sat.value(TwoPhaseGrid::hsl), hv = rows.sat.value(TwoPhaseGrid::hsv);
            return {qualityOf(p, h), hl, hv, 0.0, -1};
        }
        const Vapora::GridCell liquid = Vapora::loadSatRowAt(TwoPhaseGrid::hsl, rows.sat.row);
        const double t = Vapora::rowFraction(liquid, p);
        const double hl = Vapora::linearAt(liquid, t);
        const double hv = Vapora::linearAt(Vapora::loadSatRowAt(TwoPhaseGrid::hsv, rows.sat.row), t);
        return {Vapora::fluid::x_ph(hl, hv, h), hl, hv, t, rows.sat.row == rows.row ? rows.row : -1};
    }
    // enthalpyValue(at) and value(at, k) for a point located in the rows x was found in.
    static double enthalpyValue(const Quality& quality, const Point& at) { return enthalpyOf(quality.hl, quality.hv, at.x); }
    static double value(const Quality& quality, const Point& at, int k) {
        if (quality.fractionRow != at.at.row) return value(at, k);
        const Vapora::GridCell cell = Vapora::loadCell(k, at.at);
        return Vapora::interpolateAt(cell, quality.rowFraction, Vapora::qualityFraction(cell, at.at.xScale, at.x));
    }
    static Point locateInRows(const Rows& rows, double p, double x) {
        return Point(p, x, Vapora::locateCellInRow(rows.row, x), rows.sat);
    }
    // The cubic evaluator's points for values alone skip their slopes; the bilinear point has none.
    static Point locateValuesInRows(const Rows& rows, double p, double x) { return locateInRows(rows, p, x); }
    // locateInRows (or, without slopes, locateValuesInRows) for x in the column prefetchCell gave.
    static Point locateInColumn(const Rows& rows, double p, double x, Vapora::CellColumn column, bool) {
        return Point(p, x, {rows.row, column.column, column.xScale}, rows.sat);
    }
    static const Vapora::CellLocation& cellOf(const Rows&, const Point& at) { return at.at; }

    // StateGrid property k.
    static double value(const Point& at, int k) {
        return Vapora::interpolate(Vapora::loadCell(k, at.at), at.at.xScale, at.p, at.x);
    }
    static Slope slope(const Point& at, int k) {
        return {value(at, k), at.p * Vapora::interpolantSlopeP(k, at.x, at.at),
                Vapora::interpolantSlopeX(k, at.p, at.at)};
    }

    // The saturation temperature, as every StateGrid property.
    static Slope saturationTemperature(const Point& at) { return slope(at, Vapora::StateGrid::Ts); }
    static double saturationTemperatureValue(const Point& at) { return value(at, Vapora::StateGrid::Ts); }

    // TwoPhaseGrid property k, the saturated phases at p.
    static double satValue(const Point& at, int k) { return at.sat.value(k); }

    // What a state record reads at a located point, each value read once: the cell's fractions
    // and the saturation rows' fraction are formed once, and every property from them as value()
    // and satValue() form it, so to the bit the legacy values.
    struct Reading {
        using S = Vapora::StateGrid;
        using Sat = Vapora::TwoPhaseGrid;
        static constexpr int firstValue = S::T, values = S::c - S::T + 1;
        static constexpr int firstSat = Sat::vsl, sats = Sat::sigma - Sat::vsl + 1;
        const Point& at;
        double grid[values], sat[sats];
        explicit Reading(const Point& point) : at(point) {
            const Vapora::GridCell first = Vapora::loadCell(firstValue, at.at);
            const double t = Vapora::rowFraction(first, at.p), u = Vapora::qualityFraction(first, at.at.xScale, at.x);
            for (int k = 0; k < values; ++k) grid[k] = Vapora::interpolateAt(Vapora::loadCell(firstValue + k, at.at), t, u);
            const double satT = Vapora::rowFraction(Vapora::loadSatRowAt(firstSat, at.sat.row), at.sat.p);
            for (int k = 0; k < sats; ++k) sat[k] = Vapora::linearAt(Vapora::loadSatRowAt(firstSat + k, at.sat.row), satT);
        }
        double value(int k) const { return grid[k - firstValue]; }
        double satValue(int k) const { return sat[k - firstSat]; }
        double enthalpyValue() const { return enthalpyOf(satValue(Sat::hsl), satValue(Sat::hsv), at.x); }
        Slope enthalpy() const { return BilinearEvaluator::enthalpy(at); }
    };

    // The enthalpy the extended quality is defined by, hsl(p) + x (hsv(p) - hsl(p)): what the
    // (p, h) functions invert, and the StateGrid's enthalpy to single precision.
    static double enthalpyValue(const Point& at) {
        using Vapora::TwoPhaseGrid;
        return enthalpyOf(satValue(at, TwoPhaseGrid::hsl), satValue(at, TwoPhaseGrid::hsv), at.x);
    }
    static double enthalpyOf(double hl, double hv, double x) {
        const double dh = hv - hl;
        return hl + x * dh;
    }
    static Slope enthalpy(const Point& at) {
        using Vapora::TwoPhaseGrid;
        const double hl = satValue(at, TwoPhaseGrid::hsl), dh = satValue(at, TwoPhaseGrid::hsv) - hl;
        const double dhl = Vapora::satRowSlopeAt(TwoPhaseGrid::hsl, at.sat.row);
        const double ddh = Vapora::satRowSlopeAt(TwoPhaseGrid::hsv, at.sat.row) - dhl;
        return {hl + at.x * dh, at.sat.p * (dhl + at.x * ddh), dh};
    }

    // The extended quality of (p, h), as the legacy (p, h) functions take it.
    static double qualityOf(double p, double h) { return Vapora::fluid::x_ph(p, h); }

    // What a state of an array reads of a node: T alone (with the checks, h, v, Ts or the
    // condition) reads the cell's p ... h and the saturation rows' p ... hsv; a record reads more.
    static constexpr NodeReads narrowReads{nodeFloats(Vapora::StateGrid::p, Vapora::StateGrid::h),
                                           nodeFloats(Vapora::TwoPhaseGrid::p, Vapora::TwoPhaseGrid::hsv)};
    static constexpr NodeReads recordReads{nodeFloats(Vapora::StateGrid::p, Vapora::StateGrid::c),
                                           nodeFloats(Vapora::TwoPhaseGrid::p, Vapora::TwoPhaseGrid::sigma)};

    // Brings into the cache what locateInRows reads, and what a located point reads: for
    // arrays, which ask for them some states ahead.
    static void prefetchRows(const Rows& rows, const NodeReads& reads) {
        for (int r = rows.sat.row; r <= rows.sat.row + 1; ++r)
            prefetchNodes(Vapora::TwoPhaseGrid::node(r, 0), 1, Vapora::TwoPhaseGrid::floats, reads.sat);
    }
    // The column of x, which locateInColumn takes rather than finding it again.
    static Vapora::CellColumn prefetchCell(const Rows& rows, double x, const NodeReads& reads) {
        const Vapora::CellColumn column = Vapora::columnOf(x);
        for (int r = rows.row; r <= rows.row + 1; ++r)
            prefetchNodes(Vapora::StateGrid::node(r, column.column), 2, Vapora::StateGrid::floats, reads.grid);
        return column;
    }
};

}  // namespace r1234ze::internal

#endif
