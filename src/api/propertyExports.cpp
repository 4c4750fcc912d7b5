// The single-property exports: read the fluid slot (0.0 when empty, no argument read), read the
// inputs, and return the operation's result unchanged.
#include "r1234ze.h"
#include "slots.h"

using Vapora::api::fluid;

// Exports of two inputs, each forwarding to the operation of the same name. The saturation
// properties and cliq_px read x too and pass it on; their operations ignore it.
#define VAPORA_TWO_INPUT_EXPORTS(X)                                                              \
    X(T_px) X(Ts_px) X(dTsh_px) X(h_px) X(rho_px) X(s_px) X(Cp_px) X(lambda_px) X(mu_px)         \
    X(nu_px) X(Pr_px) X(CpCv_px) X(n_is_px) X(c_px)                                              \
    X(hsl_px) X(hsv_px) X(rhosl_px) X(rhosv_px) X(ssl_px) X(ssv_px) X(Cpsl_px) X(Cpsv_px)        \
    X(musl_px) X(musv_px) X(csl_px) X(csv_px) X(lambdasl_px) X(lambdasv_px) X(sigma_px)          \
    X(cliq_px)                                                                                   \
    X(x_ph) X(T_ph) X(Ts_ph) X(dTsh_ph) X(rho_ph) X(s_ph) X(Cp_ph) X(lambda_ph) X(mu_ph)         \
    X(nu_ph) X(Pr_ph) X(CpCv_ph) X(n_is_ph) X(c_ph) X(drhodp_ph) X(drhodh_ph)                    \
    X(p_Tx) X(p_Tsx) X(h_pT) X(h_ps)

#define VAPORA_CONSTANT_EXPORTS(X)                                                               \
    X(pc) X(pcPseudo) X(pchlPseudo) X(pchvPseudo) X(Tc) X(xilMax) X(MolarMass) X(qbegin)         \
    X(qend) X(pbegin) X(pend) X(qinc) X(deltap) X(Tlow) X(Thigh) X(Tbeg) X(Tend) X(Tinc)

#define VAPORA_DEFINE_TWO_INPUT_EXPORT(name)                              \
    R1234ZE_EXPORT(double) name(const double* a, const double* b) {       \
        const auto* object = fluid();                                     \
        if (object == nullptr) return 0.0;                                \
        const double first = *a;                                          \
        const double second = *b;                                         \
        return object->name(first, second);                               \
    }
#define VAPORA_DEFINE_CONSTANT_EXPORT(name)                               \
    R1234ZE_EXPORT(double) name(void) {                                   \
        const auto* object = fluid();                                     \
        return object == nullptr ? 0.0 : object->name();                  \
    }

VAPORA_TWO_INPUT_EXPORTS(VAPORA_DEFINE_TWO_INPUT_EXPORT)
VAPORA_CONSTANT_EXPORTS(VAPORA_DEFINE_CONSTANT_EXPORT)

R1234ZE_EXPORT(double) dTglide_p(const double* p) {
    const auto* object = fluid();
    return object == nullptr ? 0.0 : object->dTglide_p(*p);
}
