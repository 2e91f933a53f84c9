// The p-y frame: dispatch, ground line, multipliers, soil movement,
// equivalent depth and curve generation.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/numeric.h"
#include "soil/pycrit.h"
#include "soil/soil_fixture.h"
#include "soil/soilprop.h"
#include "support/rows.h"

namespace tolve {
namespace {

using test::add_layer;
using test::NodeCols;

class SoilFrame : public ::testing::Test {
protected:
    void SetUp() override { rc = test::make_context(); }
    /// One PYSOIL call for group g with the columns c; returns the status.
    int run(NodeCols& c, int g = 1) {
        int st = 0;
        kf = 0;
        Sink sink(buf);
        PYSOIL(*rc, tolve::test::Rows(*rc, g), sink, use, rc->wk.GPROP(g), g, c.nodes(), st, kf);
        return st;
    }
    std::string bytes(int unit) { return std::string(buf.unit(unit).memory_bytes()); }
    std::unique_ptr<RunContext> rc;
    PileBuffer buf;
    int kf = 0;
    PyUse use = PyUse::Analysis;  // what the evaluations are for
};

TEST_F(SoilFrame, GroundLineDispatchAndUnreachedLayers) {
    // soft clay 0..600, then a stiff clay (not built here) that the pile does not reach
    add_layer(rc->soil, 1, 0, 600, {.gam = 0.03, .c = 5}, {.gam = 0.03, .c = 5});
    add_layer(rc->soil, 3, 600, 900, {.gam = 0.03, .c = 9}, {.gam = 0.03, .c = 9});
    // head at X = -30, ground 54 below it (X = 24): nodes 1..3 above ground
    test::setup_pile(*rc, 1, 1, 40, 12.0, -30.0, 54.0, 24.0);
    NodeCols c;
    for (int i = 1; i <= 41; ++i) {
        c.Y(i) = 0.5;
        c.ES(i) = -1;
        c.P(i) = 777;
    }
    EXPECT_EQ(run(c), 0);
    for (int i = 1; i <= 41; ++i) {
        const double x = -30.0 + 12 * (i - 1);
        if (x < 24.0) {
            EXPECT_EQ(c.ES(i), 0.0) << i;  // above the ground line: no modulus
            EXPECT_EQ(c.P(i), 777) << i;   // and the reaction untouched
        } else if (x - 24.0 >= 1e-6) {
            EXPECT_GT(c.ES(i), 0.0) << i;
            EXPECT_LT(c.P(i), 0.0) << i;
        }
    }
    EXPECT_DOUBLE_EQ(rc->wk.ZGRND(1), 54.0);  // depth of the ground below node 1
    EXPECT_TRUE(buf.empty());
}

TEST_F(SoilFrame, EveryCodeHasItsCriterion) {
    // One layer of each soil-type code; the plot data file's curve-kind code
    // tells which criterion generated the curve of a node in the layer.
    const int kind[16] = {1, 1, 2, 3, 4, -1, 6, 7, 8, 9, 10, 11, 6, 1, 1, 1};
    for (int code = 0; code <= 15; ++code) {
        SetUp();
        add_layer(rc->soil, code, 0, 900,
                  {.gam = 0.03, .c = 5, .phi = 0.6, .k = 100, .er = 1e5, .e50 = 0.005, .rqd = 0.5},
                  {.gam = 0.03, .c = 5, .phi = 0.6, .k = 100, .er = 1e5, .e50 = 0.005, .rqd = 0.5});
        test::setup_pile(*rc, 1, 1, 40, 12.0, 0.0, 0.0, 24.0);
        rc->soil.PYGKIND = -1;
        use = PyUse::PlotFile;
        for (int l = 1; l <= MXLAY; ++l) rc->wk.LNTOP(1, l) = rc->wk.LNBOT(1, l) = 0;
        rc->wk.LNTOP(1, 1) = rc->wk.LNBOT(1, 1) = 1;
        rc->wk.NDEPTH(1, 1) = rc->wk.NDIST(1, 1) = 120.0;
        NodeCols c;
        EXPECT_EQ(run(c), 0) << code;
        EXPECT_EQ(rc->soil.PYGKIND, kind[code]) << code;
    }
}

TEST_F(SoilFrame, GroupFactorsAndSoilMovement) {
    add_layer(rc->soil, 12, 0, 900, {.gam = 0.03, .c = 50, .k = 100}, {.gam = 0.03, .c = 50, .k = 100});
    test::setup_pile(*rc, 1, 1, 40, 12.0, 0.0, 0.0, 2.0);
    rc->inp.NJ2PT = 2;  // the analysis has soil movement
    NodeCols c;
    // The curves take the deflection relative to the soil, (y - sa, -sb)
    // with sa the movement along the deflection and sb across it; the
    // reaction is positive where the pile lags behind the soil (y <= sa).
    // node 11: s = 0.4 along y = 0.1 (soil moves past the pile: p > 0),
    // node 12: s = 0.1 along y = 0.4 (p < 0),
    // node 13: the mirror of node 11 (p < 0),
    // node 14: s = -0.08 along y = 0.1 and 0.24 across it: 0.3 apart (p < 0)
    c.Y(11) = 0.1, c.SA(11) = 0.4, c.SB(11) = 0.0;
    c.Y(12) = 0.4, c.SA(12) = 0.1, c.SB(12) = 0.0;
    c.Y(13) = -0.1, c.SA(13) = -0.4, c.SB(13) = 0.0;
    c.Y(14) = 0.1, c.SA(14) = -0.08, c.SB(14) = 0.24;
    EXPECT_EQ(run(c), 0);
    EXPECT_DOUBLE_EQ(c.P(11), 60.0);   // 200 * |0.1 - 0.4|
    EXPECT_DOUBLE_EQ(c.ES(11), 200.0);
    EXPECT_DOUBLE_EQ(c.PM(11), 200.0 * 0.4);
    EXPECT_DOUBLE_EQ(c.P(12), -60.0);
    EXPECT_DOUBLE_EQ(c.PM(12), 200.0 * 0.1);
    EXPECT_DOUBLE_EQ(c.P(13), -60.0);
    EXPECT_DOUBLE_EQ(c.ES(13), 200.0);
    EXPECT_DOUBLE_EQ(c.PM(13), -200.0 * 0.4);
    EXPECT_DOUBLE_EQ(c.P(14), -60.0);
    EXPECT_DOUBLE_EQ(c.ES(14), 200.0);
    EXPECT_DOUBLE_EQ(c.PM(14), -200.0 * 0.08);
}

TEST_F(SoilFrame, MultipliersAlongDepth) {
    add_layer(rc->soil, 12, 0, 900, {.gam = 0.03, .c = 500, .k = 100}, {.gam = 0.03, .c = 500, .k = 100});
    test::setup_pile(*rc, 1, 1, 40, 12.0, 0.0, 0.0, 2.0);
    InputData& s = rc->inp;
    rc->inp.c.KJ1 = 1;
    rc->wk.GRFL(1) = 1;
    s.J1NPT(1) = 3;
    s.J1DEP(1, 1) = 60, s.J1PF(1, 1) = 0.5, s.J1YF(1, 1) = 1.0;
    s.J1DEP(1, 2) = 120, s.J1PF(1, 2) = 0.7, s.J1YF(1, 2) = 2.0;
    s.J1DEP(1, 3) = 240, s.J1PF(1, 3) = 0.9, s.J1YF(1, 3) = 2.0;
    struct Case {
        double x, pf, yf;
    } cases[] = {{48, 1, 1}, {60, 0.5, 1}, {90, 0.6, 1.5}, {120, 0.7, 2}, {240, 0.9, 2}, {252, 1, 1}};
    for (const Case& k : cases) {
        int set = 0;
        double pf = 0, yf = 0;
        PYMFAC(*rc, 1, set, k.x, pf, yf);
        EXPECT_EQ(set, 1);
        EXPECT_NEAR(pf, k.pf, 1e-12) << k.x;
        EXPECT_NEAR(yf, k.yf, 1e-12) << k.x;
    }
    NodeCols c;
    c.Y(9) = 0.25;  // X = 96: pf = 0.62, yf = 1.6
    EXPECT_EQ(run(c), 0);
    // the line stretched along y by 1.6: read at 0.25 / 1.6
    EXPECT_NEAR(c.P(9), -50.0 * 0.62 / 1.6, 1e-12);
    EXPECT_NEAR(c.ES(9), 200.0 * 0.62 / 1.6, 1e-12);
}

TEST_F(SoilFrame, SoilMovementAtNodes) {
    add_layer(rc->soil, 1, 0, 900, {.gam = 0.03, .c = 5}, {.gam = 0.03, .c = 5});
    test::setup_pile(*rc, 1, 1, 20, 12.0, -24.0, 36.0, 24.0);  // ground at X = 12
    auto& w = rc->wk;
    rc->inp.NJ2PT = 4;
    const double dep[] = {0, 59.999999, 60, 180}, my[] = {2, 1, 3, 0}, mz[] = {0, 0.5, 0.5, 0};
    for (int r = 1; r <= 4; ++r) w.SMPRFD(1, r) = dep[r - 1], w.SMPRFY(1, r) = my[r - 1], w.SMPRFZ(1, r) = mz[r - 1];
    rc->cap.SMFACT = 2.0;
    std::array<double, MXNPOS + 1> sy{}, sz{};
    SMOVEY(*rc, 1, NodeCols::v(sy));
    SMOVEZ(*rc, 1, NodeCols::v(sz));
    auto Y = [&](int i) { return sy[i + 3]; };
    EXPECT_EQ(Y(1), 0.0);  // X = -24, above the ground
    EXPECT_EQ(Y(3), 0.0);  // X = 0 lies on the first row but above the ground (12)
    EXPECT_NEAR(Y(4), 2.0 * (2 - 12.0 / 60), 1e-6);  // X = 12
    EXPECT_DOUBLE_EQ(Y(8), 2.0 * 2.0);  // X = 60: its rows lie 1e-6 apart, their mean
    rc->wk.SMPRFD(1, 2) = 50;
    SMOVEY(*rc, 1, NodeCols::v(sy));
    EXPECT_DOUBLE_EQ(Y(8), 2.0 * 3.0);  // a node on a profile point: that point's movement
    EXPECT_DOUBLE_EQ(Y(13), 2.0 * 1.5);            // X = 120, between 3 and 0
    EXPECT_DOUBLE_EQ(Y(18), 0.0);                  // X = 180 on the last row
    EXPECT_EQ(Y(19), 0.0);                         // below the last row
    EXPECT_DOUBLE_EQ(sz[8 + 3], 2.0 * 0.5);
}

TEST_F(SoilFrame, EquivalentDepthClosedForm) {
    // soft clay c = 1, gamma b = 0.5 c, b = 1: xr = 6, F(xr) = 36
    add_layer(rc->soil, 1, 0, 100, {.gam = 0.5, .c = 1}, {.gam = 0.5, .c = 1});
    add_layer(rc->soil, 1, 100, 200, {.gam = 0.5, .c = 1}, {.gam = 0.5, .c = 1});
    test::setup_pile(*rc, 1, 1, 20, 10.0, 0.0, 0.0, 1.0);
    struct Case {
        double s, zeq;
    } cases[] = {{18, std::sqrt(45.0) - 3}, {45, 7}, {36, 6}, {0, 0}};
    for (const Case& k : cases) {
        rc->wk.PUSUM(1, 1) = k.s;
        EQDEPTH(*rc, tolve::test::Rows(*rc, 1), 1, 2, 1,
                {.b = 1.0, .c = 1.0, .ca = 1.0, .gam = 0.5, .k0 = 0.4, .x = 5.0, .j = 0.5});
        EXPECT_NEAR(rc->wk.EQDPL(1, 2), k.zeq, 1e-12) << k.s;
    }
    rc->ctl.cc.STATIC = false;  // cyclic: F(xr) and the slope times 0.72
    rc->wk.PUSUM(1, 1) = 45;
    EQDEPTH(*rc, tolve::test::Rows(*rc, 1), 1, 2, 1,
            {.b = 1.0, .c = 1.0, .ca = 1.0, .gam = 0.5, .k0 = 0.4, .x = 5.0, .j = 0.5});
    EXPECT_NEAR(rc->wk.EQDPL(1, 2), 6 + (45 - sp(0.72f) * 36) / (sp(0.72f) * 9), 1e-12);
}

TEST_F(SoilFrame, TheEquivalentDepthOfALayersOwnSoilIsItsDepth) {
    // One soil from the ground line down to d, and the same soil below: the
    // lower layer's equivalent depth, found from what the upper layer
    // collected over its depth, is d itself, for sand, API sand, silt and
    // stiff clay with free water, static and cyclic, d within the first step
    // of the deposit's integral, on a node, among the table's coefficients
    // and past the sand's transition depth.  (A layer whose one node lay on
    // the ground line collected nothing; the stepped rule read a sum back on
    // a straight line within its step, where it grows as z squared.)
    const double pi = std::numbers::pi, deg = pi / 180.0;
    struct Soil {
        int type;
        test::End row;
    } soils[] = {
        {4, {.gam = 0.0347, .phi = 35 * deg, .k = 90}},
        {8, {.gam = 0.0347, .phi = 35 * deg, .k = 90}},
        {7, {.gam = 0.0318, .c = 2.0, .phi = 30 * deg, .k = 60}},
        {2, {.gam = 0.0318, .c = 10.0, .k = 500, .e50 = 0.007}},
    };
    for (const Soil& so : soils)
        for (const bool stat : {true, false})
            for (const double d : {1.2, 3.5, 7.0, 19.2, 40.0, 110.0, 700.0}) {
                SCOPED_TRACE(std::to_string(so.type) + (stat ? " static " : " cyclic ") + std::to_string(d));
                rc = test::make_context();
                rc->ctl.cc.STATIC = stat;
                rc->inp.c.KLAYER = 1;
                add_layer(rc->soil, so.type, 0, d, so.row, so.row);
                add_layer(rc->soil, so.type, d, 2000, so.row, so.row);
                test::setup_pile(*rc, 1, 1, 100, 9.6, 0.0, 0.0, 24.0);
                NodeCols c;
                for (int i = 1; i <= 101; ++i) c.Y(i) = 0.3;
                ASSERT_EQ(run(c), 0);
                ASSERT_GT(rc->wk.PUSUM(1, 1), 0.0);
                // the lower layer's depth from the sum, as its first node asks for it
                rc->wk.EQDPL(1, 2) = 0.0;
                const double phi = so.row.phi, beta = pi / 4 + phi / 2, tb = std::tan(beta);
                const double ka = std::pow(std::tan(pi / 4 - phi / 2), 2);
                EQDEPTH(*rc, tolve::test::Rows(*rc, 1), 1, 2, 1,
                        {.b = 24.0, .c = so.row.c, .ca = so.row.c, .gam = so.row.gam, .phi = phi, .alpha = phi / 2,
                         .beta = beta, .k0 = sp(0.4f), .ka = ka, .tt = tb * tb, .x = d, .j = 0.5,
                         .r = pyf::kSandR});
                EXPECT_NEAR(rc->wk.EQDPL(1, 2), d, 2e-4 * d);
            }
}

TEST_F(SoilFrame, EquivalentDepthOfLayeredSoftClay) {
    // a soft upper clay over a firmer one: the lower layer's depths start at
    // the depth where its own soil would have collected the upper resistance
    add_layer(rc->soil, 1, 0, 60, {.gam = 0.04, .c = 4}, {.gam = 0.04, .c = 4});
    add_layer(rc->soil, 13, 60, 900, {.gam = 0.03, .c = 8, .rqd = 0.5}, {.gam = 0.03, .c = 8, .rqd = 0.5});
    test::setup_pile(*rc, 1, 1, 60, 12.0, 0.0, 0.0, 24.0);
    rc->inp.c.KLAYER = 1;
    NodeCols c;
    for (int i = 1; i <= 61; ++i) c.Y(i) = 0.3;
    ASSERT_EQ(run(c), 0);
    const double s = rc->wk.PUSUM(1, 1);
    ASSERT_GT(s, 0.0);
    // independent root of 0.25c + 0.5 gamma b) z^2 + 3cb z = S at the first node of layer 2
    test::Captured cap;
    int st = 0;
    const double x2 = 72.0, b = 24.0, coh = 8.0;
    const double gam = GAMAVG(*rc, cap.sink, x2, st);
    const double d = 0.25 * coh + 0.5 * gam * b;
    double lo = 0, hi = 1000;
    for (int k = 0; k < 200; ++k) {
        const double m = (lo + hi) / 2;
        (d * m * m + 3 * coh * b * m < s ? lo : hi) = m;
    }
    const double xr = 6 * coh * b / (0.5 * coh + gam * b);
    ASSERT_LT(lo, xr);  // the quadratic branch holds
    EXPECT_NEAR(rc->wk.EQDPL(1, 2), lo, 1e-9);
    const double eq = rc->wk.EQDPL(1, 2);
    // established once: a second call keeps it
    rc->wk.PUSUM(1, 1) = 0;
    ASSERT_EQ(run(c), 0);
    EXPECT_EQ(rc->wk.EQDPL(1, 2), eq);

    // no layering: the real top depth
    rc->wk.EQDPL(1, 2) = 0;
    rc->inp.c.KLAYER = 0;
    ASSERT_EQ(run(c), 0);
    EXPECT_DOUBLE_EQ(rc->wk.EQDPL(1, 2), 60.0);
    // layering with same-type substitution: type 13 below type 1 is another type
    rc->wk.EQDPL(1, 2) = 0;
    rc->inp.c.KLAYER = 1;
    rc->inp.c.KLAYSUB = 1;
    ASSERT_EQ(run(c), 0);
    EXPECT_NEAR(rc->wk.EQDPL(1, 2), eq, 1e-12);
    rc->soil.SLTYPE(2) = 1;
    rc->wk.EQDPL(1, 2) = 0;
    ASSERT_EQ(run(c), 0);
    EXPECT_DOUBLE_EQ(rc->wk.EQDPL(1, 2), 60.0);
}

TEST_F(SoilFrame, ALayerSplitInTwoOfOneSoilKeepsTheDepthsOfTheWhole) {
    // One soil from the ground line down, whole and split 60 in below the
    // ground line into two identical layers: the lower layer's equivalent
    // depth is its real depth and its nodes react as the whole layer's.  The
    // silt's layer sum left its cohesion out (5 ft of silt matched 3.16 ft),
    // the cyclic soft clays matched their 0.72 pu against the whole curve
    // (3.89 ft), the user-J clays their J against 0.5, the stiff clay with
    // free water lost half its first node's share, and the sums and the
    // stepped integrals took the value at a step's end for the whole step.
    const double deg = std::numbers::pi / 180.0, psf = 1.0 / 144.0, pcf = 1.0 / 1728.0;
    struct Case {
        int type;
        test::End soil;
    } cases[] = {
        {1, {.gam = 50 * pcf, .c = 600 * psf}},
        {2, {.gam = 60 * pcf, .c = 2000 * psf}},
        {3, {.gam = 60 * pcf, .c = 2000 * psf}},
        {4, {.gam = 60 * pcf, .phi = 34 * deg}},
        {7, {.gam = 55 * pcf, .c = 300 * psf, .phi = 30 * deg}},
        {8, {.gam = 60 * pcf, .phi = 34 * deg}},
        {10, {.gam = 60 * pcf, .c = 2000 * psf, .k = 500}},
        {13, {.gam = 50 * pcf, .c = 600 * psf, .rqd = 0.25}},
        {14, {.gam = 50 * pcf, .c = 600 * psf, .k = 100, .rqd = 0.25}},
    };
    const double head = 0.0, ground = 60.0, split = 120.0, b = 24.0;
    for (const Case& k : cases)
        for (const bool stat : {true, false}) {
            SCOPED_TRACE(std::to_string(k.type) + (stat ? " static" : " cyclic"));
            auto reactions = [&](bool halves, double& eq) {
                rc = test::make_context();
                rc->inp.c.KLAYER = 1;
                rc->ctl.cc.STATIC = stat;
                if (halves) {
                    add_layer(rc->soil, k.type, ground, split, k.soil, k.soil);
                    add_layer(rc->soil, k.type, split, 1500, k.soil, k.soil);
                } else {
                    add_layer(rc->soil, k.type, ground, 1500, k.soil, k.soil);
                }
                test::setup_pile(*rc, 1, 1, 100, 12.0, head, ground, b);
                NodeCols c;
                for (int i = 1; i <= 101; ++i) c.Y(i) = 0.4;
                EXPECT_EQ(run(c), 0);
                eq = halves ? rc->wk.EQDPL(1, 2) : split - ground;
                std::vector<double> p;
                for (int i = 12; i <= 40; ++i) p.push_back(c.P(i));  // X = 132 to 468 in
                return p;
            };
            double whole_eq = 0, split_eq = 0;
            const std::vector<double> whole = reactions(false, whole_eq);
            const std::vector<double> halves = reactions(true, split_eq);
            EXPECT_NEAR(split_eq, whole_eq, 0.005 * whole_eq);
            for (std::size_t i = 0; i < whole.size(); ++i)
                EXPECT_NEAR(halves[i], whole[i], 0.005 * std::fabs(whole[i])) << "node " << i + 12;
        }
}

TEST_F(SoilFrame, StatusFromLookupsBelowTheProfile) {
    add_layer(rc->soil, 1, 0, 300, {.gam = 0.03, .c = 5}, {.gam = 0.03, .c = 5});
    test::setup_pile(*rc, 1, 1, 40, 12.0, 0.0, 0.0, 24.0);
    // pretend the pile's last layer range runs past the profile's bottom
    rc->wk.LNBOT(1, 1) = 41;
    NodeCols c;
    for (int i = 1; i <= 41; ++i) c.ES(i) = -1;
    EXPECT_EQ(run(c), 23);
    EXPECT_NE(bytes(16).find("THE INPUT FOR COHESION"), std::string::npos);
    EXPECT_EQ(c.ES(1), -1);  // the ground-line step is skipped after a failure
    EXPECT_GT(c.ES(20), 0);  // nodes evaluated before keep their values
}

TEST_F(SoilFrame, CapPassAndCapWidth) {
    add_layer(rc->soil, 1, 0, 900, {.gam = 0.03, .c = 5}, {.gam = 0.03, .c = 5});
    // embedded cap: the pile head 24 below the ground line
    test::setup_pile(*rc, 1, 1, 40, 12.0, 24.0, -24.0, 24.0);
    rc->inp.c.ICAP = 1;
    rc->inp.CAPWZ = 120.0;
    rc->inp.CAPTX = 36.0;
    rc->wk.PFAC(1) = 0.5;
    NodeCols c;
    c.Y(1) = 0.4;
    c.Y(2) = 0.4;
    ASSERT_EQ(run(c), 0);
    // soft clay at z = 24 with width b, deflection 0.4, unfactored
    auto soft = [](double b) {
        const double z = 24, coh = 5, y50 = 2.5 * sp(0.01f) * b;
        const double pu = (3 + 0.03 * z / coh + 0.5 * z / b) * coh * b;
        return 0.5 * pu * std::cbrt(0.4 / y50);  // 0.4 lies below 3 y50 for both widths
    };
    EXPECT_NEAR(rc->wk.PCAP(1), soft(120.0), 1e-6 * soft(120.0));  // the cap's width, no factor
    EXPECT_NEAR(c.P(1), -0.5 * soft(24.0), 1e-6 * soft(24.0));     // the pile's own pass
    // the cap's soil springs: every node with the cap's width
    use = PyUse::CapMember;
    rc->inp.c.ICAP = 0;
    ASSERT_EQ(run(c), 0);
    EXPECT_NEAR(c.P(1), -0.5 * soft(120.0), 1e-6 * soft(120.0));
}

// ---------------------------------------------------------------- generation

class SoilGeneration : public SoilFrame {
protected:
    /// Generates the curve of group 1 at X with the criterion of the layer there.
    void generate(double x) {
        auto& w = rc->wk;
        const double h = w.NDEPTH(1, 2) - w.NDEPTH(1, 1);
        w.NDEPTH(1, 1) = w.NDIST(1, 1) = x;
        w.NDEPTH(1, 2) = w.NDIST(1, 2) = x + h;
        for (int l = 1; l <= rc->soil.SLCNT; ++l) w.LNTOP(1, l) = w.LNBOT(1, l) = 0;
        bool found = false;
        for (int l = 1; l <= rc->soil.SLCNT; ++l) {
            if (!found && x < rc->soil.SLBOT(l)) {
                w.LNTOP(1, l) = 1;
                found = true;
            }
            if (found) w.LNBOT(1, l) = 1;
        }
        if (use == PyUse::Analysis) use = PyUse::Report;
        NodeCols c;
        EXPECT_EQ(run(c), 0);
    }
    static std::vector<std::string> lines(const std::string& s) {
        std::vector<std::string> out;
        std::size_t a = 0;
        for (std::size_t b; (b = s.find('\n', a)) != std::string::npos; a = b + 1) out.push_back(s.substr(a, b - a));
        return out;
    }
};

TEST_F(SoilGeneration, ElasticPrintedCurve) {
    add_layer(rc->soil, 12, 0, 900, {.gam = 0.03, .c = 50, .k = 100}, {.gam = 0.03, .c = 50, .k = 100});
    test::setup_pile(*rc, 1, 1, 40, 12.0, 0.0, 0.0, 2.0);
    rc->wk.YFAC(1) = 2.0;  // printed deflections doubled, reactions unchanged
    generate(120.0);
    const auto echo = lines(bytes(32));
    ASSERT_EQ(echo.size(), 7u + 17u);
    EXPECT_EQ(echo[0], "");
    EXPECT_EQ(echo[1], "          DEPTH BELOW GS     DIAM        ST           ES");
    EXPECT_EQ(echo[2], "                FT            IN      LBS/IN**2     LBS/IN**3 ");
    EXPECT_EQ(echo[3], "               10.00          2.000   0.50E+02      0.10E+03");
    EXPECT_EQ(echo[4], "");
    EXPECT_EQ(echo[5], "                                      Y                   P");
    EXPECT_EQ(echo[6], "                                      IN               LBS/IN");
    // default deflections 0, ym/10, ..., 16 ym/10 with ym = 0.5
    EXPECT_EQ(echo[7], std::string(21, ' ') + std::string(13, ' ') + "0.00000" +
                           std::string(13, ' ') + "0.00000 ");
    EXPECT_EQ(echo[8], std::string(21, ' ') + "           0.1000000" + "             10.0000 ");
    EXPECT_EQ(echo[23], std::string(21, ' ') + "             1.60000" + "             100.000 ");
    const auto plot = lines(bytes(17));
    ASSERT_EQ(plot.size(), 18u);
    EXPECT_EQ(plot[2], "  0.10000000        10.000000      ");  // 2 blanks after each value
}

TEST_F(SoilGeneration, SoftClayPrintedCurveAndPlotPoints) {
    add_layer(rc->soil, 1, 0, 900, {.gam = 0.03, .c = 5}, {.gam = 0.03, .c = 5});
    test::setup_pile(*rc, 1, 1, 40, 12.0, 0.0, 0.0, 24.0);
    generate(120.0);
    const auto echo = lines(bytes(32));
    ASSERT_EQ(echo.size(), 7u + 17u);
    EXPECT_EQ(echo[1], "         DEPTH BELOW GS      DIAM         C         GAMMA         E50");
    EXPECT_EQ(echo[2], "               FT             IN       LBS/FT**2    LBS/FT**3");
    EXPECT_EQ(echo[3], "             10.00          24.000    0.7200E+03   0.5184E+02   0.1000E-01");
    EXPECT_EQ(echo[4], "             EQ. DEPTH =   10.00 FT");
    EXPECT_EQ(echo[6], "                                     Y,IN             P,LBS/IN");
    // point 16 is 8 y50: the ultimate resistance 746.4
    EXPECT_NE(echo[7 + 15].find("746.400"), std::string::npos);
    // no deflection-floor warning after the zero point
    EXPECT_EQ(bytes(32).find("WARNING"), std::string::npos);

    // the plot data file's buffer instead of the report
    buf.clear();
    use = PyUse::PlotFile;
    rc->wk.PFAC(1) = 0.5;
    generate(120.0);
    EXPECT_TRUE(buf.empty());
    EXPECT_EQ(rc->soil.PYGKIND, 1);
    EXPECT_EQ(rc->soil.PYGBELOW, 1);
    EXPECT_DOUBLE_EQ(rc->soil.PYGDEPTH, 120.0);
    const double y50 = 2.5 * sp(0.01f) * 24;
    EXPECT_DOUBLE_EQ(rc->soil.PYGENY(16), 8.0 * y50);
    EXPECT_NEAR(rc->soil.PYGENP(16), 0.5 * 746.4, 1e-4);
}

TEST_F(SoilGeneration, FloorWarningOnGivenDeflections) {
    add_layer(rc->soil, 1, 0, 900, {.gam = 0.03, .c = 5}, {.gam = 0.03, .c = 5});
    test::setup_pile(*rc, 1, 1, 40, 12.0, 0.0, 0.0, 24.0);
    rc->soil.NPYPTS = 3;
    rc->soil.IPYCRV = 2;
    rc->inp.PYPDEF(2, 1) = 0.0, rc->inp.PYPDEF(2, 2) = 1e-15, rc->inp.PYPDEF(2, 3) = 0.6;
    generate(120.0);
    const auto echo = lines(bytes(32));
    ASSERT_EQ(echo.size(), 7u + 3u + 4u);
    EXPECT_EQ(echo[9], "");
    EXPECT_EQ(echo[10], "                             **** WARNING ****");
    EXPECT_EQ(echo[11], "     DEFLECTION IS LESS THAN 1.0E-14.  THE PROGRAM");
    EXPECT_EQ(echo[12].substr(0, 28), "     USED A SOIL MODULUS OF ");
    EXPECT_EQ(echo[12].size(), 28u + 12u);
}

}  // namespace
}  // namespace tolve
