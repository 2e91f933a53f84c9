// User p-y curves for a whole pile and for code-5 layers: reading a curve,
// interpolation by depth, failure code 5, and the mended edges (one-curve
// sets, nodes above the first curve, sets outside the table, nodes exactly
// on a curve, repeated deflections, the reaction between two curves).
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <utility>

#include "soil/crit_fixture.h"
#include "support/rows.h"

namespace tolve {
namespace {

using Pts = std::initializer_list<std::pair<double, double>>;  // (y, p)

class UserCurves : public test::CritTest {
protected:
    void SetUp() override {
        rc = test::make_context();
        rc->wk.GPYC.allocate(5);
        // a pile of 4 increments of 5 from the head at X = 0: nodes at 0, 5, .., 20
        test::setup_pile(*rc, 1, 1, 4, 5.0, 0.0, 0.0, 12.0);
        rc->wk.GPYC(1) = 1;
        rc->inp.c.KPYIN = 1;
    }
    void curve(int s, int c, double x, Pts pts) {
        SoilState& so = rc->soil;
        so.PYSETW = std::max(so.PYSETW, s);
        so.PYNCW(s) = std::max(so.PYNCW(s), c);
        so.PYYW(s, c, 0) = x;
        int k = 0;
        for (auto [y, p] : pts) {
            ++k;
            so.PYYW(s, c, k) = y;
            so.PYPW(s, c, k) = p;
        }
        so.PYNPW(s, c) = k;
    }
    /// Whole-pile evaluation with deflection yv at every node.
    void whole(double yv) {
        cols = test::NodeCols{};
        for (int i = 1; i <= 5; ++i) cols.Y(i) = yv;
        kfail = 0;
        Sink sink(buf);
        PYUSRPL(*rc, tolve::test::Rows(*rc, 1), sink, 1, cols.nodes(), kfail);
    }
    void two_curves() {
        curve(1, 1, 10, {{0, 0}, {1, 100}, {2, 150}});
        curve(1, 2, 20, {{0, 0}, {1, 200}, {3, 300}});
    }
};

TEST_F(UserCurves, ReadingOneCurve) {
    two_curves();
    struct Case {
        double y, p;
    } cases[] = {{0.5, 50}, {1.0, 100}, {1.5, 125}, {2.0, 150}, {7.0, 150}};
    for (const Case& k : cases) {
        whole(k.y);
        EXPECT_EQ(kfail, 0);
        EXPECT_DOUBLE_EQ(cols.P(3), -k.p) << k.y;  // node 3 at X = 10: curve 1 alone
        EXPECT_DOUBLE_EQ(cols.ES(3), k.p / k.y) << k.y;
    }
    // zero deflection is raised to 1e-14: the secant of the first segment
    whole(0.0);
    EXPECT_NEAR(cols.ES(3), 100.0, 1e-9);
    EXPECT_EQ(cols.P(3), 100.0 * rc->inp.k.EPS14);
}

TEST_F(UserCurves, InterpolationByDepth) {
    two_curves();
    whole(0.5);
    // node 4 at X = 15: Es and p the means of the two curves'
    EXPECT_DOUBLE_EQ(cols.ES(4), (100.0 + 200.0) / 2);
    EXPECT_DOUBLE_EQ(cols.P(4), -75.0);
    EXPECT_DOUBLE_EQ(cols.ES(5), 200.0);  // on curve 2
    // nodes above the first curve take it alone: no extrapolated (negative) modulus
    EXPECT_DOUBLE_EQ(cols.ES(1), 100.0);
    EXPECT_DOUBLE_EQ(cols.ES(2), 100.0);
    EXPECT_DOUBLE_EQ(cols.P(1), -50.0);
    // soil movement beyond the pile: positive reaction and the movement term
    rc->inp.NJ2PT = 1;
    cols = test::NodeCols{};
    cols.Y(3) = 0.2;
    cols.SA(3) = 1.0;  // s = 1: y - s = -0.8
    Sink sink(buf);
    PYUSRPL(*rc, tolve::test::Rows(*rc, 1), sink, 1, cols.nodes(), kfail);
    EXPECT_DOUBLE_EQ(cols.P(3), 80.0);
    EXPECT_DOUBLE_EQ(cols.PM(3), 100.0 * 1.0);
}

TEST_F(UserCurves, CurvesShorterThanThePile) {
    curve(1, 1, 0, {{0, 0}, {1, 100}});
    curve(1, 2, 12, {{0, 0}, {1, 100}});
    whole(0.5);
    EXPECT_EQ(kfail, 5);
    const std::string msg = "\n\n  -  P-Y CURVES DO NOT EXTEND THE LENGTH OF THE PILE, PILE GROUP =     1\n";
    EXPECT_EQ(bytes(16), msg);
    EXPECT_EQ(bytes(10), msg);
    EXPECT_GT(cols.ES(3), 0.0);   // X = 10: evaluated
    EXPECT_EQ(cols.ES(4), 0.0);   // X = 15: left as it was
}

TEST_F(UserCurves, OneCurveSetsAndSetsOutsideTheTable) {
    // one curve at X = 20: every node above it and on it takes it alone
    curve(1, 1, 20, {{0, 0}, {1, 100}});
    whole(0.5);
    EXPECT_EQ(kfail, 0);
    for (int i = 1; i <= 5; ++i) EXPECT_DOUBLE_EQ(cols.ES(i), 100.0) << i;
    // one curve above the tip: the nodes below it fail
    rc->soil.PYYW(1, 1, 0) = 10;
    whole(0.5);
    EXPECT_EQ(kfail, 5);
    // a set number beyond the table reads as a set without curves
    buf.clear();
    rc->wk.GPYC(1) = 7;
    whole(0.5);
    EXPECT_EQ(kfail, 5);
    rc->wk.GPYC(1) = MXPYSET + 1;
    whole(0.5);
    EXPECT_EQ(kfail, 5);
}

TEST_F(UserCurves, RepeatedDeflectionsAndPointCounts) {
    // a vertical step at y = 1 and a curve that starts off the origin
    curve(1, 1, 0, {{0.5, 40}, {0.5, 60}, {1, 100}, {1, 120}, {2, 120}});
    curve(1, 2, 30, {{0, 0}, {1, 100}});
    for (double y : {0.2, 0.5, 1.0, 1.5}) {
        whole(y);
        EXPECT_TRUE(std::isfinite(cols.P(1))) << y;
        EXPECT_TRUE(std::isfinite(cols.ES(1))) << y;
    }
    whole(1.0);
    EXPECT_DOUBLE_EQ(cols.P(1), -100.0);
    whole(1.5);
    EXPECT_DOUBLE_EQ(cols.P(1), -120.0);
    // a point count beyond the table's 49 is read as 49
    rc->soil.PYNPW(1, 1) = 500;
    whole(1.5);
    EXPECT_TRUE(std::isfinite(cols.P(1)));
}

TEST_F(UserCurves, CodeFiveLayer) {
    rc = test::make_context();
    rc->wk.GPYC.allocate(5);
    rc->wk.GPYC(1) = -1;  // the set serves the code-5 layers only
    test::add_layer(rc->soil, 1, 0, 10, {.gam = 0.03, .c = 5}, {.gam = 0.03, .c = 5});
    test::add_layer(rc->soil, 5, 10, 40, {}, {});
    test::setup_pile(*rc, 1, 1, 4, 5.0, 0.0, 0.0, 12.0);  // nodes 0..20; 15 and 20 in layer 2
    two_curves();
    rc->wk.PFAC(1) = 0.5;
    cols = test::NodeCols{};
    for (int i = 1; i <= 5; ++i) cols.Y(i) = 0.5;
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(kfail, 0);
    EXPECT_DOUBLE_EQ(cols.ES(4), 0.5 * 150.0);
    EXPECT_DOUBLE_EQ(cols.P(4), -0.5 * 75.0);
    // the layer sum: the curves' ultimate p, 150 at X = 10 and 300 at 20,
    // over the layer down to the tip at 20
    EXPECT_DOUBLE_EQ(rc->wk.PUSUM(1, 2), 0.5 * (150.0 + 300.0) * 10.0);
    // curves that stop above the tip: the nodes up to the failing one
    rc->soil.PYYW(1, 2, 0) = 17;
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(kfail, 5);
    EXPECT_DOUBLE_EQ(rc->wk.PUSUM(1, 2), (300.0 - 150.0 * 2 / 7) * 5.0);  // node 4 only
    EXPECT_NE(bytes(16).find("PILE GROUP =     1"), std::string::npos);
    // curve generation declines user curves at once
    buf.clear();
    ASSERT_EQ(generate(15.0, true), 0);
    EXPECT_EQ(kfail, 0);
    EXPECT_TRUE(buf.empty());
}

TEST_F(UserCurves, TheReactionIsTheModulusTimesTheRelativeDeflection) {
    // Whole-pile sets and code-5 layers, with the group's factors and the
    // multipliers along depth, in still and in moving soil: at a node
    // between two curves the reaction is the interpolated one, the
    // modulus times the deflection relative to the soil, and at a node on
    // a curve that curve's own reaction on the group's curve.  The lower
    // curve gives nothing up to 0.05: the nodes between read the upper
    // curve's resistance in proportion.  Where the reaction between two
    // curves was the lower curve's, it was 0 there under a modulus of 40.
    struct Factors {
        double pf, yf, pj1, yj1;
    } factors[] = {{1, 1, 1, 1}, {0.5, 1, 1, 1}, {0.7, 2, 1, 1}, {1, 1.5, 0.8, 1.25}};
    struct Deflection {
        double y, s;  // the node's deflection and the soil's movement
    } deflections[] = {{0.02, 0}, {0.02, 0.06}, {0.04, 0.015}, {0.5, 0}, {0.3, 1.0}, {-0.8, 0.2}};
    for (bool layer : {false, true})
        for (const Factors& f : factors)
            for (const Deflection& d : deflections) {
                SCOPED_TRACE(std::string(layer ? "code-5 layer" : "whole pile") + " P " +
                             std::to_string(f.pf) + " Y " + std::to_string(f.yf) + " pJ1 " +
                             std::to_string(f.pj1) + " yJ1 " + std::to_string(f.yj1) + " y " +
                             std::to_string(d.y) + " s " + std::to_string(d.s));
                rc = test::make_context();
                rc->wk.GPYC.allocate(5);
                rc->wk.GPYC(1) = layer ? -1 : 1;
                rc->inp.c.KPYIN = 1;
                if (layer) {
                    test::add_layer(rc->soil, 1, 0, 10, {.gam = 0.03, .c = 5}, {.gam = 0.03, .c = 5});
                    test::add_layer(rc->soil, 5, 10, 40, {}, {});
                }
                test::setup_pile(*rc, 1, 1, 4, 5.0, 0.0, 0.0, 12.0);
                curve(1, 1, 10, {{0, 0}, {1, 100}, {2, 150}});
                curve(1, 2, 20, {{0, 0}, {0.05, 0}, {1, 200}, {3, 300}});
                rc->wk.PFAC(1) = f.pf;
                rc->wk.YFAC(1) = f.yf;
                if (f.pj1 != 1.0 || f.yj1 != 1.0) {
                    rc->inp.c.KJ1 = 1;
                    rc->wk.GRFL(1) = 1;
                    rc->inp.J1NPT(1) = 2;
                    for (int k = 1; k <= 2; ++k) {
                        rc->inp.J1DEP(1, k) = k == 1 ? 0.0 : 100.0;
                        rc->inp.J1PF(1, k) = f.pj1;
                        rc->inp.J1YF(1, k) = f.yj1;
                    }
                }
                if (d.s != 0.0) rc->wk.NSMNOD(1) = 1;
                cols = test::NodeCols{};
                for (int i = 1; i <= 5; ++i) {
                    cols.Y(i) = d.y;
                    cols.SA(i) = d.s;
                }
                Sink sink(buf);
                if (layer) {
                    ASSERT_EQ(run(), 0);
                } else {
                    PYUSRPL(*rc, tolve::test::Rows(*rc, 1), sink, 1, cols.nodes(), kfail);
                }
                ASSERT_EQ(kfail, 0);
                const double rel = std::fabs(d.y - d.s);
                const double sign = d.y <= d.s ? 1.0 : -1.0;  // + where the pile lags behind
                // the group's curves: P pJ1 p(rel / (Y yJ1))
                const double yc = rel / (f.yf * f.yj1);
                auto on = [&](double p1) { return f.pf * f.pj1 * p1; };
                const double p1 = on(yc <= 1 ? 100 * yc : std::min(150.0, 100 + 50 * (yc - 1)));
                const double p2 = on(yc <= 0.05 ? 0.0
                                     : yc <= 1  ? 200 * (yc - 0.05) / 0.95
                                                : std::min(300.0, 200 + 50 * (yc - 1)));
                for (int i : {3, 4, 5}) {  // X = 10 (curve 1; layer 1 above a code-5 layer), 15, 20
                    if (layer && i == 3) continue;
                    SCOPED_TRACE(i);
                    const double want = i == 3 ? p1 : i == 4 ? (p1 + p2) / 2 : p2;
                    EXPECT_NEAR(cols.P(i), sign * want, 1e-12 * (1 + want));
                    EXPECT_NEAR(cols.ES(i) * rel, want, 1e-12 * (1 + want));
                    if (d.s != 0.0) {
                        EXPECT_EQ(cols.PM(i), cols.ES(i) * d.s);
                    }
                }
            }
}

}  // namespace
}  // namespace tolve
