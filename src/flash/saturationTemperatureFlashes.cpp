// Placeholder: these flashes are not built yet; every call reports 406 with the markers.
#include "flashOperations.h"

#include "r1234ze_status.h"

namespace Vapora::flash {

void flash_Tsh(double, double, PressureQuality& px, std::int32_t& status) {
    px = {R1234ZE_NO_SOLUTION, R1234ZE_NO_SOLUTION};
    status = R1234ZE_NOT_CONVERGED;
}
void flash_Tsv(double, double, PressureQuality& px, std::int32_t& status) {
    px = {R1234ZE_NO_SOLUTION, R1234ZE_NO_SOLUTION};
    status = R1234ZE_NOT_CONVERGED;
}
void flash_Tss(double, double, PressureQuality& px, std::int32_t& status) {
    px = {R1234ZE_NO_SOLUTION, R1234ZE_NO_SOLUTION};
    status = R1234ZE_NOT_CONVERGED;
}
void computeGenValues_Tsh(double, double, GenFlashValues& r, std::int32_t& status) {
    r = {};
    status = R1234ZE_NOT_CONVERGED;
}
void computeSatValues_Tsh(double, double, SatValues& r, std::int32_t& status) {
    r = {};
    status = R1234ZE_NOT_CONVERGED;
}
void computeGenValues_Tsv(double, double, GenFlashValues& r, std::int32_t& status) {
    r = {};
    status = R1234ZE_NOT_CONVERGED;
}
void computeSatValues_Tsv(double, double, SatValues& r, std::int32_t& status) {
    r = {};
    status = R1234ZE_NOT_CONVERGED;
}
void computeGenValues_TsdTsh(double, double, GenFlashValues& r, std::int32_t& status) {
    r = {};
    status = R1234ZE_NOT_CONVERGED;
}
void computeSatValues_TsdTsh(double, double, SatValues& r, std::int32_t& status) {
    r = {};
    status = R1234ZE_NOT_CONVERGED;
}
void computeGenValues_Tss(double, double, GenFlashValues& r, std::int32_t& status) {
    r = {};
    status = R1234ZE_NOT_CONVERGED;
}
void computeSatValues_Tss(double, double, SatValues& r, std::int32_t& status) {
    r = {};
    status = R1234ZE_NOT_CONVERGED;
}

}  // namespace Vapora::flash
