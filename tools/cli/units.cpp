/*
 * Converts between text with units and SI values. One table holds the factor and offset of each
 * symbol, and a second picks the symbol that each unit system prints. Reading splits the text into
 * number and symbol and matches the symbol loosely, while output looks its symbol up by exact
 * spelling. A symbol identifies a unit only together with its quantity, since "K", "C" and "F"
 * serve both temperatures and differences.
 */
#include "units.h"

#include <cctype>
#include <charconv>
#include <string>

namespace cli {
namespace {

constexpr double pound = 0.45359237;              // kg
constexpr double foot = 0.3048;                   // m
constexpr double btu = 1055.05585262;             // J (International Table)
constexpr double poundForce = pound * 9.80665;    // N
// Pound-force over a square inch of 0.0254 m a side: 4.44822 / 0.00064516 is about 6894.76 Pa.
constexpr double psi = poundForce / (0.0254 * 0.0254);
constexpr double rankine = 5.0 / 9.0;             // K per degree F or R

using enum Quantity;

// The last two numbers are factor and offset, with SI = value * factor + offset. For 32 F that is
// 17.778 + 255.372 = 273.15 K. Temperature differences repeat the symbols with offset 0, so a
// difference of 9 F is 5 K.
constexpr Unit units[] = {
    {"Pa", Pressure, 1.0, 0.0},
    {"kPa", Pressure, 1e3, 0.0},
    {"MPa", Pressure, 1e6, 0.0},
    {"bar", Pressure, 1e5, 0.0},
    {"psi", Pressure, psi, 0.0},
    {"psia", Pressure, psi, 0.0},

    {"K", Temperature, 1.0, 0.0},
    {"C", Temperature, 1.0, 273.15},
    {"degC", Temperature, 1.0, 273.15},
    {"F", Temperature, rankine, 273.15 - 32.0 * rankine},
    {"degF", Temperature, rankine, 273.15 - 32.0 * rankine},
    {"R", Temperature, rankine, 0.0},

    {"K", TemperatureDifference, 1.0, 0.0},
    {"C", TemperatureDifference, 1.0, 0.0},
    {"degC", TemperatureDifference, 1.0, 0.0},
    {"F", TemperatureDifference, rankine, 0.0},
    {"degF", TemperatureDifference, rankine, 0.0},
    {"R", TemperatureDifference, rankine, 0.0},

    {"J/kg", SpecificEnergy, 1.0, 0.0},
    {"kJ/kg", SpecificEnergy, 1e3, 0.0},
    {"Btu/lb", SpecificEnergy, btu / pound, 0.0},
    {"Btu/lbm", SpecificEnergy, btu / pound, 0.0},

    {"J/(kg K)", SpecificEntropy, 1.0, 0.0},
    {"J/kg/K", SpecificEntropy, 1.0, 0.0},
    {"kJ/(kg K)", SpecificEntropy, 1e3, 0.0},
    {"kJ/kg/K", SpecificEntropy, 1e3, 0.0},
    {"Btu/(lb R)", SpecificEntropy, btu / (pound * rankine), 0.0},
    {"Btu/(lb F)", SpecificEntropy, btu / (pound * rankine), 0.0},
    {"Btu/lb/R", SpecificEntropy, btu / (pound * rankine), 0.0},
    {"Btu/lb/F", SpecificEntropy, btu / (pound * rankine), 0.0},

    {"kg/m3", Density, 1.0, 0.0},
    {"kg/m^3", Density, 1.0, 0.0},
    {"lb/ft3", Density, pound / (foot * foot * foot), 0.0},

    {"m3/kg", SpecificVolume, 1.0, 0.0},
    {"m^3/kg", SpecificVolume, 1.0, 0.0},
    {"L/kg", SpecificVolume, 1e-3, 0.0},
    {"ft3/lb", SpecificVolume, foot * foot * foot / pound, 0.0},

    {"-", Dimensionless, 1.0, 0.0},

    {"Pa s", Viscosity, 1.0, 0.0},
    {"uPa s", Viscosity, 1e-6, 0.0},
    {"lb/(ft h)", Viscosity, pound / (foot * 3600.0), 0.0},

    {"W/(m K)", Conductivity, 1.0, 0.0},
    {"mW/(m K)", Conductivity, 1e-3, 0.0},
    {"Btu/(h ft F)", Conductivity, btu / (3600.0 * foot * rankine), 0.0},

    {"m/s", Speed, 1.0, 0.0},
    {"ft/s", Speed, foot, 0.0},

    {"N/m", SurfaceTension, 1.0, 0.0},
    {"mN/m", SurfaceTension, 1e-3, 0.0},
    {"lbf/ft", SurfaceTension, poundForce / foot, 0.0},
};

// The unit each system writes, by quantity: si, eng, ip.
constexpr struct { Quantity quantity; std::string_view symbol[3]; } outputSymbols[] = {
    {Pressure, {"Pa", "bar", "psi"}},
    {Temperature, {"K", "C", "F"}},
    {TemperatureDifference, {"K", "K", "F"}},
    {SpecificEnergy, {"J/kg", "kJ/kg", "Btu/lb"}},
    {SpecificEntropy, {"J/(kg K)", "kJ/(kg K)", "Btu/(lb R)"}},
    {Density, {"kg/m3", "kg/m3", "lb/ft3"}},
    {SpecificVolume, {"m3/kg", "m3/kg", "ft3/lb"}},
    {Dimensionless, {"-", "-", "-"}},
    {Viscosity, {"Pa s", "uPa s", "lb/(ft h)"}},
    {Conductivity, {"W/(m K)", "mW/(m K)", "Btu/(h ft F)"}},
    {Speed, {"m/s", "m/s", "ft/s"}},
    {SurfaceTension, {"N/m", "mN/m", "lbf/ft"}},
};

// Compares the spelling exactly, so a symbol in outputSymbols must be written just as in units.
// The result refers to the static table, and callers may keep its address.
const Unit& unitOf(Quantity quantity, std::string_view symbol) {
    for (const Unit& unit : units)
        if (unit.quantity == quantity && unit.symbol == symbol) return unit;
    return units[0];  // unreachable: every output symbol is in the table
}

// A symbol as compared: without spaces, '*', '(' and ')', in lower case, so that "J/(kg K)",
// "J/kgK" and "j/(kg*k)" are the same.
std::string normalised(std::string_view symbol) {
    std::string text;
    for (const char c : symbol) {
        // Slashes are kept, which is why "J/kg/K" has its own entry beside "J/(kg K)". Two
        // different units of one quantity must not become equal after this folding, or the earlier
        // one in the table would be taken for both.
        if (c == ' ' || c == '*' || c == '(' || c == ')') continue;
        text += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

}  // namespace

// Unlike property names, these are matched in lower case only.
std::optional<UnitSystem> unitSystemByName(std::string_view name) {
    if (name == "si") return UnitSystem::SI;
    if (name == "eng") return UnitSystem::Engineering;
    if (name == "ip") return UnitSystem::InchPound;
    return std::nullopt;
}

// The system's numeric value indexes symbol, so UnitSystem must number SI, Engineering and
// InchPound as 0, 1 and 2.
const Unit& outputUnit(Quantity quantity, UnitSystem system) {
    for (const auto& entry : outputSymbols)
        if (entry.quantity == quantity) return unitOf(quantity, entry.symbol[static_cast<int>(system)]);
    return units[0];  // unreachable: every quantity has its output units
}

// A symbol known only for another quantity is not found, so "bar" is refused for a temperature.
std::optional<Unit> unitBySymbol(std::string_view symbol, Quantity quantity) {
    const std::string wanted = normalised(symbol);
    for (const Unit& unit : units) {
        if (unit.quantity == quantity && normalised(unit.symbol) == wanted) return unit;
    }
    return std::nullopt;
}

std::optional<double> parseLeadingNumber(std::string_view text, std::size_t& used) {
    // from_chars does not accept a leading plus sign, so it is stepped over here.
    const std::size_t sign = !text.empty() && text.front() == '+' ? 1 : 0;
    double value = 0.0;
    const char* first = text.data() + sign;
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
    if (error != std::errc()) return std::nullopt;  // not a number, or beyond double range
    // Counted from the start of text, plus sign included: "+10bar" gives 3. On failure used is
    // left unchanged.
    used = static_cast<std::size_t>(end - text.data());
    return value;
}

// For "10 bar" as a pressure, the number ends after 2 characters, the spaces are dropped, and
// "bar" turns 10 into 1e6 Pa.
std::optional<double> parseQuantity(std::string_view text, Quantity quantity, const Unit* defaultUnit) {
    std::size_t used = 0;
    const std::optional<double> number = parseLeadingNumber(text, used);
    if (!number) return std::nullopt;
    std::string_view symbol = text.substr(used);
    while (!symbol.empty() && symbol.front() == ' ') symbol.remove_prefix(1);
    // A bare number takes the default unit, or counts as SI when there is none: "25" is 298.15 K
    // with C as the default and 25 K without.
    if (symbol.empty()) return defaultUnit != nullptr ? toSI(*number, *defaultUnit) : *number;
    const std::optional<Unit> unit = unitBySymbol(symbol, quantity);
    // An unknown unit rejects the whole text, because falling back to the default would give a
    // wrong value without warning.
    if (!unit) return std::nullopt;
    return toSI(*number, *unit);
}

}  // namespace cli
