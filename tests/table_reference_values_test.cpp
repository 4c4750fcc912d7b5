// Stored values against the values quoted for this table, which another program computed with
// another edition of the equation of state: they check the generation, they are not targets.
// Relative 1e-6, or absolute 0.05 J/kg for enthalpies and 0.001 J/(kg K) for entropies. The
// liquid viscosity comes from a different model (about 4 % apart) and is only reported.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "table/PropertyTable.h"

using namespace Vapora;

namespace {

enum class Tolerance { relative, enthalpy, entropy, reportOnly };

// One row of the comparison: the stored value is node[k], and the label goes into the printed and
// failure texts.
struct Quoted {
    const char* what;
    // Borrowed pointer to the first float of a grid node; the row does not own or copy the node's
    // data.
    const float* node;
    // Offset of the quantity within that node. It must come from the grid that supplied the node,
    // StateGrid for stateNode and TwoPhaseGrid for satNode, because nothing here checks the
    // pairing.
    int k;
    double value;
    Tolerance tolerance;
};

// A NaN in the table fails every margin, since a comparison with NaN is false; only reportOnly
// lets it through.
bool agrees(double ours, const Quoted& q) {
    switch (q.tolerance) {
    // For the quoted 222.3974 this allows about 0.00022, well above the spacing of floats there
    // (about 1.5e-5), so storing in single precision does not use up the margin. A quoted zero
    // would demand exact equality.
    case Tolerance::relative: return std::fabs(ours - q.value) <= 1e-6 * std::fabs(q.value);
    case Tolerance::enthalpy: return std::fabs(ours - q.value) <= 0.05;
    case Tolerance::entropy: return std::fabs(ours - q.value) <= 0.001;
    case Tolerance::reportOnly: return true;
    }
    // Reached only by a value that is none of the enumerators, which then counts as a
    // disagreement.
    return false;
}

// Around the dome the columns are 0.02 apart in quality: 165 is x=0, 164 is -0.02, 166 is 0.02 and
// 215 is x=1, because 50 columns of 0.02 make 1. Values quoted for a whole row are read at column
// 0.
const float* stateNode(int r, int c) { return StateGrid::node(r, c); }
const float* satNode(int r) { return TwoPhaseGrid::node(r, 0); }

}  // namespace

