// The state-record exports at (p, x): the record operation fills a record of the export's own
// and writes the host's status directly; the members are then copied to the host's variables,
// specific volumes turned into densities. With an empty slot nothing is read or written.
#include "guard/floatingPointGuard.h"
#include "outputLists.h"
#include "r1234ze.h"
#include "slots.h"

using namespace Vapora;
using Vapora::api::fluid;

// Unlike the Gen list of computeGenValues_px, this export hands out the specific volume as it is,
// and it derives dTsh here because the superheat is not taken from the record.
R1234ZE_EXPORT(void) computeGenValues2_px(const double* p, const double* x, double* T, double* Ts, double* h,
                                          double* v, double* dTsh, double* s) {
    // The slot is read once, so the null check and the call below use the same pointer even if the
    // slot changes in between.
    const auto* object = fluid();
    if (object == nullptr) return;
    GenValues2 r;
    // The parameter list has no status, so what the operation reports ends in this local and the
    // host never sees it.
    std::int32_t dropped = 0;
    object->computeGenValues2_px(*p, *x, &r, &dropped);
    *T = r.T;
    *Ts = r.Ts;
    *h = r.h;
    *v = r.v;
    *s = r.s;
    // If the host passes one variable for T and Ts, the later store wins: a record with T = 300
    // and Ts = 280 leaves 280 in it, both reads give 280 and dTsh becomes 0 instead of 20.
    double temperature = *T, saturation = *Ts;  // as written, also when the host aliases them
    guard::Scope scope(temperature, saturation);
    *dTsh = scope.result(temperature - saturation);
}

// Gen and Sat lists filled from a value record.
R1234ZE_EXPORT(void) computeGenValues_px(const double* p, const double* x, R1234ZE_GEN_OUTPUTS, std::int32_t* status) {
    const auto* object = fluid();
    // The status stays untouched on this path too, so a host can notice an empty slot only by
    // presetting its variables.
    if (object == nullptr) return;
    GenValues r;
    // The operation fills the local record, and the host's doubles are written only after it
    // returns. One variable may therefore serve as both an input and an output, for example p and
    // T.
    object->computeGenValues_px(*p, *x, &r, status);
    // The braces fill GenOutputs by position. All its members are double pointers, so an argument
    // list in a different order would still compile and send values to the wrong variables. The
    // default volume mode applies: v = 0.02 goes out as rho = 50.
    api::write(api::GenOutputs{VAPORA_GEN_OUTPUT_ARGUMENTS}, r);
}

R1234ZE_EXPORT(void) computeSatValues_px(const double* p, const double* x, R1234ZE_SAT_OUTPUTS, std::int32_t* status) {
    const auto* object = fluid();
    if (object == nullptr) return;
    SatValues r;
    object->computeSatValues_px(*p, *x, &r, status);
    // Here too the order of the argument list must match the members of SatOutputs. A vsl of 0.001
    // goes out as rhosl = 1000.
    api::write(api::SatOutputs{VAPORA_SAT_OUTPUT_ARGUMENTS}, r);
}

// Slope lists: the density positions take -(slope of v) rho^2 with the operations' densities.
#define VAPORA_DEFINE_GEN_SLOPE_EXPORT(name)                                                       \
    R1234ZE_EXPORT(void) name(const double* p, const double* x, R1234ZE_GEN_OUTPUTS, std::int32_t* status) { \
        const auto* object = fluid();                                                             \
        if (object == nullptr) return;                                                            \
        const double pressure = *p, quality = *x;                                                 \
        GenValues r;                                                                              \
        object->name(pressure, quality, &r, status);                                              \
        api::writeSlopes(api::GenOutputs{VAPORA_GEN_OUTPUT_ARGUMENTS}, r, object->rho_px(pressure, quality)); \
    }
// The record holds only slopes, so the two densities are asked for separately at the same p and x.
// As arguments they are evaluated before writeSlopes stores anything. A vsv slope of -0.001 at
// rhosv = 20 goes out as 0.001 * 400 = 0.4.
#define VAPORA_DEFINE_SAT_SLOPE_EXPORT(name)                                                       \
    R1234ZE_EXPORT(void) name(const double* p, const double* x, R1234ZE_SAT_OUTPUTS, std::int32_t* status) { \
        const auto* object = fluid();                                                             \
        if (object == nullptr) return;                                                            \
        const double pressure = *p, quality = *x;                                                 \
        SatValues r;                                                                              \
        object->name(pressure, quality, &r, status);                                              \
        api::writeSlopes(api::SatOutputs{VAPORA_SAT_OUTPUT_ARGUMENTS}, r, object->rhosl_px(pressure, quality), \
                         object->rhosv_px(pressure, quality));                                    \
    }
