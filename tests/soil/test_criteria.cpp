// Soft clay, modified soft clay and elastic subgrade through the p-y frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/numeric.h"
#include "soil/soil_fixture.h"
#include "support/rows.h"

namespace tolve {
namespace {

using test::add_layer;
using test::NodeCols;

/// One pile (group 1, type 1) of 80 increments of 12 in, head and ground
/// at X = 0, width 24 in, in one layer 0..1000 of the given soil.
class SoilCriterion : public ::testing::Test {
protected:
    void build(int type, const test::End& e, double b = 24.0) {
        rc = test::make_context();
        add_layer(rc->soil, type, 0, 1000, e, e);
        test::setup_pile(*rc, 1, 1, 80, 12.0, 0.0, 0.0, b);
    }
    /// Reaction and modulus at node i for deflection yv there.
    std::pair<double, double> at(int i, double yv) {
        NodeCols& c = cols;
        c.Y(i) = yv;
        int st = 0, kf = 0;
        Sink sink(buf);
        PYSOIL(*rc, tolve::test::Rows(*rc, 1), sink, PyUse::Analysis, 1, 1, c.nodes(), st, kf);
        EXPECT_EQ(st, 0);
        EXPECT_EQ(kf, 0);
        return {c.P(i), c.ES(i)};
    }
    std::unique_ptr<RunContext> rc;
    NodeCols cols;
    PileBuffer buf;
};

// c = 5 lb/in2, gamma' = 0.03 lb/in3, b = 24 in, z = 120 in (node 11), J = 0.5:
// Np = 6.22, pu = 746.4 lb/in, e50 = 0.01 (default), y50 = 0.6 in, xr = 223.60 in.
TEST_F(SoilCriterion, SoftClayWorkedValues) {
    build(1, {.gam = 0.03, .c = 5});
    struct Case {
        int kload;
        double y, p, tol;
    } cases[] = {
        {1, 0.6, 373.2, 1e-3},      {1, 4.8, 746.4, 1e-3},     {1, 30.0, 746.4, 1e-9},
        {0, 3 * (2.5 * sp(0.01f) * 24), 538.25, 1e-2}, {0, 1.8001, 537.41, 1e-2},
        {0, 9.0, 288.41, 1e-2},     {0, 40.0, 288.41, 1e-2},
    };
    for (const Case& c : cases) {
        rc->ctl.cc.STATIC = c.kload == 1;
        const auto [p, es] = at(11, c.y);
        EXPECT_NEAR(-p, c.p, c.tol) << c.kload << " y " << c.y;
        EXPECT_NEAR(es, -p / c.y, 1e-9 * std::fabs(p)) << c.y;
    }
    // below the transition depth Np stays at 9: pu = 9 c b, cyclic 0.72 pu
    rc->ctl.cc.STATIC = true;
    EXPECT_NEAR(-at(31, 30.0).first, 9 * 5 * 24.0, 1e-9);  // z = 360 in
    rc->ctl.cc.STATIC = false;
    EXPECT_NEAR(-at(31, 30.0).first, sp(0.72f) * 9 * 5 * 24.0, 1e-9);
    EXPECT_TRUE(buf.empty());
}

TEST_F(SoilCriterion, SoftClayAgainstCubeRootCurve) {
    build(1, {.gam = 0.03, .c = 5});
    rc->ctl.cc.STATIC = true;
    for (int i : {3, 11, 19, 25}) {
        const double z = (i - 1) * 12.0, b = 24.0, c = 5.0;
        const double pu = std::min(3 + 0.03 * z / c + 0.5 * z / b, 9.0) * c * b;
        const double y50 = 2.5 * 0.01 * b;
        for (double f : {0.01, 0.3, 1.0, 2.5, 5.0, 7.99, 8.0, 8.01, 12.0, 100.0}) {
            const double y = f * y50;
            const double expect = f <= 8.0 ? 0.5 * pu * std::cbrt(y / y50) : pu;
            const auto [p, es] = at(i, y);
            EXPECT_NEAR(-p, expect, 1e-6 * expect) << "node " << i << " y/y50 " << f;
            // a deflection of the other sign gives the opposite reaction
            EXPECT_DOUBLE_EQ(at(i, -y).first, -p);
        }
    }
}

TEST_F(SoilCriterion, SoftClayFloorAndUserJ) {
    build(1, {.gam = 0.03, .c = 5});
    const auto [p0, es0] = at(11, 0.0);
    EXPECT_EQ(p0, 0.0);
    const double pu = 746.4, y50 = 0.6;
    EXPECT_NEAR(es0, 0.5 * pu * std::pow(y50 / 1e-14, 2.0 / 3.0) / y50, 1e-5 * es0);
    // code 13 with J = 0.5 everywhere is soft clay; J = 1 raises Np
    const double psoft = at(11, 1.0).first;
    build(13, {.gam = 0.03, .c = 5, .rqd = 0.5});
    EXPECT_DOUBLE_EQ(at(11, 1.0).first, psoft);
    EXPECT_DOUBLE_EQ(rc->wk.PUSUM(1, 1), [&] {
        build(1, {.gam = 0.03, .c = 5});
        at(11, 1.0);
        return rc->wk.PUSUM(1, 1);
    }());
    build(13, {.gam = 0.03, .c = 5, .rqd = 1.0});
    const double np = 3 + 0.03 * 120 / 5 + 1.0 * 120 / 24;
    EXPECT_NEAR(-at(11, 4.8).first, np * 5 * 24, 1e-9);
    // unknown codes are soft clay
    for (int code : {0, 15, -2}) {
        build(code, {.gam = 0.03, .c = 5});
        EXPECT_DOUBLE_EQ(at(11, 1.0).first, psoft) << code;
    }
}

TEST_F(SoilCriterion, LayerSumStaticAndCyclic) {
    build(1, {.gam = 0.03, .c = 5});
    rc->ctl.cc.STATIC = true;
    at(11, 1.0);
    const double stat = rc->wk.PUSUM(1, 1);
    rc->ctl.cc.STATIC = false;
    at(11, 1.0);
    EXPECT_NEAR(rc->wk.PUSUM(1, 1), sp(0.72f) * stat, 1e-9 * stat);
}

// The soft-clay node of the worked values with an initial line ki y,
// ki = k z: k = 250 (static) or 100 (cyclic) from the cohesion band.
TEST_F(SoilCriterion, ModifiedSoftClayIntersections) {
    build(14, {.gam = 0.03, .c = 5, .rqd = 0.5});
    struct Case {
        int kload;
        double ki, ycross, pcross;
    } cases[] = {{1, 30000, 0.0017912, 53.737}, {0, 12000, 0.0070805, 84.966}};
    for (const Case& c : cases) {
        rc->ctl.cc.STATIC = c.kload == 1;
        const double cube = [&](double y) { return 0.5 * 746.4 * std::cbrt(y / 0.6); }(c.ycross);
        EXPECT_NEAR(cube, c.pcross, 2e-3);
        EXPECT_NEAR(c.ki * c.ycross, c.pcross, 2e-3);
        // the line below the crossing, the cube-root curve above it
        EXPECT_NEAR(-at(11, 0.98 * c.ycross).first, c.ki * 0.98 * c.ycross, 1e-9);
        const double yb = 1.02 * c.ycross;
        EXPECT_NEAR(-at(11, yb).first, 0.5 * 746.4 * std::cbrt(yb / 0.6), 1e-4);
        const auto [p0, es0] = at(11, 0.0);
        EXPECT_EQ(p0, 0.0);
        EXPECT_DOUBLE_EQ(es0, c.ki);
    }
    // a given k is used unchanged
    build(14, {.gam = 0.03, .c = 5, .k = 40, .rqd = 0.5});
    EXPECT_NEAR(-at(11, 1e-4).first, 40 * 120 * 1e-4, 1e-12);
}

TEST_F(SoilCriterion, ElasticSubgradeAgainstCutOffLine) {
    // k = 100, b = 2, c = 50: Es0 = 200, pmax = 100, ym = 0.5
    build(12, {.gam = 0.03, .c = 50, .k = 100}, 2.0);
    struct Case {
        double pfac, yfac, y, p, es;
    } cases[] = {
        {1, 1, 0.25, 50, 200}, {1, 1, 1.0, 100, 100}, {1, 1, 0.0, 0, 200},
        {0.5, 1, 0.25, 25, 100}, {0.5, 1, 1.0, 50, 50},
        // a Y-FACTOR of 2 stretches the line along y: half the slope, the same cap
        {1, 2, 0.25, 25, 100}, {1, 2, 1.0, 100, 100}, {1, 2, 0.0, 0, 100},
    };
    for (const Case& c : cases) {
        rc->wk.PFAC(1) = c.pfac;
        rc->wk.YFAC(1) = c.yfac;
        const auto [p, es] = at(11, c.y);
        EXPECT_DOUBLE_EQ(-p, c.p) << c.y;
        EXPECT_DOUBLE_EQ(es, c.es) << c.y;
    }
    rc->wk.PFAC(1) = rc->wk.YFAC(1) = 1;
    for (double y = 0.01; y < 3; y *= 1.37) {
        const auto [p, es] = at(11, y);
        EXPECT_DOUBLE_EQ(-p, std::min(200 * y, 100.0)) << y;
    }
    // no limit without a maximum stress; no layer sum
    build(12, {.gam = 0.03, .c = 0, .k = 100}, 2.0);
    for (double y : {0.1, 10.0, 1000.0}) EXPECT_DOUBLE_EQ(at(11, y).second, 200.0);
    EXPECT_EQ(rc->wk.PUSUM(1, 1), 0.0);
}

}  // namespace
}  // namespace tolve

