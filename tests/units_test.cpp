// The unit-conversion object against its formulas, typed here independently with the literal
// factors, and against physical anchors that do not depend on how the factors were derived.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include <gtest/gtest.h>

#include "ipm/unitInterface.h"
#include "units/Constant.h"
#include "unitFormulas.h"
#include "units/unitConstants.h"

namespace {

using Units = ipm::unitInterface;

const ipm::Constant constant;
const Units& units = constant;

const double samples[] = {-459.67, -40.0, -1e-3, 0.0, 0.1, 1.0, 32.0, 100.0, 212.0, 273.15, 1e5};
const double molarMasses[] = {114.0416, 1.0, 0.5, 1000.0};

using unitFormulas::ConversionOfA;
using unitFormulas::ConversionOfAM;
using unitFormulas::conversionsOfA;
using unitFormulas::conversionsOfAM;

TEST(unitConstants, DerivedFactorsHaveTheirExactDoubleValues) {
    EXPECT_EQ(ipm::cubicFoot, 0.028316846592000004);
    EXPECT_EQ(ipm::btuPerLbmDegF, 4186.799999999999);
    EXPECT_EQ(ipm::btuPerHourFootDegFPerWattPerMetreKelvin, 0.5777893165429981);
    EXPECT_EQ(ipm::lbmPerFootHourPerPascalSecond, 2419.088310502225);
}

TEST(unitConversions, EveryOperationFollowsItsFormulaToTheLastBit) {
    for (const ConversionOfA& c : conversionsOfA)
        for (double a : samples) EXPECT_EQ((units.*c.operation)(a), c.formula(a)) << c.name << "(" << a << ")";
    for (const ConversionOfAM& c : conversionsOfAM)
        for (double a : samples)
            for (double M : molarMasses)
                EXPECT_EQ((units.*c.operation)(a, M), c.formula(a, M)) << c.name << "(" << a << ", " << M << ")";
}

// Published equivalences, independent of the factors above: a factor mistyped the same way in
// the library and in the formulas is still caught here, to ten significant digits.
TEST(unitConversions, AgreeWithPhysicalAnchors) {
    struct Anchor {
        const char* what;
        double value;
        double expected;
    } const anchors[] = {
        {"absolute zero in K", units.F_to_K(-459.67), 0.0},
        {"1 atm in psi", units.kPa_to_psi(101.325), 14.695948775513449},
        {"1 lbm/ft3 in kg/m3", units.lbmPerft3_to_kgPerm3(1), 16.018463373960138},
        {"1 Btu/lbm in J/kg", units.BtuPerlbm_to_JPerkg(1), 2326.0},
        {"1 ft/s in m/s", 1 / units.mPers_to_ftPers(1), 0.3048},
        {"1 degR in K", units.R_to_K(1.8), 1.0},
        {"water, 18.015 g/mol, 55.5 mol/L in lbm/ft3", units.Rho_Mol_to_Btu(55.5, 18.015),
         55.5 * 18.015 / 16.018463373960138},
    };
    for (const Anchor& anchor : anchors)
        EXPECT_NEAR(anchor.value, anchor.expected, 1e-10 * std::fmax(1.0, std::fabs(anchor.expected))) << anchor.what;
}

TEST(unitConversions, EdgeValues) {
    EXPECT_EQ(units.F_to_K(32), 273.15);
    EXPECT_EQ(units.K_to_F(273.15), 32.0);
    EXPECT_EQ(units.C_to_F(100), 212.0);
    EXPECT_EQ(units.F_to_C(212), 100.0);

    const double kPaOfOnePsi = units.psi_to_kPa(1);
    EXPECT_EQ(kPaOfOnePsi, 6894.75729317831 * 0.001);
    const double psi = units.kPa_to_psi(kPaOfOnePsi);
    EXPECT_GE(psi, std::nextafter(1.0, 0.0));
    EXPECT_LE(psi, std::nextafter(1.0, 2.0));

    for (double M : molarMasses) EXPECT_EQ(units.Mol_to_kg(M, M), 1000.0) << M;

    // The derived factor is not rounded back to the textbook 4186.8.
    static_assert(4186.799999999999 != 4186.8);
    EXPECT_EQ(units.BtuPerlbmR_to_JPerkgK(1), 4186.799999999999);
}

TEST(unitConversions, PairedVolumeConversionsAreIdentical) {
    const double inputs[] = {0.0, -0.0, 1.0, -3.5, 1e-310, 1e300, std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
    for (double a : inputs) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(units.kgPerm3_to_lbmPerft3(a)),
                  std::bit_cast<std::uint64_t>(units.ft3Perlbm_to_m3Perkg(a))) << a;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(units.lbmPerft3_to_kgPerm3(a)),
                  std::bit_cast<std::uint64_t>(units.m3Perkg_to_ft3Perlbm(a))) << a;
    }
}

TEST(unitConversions, ZeroMolarMassPassesInfinityOrNaNOn) {
    const double inf = std::numeric_limits<double>::infinity();
    for (auto operation : {&Units::Mol_to_kg, &Units::JPerMol_to_BtuPerlbm, &Units::JPerMolK_to_BtuPerlbmK}) {
        EXPECT_EQ((units.*operation)(1, 0), inf);
        EXPECT_EQ((units.*operation)(-1, 0), -inf);
        EXPECT_TRUE(std::isnan((units.*operation)(0, 0)));
    }
}

