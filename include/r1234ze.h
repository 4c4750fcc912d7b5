/* R1234ze(E) property library: the flat C interface.
 *
 * Every value comes from a single-precision table built into the library (872 pressure rows from
 * 20 kPa to 3310 kPa, extended qualities -5.26 to 2.22), read by bilinear interpolation; other
 * input pairs are solved to (p, x) first. Units are SI throughout: Pa, K, J/kg, J/(kg K), kg/m3,
 * m3/kg, Pa s, W/(m K), m/s, N/m. Extended quality x = (h - hsl(p)) / (hsv(p) - hsl(p)): below 0
 * subcooled liquid, 0 to 1 two-phase, above 1 superheated vapour.
 *
 * Calling form: every numeric input is a pointer to a double, read once and never written;
 * single results are returned as double; records, statuses and texts are written through the
 * caller's pointers. Call InitialDll() before any fluid export and InitialDll2() before any unit
 * export: while its slot is empty an export returns 0.0 (0 for the component count) and writes
 * nothing. Calls may run on any number of threads, but not while a slot is being filled or
 * released. Statuses and marker values: r1234ze_status.h. */
#ifndef R1234ZE_H
#define R1234ZE_H

#include <stdint.h>

#include "r1234ze/export.h"
#include "r1234ze_status.h"

