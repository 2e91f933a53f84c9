// The pile-head torque-rotation curve against its closed form, its table
// row, and its failures.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ax_fixture.h"
#include "axial/axial.h"

namespace {

using namespace tolve;
using test::AxFixture;
using test::LayerEnd;
using test::Section;

constexpr double kL = 600.0;
constexpr int kN = 20;
const LayerEnd kClay{.gam = 0.04, .c = 10, .e50 = 0.01, .fmax = 2};

void clay_pile(AxFixture& f, Section x = Section{}, int ninc = kN, int kinst = 1) {
    f.layer(1, 0, 1200, kClay);
    f.pile(1, kinst, kL, ninc, x);
    f.group(1, 1, 0, 0);
}

TEST(AxialTrCurve, OnThePlateauTorqueIsTrCBelowTheTopHalfIncrement) {
    AxFixture f;
    Section x;
    clay_pile(f, x);
    const double r = x.D / 2, C = x.per, h = kL / kN, GJ = x.GJ;
    const double t = 0.93f * 2.0, ttop = 0.93f * double(1e-6f);
    int st = 0, n = 0;
    HeadVec T, R;
    TRCURVE(f.rc(), 1, 2, 1, 1, st, n, T, R);
    ASSERT_EQ(st, 0);
    ASSERT_EQ(n, 9);
    // tip movements of 0.5, 1 and 2 in put every side curve on its plateau
    const double wt[3] = {0.5f, 1.0, 2.0};
    for (int i = 0; i < 3; ++i) {
        const int k = 7 + i;
        const double theta = wt[i] / r;
        const double dT = t * r * h * C;
        const double dTtop = (ttop + 0.5 * (t - ttop)) * r * h * C;
        EXPECT_NEAR(T(k), (kN - 1) * dT + dTtop, 1e-12 * T(k));
        EXPECT_NEAR(T(k), t * r * C * (kL - h / 2), 1e-6 * T(k));
        const double m = kN - 1;
        const double rot = theta + (h / GJ) * (dT * m * m / 2 + m * dT + dTtop / 2);
        EXPECT_NEAR(R(k), rot, 1e-12 * rot) << k;
    }
}

// At the first two tip twists every segment stays on the first line of the
// clay shape (t = 0.18 tmax z / 0.01 in), so each segment's settled twist at
// its middle solves a linear equation: with a = k r^2 C h the segment's
// torque per twist, est = R + h/(4 GJ) (2 T + a est / 2).  The walk must
// land there however small the twist (stopped at a fixed 1e-4 rad, it
// printed the first point 11 % low).
TEST(AxialTrCurve, SmallTwistsSettleAtTheSegmentsMiddles) {
    AxFixture f(2);
    Section x{.D = 0.508, .A = 0.0125, .E = 2e8, .per = 1.8, .GJ = 72000};
    const double L = 18, tmax = 15, r = x.D / 2, h = L / 10;
    f.layer(1, 0, 30, {.gam = 8, .c = 15, .e50 = 0.01, .fmax = tmax});
    f.pile(1, 1, L, 10, x);
    f.group(1, 1, 0, 0);
    int st = 0, n = 0;
    HeadVec T, R;
    TRCURVE(f.rc(), 1, 2, 1, 1, st, n, T, R);
    ASSERT_EQ(st, 0);
    auto settled = [&](double theta, double& torque) {
        const double k = 0.18 * tmax / 0.000254;
        const double ktop = (k + 0.18 * 1e-6 / 0.000254) / 2;  // the head node's near zero
        double t = 0, rot = theta;
        for (int j = 1; j <= 10; ++j) {
            const double a = (j == 10 ? ktop : k) * r * r * x.per * h;
            const double est = (rot + h * t / (2 * x.GJ)) / (1 - h * a / (8 * x.GJ));
            rot += (t + a * est / 2) * h / x.GJ;
            t += a * est;
        }
        torque = t;
        return rot;
    };
    for (int kk = 1; kk <= 2; ++kk) {
        double torque = 0;
        const double rot = settled((kk == 1 ? 0.0001 : 0.001) * 0.0254 / r, torque);
        EXPECT_NEAR(R(kk), rot, 2e-6 * rot) << kk;
        EXPECT_NEAR(T(kk), torque, 2e-6 * torque) << kk;
    }
    EXPECT_NEAR(R(1), 5.27454e-05, 1e-10);
    EXPECT_NEAR(T(1), 0.43986, 1e-5);
}

TEST(AxialTrCurve, TableRowAndBothPasses) {
    AxFixture f;
    f.open_units();
    clay_pile(f);
    int st = 0, n = 0;
    HeadVec T1, R1, T2, R2;
    TRCURVE(f.rc(), 1, 1, 1, 1, st, n, T1, R1);
    TRCURVE(f.rc(), 1, 2, 1, 1, st, n, T2, R2);
    ASSERT_EQ(st, 0);
    for (int k = 1; k <= 9; ++k) {
        EXPECT_EQ(T1(k), T2(k));
        EXPECT_EQ(R1(k), R2(k));
    }
    f.wk().TRGRPW(4) = 1;
    TRCURVES(f.rc(), 4, st);
    ASSERT_EQ(st, 0);
    const WorkArrays& w = f.wk();
    EXPECT_EQ(w.TRCNT(4), 19);
    EXPECT_EQ(w.TRROT(4, 10), 0.0);
    EXPECT_EQ(w.TRTOR(4, 10), 0.0);
    for (int k = 1; k <= 9; ++k) {
        EXPECT_EQ(w.TRROT(4, k), -w.TRROT(4, 20 - k));
        EXPECT_EQ(w.TRTOR(4, k), -w.TRTOR(4, 20 - k));
        EXPECT_EQ(w.TRROT(4, 10 + k), R2(k));
    }
    for (int k = 2; k <= 19; ++k) EXPECT_GT(w.TRROT(4, k), w.TRROT(4, k - 1)) << k;
    // the tip rotations are the tip movements over the head radius
    const std::string listing = f.text(20);
    EXPECT_NE(listing.find("0.8333E-02"), std::string::npos);  // 0.05 in / 6 in
}

TEST(AxialTrCurve, StiffPileTurnsAsItsTip) {
    AxFixture f;
    Section x;
    x.GJ = 1e20;
    clay_pile(f, x);
    int st = 0, n = 0;
    HeadVec T, R;
    TRCURVE(f.rc(), 1, 2, 1, 1, st, n, T, R);
    ASSERT_EQ(st, 0);
    const double wt[9] = {0.0001f, 0.001f, 0.005f, 0.01f, 0.05f, 0.1f, 0.5f, 1.0, 2.0};
    for (int k = 1; k <= 9; ++k) EXPECT_NEAR(R(k), wt[k - 1] / 6.0, 1e-6 * R(k));
}

TEST(AxialTrCurve, SingleIncrement) {
    AxFixture f;
    Section x;
    clay_pile(f, x, 1);
    int st = 0, n = 0;
    HeadVec T, R;
    TRCURVE(f.rc(), 1, 2, 1, 1, st, n, T, R);
    ASSERT_EQ(st, 0);
    // one segment between the near-zero head node and the tip node
    const double t = 0.93f * 2.0, ttop = 0.93f * double(1e-6f);
    const double dT = (ttop + 0.5 * (t - ttop)) * 6.0 * kL * x.per;
    EXPECT_NEAR(T(9), dT, 1e-12 * dT);
    EXPECT_NEAR(R(9), 2.0 / 6.0 + dT / 2 * kL / x.GJ, 1e-12);
}

TEST(AxialTrCurve, NoTorsionalRigidityStopsWithItsText) {
    AxFixture f;
    f.open_units();
    Section x;
    x.GJ = 0;
    clay_pile(f, x);
    int st = 0, n = 0;
    HeadVec T, R;
    TRCURVE(f.rc(), 1, 1, 1, 1, st, n, T, R);
    EXPECT_EQ(st, 40);
    const std::string text = "\n\n       ERROR!!!     GJ(TORSIONAL RIGIDITY) IS ZERO\n\n\n";
    EXPECT_EQ(f.text(16), text);
    EXPECT_EQ(f.text(10), text);
    EXPECT_EQ(n, 0);
}

TEST(AxialTrCurve, DrivenClayTipWithoutStrainOrCohesionStops) {
    struct Case { LayerEnd soil; int pass, status; const char* text; };
    const Case cases[] = {
        // the pass-1 area of 0.0001 times a zero cohesion gives no capacity
        {{.gam = 0.04, .fmax = 1}, 1, 35, "THE VALUE OF COHESION AT TIP OF PILE IS EQUAL TO ZERO, TR CURVE"},
        // a positive e50 below 1e-14 is kept and stops the curve
        {{.gam = 0.04, .c = 10, .e50 = 1e-15}, 2, 34, "THE VALUE OF E50 AT TIP OF PILE IS EQUAL TO ZERO, TR CURVE"},
    };
    for (const Case& cs : cases) {
        AxFixture f;
        f.open_units();
        f.layer(3, 0, 1200, cs.soil);
        f.pile(1, 1, kL, kN, Section{});
        f.group(1, 1, 0, 0);
        int st = 0, n = 0;
        HeadVec T, R;
        TRCURVE(f.rc(), 1, cs.pass, 1, 1, st, n, T, R);
        EXPECT_EQ(st, cs.status);
        std::string msg(1, '\n');
        msg.append(29, ' ').append("**** WARNING ****\n     ").append(cs.text).append("\n");
        EXPECT_EQ(f.text(16), msg);
        EXPECT_EQ(f.text(10), msg);
    }
    // a zero e50 in the profile takes the default strain and goes on
    AxFixture f;
    f.layer(3, 0, 1200, {.gam = 0.04, .c = 10});
    f.pile(1, 1, kL, kN, Section{});
    f.group(1, 1, 0, 0);
    int st = 0, n = 0;
    HeadVec T, R;
    TRCURVE(f.rc(), 1, 1, 1, 1, st, n, T, R);
    EXPECT_EQ(st, 0);
}

TEST(AxialTrCurve, SectionShortOfThePileLengthKeepsItsBottomValues) {
    HeadVec T[2], R[2];
    for (int i = 0; i < 2; ++i) {
        AxFixture f;
        clay_pile(f);
        if (i == 1) f.soil().SEGBOT(1, 1) = 0.85 * kL;
        int st = 0, n = 0;
        TRCURVE(f.rc(), 1, 2, 1, 1, st, n, T[i], R[i]);
        ASSERT_EQ(st, 0);
    }
    for (int k = 1; k <= 9; ++k) {
        EXPECT_EQ(T[1](k), T[0](k));
        EXPECT_EQ(R[1](k), R[0](k));
    }
}

}  // namespace