// The macro argument names both the export and the operation it calls, so the Dx and Dp exports
// share one body and differ only in that operation.
VAPORA_DEFINE_GEN_SLOPE_EXPORT(computeGenDxValues_px)
VAPORA_DEFINE_GEN_SLOPE_EXPORT(computeGenDpValues_px)
VAPORA_DEFINE_SAT_SLOPE_EXPORT(computeSatDxValues_px)
VAPORA_DEFINE_SAT_SLOPE_EXPORT(computeSatDpValues_px)

R1234ZE_EXPORT(void) computeGenThermalValues_px(const double* p, const double* x, double* T, double* Ts, double* h,
                                                double* rho, double* s, double* dTsh, std::int32_t* status) {
    const auto* object = fluid();
    if (object == nullptr) return;
    // This record carries rho and dTsh ready-made, so neither a reciprocal nor a subtraction is
    // needed here.
    GenThermalValues r;
    object->computeGenThermalValues_px(*p, *x, &r, status);
    *T = r.T;
    *Ts = r.Ts;
    *h = r.h;
    *rho = r.rho;
    *s = r.s;
    *dTsh = r.dTsh;
}

// These seven outputs are the ones of the Gen list that computeGenThermalValues_px does not
// deliver; together the two exports cover its twelve, plus dTsh.
R1234ZE_EXPORT(void) computeGenTransportValues_px(const double* p, const double* x, double* Cp, double* mu,
                                                  double* lambda, double* CpCv, double* n_is, double* c,
                                                  double* dTglide, std::int32_t* status) {
    const auto* object = fluid();
    if (object == nullptr) return;
    GenTransportValues r;
    object->computeGenTransportValues_px(*p, *x, &r, status);
    *Cp = r.Cp;
    *mu = r.mu;
    *lambda = r.lambda;
    *CpCv = r.CpCv;
    *n_is = r.n_is;
    *c = r.c;
    *dTglide = r.dTglide;
}

// Writes the first six outputs of the Sat list, exactly those computeSatTransportValues_px leaves
// alone, so calling both on the same variables fills all fifteen.
R1234ZE_EXPORT(void) computeSatThermalValues_px(const double* p, const double* x, double* rhosl, double* rhosv,
                                                double* hsl, double* hsv, double* ssl, double* ssv,
                                                std::int32_t* status) {
    const auto* object = fluid();
    if (object == nullptr) return;
    SatThermalValues r;
    object->computeSatThermalValues_px(*p, *x, &r, status);
    *rhosl = r.rhosl;
    *rhosv = r.rhosv;
    *hsl = r.hsl;
    *hsv = r.hsv;
    *ssl = r.ssl;
    *ssv = r.ssv;
}

// Takes the whole Sat list but writes only the transport members; rhosl ... ssv are not touched.
R1234ZE_EXPORT(void) computeSatTransportValues_px(const double* p, const double* x, double* /*rhosl*/,
                                                  double* /*rhosv*/, double* /*hsl*/, double* /*hsv*/,
                                                  double* /*ssl*/, double* /*ssv*/, double* Cpsl, double* Cpsv,
                                                  double* musl, double* musv, double* lambdasl, double* lambdasv,
                                                  double* sigma, double* csl, double* csv, std::int32_t* status) {
    const auto* object = fluid();
    if (object == nullptr) return;
    SatTransportValues r;
    // The six unnamed pointers are never dereferenced, so a host may pass null for them; the nine
    // transport pointers and both inputs must be valid.
    object->computeSatTransportValues_px(*p, *x, &r, status);
    *Cpsl = r.Cpsl;
    *Cpsv = r.Cpsv;
    *musl = r.musl;
    *musv = r.musv;
    *lambdasl = r.lambdasl;
    *lambdasv = r.lambdasv;
    *sigma = r.sigma;
    *csl = r.csl;
    *csv = r.csv;
}

// The concentrations reach hosts only through the fluid object; the export has no visible effect.
R1234ZE_EXPORT(void) computeConcentration_px(const double* p, const double* x) {
    const auto* object = fluid();
    if (object == nullptr) return;
    ConcentrationValues r;
    // The record is dropped on return, yet p and x are still dereferenced and must be valid
    // whenever the slot is filled.
    object->computeConcentration_px(*p, *x, &r);
}
