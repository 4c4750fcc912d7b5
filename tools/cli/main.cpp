// r1234ze: properties of R1234ze(E) states from the embedded table, through the library's exports.
//
//   r1234ze PAIR A B    the state at a pair of inputs (px, pT, ph, Ts, hs, ...), SI units
//   r1234ze info        identification texts, fluid constants and table limits
//   r1234ze --help
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "r1234ze.h"

namespace {

// Gen list positions 1 to 14 (p, x, T, Ts, h, rho or v, s, Cp, mu, lambda, CpCv, n_is, c, dTglide).
enum Position { P = 1, X, T, TS, H, RHO, S };

struct GenList {
    double value[15] = {};  // 1-based
    std::int32_t status = 0;
    double* at(int position) { return &value[position]; }
};

struct SatList {
    double value[18] = {};  // 3 to 17: rhosl ... csv
    std::int32_t status = 0;
};

using GenCall = void (*)(double a, double b, GenList&);
using SatCall = void (*)(double a, double b, SatList&);

#define CLI_GEN_ARGUMENTS(list)                                                                       \
    list.at(1), list.at(2), list.at(3), list.at(4), list.at(5), list.at(6), list.at(7), list.at(8),    \
        list.at(9), list.at(10), list.at(11), list.at(12), list.at(13), list.at(14)
#define CLI_SAT_OUTPUTS(list)                                                                          \
    &list.value[3], &list.value[4], &list.value[5], &list.value[6], &list.value[7], &list.value[8],    \
        &list.value[9], &list.value[10], &list.value[11], &list.value[12], &list.value[13],           \
        &list.value[14], &list.value[15], &list.value[16], &list.value[17]

// Pair, Gen list positions of its two inputs, whether position 6 holds v.
#define CLI_PAIRS(X_)                                                                                  \
    X_(pT, P, T, false) X_(ph, P, H, false) X_(pv, P, RHO, true) X_(ps, P, S, false)                  \
    X_(Tx, T, X, false) X_(Tsx, TS, X, false) X_(hx, H, X, false) X_(vx, RHO, X, true)                \
    X_(sx, S, X, false) X_(TTs, T, TS, false) X_(Th, T, H, false) X_(Ts, T, S, false)                 \
    X_(Tv, T, RHO, true) X_(Tsh, TS, H, false) X_(Tsv, TS, RHO, true) X_(Tss, TS, S, false)           \
    X_(hs, H, S, false) X_(vs, RHO, S, true) X_(hv, H, RHO, true)
// Pairs with the superheat: the position of the other input (0: the superheat comes first).
#define CLI_SUPERHEAT_PAIRS(X_)                                                                        \
    X_(pdTsh, P, false) X_(TdTsh, T, false) X_(TsdTsh, TS, false) X_(hdTsh, H, false)                 \
    X_(sdTsh, S, false) X_(vdTsh, RHO, true)

struct Pair {
    const char* name;
    const char* first;
    const char* second;
    GenCall gen;
    SatCall sat;
    bool volumeAtSix;
};

#define CLI_DEFINE_PAIR(xy, a, b, volume)                                                              \
    void gen_##xy(double first, double second, GenList& list) {                                        \
        *list.at(a) = first;                                                                           \
        *list.at(b) = second;                                                                          \
        computeGenValues_##xy(CLI_GEN_ARGUMENTS(list), &list.status);                                  \
    }                                                                                                  \
    void sat_##xy(double first, double second, SatList& list) {                                        \
        computeSatValues_##xy(&first, &second, CLI_SAT_OUTPUTS(list), &list.status);                   \
    }
#define CLI_DEFINE_SUPERHEAT_PAIR(xy, a, volume)                                                       \
    void gen_##xy(double first, double dTsh, GenList& list) {                                          \
        *list.at(a) = first;                                                                           \
        computeGenValues_##xy(CLI_GEN_ARGUMENTS(list), &dTsh, &list.status);                           \
    }                                                                                                  \
    void sat_##xy(double first, double dTsh, SatList& list) {                                          \
        computeSatValues_##xy(&first, &dTsh, CLI_SAT_OUTPUTS(list), &list.status);                     \
    }
CLI_PAIRS(CLI_DEFINE_PAIR)
CLI_SUPERHEAT_PAIRS(CLI_DEFINE_SUPERHEAT_PAIR)

