// The fixed-point iteration of the saturation-temperature flashes with its inner operations as
// plain functions: the quality at a trial pressure, and the saturation pressure of Ts at a
// quality. The flashes use it through a template; tests drive its iteration count through this.
#ifndef VAPORA_FLASH_SATURATION_TEMPERATURE_ITERATION_H
#define VAPORA_FLASH_SATURATION_TEMPERATURE_ITERATION_H

#include <cstdint>

#include "vapora/records.h"

namespace Vapora::flash::detail {

PressureQuality iterateOnPressure(double Ts, double start, double (*qualityAt)(double P, std::int32_t& status),
                                  double (*saturationPressure)(double Ts, double x), std::int32_t& status);

}  // namespace Vapora::flash::detail

#endif
