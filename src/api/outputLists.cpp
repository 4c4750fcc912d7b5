/*
 * Fills the host's output variables from Sat records and from records of slopes: saturation
 * volumes become densities, volume slopes become density slopes, and the other members are copied
 * as they are.
 */
#include "outputLists.h"

#include "guard/floatingPointGuard.h"

namespace Vapora::api {

namespace {

void writeSatTail(const SatOutputs& out, const SatValues& r) {
    *out.hsl = r.hsl;
    *out.hsv = r.hsv;
    *out.ssl = r.ssl;
    *out.ssv = r.ssv;
    *out.Cpsl = r.Cpsl;
    *out.Cpsv = r.Cpsv;
    *out.musl = r.musl;
    *out.musv = r.musv;
    *out.lambdasl = r.lambdasl;
    *out.lambdasv = r.lambdasv;
    *out.sigma = r.sigma;
    *out.csl = r.csl;
    *out.csv = r.csv;
}

double densitySlope(double volumeSlope, double rho) {
    guard::Scope scope(volumeSlope, rho);
    // With rho = 1 / v, a volume slope of 0.002 at rho = 10 gives -0.002 * 100 = -0.2.
    return scope.result(-volumeSlope * rho * rho);
}

}  // namespace

void write(const SatOutputs& out, const SatValues& r) {
    *out.rhosl = guard::quotient(1.0, r.vsl);
    *out.rhosv = guard::quotient(1.0, r.vsv);
    writeSatTail(out, r);
}

void writeSlopes(const GenOutputs& out, const GenValues& slopes, double rho) {
    // Also puts the reciprocal of the volume slope into *out.rho, so the density slope must be
    // stored after this call.
    write(out, slopes);
    *out.rho = densitySlope(slopes.v, rho);
}

void writeSlopes(const SatOutputs& out, const SatValues& slopes, double rhosl, double rhosv) {
    *out.rhosl = densitySlope(slopes.vsl, rhosl);
    *out.rhosv = densitySlope(slopes.vsv, rhosv);
    writeSatTail(out, slopes);
}

}  // namespace Vapora::api