void gen_px(double p, double x, GenList& list) {
    list.value[1] = p;
    list.value[2] = x;
    computeGenValues_px(&p, &x, list.at(3), list.at(4), list.at(5), list.at(6), list.at(7), list.at(8), list.at(9),
                        list.at(10), list.at(11), list.at(12), list.at(13), list.at(14), &list.status);
}
void sat_px(double p, double x, SatList& list) { computeSatValues_px(&p, &x, CLI_SAT_OUTPUTS(list), &list.status); }

void gen_dTshx(double dTsh, double x, GenList& list) {
    *list.at(X) = x;
    computeGenValues_dTshx(CLI_GEN_ARGUMENTS(list), &dTsh, &list.status);
}
void sat_dTshx(double dTsh, double x, SatList& list) { computeSatValues_dTshx(&dTsh, &x, CLI_SAT_OUTPUTS(list), &list.status); }

const char* inputOf(int position) {
    switch (position) {
    case P: return "p";
    case X: return "x";
    case T: return "T";
    case TS: return "Ts";
    case H: return "h";
    case RHO: return "v";
    case S: return "s";
    }
    return "?";
}

const Pair pairs[] = {
    {"px", "p", "x", gen_px, sat_px, false},
#define CLI_PAIR_ENTRY(xy, a, b, volume) {#xy, inputOf(a), inputOf(b), gen_##xy, sat_##xy, volume},
    CLI_PAIRS(CLI_PAIR_ENTRY)
#define CLI_SUPERHEAT_ENTRY(xy, a, volume) {#xy, inputOf(a), "dTsh", gen_##xy, sat_##xy, volume},
    CLI_SUPERHEAT_PAIRS(CLI_SUPERHEAT_ENTRY)
    {"dTshx", "dTsh", "x", gen_dTshx, sat_dTshx, false},
};

const char* unitOf(const char* input) {
    static const struct { const char* name; const char* unit; } units[] = {
        {"p", "Pa"}, {"x", "-"}, {"T", "K"}, {"Ts", "K"}, {"h", "J/kg"}, {"v", "m3/kg"}, {"s", "J/(kg K)"}, {"dTsh", "K"}};
    for (const auto& u : units)
        if (std::strcmp(u.name, input) == 0) return u.unit;
    return "";
}

const char* statusMeaning(std::int32_t status) {
    switch (status) {
#define CLI_STATUS_CASE(name, value, meaning) \
    case value: return meaning;
        R1234ZE_STATUS_CODES(CLI_STATUS_CASE)
    }
    return "unknown status";
}

const char* markerMeaning(double value) {
    if (value == R1234ZE_NO_SOLUTION) return "no candidate pressure reproduces the inputs";
    if (value == R1234ZE_UNDETERMINED_P) return "the inputs do not determine a single pressure";
    if (value == R1234ZE_SIGN_MISMATCH) return "superheat and quality have opposite signs";
    return nullptr;
}

void printStatus(const char* record, std::int32_t status) {
    std::printf("  %-9s %16d   %s\n", "status", status, statusMeaning(status));
    if (status != R1234ZE_OK && status != R1234ZE_TWO_PHASE)
        std::printf("  note: the %s record carries status %d; read it with that in mind\n", record, status);
}

int printState(const Pair& pair, double a, double b) {
    GenList gen;
    SatList sat;
    pair.gen(a, b, gen);
    pair.sat(a, b, sat);
    std::printf("State at %s = %.10g %s, %s = %.10g %s\n", pair.first, a, unitOf(pair.first), pair.second, b,
                unitOf(pair.second));
    for (const int position : {1, 2}) {
        if (const char* meaning = markerMeaning(gen.value[position])) {
            std::printf("  no proper answer: %s is the marker %.0f (%s); the record below is not a state\n",
                        position == 1 ? "p" : "x", gen.value[position], meaning);
        }
    }
    const double rho = pair.volumeAtSix ? 1.0 / gen.value[6] : gen.value[6];
    static const char* const names[] = {"", "p", "x", "T", "Ts", "h", "rho", "s", "Cp", "mu", "lambda", "CpCv", "n_is", "c", "dTglide"};
    static const char* const units[] = {"", "Pa", "-", "K", "K", "J/kg", "kg/m3", "J/(kg K)", "J/(kg K)", "Pa s", "W/(m K)", "-", "-", "m/s", "K"};
    std::printf("General record\n");
    for (int i = 1; i <= 14; ++i) {
        std::printf("  %-9s %16.9g %s\n", names[i], i == 6 ? rho : gen.value[i], units[i]);
        if (i == 6) std::printf("  %-9s %16.9g %s\n", "v", 1.0 / rho, "m3/kg");
    }
    printStatus("general", gen.status);
    static const char* const satNames[] = {"rhosl", "rhosv", "hsl", "hsv", "ssl", "ssv", "Cpsl", "Cpsv", "musl", "musv", "lambdasl", "lambdasv", "sigma", "csl", "csv"};
    static const char* const satUnits[] = {"kg/m3", "kg/m3", "J/kg", "J/kg", "J/(kg K)", "J/(kg K)", "J/(kg K)", "J/(kg K)", "Pa s", "Pa s", "W/(m K)", "W/(m K)", "N/m", "m/s", "m/s"};
    std::printf("Saturated phases\n");
    for (int i = 0; i < 15; ++i) std::printf("  %-9s %16.9g %s\n", satNames[i], sat.value[3 + i], satUnits[i]);
    printStatus("saturation", sat.status);
    return 0;
}

