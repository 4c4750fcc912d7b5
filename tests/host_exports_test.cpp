// The lifecycle, property and record exports, called by name from the loaded library as hosts do.
// gtest_discover_tests runs every test in a process of its own, so each starts with empty slots.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "hostLibrary.h"

using host::Arguments;
using Vapora::RefrigerantInterface;

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

double call2(double (*f)(const double*, const double*), double a, double b) { return f(&a, &b); }

}  // namespace

// With the fluid slot empty every export returns 0.0 (0) and reads and writes nothing: each is
// called with null pointers only.
TEST(HostExports, WithoutTheFluidObjectNothingIsReadOrWritten) {
    auto* release = HOST(ReleaseDll);
#define CHECK_ZERO(name) EXPECT_EQ(host::callWithNulls(HOST(name)), 0.0) << #name;
#define CHECK_SILENT(name) host::callWithNulls(HOST(name));
#define CHECK_PAIR(xy) CHECK_SILENT(computeGenValues_##xy) CHECK_SILENT(computeSatValues_##xy)
#define CHECK_SUPERHEAT_PAIR(xy) CHECK_PAIR(xy) CHECK_SILENT(computeGenValues_##xy##2)
    for (int round = 0; round < 2; ++round) {  // before InitialDll, and after ReleaseDll
        HOST_TWO_INPUT_EXPORTS(CHECK_ZERO)
        HOST_CONSTANT_EXPORTS(CHECK_ZERO)
        CHECK_ZERO(dTglide_p)
        CHECK_ZERO(FPercentPseudo)
        CHECK_ZERO(getRefComNum)
        HOST_RECORD_EXPORTS(CHECK_SILENT)
        HOST_PAIRS(CHECK_PAIR)
        HOST_SUPERHEAT_PAIRS(CHECK_SUPERHEAT_PAIR)
        HOST_TEXT_EXPORTS(CHECK_SILENT)
        ASSERT_NE(HOST(InitialDll)(), nullptr);
        release();
    }
#undef CHECK_ZERO
#undef CHECK_SILENT
#undef CHECK_PAIR
#undef CHECK_SUPERHEAT_PAIR
}

TEST(HostExports, LifecycleOfTheFluidSlot) {
    auto* initial = HOST(InitialDll);
    auto* release = HOST(ReleaseDll);
    auto* create = HOST(createRefrigerant);
    auto* destroy = HOST(destroyRefrigerant);
    auto* remove = HOST(deleteRefrigerant);
    auto* temperature = HOST(T_px);

    // An object of the caller's own does not fill the slot.
    R1234zeFluid* own = create();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(call2(temperature, 20000.0, 0.0), 0.0);
    EXPECT_NEAR(own->T_px(20000.0, 0.0), 222.3974, 1e-4);
    destroy(own);

    // A second InitialDll replaces the slot; the first object stays usable and releasable.
    R1234zeFluid* first = initial();
    R1234zeFluid* second = initial();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_NEAR(call2(temperature, 20000.0, 0.0), 222.3974, 1e-4);
    EXPECT_EQ(first->T_px(20000.0, 0.0), call2(temperature, 20000.0, 0.0));
    destroy(first);
    EXPECT_NEAR(call2(temperature, 20000.0, 0.0), 222.3974, 1e-4);

    release();
    EXPECT_EQ(call2(temperature, 20000.0, 0.0), 0.0);
    release();  // twice is harmless
    destroy(nullptr);
    remove(nullptr);
    remove(create());
}

// Each property export returns exactly what the operation of the same name returns.
TEST(HostExports, PropertyExportsForwardToTheOperations) {
    R1234zeFluid* fluid = HOST(InitialDll)();
    ASSERT_NE(fluid, nullptr);
    const double inputs[][2] = {{20000.0, 0.0}, {101325.0, 0.5}, {1.2e6, 1.4}, {3.2e6, -1.0},
                                {250.0, 0.3}, {300.0, 1.2}, {5e5, 900.0}, {1e4, 2.5}, {4e6, -6.0}};
    for (const auto& in : inputs) {
#define CHECK_EXPORT(name) EXPECT_EQ(call2(HOST(name), in[0], in[1]), fluid->name(in[0], in[1])) << #name;
        HOST_TWO_INPUT_EXPORTS(CHECK_EXPORT)
#undef CHECK_EXPORT
        const double p = in[0];
        EXPECT_EQ(HOST(dTglide_p)(&p), fluid->dTglide_p(p));
    }
#define CHECK_CONSTANT(name) EXPECT_EQ(HOST(name)(), fluid->name()) << #name;
    HOST_CONSTANT_EXPORTS(CHECK_CONSTANT)
#undef CHECK_CONSTANT
    EXPECT_EQ(HOST(pc)(), 3634900.0);
    // The saturation properties read x and ignore it.
    EXPECT_EQ(call2(HOST(hsl_px), 300000.0, -2.0), call2(HOST(hsl_px), 300000.0, 1.7));
    EXPECT_EQ(call2(HOST(T_px), 20000.0, 0.0), static_cast<double>(222.3974f));
    HOST(ReleaseDll)();
}

