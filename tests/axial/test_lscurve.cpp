// The pile-head load-settlement curve against closed forms, its tables, and
// its failures.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

#include "ax_fixture.h"
#include "axial/axial.h"
#include "runlog.h"
#include "support/text.h"

namespace {

using namespace tolve;
using test::AxFixture;
using test::LayerEnd;
using test::Section;

constexpr double kL = 600.0;  // pile length, in
constexpr int kN = 20;

// A driven pile standing in elastic subgrade without side friction: the
// whole load goes to the tip.
void frictionless(AxFixture& f, Section x = Section{}) {
    f.layer(12, 0, 1200, {.gam = 0.04, .phi = 30, .qmax = 100});
    f.pile(1, 1, kL, kN, x);
    f.group(1, 1, 0, 0);
}

// A driven pile in clay whose side curves all reach their plateau once the
// tip has moved 0.16 in.
void plateau(AxFixture& f, Section x = Section{}) {
    f.layer(1, 0, 1200, {.gam = 0.04, .c = 10, .e50 = 0.01, .fmax = 2});
    f.pile(1, 1, kL, kN, x);
    f.group(1, 1, 0, 0);
}

TEST(AxialLsCurve, WithoutSideFrictionTheHeadCarriesTheTipLoad) {
    for (int branch : {1, 2}) {
        AxFixture f;
        ASSERT_TRUE(f.ok());
        Section x;
        frictionless(f, x);
        const double AE = x.A * x.E;
        int st = 0, n = 0;
        HeadVec P, W;
        LSCURVE(f.rc(), 1, branch, 1, 1, st, n, P, W);
        ASSERT_EQ(st, 0);
        ASSERT_EQ(n, 9);
        const double sgn = branch == 1 ? -1 : 1;
        for (int i = 1; i <= 9; ++i) {
            const int col = branch == 1 ? 10 - i : 10 + i;
            const double wt = sgn * f.wk().LSBMOV(1, col), qt = sgn * f.wk().LSBLOAD(1, col);
            EXPECT_EQ(P(i), qt) << branch << " " << i;
            EXPECT_NEAR(W(i), wt + qt * kL / AE, 1e-12 * W(i)) << branch << " " << i;
            EXPECT_EQ(sgn * f.wk().LSTLOAD(1, col), P(i));
            EXPECT_EQ(sgn * f.wk().LSTMOV(1, col), W(i));
        }
        // tip loads from the power curve at the assumed tip movements on its points
        const double A = branch == 1 ? 1e-4f : x.A;
        for (int i : {1, 3, 4, 5, 6})
            EXPECT_NEAR(P(i), 100 * A * std::sqrt(sgn * f.wk().LSBMOV(1, branch == 1 ? 10 - i : 10 + i) / 0.6),
                        1e-6 * P(i));
    }
}

TEST(AxialLsCurve, OnThePlateauTheSideAddsTCL) {
    AxFixture f;
    Section x;
    plateau(f, x);
    const double AE = x.A * x.E, C = x.per;
    const double t = 0.93f * 2.0;  // plateau of the driven clay shape
    int st = 0, n = 0;
    HeadVec P, W;
    LSCURVE(f.rc(), 1, 2, 1, 1, st, n, P, W);
    ASSERT_EQ(st, 0);
    const double Qmax = 9 * 10 * x.A;
    for (int i = 7; i <= 9; ++i) {
        const double wt = f.wk().LSBMOV(1, 10 + i), Qt = f.wk().LSBLOAD(1, 10 + i);
        if (i >= 8) {
            EXPECT_EQ(Qt, Qmax);  // beyond 0.96 in the clay tip curve is flat
        }
        EXPECT_NEAR(P(i), Qt + t * C * kL, 1e-12 * P(i)) << i;
        EXPECT_NEAR(W(i), wt + (Qt * kL + t * C * kL * kL / 2) / AE, 1e-12 * W(i)) << i;
    }
    // below the plateau the side carries less
    EXPECT_LT(P(3) - f.wk().LSBLOAD(1, 13), t * C * kL);
}

TEST(AxialLsCurve, HeadCurveTableRow) {
    // Sand: hyperbolic side curves and a power-law tip, both rising, so the
    // loads rise with the movements.  (A clay's side curves soften past
    // their peak, and so can its head loads.)
    AxFixture f;
    f.layer(4, 0, 1200, {.gam = 0.036, .phi = 32});
    f.pile(1, 1, kL, kN, Section{});
    f.group(2, 1, 0, 0);
    f.wk().LSGRPW(3) = 2;
    int st = 0;
    AXCURVE(f.rc(), 3, st);
    ASSERT_EQ(st, 0);
    const WorkArrays& w = f.wk();
    EXPECT_EQ(w.AXCNT(3), 19);
    EXPECT_EQ(w.AXMOV(3, 10), 0.0);
    EXPECT_EQ(w.AXLOAD(3, 10), 0.0);
    for (int k = 1; k <= 9; ++k) {
        EXPECT_LT(w.AXMOV(3, k), 0.0);
        EXPECT_LT(w.AXLOAD(3, k), 0.0);
        EXPECT_GT(w.AXMOV(3, 10 + k), 0.0);
        EXPECT_GT(w.AXLOAD(3, 10 + k), 0.0);
    }
    for (int k = 2; k <= 19; ++k) {
        EXPECT_GT(w.AXMOV(3, k), w.AXMOV(3, k - 1)) << k;
        EXPECT_GT(w.AXLOAD(3, k), w.AXLOAD(3, k - 1)) << k;
    }
    // the load-settlement table of the pile type holds the same head curve
    for (int k = 1; k <= 19; ++k) {
        EXPECT_EQ(w.LSTMOV(1, k), w.AXMOV(3, k));
        EXPECT_EQ(w.LSTLOAD(1, k), w.AXLOAD(3, k));
    }
    // uplift: the tip area is 0.0001, so the tip carries almost nothing
    EXPECT_LT(-w.LSBLOAD(1, 1), 1.0);
    EXPECT_GT(w.LSBLOAD(1, 19), 1e4);
}

TEST(AxialLsCurve, NinthTipMovementFollowsAWideHead) {
    for (double D : {36.0, 48.0}) {
        AxFixture f;
        Section x;
        x.D = D;
        plateau(f, x);
        int st = 0, n = 0;
        HeadVec P, W;
        LSCURVE(f.rc(), 1, 2, 1, 1, st, n, P, W);
        ASSERT_EQ(st, 0);
        EXPECT_NEAR(f.wk().LSBMOV(1, 19), std::fmax(2.0, 0.05f * D), 1e-12);
    }
    AxFixture f(2);
    f.layer(1, 0, 30, {.gam = 9, .c = 60, .e50 = 0.01, .fmax = 15});
    Section x{.D = 1.5, .A = 1.77, .E = 2.8e7, .per = 4.71, .GJ = 1e6};
    f.pile(1, 2, 20, 20, x);
    f.group(1, 1, 0, 0);
    int st = 0, n = 0;
    HeadVec P, W;
    LSCURVE(f.rc(), 1, 2, 1, 1, st, n, P, W);
    ASSERT_EQ(st, 0);
    EXPECT_NEAR(f.wk().LSBMOV(1, 19), 0.05f * 1.5, 1e-12);  // above 1.016 m
    EXPECT_EQ(f.wk().LSBMOV(1, 11), double(0.0001f) * double(0.0254f));
}

TEST(AxialLsCurve, ClayTipWithoutStrainOrCapacityStops) {
    struct Case { int type; LayerEnd soil; int status; const char* text; };
    const Case cases[] = {
        // vuggy limestone has no default strain
        {6, {.gam = 0.05, .c = 200}, 32, "THE VALUE OF E50 AT TIP OF PILE IS EQUAL TO ZERO, LS CURVE"},
        // clay without cohesion has no capacity
        {1, {.gam = 0.04, .fmax = 1}, 33, "THE VALUE OF COHESION AT TIP OF PILE IS EQUAL TO ZERO, LS CURVE"},
    };
    for (const Case& cs : cases) {
        for (int branch : {1, 2}) {
            AxFixture f;
            f.open_units();
            f.layer(cs.type, 0, 1200, cs.soil);
            f.pile(1, 1, kL, kN, Section{});
            f.group(1, 1, 0, 0);
            int st = 0, n = 0;
            HeadVec P, W;
            LSCURVE(f.rc(), 1, branch, 1, 1, st, n, P, W);
            EXPECT_EQ(st, cs.status);
            std::string msg(1, '\n');
            msg.append(29, ' ').append("**** WARNING ****\n     ").append(cs.text).append("\n");
            EXPECT_EQ(f.text(16), msg);
            EXPECT_EQ(f.text(10), msg);
            EXPECT_EQ(f.text(27), "");  // nothing walked
        }
        // a drilled shaft has its own tip table and goes on
        AxFixture f;
        f.layer(cs.type, 0, 1200, cs.soil);
        f.pile(1, 2, kL, kN, Section{});
        f.group(1, 1, 0, 0);
        int st = 0, n = 0;
        HeadVec P, W;
        LSCURVE(f.rc(), 1, 2, 1, 1, st, n, P, W);
        EXPECT_EQ(st, 0);
    }
}

TEST(AxialLsCurve, PileWithoutAxialStiffnessStopsInBoundedTime) {
    AxFixture f;
    f.open_units();
    Section x;
    x.E = 0;
    plateau(f, x);
    int st = 0, n = 0;
    HeadVec P, W;
    const auto t0 = std::chrono::steady_clock::now();
    LSCURVE(f.rc(), 1, 2, 1, 1, st, n, P, W);
    const auto dt = std::chrono::steady_clock::now() - t0;
    EXPECT_EQ(st, 36);
    EXPECT_LT(std::chrono::duration<double>(dt).count(), 5.0);  // a guard, not a timing
    EXPECT_NE(f.text(16).find("NO CONVERGENCE OF THE AXIAL LOAD ALONG THE PILE, LS CURVE"),
              std::string::npos);
    EXPECT_NE(f.text(10).find("**** WARNING ****"), std::string::npos);
}

// A pile whose increments or segments no head curve can be built on (the
// input reader keeps them within bounds; the curves guard them once more)
// ends the run with its reason on the runtime file, which the runner shows:
// before, the status came alone and the runner said the runtime file gave
// no reason beyond its completion message.
TEST(AxialLsCurve, APileNoCurveCanBeBuiltOnEndsTheRunWithItsReason) {
    struct Case {
        bool torque;  // the torque-rotation curve, else the load-settlement curve
        int ninc, nseg, status;
        const char* line;
    };
    const Case cases[] = {
        {false, 0, 1, 36, "     LS CURVE    1, PILE GROUP    1, PILE PROPERTY    1:      0 INCREMENTS AND      1 SECTION SEGMENTS"},
        {false, 201, 1, 36, "     LS CURVE    1, PILE GROUP    1, PILE PROPERTY    1:    201 INCREMENTS AND      1 SECTION SEGMENTS"},
        {false, kN, 21, 36, "     LS CURVE    1, PILE GROUP    1, PILE PROPERTY    1:     20 INCREMENTS AND     21 SECTION SEGMENTS"},
        {true, 0, 1, 41, "     TR CURVE    1, PILE GROUP    1, PILE PROPERTY    1:      0 INCREMENTS AND      1 SECTION SEGMENTS"},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.line);
        AxFixture f;
        f.open_units();
        plateau(f);
        f.soil().INCCNT(1) = cs.ninc;
        f.soil().SEGCNT(1) = cs.nseg;
        int st = 0, n = 0;
        HeadVec P, W;
        if (cs.torque)
            TRCURVE(f.rc(), 1, 2, 1, 1, st, n, P, W);
        else
            LSCURVE(f.rc(), 1, 2, 1, 1, st, n, P, W);
        EXPECT_EQ(st, cs.status);
        EXPECT_EQ(n, 0);
        EXPECT_EQ(f.text(16), "");  // the reports are not touched
        const runner::Ending e = runner::read_ending(test::lines_of(f.text(10)));
        const std::vector<std::string> reason{"     **** FATAL ERROR ****", cs.line,
                                              "     THE CURVE NEEDS 1 TO 200 INCREMENTS AND 1 TO 20 SEGMENTS"};
        EXPECT_EQ(e.reason, reason);
        EXPECT_FALSE(e.warned);
    }
}