#ifdef __cplusplus
namespace Vapora { class RefrigerantInterface; }
namespace ipm { class unitInterface; }
typedef Vapora::RefrigerantInterface R1234zeFluid; /* vapora/RefrigerantInterface.h */
typedef ipm::unitInterface R1234zeUnits;           /* ipm/unitInterface.h */
extern "C" {
#else
typedef struct R1234zeFluid R1234zeFluid;
typedef struct R1234zeUnits R1234zeUnits;
#endif

/* ---- Lifecycle of the fluid object --------------------------------------------------------- */

/* Creates a fluid object and puts it in the process-wide slot; null (and an empty slot) on failure.
 * A second call replaces the slot's pointer; the earlier object stays valid until destroyed. */
R1234ZE_EXPORT(R1234zeFluid*) InitialDll(void);
/* Deletes the object in the slot and empties it; harmless when empty. */
R1234ZE_EXPORT(void) ReleaseDll(void);
/* A fluid object owned by the caller (release it with destroyRefrigerant); the slot is untouched. */
R1234ZE_EXPORT(R1234zeFluid*) createRefrigerant(void);
/* Deletes an object from createRefrigerant or an earlier InitialDll; null does nothing.
 * Never pass the object that is still in the slot: release that one with ReleaseDll. */
R1234ZE_EXPORT(void) destroyRefrigerant(R1234zeFluid* fluid);
R1234ZE_EXPORT(void) deleteRefrigerant(R1234zeFluid* fluid);

/* ---- Single properties ------------------------------------------------------------------------
 * No status and no range check: outside the table the values extrapolate linearly. */

/* At pressure p (Pa) and extended quality x. */
R1234ZE_EXPORT(double) T_px(const double* p, const double* x);       /* temperature, K */
R1234ZE_EXPORT(double) Ts_px(const double* p, const double* x);      /* saturation temperature, K */
R1234ZE_EXPORT(double) dTsh_px(const double* p, const double* x);    /* superheat T - Ts, K */
R1234ZE_EXPORT(double) h_px(const double* p, const double* x);       /* enthalpy, J/kg */
R1234ZE_EXPORT(double) rho_px(const double* p, const double* x);     /* density, kg/m3 */
R1234ZE_EXPORT(double) s_px(const double* p, const double* x);       /* entropy, J/(kg K) */
R1234ZE_EXPORT(double) Cp_px(const double* p, const double* x);      /* isobaric heat, J/(kg K) */
R1234ZE_EXPORT(double) lambda_px(const double* p, const double* x);  /* conductivity, W/(m K) */
R1234ZE_EXPORT(double) mu_px(const double* p, const double* x);      /* viscosity, Pa s */
R1234ZE_EXPORT(double) nu_px(const double* p, const double* x);      /* kinematic viscosity, m2/s */
R1234ZE_EXPORT(double) Pr_px(const double* p, const double* x);      /* Prandtl number */
R1234ZE_EXPORT(double) CpCv_px(const double* p, const double* x);    /* cp / cv */
R1234ZE_EXPORT(double) n_is_px(const double* p, const double* x);    /* isentropic exponent */
R1234ZE_EXPORT(double) c_px(const double* p, const double* x);       /* speed of sound, m/s */
R1234ZE_EXPORT(double) dTglide_p(const double* p);                   /* temperature glide, K (0) */

/* Saturated phases at p; x is read and ignored. Above pcPseudo the values at pcPseudo. */
R1234ZE_EXPORT(double) hsl_px(const double* p, const double* x);       /* J/kg */
R1234ZE_EXPORT(double) hsv_px(const double* p, const double* x);       /* J/kg */
R1234ZE_EXPORT(double) rhosl_px(const double* p, const double* x);     /* kg/m3 */
R1234ZE_EXPORT(double) rhosv_px(const double* p, const double* x);     /* kg/m3 */
R1234ZE_EXPORT(double) ssl_px(const double* p, const double* x);       /* J/(kg K) */
R1234ZE_EXPORT(double) ssv_px(const double* p, const double* x);       /* J/(kg K) */
R1234ZE_EXPORT(double) Cpsl_px(const double* p, const double* x);      /* J/(kg K) */
R1234ZE_EXPORT(double) Cpsv_px(const double* p, const double* x);      /* J/(kg K) */
R1234ZE_EXPORT(double) musl_px(const double* p, const double* x);      /* Pa s */
R1234ZE_EXPORT(double) musv_px(const double* p, const double* x);      /* Pa s */
R1234ZE_EXPORT(double) csl_px(const double* p, const double* x);       /* m/s */
R1234ZE_EXPORT(double) csv_px(const double* p, const double* x);       /* m/s */
R1234ZE_EXPORT(double) lambdasl_px(const double* p, const double* x);  /* W/(m K) */
R1234ZE_EXPORT(double) lambdasv_px(const double* p, const double* x);  /* W/(m K) */
R1234ZE_EXPORT(double) sigma_px(const double* p, const double* x);     /* surface tension, N/m */
R1234ZE_EXPORT(double) cliq_px(const double* p, const double* x);      /* liquid concentration (1) */

/* At pressure p (Pa) and enthalpy h (J/kg), through x = x_ph(p, h). */
R1234ZE_EXPORT(double) x_ph(const double* p, const double* h);       /* extended quality, unlimited */
R1234ZE_EXPORT(double) T_ph(const double* p, const double* h);       /* K */
R1234ZE_EXPORT(double) Ts_ph(const double* p, const double* h);      /* K */
R1234ZE_EXPORT(double) dTsh_ph(const double* p, const double* h);    /* K */
R1234ZE_EXPORT(double) rho_ph(const double* p, const double* h);     /* kg/m3 */
R1234ZE_EXPORT(double) s_ph(const double* p, const double* h);       /* J/(kg K) */
R1234ZE_EXPORT(double) Cp_ph(const double* p, const double* h);      /* J/(kg K) */
R1234ZE_EXPORT(double) lambda_ph(const double* p, const double* h);  /* W/(m K) */
R1234ZE_EXPORT(double) mu_ph(const double* p, const double* h);      /* Pa s */
R1234ZE_EXPORT(double) nu_ph(const double* p, const double* h);      /* m2/s */
R1234ZE_EXPORT(double) Pr_ph(const double* p, const double* h);      /* - */
R1234ZE_EXPORT(double) CpCv_ph(const double* p, const double* h);    /* - */
R1234ZE_EXPORT(double) n_is_ph(const double* p, const double* h);    /* - */
R1234ZE_EXPORT(double) c_ph(const double* p, const double* h);       /* m/s */
R1234ZE_EXPORT(double) drhodp_ph(const double* p, const double* h);  /* d rho/dp at constant h, kg/(m3 Pa) */
R1234ZE_EXPORT(double) drhodh_ph(const double* p, const double* h);  /* d rho/dh at constant p, kg2/(m3 J) */

/* Inverse point functions. */
R1234ZE_EXPORT(double) p_Tx(const double* T, const double* x);    /* pressure at T (K) and x, Pa */
R1234ZE_EXPORT(double) p_Tsx(const double* Ts, const double* x);  /* saturation pressure of Ts (K), x clamped to [0, 1], Pa */
R1234ZE_EXPORT(double) h_pT(const double* p, const double* T);    /* enthalpy at p (Pa) and T (K), J/kg */
R1234ZE_EXPORT(double) h_ps(const double* p, const double* s);    /* enthalpy at p (Pa) and s (J/(kg K)), J/kg */

/* Fluid constants. */
R1234ZE_EXPORT(double) pc(void);          /* critical pressure, 3634900 Pa */
R1234ZE_EXPORT(double) pcPseudo(void);    /* highest pressure of saturation lookups, Pa */
R1234ZE_EXPORT(double) pchlPseudo(void);  /* saturated-liquid enthalpy at pcPseudo, J/kg */
R1234ZE_EXPORT(double) pchvPseudo(void);  /* saturated-vapour enthalpy at pcPseudo, J/kg */
R1234ZE_EXPORT(double) Tc(void);          /* critical temperature, K */
R1234ZE_EXPORT(double) xilMax(void);      /* largest liquid-phase concentration, 1 */
R1234ZE_EXPORT(double) MolarMass(void);   /* kg/mol */
R1234ZE_EXPORT(double) qbegin(void);      /* x at the start of the fine columns, -3.26 */
R1234ZE_EXPORT(double) qend(void);        /* x of the last column, 2.22 */
R1234ZE_EXPORT(double) pbegin(void);      /* lowest table pressure, Pa */
R1234ZE_EXPORT(double) pend(void);        /* highest table pressure, Pa */
R1234ZE_EXPORT(double) qinc(void);        /* spacing of the fine columns, 0.02 */
R1234ZE_EXPORT(double) deltap(void);      /* finite-difference step of the solvers, Pa */
R1234ZE_EXPORT(double) Tlow(void);        /* lowest temperature of valid data, K */
R1234ZE_EXPORT(double) Thigh(void);       /* highest temperature of valid data, K */
R1234ZE_EXPORT(double) Tbeg(void);        /* lower end of the stated range, K */
R1234ZE_EXPORT(double) Tend(void);        /* upper end of the stated range, K */
R1234ZE_EXPORT(double) Tinc(void);        /* temperature increment, K */

/* ---- State records at (p, x) ------------------------------------------------------------------
 * Status: 0 in range, 302 pressure outside the table, 303 outside the valid quality band or the
 * table's columns, or colder than Tlow, 501 two-phase (Gen lists); 302 below pbegin or above
 * pcPseudo, else 0 (Sat lists). Every output is written whatever the status. */

/* Gen output list: p, x (inputs), then T, Ts (K), h (J/kg), rho (kg/m3), s (J/(kg K)),
 * Cp (J/(kg K)), mu (Pa s), lambda (W/(m K)), CpCv, n_is, c (m/s), dTglide (K). */
#define R1234ZE_GEN_OUTPUTS                                                                       \
    double *T, double *Ts, double *h, double *rho, double *s, double *Cp, double *mu,            \
        double *lambda, double *CpCv, double *n_is, double *c, double *dTglide
/* Sat output list: p, x (inputs), then rhosl, rhosv (kg/m3), hsl, hsv (J/kg), ssl, ssv,
 * Cpsl, Cpsv (J/(kg K)), musl, musv (Pa s), lambdasl, lambdasv (W/(m K)), sigma (N/m),
 * csl, csv (m/s). */
#define R1234ZE_SAT_OUTPUTS                                                                       \
    double *rhosl, double *rhosv, double *hsl, double *hsv, double *ssl, double *ssv,            \
        double *Cpsl, double *Cpsv, double *musl, double *musv, double *lambdasl,                \
        double *lambdasv, double *sigma, double *csl, double *csv

/* T, Ts, h, the specific volume v (m3/kg, not a density), dTsh = T - Ts and s; no status. */
R1234ZE_EXPORT(void) computeGenValues2_px(const double* p, const double* x, double* T, double* Ts,
                                          double* h, double* v, double* dTsh, double* s);
R1234ZE_EXPORT(void) computeGenValues_px(const double* p, const double* x, R1234ZE_GEN_OUTPUTS, int32_t* status);
R1234ZE_EXPORT(void) computeSatValues_px(const double* p, const double* x, R1234ZE_SAT_OUTPUTS, int32_t* status);
/* Slopes of the Gen and Sat lists in x at constant p (Dx) and in p at constant x (Dp). */
R1234ZE_EXPORT(void) computeGenDxValues_px(const double* p, const double* x, R1234ZE_GEN_OUTPUTS, int32_t* status);
R1234ZE_EXPORT(void) computeSatDxValues_px(const double* p, const double* x, R1234ZE_SAT_OUTPUTS, int32_t* status);
R1234ZE_EXPORT(void) computeGenDpValues_px(const double* p, const double* x, R1234ZE_GEN_OUTPUTS, int32_t* status);
R1234ZE_EXPORT(void) computeSatDpValues_px(const double* p, const double* x, R1234ZE_SAT_OUTPUTS, int32_t* status);
R1234ZE_EXPORT(void) computeGenThermalValues_px(const double* p, const double* x, double* T, double* Ts,
                                                double* h, double* rho, double* s, double* dTsh, int32_t* status);
R1234ZE_EXPORT(void) computeGenTransportValues_px(const double* p, const double* x, double* Cp, double* mu,
                                                  double* lambda, double* CpCv, double* n_is, double* c,
                                                  double* dTglide, int32_t* status);
R1234ZE_EXPORT(void) computeSatThermalValues_px(const double* p, const double* x, double* rhosl, double* rhosv,
                                                double* hsl, double* hsv, double* ssl, double* ssv, int32_t* status);
/* The full Sat list; only Cpsl ... csv and the status are written, the six pointers rhosl ... ssv
 * are neither read nor written. */
R1234ZE_EXPORT(void) computeSatTransportValues_px(const double* p, const double* x, R1234ZE_SAT_OUTPUTS, int32_t* status);
/* Reads p and x and has no visible effect (the concentrations are available through the object). */
R1234ZE_EXPORT(void) computeConcentration_px(const double* p, const double* x);

/* ---- Flashes: the state at a given pair -------------------------------------------------------
 * Gen list: the Gen output list with p and x as outputs too, and the pair's two inputs at their
 * own positions (p 1, x 2, T 3, Ts 4, h 5, rho 6, s 7), overwritten by the solved state's members.
 * In the pairs with v (pv, vx, Tv, Tsv, hv, vs, vdTsh) position 6 is the specific volume v, in and
 * out. In the pairs with the superheat dTsh (K) it is an extra input after dTglide, never written.
 * The exports ending in 2 take the short list: p, x, T (Ts in TsdTsh2), h, rho (v in vdTsh2), s,
 * Cp ... dTglide, dTsh (input), status.
 * Sat list: the pair's two inputs (read only, in the order of the name), then the Sat outputs.
 * Status: the solver's code (302, 304, 401-407) when it reported one, else the record's. 0 and 501
 * come only with a state that reproduces both inputs (h, s, v within 1e-6 relative; T, Ts, dTsh
 * within 1e-5 K; x within 1e-9); otherwise 406 and the no-solution marker in p and x. A marker
 * (777777777, 999999999, 88888888) in p or x means no proper answer: disregard the record. */
#define R1234ZE_GEN_LIST double *p, double *x, R1234ZE_GEN_OUTPUTS
#define R1234ZE_SHORT_GEN_LIST                                                                   \
    double *p, double *x, double *T, double *h, double *rho, double *s, double *Cp, double *mu,  \
        double *lambda, double *CpCv, double *n_is, double *c, double *dTglide
#define R1234ZE_FLASH(xy, a, b)                                                                   \
    R1234ZE_EXPORT(void) computeGenValues_##xy(R1234ZE_GEN_LIST, int32_t* status);                \
    R1234ZE_EXPORT(void) computeSatValues_##xy(const double* a, const double* b, R1234ZE_SAT_OUTPUTS, int32_t* status);
#define R1234ZE_SUPERHEAT_FLASH(xy, a)                                                            \
    R1234ZE_EXPORT(void) computeGenValues_##xy(R1234ZE_GEN_LIST, const double* dTsh, int32_t* status); \
    R1234ZE_EXPORT(void) computeGenValues_##xy##2(R1234ZE_SHORT_GEN_LIST, const double* dTsh, int32_t* status); \
    R1234ZE_EXPORT(void) computeSatValues_##xy(const double* a, const double* dTsh, R1234ZE_SAT_OUTPUTS, int32_t* status);

R1234ZE_FLASH(pT, p, T)
R1234ZE_FLASH(ph, p, h)
R1234ZE_FLASH(pv, p, v)
R1234ZE_SUPERHEAT_FLASH(pdTsh, p)
R1234ZE_FLASH(ps, p, s)
R1234ZE_FLASH(Tx, T, x)
R1234ZE_FLASH(Tsx, Ts, x)
R1234ZE_FLASH(hx, h, x)
R1234ZE_FLASH(vx, v, x)
R1234ZE_FLASH(sx, s, x)
R1234ZE_FLASH(TTs, T, Ts)
R1234ZE_FLASH(Th, T, h)
R1234ZE_SUPERHEAT_FLASH(TdTsh, T)
R1234ZE_FLASH(Ts, T, s)
R1234ZE_FLASH(Tv, T, v)
R1234ZE_FLASH(Tsh, Ts, h)
R1234ZE_FLASH(Tsv, Ts, v)
R1234ZE_SUPERHEAT_FLASH(TsdTsh, Ts)
R1234ZE_FLASH(Tss, Ts, s)
R1234ZE_FLASH(hs, h, s)
R1234ZE_SUPERHEAT_FLASH(hdTsh, h)
R1234ZE_SUPERHEAT_FLASH(sdTsh, s)
R1234ZE_SUPERHEAT_FLASH(vdTsh, v)
R1234ZE_FLASH(vs, v, s)
R1234ZE_FLASH(hv, h, v)
/* (dTsh, x): the superheat comes first in the Sat list and sits after dTglide in the Gen lists. */
R1234ZE_EXPORT(void) computeGenValues_dTshx(R1234ZE_GEN_LIST, const double* dTsh, int32_t* status);
R1234ZE_EXPORT(void) computeGenValues_dTshx2(R1234ZE_SHORT_GEN_LIST, const double* dTsh, int32_t* status);
R1234ZE_EXPORT(void) computeSatValues_dTshx(const double* dTsh, const double* x, R1234ZE_SAT_OUTPUTS, int32_t* status);
#undef R1234ZE_FLASH
#undef R1234ZE_SUPERHEAT_FLASH

/* ---- Identification -----------------------------------------------------------------------------
 * Texts are copied with their terminating zero; the caller supplies the room. */
R1234ZE_EXPORT(void) getName(char* buffer);         /* "R1234ze", 8 bytes */
R1234ZE_EXPORT(void) getVersionInfo(char* buffer);  /* "2.1.12.835", 11 bytes */
R1234ZE_EXPORT(void) getUnitInfo(char* buffer);     /* "SI", 3 bytes */
R1234ZE_EXPORT(void) getFldFileInfo(char* buffer);  /* "Vorn_20210102", 14 bytes */
/* Seven texts of at most 200 bytes each: reference program, fluid file, two empty texts, build
 * environment, build configuration, unit system. */
R1234ZE_EXPORT(void) getVersion(char* text1, char* text2, char* text3, char* text4, char* text5,
                                char* text6, char* text7);
/* Latent heat at pcPseudo over latent heat at pbegin. */
R1234ZE_EXPORT(double) FPercentPseudo(void);
/* Number of components: 1. */
R1234ZE_EXPORT(int32_t) getRefComNum(void);
/* Component names in 100-byte slots: "R1234ze" at offset 0, nothing else written. */
R1234ZE_EXPORT(void) getRefComposition(char* buffer);

/* ---- Unit conversions ----------------------------------------------------------------------- */

/* Unit-conversion object in its own process-wide slot, with the lifecycle of the fluid slot. */
R1234ZE_EXPORT(R1234zeUnits*) InitialDll2(void);
R1234ZE_EXPORT(void) ReleaseDll2(void);
R1234ZE_EXPORT(R1234zeUnits*) createUnit(void);
R1234ZE_EXPORT(void) deleteUnit(R1234zeUnits* units);

/* M is a molar mass in g/mol. No argument is validated. */
R1234ZE_EXPORT(double) F_to_K(const double* a);                                  /* degF to K */
R1234ZE_EXPORT(double) K_to_F(const double* a);                                  /* K to degF */
R1234ZE_EXPORT(double) F_to_C(const double* a);                                  /* degF to degC */
R1234ZE_EXPORT(double) C_to_F(const double* a);                                  /* degC to degF */
R1234ZE_EXPORT(double) K_to_C(const double* a);                                  /* K to degC */
R1234ZE_EXPORT(double) C_to_K(const double* a);                                  /* degC to K */
R1234ZE_EXPORT(double) FK_to_R(const double* a);                                 /* K to degR */
R1234ZE_EXPORT(double) FkPa_to_Pa(const double* a);                              /* kPa to Pa */
R1234ZE_EXPORT(double) FPa_to_kPa(const double* a);                              /* Pa to kPa */
R1234ZE_EXPORT(double) Mol_to_kg(const double* a, const double* M);              /* J/mol to J/kg */
R1234ZE_EXPORT(double) Rho_Mol_to_kg(const double* a, const double* M);          /* mol/L to kg/m3 */
R1234ZE_EXPORT(double) FuPas_to_Pas(const double* a);                            /* uPa s to Pa s */
R1234ZE_EXPORT(double) kPa_to_psi(const double* a);                              /* kPa to psi */
R1234ZE_EXPORT(double) psi_to_kPa(const double* a);                              /* psi to kPa */
R1234ZE_EXPORT(double) JPerMol_to_BtuPerlbm(const double* a, const double* M);   /* J/mol to Btu/lbm */
R1234ZE_EXPORT(double) Rho_Mol_to_Btu(const double* a, const double* M);         /* mol/L to lbm/ft3 */
R1234ZE_EXPORT(double) JPerMolK_to_BtuPerlbmK(const double* a, const double* M); /* J/(mol K) to Btu/(lbm degF) */
R1234ZE_EXPORT(double) FWPermK_to_BtuPerhrftR(const double* a);                  /* W/(m K) to Btu/(h ft degF) */
R1234ZE_EXPORT(double) FkgPerms_to_lbmPerfthr(const double* a);                  /* Pa s to lbm/(ft h) */
R1234ZE_EXPORT(double) NPerm_to_lbfPerft(const double* a);                       /* N/m to lbf/ft */
R1234ZE_EXPORT(double) FNPerm_to_dynPercm(const double* a);                      /* N/m to dyn/cm */
R1234ZE_EXPORT(double) mPers_to_ftPers(const double* a);                         /* m/s to ft/s */



#ifdef __cplusplus
}
#endif

#endif
