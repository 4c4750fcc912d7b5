// The fluid interface as hosts see it: operations by position, the constants, and any input.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include "fluid/Refrigerant.h"
#include "vapora/RefrigerantInterface.h"

using namespace Vapora;
using I = RefrigerantInterface;

// The tests can therefore only reach the interface through a concrete fluid, here
// Refrigerant<R1234ze>.
static_assert(std::is_abstract_v<I>);
// A virtual destructor would take entries of its own in the dispatch table and shift every
// operation declared after it. The price is that deleting an object through a plain interface
// pointer is undefined behaviour, so it has to be destroyed as its concrete type.
static_assert(!std::has_virtual_destructor_v<I>);
// This holds only while neither the fluid class nor the template stores data in the object: one
// data member with storage in either makes the size exceed a pointer and stops the build.
static_assert(sizeof(Refrigerant<R1234ze>) == sizeof(void*), "an object is only its dispatch pointer");
static_assert(std::is_base_of_v<R1234ze, Refrigerant<R1234ze>>);

#if defined(__GNUC__) && !defined(_MSC_VER)  // GCC and Clang use the Itanium ABI here, MinGW too
namespace {

// The virtual-table slot a pointer to a virtual member function names. The Itanium C++ ABI stores
// 1 + the slot's byte offset in the pointer's first word; its ARM form stores the offset and
// flags a virtual function in the adjustment word.
template <class Member>
std::ptrdiff_t slotOf(Member member) {
    // Guards the copy below: a member pointer must fill exactly the two words, or the copy would
    // overrun the array or leave part of it unset.
    static_assert(sizeof(Member) == 2 * sizeof(std::ptrdiff_t));
    std::ptrdiff_t words[2];
    // The language has no cast from a member pointer to an integer, so its bytes are copied out to
    // be read.
    std::memcpy(words, &member, sizeof words);
#if defined(__arm__) || defined(__aarch64__)
    // Here the first word is the plain byte offset and the low bit of the second marks a virtual
    // function. With 8-byte pointers, slot 3 has 24 in the first word, and 24 / 8 = 3.
    return (words[1] & 1) ? words[0] / std::ptrdiff_t(sizeof(void*)) : -1;
#else
    // The added 1 doubles as the virtual mark, because slot offsets are multiples of the pointer
    // size and so even. With 8-byte pointers, slot 3 is stored as 25, and (25 - 1) / 8 = 3. A
    // function that is not virtual gives -1, which matches no position in the list.
    return (words[0] & 1) ? (words[0] - 1) / std::ptrdiff_t(sizeof(void*)) : -1;
#endif
}

// One row of the expected order: the position is typed by hand, the slot is what the compiler
// really assigned, and the test compares the two.
struct Slot {
    int position;
    std::ptrdiff_t slot;
    const char* name;
};

// AT(3, h_px) becomes Slot{3, slotOf(&I::h_px), "h_px"}. The address is taken without a cast, so
// an operation listed here must not be overloaded, or the template could not deduce its type.
#define AT(position, name) Slot{position, slotOf(&I::name), #name}

// The dispatch order hosts are built against, typed from the interface's documented order.
const Slot slots[] = {
    AT(0, T_px), AT(1, Ts_px), AT(2, dTsh_px), AT(3, h_px), AT(4, rho_px), AT(5, s_px), AT(6, Cp_px),
    AT(7, lambda_px), AT(8, mu_px), AT(9, nu_px), AT(10, Pr_px), AT(11, CpCv_px), AT(12, n_is_px), AT(13, c_px),
    AT(14, dTglide_p), AT(15, v_px),
    AT(16, TDx_px), AT(17, TDp_px), AT(18, TsDx_px), AT(19, TsDp_px), AT(20, CpDx_px), AT(21, CpDp_px),
    AT(22, rhoDx_px), AT(23, rhoDp_px), AT(24, hDx_px), AT(25, hDp_px), AT(26, sDx_px), AT(27, sDp_px),
    AT(28, muDx_px), AT(29, muDp_px), AT(30, lambdaDx_px), AT(31, lambdaDp_px), AT(32, CpCvDx_px),
    AT(33, CpCvDp_px), AT(34, cDx_px), AT(35, cDp_px), AT(36, n_isDx_px), AT(37, n_isDp_px),
    AT(38, dTglideDx_px), AT(39, dTglideDp_px),
    AT(40, sigmaDx_px), AT(41, sigmaDp_px), AT(42, rhoslDx_px), AT(43, rhoslDp_px), AT(44, rhosvDx_px),
    AT(45, rhosvDp_px), AT(46, hslDx_px), AT(47, hslDp_px), AT(48, hsvDx_px), AT(49, hsvDp_px),
    AT(50, sslDx_px), AT(51, sslDp_px), AT(52, ssvDx_px), AT(53, ssvDp_px), AT(54, CpslDx_px),
    AT(55, CpslDp_px), AT(56, CpsvDx_px), AT(57, CpsvDp_px), AT(58, muslDx_px), AT(59, muslDp_px),
    AT(60, musvDx_px), AT(61, musvDp_px), AT(62, lambdaslDx_px), AT(63, lambdaslDp_px),
    AT(64, lambdasvDx_px), AT(65, lambdasvDp_px), AT(66, cslDx_px), AT(67, cslDp_px), AT(68, csvDp_px),
    AT(69, csvDx_px),
    AT(70, x_ph), AT(71, T_ph), AT(72, Ts_ph), AT(73, dTsh_ph), AT(74, rho_ph), AT(75, s_ph), AT(76, Cp_ph),
    AT(77, lambda_ph), AT(78, mu_ph), AT(79, nu_ph), AT(80, Pr_ph), AT(81, CpCv_ph), AT(82, n_is_ph),
    AT(83, c_ph), AT(84, drhodp_ph), AT(85, drhodh_ph),
    AT(86, hsl_px), AT(87, hsv_px), AT(88, rhosl_px), AT(89, rhosv_px), AT(90, ssl_px), AT(91, ssv_px),
    AT(92, Cpsl_px), AT(93, Cpsv_px), AT(94, musl_px), AT(95, musv_px), AT(96, csl_px), AT(97, csv_px),
    AT(98, lambdasl_px), AT(99, lambdasv_px), AT(100, sigma_px),
    AT(101, p_Tx), AT(102, h_pT), AT(103, h_ps),
    AT(104, pc), AT(105, pcPseudo), AT(106, pchlPseudo), AT(107, pchvPseudo), AT(108, Tc), AT(109, xilMax),
    AT(110, MolarMass), AT(111, qbegin), AT(112, qend), AT(113, pbegin), AT(114, pend), AT(115, qinc),
    AT(116, deltap), AT(117, Tlow), AT(118, Thigh), AT(119, Tbeg), AT(120, Tend), AT(121, Tinc),
    AT(122, getRefComposition),
    AT(123, dhdp_px), AT(124, dhdx_px), AT(125, dvdp_px), AT(126, dvdx_px), AT(127, drhodh_px), AT(128, drhodp_px),
    AT(129, computeGenBasicDrhoValues_px), AT(130, computeGenBasicSlopeValues_px), AT(131, computeGenBasicValues_px),
    AT(132, computeSatBasicValues_px),
    AT(133, computeGenValues_px), AT(134, computeGenValues2_px), AT(135, computeSatValues_px),
    AT(136, computeGenDxValues_px), AT(137, computeSatDxValues_px), AT(138, computeGenDpValues_px),
    AT(139, computeSatDpValues_px), AT(140, computeGenThermalValues_px), AT(141, computeGenTransportValues_px),
    AT(142, computeSatThermalValues_px), AT(143, computeSatTransportValues_px), AT(144, computeConcentration_px),
    AT(145, computeGenValues_ph), AT(146, computeSatValues_ph), AT(147, flash_pT), AT(148, computeGenValues_pT),
    AT(149, computeSatValues_pT), AT(150, flash_TTs), AT(151, computeGenValues_TTs), AT(152, computeSatValues_TTs),
    AT(153, flash_Th), AT(154, computeGenValues_Th), AT(155, computeSatValues_Th), AT(156, computeGenValues_Tx),
    AT(157, computeSatValues_Tx), AT(158, p_Tsx), AT(159, computeGenValues_Tsx), AT(160, computeSatValues_Tsx),
    AT(161, flash_hx), AT(162, computeGenValues_hx), AT(163, computeSatValues_hx), AT(164, flash_vx),
    AT(165, computeGenValues_vx), AT(166, computeSatValues_vx), AT(167, flash_dTshx),
    AT(168, computeGenValues_dTshx), AT(169, computeSatValues_dTshx), AT(170, flash_sx),
    AT(171, computeGenValues_sx), AT(172, computeSatValues_sx), AT(173, flash_TdTsh),
    AT(174, computeGenValues_TdTsh), AT(175, computeSatValues_TdTsh), AT(176, flash_Ts), AT(177, computeGenValues_Ts),
    AT(178, computeSatValues_Ts), AT(179, flash_hs), AT(180, computeGenValues_hs), AT(181, computeSatValues_hs),
    AT(182, flash_hdTsh), AT(183, computeGenValues_hdTsh), AT(184, computeSatValues_hdTsh), AT(185, flash_sdTsh),
    AT(186, computeGenValues_sdTsh), AT(187, computeSatValues_sdTsh), AT(188, flash_Tv), AT(189, computeGenValues_Tv),
    AT(190, computeSatValues_Tv), AT(191, flash_pv), AT(192, computeGenValues_pv), AT(193, computeSatValues_pv),
    AT(194, flash_pdTsh), AT(195, computeGenValues_pdTsh), AT(196, computeSatValues_pdTsh), AT(197, flash_ps),
    AT(198, computeGenValues_ps), AT(199, computeSatValues_ps), AT(200, flash_Tsh), AT(201, computeGenValues_Tsh),
    AT(202, computeSatValues_Tsh), AT(203, flash_Tsv), AT(204, computeGenValues_Tsv), AT(205, computeSatValues_Tsv),
    AT(206, computeGenValues_TsdTsh), AT(207, computeSatValues_TsdTsh), AT(208, flash_Tss),
    AT(209, computeGenValues_Tss), AT(210, computeSatValues_Tss), AT(211, flash_vdTsh),
    AT(212, computeGenValues_vdTsh), AT(213, computeSatValues_vdTsh), AT(214, flash_vs), AT(215, computeGenValues_vs),
    AT(216, computeSatValues_vs), AT(217, flash_hv), AT(218, computeGenValues_hv), AT(219, computeSatValues_hv),
    AT(220, getName), AT(221, getVersion), AT(222, FPercentPseudo), AT(223, getRefComNum),
    AT(224, dvdpDx_px), AT(225, dvdpDp_px), AT(226, dvdxDx_px), AT(227, dvdxDp_px), AT(228, dhdpDx_px),
    AT(229, dhdpDp_px), AT(230, dhdxDx_px), AT(231, dhdxDp_px),
    AT(232, computeGenBasicDpValues_px), AT(233, computeGenBasicDxValues_px), AT(234, computeSatBasicDpValues_px),
    AT(235, computeSatBasicDxValues_px), AT(236, cliq_px), AT(237, getVersionInfo), AT(238, getUnitInfo),
    AT(239, getFldFileInfo),
};
#undef AT

}  // namespace

