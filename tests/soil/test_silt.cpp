// Silt: the friction and cohesion parts, the three shapes, the default
// modulus, the checks of the friction angle, and the printed block.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/numeric.h"
#include "soil/crit_fixture.h"

namespace tolve {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

/// Friction part with the API coefficients: the depth below the ground line
/// z as the overburden factor, the equivalent depth zeq inside the wedge.
double puf_of(double phid, double gam, double b, double z, double zeq) {
    const double phi = phid * kDeg, a = phi / 2, be = std::numbers::pi / 4 + phi / 2, k0 = 0.4;
    const double ka = std::pow(std::tan(std::numbers::pi / 4 - phi / 2), 2);
    const double tb = std::tan(be), tp = std::tan(phi), ta = std::tan(a);
    const double c1 = tb * (k0 * (tp * std::sin(be) * (1 / std::cos(a) + 1) - ta) + tb * tb * ta);
    const double c3 = std::pow(tb, 4) * (k0 * tp + tb * tb) - ka;
    return std::min((c1 * zeq + (tb * tb - ka) * b) * gam * z, c3 * b * gam * z);
}

class Silt : public test::CritTest {
protected:
    // gamma' 0.04 lb/in3, phi 30 deg, b 24 in: ym = 0.4 in, yu = 0.9 in
    void make(double c, double k, double phid = 30) {
        build(7, {.gam = 0.04, .c = c, .phi = phid * kDeg, .k = k});
    }
    double p(int node, double y) { return at(node, y).first; }
    static constexpr double ym = 0.4, yu = 0.9;
};

TEST_F(Silt, FrictionPartWithoutCohesion) {
    make(0, 500);
    rc->ctl.cc.STATIC = true;
    const double puf = puf_of(30, 0.04, 24, 24, 24);  // z = b: A = 2.11
    EXPECT_NEAR(p(3, ym), 1.5 * puf, 1e-6 * puf);  // pym = 1.5 Puf
    EXPECT_NEAR(p(3, yu), sp(2.11f) * puf, 1e-6 * puf);
    EXPECT_NEAR(p(3, 5.0), sp(2.11f) * puf, 1e-6 * puf);
    EXPECT_NEAR(p(3, 0.5 * (ym + yu)), 0.5 * (1.5 + sp(2.11f)) * puf, 1e-6 * puf);
    EXPECT_EQ(at(3, 0.0).second, 500 * 24.0);  // the floor modulus k z
}

TEST_F(Silt, CohesionPartAndItsLimit) {
    // Np = 3 + gamma' z / c + 0.5 z / b reaches 9 at 6 c b / (gamma' b + 0.5 c) = 146.94 in
    make(2, 2000);
    rc->ctl.cc.STATIC = true;
    for (int node : {11, 13, 14, 21}) {  // z = 120, 144, 156, 240
        const double z = (node - 1) * 12.0;
        const double np = std::min(3 + 0.04 * z / 2 + 0.5 * z / 24, 9.0);
        const double puf = puf_of(30, 0.04, 24, z, z);
        EXPECT_NEAR(p(node, ym) - 1.5 * puf, np * 2 * 24, 1e-6 * puf) << z;
    }
    EXPECT_NEAR(6 * 2 * 24 / (0.04 * 24 + 0.5 * 2), 146.94, 0.005);
}

TEST_F(Silt, DeeperLayersTakeTheDepthAsOverburden) {
    // an elastic layer above collects nothing: the silt's equivalent depth
    // starts at 0 at its top (X = 240), while its overburden factor is the
    // depth below the ground line
    rc = test::make_context();
    rc->inp.c.KLAYER = 1;
    const test::End el{.gam = 0.04, .c = 100, .k = 10};
    test::add_layer(rc->soil, 12, 0, 240, el, el);
    test::add_layer(rc->soil, 7, 240, 1200, {.gam = 0.04, .phi = 30 * kDeg, .k = 500},
                    {.gam = 0.04, .phi = 30 * kDeg, .k = 500});
    test::setup_pile(*rc, 1, 1, 100, 12.0, 0.0, 0.0, 24.0);
    rc->ctl.cc.STATIC = true;
    const double big = p(41, 10.0);  // z = 480, z_eq = 240 (z_eq / b = 10: A = 0.88)
    EXPECT_NEAR(rc->wk.EQDPL(1, 2), 0.0, 1e-9);
    const double puf = puf_of(30, 0.04, 24, 480, 240);
    EXPECT_NEAR(big, sp(0.88f) * puf, 1e-6 * puf);
    EXPECT_GT(std::fabs(big - sp(0.88f) * puf_of(30, 0.04, 24, 240, 240)), 100.0);  // not the sand value
}

TEST_F(Silt, ThreeShapes) {
    rc = nullptr;
    // shape 2: the initial line meets the line through (ym, pym) at y_int in [ym, yu)
    make(0, 100);
    rc->ctl.cc.STATIC = true;
    {
        const int node = 41;  // z = 480
        const double puf = puf_of(30, 0.04, 24, 480, 480), pu = sp(0.88f) * puf, pym = 1.5 * puf;
        const double ki = 100 * 480.0, m = (pu - pym) / (yu - ym);
        const double yint = (pym - m * ym) / (ki - m);
        ASSERT_GE(yint, ym);
        ASSERT_LT(yint, yu);
        EXPECT_NEAR(p(node, 0.9 * yint), ki * 0.9 * yint, 1e-6 * pu);
        EXPECT_NEAR(p(node, 0.5 * (yint + yu)), ki * yint + m * (0.5 * (yint + yu) - yint), 1e-6 * pu);
        EXPECT_NEAR(p(node, 2.0), pu, 1e-6 * pu);
    }
    // shape 3: min(pu, k z y)
    make(0, 10);
    rc->ctl.cc.STATIC = true;
    {
        const int node = 11;  // z = 120: pu / Ki = 1.03 >= yu
        const double pu = sp(0.88f) * puf_of(30, 0.04, 24, 120, 120), ki = 1200.0;
        for (double y : {0.1, 0.5, 1.0, 1.1, 3.0})
            EXPECT_NEAR(p(node, y), std::min(pu, ki * y), 1e-6 * pu) << y;
    }
    // cyclic at the surface: A = 1.07 < 1.5, so the curve falls from pym to pu
    make(0, 500);
    rc->ctl.cc.STATIC = false;
    {
        const double puf = puf_of(30, 0.04, 24, 24, 24);
        EXPECT_NEAR(p(3, ym), 1.5 * puf, 1e-6 * puf);
        EXPECT_NEAR(p(3, 0.65), 1.5 * puf + (sp(1.07f) - 1.5) * puf * 0.25 / 0.5, 1e-6 * puf);
        EXPECT_NEAR(p(3, yu), sp(1.07f) * puf, 1e-6 * puf);
        EXPECT_GT(p(3, ym), p(3, yu));
    }
}

TEST_F(Silt, DefaultModulusAndZeroDepthNode) {
    // KCPHI: c = 10 lb/in2 (second band), static, 33 degrees, submerged: 500 + 60
    make(10, 0, 33);
    rc->ctl.cc.STATIC = true;
    EXPECT_DOUBLE_EQ(at(11, 0.0).second, 560.0 * 120);
    // a node whose equivalent depth is 0 has no curve of its own: no reaction
    rc = test::make_context();
    rc->inp.c.KLAYER = 1;
    const test::End el{.gam = 0.04, .c = 100, .k = 10};
    const test::End si{.gam = 0.04, .c = 2, .phi = 30 * kDeg, .k = 500};
    test::add_layer(rc->soil, 12, 0, 240, el, el);
    test::add_layer(rc->soil, 7, 240, 1200, si, si);
    test::setup_pile(*rc, 1, 1, 100, 12.0, 0.0, 0.0, 24.0);
    rc->wk.LNBOT(1, 1) = 20, rc->wk.LNTOP(1, 2) = 21;  // node 21 at X = 240 opens the silt
    const auto [p0, e0] = at(21, 0.3);
    EXPECT_EQ(p0, 0.0);
    EXPECT_EQ(e0, 0.0);
    EXPECT_GT(p(22, 0.3), 0.0);
}

TEST_F(Silt, FrictionAngleChecks) {
    // zero at the layer's first node: the slope test (status 29)
    make(2, 500, 0);
    rc->wk.LNTOP(1, 1) = 2;  // the first node is below the ground line
    cols = test::NodeCols{};
    EXPECT_EQ(run(), 29);
    const std::string slope =
        "\n\n       WARNING-------The Angle of the slope can not\n"
        "                     be greater than the internal  \n"
        "                     friction angle of the silt.   \n\n";
    EXPECT_EQ(bytes(10), slope);
    EXPECT_EQ(bytes(32), slope);
    // zero below a first node with friction: status 28
    buf.clear();
    rc->soil.SLPHI(1) = 30 * kDeg;  // 30 at the top, 0 at X >= 1200: zero only at the bottom
    rc->wk.LNTOP(1, 1) = 2;
    rc->wk.LNBOT(1, 1) = 101;
    EXPECT_EQ(run(), 28);
    const std::string zero =
        "\n       --------------------WARNING----------------------\n"
        "       THE FRICTION ANGLE IS 0 FOR SILT ACCORING TO THE INPUT\n"
        "       DATA. PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.\n";
    EXPECT_EQ(bytes(32), zero);
    EXPECT_EQ(bytes(10), zero);
    // a tiny angle past the first node fails the slope test
    buf.clear();
    rc->soil.SLPHI(2) = 2e-6;
    rc->soil.SLPHI(1) = 2e-6;
    EXPECT_EQ(run(), 29);
}

TEST_F(Silt, PrintedBlockAndShapeDefaults) {
    make(0, 10);
    rc->ctl.cc.STATIC = true;
    ASSERT_EQ(generate(120.0, false), 0);
    const auto echo = lines(bytes(32));
    ASSERT_EQ(echo.size(), 9u + 17u);
    EXPECT_EQ(echo[2], "     DEPTH      DIAM      PHI  GAMMA AVG        A         B     Puc       Puf");
    EXPECT_EQ(echo[3],
              "       FT        IN            LBS/FT**3                      LBS/IN    LBS/IN");
    EXPECT_EQ(echo[4].substr(0, 30), "     10.00     24.00      30.0");
    EXPECT_EQ(echo[8], "                                     IN                LBS/IN");
    // shape 3: twelfths of y_p = pu / Ki, then 1.05 .. 1.2 y_p
    ASSERT_EQ(generate(120.0, true), 0);
    const double pu = sp(0.88f) * puf_of(30, 0.04, 24, 120, 120), yp = pu / 1200;
    const auto pts = points();
    EXPECT_NEAR(pts[6].first, 6 * yp / 12, 1e-7 * yp);
    EXPECT_NEAR(pts[12].first, yp, 1e-7 * yp);
    EXPECT_NEAR(pts[12].second, pu, 1e-6 * pu);
    EXPECT_NEAR(pts[16].first, sp(1.2f) * yp, 1e-7 * yp);
    EXPECT_EQ(rc->soil.PYGKIND, 7);
}

}  // namespace
}  // namespace tolve
