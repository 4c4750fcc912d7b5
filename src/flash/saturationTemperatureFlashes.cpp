// Flashes of the pairs led by a saturation temperature: (Ts, h), (Ts, v), (Ts, s) and (Ts, dTsh).
//
// Ts fixes the pressure and the second input fixes the quality at a pressure, so the three
// solvers share one fixed-point iteration on pressure: the quality that the second input gives at
// the trial pressure, then the saturation pressure of Ts at that quality. Above the saturation
// temperatures of the table's upper pressure bound the state is taken at pcPseudo and reported
// as 304. (Ts, dTsh) has no solver: it is the (T, Ts) pair at T = Ts + dTsh.
#include <cmath>

#include "flashOperations.h"
#include "frame.h"
#include "saturationTemperatureIteration.h"
#include "fluid/inversePoint.h"
#include "fluid/iterationCounter.h"
#include "fluid/pointProperties.h"
#include "fluid/pressureEnthalpy.h"
#include "r1234ze_status.h"

namespace Vapora::flash {

namespace {

constexpr int iterationCap = 30;  // the 30th iteration reports 406, converged or not
constexpr double tsTolerance = 0.001;  // K, as the saturation-pressure search accepts its result

enum class StatusOnEntry {
    reset,      // the solver sets the status to 0 first
    untouched,  // every path writes it through the inner operation
};

// One member of the family: the quality at a trial pressure for the second input (writing the
// status where the inner operation has one), and the saturated-vapour value of that input at the
// dew pressure, which chooses the start on the dew or the bubble side.
template <class QualityAt, class VapourValueAt>
struct SaturationMember {
    QualityAt qualityAt;        // (P, status) -> x
    VapourValueAt vapourValue;  // pV -> YV
    StatusOnEntry entry;
};

template <class QualityAt, class VapourValueAt>
SaturationMember(QualityAt, VapourValueAt, StatusOnEntry) -> SaturationMember<QualityAt, VapourValueAt>;

// From the trial pressure P: x at P, then the saturation pressure of Ts at x, until two trial
// pressures agree within 1e-6 relative. The result is the last saturation pressure with the
// quality computed at the trial pressure before it. A NaN pressure never meets the test and runs
// to the cap.
template <class QualityAt, class SaturationPressure>
PressureQuality iterateOnPressure(double Ts, double P, const QualityAt& qualityAt,
                                  const SaturationPressure& saturationPressure, std::int32_t& status) {
    double x = 0.0, next = P;
    int n = 0;
    while (n < iterationCap) {
        ++n;
        VAPORA_COUNT_ITERATION();
        x = qualityAt(P, status);
        next = saturationPressure(Ts, x);
        if (std::fabs(next - P) <= P * 1e-6) break;
        P = next;
    }
    if (n == iterationCap) status = R1234ZE_NOT_CONVERGED;
    return {next, x};
}

template <class QualityAt, class VapourValueAt>
PressureQuality solveSaturationPair(const SaturationMember<QualityAt, VapourValueAt>& m, double Ts, double Y,
                                    std::int32_t& status) {
    if (m.entry == StatusOnEntry::reset) status = 0;
    const double TsV = fluid::Ts_px(grid::pcPseudo, 1.0);
    const double TsL = fluid::Ts_px(grid::pcPseudo, 0.0);
    if (Ts > TsV) {
        const double x = m.qualityAt(grid::pcPseudo, status);
        status = R1234ZE_TS_ABOVE_RANGE;
        return {grid::pcPseudo, x};
    }
    if (Ts >= TsL) return {grid::pcPseudo, m.qualityAt(grid::pcPseudo, status)};
    const double pV = fluid::p_Tx(Ts, 1.0);
    const double start = Y >= m.vapourValue(pV) ? pV : fluid::p_Tx(Ts, 0.0);
    const PressureQuality px = iterateOnPressure(Ts, start, m.qualityAt, fluid::p_Tsx, status);
    // The saturation pressures are held inside the table, so a Ts below its range, or between
    // the top row and pcPseudo, ends at a pressure whose saturation temperature is not Ts; the
    // record there would report that state as regular. (The saturation temperature depends on p
    // alone; it is read on the dome, where an absurd quality cannot distort the interpolation.)
    if (status == 0 && !(std::fabs(fluid::Ts_px(px.p, 1.0) - Ts) < tsTolerance)) status = R1234ZE_CONTRADICTION;
    return px;
}

PressureQuality solveTsh(double Ts, double h, std::int32_t& status) {
    const SaturationMember member{[h](double P, std::int32_t&) { return fluid::x_ph(P, h); },
                                  [](double pV) { return fluid::hsv_px(pV, 1.0); }, StatusOnEntry::reset};
    return solveSaturationPair(member, Ts, h, status);
}

PressureQuality solveTsv(double Ts, double v, std::int32_t& status) {
    const SaturationMember member{[v](double P, std::int32_t& s) { return flash_pv(P, v, s); },
                                  [](double pV) { return cellValue(StateGrid::v, pV, 1.0); },
                                  StatusOnEntry::untouched};
    return solveSaturationPair(member, Ts, v, status);
}

PressureQuality solveTss(double Ts, double s, std::int32_t& status) {
    const SaturationMember member{[s](double P, std::int32_t& st) { return flash_ps(P, s, st); },
                                  [](double pV) { return fluid::ssv_px(pV, 1.0); }, StatusOnEntry::untouched};
    return solveSaturationPair(member, Ts, s, status);
}

}  // namespace

namespace detail {

PressureQuality iterateOnPressure(double Ts, double start, double (*qualityAt)(double P, std::int32_t& status),
                                  double (*saturationPressure)(double Ts, double x), std::int32_t& status) {
    return flash::iterateOnPressure(Ts, start, qualityAt, saturationPressure, status);
}

}  // namespace detail

// ---- Solvers ---------------------------------------------------------------------------------

void flash_Tsh(double Ts, double h, PressureQuality& px, std::int32_t& status) {
    const auto search = [](double Ts_, double h_, PressureQuality& px_, std::int32_t& status_) {
        px_ = solveTsh(Ts_, h_, status_);
    };
    solveHeldToInputs(search, {Input::Ts, Ts}, {Input::h, h}, px, status);
}

void flash_Tsv(double Ts, double v, PressureQuality& px, std::int32_t& status) {
    const auto search = [](double Ts_, double v_, PressureQuality& px_, std::int32_t& status_) {
        px_ = solveTsv(Ts_, v_, status_);
    };
    solveHeldToInputs(search, {Input::Ts, Ts}, {Input::v, v}, px, status);
}

void flash_Tss(double Ts, double s, PressureQuality& px, std::int32_t& status) {
    const auto search = [](double Ts_, double s_, PressureQuality& px_, std::int32_t& status_) {
        px_ = solveTss(Ts_, s_, status_);
    };
    solveHeldToInputs(search, {Input::Ts, Ts}, {Input::s, s}, px, status);
}

// ---- Gen and Sat operations: the given Ts and second input replace the interpolated members;
// the Sat records hold a pressure above pcPseudo themselves. ----------------------------------

void computeGenValues_Tsh(double Ts, double h, GenFlashValues& r, std::int32_t& status) {
    fillGenFromSolver(flash_Tsh, {Input::Ts, Ts}, {Input::h, h}, r, status);
    r.Ts = Ts;
    r.h = h;
}

void computeSatValues_Tsh(double Ts, double h, SatValues& r, std::int32_t& status) {
    fillSatFromSolver(flash_Tsh, {Input::Ts, Ts}, {Input::h, h}, r, status);
}

void computeGenValues_Tsv(double Ts, double v, GenFlashValues& r, std::int32_t& status) {
    fillGenFromSolver(flash_Tsv, {Input::Ts, Ts}, {Input::v, v}, r, status);
    r.Ts = Ts;
    r.v = v;
}

void computeSatValues_Tsv(double Ts, double v, SatValues& r, std::int32_t& status) {
    fillSatFromSolver(flash_Tsv, {Input::Ts, Ts}, {Input::v, v}, r, status);
}

void computeGenValues_Tss(double Ts, double s, GenFlashValues& r, std::int32_t& status) {
    fillGenFromSolver(flash_Tss, {Input::Ts, Ts}, {Input::s, s}, r, status);
    r.Ts = Ts;
    r.s = s;
}

void computeSatValues_Tss(double Ts, double s, SatValues& r, std::int32_t& status) {
    fillSatFromSolver(flash_Tss, {Input::Ts, Ts}, {Input::s, s}, r, status);
}

// ---- (Ts, dTsh): the (T, Ts) pair at T = Ts + dTsh ---------------------------------------------

// Above the range the superheat is taken from the highest saturation temperature, and the result
// reports 304 whatever the (T, Ts) pair reported.
void computeGenValues_TsdTsh(double Ts, double dTsh, GenFlashValues& r, std::int32_t& status) {
    status = 0;
    const double TsV = fluid::Ts_px(grid::pcPseudo, 1.0);
    if (Ts > TsV) {
        std::int32_t pairStatus = 0;
        computeGenValues_TTs(TsV + dTsh, TsV, r, pairStatus);
        status = R1234ZE_TS_ABOVE_RANGE;
        return;
    }
    computeGenValues_TTs(Ts + dTsh, Ts, r, status);
}

// Above the range the given Ts goes to the (T, Ts) pair, which then yields the saturated vapour
// at pcPseudo.
void computeSatValues_TsdTsh(double Ts, double dTsh, SatValues& r, std::int32_t& status) {
    status = 0;
    const double TsV = fluid::Ts_px(grid::pcPseudo, 1.0);
    if (Ts > TsV) {
        std::int32_t pairStatus = 0;
        computeSatValues_TTs(TsV + dTsh, Ts, r, pairStatus);
        status = R1234ZE_TS_ABOVE_RANGE;
        return;
    }
    computeSatValues_TTs(Ts + dTsh, Ts, r, status);
}

}  // namespace Vapora::flash
