// Stiff clay with free water: the worked node under static and cyclic
// loading, the forms of the curve, the layer-sum ratio, the printed block.
#include <gtest/gtest.h>

#include <cmath>

#include "core/numeric.h"
#include "soil/crit_fixture.h"
#include "support/spare_routines.h"

namespace tolve {
namespace {

// c = 2500 lb/ft2, gamma' = 50 lb/ft3, b = 24 in, node at z = 120 in (z/b = 5:
// As = 0.6, Ac = 0.3), no input e50 or k.
const test::End kClay{.gam = 50.0 / 1728, .c = 2500.0 / 144};

class StiffClayW : public test::CritTest {
protected:
    void SetUp() override { build(2, kClay); }
    double q(int kload, double y) {
        rc->ctl.cc.STATIC = kload == 1;
        return at(11, y).first;
    }
};

TEST_F(StiffClayW, WorkedNodeStaticAndCyclic) {
    const double as_y50 = sp(0.6f) * sp(0.005f) * 24;  // 0.072
    const double yp = sp(4.1f) * as_y50;
    struct Case {
        int kload;
        double y, p, tol;
    } cases[] = {
        // static: ki = 120000, pc = 11 c b = 4583.33
        {1, as_y50, 1775.12, 0.01},
        {1, 6 * as_y50, 2463.37, 0.01},         // end of the softening branch
        {1, 6 * as_y50 * (1 + 1e-12), 2464.38, 0.01},  // start of the falling line: a step of 1.0
        {1, 18 * as_y50, 401.88, 0.01},
        {1, 40.0, 401.88, 0.01},
        // cyclic: ki = 48000, yp = 0.2952
        {0, sp(0.45f) * yp, 1375.0, 0.01},
        {0, sp(0.6f) * yp, 1286.79, 0.01},
        {0, sp(0.6f) * yp * (1 + 1e-12), 1287.00, 0.01},
        {0, sp(1.8f) * yp, 136.95, 0.01},
        {0, 10.0, 136.95, 0.01},
    };
    for (const Case& k : cases) EXPECT_NEAR(q(k.kload, k.y), k.p, k.tol) << k.kload << " y " << k.y;
    EXPECT_NEAR(yp, 0.2952, 1e-6);
    EXPECT_NEAR(sp(1.8f) * yp, 0.53136, 1e-6);
}

TEST_F(StiffClayW, FormsOfTheCurve) {
    const double pc = 11 * (2500.0 / 144) * 24, y50 = sp(0.005f) * 24;
    const double ay = sp(0.6f) * y50;
    // static: the square-root parabola, then the softening term
    for (double y : {0.005, 0.03, ay}) EXPECT_NEAR(q(1, y), 0.5 * pc * std::sqrt(y / y50), 1e-9 * pc);
    for (double y : {0.1, 0.25, 0.4}) {
        const double soft = 0.055 * pc * std::pow((y - ay) / ay, 1.25);
        EXPECT_NEAR(q(1, y), 0.5 * pc * std::sqrt(y / y50) - soft, 1e-5 * pc) << y;
    }
    // the initial line k z y bounds the curve: tiny deflections, and a soft
    // subgrade given in the input
    EXPECT_NEAR(q(1, 1e-5), 120000 * 1e-5, 1e-9);
    // (the soil table changes after an evaluation: the kept node constants go)
    rc->soil.SLK(1) = rc->soil.SLK(2) = 5.0;  // ki = 600
    PYMEMOCLR(rc->soil);
    EXPECT_NEAR(q(1, 0.5), 300.0, 1e-9);
    // cyclic: continuous at 1.8 yp (within the single-precision constants)
    rc->soil.SLK(1) = rc->soil.SLK(2) = 0.0;
    PYMEMOCLR(rc->soil);
    const double yp = sp(4.1f) * ay;
    EXPECT_NEAR(q(0, sp(1.8f) * yp * (1 - 1e-12)), q(0, sp(1.8f) * yp * (1 + 1e-12)), 1e-4);
    // deflection floor: the modulus is ki, the reaction ki y
    rc->ctl.cc.STATIC = true;
    const auto [p0, es0] = at(11, 0.0);
    EXPECT_EQ(p0, 0.0);
    EXPECT_DOUBLE_EQ(es0, 120000.0);
}

TEST_F(StiffClayW, LayerSumRatio) {
    // A second stiff-clay layer from X = 600 to 720, the same clay as the
    // first, so its top keeps its real depth: As = 0.6, Ac = 0.3 and pc =
    // 11 c b all along it.  Its sum is the residual factor times pc over
    // its 120 in.
    rc = test::make_context();
    rc->inp.c.KLAYER = 1;
    test::add_layer(rc->soil, 2, 0, 600, kClay, kClay);
    test::add_layer(rc->soil, 2, 600, 720, kClay, kClay);
    test::setup_pile(*rc, 1, 1, 60, 12.0, 0.0, 0.0, 24.0);
    const double pc = 11 * (2500.0 / 144) * 24;
    for (int kload : {1, 0}) {
        rc->ctl.cc.STATIC = kload == 1;
        cols = test::NodeCols{};
        ASSERT_EQ(run(), 0);
        const double ratio = rc->wk.PUSUM(1, 2) / (pc * 12 * 10);
        EXPECT_NEAR(ratio, kload == 1 ? 0.087881 : 0.030, 1e-6) << kload;
    }
}

TEST_F(StiffClayW, DefaultStrainAtTheBandEdge) {
    // exactly 1000 lb/ft2 lies in the first band: e50 = 0.011, k = 250
    build(2, {.gam = 50.0 / 1728, .c = 1000.0 / 144});
    rc->ctl.cc.STATIC = true;
    ASSERT_EQ(generate(120.0, true), 0);
    const double y50 = sp(0.011f) * 24, as = sp(0.6f);
    EXPECT_DOUBLE_EQ(rc->soil.PYGENY(2), 0.5 * as * y50);
    EXPECT_DOUBLE_EQ(rc->soil.PYGENY(17), 26.0 * as * y50);
}

TEST_F(StiffClayW, PrintedBlockAndDefaultDeflections) {
    rc->ctl.cc.STATIC = false;
    ASSERT_EQ(generate(120.0, false), 0);
    const auto echo = lines(bytes(32));
    ASSERT_EQ(echo.size(), 7u + 17u);
    EXPECT_EQ(echo[0], "");
    EXPECT_EQ(echo[1], "         DEPTH BELOW GS      DIAM        C         CAVG      GAMMA        E50");
    EXPECT_EQ(echo[2], "               FT             IN     LBS/FT**2  LBS/FT**2  LBS/FT**3");
    EXPECT_EQ(echo[3], "              10.00         24.000   0.25E+04   0.25E+04   0.50E+02  0.5000E-02");
    EXPECT_EQ(echo[4], "         AS = 0.60,    AC = 0.30,    EQ. DEPTH =   10.00 FT");
    EXPECT_EQ(echo[5], "");
    EXPECT_EQ(echo[6], "                                     Y,IN             P,LBS/IN");
    // cyclic defaults: 0, 0.05 yp .. 0.6 yp, 1.0, 1.4, 1.8 and 10 yp
    const double yp = sp(4.1f) * sp(0.6f) * sp(0.005f) * 24;
    EXPECT_EQ(echo[7], std::string(21, ' ') + "             0.00000" + "             0.00000 ");
    const auto plot = lines(bytes(17));
    ASSERT_EQ(plot.size(), 18u);
    EXPECT_EQ(plot[0], "   120.00000000000000     ");
    EXPECT_NE(plot[17].find(" 2.9520000    "), std::string::npos);  // 10 yp
    // the peak 1375 at 0.45 yp lies between the printed points 9 and 10
    ASSERT_EQ(generate(120.0, true), 0);
    EXPECT_NEAR(rc->soil.PYGENY(10), sp(0.45f) * yp, 1e-8);
    EXPECT_NEAR(rc->soil.PYGENP(10), 1375.0, 0.01);
    EXPECT_NEAR(rc->soil.PYGENY(16), sp(1.8f) * yp, 1e-9);
    EXPECT_NEAR(rc->soil.PYGENP(17), 136.95, 0.01);
}

}  // namespace
}  // namespace tolve
