// The texts of the error codes and the names of the properties, as the string form takes them.
#include <cctype>
#include <cstring>

#include "r1234ze/state.h"

namespace {

// Compares a name with a reference in upper case, ignoring the letter case of the name.
bool sameName(const char* name, const char* upper) {
    // The casts matter because toupper is undefined for negative char values, which bytes outside
    // ASCII can give.
    for (; *name != '\0' && *upper != '\0'; ++name, ++upper)
        if (std::toupper(static_cast<unsigned char>(*name)) != static_cast<unsigned char>(*upper)) return false;
    // Both must end together, so a mere prefix such as "RHO" does not match "RHO_LIQUID".
    return *name == '\0' && *upper == '\0';
}

struct Alias {
    const char* name;
    r1234ze_property property;
};

constexpr Alias aliases[] = {
    {"RHO", R1234ZE_PROP_RHO},          {"X", R1234ZE_PROP_X},
    {"LAMBDA", R1234ZE_PROP_LAMBDA},    {"PRANDTL", R1234ZE_PROP_PRANDTL},
    {"TSAT", R1234ZE_PROP_TS},          {"CP/CV", R1234ZE_PROP_CPCV},
    {"RHO_LIQUID", R1234ZE_PROP_RHO_LIQUID}, {"RHO_VAPOUR", R1234ZE_PROP_RHO_VAPOUR},
    {"LAMBDA_LIQUID", R1234ZE_PROP_LAMBDA_LIQUID}, {"LAMBDA_VAPOUR", R1234ZE_PROP_LAMBDA_VAPOUR},
};

// A name's position here serves as its r1234ze_property value in both directions, so the list's
// order must follow the enum's values.
constexpr const char* names[] = {
#define R1234ZE_PROPERTY_NAME(suffix, name, unit, meaning) name,
    R1234ZE_PROPERTIES(R1234ZE_PROPERTY_NAME)
#undef R1234ZE_PROPERTY_NAME
};
// Catches a missing or extra name, but not two names swapped.
static_assert(sizeof names / sizeof names[0] == R1234ZE_PROPERTY_COUNT);

// A name ending in "_VAPOR" respelt with "_VAPOUR" into mended; false for any other name.
bool americanVapour(const char* name, char* mended, std::size_t size) {
    const std::size_t n = std::strlen(name);
    // The length test comes first, since n - 6 would wrap for shorter names. The result needs n +
    // 2 bytes: one more letter and the terminator.
    if (n < 6 || n + 2 > size || !sameName(name + n - 6, "_VAPOR")) return false;
    std::memcpy(mended, name, n - 6);
    // Eight bytes include the terminator: "rho_vapor" (n = 9) keeps "rho" and becomes
    // "rho_VAPOUR", whose mixed case sameName ignores.
    std::memcpy(mended + n - 6, "_VAPOUR", 8);
    return true;
}

// Writes the property only on a match, so a failed first lookup leaves the caller's value
// untouched for the second.
bool lookUp(const char* name, r1234ze_property* property) {
    for (int k = 0; k < R1234ZE_PROPERTY_COUNT; ++k)
        if (sameName(name, names[k])) {
            *property = r1234ze_property(k);
            return true;
        }
    for (const Alias& a : aliases)
        if (sameName(name, a.name)) {
            *property = a.property;
            return true;
        }
    return false;
}

}  // namespace

extern "C" {

R1234ZE_EXPORT(const char*) r1234ze_errstr(int error) {
    switch (error) {
#define R1234ZE_ERROR_TEXT(name, value, text) \
    case value: return text;
        R1234ZE_ERRORS(R1234ZE_ERROR_TEXT)
#undef R1234ZE_ERROR_TEXT
    default: return "unknown error code";
    }
}

R1234ZE_EXPORT(int) r1234ze_property_by_name(const char* name, r1234ze_property* property) {
    if (name == nullptr || property == nullptr) return R1234ZE_ERROR_INVALID_ARGUMENT;
    if (lookUp(name, property)) return R1234ZE_SUCCESS;
    // Holds respelt names of up to 31 characters; longer ones are rejected as unknown.
    char mended[32];
    if (americanVapour(name, mended, sizeof mended) && lookUp(mended, property)) return R1234ZE_SUCCESS;
    return R1234ZE_ERROR_INVALID_ARGUMENT;
}

R1234ZE_EXPORT(const char*) r1234ze_property_name(int property) {
    return property >= 0 && property < R1234ZE_PROPERTY_COUNT ? names[property] : nullptr;
}

}