// Order is the contract, not tidiness: positions 68 and 69 hold csvDp_px before csvDx_px, the
// reverse of the pairs just before them, and must stay so. Swapping two operations of the same
// table fails at those two rows, while inserting one in the middle fails at every listed row after
// it.
TEST(FluidInterface, EveryOperationSitsAtItsPosition) {
    // Positions run from 0 to 239. An operation added to the list needs this count raised with it.
    ASSERT_EQ(std::size(slots), 240u);
    for (std::size_t i = 0; i < std::size(slots); ++i) {
        // Checks the list itself: a skipped, repeated or misplaced number shows here, before it
        // can be mistaken for a moved operation.
        EXPECT_EQ(slots[i].position, static_cast<int>(i));
        EXPECT_EQ(slots[i].slot, slots[i].position) << slots[i].name;
    }
}
#endif

// Compared without a tolerance, so a change in the last digit of a constant fails. The calls go
// through the interface reference and so take the same dispatch as a host's.
TEST(FluidInterface, ConstantsAreExact) {
    const Refrigerant<R1234ze> fluid;
    const I& f = fluid;
    EXPECT_EQ(f.pc(), 3634900.0);
    EXPECT_EQ(f.pcPseudo(), 3332322.10694537);
    EXPECT_EQ(f.pchlPseudo(), 219326.768066688);
    EXPECT_EQ(f.pchvPseudo(), 272577.534421278);
    EXPECT_EQ(f.Tc(), 382.513);
    EXPECT_EQ(f.xilMax(), 1.0);
    EXPECT_EQ(f.MolarMass(), 0.1140416);
    // These limits and the step qinc agree with the columns checked below: (2.22 + 3.26) / 0.02 =
    // 274 steps, and columns 2 to 276 are 274 apart.
    EXPECT_EQ(f.qbegin(), -3.26);
    EXPECT_EQ(f.qend(), 2.22);
    EXPECT_EQ(f.pbegin(), 20000.0);
    EXPECT_EQ(f.pend(), 3310000.0);
    EXPECT_EQ(f.qinc(), 0.02);
    EXPECT_EQ(f.deltap(), 1000.0);
    EXPECT_EQ(f.Tlow(), 168.62);
    EXPECT_EQ(f.Thigh(), 420.0);
    EXPECT_EQ(f.Tbeg(), 263.0);
    EXPECT_EQ(f.Tend(), 414.0);
    EXPECT_EQ(f.Tinc(), 0.3);
    // The grid coordinates the constants name are the table's.
    EXPECT_EQ(static_cast<float>(f.qbegin()), StateGrid::node(0, 2)[StateGrid::x]);
    // 2.22 and -3.26 have no exact binary form, so their double and float roundings differ.
    // Narrowing the constant first lets the comparison be exact.
    EXPECT_EQ(static_cast<float>(f.qend()), StateGrid::node(0, 276)[StateGrid::x]);
    EXPECT_EQ(static_cast<float>(f.pend()), StateGrid::node(871, 0)[StateGrid::p]);
}

