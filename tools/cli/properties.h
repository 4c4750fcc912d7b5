// The properties the program names, reads as inputs and prints, and the state that holds them.
#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <optional>
#include <span>
#include <string_view>

#include "units.h"

namespace cli {

// ITEM(id, name, quantity, undefined in the dome, meaning). The first ten can be inputs.
#define CLI_PROPERTIES(ITEM)                                                                         \
    ITEM(p, "p", Pressure, false, "pressure")                                                       \
    ITEM(T, "T", Temperature, false, "temperature")                                                 \
    ITEM(x, "x", Dimensionless, false, "extended quality: below 0 liquid, above 1 vapour")          \
    ITEM(h, "h", SpecificEnergy, false, "specific enthalpy")                                        \
    ITEM(s, "s", SpecificEntropy, false, "specific entropy")                                        \
    ITEM(v, "v", SpecificVolume, false, "specific volume")                                          \
    ITEM(rho, "rho", Density, false, "density")                                                     \
    ITEM(u, "u", SpecificEnergy, false, "specific internal energy")                                 \
    ITEM(Ts, "Ts", Temperature, false, "saturation temperature at p")                               \
    ITEM(dTsh, "dTsh", TemperatureDifference, false, "superheat T - Ts")                            \
    ITEM(cp, "cp", SpecificEntropy, true, "isobaric specific heat")                                 \
    ITEM(cv, "cv", SpecificEntropy, true, "isochoric specific heat")                                \
    ITEM(cpcv, "cpcv", Dimensionless, true, "ratio of specific heats")                              \
    ITEM(c, "c", Speed, true, "speed of sound")                                                     \
    ITEM(mu, "mu", Viscosity, true, "dynamic viscosity")                                            \
    ITEM(lambda, "lambda", Conductivity, true, "thermal conductivity")                              \
    ITEM(Pr, "Pr", Dimensionless, true, "Prandtl number")                                           \
    ITEM(n_is, "n_is", Dimensionless, true, "isentropic exponent")                                  \
    ITEM(condition, "condition", Dimensionless, false, "how far the answer moves per relative change of an input") \
    ITEM(sigma, "sigma", SurfaceTension, false, "surface tension at p")                             \
    ITEM(rho_l, "rho_l", Density, false, "density of saturated liquid at p")                        \
    ITEM(rho_v, "rho_v", Density, false, "density of saturated vapour at p")                        \
    ITEM(v_l, "v_l", SpecificVolume, false, "specific volume of saturated liquid at p")             \
    ITEM(v_v, "v_v", SpecificVolume, false, "specific volume of saturated vapour at p")             \
    ITEM(h_l, "h_l", SpecificEnergy, false, "enthalpy of saturated liquid at p")                    \
    ITEM(h_v, "h_v", SpecificEnergy, false, "enthalpy of saturated vapour at p")                    \
    ITEM(s_l, "s_l", SpecificEntropy, false, "entropy of saturated liquid at p")                    \
    ITEM(s_v, "s_v", SpecificEntropy, false, "entropy of saturated vapour at p")                    \
    ITEM(cp_l, "cp_l", SpecificEntropy, false, "isobaric specific heat of saturated liquid at p")   \
    ITEM(cp_v, "cp_v", SpecificEntropy, false, "isobaric specific heat of saturated vapour at p")   \
    ITEM(mu_l, "mu_l", Viscosity, false, "viscosity of saturated liquid at p")                      \
    ITEM(mu_v, "mu_v", Viscosity, false, "viscosity of saturated vapour at p")                      \
    ITEM(lambda_l, "lambda_l", Conductivity, false, "conductivity of saturated liquid at p")        \
    ITEM(lambda_v, "lambda_v", Conductivity, false, "conductivity of saturated vapour at p")        \
    ITEM(c_l, "c_l", Speed, false, "speed of sound in saturated liquid at p")                       \
    ITEM(c_v, "c_v", Speed, false, "speed of sound in saturated vapour at p")

// Enumerators count from 0 in the order of CLI_PROPERTIES, and that number indexes both
// State::value and the table behind infoOf. A new ITEM therefore extends the enum, the count and
// the table together. Its place in the list matters too: it decides whether canBeInput accepts the
// property and where it stands when a state is printed with the default columns.
enum class Property : std::size_t {
#define CLI_PROPERTY_ENUM(id, name, quantity, dome, meaning) id,
    CLI_PROPERTIES(CLI_PROPERTY_ENUM)
#undef CLI_PROPERTY_ENUM
};

// Each ITEM contributes "+1", so the initialiser reads 0 +1 +1 and so on, which makes 36 for the
// present list. It is a compile-time constant because it sizes the array in State.
inline constexpr std::size_t propertyCount = 0
#define CLI_PROPERTY_COUNT(id, name, quantity, dome, meaning) +1
    CLI_PROPERTIES(CLI_PROPERTY_COUNT)
#undef CLI_PROPERTY_COUNT
    ;

// The table fills this struct by position from the ITEM arguments, so the fields must keep the
// order name, quantity, dome, meaning. The views refer to string literals, so a copy of the struct
// stays valid.
struct PropertyInfo {
    std::string_view name;
    // Selects which units apply. T and dTsh are both held in kelvin but differ here, because a
    // temperature in C or F needs an offset and a difference must not have one: a superheat of 10
    // K is 18 F.
    Quantity quantity;
    // Saturation values such as h_l and h_v are false here, since they belong to the separate
    // phases at p and keep their meaning inside the dome.
    bool undefinedInDome;  // the table cannot give it for a two-phase mixture
    std::string_view meaning;
};

// Plain array indexing without a range check, so property must be a real enumerator. The reference
// points into a static table and can be kept.
const PropertyInfo& infoOf(Property property);
// In enum order: element i describes static_cast<Property>(i).
std::span<const PropertyInfo> allProperties();

// A property by its name, in any letter case, or by one of the aliases q (x), d (rho) and Tsat (Ts).
std::optional<Property> propertyByName(std::string_view name);

// Depends on the inputs standing first in the list with dTsh as the last of them. Ts, number 8,
// and dTsh, number 9, pass, while cp, number 10, does not. A new input has to go before dTsh, and
// any other property after it.
inline bool canBeInput(Property property) { return property <= Property::dTsh; }

// One state: every property in SI, NaN where it is unknown or undefined.
struct State {
    std::array<double, propertyCount> value;
    // Starting from NaN makes a property that no solver filled print as undefined, where a zero
    // would look like a real value.
    State() { value.fill(std::numeric_limits<double>::quiet_NaN()); }
    double& operator[](Property property) { return value[static_cast<std::size_t>(property)]; }
    double operator[](Property property) const { return value[static_cast<std::size_t>(property)]; }
};

// Blanks the properties the table cannot give when the state is a two-phase mixture (0 < x < 1).
void blankUndefinedInDome(State& state);

}  // namespace cli
