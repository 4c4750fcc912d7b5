// Units the program reads and writes: every value is held in SI and converted at the edges.
#pragma once

#include <cmath>
#include <optional>
#include <string_view>

namespace cli {

enum class Quantity {
    Pressure,
    Temperature,
    TemperatureDifference,
    SpecificEnergy,
    SpecificEntropy,
    Density,
    SpecificVolume,
    Dimensionless,
    Viscosity,
    Conductivity,
    Speed,
    SurfaceTension,
};

// The output unit systems: si (Pa, K, J/kg), eng (bar, C, kJ/kg), ip (psi, F, Btu/lb).
enum class UnitSystem { SI, Engineering, InchPound };

struct Unit {
    std::string_view symbol;
    Quantity quantity;
    double scale;   // SI value = value * scale + offset
    double offset;
};

std::optional<UnitSystem> unitSystemByName(std::string_view name);

// The unit written for a quantity in a unit system.
const Unit& outputUnit(Quantity quantity, UnitSystem system);

// The unit of a quantity that a symbol names ("bar", "kJ/kgK", "J/(kg K)", ...), ignoring spaces
// and letter case; nothing when the symbol names no unit of that quantity.
std::optional<Unit> unitBySymbol(std::string_view symbol, Quantity quantity);

inline double toSI(double value, const Unit& unit) { return value * unit.scale + unit.offset; }
// Taking an offset off cancels digits (0 C is 273.15 K): a difference within the SI value's own
// rounding is 0, not 5.7e-14.
inline double fromSI(double value, const Unit& unit) {
    const double shifted = value - unit.offset;
    const bool cancelled = std::isfinite(value) && std::fabs(shifted) <= 1e-12 * std::fabs(value);
    return (cancelled ? 0.0 : shifted) / unit.scale;
}

// A value as written on the command line: a number, then optionally a unit ("10bar", "-20 C",
// "250kJ/kg"). A bare number is SI unless defaultUnit is given. Nothing when the text is not a
// number or the unit is not one of the quantity.
std::optional<double> parseQuantity(std::string_view text, Quantity quantity, const Unit* defaultUnit = nullptr);

// The number at the start of text (leading '+' allowed), and how many characters it took.
std::optional<double> parseLeadingNumber(std::string_view text, std::size_t& used);

}  // namespace cli
