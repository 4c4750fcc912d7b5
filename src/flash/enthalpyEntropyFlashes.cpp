// Flashes of the pairs (h, s), (h, dTsh) and (s, dTsh). No input fixes the pressure, so each
// solver searches it with the pressure Newton search on a residual of pressure alone (forward
// difference over 1000 Pa, relative step test 1e-6, slopes below 1e-6 count as flat); the quality
// then follows from the pressure and one input.
//
// (h, s) runs one guarded search on the entropy at (p, h). The superheat pairs run a search
// rising from the bottom of the table and one falling from its top and keep the result whose
// superheat is within 0.1 % of the input; one routine serves both, given the table of their
// differences (residual, caps, guard, flat-stretch jumps, the line read by the range test).
#include <cmath>

#include "flashOperations.h"
#include "frame.h"
#include "fluid/newtonSearch.h"
#include "fluid/pointProperties.h"
#include "fluid/pressureEnthalpy.h"
#include "r1234ze_status.h"

namespace Vapora::flash {

namespace {

constexpr double lowestPressure = grid::pbegin;  // rising start; bottom of guard and range test
constexpr double highestPressure = 3310000.0;    // top of the (h, s) guard and of the range test
constexpr double fallingStart = 3309000.0;
constexpr double farEstimate = 999999999.0;      // only makes the first loop test pass

NewtonSearch pressureSearch(double start, double estimate, int cap, const RangeGuard* guard) {
    return {.start = start,
            .estimate = estimate,
            .step = 1000.0,
            .cap = cap,
            .stepTest = StepTest::absolute,
            .guard = guard,
            .flatBelow = 1e-6};
}

// ---- (h, s) --------------------------------------------------------------------------------

// The placeholder is replaced in the first iteration (at 3310000), so estimates leaving the range
// later become 3309000, 3308000 ...
constexpr RangeGuard entropyGuard{lowestPressure, highestPressure, highestPressure, -1000.0};

// ---- (h, dTsh), (s, dTsh) ------------------------------------------------------------------

constexpr RangeGuard enthalpySuperheatGuard{lowestPressure, grid::pcPseudo, grid::pcPseudo, -1000.0};

// What the two superheat solvers do differently. y is the given h or s.
struct EnthalpyLine {
    static constexpr int risingCap = 20;
    static constexpr double fallingEstimate = 0.0;
    static constexpr int fallingCap = 100;
    static constexpr const RangeGuard* fallingGuard = &enthalpySuperheatGuard;
    // T - Ts at (p, h); the inner operations report nothing.
    static double superheat(double p, double h, std::int32_t&) { return fluid::dTsh_ph(p, h); }
    // Out of a flat stretch (the dome, where T = Ts): 1000 Pa below the pressure whose dew-point
    // enthalpy is h, or the one whose bubble-point enthalpy is h.
    static double positiveJump(double h) { return flash_hx(h, 1.0) - 1000.0; }
    static double negativeJump(double h) { return flash_hx(h, 0.0); }
    static double along(double p, double x) { return fluid::h_px(p, x); }
    static double quality(double p, double h) { return fluid::x_ph(p, h); }
};

struct EntropyLine {
    static constexpr int risingCap = 50;
    static constexpr double fallingEstimate = farEstimate;
    static constexpr int fallingCap = 50;
    static constexpr const RangeGuard* fallingGuard = nullptr;
    // T - Ts at the quality of (p, s); each call writes the caller's status (0 or 406).
    static double superheat(double p, double s, std::int32_t& status) {
        return fluid::dTsh_px(p, flash_ps(p, s, status));
    }
    static double positiveJump(double s) { return flash_sx(s, 1.0); }
    static double negativeJump(double s) { return flash_sx(s, 0.0); }
    static double along(double p, double x) { return fluid::s_px(p, x); }
    static double quality(double p, double s) {
        std::int32_t dropped = 0;
        return flash_ps(p, s, dropped);
    }
};

// After the searches the status is what the residual left (nothing for (h, dTsh), the last
// (p, s) solve for (s, dTsh)), or 405 when a search stopped on a flat stretch with its residual
// already within tolerance.
template <class Line>
void superheatFlash(double y, double dTsh, PressureQuality& px, std::int32_t& status) {
    if (std::fabs(dTsh) < 1e-6) {  // zero superheat: every pressure of the dome; the lowest one
        px = {lowestPressure, 1.0};
        status = R1234ZE_SATURATION_CASE;
        return;
    }
    const double tolerance = std::fabs(dTsh * 0.001);
    bool stoppedWithinTolerance = false;
    const auto residual = [&](double p) { return Line::superheat(p, y, status); };
    // Stay at the trial pressure; stop if it already fits, else jump out of the stretch.
    const auto onFlat = [&](double P, double gP, double& E, double& gE) {
        E = P;
        gE = gP;
        if (std::fabs(gP - dTsh) < tolerance) {
            stoppedWithinTolerance = true;
            return true;
        }
        E = dTsh > 0.0 ? Line::positiveJump(y) : Line::negativeJump(y);
        return false;
    };
    const SearchResult rising =
        newtonSearch(pressureSearch(lowestPressure, farEstimate, Line::risingCap, nullptr), dTsh, residual, onFlat);
    const SearchResult falling = newtonSearch(
        pressureSearch(fallingStart, Line::fallingEstimate, Line::fallingCap, Line::fallingGuard), dTsh, residual, onFlat);
    if (stoppedWithinTolerance) status = R1234ZE_UNDETERMINED;

    const bool risingFits = std::fabs(rising.value - dTsh) < tolerance;
    const bool fallingFits = std::fabs(falling.value - dTsh) < tolerance;
    double p;
    if (risingFits) {
        p = rising.p;
        if (fallingFits && std::fabs(rising.p - falling.p) > std::fabs(rising.p * 1e-6)) status = R1234ZE_UNDETERMINED;
    } else if (fallingFits) {
        p = falling.p;
    } else {
        p = R1234ZE_NO_SOLUTION;
        status = R1234ZE_NOT_CONVERGED;
    }

    // Range test: y outside the span of its superheat line between the two ends of the search
    // range, or a degenerate span, leaves more than one state or none; the pressure stays.
    std::int32_t dropped = 0;
    const double yHi = Line::along(highestPressure, flash_pdTsh(highestPressure, dTsh, dropped));
    const double yLo = Line::along(lowestPressure, flash_pdTsh(lowestPressure, dTsh, dropped));
    const double q = (y - yLo) * (y - yHi);
    const double spread = std::fabs(yHi * 1e-6);
    if (q > 0.0 || (spread > std::fabs(yLo - yHi) && spread > std::fabs(q))) status = R1234ZE_UNDETERMINED;

    px = {p, Line::quality(p, y)};
}

// A subcooled result (h below the saturated-liquid enthalpy) is kept with 405. The residual test
// is written so that a NaN residual (from a NaN h or s) fails it instead of passing as success.
void hsSearch(double h, double s, PressureQuality& px, std::int32_t& status) {
    status = 0;
    const SearchResult found = newtonSearch(pressureSearch(lowestPressure, farEstimate, 20, &entropyGuard), s,
                                            [h](double p) { return fluid::s_ph(p, h); });
    px = {found.p, fluid::x_ph(found.p, h)};
    if (fluid::h_px(holdAtPcPseudo(found.p), 0.0) > h) status = R1234ZE_UNDETERMINED;
    if (!(std::fabs(found.value - s) <= std::fabs(s * 1e-6))) {
        px = noSolution;
        status = R1234ZE_NOT_CONVERGED;
    }
}

void hdTshSearch(double h, double dTsh, PressureQuality& px, std::int32_t& status) {
    status = 0;
    superheatFlash<EnthalpyLine>(h, dTsh, px, status);
}

// The status comes from the (p, s) solves inside the residual.
void sdTshSearch(double s, double dTsh, PressureQuality& px, std::int32_t& status) {
    superheatFlash<EntropyLine>(s, dTsh, px, status);
}

}  // namespace

// ---- Solvers ------------------------------------------------------------------------------

void flash_hs(double h, double s, PressureQuality& px, std::int32_t& status) {
    solveHeldToInputs(hsSearch, {Input::h, h}, {Input::s, s}, px, status);
}

void flash_hdTsh(double h, double dTsh, PressureQuality& px, std::int32_t& status) {
    solveHeldToInputs(hdTshSearch, {Input::h, h}, {Input::dTsh, dTsh}, px, status);
}

void flash_sdTsh(double s, double dTsh, PressureQuality& px, std::int32_t& status) {
    solveHeldToInputs(sdTshSearch, {Input::s, s}, {Input::dTsh, dTsh}, px, status);
}

// ---- Gen and Sat operations: no member replaced; the solver's pressure as it is ------------

void computeGenValues_hs(double h, double s, GenFlashValues& r, std::int32_t& status) {
    fillGenFromSolver(flash_hs, {Input::h, h}, {Input::s, s}, r, status);
}

void computeSatValues_hs(double h, double s, SatValues& r, std::int32_t& status) {
    fillSatFromSolver(flash_hs, {Input::h, h}, {Input::s, s}, r, status);
}

void computeGenValues_hdTsh(double h, double dTsh, GenFlashValues& r, std::int32_t& status) {
    fillGenFromSolver(flash_hdTsh, {Input::h, h}, {Input::dTsh, dTsh}, r, status);
}

void computeSatValues_hdTsh(double h, double dTsh, SatValues& r, std::int32_t& status) {
    fillSatFromSolver(flash_hdTsh, {Input::h, h}, {Input::dTsh, dTsh}, r, status);
}

void computeGenValues_sdTsh(double s, double dTsh, GenFlashValues& r, std::int32_t& status) {
    fillGenFromSolver(flash_sdTsh, {Input::s, s}, {Input::dTsh, dTsh}, r, status);
}

void computeSatValues_sdTsh(double s, double dTsh, SatValues& r, std::int32_t& status) {
    fillSatFromSolver(flash_sdTsh, {Input::s, s}, {Input::dTsh, dTsh}, r, status);
}

}  // namespace Vapora::flash
