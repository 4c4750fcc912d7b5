// The fluid interface of the R1234ze property library.
//
// A host that holds an object from createRefrigerant() calls these operations directly. Hosts
// built against this header dispatch by position in the virtual table, so the order of the 240
// operations below is part of the library's binary interface: never reorder, insert or remove.
// The class has no data and no virtual destructor; release an object with destroyRefrigerant().
//
// Arguments are SI doubles by value: p Pa, x extended quality (below 0 subcooled, 0 to 1
// two-phase, above 1 superheated), T and Ts K, h J/kg, s J/(kg K), v m3/kg, dTsh superheat
// T - Ts in K. Point operations never report a status; outside the table they extrapolate
// linearly. Records and flashes write every member and a status (see r1234ze_status.h); the
// one exception is ConcentrationValues, of which only members 1 and 21 (this fluid's one
// component) are written, and which has no status.
//
// Solvers of two non-grid inputs (flash_TTs, flash_Th, ...) write their result through one
// PressureQuality output: p first, then x.
#ifndef VAPORA_REFRIGERANT_INTERFACE_H
#define VAPORA_REFRIGERANT_INTERFACE_H

#include <cstdint>

#include "records.h"

namespace Vapora {

class RefrigerantInterface {
public:
    // 0-15: properties at (p, x)
    virtual double T_px(double p, double x) const = 0;
    virtual double Ts_px(double p, double x) const = 0;
    virtual double dTsh_px(double p, double x) const = 0;
    virtual double h_px(double p, double x) const = 0;
    virtual double rho_px(double p, double x) const = 0;
    virtual double s_px(double p, double x) const = 0;
    virtual double Cp_px(double p, double x) const = 0;
    virtual double lambda_px(double p, double x) const = 0;
    virtual double mu_px(double p, double x) const = 0;
    virtual double nu_px(double p, double x) const = 0;
    virtual double Pr_px(double p, double x) const = 0;
    virtual double CpCv_px(double p, double x) const = 0;
    virtual double n_is_px(double p, double x) const = 0;
    virtual double c_px(double p, double x) const = 0;
    virtual double dTglide_p(double p) const = 0;
    virtual double v_px(double p, double x) const = 0;

    // 16-39: slopes in x at constant p (Dx) and in p at constant x (Dp)
    virtual double TDx_px(double p, double x) const = 0;
    virtual double TDp_px(double p, double x) const = 0;
    virtual double TsDx_px(double p, double x) const = 0;
    virtual double TsDp_px(double p, double x) const = 0;
    virtual double CpDx_px(double p, double x) const = 0;
    virtual double CpDp_px(double p, double x) const = 0;
    virtual double rhoDx_px(double p, double x) const = 0;
    virtual double rhoDp_px(double p, double x) const = 0;
    virtual double hDx_px(double p, double x) const = 0;
    virtual double hDp_px(double p, double x) const = 0;
    virtual double sDx_px(double p, double x) const = 0;
    virtual double sDp_px(double p, double x) const = 0;
    virtual double muDx_px(double p, double x) const = 0;
    virtual double muDp_px(double p, double x) const = 0;
    virtual double lambdaDx_px(double p, double x) const = 0;
    virtual double lambdaDp_px(double p, double x) const = 0;
    virtual double CpCvDx_px(double p, double x) const = 0;
    virtual double CpCvDp_px(double p, double x) const = 0;
    virtual double cDx_px(double p, double x) const = 0;
    virtual double cDp_px(double p, double x) const = 0;
    virtual double n_isDx_px(double p, double x) const = 0;
    virtual double n_isDp_px(double p, double x) const = 0;
    virtual double dTglideDx_px(double p, double x) const = 0;
    virtual double dTglideDp_px(double p, double x) const = 0;

