// Creation and release of fluid objects, and the fluid slot.
#include <new>

#include "fluid/Refrigerant.h"
#include "r1234ze.h"
#include "slots.h"

namespace Vapora::api {

std::atomic<RefrigerantInterface*> fluidSlot{nullptr};

namespace {

using Fluid = Refrigerant<R1234ze>;

// Every fluid object the library hands out is a Refrigerant<R1234ze>; deleting it as such
// keeps the deletion well defined although the interface has no virtual destructor.
void destroy(RefrigerantInterface* object) { delete static_cast<Fluid*>(object); }

}  // namespace

}  // namespace Vapora::api

using namespace Vapora;

R1234ZE_EXPORT(R1234zeFluid*) InitialDll(void) {
    R1234zeFluid* object = new (std::nothrow) api::Fluid();
    api::fluidSlot.store(object, std::memory_order_release);
    return object;
}

R1234ZE_EXPORT(void) ReleaseDll(void) {
    api::destroy(api::fluidSlot.exchange(nullptr, std::memory_order_acq_rel));
}

R1234ZE_EXPORT(R1234zeFluid*) createRefrigerant(void) { return new (std::nothrow) api::Fluid(); }

R1234ZE_EXPORT(void) destroyRefrigerant(R1234zeFluid* fluid) { api::destroy(fluid); }

R1234ZE_EXPORT(void) deleteRefrigerant(R1234zeFluid* fluid) {
    if (fluid != nullptr) api::destroy(fluid);
}
