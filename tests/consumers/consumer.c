/* A host's first program: the saturation temperature at atmospheric pressure, printed and checked
 * against the normal boiling point of R1234ze(E) from the reference equation of state. */
#include <stdio.h>

#include "r1234ze.h"

int main(void) {
    const double normalBoilingPoint = 254.1775; /* K */
    double p = 101325.0, x = 0.5;
    if (!InitialDll()) return 1;
    double T = T_px(&p, &x);
    ReleaseDll();
    printf("T_px(101325 Pa, 0.5) = %.4f K\n", T);
    double error = T > normalBoilingPoint ? T - normalBoilingPoint : normalBoilingPoint - T;
    return error < 1e-3 ? 0 : 1;
}
