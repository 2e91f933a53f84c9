// The group's multipliers of a p-y curve: the curve a pile takes is the
// curve the run prints.  With a P-FACTOR, a Y-FACTOR and multipliers along
// depth, every point (y, p) of a node's printed curve is the reaction the
// analysis gives at the deflection y relative to the soil, and the secant
// modulus is p / y: the criterion's curve stretched along the deflection
// by the Y-FACTORs and scaled by the P-FACTORs.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "soil/crit_fixture.h"
#include "support/rows.h"

namespace tolve {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

// One soil of each criterion but the input curves.
struct Soil {
    int code;
    test::End e;
};
const Soil kSoils[] = {
    {1, {.gam = 0.03, .c = 5}},
    {2, {.gam = 0.03, .c = 10, .k = 500, .e50 = 0.007}},
    {3, {.gam = 0.03, .c = 10, .e50 = 0.007}},
    {4, {.gam = 0.04, .phi = 35 * kDeg, .k = 100}},
    {6, {.gam = 0.05, .c = 2000}},
    {7, {.gam = 0.04, .c = 2, .phi = 30 * kDeg, .k = 100}},
    {8, {.gam = 0.04, .phi = 35 * kDeg, .k = 100}},
    {9, {.gam = 0.05, .c = 1000, .er = 1e5, .e50 = 0.0005, .rqd = 60}},
    {10, {.gam = 0.03, .c = 10, .k = 500, .e50 = 0.007}},
    {11, {.gam = 0.04}},
    {12, {.gam = 0.03, .c = 50, .k = 100}},
    {13, {.gam = 0.03, .c = 5, .rqd = 0.5}},
    {14, {.gam = 0.03, .c = 5, .k = 40, .rqd = 0.5}},
};

class GroupStretch : public test::CritTest {
protected:
    struct Factors {
        const char* name;
        double pf, yf;    // the group's P-FACTOR and Y-FACTOR
        double pj1, yj1;  // the multipliers along depth (1 and 1: no set)
        double move;      // soil movement at the node, a fraction of the deflection
    };
    void factors(const Factors& f) {
        rc->wk.PFAC(1) = f.pf;
        rc->wk.YFAC(1) = f.yf;
        if (f.pj1 == 1.0 && f.yj1 == 1.0) return;
        rc->inp.c.KJ1 = 1;
        rc->wk.GRFL(1) = 1;
        rc->inp.J1NPT(1) = 2;
        for (int k = 1; k <= 2; ++k) {
            rc->inp.J1DEP(1, k) = k == 1 ? 0.0 : 1200.0;
            rc->inp.J1PF(1, k) = f.pj1;
            rc->inp.J1YF(1, k) = f.yj1;
        }
    }
    /// Reaction (signed), modulus and soil-movement term of node i at the
    /// deflection d relative to soil that moves by s (the pile deflects by
    /// s - d: it lags behind the soil, the reaction is positive).
    struct Point {
        double p, es, pm;
    };
    Point relative(int i, double d, double s) {
        use = PyUse::Analysis;
        cols = test::NodeCols{};
        rc->wk.NSMNOD(1) = s != 0.0 ? 1 : 0;
        cols.SA(i) = s;
        cols.Y(i) = s != 0.0 ? s - d : d;
        EXPECT_EQ(run(), 0);
        return {s != 0.0 ? cols.P(i) : -cols.P(i), cols.ES(i), cols.PM(i)};
    }
};

// Every criterion: the plot data file's points of the node at X = 120 in
// (node 11), then the analysis at each printed deflection.
TEST_F(GroupStretch, EveryCriterionTakesItsPrintedCurve) {
    const Factors sets[] = {
        {"Y-FACTOR 2", 0.7, 2.0, 1.0, 1.0, 0.0},
        {"Y-multiplier along depth", 1.0, 1.25, 1.0, 1.6, 0.0},
        {"both, P-multiplier along depth", 1.0, 1.5, 0.8, 1.2, 0.0},
        {"in moving soil", 0.7, 2.0, 1.0, 1.0, 0.4},
    };
    for (const Soil& so : kSoils)
        for (const Factors& f : sets) {
            build(so.code, so.e);
            factors(f);
            ASSERT_EQ(generate(120.0, true), 0) << so.code;
            const auto pts = points();
            build(so.code, so.e);
            factors(f);
            int checked = 0;
            for (const auto& [y, p] : pts) {
                if (!(y > 0.0)) continue;
                const double sm = f.move * y;
                const Point a = relative(11, y, sm);
                // (the single-precision constants of the criteria leave steps
                // of some 1e-8 of p at their kinks: the cube root of 8 is not 2)
                const double tol = 1e-7 * std::fabs(p) + 1e-12;
                EXPECT_NEAR(a.p, p, tol) << so.code << " " << f.name << " y " << y;
                EXPECT_NEAR(a.es * y, p, tol) << so.code << " " << f.name << " y " << y;
                if (f.move != 0.0) {
                    EXPECT_EQ(a.pm, a.es * sm);
                }
                ++checked;
            }
            EXPECT_GE(checked, 15) << so.code << " " << f.name;
        }
}

// Below a criterion's floor deflection, on weak rock's whole initial line
// and at no deflection in the elastic subgrade, a node takes the initial
// slope of the curve it prints, P pJ1 k0 / (Y yJ1): the secant of the
// printed point at the floor deflection (for weak rock the first default
// point, yA; for the elastic subgrade a point on its line).  Liquefied sand
// has no initial line (its modulus at no deflection is 0).
TEST_F(GroupStretch, BelowTheFloorANodeTakesThePrintedInitialSlope) {
    const Factors sets[] = {
        {"P-FACTOR 0.5", 0.5, 1.0, 1.0, 1.0, 0.0},
        {"all four", 0.6, 1.5, 0.8, 1.25, 0.0},
    };
    for (const Soil& so : kSoils)
        for (const Factors& f : sets) {
            if (so.code == 11) continue;
            build(so.code, so.e);
            factors(f);
            const bool rock = so.code == 9, line = so.code == 12;
            rc->inp.PLTYA(1) = line ? 0.1 : rc->inp.k.EPS14;
            ASSERT_EQ(generate(120.0, true, rock ? 0 : 1), 0) << so.code;
            const auto [y0, p0] = points(1)[0];
            ASSERT_GT(y0, 0.0) << so.code;
            const double slope = p0 / y0;
            build(so.code, so.e);
            factors(f);
            // relative deflections below the floor (the printed one's half)
            std::vector<double> ds{0.5 * y0};
            if (line) ds = {0.0};
            if (rock) ds.push_back(0.9 * y0);
            for (double d : ds) {
                const Point a = relative(11, d, 0.0);
                EXPECT_NEAR(a.es, slope, 1e-12 * slope) << so.code << " " << f.name << " d " << d;
                if (rock) {
                    EXPECT_NEAR(a.p, slope * d, 1e-12 * a.p) << f.name << " d " << d;
                }
            }
        }
    // A P-FACTOR a unit in the last place from 1, as factors of 1 blend in
    // space, leaves the initial modulus bit for bit, as it leaves the stretch.
    for (double pf : {std::nextafter(1.0, 2.0), std::nextafter(1.0, 0.0)}) {
        build(4, kSoils[3].e);
        const double d = 0.5 * rc->inp.k.EPS14;
        const double es1 = relative(11, d, 0.0).es;
        rc->wk.PFAC(1) = pf;
        EXPECT_EQ(relative(11, d, 0.0).es, es1);
    }
}

// The stress-limited elastic subgrade in SI: b = 0.61 m, a limit of 50 kPa
// and k = 5000 kN/m3 print the plateau 0.61 x 50 = 30.5 kN/m from
// y = 2 x 50 / 5000 = 0.02 m on with a Y-FACTOR of 2; the pile levels there.
TEST_F(GroupStretch, StressLimitedSubgradeLevelsAtThePrintedPlateau) {
    const test::End e{.gam = 8.0, .c = 50, .k = 5000};
    auto make = [&] {
        rc = test::make_context();
        test::set_units(*rc, 2);
        test::add_layer(rc->soil, 12, 0, 30, e, e);
        test::setup_pile(*rc, 1, 1, 75, 0.2, 0.0, 0.0, 0.61);
        rc->wk.YFAC(1) = 2.0;
    };
    make();
    ASSERT_EQ(generate(3.0, true), 0);
    const auto pts = points();
    EXPECT_DOUBLE_EQ(pts[10].first, 0.02);  // the yield point, printed tenth of 16 steps
    EXPECT_NEAR(pts[16].second, 30.5, 1e-12);
    make();
    struct Case {
        double d, p;
    } cases[] = {{0.005, 7.625}, {0.01, 15.25}, {0.02, 30.5}, {0.05, 30.5}, {0.5, 30.5}};
    for (const Case& c : cases) {
        const Point a = relative(16, c.d, 0.0);  // X = 3 m
        EXPECT_NEAR(a.p, c.p, 1e-9) << c.d;
        EXPECT_NEAR(a.es * c.d, c.p, 1e-9) << c.d;
    }
    // the same in soil that moves 0.1 m
    const Point m = relative(16, 0.05, 0.1);
    EXPECT_NEAR(m.p, 30.5, 1e-9);
    EXPECT_NEAR(m.es * 0.05, 30.5, 1e-9);
}

// Input p-y curves, for the whole pile and in a code-5 layer: a group with
// the Y-FACTOR 2 (or a Y-multiplier 2 along depth) takes at a deflection d
// what a group with 1 takes at d / 2, and its modulus is the reaction over d.
TEST_F(GroupStretch, InputCurvesAreStretchedLikeTheCriteria) {
    auto setup = [&](bool layer) {
        rc = test::make_context();
        rc->wk.GPYC.allocate(5);
        if (layer) test::add_layer(rc->soil, 5, 0, 100, {}, {});
        test::setup_pile(*rc, 1, 1, 4, 5.0, 0.0, 0.0, 12.0);
        rc->wk.GPYC(1) = layer ? -1 : 1;
        rc->inp.c.KPYIN = 1;
        SoilState& so = rc->soil;
        so.PYSETW = 1;
        so.PYNCW(1) = 2;
        const double y[4] = {0, 0.5, 1.5, 4.0}, p[4] = {0, 90, 160, 200};
        for (int c = 1; c <= 2; ++c) {
            so.PYYW(1, c, 0) = c == 1 ? 0.0 : 50.0;
            so.PYNPW(1, c) = 4;
            for (int k = 1; k <= 4; ++k) {
                so.PYYW(1, c, k) = y[k - 1];
                so.PYPW(1, c, k) = p[k - 1];  // one curve at two depths
            }
        }
    };
    // reaction and modulus of node 3 (X = 10) at deflection yv
    auto at = [&](bool layer, double yv) {
        cols = test::NodeCols{};
        for (int i = 1; i <= 5; ++i) cols.Y(i) = yv;
        kfail = 0;
        Sink sink(buf);
        if (layer)
            EXPECT_EQ(run(), 0);
        else
            PYUSRPL(*rc, tolve::test::Rows(*rc, 1), sink, 1, cols.nodes(), kfail);
        EXPECT_EQ(kfail, 0);
        return std::pair{-cols.P(3), cols.ES(3)};
    };
    const Factors sets[] = {
        {"Y-FACTOR 2", 0.7, 2.0, 1.0, 1.0, 0.0},
        {"Y-multiplier along depth 2", 1.0, 1.0, 1.0, 2.0, 0.0},
    };
    for (bool layer : {false, true})
        for (const Factors& f : sets)
            for (double d : {0.4, 1.0, 2.0, 3.0, 6.0, 12.0}) {
                setup(layer);
                rc->wk.PFAC(1) = f.pf;
                const auto [p1, es1] = at(layer, d / 2);
                setup(layer);
                factors(f);
                const auto [p2, es2] = at(layer, d);
                EXPECT_DOUBLE_EQ(p2, p1) << layer << " " << f.name << " " << d;
                EXPECT_NEAR(es2 * d, p2, 1e-12 * p2) << layer << " " << f.name << " " << d;
            }
}

}  // namespace
}  // namespace tolve
