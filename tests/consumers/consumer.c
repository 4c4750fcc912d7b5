/* A host's first program: the saturation temperature at atmospheric pressure from the legacy
 * exports and from the state functions, printed and checked against the normal boiling point of
 * R1234ze(E) from the reference equation of state. Both headers come from the installed tree. */
#include <stdio.h>

#include "r1234ze.h"
#include "r1234ze/state.h"

static int nearBoilingPoint(double T) {
    const double normalBoilingPoint = 254.1775; /* K */
    return T > normalBoilingPoint - 1e-3 && T < normalBoilingPoint + 1e-3;
}

int main(void) {
    double p = 101325.0, x = 0.5;
    if (!InitialDll()) return 1;
    double legacyT = T_px(&p, &x);
    ReleaseDll();
    double T = r1234ze_props("T", "P", p, "Q", x);
    printf("T(101325 Pa, x = 0.5) = %.4f K (exports), %.4f K (state functions)\n", legacyT, T);
    return nearBoilingPoint(legacyT) && nearBoilingPoint(T) ? 0 : 1;
}