TEST(AxialLsCurve, LookupFailureStopsTheCurve) {
    // a pile reaching below the profile: the tip lookups fail
    AxFixture f;
    f.open_units();
    f.layer(1, 0, 500, {.gam = 0.04, .c = 10, .e50 = 0.01, .fmax = 2});
    f.pile(1, 1, kL, kN, Section{});
    f.group(1, 1, 0, 0);
    int st = 0, n = 0;
    HeadVec P, W;
    LSCURVE(f.rc(), 1, 2, 1, 1, st, n, P, W);
    EXPECT_EQ(st, 23);  // cohesion at the tip
    EXPECT_NE(f.text(16).find("THE INPUT FOR COHESION"), std::string::npos);
    EXPECT_EQ(n, 0);
}

// Section segments that stop short of the pile's length: below the last
// segment its bottom values hold, so a uniform section ending early gives
// the curve of one reaching the tip.
TEST(AxialLsCurve, SectionShortOfThePileLengthKeepsItsBottomValues) {
    HeadVec P[2], W[2];
    for (int i = 0; i < 2; ++i) {
        AxFixture f;
        plateau(f);
        if (i == 1) f.soil().SEGBOT(1, 1) = 0.85 * kL;
        int st = 0, n = 0;
        LSCURVE(f.rc(), 1, 2, 1, 1, st, n, P[i], W[i]);
        ASSERT_EQ(st, 0);
    }
    for (int k = 1; k <= 9; ++k) {
        EXPECT_EQ(P[1](k), P[0](k));
        EXPECT_EQ(W[1](k), W[0](k));
    }
}