// Every operation on two doubles answers any input without a crash or undefined behaviour.
TEST(FluidInterface, PointOperationsAnswerAnyInput) {
    const Refrigerant<R1234ze> fluid;
    const I& f = fluid;
    const double inf = std::numeric_limits<double>::infinity();
    // Every ordered pair is tried, 100 in all. Most are hostile, but a = 1e6 with b = 0.5 is an
    // ordinary two-phase state when read as p and x, so the normal path runs too.
    const double values[] = {std::numeric_limits<double>::quiet_NaN(), inf, -inf, 0.0, -1.0, -5e5, 1e300, -1e300,
                             0.5, 1e6};
    // Gathers every result so that each is used. A finite result times 0.0 adds zero, while a NaN
    // or infinite one turns the sum into NaN for good.
    double sink = 0.0;
    for (const double a : values) {
        for (const double b : values) {
// The variadic tail swallows whatever further columns the operation lists carry, and lets the
// macro be called with a name alone, as for x_ph below.
#define CALL_POINT(op, ...) sink += f.op(a, b) * 0.0;
#define CALL_SLOPES(opX, opP, k) sink += f.opX(a, b) * 0.0 + f.opP(a, b) * 0.0;
            // The lists expand to one call per operation, so one added to a list is exercised
            // without an edit here. Each must accept two doubles; dTglide_p takes one and is
            // called separately.
            VAPORA_STATE_VALUE_OPERATIONS(CALL_POINT)
            VAPORA_STATE_SLOPE_OPERATIONS(CALL_SLOPES)
            VAPORA_SAT_VALUE_OPERATIONS(CALL_POINT)
            VAPORA_SAT_SLOPE_OPERATIONS(CALL_SLOPES)
            VAPORA_OTHER_POINT_OPERATIONS(CALL_POINT)
            VAPORA_PRESSURE_ENTHALPY_OPERATIONS(CALL_POINT)
            CALL_POINT(x_ph)
#undef CALL_POINT
#undef CALL_SLOPES
            sink += f.dTglide_p(a) * 0.0;
        }
    }
    // Both outcomes are accepted, since bad input may rightly give NaN. What the test shows is
    // that every call returned, and under a sanitizer that none was reported.
    EXPECT_TRUE(std::isnan(sink) || sink == 0.0);
}
