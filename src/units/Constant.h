// Constant: the unit-conversion object, the one implementation of ipm::unitInterface.
//
// It holds no data; the factors are the process-wide constants of unitConstants.h. No argument
// is checked: a zero molar mass gives an infinity or NaN, passed on unchanged (computed with
// exceptions masked, like any conversion of a NaN, an infinity or a huge value).
//
// The class is deliberately not final. The conversions that the interface defines in terms of
// another one (kPa_to_psi, psi_to_kPa and the three molar conversions to inch-pound units) call
// that inner operation through the virtual table, so a derived class that changes the inner
// operation changes the outer one as well.
#ifndef IPM_CONSTANT_H
#define IPM_CONSTANT_H

#include "ipm/unitInterface.h"

namespace ipm {

class Constant : public unitInterface {
public:
    double F_to_K(double a) const override;
    double K_to_F(double a) const override;
    double F_to_C(double a) const override;
    double C_to_F(double a) const override;
    double K_to_C(double a) const override;
    double C_to_K(double a) const override;
    double FK_to_R(double a) const override;
    double R_to_K(double a) const override;
    double FkPa_to_Pa(double a) const override;
    double FPa_to_kPa(double a) const override;
    double Mol_to_kg(double a, double M) const override;
    double Rho_Mol_to_kg(double a, double M) const override;
    double kgPerm3_to_lbmPerft3(double a) const override;
    double lbmPerft3_to_kgPerm3(double a) const override;
    double m3Perkg_to_ft3Perlbm(double a) const override;
    double ft3Perlbm_to_m3Perkg(double a) const override;
    double FuPas_to_Pas(double a) const override;
    double kPa_to_psi(double a) const override;            // via FkPa_to_Pa
    double psi_to_kPa(double a) const override;            // via FPa_to_kPa
    double psi_to_Pa(double a) const override;
    double Pa_to_psi(double a) const override;
    double JPerMol_to_BtuPerlbm(double a, double M) const override;    // via Mol_to_kg
    double JPerkg_to_BtuPerlbm(double a) const override;
    double BtuPerlbm_to_JPerkg(double a) const override;
    double Rho_Mol_to_Btu(double a, double M) const override;          // via Rho_Mol_to_kg
    double JPerMolK_to_BtuPerlbmK(double a, double M) const override;  // via Mol_to_kg
    double JPerkgK_to_BtuPerlbmR(double a) const override;
    double BtuPerlbmR_to_JPerkgK(double a) const override;
    double FWPermK_to_BtuPerhrftR(double a) const override;
    double FkgPerms_to_lbmPerfthr(double a) const override;
    double NPerm_to_lbfPerft(double a) const override;
    double FNPerm_to_dynPercm(double a) const override;
    double mPers_to_ftPers(double a) const override;
};

}  // namespace ipm

#endif
