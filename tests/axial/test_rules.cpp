// Unit side friction at a curve point and the capacity of the tip, by soil
// type, installation type and the user's values.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ax_fixture.h"
#include "axial/axsoil.h"

namespace {

using namespace tolve;
using test::AxFixture;
using test::LayerEnd;
using test::Section;

// The float literal keeps its rounding when widened to double, so the friction angles checked to
// 1e-9 below have to be built from this constant and not from a more exact pi.
constexpr double kDeg = 3.14159f / 180.0;  // the degrees the echo converts with

// One curve point in a single uniform layer, with the unit friction expected there. With batter
// and beta left at 0 the pile is vertical.
struct SideCase {
    const char* what;
    int type, kinst;
    LayerEnd soil;
    double grnd;  // ground line below the head (head at X = 0)
    double x;     // curve point
    double expect;
    // Switch for the batter terms. With it at 0 a nonzero beta must change nothing, which the
    // "batter switch off" case pins.
    int batter = 0;
    double beta = 0;
};

TEST(AxialRules, UnitSideFriction) {
    // The reduction is 0.087 rad, slightly under 5 degrees, giving a tangent near 0.4666. An exact
    // 5 degrees would miss the expected values by more than the tolerance.
    const double tdeg = std::tan(30 * kDeg - 0.087f);
    // For clay, psi is c over the overburden: c = 20 at 100 in with gam 0.04 gives 20 / 4 = 5, so
    // alpha is 0.5 / 5^0.25 = 0.334 and the friction about 6.69. Soft clay with c = 3 would get
    // alpha 0.398 but is held at 1. For drilled sand, 4 ft gives 1.5 - 0.27 = 1.23, cut to 1.2,
    // and 100 ft gives 0.15, raised to 0.25.
    const std::vector<SideCase> cases = {
        // clay, driven: alpha = 0.5 / psi^0.25 above psi = 1, else 0.5 / sqrt(psi)
        {"soft clay, alpha raised to 1", 1, 1, {.gam = 0.04, .c = 3}, 0, 30, 3.0},
        {"soft clay, c above the limit", 1, 1, {.gam = 0.04, .c = 4}, 0, 30,
         0.5 / std::pow(4 / 1.2, 0.25) * 4},
        {"alpha above 1 as computed", 2, 1, {.gam = 0.05, .c = 3}, 0, 600, 0.5 / std::sqrt(0.1) * 3},
        {"stiff clay", 3, 1, {.gam = 0.04, .c = 20}, 0, 100, 0.5 / std::pow(5.0, 0.25) * 20},
        {"clay code 10", 10, 1, {.gam = 0.04, .c = 20}, 0, 100, 0.5 / std::pow(5.0, 0.25) * 20},
        {"liquefied sand as clay", 11, 1, {.gam = 0.04, .c = 20}, 0, 100, 0.5 / std::pow(5.0, 0.25) * 20},
        {"clay below the ground line", 13, 1, {.gam = 0.04, .c = 20}, 50, 150, 0.5 / std::pow(5.0, 0.25) * 20},
        {"vuggy limestone", 6, 1, {.gam = 0.05, .c = 400}, 0, 50, 0.1f * 400},
        {"weak rock", 9, 2, {.gam = 0.05, .c = 400}, 0, 50, 0.1f * 400},
        // sand, driven: 0.8 gamma P tan(phi - 5 degrees); P = 1 on the ground line
        {"sand", 4, 1, {.gam = 0.036, .phi = 30}, 0, 240, 0.8f * 0.036 * 240 * tdeg},
        {"API sand on the ground line", 8, 1, {.gam = 0.036, .phi = 30}, 60, 60, 0.8f * 0.036 * 1 * tdeg},
        {"sand, battered", 4, 1, {.gam = 0.036, .phi = 30}, 0, 240,
         0.036 * 240 * tdeg * (0.8f * std::cos(0.2) + std::sin(0.2)), 1, 0.2},
        {"sand, batter switch off", 4, 1, {.gam = 0.036, .phi = 30}, 0, 240, 0.8f * 0.036 * 240 * tdeg, 0, 0.2},
        {"silt", 7, 1, {.gam = 0.04, .c = 2, .phi = 30}, 0, 100, 0.8f * 0.04 * 100 * tdeg + 0.5 / std::sqrt(0.5) * 2},
        // drilled shaft: 0.55 c; gamma P B with B from the depth in feet
        {"drilled, clay", 1, 2, {.gam = 0.04, .c = 5}, 0, 100, 0.55f * 5},
        {"drilled, sand near the top", 4, 2, {.gam = 0.04, .phi = 30}, 0, 48, 0.04 * 48 * 1.2f},
        {"drilled, sand at 50 ft", 8, 2, {.gam = 0.04, .phi = 30}, 0, 600,
         0.04 * 600 * (1.5f - 0.135f * std::sqrt(50.0))},
        {"drilled, sand at 100 ft", 4, 2, {.gam = 0.04, .phi = 30}, 0, 1200, 0.04 * 1200 * 0.25},
        {"drilled, silt", 7, 2, {.gam = 0.04, .c = 2, .phi = 30}, 0, 600,
         0.55f * 2 + 0.04 * 600 * (1.5f - 0.135f * std::sqrt(50.0))},
        // the user's value stands when it is at least 1e-10
        {"user value", 1, 1, {.gam = 0.04, .c = 20, .fmax = 7.5}, 0, 100, 7.5},
        {"user value of 2e-10", 4, 2, {.gam = 0.04, .phi = 30, .fmax = 2e-10}, 0, 100, 2e-10},
        {"user value of 1e-11 ignored", 1, 2, {.gam = 0.04, .c = 5, .fmax = 1e-11}, 0, 100, 0.55f * 5},
        // no computed value for user p-y layers and elastic subgrade
        {"user p-y layer", 5, 1, {.gam = 0.04, .c = 5}, 0, 100, 0.0},
        {"elastic subgrade", 12, 2, {.gam = 0.04, .c = 5}, 0, 100, 0.0},
        {"above the ground line", 1, 1, {.gam = 0.04, .c = 5}, 200, 100, 0.0},
        {"no unit weight", 1, 1, {.c = 5}, 0, 100, 0.0},
    };
    for (const SideCase& cs : cases) {
        AxFixture f;
        ASSERT_TRUE(f.ok());
        // Set before AXGEOM, whose vertical length depends on this switch.
        f.rc().inp.c.KBATTER = cs.batter;
        f.layer(cs.type, 0, 1800, cs.soil);
        f.pile(1, cs.kinst, 1200, 20, Section{});
        f.group(1, 1, 0, cs.grnd, cs.beta);
        AxGeom geo;
        AXGEOM(f.rc(), 1, 1, geo);
        Sink sink(f.rc().units);
        // The code goes in as the layer's type and may come back changed. The -1 starts for tmax
        // and phi match no expected value, so an output left unwritten fails the checks.
        int code = cs.type, status = 0;
        double tmax = -1, phi = -1;
        TZFRIC(f.rc(), sink, 1, geo, cs.x, 0.0, code, tmax, phi, status);
        EXPECT_EQ(status, 0) << cs.what;
        // The 1 + term leaves a usable tolerance for the cases that expect zero friction.
        EXPECT_NEAR(tmax, cs.expect, 1e-6 * (1 + std::fabs(cs.expect))) << cs.what;
        // Strictly above the ground line there is no soil, so code and angle come back as 0. A
        // point exactly on the line takes the other branch and keeps its layer's code.
        if (cs.x < cs.grnd) {
            EXPECT_EQ(code, 0) << cs.what;
            EXPECT_EQ(phi, 0.0) << cs.what;
        } else {
            EXPECT_EQ(code, cs.type) << cs.what;
            // The angle comes back in degrees after two conversions with differently rounded pi,
            // so 30 returns as about 29.9999. The expected value repeats both roundings to hold
            // 1e-9.
            EXPECT_NEAR(phi, cs.soil.phi * kDeg * 180.0 / 3.1416f, 1e-9) << cs.what;
        }
    }
}

// The factor B depends on the distance from the origin x1 passed to TZFRIC, not on the depth below
// the ground line.
TEST(AxialRules, DrilledShaftDepthFactorStartsAtTheSeriesOrigin) {
    AxFixture f;
    f.layer(4, 0, 1800, {.gam = 0.04, .phi = 30});
    f.pile(1, 2, 1200, 20, Section{});
    f.group(1, 1, 0, 0);
    AxGeom geo;
    AXGEOM(f.rc(), 1, 1, geo);
    Sink sink(f.rc().units);
    // B = 1.2 down to about 4.9 ft below the origin, 0.25 below about 85.7 ft
    struct P { double x, x1, B; };
    // The points straddle both limits. 600 - 541 = 59 in is 4.92 ft, where the formula gives
    // 1.2007 and is cut to 1.2; 1100 - 70 = 1030 in is 85.8 ft, where 0.2493 is raised to 0.25.
    for (const P& p : {P{600, 600, 1.2f}, P{600, 541, 1.2f}, P{600, 0, 1.5f - 0.135f * std::sqrt(50.0)},
                       P{1100, 70, 0.25}, P{1100, 100, 1.5f - 0.135f * std::sqrt(1000.0 / 12)}}) {
        int code = 4, st = 0;
        double tmax = 0, phi = 0;
        TZFRIC(f.rc(), sink, 1, geo, p.x, p.x1, code, tmax, phi, st);
        // The overburden still uses the full depth p.x, whatever the origin: the first point
        // expects 0.04 * 600 * 1.2 = 28.8.
        EXPECT_NEAR(tmax, 0.04 * p.x * p.B, 1e-7 * tmax) << p.x << " " << p.x1;
    }
}

// The code field is the one the tip ends up with, which can differ from the layer's type.
struct TipCase {
    const char* what;
    int type, kinst;
    LayerEnd soil;
    double phirad;  // friction angle in radians when positive (else soil.phi in degrees)
    double area;
    int code;
    double qmax, e50;
};

TEST(AxialRules, TipCapacityAndStrain) {
    const double A = 113.1, L = 600, grnd = 60;
    // The overburden at the tip counts from the ground line, 600 - 60 = 540 in, so gam 0.04 gives
    // 21.6.
    const double emb = L - grnd;
    // Driven sand interpolates its bearing factor: 27.5 degrees lies midway between 12 and 20,
    // giving 16. Sand with c = 5 and no friction angle turns into code 3, while one degree of
    // friction keeps a soft clay at code 1. Drilled sand below 30 degrees gets a flat 0.1, not
    // scaled by the area.
    const std::vector<TipCase> cases = {
        {"clay, 9 c A", 1, 1, {.gam = 0.04, .c = 10, .e50 = 0.01}, 0, A, 3, 9 * 10 * A, 0.01},
        {"clay, user tip resistance", 3, 1, {.gam = 0.04, .c = 10, .e50 = 0.006, .qmax = 50}, 0, A, 3, 50 * A, 0.006},
        {"clay, uplift area", 2, 1, {.gam = 0.04, .c = 10, .e50 = 0.01}, 0, 1e-4, 3, 9 * 10 * 1e-4, 0.01},
        {"stiff clay, default e50", 3, 1, {.gam = 0.04, .c = 10}, 0, A, 3, 9 * 10 * A, 0.007},
        {"soft clay, default e50", 1, 1, {.gam = 0.04, .c = 10}, 0, A, 3, 9 * 10 * A, 0.005},
        {"soft clay with friction keeps its code", 1, 1, {.gam = 0.04, .c = 10, .phi = 1}, 0, A, 1, 9 * 10 * A, 0.005},
        {"sand as clay when cohesive", 4, 1, {.gam = 0.04, .c = 5}, 0, A, 3, 9 * 5 * A, 0.0},
        {"sand 20 deg", 4, 1, {.gam = 0.04}, 20 / 57.296f, A, 4, 8 * 0.04 * emb * A, 0.0},
        {"sand 25 deg", 4, 1, {.gam = 0.04}, 25 / 57.296f, A, 4, 12 * 0.04 * emb * A, 0.0},
        {"sand 27.5 deg", 8, 1, {.gam = 0.04}, 27.5 / 57.296f, A, 8, 16 * 0.04 * emb * A, 0.0},
        {"sand 30 deg", 4, 1, {.gam = 0.04}, 30 / 57.296f, A, 4, 20 * 0.04 * emb * A, 0.0},
        {"sand 35 deg", 4, 1, {.gam = 0.04}, 35 / 57.296f, A, 4, 40 * 0.04 * emb * A, 0.0},
        {"sand 40 deg", 4, 1, {.gam = 0.04}, 40 / 57.296f, A, 4, 50 * 0.04 * emb * A, 0.0},
        {"sand 45 deg", 4, 1, {.gam = 0.04}, 45 / 57.296f, A, 4, 50 * 0.04 * emb * A, 0.0},
        {"silt adds 9 c A", 7, 1, {.gam = 0.04, .c = 2}, 30 / 57.296f, A, 7, 20 * 0.04 * emb * A + 9 * 2 * A, 0.02f},
        {"drilled sand below 30 deg", 4, 2, {.gam = 0.04}, 29 * kDeg, A, 4, 0.1f, 0.0},
        {"drilled sand below 30 deg, uplift", 4, 2, {.gam = 0.04}, 29 * kDeg, 1e-4, 4, 0.1f, 0.0},
        {"drilled sand at 0.5236 rad", 4, 2, {.gam = 0.04}, 0.5236f, A, 4, 222.2f * A, 0.0},
        {"drilled sand at 36 deg", 8, 2, {.gam = 0.04}, 0.628f, A, 8, 555.56f * A, 0.0},
        {"drilled silt", 7, 2, {.gam = 0.04, .c = 2}, 0.6, A, 7, 222.2f * A + 9 * 2 * A, 0.02f},
        {"weak rock, user value", 9, 1, {.gam = 0.05, .c = 0.1, .qmax = 2000}, 0, A, 9, 2000 * A, 0.0},
        {"weak rock, 9 c A", 9, 1, {.gam = 0.05, .c = 0.1, .phi = 1}, 0, A, 9, 9 * 0.1f * A, 0.0},
        {"vuggy limestone, 9 c A", 6, 1, {.gam = 0.05, .c = 400, .phi = 1}, 0, A, 6, 9 * 400 * A, 0.0},
        {"liquefied sand, user value", 11, 1, {.gam = 0.05, .phi = 1, .qmax = 3}, 0, A, 11, 3 * A, 0.0},
        {"user p-y layer", 5, 1, {.gam = 0.05, .c = 4, .phi = 1}, 0, A, 5, 9 * 4 * A, 0.0},
        {"user p-y layer, cohesive", 5, 1, {.gam = 0.05, .c = 4}, 0, A, 3, 9 * 4 * A, 0.0},
        {"elastic subgrade keeps the user value", 12, 1, {.gam = 0.05, .c = 4, .phi = 1}, 0, A, 12, 0.0, 0.0},
        {"elastic subgrade, cohesive", 12, 1, {.gam = 0.05, .c = 4}, 0, A, 3, 9 * 4 * A, 0.0},
    };
    for (const TipCase& cs : cases) {
        AxFixture f;
        LayerEnd s = cs.soil;
        f.layer(cs.type, 0, 1800, s);
        // Both ends of the layer are overwritten in radians, so the angle is uniform and lands on
        // the limits, such as 0.5236, without a trip through degrees.
        if (cs.phirad > 0)
            for (int i = 1; i <= 2; ++i) f.soil().SLPHI(i) = cs.phirad;
        Section x;
        x.A = A;
        f.pile(1, cs.kinst, L, 20, x);
        f.group(1, 1, 0, grnd);
        AxGeom geo;
        AXGEOM(f.rc(), 1, 1, geo);
        Sink sink(f.rc().units);
        AxTip tip;
        int st = 0;
        // The capacity follows the area passed here, not the section's. The uplift case passes
        // 1e-4 and expects 9 * 10 * 1e-4 = 0.009 although the section has 113.1.
        QWCAP(f.rc(), sink, 1, geo, cs.area, tip, st);
        EXPECT_EQ(st, 0) << cs.what;
        EXPECT_EQ(tip.code, cs.code) << cs.what;
        EXPECT_NEAR(tip.qmax, cs.qmax, 1e-5 * (1 + cs.qmax)) << cs.what;
        EXPECT_NEAR(tip.e50, cs.e50, 1e-9) << cs.what;
        // The tip position is measured from the X origin at the head, so it is the full 600, not
        // the 540 of embedment.
        EXPECT_EQ(tip.xt, L) << cs.what;
    }
}

// The lookup takes the first layer whose bottom lies strictly below the depth and ignores layer
// tops, which is why a gap belongs to the layer under it.
TEST(AxialRules, TipCodeByLayerBottoms) {
    AxFixture f;
    f.layer(1, 0, 100, {.c = 1});
    f.layer(4, 100, 200, {.phi = 30});
    f.layer(3, 250, 300, {.c = 9});
    EXPECT_EQ(TIPCODE(f.rc(), 50), 1);
    EXPECT_EQ(TIPCODE(f.rc(), 100), 4);   // on a bottom: the next layer
    EXPECT_EQ(TIPCODE(f.rc(), 220), 3);   // in a gap: the layer below
    EXPECT_EQ(TIPCODE(f.rc(), 300), 3);   // at or below the last bottom: the last layer
    EXPECT_EQ(TIPCODE(f.rc(), 900), 3);
    AxFixture none;
    // With no layers there is no last one to fall back on, and the code is 0.
    EXPECT_EQ(TIPCODE(none.rc(), 10), 0);
}

TEST(AxialRules, BatteredPileTipAndIncrements) {
    AxFixture f;
    f.rc().inp.c.KBATTER = 1;
    f.layer(1, 0, 1800, {.gam = 0.04, .c = 10, .e50 = 0.01});
    f.pile(1, 1, 600, 30, Section{});
    f.group(1, 1, 12, 24, 0.3);
    AxGeom geo;
    AXGEOM(f.rc(), 1, 1, geo);
    // Lv is the vertical projection, about 573.2 in. The increment h stays along the pile, 600 /
    // 30 = 20, while hv is its projection, about 19.11.
    EXPECT_DOUBLE_EQ(geo.Lv, 600 * std::cos(0.3));
    EXPECT_DOUBLE_EQ(geo.h, 20.0);
    EXPECT_DOUBLE_EQ(geo.hv, 600 * std::cos(0.3) / 30);
    // The ground line lies at the head's 12 plus the 24 below it.
    EXPECT_EQ(geo.xgrnd, 36.0);
    // The group keeps its 0.3 batter, but with the switch off AXGEOM ignores it. It has to run
    // again because geo holds values worked out under the old setting.
    f.rc().inp.c.KBATTER = 0;
    AXGEOM(f.rc(), 1, 1, geo);
    EXPECT_EQ(geo.Lv, 600.0);
}

}  // namespace
