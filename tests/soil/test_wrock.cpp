// Weak rock: the worked node, the meeting point of the parts of the curve,
// zero strength, and the generated curve.
#include <gtest/gtest.h>

#include <cmath>

#include "core/numeric.h"
#include "soil/crit_fixture.h"

namespace tolve {
namespace {

class WeakRock : public test::CritTest {
protected:
    // soft clay 0..100, weak rock 100..600 (qu 1000, RQD 60, Er 1e5, krm
    // 0.0005); nodes every 4 in from the head at the ground line X = 0
    void make(double qu = 1000, double rqd = 60, double er = 1e5) {
        rc = test::make_context();
        test::add_layer(rc->soil, 1, 0, 100, {.gam = 0.03, .c = 5}, {.gam = 0.03, .c = 5});
        const test::End r{.gam = 0.05, .c = qu, .er = er, .e50 = 0.0005, .rqd = rqd};
        test::add_layer(rc->soil, 9, 100, 600, r, r);
        test::setup_pile(*rc, 1, 1, 150, 4.0, 0.0, 0.0, 24.0);
    }
    static constexpr int kNode = 29;  // X = 112: 12 in into the rock, 112 below the ground
};

TEST_F(WeakRock, WorkedNode) {
    make();
    const double pu = 24480.0, ei = (100 + 400 * 12.0 / 72) * 1e5, yrm = 0.012;
    EXPECT_NEAR(ei, 1.6667e7, 500);
    EXPECT_NEAR(at(kNode, 16 * yrm).first, pu, 1e-3);
    EXPECT_NEAR(at(kNode, 1.0).first, pu, 1e-3);
    // the quarter-power curve between yA and 16 yrm
    for (double y : {0.001, 0.01, 0.1})
        EXPECT_NEAR(at(kNode, y).first, 0.5 * pu * std::pow(y / yrm, 0.25), 1e-6 * pu) << y;
    // the straight line meets it at yA = 2.894e-4 in, 4823.5 lb/in
    const double ya = std::pow(pu / (2 * std::pow(yrm, 0.25) * ei), 4.0 / 3.0);
    EXPECT_NEAR(ya, 2.894e-4, 5e-8);
    EXPECT_NEAR(ei * ya, 4823.5, 0.5);
    EXPECT_NEAR(at(kNode, ya * (1 - 1e-9)).first, at(kNode, ya * (1 + 1e-9)).first, 1e-3);
    // the Y-FACTOR stretches the curve along y and the P-FACTOR scales it:
    // on the line the modulus is P Ei / Y, the printed line's slope
    rc->wk.PFAC(1) = 0.5;
    rc->wk.YFAC(1) = 2.0;
    const auto [p, es] = at(kNode, 1e-4);
    EXPECT_NEAR(p, 0.5 * ei * 1e-4 / 2.0, 1e-6);
    EXPECT_NEAR(es, 0.5 * ei / 2.0, 1e-9 * ei);
    const auto [p2, es2] = at(kNode, 0.01);
    EXPECT_NEAR(p2, 0.5 * 0.5 * pu * std::pow(0.01 / 2.0 / yrm, 0.25), 1e-6 * pu);
    EXPECT_NEAR(es2, p2 / 0.01, 1e-6 * es2);
}

// On the initial line a P-FACTOR of 0.5 is rock of half the modulus: the
// reaction and the modulus of Er / 2 with the P-FACTOR 1, at every
// deflection up to yA (2.894e-4 in at the node 12 in into the rock, further
// out on the softer rock), near the layer top and beyond 3 b (Kir 500).
TEST_F(WeakRock, HalfThePFactorIsHalfTheModulusOnTheInitialLine) {
    for (int i : {kNode, kNode + 20})
        for (double d : {1e-7, 1e-5, 1e-4, 2.8e-4}) {
            make();
            rc->wk.PFAC(1) = 0.5;
            const auto [p1, es1] = at(i, d);
            make(1000, 60, 0.5e5);
            const auto [p2, es2] = at(i, d);
            EXPECT_NEAR(es1, es2, 1e-12 * es2) << i << " " << d;
            EXPECT_NEAR(p1, p2, 1e-12 * p2) << i << " " << d;
            EXPECT_NEAR(es1 * d, p1, 1e-12 * p1) << i << " " << d;
        }
}

TEST_F(WeakRock, BeyondThreeWidthsAndQuality) {
    make();
    // xr > 3 b = 72 in: pu = 10.4 ar s b and Kir = 500; continuous at 3 b
    const double s = 500, ar = 0.6, b = 24;
    EXPECT_NEAR(at(kNode + 20, 10.0).first, sp(10.4f) * ar * s * b, 1e-7 * 74880);  // xr = 92
    EXPECT_NEAR(2 * ar * s * (b + sp(1.4f) * 3 * b), sp(10.4f) * ar * s * b, 1e-7 * 74880);
    EXPECT_NEAR(at(kNode + 20, 0.0).second, 500 * 1e5, 1e-3);
    for (auto [rqd, ar2] : {std::pair{0.0, 1.0}, {100.0, 1.0 / 3}}) {
        make(1000, rqd);
        EXPECT_NEAR(at(kNode, 10.0).first, 2 * ar2 * s * (b + sp(1.4f) * (12 + sp(1e-8f))), 1e-3)
            << rqd;
    }
}

TEST_F(WeakRock, ZeroStrength) {
    make(0);
    EXPECT_EQ(run(), 21);
    const std::string msg =
        "\n       --------------------WARNING----------------------\n"
        "       THE UNIAXIAL COMPRESION STRENGTH IS 0 FOR WEAK ROCK \n"
        "       ACCORDING TO THE INPUT DATA.\n"
        "       PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.\n";
    EXPECT_EQ(bytes(32), msg);
    EXPECT_EQ(bytes(10), msg);
    // a layer of one node is not checked: no resistance, and no 0 / 0 at zero deflection
    buf.clear();
    rc->wk.LNBOT(1, 2) = rc->wk.LNTOP(1, 2);
    cols = test::NodeCols{};
    EXPECT_EQ(run(), 0);
    const int i = rc->wk.LNTOP(1, 2);
    EXPECT_EQ(cols.P(i), 0.0);
    EXPECT_EQ(cols.ES(i), 0.0);
    EXPECT_TRUE(buf.empty());
}

TEST_F(WeakRock, GeneratedCurve) {
    make();
    rc->wk.PFAC(1) = 0.8;
    rc->wk.YFAC(1) = 1.5;
    ASSERT_EQ(generate(112.0, true), 0);
    // print mode: the strength average is the mean of the node and the layer top
    const double pu = 24480.0, ei = (100 + 400 * 12.0 / 72) * 1e5, yrm = 0.012;
    const double ya = std::pow(pu / (2 * std::pow(yrm, 0.25) * ei), 4.0 / 3.0);
    const auto pts = points();
    EXPECT_NEAR(pts[0].first, 1.5 * ya, 1e-7 * ya);
    EXPECT_NEAR(pts[0].second, 0.8 * ei * ya, 1e-3);
    EXPECT_NEAR(pts[16].first, 1.5 * 20 * yrm, 1e-12);
    EXPECT_NEAR(pts[16].second, 0.8 * pu, 1e-3);
    EXPECT_EQ(rc->soil.PYGKIND, 9);
    // printed: the block, then points in exponent form
    ASSERT_EQ(generate(112.0, false), 0);
    const auto echo = lines(bytes(32));
    ASSERT_EQ(echo.size(), 7u + 17u);
    EXPECT_EQ(echo[2], "              DEPTH     DIAM       C         PU    GAMMA AVG      KRM");
    EXPECT_EQ(echo[3], "                FT       IN    LBS/IN**2 LBS/IN    LBS/FT**3 ");
    EXPECT_EQ(echo[4], "                9.33    24.000  0.50E+03  0.24E+05  0.56E+02   0.500E-03");
    EXPECT_EQ(echo[7], std::string(21, ' ') + "           0.434E-03           0.386E+04");
    const auto plot = lines(bytes(17));
    EXPECT_EQ(plot[0], "   112.00000000000000     ");
    EXPECT_EQ(plot[1].substr(0, 3), "   ");
}

/// The unit lines of the printed block in every unit system: the labels the
/// input reader stores for English runs (pounds or kips) and SI runs, and
/// the English labels that a run in a unit system of its own has always
/// printed here (its stored labels are generic), with forces in pounds:
/// such a run reports no force in kips.
TEST_F(WeakRock, UnitLinesOfEveryUnitSystem) {
    const std::string eng = "                FT       IN    LBS/IN**2 LBS/IN    LBS/FT**3 ";
    const std::string kip = "                FT       IN    KIP/IN**2 KIP/IN    KIP/FT**3 ";
    const std::string si = "                 M       MM     KN/ M**2  KN/ M     KN/ M**3 ";
    const std::string pad(37, ' '), gap(16, ' ');
    const struct {
        int iunit, ictrl20;
        std::string units, yp;
    } cases[] = {
        {1, 0, eng, pad + "IN" + gap + "LBS/IN"},
        {1, 1, kip, pad + "IN" + gap + "KIP/IN"},
        {2, 0, si, pad + " M" + gap + " KN/ M"},
        {2, 1, si, pad + " M" + gap + " KN/ M"},
        {3, 0, eng, pad + "IN" + gap + "LBS/IN"},
        {0, 1, eng, pad + "IN" + gap + "LBS/IN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.iunit) + " " + std::to_string(c.ictrl20));
        make();
        test::set_units(*rc, c.iunit, c.ictrl20);
        buf.clear();
        ASSERT_EQ(generate(112.0, false), 0);
        const auto echo = lines(bytes(32));
        ASSERT_EQ(echo.size(), 7u + 17u);
        EXPECT_EQ(echo[3], c.units);
        EXPECT_EQ(echo[6], c.yp);
    }
}

}  // namespace
}  // namespace tolve
