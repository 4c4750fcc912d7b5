// Placeholder: these flashes are not built yet; every call reports 406 with the markers.
#include "flashOperations.h"

#include "r1234ze_status.h"

namespace Vapora::flash {

void flash_hs(double, double, PressureQuality& px, std::int32_t& status) {
    px = {R1234ZE_NO_SOLUTION, R1234ZE_NO_SOLUTION};
    status = R1234ZE_NOT_CONVERGED;
}
void flash_hdTsh(double, double, PressureQuality& px, std::int32_t& status) {
    px = {R1234ZE_NO_SOLUTION, R1234ZE_NO_SOLUTION};
    status = R1234ZE_NOT_CONVERGED;
}
void flash_sdTsh(double, double, PressureQuality& px, std::int32_t& status) {
    px = {R1234ZE_NO_SOLUTION, R1234ZE_NO_SOLUTION};
    status = R1234ZE_NOT_CONVERGED;
}
void computeGenValues_hs(double, double, GenFlashValues& r, std::int32_t& status) {
    r = {};
    status = R1234ZE_NOT_CONVERGED;
}
void computeSatValues_hs(double, double, SatValues& r, std::int32_t& status) {
    r = {};
    status = R1234ZE_NOT_CONVERGED;
}
void computeGenValues_hdTsh(double, double, GenFlashValues& r, std::int32_t& status) {
    r = {};
    status = R1234ZE_NOT_CONVERGED;
}
void computeSatValues_hdTsh(double, double, SatValues& r, std::int32_t& status) {
    r = {};
    status = R1234ZE_NOT_CONVERGED;
}
void computeGenValues_sdTsh(double, double, GenFlashValues& r, std::int32_t& status) {
    r = {};
    status = R1234ZE_NOT_CONVERGED;
}
void computeSatValues_sdTsh(double, double, SatValues& r, std::int32_t& status) {
    r = {};
    status = R1234ZE_NOT_CONVERGED;
}

}  // namespace Vapora::flash
