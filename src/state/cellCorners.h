// An input property over one StateGrid cell as the bilinear interpolant holds it: its values at
// the four corners in the order LL, LH, HL, HH (lower/upper row, lower/upper column), and how
// far it can stray beyond their range inside the cell. The search tiles bound the table with
// these, and the solver takes each cell's bilinear roots from them.
#ifndef R1234ZE_STATE_CELL_CORNERS_H
#define R1234ZE_STATE_CELL_CORNERS_H

#include <cmath>

#include "inputs.h"
#include "table/interpolation.h"

namespace r1234ze::internal {

struct CellCorners {
    double LL, LH, HL, HH;
    double pad;  // 0 for inputs bilinear in the cell; the internal energy's p v term is not
};

// The value of an input at node (row, column). Enthalpy follows the extended quality's
// definition from the row's saturated phases; x is the column's exact decimal value.
inline double nodeInput(Input kind, int row, int column) {
    using Vapora::StateGrid;
    using Vapora::TwoPhaseGrid;
    const float* node = StateGrid::node(row, column);
    const double x = Vapora::columnHundredths(column) * 0.01;
    const auto enthalpy = [&] {
        const float* sat = TwoPhaseGrid::node(row, 0);
        const double hl = sat[TwoPhaseGrid::hsl], hv = sat[TwoPhaseGrid::hsv];
        return hl + x * (hv - hl);
    };
    switch (kind) {
    case Input::p: return node[StateGrid::p];
    case Input::x: return x;
    case Input::T: return node[StateGrid::T];
    case Input::Ts: return node[StateGrid::Ts];
    case Input::s: return node[StateGrid::s];
    case Input::v: return node[StateGrid::v];
    case Input::h: return enthalpy();
    case Input::u: return enthalpy() - double(node[StateGrid::p]) * node[StateGrid::v];
    case Input::dTsh: return double(node[StateGrid::T]) - node[StateGrid::Ts];
    }
    return NAN;
}

inline CellCorners cellCorners(Input kind, int row, int column) {
    CellCorners c{nodeInput(kind, row, column), nodeInput(kind, row, column + 1),
                  nodeInput(kind, row + 1, column), nodeInput(kind, row + 1, column + 1), 0.0};
    if (kind == Input::u) {
        // p v is a product of two functions linear in t: it leaves the line between its corner
        // values by at most a quarter of the product of their steps.
        using Vapora::StateGrid;
        const double dp = double(StateGrid::node(row + 1, column)[StateGrid::p]) - StateGrid::node(row, column)[StateGrid::p];
        const double dvLower = double(StateGrid::node(row + 1, column)[StateGrid::v]) - StateGrid::node(row, column)[StateGrid::v];
        const double dvUpper = double(StateGrid::node(row + 1, column + 1)[StateGrid::v]) - StateGrid::node(row, column + 1)[StateGrid::v];
        c.pad = 0.25 * std::fabs(dp) * std::fmax(std::fabs(dvLower), std::fabs(dvUpper));
    }
    return c;
}

}  // namespace r1234ze::internal

#endif