// The Gen and Sat output lists: densities as 1 / v, h before rho, the density slopes.
TEST(HostExports, RecordExportsCopyTheRecords) {
    R1234zeFluid* fluid = HOST(InitialDll)();
    ASSERT_NE(fluid, nullptr);
    Arguments a;
    a.value[0] = 20000.0;
    a.value[1] = 0.0;
    host::callWith(HOST(computeGenValues_px), a);
    EXPECT_EQ(a.value[0], 20000.0);  // inputs are not written
    EXPECT_NEAR(a.value[2], 222.3974, 1e-4);   // T
    EXPECT_EQ(a.value[3], a.value[2]);         // Ts
    EXPECT_NEAR(a.value[4], -13397.147, 0.05);  // h
    EXPECT_NEAR(a.value[5], 1.0 / 0.0007261167, 1e-3);  // rho
    EXPECT_EQ(a.status, R1234ZE_OK);
    const Arguments gen = a;

    Arguments two;
    two.value[0] = 20000.0;
    two.value[1] = 0.0;
    host::callWith(HOST(computeGenValues2_px), two);  // p, x, T, Ts, h, v, dTsh, s
    EXPECT_NEAR(two.value[5], 0.0007261167, 1e-10);
    EXPECT_EQ(two.value[6], 0.0);
    EXPECT_EQ(two.value[7], gen.value[6]);
    EXPECT_EQ(two.status, Arguments::statusSentinel);  // no status argument

    for (const double x : {-1.0, 0.3, 2.0}) {
        Arguments sat;
        sat.value[0] = 20000.0;
        sat.value[1] = x;
        host::callWith(HOST(computeSatValues_px), sat);
        EXPECT_NEAR(sat.value[2], 1377.189, 1e-3);   // rhosl
        EXPECT_NEAR(sat.value[3], 1.2492227, 1e-6);  // rhosv
        EXPECT_EQ(sat.status, R1234ZE_OK);
    }

    Arguments thermal, transport;
    thermal.value[0] = transport.value[0] = 20000.0;
    thermal.value[1] = transport.value[1] = 0.0;
    host::callWith(HOST(computeGenThermalValues_px), thermal);  // T, Ts, h, rho, s, dTsh
    for (int i = 2; i <= 6; ++i) EXPECT_EQ(thermal.value[i], gen.value[i]) << i;
    EXPECT_EQ(thermal.value[7], 0.0);
    host::callWith(HOST(computeGenTransportValues_px), transport);  // Cp ... dTglide
    for (int i = 0; i < 7; ++i) EXPECT_EQ(transport.value[2 + i], gen.value[7 + i]) << i;

    // Inside the range the saturation x-slopes vanish; outside they are the guarded 1e-6.
    Arguments dx;
    dx.value[0] = 100000.0;
    dx.value[1] = 0.5;
    host::callWith(HOST(computeSatDxValues_px), dx);
    for (int i = 2; i <= 16; ++i) EXPECT_EQ(dx.value[i], 0.0) << i;
    dx.value[0] = 10000.0;
    host::callWith(HOST(computeSatDxValues_px), dx);
    const double rhosl = call2(HOST(rhosl_px), 10000.0, 0.5), rhosv = call2(HOST(rhosv_px), 10000.0, 0.5);
    EXPECT_DOUBLE_EQ(dx.value[2], -1e-6 * rhosl * rhosl);
    EXPECT_DOUBLE_EQ(dx.value[3], -1e-6 * rhosv * rhosv);
    EXPECT_EQ(dx.status, R1234ZE_PRESSURE_OUT_OF_RANGE);

    Arguments genDx;
    genDx.value[0] = 400000.0;
    genDx.value[1] = 1.3;
    host::callWith(HOST(computeGenDxValues_px), genDx);
    EXPECT_NEAR(genDx.value[5], fluid->rhoDx_px(400000.0, 1.3), 1e-9 * std::fabs(genDx.value[5]));

    // Only the transport members and the status: positions 3 to 8 keep what the host had.
    Arguments transportSat;
    transportSat.value[0] = 20000.0;
    transportSat.value[1] = 0.0;
    host::callWith(HOST(computeSatTransportValues_px), transportSat);
    for (int i = 2; i <= 7; ++i) EXPECT_EQ(transportSat.value[i], Arguments::sentinel) << i;
    EXPECT_NEAR(transportSat.value[14], 0.019463608, 1e-9);  // sigma
    EXPECT_EQ(transportSat.status, R1234ZE_OK);

    Arguments concentration;
    concentration.value[0] = 20000.0;
    concentration.value[1] = 0.0;
    host::callWith(HOST(computeConcentration_px), concentration);
    for (int i = 2; i < 24; ++i) EXPECT_EQ(concentration.value[i], Arguments::sentinel);
    HOST(ReleaseDll)();
}

// Every record export answers NaN and infinities in p and x with all its outputs and a status.
TEST(HostExports, RecordExportsAnswerAnyInput) {
    ASSERT_NE(HOST(InitialDll)(), nullptr);
    const double values[] = {notANumber, inf, -inf, 0.0, -1e300, 1e300};
    for (const double p : values) {
        for (const double x : values) {
#define CHECK_RECORD(name)                                                                     \
    {                                                                                          \
        Arguments a;                                                                           \
        a.value[0] = p;                                                                        \
        a.value[1] = x;                                                                        \
        host::callWith(HOST(name), a);                                                         \
        int written = 0;                                                                       \
        for (int i = 2; i < 24; ++i) written += a.value[i] != Arguments::sentinel;             \
        EXPECT_TRUE(written > 0 || std::strcmp(#name, "computeConcentration_px") == 0) << #name; \
    }
            HOST_RECORD_EXPORTS(CHECK_RECORD)
#undef CHECK_RECORD
            Arguments gen;
            gen.value[0] = p;
            gen.value[1] = x;
            host::callWith(HOST(computeGenValues_px), gen);
            EXPECT_NE(gen.status, R1234ZE_OK) << p << ", " << x;
        }
    }
    HOST(ReleaseDll)();
}
