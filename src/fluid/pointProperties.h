// Point properties at (p, x) and of the saturated phases at p.
//
// Each operation is one formula over the table kernels: V(k) the bilinear value of StateGrid
// property k, X(k) and P(k) its slopes in x and in p, S(k) the TwoPhaseGrid property k at p, SX(k)
// and SP(k) its slopes. Nothing is checked or reported: outside the table values extrapolate
// linearly and only the slopes react to the table's edges. The tables of operations below are
// expanded here into inline functions and in Refrigerant.h into the interface's overrides.
#ifndef VAPORA_FLUID_POINT_PROPERTIES_H
#define VAPORA_FLUID_POINT_PROPERTIES_H

#include "table/interpolation.h"
#include "table/slopes.h"

namespace Vapora::fluid {

// A StateGrid point with its cell located once, so that every value read there shares the one
// logarithm of the row location.
struct StatePoint {
    double p, x;
    CellLocation at;
    StatePoint(double p_, double x_) : p(p_), x(x_), at(locateCell(p_, x_)) {}
    StatePoint(double p_, double x_, int row) : p(p_), x(x_), at(locateCellInRow(row, x_)) {}
    double value(int k) const { return interpolate(loadCell(k, at), at.xScale, p, x); }
    double slopeX(int k) const { return cellSlopeX(k, p, x, at); }
    double slopeP(int k) const { return cellSlopeP(k, p, x, at); }
};

// Points along one isobar: solvers that iterate on x at a fixed pressure locate its row once.
struct Isobar {
    double p;
    int row;
    explicit Isobar(double p_) : p(p_), row(stateRowOf(p_)) {}
    StatePoint at(double x) const { return StatePoint(p, x, row); }
    double value(int k, double x) const { return at(x).value(k); }
};

// Saturated-phase values at p, the row located once.
struct SatPoint {
    double p;  // held at pcPseudo
    int row;
    explicit SatPoint(double p_) : p(holdAtPcPseudo(p_)), row(twoPhaseRowOf(p)) {}
    SatPoint(double p_, int twoPhaseRow) : p(holdAtPcPseudo(p_)), row(twoPhaseRow) {}
    double value(int k) const { return linearInRow(loadSatRowAt(k, row), p); }
};

// Operation, StateGrid property: V(k).
#define VAPORA_STATE_VALUE_OPERATIONS(OP)                                                        \
    OP(T_px, T) OP(Ts_px, Ts) OP(h_px, h) OP(s_px, s) OP(Cp_px, Cp) OP(lambda_px, lambda)        \
    OP(mu_px, mu) OP(CpCv_px, CpCv) OP(n_is_px, n_is) OP(c_px, c) OP(v_px, v)                    \
    OP(dhdp_px, dhdp) OP(dvdp_px, dvdp)

// x-slope operation, p-slope operation, StateGrid property: X(k), P(k).
#define VAPORA_STATE_SLOPE_OPERATIONS(OP)                                                        \
    OP(TDx_px, TDp_px, T) OP(TsDx_px, TsDp_px, Ts) OP(CpDx_px, CpDp_px, Cp)                      \
    OP(hDx_px, hDp_px, h) OP(sDx_px, sDp_px, s) OP(muDx_px, muDp_px, mu)                         \
    OP(lambdaDx_px, lambdaDp_px, lambda) OP(CpCvDx_px, CpCvDp_px, CpCv) OP(cDx_px, cDp_px, c)    \
    OP(n_isDx_px, n_isDp_px, n_is) OP(dTglideDx_px, dTglideDp_px, dTglide)                       \
    OP(dvdpDx_px, dvdpDp_px, dvdp) OP(dvdxDx_px, dvdxDp_px, dvdx)                                \
    OP(dhdpDx_px, dhdpDp_px, dhdp) OP(dhdxDx_px, dhdxDp_px, dhdx)

// Operation, TwoPhaseGrid property: S(k) at p; x is not used.
#define VAPORA_SAT_VALUE_OPERATIONS(OP)                                                          \
    OP(hsl_px, hsl) OP(hsv_px, hsv) OP(ssl_px, ssl) OP(ssv_px, ssv) OP(Cpsl_px, Cpsl)            \
    OP(Cpsv_px, Cpsv) OP(musl_px, musl) OP(musv_px, musv) OP(csl_px, csl) OP(csv_px, csv)        \
    OP(lambdasl_px, lambdasl) OP(lambdasv_px, lambdasv) OP(sigma_px, sigma)

// x-slope operation, p-slope operation, TwoPhaseGrid property: SX(k), SP(k).
#define VAPORA_SAT_SLOPE_OPERATIONS(OP)                                                          \
    OP(sigmaDx_px, sigmaDp_px, sigma) OP(hslDx_px, hslDp_px, hsl) OP(hsvDx_px, hsvDp_px, hsv)    \
    OP(sslDx_px, sslDp_px, ssl) OP(ssvDx_px, ssvDp_px, ssv) OP(CpslDx_px, CpslDp_px, Cpsl)       \
    OP(CpsvDx_px, CpsvDp_px, Cpsv) OP(muslDx_px, muslDp_px, musl) OP(musvDx_px, musvDp_px, musv) \
    OP(lambdaslDx_px, lambdaslDp_px, lambdasl) OP(lambdasvDx_px, lambdasvDp_px, lambdasv)        \
    OP(cslDx_px, cslDp_px, csl) OP(csvDx_px, csvDp_px, csv)

// The remaining operations on (p, x), written out below: densities, combinations of several
// properties, and the derivative operations.
#define VAPORA_OTHER_POINT_OPERATIONS(OP)                                                        \
    OP(dTsh_px) OP(rho_px) OP(nu_px) OP(Pr_px) OP(rhoDx_px) OP(rhoDp_px)                         \
    OP(rhosl_px) OP(rhosv_px) OP(rhoslDx_px) OP(rhoslDp_px) OP(rhosvDx_px) OP(rhosvDp_px)        \
    OP(cliq_px) OP(dhdx_px) OP(dvdx_px) OP(drhodh_px) OP(drhodp_px)

#define VAPORA_DEFINE_STATE_VALUE(op, k) \
    inline double op(double p, double x) { return StatePoint(p, x).value(StateGrid::k); }
#define VAPORA_DEFINE_STATE_SLOPES(opX, opP, k)                                              \
    inline double opX(double p, double x) { return cellSlopeX(StateGrid::k, p, x); }         \
    inline double opP(double p, double x) { return cellSlopeP(StateGrid::k, p, x); }
#define VAPORA_DEFINE_SAT_VALUE(op, k) \
    inline double op(double p, double /*x*/) { return satValue(TwoPhaseGrid::k, p); }
#define VAPORA_DEFINE_SAT_SLOPES(opX, opP, k)                                                \
    inline double opX(double p, double x) { return satSlopeX(TwoPhaseGrid::k, p, x); }       \
    inline double opP(double p, double x) { return satSlopeP(TwoPhaseGrid::k, p, x); }

VAPORA_STATE_VALUE_OPERATIONS(VAPORA_DEFINE_STATE_VALUE)
VAPORA_STATE_SLOPE_OPERATIONS(VAPORA_DEFINE_STATE_SLOPES)
VAPORA_SAT_VALUE_OPERATIONS(VAPORA_DEFINE_SAT_VALUE)
VAPORA_SAT_SLOPE_OPERATIONS(VAPORA_DEFINE_SAT_SLOPES)

#undef VAPORA_DEFINE_STATE_VALUE
#undef VAPORA_DEFINE_STATE_SLOPES
#undef VAPORA_DEFINE_SAT_VALUE
#undef VAPORA_DEFINE_SAT_SLOPES

inline double dTsh_px(double p, double x) {
    const StatePoint at(p, x);
    return at.value(StateGrid::T) - at.value(StateGrid::Ts);
}

inline double rho_px(double p, double x) { return 1.0 / StatePoint(p, x).value(StateGrid::v); }

// Kinematic viscosity, m2/s.
inline double nu_px(double p, double x) {
    const StatePoint at(p, x);
    return at.value(StateGrid::mu) * at.value(StateGrid::v);
}

inline double Pr_px(double p, double x) {
    const StatePoint at(p, x);
    return at.value(StateGrid::mu) * at.value(StateGrid::Cp) / at.value(StateGrid::lambda);
}

// The glide read at the middle of the two-phase region.
inline double dTglide_p(double p) { return StatePoint(p, 0.5).value(StateGrid::dTglide); }

// Density slopes from the volume slopes: d(1/v) = -dv / v^2.
inline double rhoDx_px(double p, double x) {
    const StatePoint at(p, x);
    const double v = at.value(StateGrid::v);
    return -at.slopeX(StateGrid::v) / v / v;
}

inline double rhoDp_px(double p, double x) {
    const StatePoint at(p, x);
    const double v = at.value(StateGrid::v);
    return -at.slopeP(StateGrid::v) / v / v;
}

inline double rhosl_px(double p, double /*x*/) { return 1.0 / satValue(TwoPhaseGrid::vsl, p); }
inline double rhosv_px(double p, double /*x*/) { return 1.0 / satValue(TwoPhaseGrid::vsv, p); }

inline double rhoslDx_px(double p, double x) {
    const double v = satValue(TwoPhaseGrid::vsl, p);
    return -satSlopeX(TwoPhaseGrid::vsl, p, x) / v / v;
}
inline double rhoslDp_px(double p, double x) {
    const double v = satValue(TwoPhaseGrid::vsl, p);
    return -satSlopeP(TwoPhaseGrid::vsl, p, x) / v / v;
}
inline double rhosvDx_px(double p, double x) {
    const double v = satValue(TwoPhaseGrid::vsv, p);
    return -satSlopeX(TwoPhaseGrid::vsv, p, x) / v / v;
}
inline double rhosvDp_px(double p, double x) {
    const double v = satValue(TwoPhaseGrid::vsv, p);
    return -satSlopeP(TwoPhaseGrid::vsv, p, x) / v / v;
}

// Liquid-phase concentration: 1.0 for this one-component fluid.
inline double cliq_px(double p, double /*x*/) {
    p = holdAtPcPseudo(p);
    return linearInRow(loadConcRow(ConcentrationGrid::cliq, p), p);
}

// dh/dx and dv/dx at constant p. Near the saturation columns the stored derivative columns hold
// averages of the one-sided values, so within 0.02 of x = 0 and x = 1 (limits included) a
// centred difference of the property itself is taken instead.
inline bool nearSaturationLine(double x) { return !(x < -0.02 || x > 1.02 || (0.02 < x && x < 0.98)); }

inline double centredSlopeX(int k, double p, double x) {
    return (StatePoint(p, x + 0.005).value(k) - StatePoint(p, x - 0.005).value(k)) * 100.0;
}

// A derivative column at a located point, or the centred difference near the saturation lines.
inline double xDerivative(const StatePoint& at, int column, int property) {
    return nearSaturationLine(at.x) ? centredSlopeX(property, at.p, at.x) : at.value(column);
}

inline double dhdx_px(double p, double x) { return xDerivative(StatePoint(p, x), StateGrid::dhdx, StateGrid::h); }
inline double dvdx_px(double p, double x) { return xDerivative(StatePoint(p, x), StateGrid::dvdx, StateGrid::v); }

// Density derivatives on the (p, h) plane. Inside the grid they use dv/dx and dh/dx as above;
// outside it the guarded slopes of the interpolant.
inline bool insideGrid(double p, double x) {
    return x >= grid::firstCoarseX && x <= grid::qend && p >= grid::pbegin && p <= grid::pend;
}

// d rho / dh at constant p.
inline double drhodh_px(double p, double x) {
    const StatePoint at(p, x);
    const double rho = 1.0 / at.value(StateGrid::v);
    const bool inside = insideGrid(p, x);
    const double a = inside ? xDerivative(at, StateGrid::dvdx, StateGrid::v) : at.slopeX(StateGrid::v);
    const double b = inside ? xDerivative(at, StateGrid::dhdx, StateGrid::h) : at.slopeX(StateGrid::h);
    return -(rho * rho * a / b);
}

// d rho / dp at constant h: dv/dp|h = dv/dp|x - (dv/dx / dh/dx) dh/dp|x.
inline double drhodp_px(double p, double x) {
    const StatePoint at(p, x);
    const double rho = 1.0 / at.value(StateGrid::v);
    double a, b, c, e;
    if (insideGrid(p, x)) {
        a = xDerivative(at, StateGrid::dvdx, StateGrid::v);
        b = xDerivative(at, StateGrid::dhdx, StateGrid::h);
        c = at.value(StateGrid::dvdp);
        e = at.value(StateGrid::dhdp);
    } else {
        a = at.slopeX(StateGrid::v);
        b = at.slopeX(StateGrid::h);
        c = at.slopeP(StateGrid::v);
        e = at.slopeP(StateGrid::h);
    }
    return -((c - (a / b) * e) * rho * rho);
}

}  // namespace Vapora::fluid

#endif
