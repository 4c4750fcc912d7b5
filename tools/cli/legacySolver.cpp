/*
 * Calls the C functions of r1234ze.h, which differ by input pair, through one common signature and
 * turns their raw lists into an Outcome. Macros expand the lists of pairs into gen_ and sat_
 * wrappers and into a table of LegacyPair entries, which legacyPairByName searches. solveLegacy
 * runs both wrappers of an entry, copies their lists into a State, and accepts it only if it
 * carries no marker, has a status of a state inside the table and reproduces the inputs. The order
 * of these checks decides which reason is reported.
 */
#include "legacySolver.h"

#include <cmath>
#include <cstdint>

#include "r1234ze.h"

namespace cli {
namespace {

// Gen list positions 1 to 14: p, x, T, Ts, h, rho (v in the pairs with v), s, Cp, mu, lambda,
// CpCv, n_is, c, dTglide.
enum Position { atP = 1, atX, atT, atTs, atH, atRho, atS, atCp, atMu, atLambda, atCpCv, atNis, atC };

// Holds inputs and outputs alike: a wrapper stores the inputs in their slots and the C function
// receives pointers to the slots. Index 0 is unused, so that an index equals its list position.
struct GenList {
    double value[15] = {};  // 1-based
    std::int32_t status = 0;
    double* at(int position) { return &value[position]; }
};

// Sat list positions 3 to 17: rhosl, rhosv, hsl, hsv, ssl, ssv, Cpsl, Cpsv, musl, musv,
// lambdasl, lambdasv, sigma, csl, csv.
struct SatList {
    // Indices 0 to 2 are unused, so that an index equals its list position here too.
    double value[18] = {};
    std::int32_t status = 0;
};

using GenCall = void (*)(double a, double b, GenList&);
using SatCall = void (*)(double a, double b, SatList&);

// The 14 slots as separate pointer arguments. They must stay in list order: all have the same
// type, so a swap would compile without complaint.
#define CLI_GEN_ARGUMENTS(list)                                                                       \
    list.at(1), list.at(2), list.at(3), list.at(4), list.at(5), list.at(6), list.at(7), list.at(8),    \
        list.at(9), list.at(10), list.at(11), list.at(12), list.at(13), list.at(14)
// Covers the 15 outputs only; the two inputs are passed ahead of them.
#define CLI_SAT_OUTPUTS(list)                                                                          \
    &list.value[3], &list.value[4], &list.value[5], &list.value[6], &list.value[7], &list.value[8],    \
        &list.value[9], &list.value[10], &list.value[11], &list.value[12], &list.value[13],           \
        &list.value[14], &list.value[15], &list.value[16], &list.value[17]

// Pair, the program's properties of its two inputs, their Gen list positions.
#define CLI_PAIRS(X_)                                                                                  \
    X_(pT, p, T, atP, atT) X_(ph, p, h, atP, atH) X_(pv, p, v, atP, atRho) X_(ps, p, s, atP, atS)                     \
    X_(Tx, T, x, atT, atX) X_(Tsx, Ts, x, atTs, atX) X_(hx, h, x, atH, atX) X_(vx, v, x, atRho, atX)                  \
    X_(sx, s, x, atS, atX) X_(TTs, T, Ts, atT, atTs) X_(Th, T, h, atT, atH) X_(Ts, T, s, atT, atS)                    \
    X_(Tv, T, v, atT, atRho) X_(Tsh, Ts, h, atTs, atH) X_(Tsv, Ts, v, atTs, atRho) X_(Tss, Ts, s, atTs, atS)          \
    X_(hs, h, s, atH, atS) X_(vs, v, s, atRho, atS) X_(hv, h, v, atH, atRho)
// Pairs with the superheat, which the exports take after the Gen list.
#define CLI_SUPERHEAT_PAIRS(X_)                                                                        \
    X_(pdTsh, p, atP) X_(TdTsh, T, atT) X_(TsdTsh, Ts, atTs) X_(hdTsh, h, atH) X_(sdTsh, s, atS) X_(vdTsh, v, atRho)

// For pT, gen_pT stores first in slot 1 and second in slot 3 and then passes all 14 slots, while
// sat_pT passes the addresses of its own two parameters. The properties a and b are not used here;
// they serve the table of pairs.
#define CLI_DEFINE_PAIR(xy, a, b, positionA, positionB)                                                \
    void gen_##xy(double first, double second, GenList& list) {                                        \
        *list.at(positionA) = first;                                                                   \
        *list.at(positionB) = second;                                                                  \
        computeGenValues_##xy(CLI_GEN_ARGUMENTS(list), &list.status);                                  \
    }                                                                                                  \
    void sat_##xy(double first, double second, SatList& list) {                                        \
        computeSatValues_##xy(&first, &second, CLI_SAT_OUTPUTS(list), &list.status);                   \
    }
