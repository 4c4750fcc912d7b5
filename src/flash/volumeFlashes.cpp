// Placeholder: these flashes are not built yet; every call reports 406 with the markers.
#include "flashOperations.h"

#include "r1234ze_status.h"

namespace Vapora::flash {

void flash_vdTsh(double, double, PressureQuality& px, std::int32_t& status) {
    px = {R1234ZE_NO_SOLUTION, R1234ZE_NO_SOLUTION};
    status = R1234ZE_NOT_CONVERGED;
}
void flash_vs(double, double, PressureQuality& px, std::int32_t& status) {
    px = {R1234ZE_NO_SOLUTION, R1234ZE_NO_SOLUTION};
    status = R1234ZE_NOT_CONVERGED;
}
void flash_hv(double, double, PressureQuality& px, std::int32_t& status) {
    px = {R1234ZE_NO_SOLUTION, R1234ZE_NO_SOLUTION};
    status = R1234ZE_NOT_CONVERGED;
}
void computeGenValues_vdTsh(double, double, GenFlashValues& r, std::int32_t& status) {
    r = {};
    status = R1234ZE_NOT_CONVERGED;
}
void computeSatValues_vdTsh(double, double, SatValues& r, std::int32_t& status) {
    r = {};
    status = R1234ZE_NOT_CONVERGED;
}
void computeGenValues_vs(double, double, GenFlashValues& r, std::int32_t& status) {
    r = {};
    status = R1234ZE_NOT_CONVERGED;
}
void computeSatValues_vs(double, double, SatValues& r, std::int32_t& status) {
    r = {};
    status = R1234ZE_NOT_CONVERGED;
}
void computeGenValues_hv(double, double, GenFlashValues& r, std::int32_t& status) {
    r = {};
    status = R1234ZE_NOT_CONVERGED;
}
void computeSatValues_hv(double, double, SatValues& r, std::int32_t& status) {
    r = {};
    status = R1234ZE_NOT_CONVERGED;
}

}  // namespace Vapora::flash
