// The C functions of the state interface as a host reaches them: the built library loaded at
// run time, every function resolved by name.
#include <cmath>

#include "hostLibrary.h"
#include "r1234ze/state.h"

// Checks that the ways into the state interface agree. A single flash at 1e6 and 333.15 supplies
// the reference state, and the string form and the column form must reproduce its members exactly.
// A temperature of 100 then follows the failure path through each form: NaN from the plain call, a
// code from the checked one, and a failed row beside a good one in the columns. The second test
// passes raw integers to the same exports.
TEST(HostState, FlashArraysAndTheStringFormByName) {
    auto* flash = HOST(r1234ze_flash);
    auto* columns = HOST(r1234ze_flash_columns);
    auto* props = HOST(r1234ze_props);
    auto* checked = HOST(r1234ze_props_checked);
    auto* errstr = HOST(r1234ze_errstr);
    auto* byName = HOST(r1234ze_property_by_name);
    auto* name = HOST(r1234ze_property_name);
    ASSERT_TRUE(flash && columns && props && checked && errstr && byName && name && HOST(r1234ze_flash_states));

    r1234ze_state s;
    ASSERT_EQ(flash(R1234ZE_PROP_P, 1e6, R1234ZE_PROP_T, 333.15, R1234ZE_CUBIC, &s), R1234ZE_SUCCESS);
    EXPECT_EQ(s.phase, R1234ZE_PHASE_VAPOUR);
    EXPECT_NEAR(s.T, 333.15, 1e-9 * 333.15);
    // props takes no interpolation argument, so exact equality also fixes that its default gives
    // the cubic result.
    EXPECT_EQ(props("H", "P", 1e6, "T", 333.15), s.h);
    // The inputs are swapped here: their order must not change the result.
    EXPECT_EQ(props("D", "T", 333.15, "P", 1e6), s.rho);
    EXPECT_TRUE(std::isnan(props("H", "P", 1e6, "T", 100.0)));
    double value = 0.0;
    EXPECT_EQ(checked("H", "P", 1e6, "T", 100.0, R1234ZE_BILINEAR, &value), R1234ZE_ERROR_BELOW_TLOW);
    EXPECT_STREQ(errstr(R1234ZE_ERROR_BELOW_TLOW), "the state lies below the lowest valid temperature");

    const double p[] = {1e6, 1e6}, T[] = {333.15, 100.0};
    double h[2], x[2];
    // out[k] receives the property named by outputs[k], so both arrays must keep the same order.
    double* const out[] = {h, x};
    const r1234ze_property outputs[] = {R1234ZE_PROP_H, R1234ZE_PROP_X};
    int32_t errors[2];
    // One bad row makes the whole call return its code, yet row 0 is still filled.
    EXPECT_EQ(columns(R1234ZE_PROP_P, p, R1234ZE_PROP_T, T, 2, R1234ZE_CUBIC, 2, outputs, out, errors),
              R1234ZE_ERROR_BELOW_TLOW);
    EXPECT_EQ(h[0], s.h);
    EXPECT_EQ(x[0], s.x);
    EXPECT_TRUE(std::isnan(h[1]));
    EXPECT_EQ(errors[1], R1234ZE_ERROR_BELOW_TLOW);

    r1234ze_property k;
    EXPECT_EQ(byName("rho", &k), R1234ZE_SUCCESS);
    // "rho" is accepted as an alias, but the way back gives "D".
    EXPECT_STREQ(name(k), "D");
}

// A host that passes plain numbers (ctypes, a spreadsheet) may pass one that names nothing.
TEST(HostState, NumbersThatNameNoPropertyOrInterpolationAreInvalidArguments) {
    using Flash = int(int, double, int, double, int, r1234ze_state*);
    using Columns = int(int, const double*, int, const double*, size_t, int, size_t, const int*, double* const*, int32_t*);
    // Resolved with int parameters instead of through HOST, whose declared types would not accept
    // 99 or -1 without a cast.
    auto* flash = host::library().function<Flash>("r1234ze_flash");
    auto* columns = host::library().function<Columns>("r1234ze_flash_columns");
    ASSERT_TRUE(flash && columns);
    r1234ze_state s;
    EXPECT_EQ(flash(R1234ZE_PROP_P, 1e6, 99, 1.0, R1234ZE_CUBIC, &s), R1234ZE_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(flash(-1, 1e6, R1234ZE_PROP_T, 300.0, R1234ZE_CUBIC, &s), R1234ZE_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(flash(R1234ZE_PROP_P, 1e6, R1234ZE_PROP_X, 0.5, 5, &s), R1234ZE_ERROR_INVALID_ARGUMENT);
    // A rejected flash still overwrites the state with NaN, whereas the rejected column call below
    // leaves its output alone.
    EXPECT_TRUE(std::isnan(s.p));
    const double p[] = {1e6}, x[] = {0.5};
    double out[1] = {0.0};
    double* const column[] = {out};
    const int outputs[] = {-3};
    EXPECT_EQ(columns(R1234ZE_PROP_P, p, R1234ZE_PROP_X, x, 1, R1234ZE_CUBIC, 1, outputs, column, nullptr),
              R1234ZE_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(out[0], 0.0);  // nothing written
}
