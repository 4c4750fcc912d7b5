// Guarded builds only: the regions that PropertyTable.S lays around the embedded table are made
// inaccessible when the library is loaded, so that a read before or past the table faults
// instead of returning whatever lies next to it. The table's end sits on a page boundary; the
// padding between the front region and the table's start is shorter than a page, and under
// AddressSanitizer it is poisoned, so that a read just before the start is caught too.
#include <sys/mman.h>

#include <cstdlib>

#include "visibility.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VAPORA_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VAPORA_ADDRESS_SANITIZER 1
#endif
#if defined(VAPORA_ADDRESS_SANITIZER)
#include <sanitizer/asan_interface.h>
#endif

extern "C" VAPORA_HIDDEN const unsigned char r1234ze_table_guard_before[];
extern "C" VAPORA_HIDDEN const unsigned char r1234ze_table_guard_after[];

namespace {

void protect(const unsigned char* region) {
    // The regions are page-aligned; mprotect wants a non-const address.
    if (mprotect(const_cast<unsigned char*>(region), R1234ZE_TABLE_GUARD_BYTES, PROT_NONE) != 0) std::abort();
}

[[gnu::constructor]] void protectTableGuards() {
    protect(r1234ze_table_guard_before);
    protect(r1234ze_table_guard_after);
#if defined(VAPORA_ADDRESS_SANITIZER)
    ASAN_POISON_MEMORY_REGION(r1234ze_table_guard_before + R1234ZE_TABLE_GUARD_BYTES, R1234ZE_TABLE_GUARD_PADDING);
#endif
}

}  // namespace
