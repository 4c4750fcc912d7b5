// The built shared library as a host sees it: loaded at run time, exports resolved by name.
//
// HOST(name) resolves the export `name` with the type its declaration in r1234ze.h gives it; the
// test links nothing of the library, so a wrong name or a missing export fails here.
#ifndef R1234ZE_TESTS_HOST_LIBRARY_H
#define R1234ZE_TESTS_HOST_LIBRARY_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>

#include "r1234ze.h"
#include "sharedLibrary.h"
#include "vapora/RefrigerantInterface.h"

namespace host {

// The library, loaded once per process; a failure to load is reported once.
inline const SharedLibrary& library() {
    static const SharedLibrary loaded(R1234ZE_LIBRARY_PATH);
    [[maybe_unused]] static const bool reported = [] {
        if (!loaded.loaded()) ADD_FAILURE() << loaded.error();
        return true;
    }();
    return loaded;
}

template <class Function>
Function* resolve(const char* name) {
    Function* function = library().function<Function>(name);
    EXPECT_NE(function, nullptr) << name;
    return function;
}

#define HOST(name) ::host::resolve<decltype(name)>(#name)

// Calls an export whose every argument is a pointer with null for each of them: an export that
// must not touch its arguments crashes if it does.
template <class R, class... Args>
R callWithNulls(R (*function)(Args...)) {
    return function(static_cast<Args>(nullptr)...);
}

// Argument storage pre-filled with a sentinel, so that a test sees every write.
struct Arguments {
    static constexpr double sentinel = -123456.75;
    static constexpr std::int32_t statusSentinel = -4242;
    double value[24];
    std::int32_t status = statusSentinel;
    char text[8][256];
    Arguments() {
        for (double& v : value) v = sentinel;
        std::memset(text, 0x5a, sizeof text);
    }
    template <class Pointer>
    Pointer at(std::size_t i) {
        if constexpr (std::is_same_v<Pointer, std::int32_t*>) return &status;
        else if constexpr (std::is_same_v<Pointer, char*>) return text[i % 8];
        else return &value[i];
    }
};

template <class R, class... Args, std::size_t... I>
R callWithImpl(R (*function)(Args...), Arguments& arguments, std::index_sequence<I...>) {
    return function(arguments.at<std::remove_const_t<std::remove_pointer_t<Args>>*>(I)...);
}

// Calls an export with its i-th argument pointing at arguments.value[i] (the status at .status).
template <class R, class... Args>
R callWith(R (*function)(Args...), Arguments& arguments) {
    return callWithImpl(function, arguments, std::index_sequence_for<Args...>{});
}

// Every export but the lifecycle ones, by the shape of its arguments.
#define HOST_TWO_INPUT_EXPORTS(X)                                                                 \
    X(T_px) X(Ts_px) X(dTsh_px) X(h_px) X(rho_px) X(s_px) X(Cp_px) X(lambda_px) X(mu_px) X(nu_px)  \
    X(Pr_px) X(CpCv_px) X(n_is_px) X(c_px) X(hsl_px) X(hsv_px) X(rhosl_px) X(rhosv_px) X(ssl_px)  \
    X(ssv_px) X(Cpsl_px) X(Cpsv_px) X(musl_px) X(musv_px) X(csl_px) X(csv_px) X(lambdasl_px)       \
    X(lambdasv_px) X(sigma_px) X(cliq_px) X(x_ph) X(T_ph) X(Ts_ph) X(dTsh_ph) X(rho_ph) X(s_ph)    \
    X(Cp_ph) X(lambda_ph) X(mu_ph) X(nu_ph) X(Pr_ph) X(CpCv_ph) X(n_is_ph) X(c_ph) X(drhodp_ph)    \
    X(drhodh_ph) X(p_Tx) X(p_Tsx) X(h_pT) X(h_ps)
#define HOST_CONSTANT_EXPORTS(X)                                                                  \
    X(pc) X(pcPseudo) X(pchlPseudo) X(pchvPseudo) X(Tc) X(xilMax) X(MolarMass) X(qbegin) X(qend)   \
    X(pbegin) X(pend) X(qinc) X(deltap) X(Tlow) X(Thigh) X(Tbeg) X(Tend) X(Tinc)
#define HOST_RECORD_EXPORTS(X)                                                                    \
    X(computeGenValues2_px) X(computeGenValues_px) X(computeSatValues_px) X(computeGenDxValues_px) \
    X(computeSatDxValues_px) X(computeGenDpValues_px) X(computeSatDpValues_px)                     \
    X(computeGenThermalValues_px) X(computeGenTransportValues_px) X(computeSatThermalValues_px)    \
    X(computeSatTransportValues_px) X(computeConcentration_px)
#define HOST_PAIRS(X)                                                                             \
    X(pT) X(ph) X(pv) X(ps) X(Tx) X(Tsx) X(hx) X(vx) X(sx) X(TTs) X(Th) X(Ts) X(Tv) X(Tsh) X(Tsv)  \
    X(Tss) X(hs) X(vs) X(hv)
#define HOST_SUPERHEAT_PAIRS(X) X(pdTsh) X(dTshx) X(TdTsh) X(TsdTsh) X(hdTsh) X(sdTsh) X(vdTsh)
#define HOST_TEXT_EXPORTS(X) X(getName) X(getVersionInfo) X(getUnitInfo) X(getFldFileInfo) X(getVersion) X(getRefComposition)

}  // namespace host

#endif
