// The flash operations of the fluid interface. A flash turns an input pair into the grid
// coordinates (p, x) and a status, then reads the state there: computeGenValues_XY fills a
// GenFlashValues record, computeSatValues_XY a SatValues record. The statuses and markers are
// those of r1234ze_status.h; each family's file states its rules.
#ifndef VAPORA_FLASH_FLASH_OPERATIONS_H
#define VAPORA_FLASH_FLASH_OPERATIONS_H

#include <cstdint>

#include "vapora/records.h"

namespace Vapora::flash {

// Every input pair XY with its Gen and Sat operation, in interface order.
#define VAPORA_FLASH_PAIRS(PAIR)                                                                 \
    PAIR(ph) PAIR(pT) PAIR(TTs) PAIR(Th) PAIR(Tx) PAIR(Tsx) PAIR(hx) PAIR(vx) PAIR(dTshx)        \
    PAIR(sx) PAIR(TdTsh) PAIR(Ts) PAIR(hs) PAIR(hdTsh) PAIR(sdTsh) PAIR(Tv) PAIR(pv) PAIR(pdTsh) \
    PAIR(ps) PAIR(Tsh) PAIR(Tsv) PAIR(TsdTsh) PAIR(Tss) PAIR(vdTsh) PAIR(vs) PAIR(hv)

// Solvers of two non-grid inputs: (p, x) through one PressureQuality output, and a status.
#define VAPORA_PAIR_SOLVERS(SOLVER)                                                              \
    SOLVER(TTs) SOLVER(Th) SOLVER(TdTsh) SOLVER(Ts) SOLVER(hs) SOLVER(hdTsh) SOLVER(sdTsh)      \
    SOLVER(Tv) SOLVER(Tsh) SOLVER(Tsv) SOLVER(Tss) SOLVER(vdTsh) SOLVER(vs) SOLVER(hv)

// Solvers given p: x as the result, and a status.
#define VAPORA_QUALITY_SOLVERS(SOLVER) SOLVER(pv) SOLVER(pdTsh) SOLVER(ps)

// Solvers given x: p as the result (or a marker), no status.
#define VAPORA_PRESSURE_SOLVERS(SOLVER) SOLVER(hx) SOLVER(vx) SOLVER(dTshx) SOLVER(sx)

#define VAPORA_DECLARE_PAIR(xy)                                                                   \
    void computeGenValues_##xy(double a, double b, GenFlashValues& r, std::int32_t& status);      \
    void computeSatValues_##xy(double a, double b, SatValues& r, std::int32_t& status);
#define VAPORA_DECLARE_PAIR_SOLVER(xy) \
    void flash_##xy(double a, double b, PressureQuality& px, std::int32_t& status);
#define VAPORA_DECLARE_QUALITY_SOLVER(xy) double flash_##xy(double p, double b, std::int32_t& status);
#define VAPORA_DECLARE_PRESSURE_SOLVER(xy) double flash_##xy(double a, double x);

VAPORA_FLASH_PAIRS(VAPORA_DECLARE_PAIR)
VAPORA_PAIR_SOLVERS(VAPORA_DECLARE_PAIR_SOLVER)
VAPORA_QUALITY_SOLVERS(VAPORA_DECLARE_QUALITY_SOLVER)
VAPORA_PRESSURE_SOLVERS(VAPORA_DECLARE_PRESSURE_SOLVER)

#undef VAPORA_DECLARE_PAIR
#undef VAPORA_DECLARE_PAIR_SOLVER
#undef VAPORA_DECLARE_QUALITY_SOLVER
#undef VAPORA_DECLARE_PRESSURE_SOLVER

// Enthalpy at (p, s), through the (p, s) solver inside the grid's entropy range and by linear
// extrapolation along the first or last grid step beyond it.
double h_ps(double p, double s);

}  // namespace Vapora::flash

#endif