    // 40-69: slopes of the saturation properties (the last pair has the p-slope first)
    virtual double sigmaDx_px(double p, double x) const = 0;
    virtual double sigmaDp_px(double p, double x) const = 0;
    virtual double rhoslDx_px(double p, double x) const = 0;
    virtual double rhoslDp_px(double p, double x) const = 0;
    virtual double rhosvDx_px(double p, double x) const = 0;
    virtual double rhosvDp_px(double p, double x) const = 0;
    virtual double hslDx_px(double p, double x) const = 0;
    virtual double hslDp_px(double p, double x) const = 0;
    virtual double hsvDx_px(double p, double x) const = 0;
    virtual double hsvDp_px(double p, double x) const = 0;
    virtual double sslDx_px(double p, double x) const = 0;
    virtual double sslDp_px(double p, double x) const = 0;
    virtual double ssvDx_px(double p, double x) const = 0;
    virtual double ssvDp_px(double p, double x) const = 0;
    virtual double CpslDx_px(double p, double x) const = 0;
    virtual double CpslDp_px(double p, double x) const = 0;
    virtual double CpsvDx_px(double p, double x) const = 0;
    virtual double CpsvDp_px(double p, double x) const = 0;
    virtual double muslDx_px(double p, double x) const = 0;
    virtual double muslDp_px(double p, double x) const = 0;
    virtual double musvDx_px(double p, double x) const = 0;
    virtual double musvDp_px(double p, double x) const = 0;
    virtual double lambdaslDx_px(double p, double x) const = 0;
    virtual double lambdaslDp_px(double p, double x) const = 0;
    virtual double lambdasvDx_px(double p, double x) const = 0;
    virtual double lambdasvDp_px(double p, double x) const = 0;
    virtual double cslDx_px(double p, double x) const = 0;
    virtual double cslDp_px(double p, double x) const = 0;
    virtual double csvDp_px(double p, double x) const = 0;
    virtual double csvDx_px(double p, double x) const = 0;

    // 70-85: extended quality and properties at (p, h)
    virtual double x_ph(double p, double h) const = 0;
    virtual double T_ph(double p, double h) const = 0;
    virtual double Ts_ph(double p, double h) const = 0;
    virtual double dTsh_ph(double p, double h) const = 0;
    virtual double rho_ph(double p, double h) const = 0;
    virtual double s_ph(double p, double h) const = 0;
    virtual double Cp_ph(double p, double h) const = 0;
    virtual double lambda_ph(double p, double h) const = 0;
    virtual double mu_ph(double p, double h) const = 0;
    virtual double nu_ph(double p, double h) const = 0;
    virtual double Pr_ph(double p, double h) const = 0;
    virtual double CpCv_ph(double p, double h) const = 0;
    virtual double n_is_ph(double p, double h) const = 0;
    virtual double c_ph(double p, double h) const = 0;
    virtual double drhodp_ph(double p, double h) const = 0;
    virtual double drhodh_ph(double p, double h) const = 0;

    // 86-100: saturated phases at p (x is not used)
    virtual double hsl_px(double p, double x) const = 0;
    virtual double hsv_px(double p, double x) const = 0;
    virtual double rhosl_px(double p, double x) const = 0;
    virtual double rhosv_px(double p, double x) const = 0;
    virtual double ssl_px(double p, double x) const = 0;
    virtual double ssv_px(double p, double x) const = 0;
    virtual double Cpsl_px(double p, double x) const = 0;
    virtual double Cpsv_px(double p, double x) const = 0;
    virtual double musl_px(double p, double x) const = 0;
    virtual double musv_px(double p, double x) const = 0;
    virtual double csl_px(double p, double x) const = 0;
    virtual double csv_px(double p, double x) const = 0;
    virtual double lambdasl_px(double p, double x) const = 0;
    virtual double lambdasv_px(double p, double x) const = 0;
    virtual double sigma_px(double p, double x) const = 0;

    // 101-103: inverse point functions
    virtual double p_Tx(double T, double x) const = 0;
    virtual double h_pT(double p, double T) const = 0;
    virtual double h_ps(double p, double s) const = 0;

    // 104-121: fluid constants
    virtual double pc() const = 0;          // critical pressure, Pa
    virtual double pcPseudo() const = 0;    // highest pressure of saturation lookups, Pa
    virtual double pchlPseudo() const = 0;  // saturated-liquid enthalpy at pcPseudo, J/kg
    virtual double pchvPseudo() const = 0;  // saturated-vapour enthalpy at pcPseudo, J/kg
    virtual double Tc() const = 0;          // critical temperature, K
    virtual double xilMax() const = 0;      // largest liquid-phase concentration
    virtual double MolarMass() const = 0;   // kg/mol
    virtual double qbegin() const = 0;      // x at the start of the fine columns
    virtual double qend() const = 0;        // x of the last column
    virtual double pbegin() const = 0;      // pressure of the first row, Pa
    virtual double pend() const = 0;        // pressure of the last row, Pa
    virtual double qinc() const = 0;        // spacing of the fine columns
    virtual double deltap() const = 0;      // finite-difference step of the solvers, Pa
    virtual double Tlow() const = 0;        // lowest temperature of valid table data, K
    virtual double Thigh() const = 0;       // highest temperature of valid table data, K
    virtual double Tbeg() const = 0;        // lower end of the stated temperature range, K
    virtual double Tend() const = 0;        // upper end of the stated temperature range, K
    virtual double Tinc() const = 0;        // temperature increment, K

