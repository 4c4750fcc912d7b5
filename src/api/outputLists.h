// The host's output lists of the record and flash exports, and the copy rules that fill them.
//
// Gen outputs: T, Ts, h, rho, s, Cp, mu, lambda, CpCv, n_is, c, dTglide. The record's specific
// volume goes out as the density 1 / v (h before rho, unlike the record's v before h), or as v
// itself in the flash exports whose pair contains v. Sat outputs: rhosl, rhosv (1 / vsl and
// 1 / vsv), then hsl ... csv in the record's order.
#ifndef VAPORA_API_OUTPUT_LISTS_H
#define VAPORA_API_OUTPUT_LISTS_H

#include "guard/floatingPointGuard.h"
#include "vapora/records.h"

// Argument names matching the parameter lists R1234ZE_GEN_OUTPUTS and R1234ZE_SAT_OUTPUTS.
#define VAPORA_GEN_OUTPUT_ARGUMENTS T, Ts, h, rho, s, Cp, mu, lambda, CpCv, n_is, c, dTglide
#define VAPORA_SAT_OUTPUT_ARGUMENTS \
    rhosl, rhosv, hsl, hsv, ssl, ssv, Cpsl, Cpsv, musl, musv, lambdasl, lambdasv, sigma, csl, csv

namespace Vapora::api {

struct GenOutputs {
    double *T, *Ts, *h, *rho, *s, *Cp, *mu, *lambda, *CpCv, *n_is, *c, *dTglide;
};

struct SatOutputs {
    double *rhosl, *rhosv, *hsl, *hsv, *ssl, *ssv, *Cpsl, *Cpsv, *musl, *musv, *lambdasl, *lambdasv, *sigma,
        *csl, *csv;
};

enum class VolumeOutput { density, specificVolume };

// The members after the two temperatures, shared by the full and the short Gen lists.
template <class Record>
void writeGenTail(double* h, double* rho, double* s, double* Cp, double* mu, double* lambda, double* CpCv,
                  double* n_is, double* c, double* dTglide, const Record& r, VolumeOutput volume) {
    *h = r.h;
    *rho = volume == VolumeOutput::density ? guard::quotient(1.0, r.v) : r.v;
    *s = r.s;
    *Cp = r.Cp;
    *mu = r.mu;
    *lambda = r.lambda;
    *CpCv = r.CpCv;
    *n_is = r.n_is;
    *c = r.c;
    *dTglide = r.dTglide;
}

template <class Record>
void write(const GenOutputs& out, const Record& r, VolumeOutput volume = VolumeOutput::density) {
    *out.T = r.T;
    *out.Ts = r.Ts;
    writeGenTail(out.h, out.rho, out.s, out.Cp, out.mu, out.lambda, out.CpCv, out.n_is, out.c, out.dTglide, r, volume);
}

void write(const SatOutputs& out, const SatValues& r);

// Slope lists: the density positions take -(slope of v) rho^2 with the given densities.
void writeSlopes(const GenOutputs& out, const GenValues& slopes, double rho);
void writeSlopes(const SatOutputs& out, const SatValues& slopes, double rhosl, double rhosv);

}  // namespace Vapora::api

#endif