// The superheat has no slot in the Gen list, so only the first input is stored and dTsh is passed
// by its own pointer after the list. In the Sat call it is an ordinary second input.
#define CLI_DEFINE_SUPERHEAT_PAIR(xy, a, positionA)                                                    \
    void gen_##xy(double first, double dTsh, GenList& list) {                                          \
        *list.at(positionA) = first;                                                                   \
        computeGenValues_##xy(CLI_GEN_ARGUMENTS(list), &dTsh, &list.status);                           \
    }                                                                                                  \
    void sat_##xy(double first, double dTsh, SatList& list) {                                          \
        computeSatValues_##xy(&first, &dTsh, CLI_SAT_OUTPUTS(list), &list.status);                     \
    }
// px and dTshx do not fit these two patterns and are written out below.
CLI_PAIRS(CLI_DEFINE_PAIR)
CLI_SUPERHEAT_PAIRS(CLI_DEFINE_SUPERHEAT_PAIR)

void gen_px(double p, double x, GenList& list) {
    // The call takes p and x from the parameters instead of the slots, so both are stored by hand:
    // fillFromGen and the marker check in solveLegacy read positions 1 and 2.
    list.value[atP] = p;
    list.value[atX] = x;
    computeGenValues_px(&p, &x, list.at(3), list.at(4), list.at(5), list.at(6), list.at(7), list.at(8), list.at(9),
                        list.at(10), list.at(11), list.at(12), list.at(13), list.at(14), &list.status);
}
void sat_px(double p, double x, SatList& list) { computeSatValues_px(&p, &x, CLI_SAT_OUTPUTS(list), &list.status); }

void gen_dTshx(double dTsh, double x, GenList& list) {
    *list.at(atX) = x;
    // The superheat comes first in this pair, but is still passed after the list, as in the other
    // superheat pairs.
    computeGenValues_dTshx(CLI_GEN_ARGUMENTS(list), &dTsh, &list.status);
}
void sat_dTshx(double dTsh, double x, SatList& list) { computeSatValues_dTshx(&dTsh, &x, CLI_SAT_OUTPUTS(list), &list.status); }

}  // namespace

// One entry of the table of pairs. first and second give the meaning and order of the two numbers,
// and the function pointers hide how the C functions differ in their arguments.
struct LegacyPair {
    const char* name;
    Property first;
    Property second;
    GenCall gen;
    SatCall sat;
};

namespace {

using enum Property;

// Built from the same lists as the wrappers, so a pair added there gets its entry too. A name
// alone can mislead: "Ts" is T with s, but "Tsx" is Ts with x, so take the inputs from the entry
// and not from the letters.
const LegacyPair pairs[] = {
    {"px", p, x, gen_px, sat_px},
#define CLI_PAIR_ENTRY(xy, a, b, positionA, positionB) {#xy, a, b, gen_##xy, sat_##xy},
    CLI_PAIRS(CLI_PAIR_ENTRY)
#define CLI_SUPERHEAT_ENTRY(xy, a, positionA) {#xy, a, dTsh, gen_##xy, sat_##xy},
    CLI_SUPERHEAT_PAIRS(CLI_SUPERHEAT_ENTRY)
    {"dTshx", dTsh, x, gen_dTshx, sat_dTshx},
};

// In these pairs slot 6 carries v instead of rho, both as the input and when the list is read
// back.
bool volumeAtSix(const LegacyPair& pair) { return pair.first == v || pair.second == v; }

// Exact comparison works because the markers are whole numbers that a double holds without
// rounding. Null means that value is no marker.
const char* markerMeaning(double value) {
    if (value == R1234ZE_NO_SOLUTION) return "the solver wrote the marker 777777777: no candidate pressure reproduces the inputs";
    if (value == R1234ZE_UNDETERMINED_P) return "the solver wrote the marker 999999999: the inputs do not determine a single pressure";
    if (value == R1234ZE_SIGN_MISMATCH) return "the solver wrote the marker 88888888: superheat and quality have opposite signs";
    return nullptr;
}

// The cases are generated from the header's list of codes, so a code added there brings its text
// along; two equal codes would not compile.
const char* statusMeaning(std::int32_t status) {
    switch (status) {
#define CLI_STATUS_CASE(name, value, meaning) \
    case value: return meaning;
        R1234ZE_STATUS_CODES(CLI_STATUS_CASE)
#undef CLI_STATUS_CASE
    }
    return "unknown status";
}

// Statuses of a state inside the table; 401 to 403 flag a special case of a proper answer.
bool isStateInTable(std::int32_t status) {
    return status == R1234ZE_OK || status == R1234ZE_TWO_PHASE || status == R1234ZE_LIQUID_SIDE_CASE ||
           status == R1234ZE_SATURATION_CASE || status == R1234ZE_VAPOUR_SIDE_CASE;
}

// How closely a solved state must reproduce an input: relative to the larger of the value and
// the property's scale. The flashes hold their success codes to tighter limits; this guards the
// program against a record that carries a success code and a state of other inputs.
bool reproduces(Property property, double given, double solved) {
    // Sets a floor under the tolerance so that inputs near zero can still match. An h of 400000
    // may differ by 4, and an h of 0 by 1e-5 * 1e5 = 1. For x between 0 and 1, the default scale
    // makes the limit 1e-5.
    double scale = 1.0;
    switch (property) {
    case h: scale = 1e5; break;
    case s: scale = 1e3; break;
    case T: case Ts: scale = 100.0; break;
    case dTsh: scale = 10.0; break;
    default: break;
    }
    // A NaN in solved makes this comparison false, so such a state counts as not reproduced.
    return std::fabs(solved - given) <= 1e-5 * std::fmax(std::fabs(given), scale);
}

void fillFromGen(const GenList& gen, bool volume, State& state) {
    state[p] = gen.value[atP];
    state[x] = gen.value[atX];
    state[T] = gen.value[atT];
    state[Ts] = gen.value[atTs];
    state[h] = gen.value[atH];
    // The slot holds one of the two and the other is its reciprocal: 0.05 in a pair with v gives v
    // = 0.05 and rho = 20.
    state[rho] = volume ? 1.0 / gen.value[atRho] : gen.value[atRho];
    state[v] = volume ? gen.value[atRho] : 1.0 / gen.value[atRho];
    state[s] = gen.value[atS];
    state[cp] = gen.value[atCp];
    state[mu] = gen.value[atMu];
    state[lambda] = gen.value[atLambda];
    state[cpcv] = gen.value[atCpCv];
    state[n_is] = gen.value[atNis];
    state[c] = gen.value[atC];
    // This value and the next three are derived, as the Gen list does not hold them, and they need
    // the assignments above. With h = 400000, p = 1e6 and v = 0.02, u is 380000.
    state[u] = state[h] - state[p] * state[v];
    state[cv] = state[cp] / state[cpcv];
    // Also what solveLegacy compares a given superheat with, so it must be set for the superheat
    // pairs to pass.
    state[dTsh] = state[T] - state[Ts];
    state[Pr] = state[cp] * state[mu] / state[lambda];
}

void fillFromSat(const SatList& sat, State& state) {
    // Must match positions 3 to 17 of the Sat list one for one: order[2] is h_l and takes
    // value[5].
    const Property order[] = {rho_l, rho_v, h_l, h_v, s_l, s_v, cp_l, cp_v, mu_l, mu_v, lambda_l, lambda_v, sigma, c_l, c_v};
    for (int i = 0; i < 15; ++i) state[order[i]] = sat.value[3 + i];
    state[v_l] = 1.0 / state[rho_l];
    state[v_v] = 1.0 / state[rho_v];
}

}  // namespace

