// The unit conversions. Each is the product or quotient written beside it, evaluated left to
// right as written; reordering or pre-multiplying the factors changes the last bit of results
// that hosts compare against.
#include "units/Constant.h"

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

double Constant::F_to_K(double a) const { return (a - freezingFahrenheit) * fahrenheitDegree + zeroCelsius; }
double Constant::K_to_F(double a) const { return (a - zeroCelsius) * 1.8 + freezingFahrenheit; }
double Constant::F_to_C(double a) const { return (a - freezingFahrenheit) * fahrenheitDegree; }
double Constant::C_to_F(double a) const { return a * 1.8 + freezingFahrenheit; }
double Constant::K_to_C(double a) const { return a - zeroCelsius; }
double Constant::C_to_K(double a) const { return a + zeroCelsius; }
double Constant::FK_to_R(double a) const { return a * 1.8; }
double Constant::R_to_K(double a) const { return a * fahrenheitDegree; }
double Constant::FkPa_to_Pa(double a) const { return a * 1000; }
double Constant::FPa_to_kPa(double a) const { return a * 0.001; }

// M in g/mol: a quantity per mole is 1000/M times that quantity per kilogram.
double Constant::Mol_to_kg(double a, double M) const { return a / M / 0.001; }
// mol/L is kmol/m3, so M in g/mol is also kg/kmol.
double Constant::Rho_Mol_to_kg(double a, double M) const { return a * M; }

double Constant::kgPerm3_to_lbmPerft3(double a) const { return perCubicMetreToPerCubicFoot(a); }
double Constant::lbmPerft3_to_kgPerm3(double a) const { return perCubicFootToPerCubicMetre(a); }
double Constant::m3Perkg_to_ft3Perlbm(double a) const { return perCubicFootToPerCubicMetre(a); }
double Constant::ft3Perlbm_to_m3Perkg(double a) const { return perCubicMetreToPerCubicFoot(a); }
double Constant::FuPas_to_Pas(double a) const { return a * 1e-6; }

// The "via" conversions below call the inner operation virtually, never its formula.
double Constant::kPa_to_psi(double a) const { return FkPa_to_Pa(a) * psiPerPascal; }
double Constant::psi_to_kPa(double a) const { return FPa_to_kPa(a * pascalPerPsi); }
double Constant::psi_to_Pa(double a) const { return a * pascalPerPsi; }
double Constant::Pa_to_psi(double a) const { return a * psiPerPascal; }

double Constant::JPerMol_to_BtuPerlbm(double a, double M) const { return Mol_to_kg(a, M) / btuPerLbm; }
double Constant::JPerkg_to_BtuPerlbm(double a) const { return a / btuPerLbm; }
double Constant::BtuPerlbm_to_JPerkg(double a) const { return a * btuPerLbm; }
double Constant::Rho_Mol_to_Btu(double a, double M) const {
    return Rho_Mol_to_kg(a, M) * lbmPerKilogram * cubicFoot;
}
double Constant::JPerMolK_to_BtuPerlbmK(double a, double M) const { return Mol_to_kg(a, M) / btuPerLbmDegF; }
double Constant::JPerkgK_to_BtuPerlbmR(double a) const { return a / btuPerLbmDegF; }
double Constant::BtuPerlbmR_to_JPerkgK(double a) const { return a * btuPerLbmDegF; }

double Constant::FWPermK_to_BtuPerhrftR(double a) const { return a * btuPerHourFootDegFPerWattPerMetreKelvin; }
double Constant::FkgPerms_to_lbmPerfthr(double a) const { return a * lbmPerFootHourPerPascalSecond; }
double Constant::NPerm_to_lbfPerft(double a) const { return a / slug; }
double Constant::FNPerm_to_dynPercm(double a) const { return a * 1000; }
double Constant::mPers_to_ftPers(double a) const { return a * feetPerMetre; }

}  // namespace ipm