namespace tolve {
namespace {

// A pile whose head lies below the top of its layer: the discretisation
// numbers the virtual nodes above the head 0, -1, ..., so the first layer's
// range starts at -4 and ends at the head (layers 0-10, 10-20, 20-30, head
// 12, h = 2, n = 5).  Every real node still gets the soil's modulus.
TEST(SoilVirtualNodes, HeadBelowTheLayerTopKeepsItsSoil) {
    auto rc = test::make_context();
    const test::End e{.gam = 0.03, .c = 0, .k = 100};
    for (int l = 0; l < 3; ++l) add_layer(rc->soil, 12, 10.0 * l, 10.0 * (l + 1), e, e);
    test::setup_pile(*rc, 1, 1, 5, 2.0, 12.0, -12.0, 2.0);
    const int top[3] = {-4, 2, 5}, bot[3] = {1, 4, 6};
    for (int l = 1; l <= 3; ++l) {
        rc->wk.LNTOP(1, l) = top[l - 1];
        rc->wk.LNBOT(1, l) = bot[l - 1];
    }
    NodeCols c;
    for (int i = -2; i <= 6; ++i) c.Y(i) = 0.1;
    c.ES(0) = c.ES(-1) = c.ES(-2) = -7.0;  // virtual nodes: left alone
    PileBuffer buf;
    Sink sink(buf);
    int st = 0, kf = 0;
    PYSOIL(*rc, tolve::test::Rows(*rc, 1), sink, PyUse::Analysis, 1, 1, c.nodes(), st, kf);
    ASSERT_EQ(st, 0);
    for (int i = 1; i <= 6; ++i) EXPECT_DOUBLE_EQ(c.ES(i), 200.0) << "node " << i;
    for (int i = -2; i <= 0; ++i) EXPECT_EQ(c.ES(i), -7.0) << "node " << i;
}

}  // namespace
}  // namespace tolve
