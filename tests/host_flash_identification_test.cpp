// The flash and identification exports, called by name from the loaded library as hosts do.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "hostLibrary.h"

using host::Arguments;

namespace {

// Gen list positions (0-based here): p, x, T, Ts, h, rho, s, Cp, mu, lambda, CpCv, n_is, c, dTglide.
enum Slot { P, X, T, TS, H, RHO, S, CP, MU, LAMBDA, CPCV, NIS, C, DTGLIDE };

struct Given {
    double a, b;
};

// The Gen list that the copy rules make of a GenFlashValues record.
void expectGenList(const Arguments& list, const Vapora::GenFlashValues& r, bool volume, const char* name) {
    // Expected values in Slot order. Index 5 is the one position whose meaning depends on the
    // pair: pairs that take v get r.v back there, and the others get 1.0 / r.v. The comparison is
    // exact, so the export has to form the density with this same division.
    const double expected[14] = {r.p, r.x, r.T, r.Ts, r.h, volume ? r.v : 1.0 / r.v, r.s, r.Cp, r.mu, r.lambda,
                                 r.CpCv, r.n_is, r.c, r.dTglide};
    // Stops at index 13 on purpose: index 14 belongs to the caller, who may keep dTsh there. The
    // message counts from 1, so a wrong density is reported as position 6.
    for (int i = 0; i < 14; ++i) EXPECT_EQ(list.value[i], expected[i]) << name << " position " << i + 1;
}

// Covers indices 2 to 16. The two densities are inverted from the record's volumes, and the 13
// doubles from hsl onward are compared as one block of bytes. That works only while those members
// lie contiguously in SatValues in list order, so reordering the record breaks this check. Indices
// 0 and 1 hold the inputs and are left to the caller, as is the status.
void expectSatList(const Arguments& list, const Vapora::SatValues& r, const char* name) {
    EXPECT_EQ(list.value[2], 1.0 / r.vsl) << name;
    EXPECT_EQ(list.value[3], 1.0 / r.vsv) << name;
    EXPECT_EQ(std::memcmp(&list.value[4], &r.hsl, 13 * sizeof(double)), 0) << name;
}

}  // namespace

