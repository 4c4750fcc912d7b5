// Flashes of the pairs led by a temperature: (T, Ts), (T, dTsh), (T, h), (T, s), (T, v).
//
// (T, Ts) and (T, dTsh) need no iteration: the saturation temperature fixes the pressure and the
// enthalpy of the isotherm there fixes the quality. (T, h) and (T, s) search the pressure by one
// guarded Newton search along the given enthalpy or the isotherm. (T, v) alternates two partial
// solvers and accelerates them by intersecting secant lines, with fallbacks.
#include <algorithm>
#include <cmath>

#include "flashOperations.h"
#include "frame.h"
#include "fluid/inversePoint.h"
#include "fluid/iterationCounter.h"
#include "fluid/newtonSearch.h"
#include "fluid/pressureEnthalpy.h"
#include "r1234ze_status.h"

namespace Vapora::flash {

namespace {

double volumeAt(double p, double x) { return cellValue(StateGrid::v, p, x); }

// ---- (T, Ts) -------------------------------------------------------------------------------

// The quality of the isotherm at the saturation pressure of Ts, on the side of the dome that
// T implies; a quality on the other side contradicts the inputs.
void saturationTemperatureFlash(double T, double Ts, PressureQuality& px, std::int32_t& status) {
    status = 0;
    const double TsMax = fluid::T_px(grid::pcPseudo, 1.0);
    if (Ts > TsMax) {
        status = R1234ZE_CONTRADICTION;
        px = {grid::pcPseudo, 1.0};
        return;
    }
    const double d = std::fabs(T) * 1e-6;
    const bool saturated = std::fabs(T - Ts) < d;
    const bool superheated = T > Ts + d;
    if (!saturated && !superheated && !(T < Ts - d)) {
        // No side of the dome: T or Ts is NaN, or T is infinite.
        status = R1234ZE_CONTRADICTION;
        px = noSolution;
        return;
    }
    const double side = saturated || superheated ? 1.0 : 0.0;
    const double p = fluid::p_Tx(Ts, side);
    if (saturated) {
        status = R1234ZE_SATURATION_CASE;
        px = {p, 1.0};
    } else {
        px = {p, fluid::x_ph(p, fluid::h_pT(p, T))};
        if (superheated ? px.x < 1.0 : px.x > 0.0) {
            status = R1234ZE_CONTRADICTION;
            px = noSolution;
        }
    }
    // For a Ts the table does not hold (below its bottom, or between the saturation temperatures
    // at pend and pcPseudo) p_Tx falls back to an end of the table, whose saturation temperature
    // is not Ts: the inputs lie outside the table. pcPseudo itself is p_Tx's answer near TsMax.
    if (p != grid::pcPseudo && !(std::fabs(fluid::T_px(p, side) - Ts) <= 0.001)) status = R1234ZE_CONTRADICTION;
}

// ---- (T, h) --------------------------------------------------------------------------------

constexpr double hTolerance = 5e-5;  // relative, on enthalpies; absolute (K) on temperatures

// Newton search for the pressure at which T_ph(p, h) = T, guarded into the table from its bottom.
// On a flat stretch it accepts the trial pressure when T is met, else it jumps 50 kPa up.
double enthalpyIsothermPressure(double T, double h, double start) {
    static constexpr RangeGuard fromBottom{grid::pbegin, grid::pend, grid::pbegin, 1000.0};
    const NewtonSearch search{.start = start, .estimate = 0.0, .step = 1000.0, .cap = 50,
                              .stepTest = StepTest::absolute, .guard = &fromBottom, .flatBelow = 1e-7};
    const auto temperature = [h](double p) { return fluid::T_ph(p, h); };
    const auto onFlat = [T](double P, double f, double& E, double&) {
        if (std::fabs(f - T) < hTolerance) {
            E = P;
            return true;
        }
        E = P + 50000.0;
        return false;
    };
    return std::clamp(newtonSearch(search, T, temperature, onFlat).p, grid::pbegin, grid::pend);
}

void isothermEnthalpyFlash(double T, double h, PressureQuality& px, std::int32_t& status) {
    status = 0;
    const double hHi = fluid::h_pT(grid::pend, T);
    const double hLo = fluid::h_pT(grid::pbegin, T);
    const double pL = fluid::p_Tx(T, 0.0), pV = fluid::p_Tx(T, 1.0);
    const double hL = fluid::h_px(pL, 0.0), hV = fluid::h_px(pV, 1.0);
    if (std::fabs(h - hL) < std::fabs(hL) * hTolerance) {
        status = R1234ZE_LIQUID_SIDE_CASE;
        px = {pL, 0.0};
    } else if (std::fabs(h - hLo) < std::fabs(hLo) * hTolerance) {
        status = R1234ZE_VAPOUR_SIDE_CASE;
        px = {grid::pbegin, fluid::x_ph(grid::pbegin, h)};
    } else {
        // On the superheated side the search starts just below the bubble pressure.
        const bool superheated = h - hV >= std::fabs(hV) * 1e-6;
        const double p = enthalpyIsothermPressure(T, h, superheated ? pL - 1000.0 : pL);
        px = {p, fluid::x_ph(p, h)};
        // Written so that a NaN temperature counts as not reproduced.
        if (!(std::fabs(fluid::T_px(px.p, px.x) - T) <= hTolerance)) {
            status = R1234ZE_CONTRADICTION;
            px = noSolution;
        }
    }
    // The liquid isotherm reaches the top of the table above the saturated-liquid enthalpy, and h
    // does not lie clearly above it.
    if (hHi > hL && h - hHi < std::fabs(hHi) * hTolerance) status = R1234ZE_TOP_OF_TABLE;
}

// ---- (T, s) --------------------------------------------------------------------------------

// Newton search along the isotherm for the pressure of entropy s, guarded into the table from
// its top. Starts the status from the (p, s) solver at the bottom of the table (0, or 406).
//
// The isotherm's entropy drops by the heat of vaporisation at the dew pressure, so the slope's
// step is a small fraction of the pressure: a fixed 1000 Pa is several percent of the pressure
// at the bottom of the table, and from just below the dew pressure it reached across the drop.
void isothermEntropyFlash(double T, double s, PressureQuality& px, std::int32_t& status) {
    (void)flash_ps(grid::pbegin, s, status);
    static constexpr RangeGuard fromTop{grid::pbegin, grid::pend, grid::pend, -1000.0};
    const NewtonSearch search{.start = grid::pbegin, .estimate = R1234ZE_UNDETERMINED_P, .relativeStep = 1e-5,
                              .cap = 20, .stepTest = StepTest::absolute, .guard = &fromTop, .flatBelow = 1e-6};
    const auto isothermEntropy = [T](double p) { return fluid::s_px(p, fluid::flash_pT(p, T)); };
    const SearchResult found = newtonSearch(search, s, isothermEntropy);
    px = {found.p, fluid::flash_pT(found.p, T)};
    // Below the bubble temperature of its pressure: a compressed liquid, which T and s fix only
    // loosely. A compressed liquid that misses s is no answer at all.
    if (fluid::T_px(holdAtPcPseudo(px.p), 0.0) > T) {
        status = R1234ZE_UNDETERMINED;
        if (!reproducesBoth(px, {Input::T, T}, {Input::s, s})) px = noSolution;
    }
    if (!(std::fabs(found.value - s) <= std::fabs(s) * 0.001)) {
        status = R1234ZE_UNDETERMINED;
        px = noSolution;
    }
}

// ---- (T, v) --------------------------------------------------------------------------------

// The two alternations of partial solvers:
//   A: the quality of volume v at a pressure, then the pressure of temperature T at that quality;
//   B: the quality of temperature T at a pressure, then the pressure of volume v at that quality.
enum class Scheme { A, B };

struct IsothermVolume {
    double T, v;
    std::int32_t& status;  // every quality-from-volume evaluation writes it (0, or 406)

