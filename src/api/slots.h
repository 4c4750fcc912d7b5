// The two process-wide instance slots that connect the flat exports to the objects behind them.
//
// A slot starts empty; InitialDll / InitialDll2 fill it and ReleaseDll / ReleaseDll2 empty it.
// Hosts must not fill or release a slot while other threads call exports that read it; the
// atomic pointer only makes a well-behaved host's reads race-free, at no cost on the read path.
#ifndef VAPORA_API_SLOTS_H
#define VAPORA_API_SLOTS_H

#include <atomic>

#include "ipm/unitInterface.h"
#include "vapora/RefrigerantInterface.h"

namespace Vapora::api {

extern std::atomic<RefrigerantInterface*> fluidSlot;
extern std::atomic<ipm::unitInterface*> unitSlot;

inline RefrigerantInterface* fluid() { return fluidSlot.load(std::memory_order_acquire); }
inline ipm::unitInterface* units() { return unitSlot.load(std::memory_order_acquire); }

}  // namespace Vapora::api

#endif
