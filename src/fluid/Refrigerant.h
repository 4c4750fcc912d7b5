// Refrigerant<Fluid>: the implementation of the fluid interface over a fluid-traits struct.
//
// An object carries nothing but its dispatch: every operation forwards to the free function of
// the same name in the fluid or flash layer, and the constants come from the traits. The
// operation tables of those layers generate the forwarding, so that each operation is written
// exactly once. The class is final, so calls between operations never need the virtual table.
// Every operation with inputs runs under the floating-point guard: the exports forward here, and
// a host holding an object calls these directly.
#ifndef VAPORA_FLUID_REFRIGERANT_H
#define VAPORA_FLUID_REFRIGERANT_H

#include <cstdint>

#include "flash/flashOperations.h"
#include "guard/floatingPointGuard.h"
#include "fluid/identification.h"
#include "fluid/inversePoint.h"
#include "fluid/pointProperties.h"
#include "fluid/pressureEnthalpy.h"
#include "fluid/R1234ze.h"
#include "fluid/records.h"
#include "vapora/RefrigerantInterface.h"

namespace Vapora {

// An operation whose inputs are not all ordinary hands the same call to the guard's masked
// re-entry (guard/floatingPointGuard.h) and returns its result.
#define VAPORA_MASK_UNORDINARY(op, arguments, ...)                                                \
    if (guard::needsMasking(__VA_ARGS__)) [[unlikely]]                                            \
    return guard::reenterMasked<&Refrigerant::op>(this, VAPORA_ARGUMENTS arguments)
#define VAPORA_ARGUMENTS(...) __VA_ARGS__

// The flashes of every pair but those given p search across the table, and for finite but
// absurd inputs their iterates leave it, where the extrapolated values overflow or a chord's
// slope divides by almost nothing: no check of the inputs can tell in advance. They run masked
// whatever the inputs; at half a microsecond and more a call, the masking (a few nanoseconds)
// does not show. The pairs given p, the fastest flashes, take the check.
constexpr bool searchesAcrossTable(const char* pair) { return pair[0] != 'p'; }
#define VAPORA_MASK_SEARCH(xy, op, arguments, ...)                                                \
    if ((searchesAcrossTable(#xy) || !guard::allOrdinary(__VA_ARGS__)) && !guard::insideMaskedCall) \
    return guard::reenterMasked<&Refrigerant::op>(this, VAPORA_ARGUMENTS arguments)

template <class Fluid>
class Refrigerant final : public RefrigerantInterface, public Fluid {
public:
#define VAPORA_FORWARD_POINT(op, ...)                                                             \
    double op(double a, double b) const override {                                                \
        VAPORA_MASK_UNORDINARY(op, (a, b), a, b);                                                 \
        return fluid::op(a, b);                                                                   \
    }
#define VAPORA_FORWARD_SLOPES(opX, opP, k) VAPORA_FORWARD_POINT(opX) VAPORA_FORWARD_POINT(opP)
    VAPORA_STATE_VALUE_OPERATIONS(VAPORA_FORWARD_POINT)
    VAPORA_STATE_SLOPE_OPERATIONS(VAPORA_FORWARD_SLOPES)
    VAPORA_SAT_VALUE_OPERATIONS(VAPORA_FORWARD_POINT)
    VAPORA_SAT_SLOPE_OPERATIONS(VAPORA_FORWARD_SLOPES)
    VAPORA_OTHER_POINT_OPERATIONS(VAPORA_FORWARD_POINT)
    VAPORA_PRESSURE_ENTHALPY_OPERATIONS(VAPORA_FORWARD_POINT)
    VAPORA_FORWARD_POINT(x_ph)
    VAPORA_FORWARD_POINT(p_Tx)
    VAPORA_FORWARD_POINT(p_Tsx)
    VAPORA_FORWARD_POINT(h_pT)
    VAPORA_FORWARD_POINT(flash_pT)
#undef VAPORA_FORWARD_SLOPES
#undef VAPORA_FORWARD_POINT
    double dTglide_p(double p) const override {
        VAPORA_MASK_UNORDINARY(dTglide_p, (p), p);
        return fluid::dTglide_p(p);
    }
    double h_ps(double p, double s) const override {
        VAPORA_MASK_UNORDINARY(h_ps, (p, s), p, s);
        return flash::h_ps(p, s);
    }

#define VAPORA_FORWARD_RECORD(op, Record)                                                         \
    void op(double p, double x, Record* r, std::int32_t* status) const override {                 \
        VAPORA_MASK_UNORDINARY(op, (p, x, r, status), p, x);                                      \
        fluid::op(p, x, *r, *status);                                                             \
    }
#define VAPORA_FORWARD_UNCHECKED_RECORD(op, Record)                                               \
    void op(double p, double x, Record* r) const override {                                       \
        VAPORA_MASK_UNORDINARY(op, (p, x, r), p, x);                                              \
        fluid::op(p, x, *r);                                                                      \
    }
    VAPORA_RECORD_OPERATIONS(VAPORA_FORWARD_RECORD)
    VAPORA_UNCHECKED_RECORD_OPERATIONS(VAPORA_FORWARD_UNCHECKED_RECORD)
#undef VAPORA_FORWARD_RECORD
#undef VAPORA_FORWARD_UNCHECKED_RECORD

#define VAPORA_FORWARD_PAIR(xy)                                                                   \
    void computeGenValues_##xy(double a, double b, GenFlashValues* r, std::int32_t* status) const override { \
        VAPORA_MASK_SEARCH(xy, computeGenValues_##xy, (a, b, r, status), a, b);                   \
        flash::computeGenValues_##xy(a, b, *r, *status);                                          \
    }                                                                                             \
    void computeSatValues_##xy(double a, double b, SatValues* r, std::int32_t* status) const override { \
        VAPORA_MASK_SEARCH(xy, computeSatValues_##xy, (a, b, r, status), a, b);                   \
        flash::computeSatValues_##xy(a, b, *r, *status);                                          \
    }
#define VAPORA_FORWARD_PAIR_SOLVER(xy)                                                            \
    void flash_##xy(double a, double b, PressureQuality* px, std::int32_t* status) const override { \
        VAPORA_MASK_SEARCH(xy, flash_##xy, (a, b, px, status), a, b);                             \
        flash::flash_##xy(a, b, *px, *status);                                                    \
    }
#define VAPORA_FORWARD_QUALITY_SOLVER(xy)                                                         \
    double flash_##xy(double p, double b, std::int32_t* status) const override {                  \
        VAPORA_MASK_UNORDINARY(flash_##xy, (p, b, status), p, b);                                 \
        return flash::flash_##xy(p, b, *status);                                                  \
    }
#define VAPORA_FORWARD_PRESSURE_SOLVER(xy)                                                        \
    double flash_##xy(double a, double x) const override {                                        \
        VAPORA_MASK_SEARCH(xy, flash_##xy, (a, x), a, x);                                         \
        return flash::flash_##xy(a, x);                                                           \
    }
    VAPORA_FLASH_PAIRS(VAPORA_FORWARD_PAIR)
    VAPORA_PAIR_SOLVERS(VAPORA_FORWARD_PAIR_SOLVER)
    VAPORA_QUALITY_SOLVERS(VAPORA_FORWARD_QUALITY_SOLVER)
    VAPORA_PRESSURE_SOLVERS(VAPORA_FORWARD_PRESSURE_SOLVER)
#undef VAPORA_FORWARD_PAIR
#undef VAPORA_FORWARD_PAIR_SOLVER
#undef VAPORA_FORWARD_QUALITY_SOLVER
#undef VAPORA_FORWARD_PRESSURE_SOLVER

#define VAPORA_FORWARD_CONSTANT(name)                                                             \
    double name() const override { return Fluid::name; }
    VAPORA_FORWARD_CONSTANT(pc)
    VAPORA_FORWARD_CONSTANT(pcPseudo)
    VAPORA_FORWARD_CONSTANT(pchlPseudo)
    VAPORA_FORWARD_CONSTANT(pchvPseudo)
    VAPORA_FORWARD_CONSTANT(Tc)
    VAPORA_FORWARD_CONSTANT(xilMax)
    VAPORA_FORWARD_CONSTANT(MolarMass)
    VAPORA_FORWARD_CONSTANT(qbegin)
    VAPORA_FORWARD_CONSTANT(qend)
    VAPORA_FORWARD_CONSTANT(pbegin)
    VAPORA_FORWARD_CONSTANT(pend)
    VAPORA_FORWARD_CONSTANT(qinc)
    VAPORA_FORWARD_CONSTANT(deltap)
    VAPORA_FORWARD_CONSTANT(Tlow)
    VAPORA_FORWARD_CONSTANT(Thigh)
    VAPORA_FORWARD_CONSTANT(Tbeg)
    VAPORA_FORWARD_CONSTANT(Tend)
    VAPORA_FORWARD_CONSTANT(Tinc)
#undef VAPORA_FORWARD_CONSTANT

    void getRefComposition(const char** names) const override { names[0] = Fluid::name; }
    const char* getName() const override { return Fluid::name; }
    void getVersion(VersionTexts* texts) const override { fluid::getVersion(*texts); }
    double FPercentPseudo() const override { return fluid::FPercentPseudo(); }
    std::int32_t getRefComNum() const override { return Fluid::componentCount; }
    const char* getVersionInfo() const override { return Fluid::versionInfo; }
    const char* getUnitInfo() const override { return Fluid::unitInfo; }
    const char* getFldFileInfo() const override { return Fluid::fluidFileInfo; }
};

#undef VAPORA_MASK_SEARCH
#undef VAPORA_ARGUMENTS
#undef VAPORA_MASK_UNORDINARY

extern template class Refrigerant<R1234ze>;

}  // namespace Vapora

#endif
