// Flashes of the pairs with a given extended quality: (T, x), (Ts, x), (h, x), (v, x),
// (dTsh, x), (s, x). At fixed x every property is a function of pressure alone, so each runs one
// to three pressure Newton searches from different starts and chooses among their results by how
// well each reproduces the input. The solver operations (flash_hx ...) return p alone; the Gen and
// Sat operations run their own members of the same searches and report a status.
#include <algorithm>
#include <cmath>

#include "flashOperations.h"
#include "frame.h"
#include "fluid/inversePoint.h"
#include "fluid/newtonSearch.h"
#include "fluid/pointProperties.h"
#include "r1234ze_status.h"

namespace Vapora::flash {

namespace {

constexpr double upwardStart = grid::pbegin;
constexpr double middleStart = 120000.0;
constexpr double downwardStart = 3309000.0;

// One member of the searches along a line of constant x: its difference step and cap.
struct AlongQuality {
    double start;
    double step;
    int cap;
    StepTest stepTest;
};

template <class Property>
double searchAlong(const AlongQuality& a, double target, const Property& F) {
    return newtonSearch({.start = a.start, .step = a.step, .cap = a.cap, .stepTest = a.stepTest}, target, F).p;
}

double volumeAt(double p, double x) { return cellValue(StateGrid::v, p, x); }

// ---- (h, x) --------------------------------------------------------------------------------

struct Candidate {
    double p;
    bool matches;
};

struct EnthalpySearches {
    double h, x;
    double tolerance;
    Candidate search(double start) const {
        const double p = searchAlong({start, 1000.0, 30, StepTest::relative}, h,
                                     [x = x](double q) { return fluid::h_px(q, x); });
        return {p, std::fabs(fluid::h_px(p, x) - h) < tolerance};
    }
    Candidate up() const { return search(upwardStart); }
    Candidate down() const { return search(downwardStart); }
};

EnthalpySearches enthalpySearches(double h, double x) { return {h, x, std::fabs(h) * 1e-6}; }

bool atTopEnthalpy(double h, double x) {
    const double hTop = fluid::h_px(grid::pcPseudo, x);
    return std::fabs(h - hTop) < std::fabs(hTop) * 0.001;
}

// The first of the candidates that reproduces the input, else the no-solution marker with 406.
// The downward search runs only when the upward one misses; the searches are pure.
template <class Searches>
double firstMatch(const Searches& searches, const Candidate& up, std::int32_t& status) {
    if (up.matches) return up.p;
    const Candidate down = searches.down();
    if (down.matches) return down.p;
    status = R1234ZE_NOT_CONVERGED;
    return R1234ZE_NO_SOLUTION;
}

// Where two roots matter: a reproducing upward result is taken, and when the downward search
// reproduces the input too, at a pressure further than the tolerance away, the status names the
// side of the dome. Elsewhere, the first match.
template <class Searches>
double upwardRootOrFirstMatch(const Searches& searches, const Candidate& up, bool twoRootsMatter,
                              double pressureTolerance, std::int32_t twoRootStatus, std::int32_t& status) {
    if (!twoRootsMatter || !up.matches) return firstMatch(searches, up, status);
    const Candidate down = searches.down();
    if (down.matches && std::fabs(up.p - down.p) > pressureTolerance) status = twoRootStatus;
    return up.p;
}

double hxPressure(double h, double x, std::int32_t& status) {
    status = 0;
    if (atTopEnthalpy(h, x)) {
        status = R1234ZE_TOP_OF_TABLE;
        return grid::pcPseudo;
    }
    const EnthalpySearches searches = enthalpySearches(h, x);
    const Candidate up = searches.up();
    return upwardRootOrFirstMatch(searches, up, x > 0.0, up.p * 1e-6,
                                  x < 1.0 ? R1234ZE_SATURATION_CASE : R1234ZE_VAPOUR_SIDE_CASE, status);
}

// ---- (T, x) --------------------------------------------------------------------------------

struct TemperatureCandidates {
    double T, x;
    Candidate down() const {
        const fluid::TemperatureSearch found = fluid::downwardTemperatureSearch(T, x);
        return {found.p, found.matches};
    }
};

double TxPressure(double T, double x, std::int32_t& status) {
    status = 0;
    const double xq = fluid::flash_pT(grid::pcPseudo, T);
    if (std::fabs(x - xq) < std::fabs(xq) * 0.001) {
        status = R1234ZE_TOP_OF_TABLE;
        return grid::pcPseudo;
    }
    const TemperatureCandidates searches{T, x};
    const fluid::TemperatureSearch upward = fluid::upwardTemperatureSearch(T, x);
    const Candidate up{upward.p, upward.matches};
    return upwardRootOrFirstMatch(searches, up, x < 0.0 || x > 1.0, up.p * 1e-6,
                                  x < 0.0 ? R1234ZE_LIQUID_SIDE_CASE : R1234ZE_VAPOUR_SIDE_CASE, status);
}

// ---- (v, x) --------------------------------------------------------------------------------

struct VolumeSearches {
    double v, x;
    int cap;
    double tolerance;
    Candidate search(double start) const {
        const double p = searchAlong({start, 1000.0, cap, StepTest::absolute}, v,
                                     [x = x](double q) { return volumeAt(q, x); });
        return {p, std::fabs(volumeAt(p, x) - v) <= tolerance};
    }
    Candidate up() const { return search(upwardStart); }
    Candidate down() const { return search(downwardStart); }
};

VolumeSearches volumeSearches(double v, double x, int cap) { return {v, x, cap, std::fabs(v) * 1e-6}; }

bool atTopVolume(double v, double x) {
    const double vTop = 1.0 / fluid::rho_px(grid::pcPseudo, x);
    return std::fabs(v - vTop) < std::fabs(vTop) * 1e-6;
}

double vxPressure(double v, double x, int cap, std::int32_t& status) {
    status = 0;
    if (atTopVolume(v, x)) return grid::pcPseudo;
    const VolumeSearches searches = volumeSearches(v, x, cap);
    const Candidate up = searches.up();
    if (x > 0.0 && x <= 0.2) status = R1234ZE_SATURATION_CASE;  // however many searches match
    return upwardRootOrFirstMatch(searches, up, x <= 0.0, std::fabs(up.p) * 1e-6, R1234ZE_LIQUID_SIDE_CASE, status);
}

// ---- (dTsh, x) -----------------------------------------------------------------------------

double superheatSearch(double dTsh, double x) {
    return searchAlong({downwardStart, 1000.0, 20, StepTest::absolute}, dTsh,
                       [x](double p) { return fluid::T_px(p, x) - fluid::Ts_px(p, x); });
}

// A zero superheat holds at every pressure of the dome; otherwise superheat and quality must
// have the same sign.
bool undeterminedSuperheat(double dTsh, double x) { return std::fabs(dTsh) <= 1e-6 && x >= 0.0 && x <= 1.0; }

double dTshxPressure(double dTsh, double x, std::int32_t& status) {
    status = 0;
    if (dTsh * x > 0.0) {
        const double p = superheatSearch(dTsh, x);
        if (std::fabs((fluid::T_px(p, x) - fluid::Ts_px(p, x)) - dTsh) > std::fabs(dTsh) * 1e-6)
            status = R1234ZE_NOT_CONVERGED;
        return p;
    }
    if (undeterminedSuperheat(dTsh, x)) {
        status = R1234ZE_UNDETERMINED;
        return R1234ZE_UNDETERMINED_P;
    }
    status = R1234ZE_CONTRADICTION;
    return R1234ZE_SIGN_MISMATCH;
}

// ---- (s, x) --------------------------------------------------------------------------------

struct EntropyChoice {
    double p;
    bool disagreeing;  // several searches reproduce s at pressures more than 0.1 % apart
};

EntropyChoice chooseEntropyRoot(double s, double x, double upwardStep) {
    const auto entropy = [x](double p) { return fluid::s_px(p, x); };
    const double p[3] = {searchAlong({upwardStart, upwardStep, 50, StepTest::absolute}, s, entropy),
                         searchAlong({middleStart, 1000.0, 50, StepTest::absolute}, s, entropy),
                         searchAlong({downwardStart, 1000.0, 50, StepTest::absolute}, s, entropy)};
    bool matches[3];
    for (int i = 0; i < 3; ++i) matches[i] = std::fabs(fluid::s_px(p[i], x) - s) < std::fabs(s) * 0.001;
    const auto agree = [&](int i, int j) { return std::fabs(p[i] - p[j]) < std::fabs(p[i]) * 0.001; };

    if (matches[0] && matches[1] && matches[2]) {
        const bool all = !(std::fabs(p[0] - p[1]) > std::fabs(p[0]) * 0.001) &&
                         !(std::fabs(p[0] - p[2]) > std::fabs(p[0]) * 0.001) &&
                         !(std::fabs(p[1] - p[2]) > std::fabs(p[1]) * 0.001);
        return {p[0], !all};
    }
    if (matches[1] && matches[2]) return {p[1], !agree(1, 2)};
    if (matches[0] && matches[2]) return {p[0], !agree(0, 2)};
    if (matches[0] && matches[1]) return {p[0], !agree(0, 1)};
    for (int i = 0; i < 3; ++i)
        if (matches[i]) return {p[i], false};
    return {R1234ZE_NO_SOLUTION, false};
}

double sxPressure(double s, double x, std::int32_t& status) {
    status = 0;
    const EntropyChoice choice = chooseEntropyRoot(s, x, 20000.0);
    if (choice.p == R1234ZE_NO_SOLUTION) status = R1234ZE_NOT_CONVERGED;
    else if (choice.disagreeing) status = R1234ZE_UNDETERMINED;
    return choice.p;
}

}  // namespace

// ---- Solver operations: p alone, no status --------------------------------------------------

double flash_hx(double h, double x) {
    if (atTopEnthalpy(h, x)) return grid::pcPseudo;
    const EnthalpySearches searches = enthalpySearches(h, x);
    std::int32_t unused = 0;
    return firstMatch(searches, searches.up(), unused);
}

double flash_vx(double v, double x) {
    if (atTopVolume(v, x)) return grid::pcPseudo;
    const VolumeSearches searches = volumeSearches(v, x, 20);
    std::int32_t unused = 0;
    return firstMatch(searches, searches.up(), unused);
}

double flash_dTshx(double dTsh, double x) {
    if (dTsh * x > 0.0) return superheatSearch(dTsh, x);
    return undeterminedSuperheat(dTsh, x) ? R1234ZE_UNDETERMINED_P : R1234ZE_SIGN_MISMATCH;
}

double flash_sx(double s, double x) {
    const EntropyChoice choice = chooseEntropyRoot(s, x, 5000.0);
    return choice.disagreeing ? R1234ZE_UNDETERMINED_P : choice.p;
}

// ---- Gen and Sat operations ----------------------------------------------------------------

void computeGenValues_Tx(double T, double x, GenFlashValues& r, std::int32_t& status) {
    fillGen(TxPressure(T, x, status), x, {Input::T, T}, {Input::x, x}, r, status);
}

void computeSatValues_Tx(double T, double x, SatValues& r, std::int32_t& status) {
    fillSat(TxPressure(T, x, status), x, {Input::T, T}, {Input::x, x}, r, status);
}

// The saturation pressure of Ts comes from the (T, x) flash on the dome; the record is then read
// at the given x.
void computeGenValues_Tsx(double Ts, double x, GenFlashValues& r, std::int32_t& status) {
    GenFlashValues scratch;
    computeGenValues_Tx(Ts, std::clamp(x, 0.0, 1.0), scratch, status);
    fillGen(scratch.p, x, {Input::Ts, Ts}, {Input::x, x}, r, status);
}

void computeSatValues_Tsx(double Ts, double x, SatValues& r, std::int32_t& status) {
    GenFlashValues scratch;
    computeGenValues_Tx(Ts, std::clamp(x, 0.0, 1.0), scratch, status);
    fillSat(scratch.p, x, {Input::Ts, Ts}, {Input::x, x}, r, status);
}

void computeGenValues_hx(double h, double x, GenFlashValues& r, std::int32_t& status) {
    fillGen(hxPressure(h, x, status), x, {Input::h, h}, {Input::x, x}, r, status);
}

void computeSatValues_hx(double h, double x, SatValues& r, std::int32_t& status) {
    fillSat(hxPressure(h, x, status), x, {Input::h, h}, {Input::x, x}, r, status);
}

void computeGenValues_vx(double v, double x, GenFlashValues& r, std::int32_t& status) {
    fillGen(vxPressure(v, x, 50, status), x, {Input::v, v}, {Input::x, x}, r, status);
}

void computeSatValues_vx(double v, double x, SatValues& r, std::int32_t& status) {
    fillSat(vxPressure(v, x, 30, status), x, {Input::v, v}, {Input::x, x}, r, status);
}

void computeGenValues_dTshx(double dTsh, double x, GenFlashValues& r, std::int32_t& status) {
    fillGen(dTshxPressure(dTsh, x, status), x, {Input::dTsh, dTsh}, {Input::x, x}, r, status);
}

void computeSatValues_dTshx(double dTsh, double x, SatValues& r, std::int32_t& status) {
    fillSat(dTshxPressure(dTsh, x, status), x, {Input::dTsh, dTsh}, {Input::x, x}, r, status);
}

void computeGenValues_sx(double s, double x, GenFlashValues& r, std::int32_t& status) {
    fillGen(sxPressure(s, x, status), x, {Input::s, s}, {Input::x, x}, r, status);
}

void computeSatValues_sx(double s, double x, SatValues& r, std::int32_t& status) {
    fillSat(sxPressure(s, x, status), x, {Input::s, s}, {Input::x, x}, r, status);
}

}  // namespace Vapora::flash
