// The normalised side and tip shapes, which shape a point gets, and how the
// curves are read between and beyond their points.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "axial/axcurves.h"
#include "core/unit_factors.h"

namespace {

using namespace tolve;

// Ratios of the tables as printed (decimal); the program holds them in
// single precision, so they agree to a few parts in 1e8.
constexpr double kRel = 1e-6;

struct SideCase {
    const char* name;
    int kinst, code;  // selects the shape
    double zscale;    // movement of a ratio of 1 (the width, or 1 for fixed movements)
    std::vector<double> z, t;
};

std::unique_ptr<AxCurves> store() { return std::make_unique<AxCurves>(); }

// Agreement of a single-precision constant with its decimal value.
#define EXPECT_SP(a, b) EXPECT_NEAR((a), (b), 1e-7 * (1.0 + std::fabs(b)))

TEST(AxialShapes, SideShapesFollowTheirTables) {
    const double D = 30.0;
    const std::vector<SideCase> cases = {
        {"TZDSCL", 2, 1, D,
         {0, 0.001, 0.002, 0.003, 0.005, 0.006, 0.008, 0.012, 0.016, 0.1},
         {0, 0.51, 0.72, 0.90, 0.925, 0.945, 0.955, 0.925, 0.90, 0.835}},
        {"TZDSSD", 2, 4, D,
         {0, 0.001, 0.002, 0.003, 0.005, 0.006, 0.008, 0.012, 0.016, 0.1},
         {0, 0.335, 0.58, 0.72, 0.86, 0.91, 0.95, 0.965, 0.96, 0.95}},
        {"TZAPICL", 1, 12, D,
         {0, 0.0016, 0.0031, 0.0057, 0.008, 0.01, 0.02, 0.03, 0.05, 0.1},
         {0, 0.30, 0.50, 0.75, 0.90, 1.00, 0.80, 0.80, 0.80, 0.80}},
        {"TZCLAY", 1, 1, 1.0,
         {0, 0.01, 0.02, 0.04, 0.06, 0.08, 0.12, 0.16, 0.5, 10.0},
         {0, 0.18, 0.38, 0.79, 0.97, 1.0, 0.97, 0.93, 0.93, 0.93}},
    };
    for (const SideCase& sc : cases) {
        auto c = store();
        const int k = 7;
        c->CODE(k) = sc.code;
        c->TMAX(k) = 2.5;
        TZSHAPE(k, sc.kinst, D, 1, *c);
        ASSERT_EQ(c->NPT(k), 10) << sc.name;
        for (int i = 1; i <= 10; ++i) {
            EXPECT_NEAR(c->Z(k, i), sc.z[i - 1] * sc.zscale, kRel * (1 + sc.z[i - 1] * sc.zscale))
                << sc.name << " point " << i;
            EXPECT_NEAR(c->T(k, i), sc.t[i - 1] * 2.5, kRel) << sc.name << " point " << i;
        }
        // flat beyond the last point, linear between points, the value at a point
        EXPECT_DOUBLE_EQ(TZREAD(*c, k, 1e6), c->T(k, 10)) << sc.name;
        EXPECT_DOUBLE_EQ(TZREAD(*c, k, c->Z(k, 4)), c->T(k, 4)) << sc.name;
        const double zm = 0.25 * c->Z(k, 5) + 0.75 * c->Z(k, 6);
        EXPECT_NEAR(TZREAD(*c, k, zm), 0.25 * c->T(k, 5) + 0.75 * c->T(k, 6), 1e-12) << sc.name;
        EXPECT_EQ(TZREAD(*c, k, 0.0), 0.0) << sc.name;
    }
}

TEST(AxialShapes, FixedMovementShapesSwitchToMetres) {
    auto c = store();
    c->CODE(1) = 9;  // weak rock, driven: fixed-movement clay shape
    c->TMAX(1) = 50.0;
    TZSHAPE(1, 1, 0.6, 2, *c);
    const double zm[10] = {0, 0.000254, 0.000508, 0.001016, 0.001524, 0.002032, 0.003048, 0.004064, 0.0127, 0.254};
    for (int i = 1; i <= 10; ++i) EXPECT_SP(c->Z(1, i), zm[i - 1]) << i;
    EXPECT_NEAR(c->T(1, 10), 0.93 * 50.0, 1e-5);

    c->CODE(2) = 8;  // API sand, driven: hyperbolic shape, last point 2.5 in = 0.0635 m
    c->TMAX(2) = 40.0;
    c->PHI(2) = 30.0;
    TZSHAPE(2, 1, 0.6, 2, *c);
    EXPECT_SP(c->Z(2, 10), 0.0635);
    EXPECT_SP(c->Z(2, 2), 0.000254);
    // t in kPa from the pounds-per-square-foot form of the hyperbola: the
    // English twin's curve (tmax 40 kPa in psi), converted point by point
    const double K = 6000.0 + 1333.3 * 2.0;
    const double z = 0.01;
    EXPECT_NEAR(c->T(2, 2), z / (z / (kPsfPerKpa * 40.0) + 1.0 / K) / kPsfPerKpa, 1e-6);
    c->CODE(3) = 8;
    c->TMAX(3) = 40.0 / kKpaPerPsi;
    c->PHI(3) = 30.0;
    TZSHAPE(3, 1, 0.6 / kMetrePerInch, 1, *c);
    for (int i = 2; i <= 10; ++i) {
        EXPECT_NEAR(c->T(2, i), kKpaPerPsi * c->T(3, i), 1e-7 * c->T(2, i)) << i;
        EXPECT_SP(c->Z(2, i), kMetrePerInch * c->Z(3, i)) << i;
    }
}

TEST(AxialShapes, SandStiffnessByFrictionAngle) {
    // t = z / (z / tmax + 144 / K) at z = 0.01 in gives back K.
    struct Case { double phi, K; };
    const std::vector<Case> cases = {
        {20.0, 6000.0},  {28.0, 6000.0},  {29.5, 6000 + 1333.3 * 1.5}, {31.0, 6000 + 3 * 1333.3},
        {31.5, 10000.0}, {33.0, 11333.3}, {34.5, 14000.0},             {35.0, 14000.0},
        {37.0, 16666.6}, {38.5, 18000.0},
    };
    for (const Case& cs : cases) {
        auto c = store();
        c->CODE(3) = 4;
        c->TMAX(3) = 3.0;
        c->PHI(3) = cs.phi;
        TZSHAPE(3, 1, 12.0, 1, *c);
        const double z = c->Z(3, 2);
        const double K = 144.0 / (z / c->T(3, 2) - z / 3.0);
        EXPECT_NEAR(K, cs.K, 1e-3 * cs.K) << "phi " << cs.phi;
        EXPECT_EQ(c->Z(3, 10), 2.5);
    }
    // a zero friction ceiling becomes 0.001 and is written back
    auto c = store();
    c->CODE(1) = 7;
    c->TMAX(1) = 0.0;
    c->PHI(1) = 30.0;
    TZSHAPE(1, 1, 12.0, 1, *c);
    EXPECT_EQ(c->TMAX(1), static_cast<double>(0.001f));
    EXPECT_GT(c->T(1, 10), 0.0);
    EXPECT_LT(c->T(1, 10), 0.001);
}

TEST(AxialShapes, ShapeBySoilCodeAndInstallation) {
    // The second point of each shape identifies it: (z at D = 100, t/tmax).
    enum Shape { CLAY, SAND, API, DSCL, DSSD };
    struct Case { int kinst, code; double phi; Shape s; };
    const std::vector<Case> cases = {
        {1, 0, 0, CLAY},  {1, 1, 0, CLAY},  {1, 2, 0, CLAY},  {1, 3, 0, CLAY},   {1, 4, 30, SAND},
        {1, 5, 0, API},   {1, 6, 0, CLAY},  {1, 7, 30, SAND}, {1, 8, 30, SAND},  {1, 9, 0, CLAY},
        {1, 10, 0, CLAY}, {1, 11, 0, CLAY}, {1, 12, 0, API},  {1, 13, 0, CLAY},  {1, 14, 0, CLAY},
        {2, 0, 0, DSCL},  {2, 1, 0, DSCL},  {2, 3, 0, DSCL},  {2, 4, 30, DSSD},  {2, 5, 1.5, DSSD},
        {2, 5, 0.5, DSCL}, {2, 5, 1.0, DSCL}, {2, 6, 0, DSCL}, {2, 7, 30, DSSD}, {2, 8, 30, DSSD},
        {2, 9, 0, DSCL},  {2, 10, 0, DSCL}, {2, 11, 0, DSCL}, {2, 12, 0, DSCL}, {2, 14, 0, DSCL},
        {1, 15, 0, CLAY}, {2, 15, 0, DSCL},
    };
    for (const Case& cs : cases) {
        auto c = store();
        c->CODE(1) = cs.code;
        c->TMAX(1) = 1.0;
        c->PHI(1) = cs.phi;
        TZSHAPE(1, cs.kinst, 100.0, 1, *c);
        Shape got;
        const double z2 = c->Z(1, 2), t2 = c->T(1, 2);
        if (std::fabs(z2 - 0.16) < 1e-6 && std::fabs(t2 - 0.30) < 1e-6)
            got = API;
        else if (std::fabs(z2 - 0.1) < 1e-6 && std::fabs(t2 - 0.51) < 1e-6)
            got = DSCL;
        else if (std::fabs(z2 - 0.1) < 1e-6 && std::fabs(t2 - 0.335) < 1e-6)
            got = DSSD;
        else if (std::fabs(z2 - 0.01) < 1e-9 && std::fabs(t2 - 0.18) < 1e-6)
            got = CLAY;
        else
            got = SAND;
        EXPECT_EQ(got, cs.s) << "installation " << cs.kinst << " code " << cs.code << " phi " << cs.phi;
        if (got == SAND) {
            EXPECT_EQ(c->Z(1, 10), 2.5);
        }
    }
}

TEST(AxialShapes, TipShapes) {
    TipVec W, Q;
    // driven pile in sand, D = 12 in: Qmax at 0.05 D = 0.6 in, more beyond
    struct Power { double phi, n; };
    for (const Power& pw : {Power{30.0, 0.5}, Power{31.0, 0.5}, Power{35.0, 0.333}, Power{38.0, 0.333},
                            Power{40.0, 0.25}}) {
        ASSERT_EQ(QWSHAPE(1, 4, 1000.0, 0.0, 12.0, 10.0, pw.phi, 1, W, Q), TipFail::None);
        const double w[10] = {0, 0.0001, 0.005, 0.01, 0.05, 0.1, 0.2, 0.4, 0.8, 5.0};
        for (int i = 1; i <= 10; ++i) {
            EXPECT_SP(W(i), w[i - 1]);
            EXPECT_NEAR(Q(i), 1000.0 * std::pow(w[i - 1] / 0.6, pw.n), 1e-3 * Q(i)) << pw.phi << " " << i;
        }
        EXPECT_GT(Q(9), 1000.0);
        EXPECT_GT(Q(10), Q(9));
    }
    // SI: the same movements in metres
    ASSERT_EQ(QWSHAPE(1, 8, 500.0, 0.0, 0.3, 0.3, 33.0, 2, W, Q), TipFail::None);
    EXPECT_SP(W(10), 0.127);
    EXPECT_NEAR(Q(10), 500.0 * std::pow(0.127 / 0.015, 0.333), 1e-4);

    struct Table { int kinst, code; std::vector<double> w, q; };
    const std::vector<Table> tables = {
        {2, 4, {0, 0.005, 0.01, 0.015, 0.025, 0.03, 0.04, 0.05, 0.07, 0.1},
         {0, 0.175, 0.345, 0.485, 0.65, 0.73, 0.88, 1.015, 1.195, 1.46}},
        {2, 1, {0, 0.005, 0.01, 0.015, 0.025, 0.03, 0.04, 0.05, 0.07, 0.1},
         {0, 0.395, 0.56, 0.70, 0.865, 0.90, 0.95, 0.97, 0.98, 0.99}},
        {2, 5, {0, 0.005, 0.01, 0.015, 0.025, 0.03, 0.04, 0.05, 0.07, 0.1},
         {0, 0.395, 0.56, 0.70, 0.865, 0.90, 0.95, 0.97, 0.98, 0.99}},
        {1, 5, {0, 0.002, 0.013, 0.042, 0.073, 0.1, 0.12, 0.15, 0.18, 0.2},
         {0, 0.25, 0.5, 0.75, 0.9, 1.0, 1.0, 1.0, 1.0, 1.0}},
    };
    for (const Table& tb : tables) {
        // the tables scale with the head width, not the tip width
        ASSERT_EQ(QWSHAPE(tb.kinst, tb.code, 800.0, 0.0, 18.0, 9.0, 0.0, 1, W, Q), TipFail::None);
        for (int i = 1; i <= 10; ++i) {
            EXPECT_SP(W(i), tb.w[i - 1] * 18.0) << tb.kinst << "/" << tb.code << " " << i;
            EXPECT_SP(Q(i), tb.q[i - 1] * 800.0) << tb.kinst << "/" << tb.code << " " << i;
        }
    }
    // drilled shaft of 18 in walked at 2.0 in, beyond its last point (1.8 in)
    ASSERT_EQ(QWSHAPE(2, 4, 800.0, 0.0, 18.0, 18.0, 0.0, 1, W, Q), TipFail::None);
    const double slope = (Q(10) - Q(9)) / (W(10) - W(9));
    EXPECT_NEAR(QWREAD(W, Q, 2.0), Q(10) + (2.0 - W(10)) * slope, 1e-9);

    // driven pile in clay: parabola on the unit movement Dt e50
    ASSERT_EQ(QWSHAPE(1, 3, 900.0, 0.01, 24.0, 20.0, 0.0, 1, W, Q), TipFail::None);
    const double w1 = 20.0 * 0.01;
    for (int i = 1; i <= 8; ++i) {
        EXPECT_NEAR(W(i), (i - 1) * w1, 1e-12);
        EXPECT_NEAR(Q(i), 0.5 * 900.0 * std::sqrt((i - 1) / 2.0), 1e-9);
    }
    EXPECT_NEAR(W(9), 8 * w1, 1e-12);
    EXPECT_NEAR(W(10), 80 * w1, 1e-12);
    EXPECT_EQ(Q(9), 900.0);
    EXPECT_EQ(Q(10), 900.0);
    EXPECT_EQ(QWREAD(W, Q, 1e3), 900.0);  // flat beyond: the last two loads are equal
    EXPECT_NEAR(QWREAD(W, Q, 0.5 * w1), 0.5 * Q(2), 1e-9);
    EXPECT_EQ(QWREAD(W, Q, 0.0), 0.0);
    EXPECT_EQ(QWREAD(W, Q, -1.0), 0.0);

    // the parabola needs e50 and capacity; codes outside the clay group do not
    EXPECT_EQ(QWSHAPE(1, 1, 900.0, 0.0, 24.0, 20.0, 0.0, 1, W, Q), TipFail::E50);
    EXPECT_EQ(QWSHAPE(1, 14, 900.0, 9e-15, 24.0, 20.0, 0.0, 1, W, Q), TipFail::E50);
    EXPECT_EQ(QWSHAPE(1, 6, 0.0, 0.005, 24.0, 20.0, 0.0, 1, W, Q), TipFail::Capacity);
    EXPECT_EQ(QWSHAPE(1, 0, 1e-15, 0.005, 24.0, 20.0, 0.0, 1, W, Q), TipFail::Capacity);
    EXPECT_EQ(QWSHAPE(1, 5, 0.0, 0.0, 24.0, 20.0, 0.0, 1, W, Q), TipFail::None);
    EXPECT_EQ(QWSHAPE(2, 1, 0.0, 0.0, 24.0, 20.0, 0.0, 1, W, Q), TipFail::None);
    EXPECT_EQ(QWSHAPE(1, 9, 0.0, 0.0, 24.0, 20.0, 0.0, 1, W, Q), TipFail::None);
}

TEST(AxialShapes, TipCurveOfNoWidthHasNoSlopeToExtend) {
    TipVec W, Q;
    ASSERT_EQ(QWSHAPE(2, 4, 800.0, 0.0, 0.0, 0.0, 0.0, 1, W, Q), TipFail::None);
    EXPECT_EQ(QWREAD(W, Q, 0.5), Q(10));
    EXPECT_TRUE(std::isfinite(QWREAD(W, Q, 0.5)));
}

TEST(AxialShapes, TipGroups) {
    for (int code : {4, 7, 8, 9, 11, 12, 15, 99}) EXPECT_TRUE(TIPSAND(code)) << code;
    for (int code : {-3, 0, 1, 2, 3, 5, 6, 10, 13, 14}) EXPECT_FALSE(TIPSAND(code)) << code;
}

}  // namespace