// Without soil layers there is no profile to read: the tip's cohesion
// lookup stops the curve with its warning; nothing is read outside a table.
TEST(AxialLsCurve, NoSoilLayers) {
    AxFixture f;
    f.open_units();
    f.pile(1, 1, kL, kN, Section{});
    f.group(1, 1, 0, 0);
    int st = 0, n = 0;
    HeadVec P, W;
    LSCURVE(f.rc(), 1, 1, 1, 1, st, n, P, W);
    EXPECT_EQ(st, 23);
    EXPECT_NE(f.text(16).find("THE INPUT FOR COHESION"), std::string::npos);
}

}  // namespace

// One 610 mm pipe 15 m long in 75 increments, its head on the ground line,
// in one layer, built in SI and, every value converted exactly, in English
// units: the two head curves are one curve.  The ground-line node once took
// a depth of 1 m in SI against 1 in in English, and the twins were 0.5 %
// apart.
TEST(AxialLsCurve, EnglishAndSiTwinsGiveOneHeadCurve) {
    const double in = 0.0254, kn = 4.4482216152605e-3, kpa = 6.894757293168361;
    const double pcu = 1000.0 / 4.4482216152605 * in * in * in;  // lb/in3 per kN/m3
    struct Soil {
        const char* what;
        int type;
        LayerEnd top, bot;  // SI: kN/m3, kPa, degrees
    };
    const Soil soils[] = {
        {"stiff clay with free water", 2, {.gam = 9, .c = 100, .e50 = 0.005}, {.gam = 10, .c = 150, .e50 = 0.004}},
        {"stiff clay without free water", 3, {.gam = 9, .c = 100}, {.gam = 10, .c = 150}},
        {"stiff clay with initial modulus", 10, {.gam = 9, .c = 100, .e50 = 0.005}, {.gam = 10, .c = 150}},
        {"sand", 4, {.gam = 12, .phi = 38}, {.gam = 13, .phi = 40}},
        {"API sand", 8, {.gam = 10, .phi = 33}, {.gam = 11, .phi = 36}},
        {"silt", 7, {.gam = 9, .c = 10, .phi = 30}, {.gam = 9.5, .c = 15, .phi = 32}},
    };
    auto english = [&](LayerEnd e) {
        e.gam *= pcu;
        e.c /= kpa;
        return e;
    };
    for (const Soil& s : soils) {
        AxFixture si(2), en(1);
        si.layer(s.type, 0, 30, s.top, s.bot);
        en.layer(s.type, 0, 30 / in, english(s.top), english(s.bot));
        si.pile(1, 1, 15, 75, Section{.D = 0.61, .A = 0.02383, .E = 2e8, .per = 1.916, .GJ = 1e6});
        en.pile(1, 1, 15 / in, 75,
                Section{.D = 0.61 / in, .A = 0.02383 / (in * in), .E = 2e8 / kpa, .per = 1.916 / in, .GJ = 1e10});
        for (AxFixture* f : {&si, &en}) {
            f->group(1, 1, 0, 0);
            int st = 0;
            AXCURVE(f->rc(), 1, st);
            ASSERT_EQ(st, 0) << s.what;
        }
        ASSERT_EQ(si.wk().AXCNT(1), 19);
        for (int k = 1; k <= 19; ++k) {
            const double ws = si.wk().AXMOV(1, k), we = en.wk().AXMOV(1, k) * in;
            const double ps = si.wk().AXLOAD(1, k), pe = en.wk().AXLOAD(1, k) * kn;
            EXPECT_NEAR(we, ws, 1e-5 * std::fabs(ws)) << s.what << " point " << k;
            EXPECT_NEAR(pe, ps, 1e-5 * std::fabs(ps)) << s.what << " point " << k;
        }
        EXPECT_GT(si.wk().AXLOAD(1, 19), 500.0) << s.what;  // a pile that carries load
    }
}