// Matches the whole name, case included. The result points into the static table, so it stays
// valid for the whole run; it is null for an unknown name, which the caller must test before using
// it.
const LegacyPair* legacyPairByName(std::string_view name) {
    for (const LegacyPair& pair : pairs)
        if (name == pair.name) return &pair;
    return nullptr;
}

std::vector<std::string_view> legacyPairNames() {
    std::vector<std::string_view> names;
    for (const LegacyPair& pair : pairs) names.emplace_back(pair.name);
    return names;
}
Property firstInputOf(const LegacyPair& pair) { return pair.first; }
Property secondInputOf(const LegacyPair& pair) { return pair.second; }

Outcome solveLegacy(const LegacyPair& pair, double first, double second) {
    Outcome outcome;
    // Refused before the C functions are called, so this outcome has a reason but no values from
    // the solver.
    if (std::isnan(first) || std::isnan(second)) {
        outcome.reason = "an input is not a number";
        return outcome;
    }
    GenList gen;
    pair.gen(first, second, gen);
    const bool volume = volumeAtSix(pair);
    // State, status and text are filled in before they are judged, so a refused outcome still
    // carries what the solver returned.
    fillFromGen(gen, volume, outcome.state);
    outcome.status = gen.status;
    outcome.statusText = statusMeaning(gen.status);
    SatList sat;
    // The saturation values have a status of their own. A failure here leaves a note and does not
    // reject the state.
    pair.sat(first, second, sat);
    if (sat.status == R1234ZE_OK) {
        fillFromSat(sat, outcome.state);
    } else {
        outcome.note = "no saturation values: the pressure lies outside the saturation range";
    }

    // Checked ahead of the status, so a marker's meaning is reported even when the status is an
    // error as well.
    for (const double coordinate : {gen.value[atP], gen.value[atX]}) {
        if (const char* meaning = markerMeaning(coordinate)) {
            outcome.reason = meaning;
            return outcome;
        }
    }
    if (!isStateInTable(gen.status)) {
        outcome.reason = outcome.statusText;
        return outcome;
    }
    const State& solved = outcome.state;
    // Compares with the State and not the raw list, because some inputs exist only there: for
    // pdTsh the second input is checked against T - Ts.
    if (!reproduces(pair.first, first, solved[pair.first]) || !reproduces(pair.second, second, solved[pair.second])) {
        outcome.reason = "the solver's state does not reproduce the inputs";
        return outcome;
    }
    outcome.solved = true;
    // For a special case, the status text replaces the note about saturation values if both apply.
    if (gen.status != R1234ZE_OK && gen.status != R1234ZE_TWO_PHASE) outcome.note = outcome.statusText;
    // Runs only on an accepted state, and after reproduces has read the values it compares.
    blankUndefinedInDome(outcome.state);
    return outcome;
}

}  // namespace cli