    // 122: component names; sets names[0] only for this one-component fluid
    virtual void getRefComposition(const char** names) const = 0;

    // 123-128: stored partial derivatives and density derivatives
    virtual double dhdp_px(double p, double x) const = 0;    // dh/dp at constant x
    virtual double dhdx_px(double p, double x) const = 0;    // dh/dx at constant p
    virtual double dvdp_px(double p, double x) const = 0;    // dv/dp at constant x
    virtual double dvdx_px(double p, double x) const = 0;    // dv/dx at constant p
    virtual double drhodh_px(double p, double x) const = 0;  // d rho/dh at constant p
    virtual double drhodp_px(double p, double x) const = 0;  // d rho/dp at constant h

    // 129-144: state records at (p, x)
    virtual void computeGenBasicDrhoValues_px(double p, double x, GenBasicDrhoValues* r, std::int32_t* status) const = 0;
    virtual void computeGenBasicSlopeValues_px(double p, double x, GenBasicSlopeValues* r, std::int32_t* status) const = 0;
    virtual void computeGenBasicValues_px(double p, double x, GenBasicValues* r, std::int32_t* status) const = 0;
    virtual void computeSatBasicValues_px(double p, double x, SatBasicValues* r, std::int32_t* status) const = 0;
    virtual void computeGenValues_px(double p, double x, GenValues* r, std::int32_t* status) const = 0;
    virtual void computeGenValues2_px(double p, double x, GenValues2* r, std::int32_t* status) const = 0;
    virtual void computeSatValues_px(double p, double x, SatValues* r, std::int32_t* status) const = 0;
    virtual void computeGenDxValues_px(double p, double x, GenDxValues* r, std::int32_t* status) const = 0;
    virtual void computeSatDxValues_px(double p, double x, SatDxValues* r, std::int32_t* status) const = 0;
    virtual void computeGenDpValues_px(double p, double x, GenDpValues* r, std::int32_t* status) const = 0;
    virtual void computeSatDpValues_px(double p, double x, SatDpValues* r, std::int32_t* status) const = 0;
    virtual void computeGenThermalValues_px(double p, double x, GenThermalValues* r, std::int32_t* status) const = 0;
    virtual void computeGenTransportValues_px(double p, double x, GenTransportValues* r, std::int32_t* status) const = 0;
    virtual void computeSatThermalValues_px(double p, double x, SatThermalValues* r, std::int32_t* status) const = 0;
    virtual void computeSatTransportValues_px(double p, double x, SatTransportValues* r, std::int32_t* status) const = 0;
    virtual void computeConcentration_px(double p, double x, ConcentrationValues* r) const = 0;

