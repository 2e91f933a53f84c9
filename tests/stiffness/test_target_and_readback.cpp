// The factor of the target-deflection iteration and the read-back of the
// equivalent stiffness file, as the analysis loops use them.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "control/ctl_fixture.h"
#include "stiffness/stiffness.h"

namespace tolve {
namespace {

struct Target : ::testing::Test {
    test::CtlCase c{3};
    CaseRecord& cc = c.ctx().ctl.cc;
    void pairs(std::initializer_list<std::pair<double, double>> p) {
        cc.NTGHIS = 0;
        for (auto [d, f] : p) {
            ++cc.NTGHIS;
            cc.TGHDEF[cc.NTGHIS] = d;
            cc.TGHFAC[cc.NTGHIS] = f;
        }
    }
    double factor(double target) {
        cc.TGDEFL = target;
        TARGFAC(c.ctx());
        return cc.TGFACT;
    }
};

TEST_F(Target, FactorFromTheHistory) {
    pairs({});
    EXPECT_EQ(factor(1.0), 0.0);
    pairs({{2.0e-4, 0.5}});
    EXPECT_DOUBLE_EQ(factor(1.0e-3), 2.5);
    pairs({{5.0e-5, 0.5}});
    EXPECT_EQ(factor(1.0e-3), 1.0);
    pairs({{0.0, 0.0}, {2.0, 1.0}});
    EXPECT_DOUBLE_EQ(factor(1.0), 0.5);
    EXPECT_DOUBLE_EQ(factor(3.0), 1.5);
    EXPECT_DOUBLE_EQ(factor(-1.0), -0.5);
    // a line through the pairs that overflows scales no load: the upper
    // factor, or 1 from a single pair
    pairs({{0.0, 0.0}, {1.0e-300, 1.0e10}});
    EXPECT_EQ(factor(1.0), 1.0e10);
    pairs({{1.0, 1.0e300}});
    EXPECT_EQ(factor(1.0e10), 1.0);
    // the newest pair moves into its place by factor
    pairs({{0.0, 0.0}, {2.0, 1.0}, {1.2, 0.6}});
    factor(1.0);
    EXPECT_EQ(cc.TGHFAC[2], 0.6);
    EXPECT_EQ(cc.TGHDEF[3], 2.0);
    EXPECT_DOUBLE_EQ(cc.TGFACT, 0.5);
    pairs({{0.0, 0.0}, {1.2, 0.6}, {2.0, 1.0}, {1.6, 0.8}});
    factor(1.0);
    const double want[5] = {0, 0.0, 0.6, 0.8, 1.0};
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(cc.TGHFAC[i], want[i]) << i;
}

/// A deflection that falls as the factor grows is searched as its mirror:
/// the same factor for the history and target with their signs changed,
/// where the bracket lies inside the pairs (a falling history searched as
/// a growing one kept the anchor at the origin as one end of the bracket,
/// 1.246 below, and stalled there).
TEST_F(Target, AFallingDeflectionMeetsTheFactorOfItsMirror) {
    using Pairs = std::initializer_list<std::pair<double, double>>;
    struct Row {
        Pairs up, down;
        double target, want;
    };
    const Row rows[] = {
        // the bracket between the two upper pairs: 0.648 + 0.0038 * 0.352 / 0.0081
        {{{0.0, 0.0}, {0.0123, 1.0}, {0.0042, 0.648}}, {{0.0, 0.0}, {-0.0123, 1.0}, {-0.0042, 0.648}},
         0.008, 0.648 + 0.0038 * 0.352 / 0.0081},
        // the bracket between the two lower pairs, the upper pair beyond it
        {{{0.0, 0.0}, {0.0042, 0.648}, {0.0123, 1.0}, {0.0021, 0.4}},
         {{0.0, 0.0}, {-0.0042, 0.648}, {-0.0123, 1.0}, {-0.0021, 0.4}}, 0.003,
         0.4 + 0.0009 * 0.248 / 0.0021},
    };
    for (const Row& r : rows) {
        pairs(r.up);
        const double up = factor(r.target);
        pairs(r.down);
        EXPECT_EQ(factor(-r.target), up);
        EXPECT_NEAR(up, r.want, 1e-12);
    }
}

TEST(EquivalentStiffnessFile, ReadBackWithTributaryLengths) {
    test::CtlCase c(2);
    RunContext& rc = c.ctx();
    c.groups(1);
    c.pile_type(1, 24.0, 2);
    rc.wk.GPROP(1) = 1;
    // the case line, the 3 x 3 matrix block, then the group's block
    c.dir.write(19,
                "LOAD CASE :     1\n     * EQV. STIFFNESS MATRIX AT ORIGIN *\n     1\n     2\n     3\n"
                "* PILE GROUP *     1\n       * PILE TOP EQUIVALENT STIFFNESSES\n"
                "       1500.00000       20000.0000 \n       * EQUIVALENT STIFFNESSES ALONG PILE\n"
                "            12.0000000 \n"
                "            0.00000000       100.000000 \n"
                "            12.0000000       100.000000 \n"
                "            24.0000000       100.000000 \n");
    EQSTFRD(rc);
    EXPECT_DOUBLE_EQ(rc.wk.EQKP1(1), 1500.0);
    EXPECT_DOUBLE_EQ(rc.wk.EQKAX(1), 20000.0);
    EXPECT_DOUBLE_EQ(rc.wk.EQKNOD(1, 1), 600.0);
    EXPECT_DOUBLE_EQ(rc.wk.EQKNOD(1, 2), 1200.0);
    EXPECT_DOUBLE_EQ(rc.wk.EQKNOD(1, 3), 600.0);
    EXPECT_FALSE(rc.units.is_open(kEqStiff));
    // a file holding the matrix block only (no pile tables yet): nothing read
    rc.wk.EQKP1(1) = -1.0;
    c.dir.write(19, "LOAD CASE :     1\n     * EQV. STIFFNESS MATRIX AT ORIGIN *\n     1\n     2\n     3\n");
    EQSTFRD(rc);
    EXPECT_EQ(rc.wk.EQKP1(1), -1.0);
}

}  // namespace
}  // namespace tolve
