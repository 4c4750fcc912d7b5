// Prints what the library answers at a few thousand fixed states, one call a line, every double
// in its shortest round-trip form: two builds give the same bytes exactly when their results are
// identical to the bit. The states are the pressures around every row boundary, a grid of (p, x)
// states solved back through all 59 flashes from each of their pairs and read through the modern
// interface at (p, h) and (p, x), and inputs outside the table, NaN and infinities included. The last line lists the legacy statuses seen.
//
// Usage: printRecords TABLE_FILE OUTPUT_FILE. The table file gives the stored row pressures; the
// output is written in binary mode, so Windows translates no line ends.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "r1234ze.h"
#include "r1234ze/state.h"
#include "rowBoundaryPressures.h"
#include "vapora/RefrigerantInterface.h"

namespace {

std::FILE* out = nullptr;
const Vapora::RefrigerantInterface* fluid = nullptr;
std::set<std::int32_t> statusesSeen;

void put(const std::string& text) { std::fwrite(text.data(), 1, text.size(), out); }

std::string number(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return {buffer, result.ptr};
}

void line(const char* call, std::initializer_list<double> inputs, const double* outputs, int count,
          const std::int32_t* status) {
    std::string text = call;
    for (const double v : inputs) text += ' ' + number(v);
    text += " ->";
    for (int i = 0; i < count; ++i) text += ' ' + number(outputs[i]);
    if (status != nullptr) {
        text += " status " + std::to_string(*status);
        statusesSeen.insert(*status);
    }
    put(text + '\n');
}

// A state with every quantity a flash may take as input.
enum Quantity { P, X, T, TS, H, RHO, V, S, DTSH, quantities };
using State = std::vector<double>;

// The Gen list has 14 doubles: p x T Ts h rho-or-v s Cp mu lambda CpCv n_is c dTglide; the short
// one 13: p x T-or-Ts h rho-or-v s Cp ... dTglide. The Sat outputs are 15 doubles.
constexpr int genLength = 14, shortGenLength = 13, satLength = 15;
constexpr int genPosition[quantities] = {0, 1, 2, 3, 4, 5, 5, 6, -1};
constexpr int shortGenPosition[quantities] = {0, 1, 2, 2, 3, 4, 4, 5, -1};

using GenFlash = decltype(&computeGenValues_pT);
using SuperheatGenFlash = decltype(&computeGenValues_pdTsh);
using ShortGenFlash = decltype(&computeGenValues_pdTsh2);
using SatFlash = decltype(&computeSatValues_pT);

#define GEN(r) &r[0], &r[1], &r[2], &r[3], &r[4], &r[5], &r[6], &r[7], &r[8], &r[9], &r[10], &r[11], &r[12], &r[13]
#define SHORT(r) &r[0], &r[1], &r[2], &r[3], &r[4], &r[5], &r[6], &r[7], &r[8], &r[9], &r[10], &r[11], &r[12]
#define SAT(r) &r[0], &r[1], &r[2], &r[3], &r[4], &r[5], &r[6], &r[7], &r[8], &r[9], &r[10], &r[11], &r[12], &r[13], &r[14]

struct PairFlash {
    const char* name;
    GenFlash gen;
    SatFlash sat;
    Quantity a, b;
};
#define PAIR(xy, a, b) {#xy, computeGenValues_##xy, computeSatValues_##xy, a, b}
const PairFlash pairFlashes[] = {
    PAIR(pT, P, T),   PAIR(ph, P, H),   PAIR(pv, P, V),    PAIR(ps, P, S),    PAIR(Tx, T, X),
    PAIR(Tsx, TS, X), PAIR(hx, H, X),   PAIR(vx, V, X),    PAIR(sx, S, X),    PAIR(TTs, T, TS),
    PAIR(Th, T, H),   PAIR(Ts, T, S),   PAIR(Tv, T, V),    PAIR(Tsh, TS, H),  PAIR(Tsv, TS, V),
    PAIR(Tss, TS, S), PAIR(hs, H, S),   PAIR(vs, V, S),    PAIR(hv, H, V),
};

struct SuperheatFlash {
    const char* name;
    SuperheatGenFlash gen;
    ShortGenFlash shortGen;
    SatFlash sat;
    Quantity other;
};
#define SUPERHEAT(xy, a) {#xy, computeGenValues_##xy, computeGenValues_##xy##2, computeSatValues_##xy, a}
const SuperheatFlash superheatFlashes[] = {
    SUPERHEAT(pdTsh, P), SUPERHEAT(TdTsh, T), SUPERHEAT(TsdTsh, TS), SUPERHEAT(hdTsh, H),
    SUPERHEAT(sdTsh, S), SUPERHEAT(vdTsh, V), SUPERHEAT(dTshx, X),
};

void printFlashes(const State& q) {
    for (const PairFlash& f : pairFlashes) {
        double r[genLength] = {};
        r[genPosition[f.a]] = q[f.a];
        r[genPosition[f.b]] = q[f.b];
        std::int32_t status = -1;
        f.gen(GEN(r), &status);
        line((std::string("Gen_") + f.name).c_str(), {q[f.a], q[f.b]}, r, genLength, &status);
        double sat[satLength] = {};
        status = -1;
        f.sat(&q[f.a], &q[f.b], SAT(sat), &status);
        line((std::string("Sat_") + f.name).c_str(), {q[f.a], q[f.b]}, sat, satLength, &status);
    }
    for (const SuperheatFlash& f : superheatFlashes) {
        double r[genLength] = {};
        r[genPosition[f.other]] = q[f.other];
        std::int32_t status = -1;
        f.gen(GEN(r), &q[DTSH], &status);
        line((std::string("Gen_") + f.name).c_str(), {q[f.other], q[DTSH]}, r, genLength, &status);
        double s[shortGenLength] = {};
        s[shortGenPosition[f.other]] = q[f.other];
        status = -1;
        f.shortGen(SHORT(s), &q[DTSH], &status);
        line((std::string("Gen2_") + f.name).c_str(), {q[f.other], q[DTSH]}, s, shortGenLength, &status);
        double sat[satLength] = {};
        status = -1;
        // (dTsh, x) takes the superheat first, the others take it second.
        if (f.other == X)
            f.sat(&q[DTSH], &q[X], SAT(sat), &status);
        else
            f.sat(&q[f.other], &q[DTSH], SAT(sat), &status);
        line((std::string("Sat_") + f.name).c_str(), {q[f.other], q[DTSH]}, sat, satLength, &status);
    }
}

using RecordExport = decltype(&computeGenValues_px);  // also the slopes' exports
constexpr int recordLength = 12;                      // T Ts h rho s Cp mu lambda CpCv n_is c dTglide

std::vector<double> printRecord(const char* name, RecordExport record, double p, double x) {
    std::vector<double> r(recordLength);
    std::int32_t status = -1;
    record(&p, &x, &r[0], &r[1], &r[2], &r[3], &r[4], &r[5], &r[6], &r[7], &r[8], &r[9], &r[10], &r[11], &status);
    line(name, {p, x}, r.data(), recordLength, &status);
    return r;
}

// The records at (p, x), their slopes, and the single properties that solve for x or for p.
State printPointRecords(double p, double x) {
    const std::vector<double> r = printRecord("Gen_px", computeGenValues_px, p, x);
    printRecord("GenDx_px", computeGenDxValues_px, p, x);
    printRecord("GenDp_px", computeGenDpValues_px, p, x);
    double sat[satLength] = {};
    std::int32_t status = -1;
    computeSatValues_px(&p, &x, SAT(sat), &status);
    line("Sat_px", {p, x}, sat, satLength, &status);
    // The fluid object's unchecked slopes (status 1), through its operations as a C++ host calls them.
    Vapora::GenBasicDxValues basic = {};
    status = -1;
    fluid->computeGenBasicDxValues_px(p, x, &basic, &status);
    const double unchecked[] = {basic.T, basic.Ts, basic.rho, basic.Cp, basic.mu, basic.lambda};
    line("GenBasicDx_px", {p, x}, unchecked, 6, &status);

    const State state = {p, x, r[0], r[1], r[2], r[3], 1.0 / r[3], r[4], r[0] - r[1]};
    const double* const h = &state[H];
    const double* const temperature = &state[T];
    const double singles[] = {x_ph(&p, h),           T_ph(&p, h),           h_pT(&p, temperature),
                              h_ps(&p, &state[S]),   p_Tx(temperature, &x), p_Tsx(temperature, &x)};
    line("x_ph_T_ph_h_pT_h_ps_p_Tx_p_Tsx", {p, x}, singles, 6, nullptr);
    return state;
}

// The modern interface's state from (p, h) and (p, x), in the legacy exports' bilinear reading;
// the error code goes first among the values. The rest of that interface is left out: its last
// bit follows the platform's libm, and MinGW's and glibc's log differ at 87695.7285804828 Pa.
// The cubic reading takes its weights in p from log p, and the solves of the other pairs step
// ln p and return p = exp(ln p), (p, T) included.
void printStates(const State& q) {
    struct Pair {
        const char* name;
        r1234ze_property a, b;
        Quantity qa, qb;
    };
    const Pair pairs[] = {{"state_ph", R1234ZE_PROP_P, R1234ZE_PROP_H, P, H},
                          {"state_px", R1234ZE_PROP_P, R1234ZE_PROP_X, P, X}};
    const auto phase = [](const r1234ze_phase_values& f) {
        return std::vector<double>{f.rho, f.v, f.h, f.s, f.u, f.cp, f.mu, f.lambda, f.c};
    };
    for (const Pair& pair : pairs) {
        r1234ze_state s;
        const int error = r1234ze_flash(pair.a, q[pair.qa], pair.b, q[pair.qb], R1234ZE_BILINEAR, &s);
        std::vector<double> values = {double(error), s.p,  s.T,  s.x,     double(s.phase), s.h,    s.s,
                                      s.v,           s.rho, s.u, s.cp,    s.cv,            s.cpcv, s.c,
                                      s.mu,          s.lambda, s.prandtl, s.Ts, s.dTsh, s.sigma, s.condition};
        for (const auto& f : {s.liquid, s.vapour})
            for (const double v : phase(f)) values.push_back(v);
        line(pair.name, {q[pair.qa], q[pair.qb]}, values.data(), int(values.size()), nullptr);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: printRecords TABLE_FILE OUTPUT_FILE\n", stderr);
        return 2;
    }
    const crossPlatform::RowBoundaries boundaries = crossPlatform::rowBoundaryPressures(argv[1]);
    if (boundaries.stored.empty()) {
        std::fprintf(stderr, "cannot read the row pressures from %s\n", argv[1]);
        return 1;
    }
    out = std::fopen(argv[2], "wb");
    if (out == nullptr) {
        std::perror(argv[2]);
        return 1;
    }
    fluid = InitialDll();
    if (fluid == nullptr) return 1;

    // Around every row boundary. A platform's log decides the row near the formula's pressure: a
    // pressure ulp there moves log p by a sixteenth of its own ulp, so 16 ulp on either side
    // cover every pressure whose logarithm may round across the row. The stored pressures decide
    // the row exactly: an ulp on either side.
    const auto printAround = [](double boundary, int ulps) {
        double p = boundary;
        for (int i = 0; i < ulps; ++i) p = std::nextafter(p, 0.0);
        for (int i = -ulps; i <= ulps; ++i, p = std::nextafter(p, 1e300)) printRecord("Gen_px", computeGenValues_px, p, 0.5);
    };
    for (const double p : boundaries.formula) printAround(p, 16);
    for (const double p : boundaries.stored) printAround(p, 1);

    // A grid of states across and beyond the table, each solved back from every pair.
    const double pressures[] = {5000.0, 20000.0, 35000.0, 87695.728580482799, 150000.0, 400000.0,
                                1000000.0, 2000000.0, 3000000.0, 3310000.0, 3500000.0, 5000000.0};
    const double qualities[] = {-7.0, -5.26, -4.0, -3.26, -1.0, -0.1, 0.0, 0.37, 1.0, 1.3, 2.0, 2.22, 3.0};
    for (const double p : pressures)
        for (const double x : qualities) {
            const State state = printPointRecords(p, x);
            printFlashes(state);
            printStates(state);
        }

    // Inputs no state has: every quantity the same special value.
    const double inf = std::numeric_limits<double>::infinity();
    for (const double v : {std::numeric_limits<double>::quiet_NaN(), inf, -inf, 0.0, -1.0, 1e300, 777777777.0}) {
        printFlashes(State(quantities, v));
        printStates(State(quantities, v));
    }

    std::string seen = "statuses";
    for (const std::int32_t s : statusesSeen) seen += ' ' + std::to_string(s);
    put(seen + '\n');
    ReleaseDll();
    return std::fclose(out) == 0 ? 0 : 1;
}