    // 145-219: flashes. Per pair: the solver (where there is one), then the Gen operation
    // (GenFlashValues), then the Sat operation (SatValues).
    virtual void computeGenValues_ph(double p, double h, GenFlashValues* r, std::int32_t* status) const = 0;
    virtual void computeSatValues_ph(double p, double h, SatValues* r, std::int32_t* status) const = 0;
    virtual double flash_pT(double p, double T) const = 0;  // x, or the markers -10 / 10
    virtual void computeGenValues_pT(double p, double T, GenFlashValues* r, std::int32_t* status) const = 0;
    virtual void computeSatValues_pT(double p, double T, SatValues* r, std::int32_t* status) const = 0;
    virtual void flash_TTs(double T, double Ts, PressureQuality* px, std::int32_t* status) const = 0;
    virtual void computeGenValues_TTs(double T, double Ts, GenFlashValues* r, std::int32_t* status) const = 0;
    virtual void computeSatValues_TTs(double T, double Ts, SatValues* r, std::int32_t* status) const = 0;
    virtual void flash_Th(double T, double h, PressureQuality* px, std::int32_t* status) const = 0;
    virtual void computeGenValues_Th(double T, double h, GenFlashValues* r, std::int32_t* status) const = 0;
    virtual void computeSatValues_Th(double T, double h, SatValues* r, std::int32_t* status) const = 0;
    virtual void computeGenValues_Tx(double T, double x, GenFlashValues* r, std::int32_t* status) const = 0;
    virtual void computeSatValues_Tx(double T, double x, SatValues* r, std::int32_t* status) const = 0;
    virtual double p_Tsx(double Ts, double x) const = 0;
    virtual void computeGenValues_Tsx(double Ts, double x, GenFlashValues* r, std::int32_t* status) const = 0;
    virtual void computeSatValues_Tsx(double Ts, double x, SatValues* r, std::int32_t* status) const = 0;
    virtual double flash_hx(double h, double x) const = 0;  // p
    virtual void computeGenValues_hx(double h, double x, GenFlashValues* r, std::int32_t* status) const = 0;
    virtual void computeSatValues_hx(double h, double x, SatValues* r, std::int32_t* status) const = 0;
    virtual double flash_vx(double v, double x) const = 0;  // p
    virtual void computeGenValues_vx(double v, double x, GenFlashValues* r, std::int32_t* status) const = 0;
    virtual void computeSatValues_vx(double v, double x, SatValues* r, std::int32_t* status) const = 0;
    virtual double flash_dTshx(double dTsh, double x) const = 0;  // p
    virtual void computeGenValues_dTshx(double dTsh, double x, GenFlashValues* r, std::int32_t* status) const = 0;
    virtual void computeSatValues_dTshx(double dTsh, double x, SatValues* r, std::int32_t* status) const = 0;
    virtual double flash_sx(double s, double x) const = 0;  // p
    virtual void computeGenValues_sx(double s, double x, GenFlashValues* r, std::int32_t* status) const = 0;
    virtual void computeSatValues_sx(double s, double x, SatValues* r, std::int32_t* status) const = 0;
    virtual void flash_TdTsh(double T, double dTsh, PressureQuality* px, std::int32_t* status) const = 0;
    virtual void computeGenValues_TdTsh(double T, double dTsh, GenFlashValues* r, std::int32_t* status) const = 0;
    virtual void computeSatValues_TdTsh(double T, double dTsh, SatValues* r, std::int32_t* status) const = 0;
    virtual void flash_Ts(double T, double s, PressureQuality* px, std::int32_t* status) const = 0;
    virtual void computeGenValues_Ts(double T, double s, GenFlashValues* r, std::int32_t* status) const = 0;
    virtual void computeSatValues_Ts(double T, double s, SatValues* r, std::int32_t* status) const = 0;
    virtual void flash_hs(double h, double s, PressureQuality* px, std::int32_t* status) const = 0;
    virtual void computeGenValues_hs(double h, double s, GenFlashValues* r, std::int32_t* status) const = 0;
    virtual void computeSatValues_hs(double h, double s, SatValues* r, std::int32_t* status) const = 0;
    virtual void flash_hdTsh(double h, double dTsh, PressureQuality* px, std::int32_t* status) const = 0;
    virtual void computeGenValues_hdTsh(double h, double dTsh, GenFlashValues* r, std::int32_t* status) const = 0;
    virtual void computeSatValues_hdTsh(double h, double dTsh, SatValues* r, std::int32_t* status) const = 0;
    virtual void flash_sdTsh(double s, double dTsh, PressureQuality* px, std::int32_t* status) const = 0;
    virtual void computeGenValues_sdTsh(double s, double dTsh, GenFlashValues* r, std::int32_t* status) const = 0;
    virtual void computeSatValues_sdTsh(double s, double dTsh, SatValues* r, std::int32_t* status) const = 0;
    virtual void flash_Tv(double T, double v, PressureQuality* px, std::int32_t* status) const = 0;
    virtual void computeGenValues_Tv(double T, double v, GenFlashValues* r, std::int32_t* status) const = 0;
    virtual void computeSatValues_Tv(double T, double v, SatValues* r, std::int32_t* status) const = 0;
    virtual double flash_pv(double p, double v, std::int32_t* status) const = 0;  // x
    virtual void computeGenValues_pv(double p, double v, GenFlashValues* r, std::int32_t* status) const = 0;
    virtual void computeSatValues_pv(double p, double v, SatValues* r, std::int32_t* status) const = 0;
    virtual double flash_pdTsh(double p, double dTsh, std::int32_t* status) const = 0;  // x
    virtual void computeGenValues_pdTsh(double p, double dTsh, GenFlashValues* r, std::int32_t* status) const = 0;
    virtual void computeSatValues_pdTsh(double p, double dTsh, SatValues* r, std::int32_t* status) const = 0;
    virtual double flash_ps(double p, double s, std::int32_t* status) const = 0;  // x
    virtual void computeGenValues_ps(double p, double s, GenFlashValues* r, std::int32_t* status) const = 0;
    virtual void computeSatValues_ps(double p, double s, SatValues* r, std::int32_t* status) const = 0;
    virtual void flash_Tsh(double Ts, double h, PressureQuality* px, std::int32_t* status) const = 0;
    virtual void computeGenValues_Tsh(double Ts, double h, GenFlashValues* r, std::int32_t* status) const = 0;
    virtual void computeSatValues_Tsh(double Ts, double h, SatValues* r, std::int32_t* status) const = 0;
    virtual void flash_Tsv(double Ts, double v, PressureQuality* px, std::int32_t* status) const = 0;
    virtual void computeGenValues_Tsv(double Ts, double v, GenFlashValues* r, std::int32_t* status) const = 0;
    virtual void computeSatValues_Tsv(double Ts, double v, SatValues* r, std::int32_t* status) const = 0;
    virtual void computeGenValues_TsdTsh(double Ts, double dTsh, GenFlashValues* r, std::int32_t* status) const = 0;
    virtual void computeSatValues_TsdTsh(double Ts, double dTsh, SatValues* r, std::int32_t* status) const = 0;
    virtual void flash_Tss(double Ts, double s, PressureQuality* px, std::int32_t* status) const = 0;
    virtual void computeGenValues_Tss(double Ts, double s, GenFlashValues* r, std::int32_t* status) const = 0;
    virtual void computeSatValues_Tss(double Ts, double s, SatValues* r, std::int32_t* status) const = 0;
    virtual void flash_vdTsh(double v, double dTsh, PressureQuality* px, std::int32_t* status) const = 0;
    virtual void computeGenValues_vdTsh(double v, double dTsh, GenFlashValues* r, std::int32_t* status) const = 0;
    virtual void computeSatValues_vdTsh(double v, double dTsh, SatValues* r, std::int32_t* status) const = 0;
    virtual void flash_vs(double v, double s, PressureQuality* px, std::int32_t* status) const = 0;
    virtual void computeGenValues_vs(double v, double s, GenFlashValues* r, std::int32_t* status) const = 0;
    virtual void computeSatValues_vs(double v, double s, SatValues* r, std::int32_t* status) const = 0;
    virtual void flash_hv(double h, double v, PressureQuality* px, std::int32_t* status) const = 0;
    virtual void computeGenValues_hv(double h, double v, GenFlashValues* r, std::int32_t* status) const = 0;
    virtual void computeSatValues_hv(double h, double v, SatValues* r, std::int32_t* status) const = 0;