    double volumeQuality(double p) const { return flash_pv(p, v, status); }

    double quality(Scheme scheme, double p) const {
        return scheme == Scheme::A ? volumeQuality(p) : fluid::flash_pT(p, T);
    }
    double pressure(Scheme scheme, double x, double hint) const {
        return scheme == Scheme::A ? fluid::pNewton_Tx(hint, T, x) : flash_vx(v, x);
    }
    bool reproduced(double p, double x) const {
        return std::fabs(fluid::T_px(p, x) - T) <= T * 1e-6 && std::fabs(volumeAt(p, x) - v) <= v * 1e-6;
    }
};

struct SchemeRun {
    double P, x;   // the result
    double pa, xa; // the last cycle's first pressure and quality
    int cycles;
    bool failed;   // a cycle met a fixed quality whose state does not reproduce T and v
};

// Runs one scheme from pressure P. A cycle evaluates xa = quality(P), pa = pressure(xa),
// xb = quality(pa), pb = pressure(xb) and moves to the intersection of the secant through
// (xa, P), (xb, pa) with the one through (xa, pa), (xb, pb). A repeated quality ends the scheme,
// with the state (pa, xa) when it reproduces T and v and as failed otherwise.
SchemeRun runScheme(const IsothermVolume& flash, Scheme scheme, double P, double hint, int cap) {
    SchemeRun run{P, 0.0, P, 0.0, 0, false};
    while (run.cycles < cap) {
        ++run.cycles;
        VAPORA_COUNT_ITERATION();
        const double xa = flash.quality(scheme, run.P);
        const double pa = flash.pressure(scheme, xa, hint);
        const double xb = flash.quality(scheme, pa);
        const double pb = flash.pressure(scheme, xb, hint);
        run.pa = pa;
        run.xa = xa;
        if (xb == xa) {
            if (flash.reproduced(pa, xa)) {
                run.P = pa;
                run.x = xa;
            } else {
                run.failed = true;
                if (run.cycles == 1) run.x = xa;  // no intersection yet
            }
            break;
        }
        const double m1 = (pa - run.P) / (xb - xa);
        const double c1 = run.P - m1 * xa;
        const double m2 = (pb - pa) / (xb - xa);
        if (std::fabs(m1 - m2) > 1e-10) {
            run.x = ((pa - m2 * xa) - c1) / (m1 - m2);
            run.P = m1 * run.x + c1;
        } else {
            run.x = xa;
        }
        if (!(std::fabs(pa - run.P) > run.P * 1e-6)) break;
    }
    return run;
}

constexpr int firstCap = 30;
constexpr int fallbackCap = 200;

void isothermVolumeFlash(double T, double v, PressureQuality& px, std::int32_t& status) {
    status = 0;
    const IsothermVolume flash{T, v, status};
    const double TsTop = fluid::Ts_px(grid::pcPseudo, 1.0);
    const double vVTop = volumeAt(grid::pcPseudo, 1.0);
    (void)flash.volumeQuality(grid::pcPseudo);
    const double pL = fluid::p_Tx(T, 0.0), pV = fluid::p_Tx(T, 1.0);
    const double vV = volumeAt(pV, 1.0);
    const double vLTop = volumeAt(grid::pcPseudo, 0.0);

    Scheme first;
    double start;
    if (T > TsTop && v < vVTop) {
        first = Scheme::A;
        start = grid::pcPseudo;
    } else if (T > TsTop && v >= vVTop) {
        first = Scheme::B;
        start = flash.volumeQuality(grid::pcPseudo) > 5.0 ? grid::pbegin : grid::pcPseudo;
    } else if (T <= TsTop && v == vV) {
        px = {pV, 1.0};  // the saturated vapour at T
        return;
    } else if (T <= TsTop && v > vV) {
        first = Scheme::B;
        start = pV;
    } else if (T <= TsTop && v < vV) {
        first = Scheme::A;
        start = pL < grid::pbegin ? grid::pbegin : pL;
    } else {
        // No comparison holds: T or v is NaN.
        status = R1234ZE_CONTRADICTION;
        px = noSolution;
        return;
    }

    SchemeRun run = runScheme(flash, first, start, start, firstCap);
    if (first == Scheme::A) {
        if (run.failed) {
            status = R1234ZE_UNDETERMINED;
            run = runScheme(flash, Scheme::B, grid::pbegin, grid::pbegin, fallbackCap);
            if (run.failed) status = R1234ZE_UNDETERMINED;
        }
    } else {
        if (run.failed) status = R1234ZE_UNDETERMINED;
        if (run.failed || std::fabs(run.x - run.xa) > 0.001) {
            const bool farSuperheated = flash.volumeQuality(grid::pcPseudo) > 5.0;
            run = farSuperheated ? runScheme(flash, Scheme::A, grid::pbegin, grid::pbegin, fallbackCap)
                                 : runScheme(flash, Scheme::A, grid::pcPseudo, start, fallbackCap);
            if (run.failed) status = R1234ZE_UNDETERMINED;
        }
    }

    const bool consistent = flash.reproduced(run.pa, run.x);
    if (run.cycles >= firstCap && !consistent) status = R1234ZE_NOT_CONVERGED;
    if (vLTop > v) {
        // A volume below the saturated liquid's at the top of the table: a compressed liquid.
        if (!consistent) status = R1234ZE_CONTRADICTION;
    } else if (pL < grid::pbegin) {
        status = R1234ZE_UNDETERMINED;
    }
    // A scheme also settles when a partial solver cannot reach its target (T out of reach at a
    // quality): the pressures then agree, but the state misses T or v.
    if (status == 0 && !flash.reproduced(run.P, run.x)) status = R1234ZE_NOT_CONVERGED;
    px = {run.P, run.x};
}

}  // namespace

// ---- Solvers -------------------------------------------------------------------------------

void flash_TTs(double T, double Ts, PressureQuality& px, std::int32_t& status) {
    solveHeldToInputs(saturationTemperatureFlash, {Input::T, T}, {Input::Ts, Ts}, px, status);
}

void flash_TdTsh(double T, double dTsh, PressureQuality& px, std::int32_t& status) {
    const auto search = [](double T_, double dTsh_, PressureQuality& px_, std::int32_t& status_) {
        saturationTemperatureFlash(T_, T_ - dTsh_, px_, status_);
    };
    solveHeldToInputs(search, {Input::T, T}, {Input::dTsh, dTsh}, px, status);
}

void flash_Th(double T, double h, PressureQuality& px, std::int32_t& status) {
    solveHeldToInputs(isothermEnthalpyFlash, {Input::T, T}, {Input::h, h}, px, status);
}

void flash_Ts(double T, double s, PressureQuality& px, std::int32_t& status) {
    solveHeldToInputs(isothermEntropyFlash, {Input::T, T}, {Input::s, s}, px, status);
}

void flash_Tv(double T, double v, PressureQuality& px, std::int32_t& status) {
    solveHeldToInputs(isothermVolumeFlash, {Input::T, T}, {Input::v, v}, px, status);
}

// ---- Gen and Sat operations ----------------------------------------------------------------

void computeGenValues_TTs(double T, double Ts, GenFlashValues& r, std::int32_t& status) {
    fillGenFromSolver(flash_TTs, {Input::T, T}, {Input::Ts, Ts}, r, status);
}

void computeSatValues_TTs(double T, double Ts, SatValues& r, std::int32_t& status) {
    fillSatFromSolver(flash_TTs, {Input::T, T}, {Input::Ts, Ts}, r, status);
}

void computeGenValues_Th(double T, double h, GenFlashValues& r, std::int32_t& status) {
    fillGenFromSolver(flash_Th, {Input::T, T}, {Input::h, h}, r, status);
}

void computeSatValues_Th(double T, double h, SatValues& r, std::int32_t& status) {
    fillSatFromSolver(flash_Th, {Input::T, T}, {Input::h, h}, r, status);
}

void computeGenValues_TdTsh(double T, double dTsh, GenFlashValues& r, std::int32_t& status) {
    fillGenFromSolver(flash_TdTsh, {Input::T, T}, {Input::dTsh, dTsh}, r, status);
}

void computeSatValues_TdTsh(double T, double dTsh, SatValues& r, std::int32_t& status) {
    fillSatFromSolver(flash_TdTsh, {Input::T, T}, {Input::dTsh, dTsh}, r, status);
}

void computeGenValues_Ts(double T, double s, GenFlashValues& r, std::int32_t& status) {
    fillGenFromSolver(flash_Ts, {Input::T, T}, {Input::s, s}, r, status);
}

// The record's status replaces the solver's: a compressed liquid (405) whose saturated phases
// are regular reports 0, as long as its state reproduces T and s.
void computeSatValues_Ts(double T, double s, SatValues& r, std::int32_t& status) {
    PressureQuality px;
    flash_Ts(T, s, px, status);
    status = 0;
    fillSat(px.p, px.x, {Input::T, T}, {Input::s, s}, r, status);
}

void computeGenValues_Tv(double T, double v, GenFlashValues& r, std::int32_t& status) {
    fillGenFromSolver(flash_Tv, {Input::T, T}, {Input::v, v}, r, status);
    r.T = T;
    r.v = v;
}

void computeSatValues_Tv(double T, double v, SatValues& r, std::int32_t& status) {
    fillSatFromSolver(flash_Tv, {Input::T, T}, {Input::v, v}, r, status);
}

}  // namespace Vapora::flash