// Each flash export against its Gen and Sat operation through the object: inputs from their
// positions, every position written from the record, v in and out where the pair has it.
TEST(HostFlashExports, CopyTheRecordsOfTheirOperations) {
    // The object returned here is also the one in the slot, so the exports and the direct calls
    // below run on the same fluid and may be compared without a tolerance.
    R1234zeFluid* fluid = HOST(InitialDll)();
    ASSERT_NE(fluid, nullptr);
    const double p = 400000.0;
    // One state on each side of the dome and one inside it, since a flash may treat x below 0,
    // between 0 and 1, and above 1 differently.
    const double states[][2] = {{p, -0.2}, {p, 0.4}, {p, 1.3}};
    for (const auto& state : states) {
        const double x = state[1];
        // All inputs are derived from the same (p, x), so any two of them form a consistent pair.
        // dT stays out of the array below because superheat has no place among the first seven
        // positions.
        const double Tv = fluid->T_px(p, x), Tsv = fluid->Ts_px(p, x), hv = fluid->h_px(p, x),
                     vv = fluid->v_px(p, x), sv = fluid->s_px(p, x), dT = fluid->dTsh_px(p, x);
        // Indexed by Slot, but at[RHO] holds the specific volume and not a density. Pairs that
        // pass RHO therefore feed v to the export and to the operation alike.
        const double at[7] = {p, x, Tv, Tsv, hv, vv, sv};  // by Gen list position 1 to 7 (v at 6)
#define CHECK_PAIR_FLASH(xy, first, second, volume)                                              \
    {                                                                                            \
        Arguments gen;                                                                           \
        gen.status = 0; /* a flash expects 0 on entry; some keep what they are given */          \
        gen.value[first] = at[first];                                                            \
        gen.value[second] = at[second];                                                          \
        host::callWith(HOST(computeGenValues_##xy), gen);                                        \
        Vapora::GenFlashValues r;                                                                \
        std::int32_t status = 0;                                                                 \
        fluid->computeGenValues_##xy(at[first], at[second], &r, &status);                        \
        expectGenList(gen, r, volume, #xy);                                                      \
        EXPECT_EQ(gen.status, status) << #xy;                                                    \
        Arguments sat;                                                                           \
        sat.value[0] = at[first];                                                                \
        sat.value[1] = at[second];                                                               \
        host::callWith(HOST(computeSatValues_##xy), sat);                                        \
        Vapora::SatValues satRecord;                                                             \
        fluid->computeSatValues_##xy(at[first], at[second], &satRecord, &status);                \
        expectSatList(sat, satRecord, #xy);                                                      \
        EXPECT_EQ(sat.value[0], at[first]) << #xy;                                               \
        EXPECT_EQ(sat.value[1], at[second]) << #xy;                                              \
    }
        // The two slots follow the parameter order of the operation. They also say where the Gen
        // export finds its inputs, while the Sat export takes them at indices 0 and 1 whatever the
        // pair. For (T, x) the Gen list gets T at index 2 and x at index 1, and the Sat list gets
        // T at 0 and x at 1.
        CHECK_PAIR_FLASH(pT, P, T, false)
        CHECK_PAIR_FLASH(ph, P, H, false)
        CHECK_PAIR_FLASH(pv, P, RHO, true)
        CHECK_PAIR_FLASH(ps, P, S, false)
        CHECK_PAIR_FLASH(Tx, T, X, false)
        CHECK_PAIR_FLASH(Tsx, TS, X, false)
        CHECK_PAIR_FLASH(hx, H, X, false)
        CHECK_PAIR_FLASH(vx, RHO, X, true)
        CHECK_PAIR_FLASH(sx, S, X, false)
        CHECK_PAIR_FLASH(TTs, T, TS, false)
        CHECK_PAIR_FLASH(Th, T, H, false)
        CHECK_PAIR_FLASH(Ts, T, S, false)
        CHECK_PAIR_FLASH(Tv, T, RHO, true)
        CHECK_PAIR_FLASH(Tsh, TS, H, false)
        CHECK_PAIR_FLASH(Tsv, TS, RHO, true)
        CHECK_PAIR_FLASH(Tss, TS, S, false)
        CHECK_PAIR_FLASH(hs, H, S, false)
        CHECK_PAIR_FLASH(vs, RHO, S, true)
        CHECK_PAIR_FLASH(hv, H, RHO, true)
#undef CHECK_PAIR_FLASH

        // Superheat pairs: dTsh after dTglide (position 15, never written) or at 14 in the short
        // list; the short list has no Ts, and TsdTsh2 hands out Ts at position 3.
#define CHECK_SUPERHEAT_FLASH(xy, other, volume, shortOther, shortT)                             \
    {                                                                                            \
        const bool first = std::string(#xy) != "dTshx";                                          \
        const double a = first ? at[other] : dT, b = first ? dT : at[other];                     \
        Arguments gen;                                                                           \
        gen.status = 0;                                                                          \
        gen.value[other] = at[other];                                                            \
        gen.value[14] = dT;                                                                      \
        host::callWith(HOST(computeGenValues_##xy), gen);                                        \
        Vapora::GenFlashValues r;                                                                \
        std::int32_t status = 0;                                                                 \
        fluid->computeGenValues_##xy(a, b, &r, &status);                                         \
        expectGenList(gen, r, volume, #xy);                                                      \
        EXPECT_EQ(gen.value[14], dT) << #xy;                                                     \
        EXPECT_EQ(gen.status, status) << #xy;                                                    \
        Arguments two;                                                                           \
        two.status = 0;                                                                          \
        two.value[shortOther] = at[other];                                                       \
        two.value[13] = dT;                                                                      \
        host::callWith(HOST(computeGenValues_##xy##2), two);                                     \
        EXPECT_EQ(two.value[0], r.p) << #xy;                                                     \
        EXPECT_EQ(two.value[1], r.x) << #xy;                                                     \
        EXPECT_EQ(two.value[2], r.shortT) << #xy;                                                \
        EXPECT_EQ(two.value[3], r.h) << #xy;                                                     \
        EXPECT_EQ(two.value[4], volume ? r.v : 1.0 / r.v) << #xy;                                \
        EXPECT_EQ(two.value[12], r.dTglide) << #xy;                                              \
        EXPECT_EQ(two.value[13], dT) << #xy;                                                     \
        EXPECT_EQ(two.status, status) << #xy;                                                    \
        Arguments sat;                                                                           \
        sat.value[0] = a;                                                                        \
        sat.value[1] = b;                                                                        \
        host::callWith(HOST(computeSatValues_##xy), sat);                                        \
        Vapora::SatValues satRecord;                                                             \
        fluid->computeSatValues_##xy(a, b, &satRecord, &status);                                 \
        expectSatList(sat, satRecord, #xy);                                                      \
    }
        CHECK_SUPERHEAT_FLASH(pdTsh, P, false, 0, T)
        CHECK_SUPERHEAT_FLASH(dTshx, X, false, 1, T)
        CHECK_SUPERHEAT_FLASH(TdTsh, T, false, 2, T)
        CHECK_SUPERHEAT_FLASH(TsdTsh, TS, false, 2, Ts)
        CHECK_SUPERHEAT_FLASH(hdTsh, H, false, 3, T)
        CHECK_SUPERHEAT_FLASH(sdTsh, S, false, 5, T)
        CHECK_SUPERHEAT_FLASH(vdTsh, RHO, true, 4, T)
#undef CHECK_SUPERHEAT_FLASH
    }
    // Ends the use of fluid: with the slot empty the exports no longer answer, so this has to come
    // after the last comparison.
    HOST(ReleaseDll)();
}

// Feeds the result of one flash into another, which the record comparison above cannot do: both
// flashes have to agree on the physical state and not merely copy their own records.
TEST(HostFlashExports, PressureEnthalpyAndPressureVolumeAtTheSameState) {
    ASSERT_NE(HOST(InitialDll)(), nullptr);
    Arguments ph, pv;
    ph.value[P] = pv.value[P] = 500000.0;
    ph.value[H] = 250000.0;
    host::callWith(HOST(computeGenValues_ph), ph);
    // The (p, h) list returns a density at index 5 while the (p, v) list expects a volume there,
    // hence the reciprocal.
    pv.value[RHO] = 1.0 / ph.value[RHO];
    host::callWith(HOST(computeGenValues_pv), pv);
    EXPECT_NEAR(pv.value[RHO], 1.0 / ph.value[RHO], 1e-15);  // v in the (p, v) list, rho in (p, h)
    // 0.01 on 250000 is a relative difference of 4e-8, which leaves room for the second flash to
    // arrive at h from v.
    EXPECT_NEAR(pv.value[H], ph.value[H], 0.01);
    EXPECT_EQ(ph.value[P], 500000.0);  // p and h now hold the record's members
    HOST(ReleaseDll)();
}

// Texts with their terminators and nothing beyond, into buffers filled with a guard byte.
TEST(HostIdentification, TextsAndCounts) {
    // The text exports write nothing while the slot is empty, so the object has to exist before
    // the first call.
    ASSERT_NE(HOST(InitialDll)(), nullptr);
    struct Text { void (*get)(char*); const char* text; };
    const Text texts[] = {{HOST(getName), "R1234ze"}, {HOST(getUnitInfo), "SI"},
                          {HOST(getFldFileInfo), "Vorn_20210102"}, {HOST(getVersionInfo), "2.1.12.835"}};
    for (const Text& t : texts) {
        // Longer than the longest expected text, which needs 14 bytes with its terminator, so
        // there are guard bytes left to inspect after each one.
        char buffer[64];
        std::memset(buffer, 0x5a, sizeof buffer);
        t.get(buffer);
        // Includes the terminator. For "SI" bytes 0 to 2 are compared and bytes 3 to 63 must still
        // hold the guard. As the guard is not zero, a missing terminator shows up as a mismatch.
        const std::size_t bytes = std::strlen(t.text) + 1;
        EXPECT_EQ(std::memcmp(buffer, t.text, bytes), 0) << t.text;
        for (std::size_t i = bytes; i < sizeof buffer; ++i) ASSERT_EQ(buffer[i], 0x5a) << t.text << " byte " << i;
    }
    // Seven characters and the terminator: the index 8 at which the guard check on components
    // starts further down.
    EXPECT_EQ(std::strlen("R1234ze") + 1, 8u);

    char version[7][200];
    std::memset(version, 0x5a, sizeof version);
    HOST(getVersion)(version[0], version[1], version[2], version[3], version[4], version[5], version[6]);
    EXPECT_STREQ(version[0], "Refprop.9.1");
    EXPECT_STREQ(version[1], "Vorn_20210102");
    // The rows start filled with guard bytes, so an empty string here means that a terminator was
    // written, not that the row was left alone.
    EXPECT_STREQ(version[2], "");
    EXPECT_STREQ(version[3], "");
    EXPECT_GT(std::strlen(version[4]), 0u);
    // Less than 200 means that the terminator lies inside this row; without one, strlen would run
    // on into the next row.
    EXPECT_LT(std::strlen(version[4]), 200u);
    // The build environment names the compiler, its version and its target triple.
    char compiler[16] = "", target[64] = "";
    unsigned major = 0, minor = 0, patch = 0;
    // The widths 15 and 63 leave room for the terminators in the two arrays. A text such as "GNU
    // 1.2.3 x86_64-w64-mingw32" fills all five fields; a missing part lowers the count.
    EXPECT_EQ(std::sscanf(version[4], "%15s %u.%u.%u %63s", compiler, &major, &minor, &patch, target), 5) << version[4];
    EXPECT_TRUE(std::string_view(compiler) == "GNU" || std::string_view(compiler) == "Clang") << version[4];
    EXPECT_NE(std::strchr(target, '-'), nullptr) << version[4];
    // The cast matters because isupper is undefined for negative values other than EOF, which a
    // signed char could produce.
    for (const char c : std::string_view(target)) EXPECT_FALSE(std::isupper(static_cast<unsigned char>(c))) << version[4];
#ifdef __MINGW64__
    // The leading space makes the triple a whole word, and ends_with allows nothing after it,
    // which the scan above would not notice.
    EXPECT_TRUE(std::string_view(version[4]).ends_with(" x86_64-w64-mingw32")) << version[4];
#endif
    EXPECT_STREQ(version[5], "release");
    EXPECT_STREQ(version[6], "SI");

    char components[300];
    std::memset(components, 0x5a, sizeof components);
    HOST(getRefComposition)(components);
    EXPECT_STREQ(components, "R1234ze");
    for (std::size_t i = 8; i < sizeof components; ++i) ASSERT_EQ(components[i], 0x5a) << i;
    EXPECT_EQ(HOST(getRefComNum)(), 1);

    const double ratio = HOST(FPercentPseudo)();
    std::printf("FPercentPseudo %.9f (reference 0.2502166)\n", ratio);
    // Accepts 0.2502161 to 0.2502171, five units of the reference's last digit either way.
    EXPECT_NEAR(ratio, 0.2502166, 5e-7);
    HOST(ReleaseDll)();
}