    // 220-223: identification
    virtual const char* getName() const = 0;
    virtual void getVersion(VersionTexts* texts) const = 0;  // fills fields 1, 2 and 5 to 10
    virtual double FPercentPseudo() const = 0;  // latent heat at pcPseudo over latent heat at pbegin
    virtual std::int32_t getRefComNum() const = 0;

    // 224-231: slopes of the stored derivative columns
    virtual double dvdpDx_px(double p, double x) const = 0;
    virtual double dvdpDp_px(double p, double x) const = 0;
    virtual double dvdxDx_px(double p, double x) const = 0;
    virtual double dvdxDp_px(double p, double x) const = 0;
    virtual double dhdpDx_px(double p, double x) const = 0;
    virtual double dhdpDp_px(double p, double x) const = 0;
    virtual double dhdxDx_px(double p, double x) const = 0;
    virtual double dhdxDp_px(double p, double x) const = 0;

    // 232-235: slope records of the Basic records; the Gen ones always report status 1
    virtual void computeGenBasicDpValues_px(double p, double x, GenBasicDpValues* r, std::int32_t* status) const = 0;
    virtual void computeGenBasicDxValues_px(double p, double x, GenBasicDxValues* r, std::int32_t* status) const = 0;
    virtual void computeSatBasicDpValues_px(double p, double x, SatBasicDpValues* r) const = 0;
    virtual void computeSatBasicDxValues_px(double p, double x, SatBasicDxValues* r) const = 0;

    // 236: liquid-phase concentration (x is not used)
    virtual double cliq_px(double p, double x) const = 0;

    // 237-239: identification texts
    virtual const char* getVersionInfo() const = 0;
    virtual const char* getUnitInfo() const = 0;
    virtual const char* getFldFileInfo() const = 0;
};

}  // namespace Vapora

#endif
