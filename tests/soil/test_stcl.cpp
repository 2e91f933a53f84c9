// Stiff clay without free water (codes 3 and 10): the worked node, cyclic
// stretching by the number of cycles, the initial line, the layer sum and
// the printed block.
#include <gtest/gtest.h>

#include <cmath>

#include "core/numeric.h"
#include "soil/crit_fixture.h"

namespace tolve {
namespace {

// Cohesion rising from 1500 lb/ft2 at X = 0 by 1000 lb/ft2 per 120 in: at the
// node z = 120 in (node 11) c = 2500 lb/ft2 and the average above it
// ca = 2000 lb/ft2; gamma' = 50 lb/ft3, b = 24 in, no input e50 or k.
class StiffClay : public test::CritTest {
protected:
    void make(int code) {
        build2(code, {.gam = 50.0 / 1728, .c = 1500.0 / 144}, {.gam = 50.0 / 1728, .c = 11500.0 / 144});
    }
    double q(int kload, double y, double ncyc = 10) {
        rc->ctl.cc.STATIC = kload == 1;
        rc->ctl.cc.NCYCLE = ncyc;
        return at(11, y).first;
    }
    const double pu = 1916.6666813333336;  // (gamma' b + 0.5 ca) z + 3 ca b, below 9 c b = 3750
};

TEST_F(StiffClay, WorkedNode) {
    make(3);
    struct Case {
        int kload;
        double n, y, p;
    } cases[] = {
        {1, 10, 0.3, 958.33},  {1, 10, 1.0, 1294.90}, {1, 10, 4.8, 1916.67}, {1, 10, 30.0, 1916.67},
        {0, 10, 1.0, 1151.35}, {0, 10, 7.68, 1916.67}, {0, 10, 30.0, 1916.67},
        // one cycle: the static curve; none (whole numbers below one): one cycle
        {0, 1, 1.0, 1294.90},  {0, 0, 1.0, 1294.90},  {0, -3, 1.0, 1294.90},
    };
    for (const Case& k : cases)
        EXPECT_NEAR(q(k.kload, k.y, k.n), k.p, 0.01) << k.kload << " N " << k.n << " y " << k.y;
    // the quarter-power form, and pu reached at 16 y50 and (16 + 9.6 log10 N) y50
    const double y50 = 2.5 * sp(0.005f) * 24, ref = y50 * (1 + sp(0.6f) * std::log10(10.0));
    for (double y : {0.01, 0.7, 2.2, 4.7})
        EXPECT_NEAR(q(1, y), 0.5 * pu * std::pow(y / y50, 0.25), 1e-7 * pu) << y;
    for (double y : {0.01, 0.7, 2.2, 7.6})
        EXPECT_NEAR(q(0, y), 0.5 * pu * std::pow(y / ref, 0.25), 1e-7 * pu) << y;
    EXPECT_NEAR(ref, 0.48, 1e-7);
}

TEST_F(StiffClay, FloorModulusAndInitialLine) {
    make(3);
    rc->ctl.cc.STATIC = true;
    const auto [p0, es0] = at(11, 0.0);
    EXPECT_EQ(p0, 0.0);
    EXPECT_NEAR(es0, 0.5 * pu * std::pow(0.3 / 1e-14, 0.75) / 0.3, 1e-6 * es0);
    // code 10: the line ki y = 1000 z y meets the curve at 0.0023846 in
    make(10);
    const double ym = 0.0023846;
    EXPECT_NEAR(q(1, ym), 286.15, 0.01);
    EXPECT_NEAR(q(1, 0.5 * ym), 120000 * 0.5 * ym, 1e-9);                       // the line below
    EXPECT_NEAR(q(1, 2 * ym), 0.5 * pu * std::pow(2 * ym / 0.3, 0.25), 1e-7 * pu);  // the curve above
    EXPECT_DOUBLE_EQ(at(11, 0.0).second, 120000.0);
    // cyclic: the cyclic default k (400)
    EXPECT_NEAR(q(0, 1e-4), 48000 * 1e-4, 1e-9);
}

TEST_F(StiffClay, LayerSumIndependentOfLoading) {
    make(3);
    rc->inp.c.KLAYER = 1;  // the sum is formed for the equivalent depths
    double sums[2];
    for (int kload : {1, 0}) {
        rc->ctl.cc.STATIC = kload == 1;
        cols = test::NodeCols{};
        ASSERT_EQ(run(), 0);
        sums[kload] = rc->wk.PUSUM(1, 1);
    }
    EXPECT_GT(sums[1], 0.0);
    EXPECT_EQ(sums[0], sums[1]);
}

TEST_F(StiffClay, PrintedBlockAndDefaults) {
    make(3);
    rc->ctl.cc.STATIC = true;
    ASSERT_EQ(generate(120.0, false), 0);
    const auto echo = lines(bytes(32));
    ASSERT_EQ(echo.size(), 8u + 17u);
    EXPECT_EQ(echo[0], "");
    EXPECT_EQ(echo[1], "          DEPTH BELOW GS     DIAM        C       CAVG      GAMMA       E50");
    EXPECT_EQ(echo[2], "                FT            IN     LBS/FT**2 LBS/FT**2 LBS/FT**3 ");
    EXPECT_EQ(echo[3], "               10.00         24.000  0.25E+04  0.20E+04  0.50E+02  0.5000E-02");
    EXPECT_EQ(echo[4], "             EQ. DEPTH =   10.00 FT");
    EXPECT_EQ(echo[5], "");
    EXPECT_EQ(echo[6], "                                      Y                   P");
    EXPECT_EQ(echo[7], "                                      IN               LBS/IN");
    // the plot output: the coordinate first, then the points
    const auto plot = lines(bytes(17));
    ASSERT_EQ(plot.size(), 18u);
    EXPECT_EQ(plot[0], "   120.00000000000000     ");
    // defaults: fractions of yu = 4.8; point 16 is yu itself, where p = pu
    ASSERT_EQ(generate(120.0, true), 0);
    const auto pts = points();
    const double yu = 16 * 2.5 * sp(0.005f) * 24;
    EXPECT_DOUBLE_EQ(pts[1].first, sp(0.00025f) * yu);
    EXPECT_NEAR(pts[15].first, 4.8, 1e-6);
    EXPECT_NEAR(pts[15].second, 1916.67, 0.01);
    EXPECT_NEAR(pts[16].first, sp(1.2f) * 4.8, 1e-6);
}

}  // namespace
}  // namespace tolve
