// The unit conversions' formulas, typed independently of the library with the literal factors,
// for the tests of the conversion object and of its exports.
#ifndef R1234ZE_TESTS_UNIT_FORMULAS_H
#define R1234ZE_TESTS_UNIT_FORMULAS_H

#include <cstddef>
#include <vector>

#include "ipm/unitInterface.h"

namespace unitFormulas {

using Units = ipm::unitInterface;

// Ties a conversion to a formula that checks it. The export tests compare with EXPECT_EQ, to the
// last bit, so a formula must round as the library does: regrouping factors, or merging 1000 *
// 0.00014503773772999993 into one constant, can change the last digit and fail a test.
struct ConversionOfA {
    // Also the symbol looked up in the built library when exported is set, so it must match the
    // export's spelling exactly.
    const char* name;
    // Needs an object to act on, as in (owned->*c.operation)(a); the flat export takes a pointer
    // to the value instead and uses the object in the library's slot.
    double (Units::*operation)(double) const;
    // A plain function pointer, so the lambdas in the table cannot capture anything. F_to_K of 32
    // gives (32 - 32) * 0.5555555555555556 + 273.15, exactly 273.15.
    double (*formula)(double);
    // Setting this makes the export tests require the symbol: their set-up fails when it is not
    // found. A row left false is dropped by exportedOnly and so is not reached by those tests at
    // all.
    bool exported;  // also a flat export of the library
};

// Operations of one argument; rows in interface order.
inline const ConversionOfA conversionsOfA[] = {
    {"F_to_K", &Units::F_to_K, [](double a) { return (a - 32) * 0.5555555555555556 + 273.15; }, true},
    {"K_to_F", &Units::K_to_F, [](double a) { return (a - 273.15) * 1.8 + 32; }, true},
    {"F_to_C", &Units::F_to_C, [](double a) { return (a - 32) * 0.5555555555555556; }, true},
    {"C_to_F", &Units::C_to_F, [](double a) { return a * 1.8 + 32; }, true},
    {"K_to_C", &Units::K_to_C, [](double a) { return a - 273.15; }, true},
    {"C_to_K", &Units::C_to_K, [](double a) { return a + 273.15; }, true},
    {"FK_to_R", &Units::FK_to_R, [](double a) { return a * 1.8; }, true},
    {"R_to_K", &Units::R_to_K, [](double a) { return a * 0.5555555555555556; }, false},
    {"FkPa_to_Pa", &Units::FkPa_to_Pa, [](double a) { return a * 1000; }, true},
    {"FPa_to_kPa", &Units::FPa_to_kPa, [](double a) { return a * 0.001; }, true},
    {"kgPerm3_to_lbmPerft3", &Units::kgPerm3_to_lbmPerft3,
     [](double a) { return a * 0.028316846592000004 / 0.45359237; }, false},
    {"lbmPerft3_to_kgPerm3", &Units::lbmPerft3_to_kgPerm3,
     [](double a) { return a * 0.45359237 / 0.028316846592000004; }, false},
    {"m3Perkg_to_ft3Perlbm", &Units::m3Perkg_to_ft3Perlbm,
     [](double a) { return a * 0.45359237 / 0.028316846592000004; }, false},
    {"ft3Perlbm_to_m3Perkg", &Units::ft3Perlbm_to_m3Perkg,
     [](double a) { return a * 0.028316846592000004 / 0.45359237; }, false},
    {"FuPas_to_Pas", &Units::FuPas_to_Pas, [](double a) { return a * 1e-6; }, true},
    {"kPa_to_psi", &Units::kPa_to_psi, [](double a) { return a * 1000 * 0.00014503773772999993; }, true},
    {"psi_to_kPa", &Units::psi_to_kPa, [](double a) { return a * 6894.75729317831 * 0.001; }, true},
    {"psi_to_Pa", &Units::psi_to_Pa, [](double a) { return a * 6894.75729317831; }, false},
    {"Pa_to_psi", &Units::Pa_to_psi, [](double a) { return a * 0.00014503773772999993; }, false},
    {"JPerkg_to_BtuPerlbm", &Units::JPerkg_to_BtuPerlbm, [](double a) { return a / 2326.0; }, false},
    {"BtuPerlbm_to_JPerkg", &Units::BtuPerlbm_to_JPerkg, [](double a) { return a * 2326.0; }, false},
    {"JPerkgK_to_BtuPerlbmR", &Units::JPerkgK_to_BtuPerlbmR, [](double a) { return a / 4186.799999999999; }, false},
    {"BtuPerlbmR_to_JPerkgK", &Units::BtuPerlbmR_to_JPerkgK, [](double a) { return a * 4186.799999999999; }, false},
    {"FWPermK_to_BtuPerhrftR", &Units::FWPermK_to_BtuPerhrftR, [](double a) { return a * 0.5777893165429981; }, true},
    {"FkgPerms_to_lbmPerfthr", &Units::FkgPerms_to_lbmPerfthr, [](double a) { return a * 2419.088310502225; }, true},
    {"NPerm_to_lbfPerft", &Units::NPerm_to_lbfPerft, [](double a) { return a / 14.593903138406128; }, true},
    {"FNPerm_to_dynPercm", &Units::FNPerm_to_dynPercm, [](double a) { return a * 1000; }, true},
    {"mPers_to_ftPers", &Units::mPers_to_ftPers, [](double a) { return a * 3.280839895013123; }, true},
};

// The same pairing for conversions that also need the molar mass. Mol_to_kg of 114.0416 with M =
// 114.0416 gives 1 / 0.001 = 1000. Most formulas divide by M, so a test must pass a nonzero one.
struct ConversionOfAM {
    const char* name;
    double (Units::*operation)(double, double) const;
    // The value comes first and the molar mass second, the order in which the member functions and
    // the exports take them too. Swapping them still compiles, as both are doubles.
    double (*formula)(double, double);
    bool exported;
};

// Operations of a value and a molar mass in g/mol.
inline const ConversionOfAM conversionsOfAM[] = {
    {"Mol_to_kg", &Units::Mol_to_kg, [](double a, double M) { return a / M / 0.001; }, true},
    {"Rho_Mol_to_kg", &Units::Rho_Mol_to_kg, [](double a, double M) { return a * M; }, true},
    {"JPerMol_to_BtuPerlbm", &Units::JPerMol_to_BtuPerlbm,
     [](double a, double M) { return a / M / 0.001 / 2326.0; }, true},
    {"Rho_Mol_to_Btu", &Units::Rho_Mol_to_Btu,
     [](double a, double M) { return a * M * 2.2046226218487757 * 0.028316846592000004; }, true},
    {"JPerMolK_to_BtuPerlbmK", &Units::JPerMolK_to_BtuPerlbmK,
     [](double a, double M) { return a / M / 0.001 / 4186.799999999999; }, true},
};

// The conversions that are also exports.
template <class Conversion, std::size_t N>
std::vector<Conversion> exportedOnly(const Conversion (&all)[N]) {
    // Starts empty and stays so if no row is marked. Rows are copied, which costs little because
    // they hold only pointers and a flag.
    std::vector<Conversion> exported;
    // The array's order is kept, so the export tests visit the conversions in interface order. All
    // five rows of conversionsOfAM pass, whereas conversionsOfA loses rows such as R_to_K and
    // psi_to_Pa.
    for (const Conversion& c : all)
        if (c.exported) exported.push_back(c);
    return exported;
}

}  // namespace unitFormulas

#endif
