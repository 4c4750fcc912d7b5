// The unit-conversion interface of the R1234ze property library.
//
// Hosts holding an object from createUnit() call these operations by position in the virtual
// table, so their order is part of the binary interface: never reorder, insert or remove. The
// object is stateless; release it with deleteUnit(). M is a molar mass in g/mol. No argument is
// validated: a zero molar mass gives an infinity or NaN.
#ifndef IPM_UNIT_INTERFACE_H
#define IPM_UNIT_INTERFACE_H

namespace ipm {

class unitInterface {
public:
    virtual double F_to_K(double a) const = 0;                        // 0  degF to K
    virtual double K_to_F(double a) const = 0;                        // 1  K to degF
    virtual double F_to_C(double a) const = 0;                        // 2  degF to degC
    virtual double C_to_F(double a) const = 0;                        // 3  degC to degF
    virtual double K_to_C(double a) const = 0;                        // 4  K to degC
    virtual double C_to_K(double a) const = 0;                        // 5  degC to K
    virtual double FK_to_R(double a) const = 0;                       // 6  K (or a kelvin difference) to degR
    virtual double R_to_K(double a) const = 0;                        // 7  degR to K
    virtual double FkPa_to_Pa(double a) const = 0;                    // 8  kPa to Pa
    virtual double FPa_to_kPa(double a) const = 0;                    // 9  Pa to kPa
    virtual double Mol_to_kg(double a, double M) const = 0;           // 10 per mole to per kilogram
    virtual double Rho_Mol_to_kg(double a, double M) const = 0;       // 11 mol/L to kg/m3
    virtual double kgPerm3_to_lbmPerft3(double a) const = 0;          // 12 kg/m3 to lbm/ft3
    virtual double lbmPerft3_to_kgPerm3(double a) const = 0;          // 13 lbm/ft3 to kg/m3
    virtual double m3Perkg_to_ft3Perlbm(double a) const = 0;          // 14 m3/kg to ft3/lbm
    virtual double ft3Perlbm_to_m3Perkg(double a) const = 0;          // 15 ft3/lbm to m3/kg
    virtual double FuPas_to_Pas(double a) const = 0;                  // 16 uPa s to Pa s
    virtual double kPa_to_psi(double a) const = 0;                    // 17 kPa to psi
    virtual double psi_to_kPa(double a) const = 0;                    // 18 psi to kPa
    virtual double psi_to_Pa(double a) const = 0;                     // 19 psi to Pa
    virtual double Pa_to_psi(double a) const = 0;                     // 20 Pa to psi
    virtual double JPerMol_to_BtuPerlbm(double a, double M) const = 0;    // 21 J/mol to Btu/lbm
    virtual double JPerkg_to_BtuPerlbm(double a) const = 0;           // 22 J/kg to Btu/lbm
    virtual double BtuPerlbm_to_JPerkg(double a) const = 0;           // 23 Btu/lbm to J/kg
    virtual double Rho_Mol_to_Btu(double a, double M) const = 0;      // 24 mol/L to lbm/ft3
    virtual double JPerMolK_to_BtuPerlbmK(double a, double M) const = 0;  // 25 J/(mol K) to Btu/(lbm degF)
    virtual double JPerkgK_to_BtuPerlbmR(double a) const = 0;         // 26 J/(kg K) to Btu/(lbm degF)
    virtual double BtuPerlbmR_to_JPerkgK(double a) const = 0;         // 27 Btu/(lbm degF) to J/(kg K)
    virtual double FWPermK_to_BtuPerhrftR(double a) const = 0;        // 28 W/(m K) to Btu/(h ft degF)
    virtual double FkgPerms_to_lbmPerfthr(double a) const = 0;        // 29 Pa s to lbm/(ft h)
    virtual double NPerm_to_lbfPerft(double a) const = 0;             // 30 N/m to lbf/ft
    virtual double FNPerm_to_dynPercm(double a) const = 0;            // 31 N/m to dyn/cm
    virtual double mPers_to_ftPers(double a) const = 0;               // 32 m/s to ft/s
};

}  // namespace ipm

#endif
