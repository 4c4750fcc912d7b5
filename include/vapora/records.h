// State records of the R1234ze fluid interface.
//
// Every record is a fixed sequence of doubles owned by the caller; an operation writes the members
// of its record in one pass and touches no other memory. All values are SI: K, Pa, m3/kg, kg/m3,
// J/kg, J/(kg K), Pa s, W/(m K), m/s, N/m. A slope carries its member's unit per unit of extended
// quality (Dx records) or per Pa (Dp records). Records hold specific volumes; where a record holds
// a density, it is 1 / v of the volume interpolated for the same record.
#ifndef VAPORA_RECORDS_H
#define VAPORA_RECORDS_H

#ifdef __cplusplus
namespace Vapora {
#endif

// State at (p, x): computeGenValues_px and the slope records GenDxValues / GenDpValues.
typedef struct GenValues {
    double T;        // temperature
    double Ts;       // saturation temperature at p
    double v;        // specific volume
    double h;        // specific enthalpy
    double s;        // specific entropy
    double Cp;       // isobaric specific heat
    double mu;       // dynamic viscosity
    double lambda;   // thermal conductivity
    double CpCv;     // ratio of specific heats
    double n_is;     // isentropic exponent
    double c;        // speed of sound
    double dTglide;  // temperature glide (0 for this one-component fluid)
} GenValues;
typedef GenValues GenDxValues;  // slopes in x at constant p, same members
typedef GenValues GenDpValues;  // slopes in p at constant x, same members

// Result of every Gen flash: the solved grid coordinates, then the GenValues members.
typedef struct GenFlashValues {
    double p;
    double x;
    double T, Ts, v, h, s, Cp, mu, lambda, CpCv, n_is, c, dTglide;
} GenFlashValues;

typedef struct GenValues2 {
    double T, Ts, v, h, s;
} GenValues2;

typedef struct GenThermalValues {
    double h, s, T, Ts;
    double rho;   // 1 / v
    double dTsh;  // superheat T - Ts of this record's two temperatures
} GenThermalValues;

typedef struct GenTransportValues {
    double Cp, mu, lambda, CpCv, n_is, c, dTglide;
} GenTransportValues;

// Saturated phases at p (independent of x for this fluid).
typedef struct SatValues {
    double vsl, vsv;            // specific volumes of saturated liquid and vapour
    double hsl, hsv;
    double ssl, ssv;
    double Cpsl, Cpsv;
    double musl, musv;
    double lambdasl, lambdasv;
    double sigma;               // surface tension
    double csl, csv;            // speeds of sound
} SatValues;
typedef SatValues SatDxValues;
typedef SatValues SatDpValues;

typedef struct SatThermalValues {
    double rhosl, rhosv;        // densities, 1 / vsl and 1 / vsv
    double hsl, hsv, ssl, ssv;
} SatThermalValues;

typedef struct SatTransportValues {
    double Cpsl, Cpsv, musl, musv, lambdasl, lambdasv, sigma, csl, csv;
} SatTransportValues;

typedef struct GenBasicValues {
    double T, Ts;
    double rho;  // 1 / v
    double Cp, mu, lambda;
} GenBasicValues;
typedef GenBasicValues GenBasicDxValues;  // member rho holds the slope of the density
typedef GenBasicValues GenBasicDpValues;

typedef struct GenBasicSlopeValues {
    double T, Ts;
    double rho;  // 1 / v
    double h, Cp, mu, lambda;
    double dhdp, dhdx, dvdp, dvdx;  // the table's derivative columns, as stored
} GenBasicSlopeValues;

typedef struct GenBasicDrhoValues {
    double T, Ts, rho, Cp, mu, lambda;
    double drhodp;  // d rho / dp at constant h, kg/(m3 Pa)
    double drhodh;  // d rho / dh at constant p, kg2/(m3 J)
} GenBasicDrhoValues;

typedef struct SatBasicValues {
    double rhosl, rhosv;  // densities
    double hsl, hsv, Cpsl, Cpsv, musl, musv, lambdasl, lambdasv, sigma;
} SatBasicValues;
typedef SatBasicValues SatBasicDxValues;  // members rhosl, rhosv hold density slopes
typedef SatBasicValues SatBasicDpValues;

// Liquid (members 1 to 20) and vapour (21 to 40) concentrations of up to 20 components. For this
// one-component fluid computeConcentration_px writes members 1 and 21 only.
typedef struct ConcentrationValues {
    double liquid[20];
    double vapour[20];
} ConcentrationValues;

// Grid coordinates found by a solver of two non-grid inputs: p (Pa), then x.
typedef struct PressureQuality {
    double p;
    double x;
} PressureQuality;

// Identification texts: ten zero-terminated fields of 200 bytes each.
typedef struct VersionTexts {
    char field[10][200];
} VersionTexts;

// Component names: one pointer per component, at most 20.
typedef const char* ComponentNames[20];

#ifdef __cplusplus
}  // namespace Vapora
#endif

#endif