int printInfo() {
    char name[8], version[11], unit[3], fluidFile[14];
    char texts[7][200];
    char components[100];
    getName(name);
    getVersionInfo(version);
    getUnitInfo(unit);
    getFldFileInfo(fluidFile);
    getVersion(texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6]);
    getRefComposition(components);
    std::printf("fluid %s, library and table version %s, units %s\n", name, version, unit);
    std::printf("reference-program text %s, fluid file %s, built by %s (%s)\n", texts[0], fluidFile, texts[4], texts[5]);
    std::printf("components: %d (%s)\n", getRefComNum(), components);
    static const struct { const char* name; double (*value)(void); const char* unit; } constants[] = {
        {"pc", pc, "Pa"}, {"Tc", Tc, "K"}, {"MolarMass", MolarMass, "kg/mol"}, {"pcPseudo", pcPseudo, "Pa"},
        {"pchlPseudo", pchlPseudo, "J/kg"}, {"pchvPseudo", pchvPseudo, "J/kg"}, {"pbegin", pbegin, "Pa"},
        {"pend", pend, "Pa"}, {"qbegin", qbegin, "-"}, {"qend", qend, "-"}, {"qinc", qinc, "-"},
        {"Tlow", Tlow, "K"}, {"Thigh", Thigh, "K"}, {"Tbeg", Tbeg, "K"}, {"Tend", Tend, "K"},
        {"Tinc", Tinc, "K"}, {"deltap", deltap, "Pa"}, {"xilMax", xilMax, "-"},
        {"FPercentPseudo", FPercentPseudo, "-"}};
    for (const auto& c : constants) std::printf("  %-15s %18.15g %s\n", c.name, c.value(), c.unit);
    return 0;
}

int usage(FILE* out, int code) {
    std::fprintf(out,
                 "usage: r1234ze PAIR A B   properties of R1234ze(E) at the inputs A and B (SI units)\n"
                 "       r1234ze info       identification, fluid constants and table limits\n"
                 "       r1234ze --help\n"
                 "pairs:");
    for (const Pair& pair : pairs) std::fprintf(out, " %s", pair.name);
    std::fprintf(out,
                 "\n  p Pa, x extended quality, T and Ts K, h J/kg, v m3/kg, s J/(kg K), dTsh superheat T - Ts K\n"
                 "example: r1234ze Ts 300 1200     (T = 300 K, s = 1200 J/(kg K))\n");
    return code;
}

bool parseNumber(const char* text, double& value) {
    char* end = nullptr;
    value = std::strtod(text, &end);
    return end != text && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) return usage(stdout, 0);
    if (InitialDll() == nullptr) {
        std::fprintf(stderr, "r1234ze: cannot create the fluid object\n");
        return 1;
    }
    int code = 2;
    if (argc == 2 && std::strcmp(argv[1], "info") == 0) {
        code = printInfo();
    } else if (argc == 4) {
        double a = 0.0, b = 0.0;
        const Pair* chosen = nullptr;
        for (const Pair& pair : pairs)
            if (std::strcmp(pair.name, argv[1]) == 0) chosen = &pair;
        if (chosen == nullptr) {
            std::fprintf(stderr, "r1234ze: unknown pair '%s'\n", argv[1]);
            code = usage(stderr, 2);
        } else if (!parseNumber(argv[2], a) || !parseNumber(argv[3], b)) {
            std::fprintf(stderr, "r1234ze: '%s' and '%s' must be numbers\n", argv[2], argv[3]);
            code = usage(stderr, 2);
        } else {
            code = printState(*chosen, a, b);
        }
    } else {
        code = usage(stderr, 2);
    }
    ReleaseDll();
    return code;
}
