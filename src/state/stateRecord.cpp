/*
 * Resets a state record to its failed form and looks up single members by property number. The
 * lookup computes nothing: it hands back what readState or clearState last stored, so a cleared
 * record yields NaN for every property.
 */
#include "stateRecord.h"

namespace r1234ze::internal {

void clearState(r1234ze_state& state) {
    const r1234ze_phase_values none{NAN, NAN, NAN, NAN, NAN, NAN, NAN, NAN, NAN};
    // The values go in by position, so they must follow the member order of r1234ze_state, with
    // the phase fourth; a member left without one would become zero, not NaN.
    state = {NAN, NAN, NAN, R1234ZE_PHASE_NONE, NAN, NAN, NAN, NAN, NAN, NAN, NAN, NAN, NAN,
             NAN, NAN, NAN, NAN, NAN, NAN, NAN, none, none};
}

double propertyOf(const r1234ze_state& s, int property) {
    switch (property) {
    case R1234ZE_PROP_P: return s.p;
    case R1234ZE_PROP_T: return s.T;
    case R1234ZE_PROP_H: return s.h;
    case R1234ZE_PROP_S: return s.s;
    case R1234ZE_PROP_V: return s.v;
    case R1234ZE_PROP_RHO: return s.rho;
    case R1234ZE_PROP_U: return s.u;
    case R1234ZE_PROP_X: return s.x;
    case R1234ZE_PROP_TS: return s.Ts;
    case R1234ZE_PROP_DTSH: return s.dTsh;
    // From here to prandtl, readState leaves NaN in a two-phase record, where 0 < x < 1.
    case R1234ZE_PROP_CP: return s.cp;
    case R1234ZE_PROP_CV: return s.cv;
    case R1234ZE_PROP_CPCV: return s.cpcv;
    case R1234ZE_PROP_C: return s.c;
    case R1234ZE_PROP_MU: return s.mu;
    case R1234ZE_PROP_LAMBDA: return s.lambda;
    case R1234ZE_PROP_PRANDTL: return s.prandtl;
    // The phase is an enum and cannot hold NaN, so its none value is translated here.
    case R1234ZE_PROP_PHASE: return s.phase == R1234ZE_PHASE_NONE ? NAN : double(s.phase);
    // propertyFrom has no case for this one, as the caller of readState fills it in.
    case R1234ZE_PROP_CONDITION: return s.condition;
    case R1234ZE_PROP_SIGMA: return s.sigma;
    // readState fills the saturated values of both phases whatever x is.
    case R1234ZE_PROP_RHO_LIQUID: return s.liquid.rho;
    case R1234ZE_PROP_V_LIQUID: return s.liquid.v;
    case R1234ZE_PROP_H_LIQUID: return s.liquid.h;
    case R1234ZE_PROP_S_LIQUID: return s.liquid.s;
    case R1234ZE_PROP_U_LIQUID: return s.liquid.u;
    case R1234ZE_PROP_CP_LIQUID: return s.liquid.cp;
    case R1234ZE_PROP_MU_LIQUID: return s.liquid.mu;
    case R1234ZE_PROP_LAMBDA_LIQUID: return s.liquid.lambda;
    case R1234ZE_PROP_C_LIQUID: return s.liquid.c;
    case R1234ZE_PROP_RHO_VAPOUR: return s.vapour.rho;
    case R1234ZE_PROP_V_VAPOUR: return s.vapour.v;
    case R1234ZE_PROP_H_VAPOUR: return s.vapour.h;
    case R1234ZE_PROP_S_VAPOUR: return s.vapour.s;
    case R1234ZE_PROP_U_VAPOUR: return s.vapour.u;
    case R1234ZE_PROP_CP_VAPOUR: return s.vapour.cp;
    case R1234ZE_PROP_MU_VAPOUR: return s.vapour.mu;
    case R1234ZE_PROP_LAMBDA_VAPOUR: return s.vapour.lambda;
    case R1234ZE_PROP_C_VAPOUR: return s.vapour.c;
    default: return NAN;
    }
}

}  // namespace r1234ze::internal