// Inner operations that answer recognisable values instead of converting.
class MarkedInner : public ipm::Constant {
public:
    double FkPa_to_Pa(double a) const override { return a + 1e6; }
    double FPa_to_kPa(double a) const override { return a + 2e6; }
    double Mol_to_kg(double a, double M) const override { return a + M + 3e6; }
    double Rho_Mol_to_kg(double a, double M) const override { return a + M + 4e6; }
};

TEST(unitConversions, OuterConversionsFollowAnOverriddenInnerOperation) {
    const MarkedInner marked;
    const Units& u = marked;
    EXPECT_EQ(u.kPa_to_psi(5), (5 + 1e6) * 0.00014503773772999993);
    EXPECT_EQ(u.psi_to_kPa(5), 5 * 6894.75729317831 + 2e6);
    EXPECT_EQ(u.JPerMol_to_BtuPerlbm(5, 7), (5 + 7 + 3e6) / 2326.0);
    EXPECT_EQ(u.Rho_Mol_to_Btu(5, 7), (5 + 7 + 4e6) * 2.2046226218487757 * 0.028316846592000004);
    EXPECT_EQ(u.JPerMolK_to_BtuPerlbmK(5, 7), (5 + 7 + 3e6) / 4186.799999999999);
    // Conversions with a formula of their own are unaffected.
    EXPECT_EQ(u.psi_to_Pa(5), 5 * 6894.75729317831);
    EXPECT_EQ(u.Pa_to_psi(5), 5 * 0.00014503773772999993);
}

// Hosts call the operations by position, so the object must be nothing but its table pointer
// and the interface must not gain a destructor entry.
static_assert(std::is_abstract_v<Units> && !std::has_virtual_destructor_v<Units>);
static_assert(sizeof(Units) == sizeof(void*) && sizeof(ipm::Constant) == sizeof(void*));

#if defined(__GNUC__) && !defined(_MSC_VER)  // GCC and Clang use the Itanium ABI here, MinGW too
// Itanium C++ ABI: the first word of a pointer to a virtual member function holds the byte
// offset of its table slot, plus 1 on most targets; the ARM variants keep the offset unchanged
// and mark virtual functions in the adjustment word instead.
template <class MemberFunction>
std::uintptr_t tableSlot(MemberFunction function) {
    static_assert(sizeof function == 2 * sizeof(std::uintptr_t));
    std::uintptr_t word[2];
    std::memcpy(word, &function, sizeof word);
#if defined(__arm__) || defined(__aarch64__)
    return word[1] % 2 == 1 ? word[0] / sizeof(void*) : UINTPTR_MAX;
#else
    return word[0] % 2 == 1 ? (word[0] - 1) / sizeof(void*) : UINTPTR_MAX;
#endif
}

TEST(unitInterface, OperationsSitAtTheirTablePositions) {
    struct Position {
        std::uintptr_t expected;
        const char* name;
        std::uintptr_t actual;
    };
#define POSITION(n, op) {n, #op, tableSlot(&Units::op)}
    const Position positions[] = {
        POSITION(0, F_to_K),
        POSITION(1, K_to_F),
        POSITION(2, F_to_C),
        POSITION(3, C_to_F),
        POSITION(4, K_to_C),
        POSITION(5, C_to_K),
        POSITION(6, FK_to_R),
        POSITION(7, R_to_K),
        POSITION(8, FkPa_to_Pa),
        POSITION(9, FPa_to_kPa),
        POSITION(10, Mol_to_kg),
        POSITION(11, Rho_Mol_to_kg),
        POSITION(12, kgPerm3_to_lbmPerft3),
        POSITION(13, lbmPerft3_to_kgPerm3),
        POSITION(14, m3Perkg_to_ft3Perlbm),
        POSITION(15, ft3Perlbm_to_m3Perkg),
        POSITION(16, FuPas_to_Pas),
        POSITION(17, kPa_to_psi),
        POSITION(18, psi_to_kPa),
        POSITION(19, psi_to_Pa),
        POSITION(20, Pa_to_psi),
        POSITION(21, JPerMol_to_BtuPerlbm),
        POSITION(22, JPerkg_to_BtuPerlbm),
        POSITION(23, BtuPerlbm_to_JPerkg),
        POSITION(24, Rho_Mol_to_Btu),
        POSITION(25, JPerMolK_to_BtuPerlbmK),
        POSITION(26, JPerkgK_to_BtuPerlbmR),
        POSITION(27, BtuPerlbmR_to_JPerkgK),
        POSITION(28, FWPermK_to_BtuPerhrftR),
        POSITION(29, FkgPerms_to_lbmPerfthr),
        POSITION(30, NPerm_to_lbfPerft),
        POSITION(31, FNPerm_to_dynPercm),
        POSITION(32, mPers_to_ftPers),
    };
#undef POSITION
    for (const Position& p : positions) EXPECT_EQ(p.actual, p.expected) << p.name;
}
#endif

}  // namespace
