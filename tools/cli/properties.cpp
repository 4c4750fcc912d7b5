/*
 * Holds the descriptions of the properties and finds them by enumerator or by name. The table
 * expands the same list as the enum, so an enumerator's number is its index in the table and the
 * two cannot drift apart.
 */
#include "properties.h"

#include <cctype>
#include <cmath>

namespace cli {
namespace {

using enum Quantity;

constexpr PropertyInfo properties[] = {
#define CLI_PROPERTY_INFO(id, name, quantity, dome, meaning) {name, quantity, dome, meaning},
    CLI_PROPERTIES(CLI_PROPERTY_INFO)
#undef CLI_PROPERTY_INFO
};

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The casts matter: tolower is undefined for a negative char.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

}  // namespace

const PropertyInfo& infoOf(Property property) { return properties[static_cast<std::size_t>(property)]; }

std::span<const PropertyInfo> allProperties() { return properties; }

// The first match wins and names come before aliases, so a new name or alias must differ from the
// others by more than letter case.
std::optional<Property> propertyByName(std::string_view name) {
    for (std::size_t i = 0; i < propertyCount; ++i) {
        if (sameIgnoringCase(properties[i].name, name)) return static_cast<Property>(i);
    }
    static constexpr struct { std::string_view alias; Property property; } aliases[] = {
        {"q", Property::x}, {"d", Property::rho}, {"Tsat", Property::Ts}};
    for (const auto& a : aliases) {
        if (sameIgnoringCase(a.alias, name)) return a.property;
    }
    return std::nullopt;
}

void blankUndefinedInDome(State& state) {
    const double x = state[Property::x];
    // Written as a negation so that a NaN quality also returns here. Saturated states at exactly 0
    // or 1 keep their values.
    if (!(x > 0.0 && x < 1.0)) return;
    for (std::size_t i = 0; i < propertyCount; ++i) {
        if (properties[i].undefinedInDome) state.value[i] = std::nan("");
    }
}

}  // namespace cli
