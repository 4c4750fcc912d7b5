// The unit conversions. Each is the product or quotient written beside it, evaluated left to
// right as written; reordering or pre-multiplying the factors changes the last bit of results
// that hosts compare against.
#include "units/Constant.h"

#include "guard/floatingPointGuard.h"
#include "units/unitConstants.h"

namespace ipm {

namespace {

constexpr double zeroCelsius = 273.15;     // K
constexpr double freezingFahrenheit = 32;  // degF at 0 degC
constexpr double pascalPerPsi = 6894.75729317831;
constexpr double kilogramPerLbm = 0.45359237;

// kg/m3 to lbm/ft3 and ft3/lbm to m3/kg are the same product, as are their inverses.
double perCubicMetreToPerCubicFoot(double a) { return a * cubicFoot / kilogramPerLbm; }
double perCubicFootToPerCubicMetre(double a) { return a * kilogramPerLbm / cubicFoot; }

}  // namespace

// Each conversion runs under the floating-point guard: an argument beyond the ordinary range
// (NaN, an infinity, a huge value) is converted with exceptions masked, and so is a quotient by
// a zero or tiny molar mass.
#define VAPORA_CONVERSION(op, formula)       \
    double Constant::op(double a) const {    \
        Vapora::guard::Scope scope(a);       \
        return scope.result(formula);        \
    }
#define VAPORA_MOLAR_CONVERSION(op, formula)                                                  \
    double Constant::op(double a, double M) const {                                           \
        Vapora::guard::Scope scope(Vapora::guard::When{Vapora::guard::ordinaryQuotient(a, M)}, a, M); \
        return scope.result(formula);                                                         \
    }

VAPORA_CONVERSION(F_to_K, (a - freezingFahrenheit) * fahrenheitDegree + zeroCelsius)
VAPORA_CONVERSION(K_to_F, (a - zeroCelsius) * 1.8 + freezingFahrenheit)
VAPORA_CONVERSION(F_to_C, (a - freezingFahrenheit) * fahrenheitDegree)
VAPORA_CONVERSION(C_to_F, a * 1.8 + freezingFahrenheit)
VAPORA_CONVERSION(K_to_C, a - zeroCelsius)
VAPORA_CONVERSION(C_to_K, a + zeroCelsius)
VAPORA_CONVERSION(FK_to_R, a * 1.8)
VAPORA_CONVERSION(R_to_K, a * fahrenheitDegree)
VAPORA_CONVERSION(FkPa_to_Pa, a * 1000)
VAPORA_CONVERSION(FPa_to_kPa, a * 0.001)

// M in g/mol: a quantity per mole is 1000/M times that quantity per kilogram.
VAPORA_MOLAR_CONVERSION(Mol_to_kg, a / M / 0.001)
// mol/L is kmol/m3, so M in g/mol is also kg/kmol.
VAPORA_MOLAR_CONVERSION(Rho_Mol_to_kg, a * M)

VAPORA_CONVERSION(kgPerm3_to_lbmPerft3, perCubicMetreToPerCubicFoot(a))
VAPORA_CONVERSION(lbmPerft3_to_kgPerm3, perCubicFootToPerCubicMetre(a))
VAPORA_CONVERSION(m3Perkg_to_ft3Perlbm, perCubicFootToPerCubicMetre(a))
VAPORA_CONVERSION(ft3Perlbm_to_m3Perkg, perCubicMetreToPerCubicFoot(a))
VAPORA_CONVERSION(FuPas_to_Pas, a * 1e-6)

// The "via" conversions below call the inner operation virtually, never its formula.
VAPORA_CONVERSION(kPa_to_psi, FkPa_to_Pa(a) * psiPerPascal)
VAPORA_CONVERSION(psi_to_kPa, FPa_to_kPa(a * pascalPerPsi))
VAPORA_CONVERSION(psi_to_Pa, a * pascalPerPsi)
VAPORA_CONVERSION(Pa_to_psi, a * psiPerPascal)

VAPORA_MOLAR_CONVERSION(JPerMol_to_BtuPerlbm, Mol_to_kg(a, M) / btuPerLbm)
VAPORA_CONVERSION(JPerkg_to_BtuPerlbm, a / btuPerLbm)
VAPORA_CONVERSION(BtuPerlbm_to_JPerkg, a * btuPerLbm)
VAPORA_MOLAR_CONVERSION(Rho_Mol_to_Btu, Rho_Mol_to_kg(a, M) * lbmPerKilogram * cubicFoot)
VAPORA_MOLAR_CONVERSION(JPerMolK_to_BtuPerlbmK, Mol_to_kg(a, M) / btuPerLbmDegF)
VAPORA_CONVERSION(JPerkgK_to_BtuPerlbmR, a / btuPerLbmDegF)
VAPORA_CONVERSION(BtuPerlbmR_to_JPerkgK, a * btuPerLbmDegF)

VAPORA_CONVERSION(FWPermK_to_BtuPerhrftR, a * btuPerHourFootDegFPerWattPerMetreKelvin)
VAPORA_CONVERSION(FkgPerms_to_lbmPerfthr, a * lbmPerFootHourPerPascalSecond)
VAPORA_CONVERSION(NPerm_to_lbfPerft, a / slug)
VAPORA_CONVERSION(FNPerm_to_dynPercm, a * 1000)
VAPORA_CONVERSION(mPers_to_ftPers, a * feetPerMetre)

#undef VAPORA_MOLAR_CONVERSION
#undef VAPORA_CONVERSION

}  // namespace ipm
