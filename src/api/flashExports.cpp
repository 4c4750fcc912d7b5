// The flash exports: read the pair's two inputs from their positions, let the fluid's Gen or Sat
// operation solve and fill a record of the export's own (it writes the host's status directly),
// then copy the record to the host's list. The given pair's positions are overwritten like all
// others. With an empty slot nothing is read or written.
#include "outputLists.h"
#include "r1234ze.h"
#include "slots.h"

using namespace Vapora;
using Vapora::api::fluid;
using Vapora::api::VolumeOutput;

#define VAPORA_UNWRAP(...) __VA_ARGS__

// Pair, its two inputs in the order of its name (read from the Gen list), and what position 6
// carries: the density, or the specific volume in the pairs that contain v.
#define VAPORA_GEN_FLASH_EXPORTS(X)                                                               \
    X(pT, (*p, *T), density) X(ph, (*p, *h), density) X(pv, (*p, *rho), specificVolume)           \
    X(ps, (*p, *s), density) X(Tx, (*T, *x), density) X(Tsx, (*Ts, *x), density)                 \
    X(hx, (*h, *x), density) X(vx, (*rho, *x), specificVolume) X(sx, (*s, *x), density)           \
    X(TTs, (*T, *Ts), density) X(Th, (*T, *h), density) X(Ts, (*T, *s), density)                 \
    X(Tv, (*T, *rho), specificVolume) X(Tsh, (*Ts, *h), density) X(Tsv, (*Ts, *rho), specificVolume) \
    X(Tss, (*Ts, *s), density) X(hs, (*h, *s), density) X(vs, (*rho, *s), specificVolume)         \
    X(hv, (*h, *rho), specificVolume)

// Pairs with the superheat, an extra input after dTglide: the inputs from the full Gen list, the
// inputs from the short list, position 6 (5 in the short list), and the temperature member that
// the short list hands out at its position 3.
#define VAPORA_SUPERHEAT_FLASH_EXPORTS(X)                                                         \
    X(pdTsh, (*p, *dTsh), (*p, *dTsh), density, T)                                                \
    X(dTshx, (*dTsh, *x), (*dTsh, *x), density, T)                                                \
    X(TdTsh, (*T, *dTsh), (*T, *dTsh), density, T)                                                \
    X(TsdTsh, (*Ts, *dTsh), (*T, *dTsh), density, Ts)                                             \
    X(hdTsh, (*h, *dTsh), (*h, *dTsh), density, T)                                                \
    X(sdTsh, (*s, *dTsh), (*s, *dTsh), density, T)                                                \
    X(vdTsh, (*rho, *dTsh), (*rho, *dTsh), specificVolume, T)

// Every pair: the Sat export reads positions 1 and 2.
#define VAPORA_ALL_FLASH_PAIRS(X)                                                                 \
    X(pT) X(ph) X(pv) X(pdTsh) X(ps) X(Tx) X(Tsx) X(hx) X(vx) X(dTshx) X(sx) X(TTs) X(Th)         \
    X(TdTsh) X(Ts) X(Tv) X(Tsh) X(Tsv) X(TsdTsh) X(Tss) X(hs) X(hdTsh) X(sdTsh) X(vdTsh) X(vs) X(hv)

namespace {

void writeGenList(double* p, double* x, const api::GenOutputs& out, const GenFlashValues& r, VolumeOutput volume) {
    *p = r.p;
    *x = r.x;
    api::write(out, r, volume);
}

}  // namespace

#define VAPORA_DEFINE_GEN_FLASH_EXPORT(xy, inputs, volume)                                        \
    R1234ZE_EXPORT(void) computeGenValues_##xy(R1234ZE_GEN_LIST, std::int32_t* status) {          \
        const auto* object = fluid();                                                             \
        if (object == nullptr) return;                                                            \
        const double in[2] = {VAPORA_UNWRAP inputs};                                              \
        GenFlashValues r;                                                                         \
        object->computeGenValues_##xy(in[0], in[1], &r, status);                                  \
        writeGenList(p, x, api::GenOutputs{VAPORA_GEN_OUTPUT_ARGUMENTS}, r, VolumeOutput::volume); \
    }

#define VAPORA_DEFINE_SUPERHEAT_FLASH_EXPORTS(xy, inputs, shortInputs, volume, shortTemperature)  \
    R1234ZE_EXPORT(void) computeGenValues_##xy(R1234ZE_GEN_LIST, const double* dTsh, std::int32_t* status) { \
        const auto* object = fluid();                                                             \
        if (object == nullptr) return;                                                            \
        const double in[2] = {VAPORA_UNWRAP inputs};                                              \
        GenFlashValues r;                                                                         \
        object->computeGenValues_##xy(in[0], in[1], &r, status);                                  \
        writeGenList(p, x, api::GenOutputs{VAPORA_GEN_OUTPUT_ARGUMENTS}, r, VolumeOutput::volume); \
    }                                                                                             \
    R1234ZE_EXPORT(void) computeGenValues_##xy##2(R1234ZE_SHORT_GEN_LIST, const double* dTsh, std::int32_t* status) { \
        const auto* object = fluid();                                                             \
        if (object == nullptr) return;                                                            \
        const double in[2] = {VAPORA_UNWRAP shortInputs};                                         \
        GenFlashValues r;                                                                         \
        object->computeGenValues_##xy(in[0], in[1], &r, status);                                  \
        *p = r.p;                                                                                 \
        *x = r.x;                                                                                 \
        *T = r.shortTemperature;                                                                  \
        api::writeGenTail(h, rho, s, Cp, mu, lambda, CpCv, n_is, c, dTglide, r, VolumeOutput::volume); \
    }

#define VAPORA_DEFINE_SAT_FLASH_EXPORT(xy)                                                        \
    R1234ZE_EXPORT(void) computeSatValues_##xy(const double* first, const double* second, R1234ZE_SAT_OUTPUTS, \
                                               std::int32_t* status) {                            \
        const auto* object = fluid();                                                             \
        if (object == nullptr) return;                                                            \
        const double a = *first, b = *second;                                                     \
        SatValues r;                                                                              \
        object->computeSatValues_##xy(a, b, &r, status);                                          \
        api::write(api::SatOutputs{VAPORA_SAT_OUTPUT_ARGUMENTS}, r);                              \
    }

VAPORA_GEN_FLASH_EXPORTS(VAPORA_DEFINE_GEN_FLASH_EXPORT)
VAPORA_SUPERHEAT_FLASH_EXPORTS(VAPORA_DEFINE_SUPERHEAT_FLASH_EXPORTS)
VAPORA_ALL_FLASH_PAIRS(VAPORA_DEFINE_SAT_FLASH_EXPORT)
