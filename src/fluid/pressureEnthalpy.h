// Properties at pressure and enthalpy. The extended quality is defined through enthalpy, so
// x_ph needs no solver; every other property is the (p, x) property at x = x_ph(p, h).
#ifndef VAPORA_FLUID_PRESSURE_ENTHALPY_H
#define VAPORA_FLUID_PRESSURE_ENTHALPY_H

#include "pointProperties.h"

namespace Vapora::fluid {

// (h - hsl) / (hsv - hsl) at p, unlimited. Above pcPseudo the saturation enthalpies are those
// at pcPseudo, so x keeps a meaning above the top of the two-phase region.
inline double x_ph(double hl, double hv, double h) { return (h - hl) / (hv - hl); }
inline double x_ph(const SatPoint& sat, double h) {
    return x_ph(sat.value(TwoPhaseGrid::hsl), sat.value(TwoPhaseGrid::hsv), h);
}
inline double x_ph(double p, double h) { return x_ph(SatPoint(p), h); }

// Operation on (p, h), operation on (p, x) it evaluates at x_ph(p, h).
#define VAPORA_PRESSURE_ENTHALPY_OPERATIONS(OP)                                                 \
    OP(T_ph, T_px) OP(Ts_ph, Ts_px) OP(dTsh_ph, dTsh_px) OP(rho_ph, rho_px) OP(s_ph, s_px)      \
    OP(Cp_ph, Cp_px) OP(lambda_ph, lambda_px) OP(mu_ph, mu_px) OP(nu_ph, nu_px)                 \
    OP(Pr_ph, Pr_px) OP(CpCv_ph, CpCv_px) OP(n_is_ph, n_is_px) OP(c_ph, c_px)                   \
    OP(drhodp_ph, drhodp_px) OP(drhodh_ph, drhodh_px)

#define VAPORA_DEFINE_PRESSURE_ENTHALPY(op, pointOp) \
    inline double op(double p, double h) { return pointOp(p, x_ph(p, h)); }
VAPORA_PRESSURE_ENTHALPY_OPERATIONS(VAPORA_DEFINE_PRESSURE_ENTHALPY)
#undef VAPORA_DEFINE_PRESSURE_ENTHALPY

}  // namespace Vapora::fluid

#endif
