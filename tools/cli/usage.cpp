/*
 * Writes the command-line program's usage, help, version and info texts to a stream the caller
 * chooses. Option and unit descriptions are fixed strings, while the pair names, property list,
 * constants and library texts are fetched from other modules at print time. The functions keep no
 * state between calls, return nothing and do not report a failed write, so they can be called in
 * any order. The full help starts with the short summary, so a change to the summary shows in
 * both.
 */
#include "usage.h"

#include <string>

#include "legacySolver.h"
#include "properties.h"
#include "r1234ze.h"

namespace cli {

void printUsageSummary(std::FILE* out) {
    std::fputs("usage: r1234ze [options] NAME=VALUE NAME=VALUE   the state at two inputs, e.g. p=10bar T=60C\n"
               "       r1234ze [options] PAIR A B                the state at a pair of the legacy exports\n"
               "       r1234ze [options] sat T=LOW..HIGH:STEP    a saturation table, also p=LOW..HIGH:STEP\n"
               "       r1234ze [options] --batch NAME,NAME [FILE]  one state per CSV line of FILE or stdin\n"
               "       r1234ze info | help | --help | --version\n",
               out);
}

// Goes out in four stages: summary, fixed option text, the two generated lists, then exit codes
// and examples. A new pair or property appears by itself, but a new option, unit or input name has
// to be typed into the fixed text.
void printHelp(std::FILE* out) {
    printUsageSummary(out);
    std::fputs(
        "\ninputs: p T x h s v rho u Ts dTsh, in any letter case (q for x, d for rho, Tsat for Ts)\n"
        "  a bare number is SI; a unit may follow the number:\n"
        "  p Pa kPa MPa bar psi; T, Ts K C F; dTsh K C F (as differences); h, u J/kg kJ/kg Btu/lb;\n"
        "  s J/(kg K) kJ/(kg K) (also kJ/kgK) Btu/(lb R); rho kg/m3 lb/ft3; v m3/kg ft3/lb; x -\n"
        "\noptions:\n"
        "  --units si|eng|ip        output units: si (Pa, K, J/kg), eng (bar, C, kJ/kg), ip (psi, F, Btu/lb)\n"
        "  -o LIST                  the properties to print, separated by commas, or all\n"
        "  --format table|csv|json  aligned table, CSV with a header line, or one JSON object per state\n"
        "  --show-record            print what the library wrote even where there is no proper answer\n"
        "  --interpolation cubic|bilinear  how named inputs read the table (default cubic; the\n"
        "                           legacy pairs read it bilinearly)\n"
        "  --batch NAME,NAME        read pairs of values from CSV, one state a line; NAME[UNIT], as in\n"
        "                           p[bar],T[C], gives the unit of bare numbers in that column\n"
        "  --threads N              threads that solve a batch (default: one per core)\n"
        "  a bare step in a sat range takes the unit of the bounds: p=1bar..30bar:1 steps by 1 bar\n"
        "\npairs of the legacy exports (PAIR A B, the inputs in this order):\n ",
        out);
    // The text above ends in a newline and one space, so the cursor already stands at column 1.
    // That ending and this start value have to change together.
    int column = 1;
    for (const std::string_view name : legacyPairNames()) {
        // The extra 1 is the space printed before each name. At column 90 a 5-letter name gives 96
        // and stays on the line; a 6-letter one gives 97 and moves to the next. Names are never
        // split.
        if (column + 1 + static_cast<int>(name.size()) > 96) {
            std::fputs("\n ", out);
            column = 1;
        }
        // A string_view need not end in a null character, so the length goes along as the
        // precision, which printf requires to be an int.
        std::fprintf(out, " %.*s", static_cast<int>(name.size()), name.data());
        column += 1 + static_cast<int>(name.size());
    }
    std::fputs("\n\nproperties (-o):\n", out);
    for (const PropertyInfo& property : allProperties()) {
        // Names are padded to 9 characters; a longer one is printed whole and pushes its meaning
        // to the right.
        std::fprintf(out, "  %-9.*s %.*s%s\n", static_cast<int>(property.name.size()), property.name.data(),
                     static_cast<int>(property.meaning.size()), property.meaning.data(),
                     property.undefinedInDome ? " (- inside the two-phase dome)" : "");
    }
    // The exit codes are only described here, so this wording must follow the code that returns
    // them. The doubled backslashes make the printf example show \n literally instead of breaking
    // the line.
    std::fputs(
        "\nexit codes: 0 every state solved; 1 a state has no proper answer, lies outside the table or\n"
        "  has an input that is not a number; 2 the command line is not understood\n"
        "\nexamples:\n"
        "  r1234ze p=10bar T=60C\n"
        "  r1234ze T=0C x=1 --units eng\n"
        "  r1234ze h=250kJ/kg s=0.9kJ/kgK -o T,p,x --units eng\n"
        "  r1234ze Ts 300 1000\n"
        "  r1234ze sat T=-20C..60C:5 --units eng\n"
        "  r1234ze sat p=1bar..30bar:1bar --format csv -o p,T,h_l,h_v\n"
        "  r1234ze p=2bar x=0.3 --format json -o all\n"
        "  printf '10bar,60C\\n5bar,20C\\n' | r1234ze --batch p,T --units eng\n"
        "  r1234ze pT 1e9 300                         # outside the table (exit 1)\n",
        out);
}

void printVersion(std::FILE* out) {
    // No length is passed with the buffer, so it must hold the whole text and its terminating
    // null.
    char version[11];
    getVersionInfo(version);
    std::fprintf(out, "r1234ze %s (library and table %s)\n", R1234ZE_PROGRAM_VERSION, version);
}

void printInfo(std::FILE* out) {
    char name[8], version[11], unit[3], fluidFile[14];
    // getVersion fills seven texts in one call, so all seven need room although only numbers 0, 4
    // and 5 are printed.
    char texts[7][200];
    char components[100];
    getName(name);
    getVersionInfo(version);
    getUnitInfo(unit);
    getFldFileInfo(fluidFile);
    getVersion(texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6]);
    getRefComposition(components);
    std::fprintf(out, "fluid %s, library and table version %s, units %s\n", name, version, unit);
    std::fprintf(out, "reference-program text %s, fluid file %s, built by %s (%s)\n", texts[0], fluidFile, texts[4], texts[5]);
    std::fprintf(out, "components: %d (%s)\n", getRefComNum(), components);
    // Each row holds a function pointer, not a value, so the number is read when the row is
    // printed. A new row needs a function that takes nothing and returns double.
    static const struct { const char* name; double (*value)(void); const char* unit; } constants[] = {
        {"pc", pc, "Pa"}, {"Tc", Tc, "K"}, {"MolarMass", MolarMass, "kg/mol"}, {"pcPseudo", pcPseudo, "Pa"},
        {"pchlPseudo", pchlPseudo, "J/kg"}, {"pchvPseudo", pchvPseudo, "J/kg"}, {"pbegin", pbegin, "Pa"},
        {"pend", pend, "Pa"}, {"qbegin", qbegin, "-"}, {"qend", qend, "-"}, {"qinc", qinc, "-"},
        {"Tlow", Tlow, "K"}, {"Thigh", Thigh, "K"}, {"Tbeg", Tbeg, "K"}, {"Tend", Tend, "K"},
        {"Tinc", Tinc, "K"}, {"deltap", deltap, "Pa"}, {"xilMax", xilMax, "-"},
        {"FPercentPseudo", FPercentPseudo, "-"}};
    // Fifteen significant digits keep a decimal constant as it was written: 0.1 prints as 0.1,
    // where 17 digits would give 0.10000000000000001.
    for (const auto& c : constants) std::fprintf(out, "  %-15s %18.15g %s\n", c.name, c.value(), c.unit);
}

}  // namespace cli
