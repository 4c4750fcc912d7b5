// Placeholder: these flashes are not built yet; every call reports 406 with the markers.
#include "flashOperations.h"

#include "r1234ze_status.h"

namespace Vapora::flash {

void flash_TTs(double, double, PressureQuality& px, std::int32_t& status) {
    px = {R1234ZE_NO_SOLUTION, R1234ZE_NO_SOLUTION};
    status = R1234ZE_NOT_CONVERGED;
}
void flash_Th(double, double, PressureQuality& px, std::int32_t& status) {
    px = {R1234ZE_NO_SOLUTION, R1234ZE_NO_SOLUTION};
    status = R1234ZE_NOT_CONVERGED;
}
void flash_TdTsh(double, double, PressureQuality& px, std::int32_t& status) {
    px = {R1234ZE_NO_SOLUTION, R1234ZE_NO_SOLUTION};
    status = R1234ZE_NOT_CONVERGED;
}
void flash_Ts(double, double, PressureQuality& px, std::int32_t& status) {
    px = {R1234ZE_NO_SOLUTION, R1234ZE_NO_SOLUTION};
    status = R1234ZE_NOT_CONVERGED;
}
void flash_Tv(double, double, PressureQuality& px, std::int32_t& status) {
    px = {R1234ZE_NO_SOLUTION, R1234ZE_NO_SOLUTION};
    status = R1234ZE_NOT_CONVERGED;
}
void computeGenValues_TTs(double, double, GenFlashValues& r, std::int32_t& status) {
    r = {};
    status = R1234ZE_NOT_CONVERGED;
}
void computeSatValues_TTs(double, double, SatValues& r, std::int32_t& status) {
    r = {};
    status = R1234ZE_NOT_CONVERGED;
}
void computeGenValues_Th(double, double, GenFlashValues& r, std::int32_t& status) {
    r = {};
    status = R1234ZE_NOT_CONVERGED;
}
void computeSatValues_Th(double, double, SatValues& r, std::int32_t& status) {
    r = {};
    status = R1234ZE_NOT_CONVERGED;
}
void computeGenValues_TdTsh(double, double, GenFlashValues& r, std::int32_t& status) {
    r = {};
    status = R1234ZE_NOT_CONVERGED;
}
void computeSatValues_TdTsh(double, double, SatValues& r, std::int32_t& status) {
    r = {};
    status = R1234ZE_NOT_CONVERGED;
}
void computeGenValues_Ts(double, double, GenFlashValues& r, std::int32_t& status) {
    r = {};
    status = R1234ZE_NOT_CONVERGED;
}
void computeSatValues_Ts(double, double, SatValues& r, std::int32_t& status) {
    r = {};
    status = R1234ZE_NOT_CONVERGED;
}
void computeGenValues_Tv(double, double, GenFlashValues& r, std::int32_t& status) {
    r = {};
    status = R1234ZE_NOT_CONVERGED;
}
void computeSatValues_Tv(double, double, SatValues& r, std::int32_t& status) {
    r = {};
    status = R1234ZE_NOT_CONVERGED;
}

}  // namespace Vapora::flash