TEST(TableReferenceValues, QuotedNodeValuesAgree) {
    using S = StateGrid;
    // Some rows check one another. The dhdx of row 0 is hsv - hsl, 199605.92 + 13397.147 =
    // 213003.07, and dvdx at x=0.02 is vsv - vsl, 0.79977. At x=0 the quoted dvdx, 0.40000, lies
    // near the mean of the slopes on both sides, 0.00023 and 0.79977.
    const Quoted quoted[] = {
        {"row 0 x=0 T", stateNode(0, 165), S::T, 222.3974, Tolerance::relative},
        {"row 0 x=0 v", stateNode(0, 165), S::v, 0.0007261167, Tolerance::relative},
        {"row 0 x=0 h", stateNode(0, 165), S::h, -13397.147, Tolerance::enthalpy},
        {"row 0 x=0 s", stateNode(0, 165), S::s, -58.772564, Tolerance::entropy},
        {"row 0 x=0 Cp", stateNode(0, 165), S::Cp, 1239.4967, Tolerance::relative},
        {"row 0 x=0 mu", stateNode(0, 165), S::mu, 0.00055117044, Tolerance::reportOnly},
        {"row 0 x=0 lambda", stateNode(0, 165), S::lambda, 0.10275765, Tolerance::relative},
        {"row 0 x=0 CpCv", stateNode(0, 165), S::CpCv, 1.4675981, Tolerance::relative},
        {"row 0 x=0 n_is", stateNode(0, 165), S::n_is, 52186.953, Tolerance::relative},
        {"row 0 x=0 c", stateNode(0, 165), S::c, 870.561, Tolerance::relative},
        {"row 0 x=0 dhdp", stateNode(0, 165), S::dhdp, 1.033019, Tolerance::relative},
        {"row 0 x=0 dvdp", stateNode(0, 165), S::dvdp, 1.120941e-09, Tolerance::relative},
        {"row 0 x=-0.02 dvdx", stateNode(0, 164), S::dvdx, 0.00022798948, Tolerance::relative},
        {"row 0 x=0 dvdx", stateNode(0, 165), S::dvdx, 0.40000066, Tolerance::relative},
        {"row 0 x=0.02 dvdx", stateNode(0, 166), S::dvdx, 0.79977167, Tolerance::relative},
        {"row 0 x=1 v", stateNode(0, 215), S::v, 0.8004978, Tolerance::relative},
        {"row 0 x=1 h", stateNode(0, 215), S::h, 199605.92, Tolerance::enthalpy},
        {"row 0 x=1 s", stateNode(0, 215), S::s, 898.9862, Tolerance::entropy},
        {"row 0 x=1 c", stateNode(0, 215), S::c, 132.72487, Tolerance::relative},
        {"row 0 x=1 n_is", stateNode(0, 215), S::n_is, 1.1003087, Tolerance::relative},
        {"row 0 Ts", stateNode(0, 0), S::Ts, 222.3974, Tolerance::relative},
        {"row 0 dhdx", stateNode(0, 0), S::dhdx, 213003.06, Tolerance::enthalpy},
        {"row 500 Ts", stateNode(500, 0), S::Ts, 289.10266, Tolerance::relative},
        {"row 500 dhdx", stateNode(500, 0), S::dhdx, 173524.02, Tolerance::enthalpy},
        {"row 871 Ts", stateNode(871, 0), S::Ts, 377.72217, Tolerance::relative},
        {"row 871 dhdx", stateNode(871, 0), S::dhdx, 54721.31, Tolerance::enthalpy},
        {"row 0 vsl", satNode(0), TwoPhaseGrid::vsl, 0.0007261167, Tolerance::relative},
        {"row 0 vsv", satNode(0), TwoPhaseGrid::vsv, 0.8004978, Tolerance::relative},
        {"row 0 hsl", satNode(0), TwoPhaseGrid::hsl, -13397.147, Tolerance::enthalpy},
        {"row 0 hsv", satNode(0), TwoPhaseGrid::hsv, 199605.92, Tolerance::enthalpy},
        {"row 0 sigma", satNode(0), TwoPhaseGrid::sigma, 0.019463608, Tolerance::relative},
    };
    for (const Quoted& q : quoted) {
        const double ours = q.node[q.k];
        if (q.tolerance == Tolerance::reportOnly)
            std::printf("%-20s ours %.9g quoted %.9g (%+.2f %%, reported only)\n", q.what, ours, q.value,
                        100.0 * (ours - q.value) / q.value);
        EXPECT_TRUE(agrees(ours, q)) << q.what << ": ours " << ours << ", quoted " << q.value;
    }
}

TEST(TableReferenceValues, QuotedQualityBandsAgree) {
    // The limits are floats so that they round as the stored ones do. A double -0.32 would differ
    // from the float nearest to it and the exact comparison below would fail.
    struct Band { int row; float lowest, highest; };
    const Band bands[] = {{0, -0.32f, 1.86f}, {500, -0.88f, 1.76f}, {838, -3.26f, 1.92f},
                          {860, -5.26f, 2.12f}, {865, -5.26f, 2.22f}, {871, -5.26f, 2.22f}};
    for (const Band& b : bands) {
        EXPECT_EQ(QualityBounds::row(b.row)[QualityBounds::lowest], b.lowest) << "row " << b.row;
        EXPECT_EQ(QualityBounds::row(b.row)[QualityBounds::highest], b.highest) << "row " << b.row;
    }
    // 838 is the first row whose band reaches the coarse columns, 860 the first starting at
    // column 0, 865 the first of full width.
    EXPECT_GT(QualityBounds::row(837)[QualityBounds::lowest], -3.26f);
    EXPECT_GT(QualityBounds::row(859)[QualityBounds::lowest], -5.26f);
    // Rows from 860 on already start at -5.26, so only the upper limit can tell 864 from 865.
    EXPECT_LT(QualityBounds::row(864)[QualityBounds::highest], 2.22f);
}
