// Axial and torsional head response: interpolation, curve ends, warning
// blocks and their counters.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "axial/ax_fixture.h"
#include "core/sink.h"
#include "pile/headresp.h"
#include "pile/pile_fixture.h"
#include "support/rows.h"

namespace tolve {
namespace {

struct PileHead : ::testing::Test {
    std::unique_ptr<RunContext> rc = test::pile_context();
    PileBuffer buf;
    Sink sink{buf};
    RowVec uax, nax;
    std::unique_ptr<AxWork> aw = std::make_unique<AxWork>();
    int kfail = 0, st = 0;
    HeadWarnings warn = HeadWarnings::On;  // the warning mode the calls ask for
    static constexpr int g = 3;

    void SetUp() override {
        // generated axial curve 2: 19 points, origin at point 10, 0.1 per
        // point and 1000 per point; torque curve 4 likewise (0.01 rad, 50)
        auto& wk = rc->wk;
        wk.AXCNT(2) = 19;
        wk.TRCNT(4) = 19;
        for (int k = 1; k <= 19; ++k) {
            wk.AXMOV(2, k) = 0.1 * (k - 10);
            wk.AXLOAD(2, k) = 1000.0 * (k - 10);
            wk.TRROT(4, k) = 0.01 * (k - 10);
            wk.TRTOR(4, k) = 50.0 * (k - 10);
        }
        wk.AXLOAD(2, 9) = -900;  // the segment ending at the origin has slope 9000
        wk.GLSC(g) = -2;
        wk.GTRC(g) = -4;
        wk.GFAXL(g) = 1.0;
    }
    double axial(double u, bool space = true) {
        double F = -1;
        const double d[6] = {u, 0, 0, 0, 0, 0};
        if (space)
            AXRESP(*rc, tolve::test::Rows(*rc, g), sink, kfail, *aw, g, F, d, uax, nax, st, warn);
        else
            AXRESP2D(*rc, tolve::test::Rows(*rc, g), sink, kfail, *aw, g, F, d, uax, nax, st,
                     warn);
        return F;
    }
    double torsion(double phi) {
        double T = -1;
        const double d[6] = {0, 0, 0, phi, 0, 0};
        TORSRESP(*rc, tolve::test::Rows(*rc, g), sink, g, T, d, warn);
        return T;
    }
    std::string warnings() { return std::string(buf.unit(kWarnScratch).memory_bytes()); }
    int blocks() {  // three records per block, the first empty
        const std::string w = warnings();
        int n = 0;
        for (std::size_t p = w.find("** WARNING **"); p != std::string::npos;
             p = w.find("** WARNING **", p + 1))
            ++n;
        return n;
    }
};

TEST_F(PileHead, AxialInsideTheCurve) {
    EXPECT_DOUBLE_EQ(axial(0.05), 500.0);
    EXPECT_DOUBLE_EQ(axial(-0.05), -450.0);
    EXPECT_EQ(axial(0.0), 0.0);
    EXPECT_EQ(axial(-0.9), -9000.0);  // exactly at the ends: no warning
    EXPECT_EQ(axial(0.9), 9000.0);
    EXPECT_TRUE(warnings().empty());
    EXPECT_EQ(rc->pile.NWBEAR + rc->pile.NWPULL, 0);
    for (int r = 1; r <= MXNPOS; ++r) EXPECT_EQ(uax(r) + nax(r), 0.0);
    double s;
    AXSLOPE(*rc, g, 1, s);
    EXPECT_DOUBLE_EQ(s, 9000.0);
    AXSLOPE(*rc, g, 0, s);
    EXPECT_DOUBLE_EQ(s, 18000.0 / 1.8);

    // a user curve that does not span the origin: u = 0 still gives 0
    rc->wk.GLSC(g) = 1;
    rc->echo.UAXPTS(1) = 2;
    rc->echo.UAXDSP(1, 1) = 0.2, rc->echo.UAXDSP(1, 2) = 0.4;
    rc->echo.UAXLD(1, 1) = 10, rc->echo.UAXLD(1, 2) = 30;
    EXPECT_EQ(axial(0.0), 0.0);
    EXPECT_DOUBLE_EQ(axial(0.3), 20.0);
    EXPECT_TRUE(warnings().empty());
}

TEST_F(PileHead, AxialBeyondTheEndsWritesTheBlocks) {
    const std::string hold_pull3 =
        "\n     ** WARNING **  REACHED MAXIMUM LOAD IN PULLOUT    PILE GROUP    3\n"
        "                    AX. DISP.= -0.1500D+01 <  -0.9000D+00     AX. FORCE= -0.9000D+04\n";
    const std::string fail_pull =
        "\n     ** WARNING **  APPARENT FAILURE IN PULL OUT      PILE GROUP    3\n"
        "                    AX. DISP.= -0.1500D+01 <  -0.9000D+00     AX. FORCE=  0.0000D+00\n";
    const std::string hold_bear2 =
        "\n     ** WARNING **  MAXIMUM LOAD REACHED IN BEARING    PILE GROUP    3\n"
        "                    AX. DISP.=  0.1500D+01 >   0.9000D+00     AX. FORCE=  0.9000D+04\n";
    const std::string fail_bear3 =
        "\n     ** WARNING **  APPARENT FAILURE IN BEARING    ,  PILE GROUP    3\n"
        "                    AX. DISP.=  0.1500D+01 >   0.9000D+00     AX. FORCE=  0.0000D+00\n";
    struct Case {
        int ictrl19;
        double u;
        bool space;
        double F;
        const std::string* text;
        int bear, pull;
    } cases[] = {
        {1, -1.5, true, -9000, &hold_pull3, 0, 1},
        {0, -1.5, true, 0, &fail_pull, 0, 1},
        {0, -1.5, false, 0, &fail_pull, 0, 1},
        {1, 1.5, false, 9000, &hold_bear2, 1, 0},
        {0, 1.5, true, 0, &fail_bear3, 1, 0},
    };
    for (const Case& c : cases) {
        buf.clear();
        rc->pile.NWBEAR = rc->pile.NWPULL = 0;
        rc->inp.c.ICTRL19 = c.ictrl19;
        EXPECT_EQ(axial(c.u, c.space), c.F);
        EXPECT_EQ(warnings(), *c.text);
        EXPECT_EQ(rc->pile.NWBEAR, c.bear);
        EXPECT_EQ(rc->pile.NWPULL, c.pull);
    }
    // the 2D pull-out hold text
    buf.clear();
    rc->inp.c.ICTRL19 = 1;
    axial(-1.5, false);
    EXPECT_NE(warnings().find("** WARNING **  MAXIMUM LOAD REACHED IN PULLOUT    PILE GROUP"),
              std::string::npos);

    // without the warning switch: the same forces, nothing written or counted
    buf.clear();
    rc->pile.NWBEAR = rc->pile.NWPULL = 0;
    warn = HeadWarnings::Off;
    EXPECT_EQ(axial(1.5), 9000);
    EXPECT_EQ(axial(-1.5), -9000);
    EXPECT_TRUE(warnings().empty());
    EXPECT_EQ(rc->pile.NWBEAR + rc->pile.NWPULL, 0);

    // counts equal blocks over a mixed series
    warn = HeadWarnings::On;
    for (double u : {2.0, -2.0, 0.3, 5.0, -0.95, 0.0}) axial(u);
    EXPECT_EQ(blocks(), rc->pile.NWBEAR + rc->pile.NWPULL);
    EXPECT_EQ(blocks(), 4);
}

TEST_F(PileHead, CurvesWithoutSegments) {
    rc->inp.c.ICTRL19 = 1;
    // one point: every nonzero displacement lies beyond it; end movement 0
    rc->wk.GLSC(g) = 1;
    rc->echo.UAXPTS(1) = 1;
    rc->echo.UAXDSP(1, 1) = 0.5;
    rc->echo.UAXLD(1, 1) = 77;
    EXPECT_EQ(axial(0.1), 77.0);
    EXPECT_NE(warnings().find(" >   0.0000D+00"), std::string::npos);
    // no point, and a group that names no curve at all: force 0, no fault
    rc->echo.UAXPTS(1) = 0;
    EXPECT_EQ(axial(0.1), 0.0);
    rc->wk.GLSC(g) = 0;
    EXPECT_EQ(axial(0.1), 0.0);
    double s = -1;
    AXSLOPE(*rc, g, 1, s);
    EXPECT_EQ(s, 0.0);
    // repeated movements: no division by zero
    rc->wk.GLSC(g) = 1;
    rc->echo.UAXPTS(1) = 3;
    rc->echo.UAXDSP(1, 1) = 0.2, rc->echo.UAXDSP(1, 2) = 0.2, rc->echo.UAXDSP(1, 3) = 1.2;
    rc->echo.UAXLD(1, 1) = 5, rc->echo.UAXLD(1, 2) = 6, rc->echo.UAXLD(1, 3) = 8;
    EXPECT_EQ(axial(0.2), 5.0);
    EXPECT_DOUBLE_EQ(axial(0.7), 7.0);
    AXSLOPE(*rc, g, 1, s);
    EXPECT_EQ(s, 0.0);
}

TEST_F(PileHead, TorsionFromTheTorqueRotationCurve) {
    // T = (GJ/L) phi on a linear generated curve: GJ/L = 5000
    EXPECT_DOUBLE_EQ(torsion(0.035), 175.0);
    EXPECT_EQ(torsion(0.0), 0.0);
    EXPECT_EQ(torsion(-0.09), -450.0);
    double s;
    TRSLOPE(*rc, g, 1, s);
    EXPECT_DOUBLE_EQ(s, 5000.0);
    TRSLOPE(*rc, g, 0, s);
    EXPECT_DOUBLE_EQ(s, 5000.0);
    EXPECT_TRUE(warnings().empty());

    rc->inp.c.ICTRL19 = 0;
    const int big = 1234;
    rc->wk.GTRC(big) = -4;
    double T = -1;
    const double d[6] = {0, 0, 0, 0.02 * 10, 0, 0};
    TORSRESP(*rc, tolve::test::Rows(*rc, big), sink, big, T, d, warn);
    EXPECT_EQ(T, 0.0);
    buf.clear();
    const double d2[6] = {0, 0, 0, 0.02, 0, 0};
    rc->wk.TRROT(5, 1) = -0.01, rc->wk.TRROT(5, 2) = 0.01;
    rc->wk.TRTOR(5, 1) = -1, rc->wk.TRTOR(5, 2) = 1;
    rc->wk.TRCNT(5) = 2;
    rc->wk.GTRC(big) = -5;
    TORSRESP(*rc, tolve::test::Rows(*rc, big), sink, big, T, d2, warn);
    EXPECT_EQ(warnings(),
              "\n     ** WARNING **  APPARENT FAILURE IN TORSION       PILE GROUP 1234\n"
              "                    ROTATION =  0.2000D-01 >   0.1000D-01     T. MOMENT=  0.0000D+00\n");
    rc->inp.c.ICTRL19 = 1;
    EXPECT_EQ(torsion(0.5), 450.0);
    EXPECT_EQ(torsion(-0.5), -450.0);
    EXPECT_EQ(rc->pile.NWTORS, 4);
    EXPECT_EQ(blocks(), 3);  // the block before the clear is not in the buffer
    EXPECT_NE(warnings().find("MAXIMUM MOMENT REACHED IN TORSION   PILE GROUP"), std::string::npos);
}

TEST_F(PileHead, ATorqueCurveGivenOneWayServesBothSigns) {
    // user curve 1 from (0, 0) up only, 0.01 rad at 100 and 0.03 at 150;
    // its mirror serves negative twists, and the same curve given the
    // other way round serves positive ones
    rc->wk.GTRC(g) = 1;
    rc->echo.UTRPTS(1) = 3;
    const double rot[3] = {0.0, 0.01, 0.03}, tor[3] = {0.0, 100.0, 150.0};
    auto given = [&](double sign) {
        for (int k = 1; k <= 3; ++k) {
            const int at = sign > 0 ? k : 4 - k;
            rc->echo.UTRROT(1, at) = sign * rot[k - 1];
            rc->echo.UTRTOR(1, at) = sign * tor[k - 1];
        }
    };
    for (double sign : {1.0, -1.0}) {
        SCOPED_TRACE(sign);
        given(sign);
        rc->inp.c.ICTRL19 = 1;
        for (double phi : {0.005, 0.02, 0.01}) {
            EXPECT_DOUBLE_EQ(torsion(phi), -torsion(-phi)) << phi;
            EXPECT_DOUBLE_EQ(std::fabs(torsion(phi)), phi <= 0.01 ? 1.0e4 * phi : 100.0 + 2500.0 * (phi - 0.01));
        }
        double s;
        TRSLOPE(*rc, g, 1, s);
        EXPECT_DOUBLE_EQ(s, 1.0e4);
        EXPECT_TRUE(warnings().empty()) << warnings();
        // past either end: the end's torque held, and the warning's
        // comparison true at that end
        EXPECT_EQ(torsion(0.05), 150.0);
        EXPECT_EQ(torsion(-0.05), -150.0);
        EXPECT_EQ(warnings(),
                  "\n     ** WARNING **  MAXIMUM MOMENT REACHED IN TORSION   PILE GROUP    3\n"
                  "                    ROTATION =  0.5000D-01 >   0.3000D-01     T. MOMENT=  0.1500D+03\n"
                  "\n     ** WARNING **  MAXIMUM MOMENT REACHED IN TORSION   PILE GROUP    3\n"
                  "                    ROTATION = -0.5000D-01 <  -0.3000D-01     T. MOMENT= -0.1500D+03\n");
        buf.clear();
    }
    // a curve that goes both ways is read as given, whatever its shape
    rc->echo.UTRPTS(1) = 3;
    rc->echo.UTRROT(1, 1) = -0.01, rc->echo.UTRROT(1, 2) = 0.0, rc->echo.UTRROT(1, 3) = 0.01;
    rc->echo.UTRTOR(1, 1) = -50.0, rc->echo.UTRTOR(1, 2) = 0.0, rc->echo.UTRTOR(1, 3) = 100.0;
    EXPECT_DOUBLE_EQ(torsion(0.005), 50.0);
    EXPECT_DOUBLE_EQ(torsion(-0.005), -25.0);
    // and so is one that does not start at (0, 0)
    rc->echo.UTRPTS(1) = 2;
    rc->echo.UTRROT(1, 1) = 0.01, rc->echo.UTRROT(1, 2) = 0.02;
    rc->echo.UTRTOR(1, 1) = 10.0, rc->echo.UTRTOR(1, 2) = 20.0;
    EXPECT_EQ(torsion(-0.015), 10.0);  // below its first point, held
}

TEST(PileHeadAxialVariation, TheHeadForceIsTheHeadCurvesTheDistributionOnlyAdded) {
    // a pile of 20 increments in clay with its generated head curve
    test::AxFixture f;
    f.layer(1, 0, 1200, {.gam = 0.04, .c = 10, .e50 = 0.01, .fmax = 2});
    f.pile(1, 1, 600, 20, test::Section{});
    f.group(1, 1, 0, 0);
    int st = 0;
    AXCURVE(f.rc(), 1, st);
    ASSERT_EQ(st, 0);
    RunContext& rc = f.rc();
    rc.wk.GLSC(1) = -1;
    rc.wk.GFAXL(1) = 0.5;
    rc.inp.c.ICTRL19 = 1;
    auto aw = std::make_unique<AxWork>();
    PileBuffer buf;
    Sink sink(buf);
    RowVec uax, nax;
    int kfail = 0;
    double F = 0;
    const double xn = rc.wk.AXMOV(1, 19), yn = rc.wk.AXLOAD(1, 19);
    // the head force with the distribution off and on: the same, bit for
    // bit; with it on the distribution's head (scaled) sits on the head
    // curve, to the walk's part in ten thousand at the curve's own points
    const auto both = [&](double u, double& off, double& on) {
        double d[6] = {u, 0, 0, 0, 0, 0};
        rc.ctl.cc.KAXVAR = 0;
        AXRESP(rc, tolve::test::Rows(rc, 1), sink, kfail, *aw, 1, off, d, uax, nax, st, HeadWarnings::On);
        for (int r = 1; r <= MXNPOS; ++r) EXPECT_EQ(uax(r) + nax(r), 0.0);
        rc.ctl.cc.KAXVAR = 1;
        AXRESP(rc, tolve::test::Rows(rc, 1), sink, kfail, *aw, 1, on, d, uax, nax, st, HeadWarnings::On);
    };
    for (int k : {5, 12, 19}) {
        SCOPED_TRACE(k);
        double off = 0, on = 0;
        both(rc.wk.AXMOV(1, k), off, on);
        ASSERT_EQ(st, 0);
        EXPECT_EQ(kfail, 0);
        EXPECT_EQ(on, off);
        EXPECT_EQ(on, rc.wk.AXLOAD(1, k));
        EXPECT_NEAR(nax(4), 0.5 * on, 1e-4 * 0.5 * std::fabs(on));
        EXPECT_NEAR(uax(4), rc.wk.AXMOV(1, k), 1e-4 * std::fabs(rc.wk.AXMOV(1, k)));
    }
    EXPECT_TRUE(buf.empty());
    double d[6] = {0.4 * xn, 0, 0, 0, 0, 0};

    // beyond the curve, holding: the block carries Y(n) and so does the
    // head, the distribution walked for the movement
    d[0] = 1.5 * xn;
    double off = 0;
    both(d[0], off, F);
    const std::string w(buf.unit(kWarnScratch).memory_bytes());
    char yn_text[12];
    io::edit_e(yn_text, 12, 4, yn, 0, 0, 'D');
    EXPECT_NE(w.find("REACHED MAXIMUM LOAD IN BEARING"), std::string::npos);
    EXPECT_NE(w.find("AX. FORCE=" + std::string(yn_text, 12) + "\n"), std::string::npos);
    EXPECT_EQ(rc.pile.NWBEAR, 2);
    EXPECT_EQ(F, yn);
    EXPECT_EQ(off, yn);
    EXPECT_GT(nax(4), 0.0);

    // dropping beyond the curve: F = 0 and no distribution
    rc.inp.c.ICTRL19 = 0;
    AXRESP(rc, tolve::test::Rows(rc, 1), sink, kfail, *aw, 1, F, d, uax, nax, st, HeadWarnings::On);
    EXPECT_EQ(F, 0.0);
    for (int r = 1; r <= MXNPOS; ++r) ASSERT_EQ(uax(r) + nax(r), 0.0);

    // a user curve never gives a distribution
    rc.inp.c.ICTRL19 = 1;
    rc.wk.GLSC(1) = 1;
    rc.echo.UAXPTS(1) = 2;
    rc.echo.UAXDSP(1, 1) = -1, rc.echo.UAXDSP(1, 2) = 1;
    rc.echo.UAXLD(1, 1) = -10, rc.echo.UAXLD(1, 2) = 10;
    d[0] = 0.5;
    AXRESP(rc, tolve::test::Rows(rc, 1), sink, kfail, *aw, 1, F, d, uax, nax, st, HeadWarnings::On);
    EXPECT_EQ(F, 5.0);
    for (int r = 1; r <= MXNPOS; ++r) ASSERT_EQ(uax(r) + nax(r), 0.0);
}

}  // namespace
}  // namespace tolve
