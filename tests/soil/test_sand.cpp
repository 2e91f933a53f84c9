// Sand: coefficient tables, the ultimate resistance against the API form of
// the wedge and flow-around resistances, the four parts of the curve, the
// default modulus, and the zero friction angle.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/numeric.h"
#include "soil/crit_fixture.h"
#include "soil/pycrit.h"
#include "soil/soilprop.h"

namespace tolve {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

/// The wedge and flow-around resistances written with the API coefficients
/// (tan(beta - phi) = 1 / tan(beta), Ka tan^8(beta) = tan^6(beta)).
struct ApiForm {
    double c1, c2, c3;
    explicit ApiForm(double phid) {
        const double phi = phid * kDeg, a = phi / 2, b = std::numbers::pi / 4 + phi / 2;
        const double k0 = 0.4, ka = std::pow(std::tan(std::numbers::pi / 4 - phi / 2), 2);
        const double tb = std::tan(b), tp = std::tan(phi), ta = std::tan(a);
        c1 = tb * (k0 * (tp * std::sin(b) * (1 / std::cos(a) + 1) - ta) + tb * tb * ta);
        c2 = tb * tb - ka;
        c3 = std::pow(tb, 4) * (k0 * tp + tb * tb) - ka;
    }
    double wedge(double gam, double b, double z) const { return (c1 * z + c2 * b) * gam * z; }
    double flow(double gam, double b, double z) const { return c3 * b * gam * z; }
};

TEST(SandTables, CoefficientsAtTheWorkedDepths) {
    RunContext rc;
    rc.wk.ZGRND.allocate(1);
    using pyf::kSandR;
    struct Case {
        double zb;
        const double* tab;
        double v;
    } cases[] = {
        {0.25, pyf::kSandAS, 2.655}, {0.25, pyf::kSandBS, 1.985}, {0.25, pyf::kSandAC, 0.84},
        {0.25, pyf::kSandBC, 0.625}, {6, pyf::kSandAS, 0.88},     {6, pyf::kSandAC, 0.88},
        {6, pyf::kSandBS, 0.50},     {6, pyf::kSandBC, 0.55},     {9, pyf::kSandAS, 0.88},
        {9, pyf::kSandBS, 0.50},     {9, pyf::kSandBC, 0.55},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(PYCOF10B(rc, 1, c.zb * 24, 24, c.tab, kSandR), c.v, 1e-6) << c.zb;
}

TEST(SandForms, WedgeFlowAndTheirCrossing) {
    // the values the independent forms give (35 degrees, 0.0375 lb/in3, b 24 in)
    const ApiForm f(35);
    EXPECT_NEAR(f.wedge(0.0375, 24, 24), 138.0, 0.05);
    EXPECT_NEAR(f.flow(0.0375, 24, 24), 1161.9, 0.05);
    EXPECT_NEAR(f.wedge(0.0375, 24, 480), 27142, 0.5);
    EXPECT_NEAR(f.flow(0.0375, 24, 480), 23238, 1.0);
    for (auto [phid, zb] : {std::pair{30.0, 13.64}, {35.0, 16.96}, {40.0, 21.58}}) {
        const ApiForm g(phid);
        EXPECT_NEAR((g.c3 - g.c2) / g.c1, zb, 0.005) << phid;
    }
}

class Sand : public test::CritTest {
protected:
    void make(double phid, double gam = 0.0375, double k = 0) {
        build(4, {.gam = gam, .phi = phid * kDeg, .k = k});
    }
};

TEST_F(Sand, UltimateResistanceIsTheSmallerForm) {
    make(35);
    rc->ctl.cc.STATIC = true;
    rc->inp.k.PI = std::numbers::pi;  // the forms below use the full pi
    const ApiForm f(35);
    // z/b of 1..5 on the table points, then both sides of the crossing at 16.96
    struct Case {
        int node;
        double a;
    } cases[] = {{3, 2.11}, {5, 1.48}, {7, 1.06}, {9, 0.90}, {11, 0.88},
                 {21, 0.88}, {34, 0.88}, {35, 0.88}, {41, 0.88}};
    const double yu = 3 * 24.0 / 80;
    for (const Case& k : cases) {
        const double z = (k.node - 1) * 12.0;
        const double ps = std::min(f.wedge(0.0375, 24, z), f.flow(0.0375, 24, z));
        EXPECT_NEAR(at(k.node, yu).first, sp(static_cast<float>(k.a)) * ps, 1e-5 * ps) << z;
        EXPECT_NEAR(at(k.node, 5 * yu).first, sp(static_cast<float>(k.a)) * ps, 1e-5 * ps) << z;
    }
    // the criterion reads pi from the run constant as it stands (the reader's
    // 3.14159 here): the deep flow-around value moves with it
    const double full = at(41, yu).first;
    rc->inp.k.PI = sp(3.14159f);
    EXPECT_NE(at(41, yu).first, full);
    EXPECT_NEAR(at(41, yu).first, full, 2e-5 * full);
}

TEST_F(Sand, FourPartsOfTheCurve) {
    make(35);
    rc->ctl.cc.STATIC = true;
    const int node = 21;  // z = 240 in, z/b = 10
    const double b = 24, ym = b / 60, yu = 3 * b / 80, z = 240;
    const ApiForm f(35);
    const double ps = std::min(f.wedge(0.0375, b, z), f.flow(0.0375, b, z));
    const double pu = sp(0.88f) * ps, pym = sp(0.50f) * ps;
    const double ki = 85.616 * z;  // submerged default k
    // straight line from (ym, pym) to (yu, pu)
    for (double t : {0.0, 0.3, 0.7}) {
        const double y = ym + t * (yu - ym);
        EXPECT_NEAR(at(node, y).first, pym + t * (pu - pym), 1e-5 * pu) << t;
    }
    // the parabola C y^(1/n) through (ym, pym) with slope m there; it meets
    // the initial line at yk
    const double m = (pu - pym) / (yu - ym), n = pym / (m * ym), C = pym / std::pow(ym, 1 / n);
    const double yk = std::pow(C / ki, n / (n - 1));
    ASSERT_LT(yk, ym);
    EXPECT_NEAR(at(node, 0.5 * (yk + ym)).first, C * std::pow(0.5 * (yk + ym), 1 / n), 1e-4 * pu);
    EXPECT_NEAR(at(node, 0.5 * yk).first, ki * 0.5 * yk, 1e-4 * pu);
    EXPECT_NEAR(at(node, yk * (1 - 1e-9)).first, at(node, yk * (1 + 1e-9)).first, 1e-3);
    // the initial modulus at the floor is the default k times the depth
    EXPECT_NEAR(at(node, 0.0).second, ki, 1e-3 * ki);
    make(35, 0.06);
    EXPECT_NEAR(at(node, 0.0).second, 142.527 * z, 1e-3 * z);
}

TEST_F(Sand, CyclicCoefficientsAndDefaultDeflections) {
    make(35);
    rc->ctl.cc.STATIC = false;
    ASSERT_EQ(generate(6.0, true), 0);  // z/b = 0.25
    const double b = 24, ym = b / 60, yu = 3 * b / 80;
    const ApiForm f(35);
    const double ps = std::min(f.wedge(0.0375, b, 6), f.flow(0.0375, b, 6));
    const auto pts = points();
    EXPECT_EQ(pts[0].first, 0.0);
    EXPECT_DOUBLE_EQ(pts[12].first, ym);
    EXPECT_DOUBLE_EQ(pts[15].first, yu);
    EXPECT_DOUBLE_EQ(pts[16].first, sp(1.2f) * yu);
    EXPECT_NEAR(pts[12].second, 0.625 * ps, 1e-5 * ps);  // pym with the cyclic B
    EXPECT_NEAR(pts[15].second, 0.84 * ps, 1e-5 * ps);   // pu with the cyclic A
    EXPECT_EQ(rc->soil.PYGKIND, 4);
}

TEST_F(Sand, ZeroFrictionAngle) {
    // no input k: Ka = 1, no resistance, no modulus
    make(0);
    for (double y : {0.0, 0.1, 0.4, 3.0}) {
        const auto [p, es] = at(21, y);
        EXPECT_EQ(p, 0.0) << y;
        EXPECT_EQ(es, 0.0) << y;
    }
    // an input k: the initial line below ym and nothing from ym on
    make(0, 0.0375, 50);
    EXPECT_NEAR(at(21, 0.2).first, 50 * 240 * 0.2, 1e-9);
    EXPECT_EQ(at(21, 0.4).first, 0.0);
    EXPECT_EQ(at(21, 0.4).second, 0.0);
    EXPECT_TRUE(buf.empty());
}

TEST_F(Sand, PrintedBlock) {
    make(35);
    rc->ctl.cc.STATIC = true;
    ASSERT_EQ(generate(120.0, false), 0);
    const auto echo = lines(bytes(32));
    ASSERT_EQ(echo.size(), 8u + 17u);
    EXPECT_EQ(echo[1],
              "           DEPTH BELOW GS      DIAM      PHI     GAMMA          A         B"
              "               PCT       PCD");
    EXPECT_EQ(echo[2], "                 FT             IN             LBS/FT**3");
    EXPECT_EQ(echo[3].substr(0, 45), "               10.00          24.00     35.00");
    EXPECT_EQ(echo[4], "             EQ. DEPTH =   10.00 FT");
    const auto plot = lines(bytes(17));
    ASSERT_EQ(plot.size(), 18u);
    EXPECT_EQ(plot[0], "   120.00000000000000     ");
    EXPECT_EQ(plot[1].substr(0, 2), "  ");  // each value after one blank
}

}  // namespace
}  // namespace tolve
