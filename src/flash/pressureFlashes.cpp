// Flashes of the pairs led by a pressure: (p, h), (p, T), (p, v), (p, dTsh), (p, s), and the
// enthalpy at (p, s). The quality follows from a Newton iteration on x at the given pressure.
#include <algorithm>
#include <cmath>

#include "flashOperations.h"
#include "frame.h"
#include "fluid/inversePoint.h"
#include "fluid/iterationCounter.h"
#include "fluid/pressureEnthalpy.h"
#include "r1234ze_status.h"

namespace Vapora::flash {

namespace {

struct QualityBounds {
    double lowest, highest;
};

// Newton iteration on x for g(x) = target at fixed p, with a forward-difference slope over 0.001.
// A cap of N allows N - 1 steps: when the N-th pass begins the iteration stops with 406. With
// bounds, every estimate is clamped into them.
template <class Property>
double qualityNewton(double x0, double target, int cap, const Property& g, std::int32_t& status,
                     const QualityBounds* bounds = nullptr) {
    double X = x0;
    double E = x0 + 0.001;
    for (int n = 0; std::fabs(E - X) > 1e-8;) {
        if (++n == cap) {
            status = R1234ZE_NOT_CONVERGED;
            break;
        }
        VAPORA_COUNT_ITERATION();
        if (n > 1) X = E;
        const double f = g(X);
        const double D = (g(X + 0.001) - f) * 1000.0;
        if (D == 0.0) break;
        E = X - (f - target) / D;
        if (bounds != nullptr) E = std::clamp(E, bounds->lowest, bounds->highest);
    }
    // A target or a start that is not a number leaves the loop at once with a NaN estimate.
    if (!std::isfinite(E) && status == 0) status = R1234ZE_NOT_CONVERGED;
    return E;
}

// Lever rule on the dome, short-cut on the two saturation lines.
struct LeverStart {
    double x0;
    bool onSaturationLine;
};

LeverStart leverStart(double value, double liquid, double vapour) {
    const double x0 = (value - liquid) / (vapour - liquid);
    if (std::fabs(x0 - 1.0) < 1e-8) return {1.0, true};
    if (std::fabs(x0) < 1e-8) return {0.0, true};
    return {x0, false};
}

}  // namespace

// ---- (p, h): no solver, x_ph gives the quality ----------------------------------------------

void computeGenValues_ph(double p, double h, GenFlashValues& r, std::int32_t& status) {
    status = 0;  // the record's status is the result, whatever was passed in
    fillGen(p, fluid::x_ph(p, h), {Input::p, p}, {Input::h, h}, r, status);
}

// The quality at the held pressure; the record reads the values there and reports a pressure
// above pcPseudo as 302.
void computeSatValues_ph(double p, double h, SatValues& r, std::int32_t& status) {
    status = 0;
    fillSat(p, fluid::x_ph(holdAtPcPseudo(p), h), {Input::p, p}, {Input::h, h}, r, status);
}

// ---- (p, T) ------------------------------------------------------------------------------

void computeGenValues_pT(double p, double T, GenFlashValues& r, std::int32_t& status) {
    status = 0;
    double x = fluid::flash_pT(p, T);
    if (x == R1234ZE_PT_CAPPED) {
        x = 1.0;
        status = R1234ZE_NOT_CONVERGED;
    }
    fillGen(p, x, {Input::p, p}, {Input::T, T}, r, status);
}

// A search of its own: a forward-difference slope over 1e-6 and a relative tolerance, starting
// at the saturated vapour above the bubble temperature; no bisection and no markers.
void computeSatValues_pT(double p, double T, SatValues& r, std::int32_t& status) {
    const fluid::Isobar held(holdAtPcPseudo(p));
    const auto temperature = [&held](double x) { return held.value(StateGrid::T, x); };
    status = 0;
    const double TL = temperature(0.0);
    double x;
    if (std::fabs(T - TL) < TL * 1e-6) {
        status = R1234ZE_SATURATION_CASE;
        x = 1.0;
    } else {
        double X = T < TL ? -0.04 : 1.0;
        double E = X + 1.0;
        double TE = temperature(X);
        for (int n = 0, k = 0; std::fabs(E - X) > std::fabs(X * 1e-6);) {
            if (n == 40) break;
            ++n;
            VAPORA_COUNT_ITERATION();
            if (E > 0.0 && E < 1.0) {
                E = T < TL ? -0.04 * k : 1.0 + 0.02 * k;
                ++k;
            }
            if (n > 1) X = E;
            const double f = temperature(X);
            const double G = (temperature(X + 1e-6) - f) / 1e-6;
            if (G == 0.0) break;
            E = X + (T - f) / G;
            TE = temperature(E);
        }
        x = E;
        if (!(std::fabs(TE - T) < 0.001)) status = R1234ZE_NOT_CONVERGED;
    }
    fillSat(p, x, {Input::p, p}, {Input::T, T}, r, status);
}

// ---- (p, v), (p, dTsh), (p, s): Newton on x at the given pressure ------------------------

double flash_pv(double p, double v, std::int32_t& status) {
    status = 0;
    const fluid::Isobar isobar(p);
    const auto volume = [&isobar](double x) { return isobar.value(StateGrid::v, x); };
    if (p > grid::pcPseudo) {
        const fluid::Isobar top(grid::pcPseudo);
        const double vL = top.value(StateGrid::v, 0.0), vV = top.value(StateGrid::v, 1.0);
        const QualityBounds wide{-10.0, 10.0};
        return qualityNewton((v - vL) / (vV - vL), v, 30, volume, status, &wide);
    }
    const double vL = volume(0.0), vV = volume(1.0);
    const LeverStart start = leverStart(v, vL, vV);
    if (start.onSaturationLine) return start.x0;
    const QualityBounds bounds = v >= vV ? QualityBounds{1.0, 10.0}
                                 : v <= vL ? QualityBounds{-10.0, 0.0}
                                           : QualityBounds{0.0, 1.0};
    return qualityNewton(std::clamp(start.x0, bounds.lowest, bounds.highest), v, 30, volume, status, &bounds);
}

// The superheat is measured from the saturation temperature at the given pressure, or at
// pcPseudo above it (302); the iteration itself always runs at the given pressure.
double flash_pdTsh(double p, double dTsh, std::int32_t& status) {
    status = 0;
    double reference = p;
    if (p > grid::pcPseudo) {
        status = R1234ZE_PRESSURE_OUT_OF_RANGE;
        reference = grid::pcPseudo;
    }
    double Tref, x0;
    QualityBounds bounds;
    if (dTsh > 0.0) {
        Tref = fluid::T_px(reference, 1.0);
        x0 = 1.05;
        bounds = {1.0, 10.0};
    } else if (dTsh < 0.0) {
        Tref = fluid::T_px(reference, 0.0);
        x0 = -0.05;
        bounds = {-10.0, 0.0};
    } else {
        status = R1234ZE_SATURATION_CASE;  // zero superheat: the saturated vapour
        return 1.0;
    }
    const fluid::Isobar isobar(p);
    const auto superheat = [&isobar, Tref](double x) { return isobar.value(StateGrid::T, x) - Tref; };
    return qualityNewton(x0, dTsh, 30, superheat, status, &bounds);
}

double flash_ps(double p, double s, std::int32_t& status) {
    status = 0;
    const fluid::Isobar isobar(p);
    const auto entropy = [&isobar](double x) { return isobar.value(StateGrid::s, x); };
    const LeverStart start = leverStart(s, entropy(0.0), entropy(1.0));
    if (start.onSaturationLine) return start.x0;
    return qualityNewton(start.x0, s, 50, entropy, status);
}

void computeGenValues_pv(double p, double v, GenFlashValues& r, std::int32_t& status) {
    fillGen(p, flash_pv(p, v, status), {Input::p, p}, {Input::v, v}, r, status);
    r.v = v;
}

// Above pcPseudo the solver runs at the held pressure, and the result reports 302.
void computeSatValues_pv(double p, double v, SatValues& r, std::int32_t& status) {
    const double x = flash_pv(holdAtPcPseudo(p), v, status);
    if (p > grid::pcPseudo && status == 0) status = R1234ZE_PRESSURE_OUT_OF_RANGE;
    fillSat(p, x, {Input::p, p}, {Input::v, v}, r, status);
}

void computeGenValues_pdTsh(double p, double dTsh, GenFlashValues& r, std::int32_t& status) {
    fillGen(p, flash_pdTsh(p, dTsh, status), {Input::p, p}, {Input::dTsh, dTsh}, r, status);
}

void computeSatValues_pdTsh(double p, double dTsh, SatValues& r, std::int32_t& status) {
    fillSat(p, flash_pdTsh(p, dTsh, status), {Input::p, p}, {Input::dTsh, dTsh}, r, status);
}

void computeGenValues_ps(double p, double s, GenFlashValues& r, std::int32_t& status) {
    fillGen(p, flash_ps(p, s, status), {Input::p, p}, {Input::s, s}, r, status);
    r.s = s;
}

void computeSatValues_ps(double p, double s, SatValues& r, std::int32_t& status) {
    fillSat(p, flash_ps(p, s, status), {Input::p, p}, {Input::s, s}, r, status);
}

// Inside the entropy range of the grid's qualities, through the (p, s) solver; beyond it, linear
// extrapolation along the last grid step (x 2.2 to 2.22) or the first coarse one (-5.26 to -4.26).
double h_ps(double p, double s) {
    const double sHi = fluid::s_px(p, grid::qend);
    const double sLo = fluid::s_px(p, grid::firstCoarseX);
    if (sLo <= s && s <= sHi) {
        std::int32_t unused = 0;
        return fluid::h_px(p, flash_ps(p, s, unused));
    }
    if (s > sHi) {
        const double hHi = fluid::h_px(p, grid::qend);
        return hHi + (fluid::h_px(p, 2.2) - hHi) / (fluid::s_px(p, 2.2) - sHi) * (s - sHi);
    }
    const double hLo = fluid::h_px(p, grid::firstCoarseX);
    return hLo + (fluid::h_px(p, -4.26) - hLo) / (fluid::s_px(p, -4.26) - sLo) * (s - sLo);
}

}  // namespace Vapora::flash
