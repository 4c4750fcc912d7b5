// Creation and release of unit-conversion objects, the unit slot, and the conversion exports.
#include <new>

#include "r1234ze.h"
#include "slots.h"
#include "units/Constant.h"

namespace Vapora::api {

std::atomic<ipm::unitInterface*> unitSlot{nullptr};

namespace {

// The objects handed out are exactly Constant. Constant itself stays open for derivation, so a
// final leaf that adds nothing states the exact type to the compiler: deleting as that type is
// well defined although neither class has a virtual destructor.
class UnitObject final : public ipm::Constant {};

void destroy(ipm::unitInterface* object) { delete static_cast<UnitObject*>(object); }

}  // namespace

}  // namespace Vapora::api

using namespace Vapora;

R1234ZE_EXPORT(R1234zeUnits*) InitialDll2(void) {
    R1234zeUnits* object = new (std::nothrow) api::UnitObject();
    api::unitSlot.store(object, std::memory_order_release);
    return object;
}

R1234ZE_EXPORT(void) ReleaseDll2(void) {
    api::destroy(api::unitSlot.exchange(nullptr, std::memory_order_acq_rel));
}

R1234ZE_EXPORT(R1234zeUnits*) createUnit(void) { return new (std::nothrow) api::UnitObject(); }

R1234ZE_EXPORT(void) deleteUnit(R1234zeUnits* units) {
    if (units != nullptr) api::destroy(units);
}

// The conversions offered as exports, by their arguments: the export of each name forwards to
// the operation of the same name of the object in the unit slot. With the slot empty an export
// returns 0.0 before touching its arguments.
#define R1234ZE_UNIT_CONVERSIONS_OF_A(X)                                                         \
    X(F_to_K) X(K_to_F) X(F_to_C) X(C_to_F) X(K_to_C) X(C_to_K) X(FK_to_R) X(FkPa_to_Pa)          \
    X(FPa_to_kPa) X(FuPas_to_Pas) X(kPa_to_psi) X(psi_to_kPa) X(FWPermK_to_BtuPerhrftR)          \
    X(FkgPerms_to_lbmPerfthr) X(NPerm_to_lbfPerft) X(FNPerm_to_dynPercm) X(mPers_to_ftPers)
#define R1234ZE_UNIT_CONVERSIONS_OF_A_M(X) \
    X(Mol_to_kg) X(Rho_Mol_to_kg) X(JPerMol_to_BtuPerlbm) X(Rho_Mol_to_Btu) X(JPerMolK_to_BtuPerlbmK)

#define R1234ZE_UNIT_EXPORT_A(op)                                     \
    R1234ZE_EXPORT(double) op(const double* a) {                      \
        const ipm::unitInterface* units = api::units();               \
        return units == nullptr ? 0.0 : units->op(*a);                \
    }
#define R1234ZE_UNIT_EXPORT_A_M(op)                                   \
    R1234ZE_EXPORT(double) op(const double* a, const double* M) {     \
        const ipm::unitInterface* units = api::units();               \
        return units == nullptr ? 0.0 : units->op(*a, *M);            \
    }

R1234ZE_UNIT_CONVERSIONS_OF_A(R1234ZE_UNIT_EXPORT_A)
R1234ZE_UNIT_CONVERSIONS_OF_A_M(R1234ZE_UNIT_EXPORT_A_M)

#undef R1234ZE_UNIT_EXPORT_A_M
#undef R1234ZE_UNIT_EXPORT_A
#undef R1234ZE_UNIT_CONVERSIONS_OF_A_M
#undef R1234ZE_UNIT_CONVERSIONS_OF_A
