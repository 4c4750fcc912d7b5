// Unit constants of the conversions, in double precision.
//
// The stored constants are the published conversion factors. The four derived ones are written
// as expressions of the constants above them, evaluated left to right in the order given; the
// compiler folds them with the same IEEE double rounding as run time would, so each holds exactly
// the value that evaluating the expression at load would give (noted beside it). Those last bits
// are visible to hosts, e.g. 1 Btu/(lbm degF) converts to 4186.799999999999 J/(kg K), not 4186.8.
#ifndef IPM_UNIT_CONSTANTS_H
#define IPM_UNIT_CONSTANTS_H

namespace ipm {

// One Fahrenheit (or Rankine) degree in Celsius degrees or kelvin: 5/9.
inline constexpr double fahrenheitDegree = 0.5555555555555556;
// One square foot in square metres.
inline constexpr double squareFoot = 0.09290304;
// One second in hours: 1/3600.
inline constexpr double hourFraction = 0.0002777777777777778;
// J/kg in one Btu/lbm.
inline constexpr double btuPerLbm = 2326.0;
// One slug in kilograms; also N/m in one lbf/ft.
inline constexpr double slug = 14.593903138406128;
inline constexpr double feetPerMetre = 3.280839895013123;
inline constexpr double lbmPerKilogram = 2.2046226218487757;
inline constexpr double psiPerPascal = 0.00014503773772999993;

// One cubic foot in cubic metres: 0.028316846592000004.
inline constexpr double cubicFoot = squareFoot * 0.3048;
// J/(kg K) in one Btu/(lbm degF), from the international-table Btu and the pound-mass:
// 4186.799999999999.
inline constexpr double btuPerLbmDegF = 1055.05585262 / (fahrenheitDegree * 0.45359237);
// Btu/(h ft degF) in one W/(m K): 0.5777893165429981.
inline constexpr double btuPerHourFootDegFPerWattPerMetreKelvin =
    fahrenheitDegree * 1097.28 / 1055.05585262;
// lbm/(ft h) in one Pa s: 2419.088310502225.
inline constexpr double lbmPerFootHourPerPascalSecond = lbmPerKilogram / (hourFraction * feetPerMetre);

}  // namespace ipm

#endif
