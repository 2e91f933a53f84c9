// Pile arrangement and the group reduction factors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "core/numeric.h"
#include "soil/pilearr.h"
#include "soil/soil_fixture.h"

namespace tolve {
namespace {

class SoilGroup : public ::testing::Test {
protected:
    void SetUp() override {
        rc = test::make_context(8);
        test::uniform_pile(rc->soil, 1, 600, 50, 1.0);  // b = 1
        test::uniform_pile(rc->soil, 2, 600, 50, 0.5);
    }
    /// Three-dimensional model: one pile per group at (y, z).
    void piles3d(std::initializer_list<std::pair<double, double>> at) {
        rc->inp.c.IDIM = 3;
        int g = 0;
        for (auto [y, z] : at) {
            ++g;
            rc->wk.GPROP(g) = 1;
            rc->wk.GYCOR(g) = y;
            rc->wk.GZCOR(g) = z;
            rc->wk.GNPIL(g) = 1;
        }
        rc->inp.NGRP = g;
    }
    std::unique_ptr<RunContext> rc;
};

TEST_F(SoilGroup, LongRowsCostTheirNeighboursOnly) {
    // three rows of 100000 piles 3 widths apart, the rows 10 widths apart: a
    // pile is reduced only by its neighbours 3 widths away (side by side 6
    // widths away the factor is 1), so the row's mean is closed-form
    rc->inp.c.IDIM = 2;
    rc->inp.NGRP = 3;
    const int n = 100000;
    for (int g = 1; g <= 3; ++g) {
        rc->wk.GPROP(g) = 1;
        rc->wk.GNPIL(g) = n;
        rc->wk.GSPAC(g) = 3.0;
        rc->wk.GYCOR(g) = 10.0 * g;
    }
    PILEARR1(*rc, 1.0);
    const double f = std::min(1.0, sp(0.64f) * std::pow(3.0, sp(0.34f)));
    for (int g = 1; g <= 3; ++g) EXPECT_NEAR(rc->wk.PFAC(g), ((n - 2) * f * f + 2 * f) / n, 1e-12);
}

TEST_F(SoilGroup, WorkedPairs) {
    struct Case {
        double y2, z2, d;  // the second pile relative to the first at (0, 0)
        double f1, f2;     // P-FACTOR of each
    } cases[] = {
        {0, 3, 1, 0.9298, 0.9298},    // side by side, 3 b across the movement
        {0, 3.8, 1, 1.0, 1.0},        // from about 3.73 b on: limited to 1
        {3, 0, 1, 0.7287, 0.9314},    // in line: the second pile leads
        {3, 0, -1, 0.9314, 0.7287},   // reversed movement swaps the roles
        {2, 1.5, 1, 0.7555, 0.8832},  // skewed, rho = 2.5
        {3, 0, 0, 0.7287, 0.7287},    // no direction: in-line neighbours trail
        {2, 1.5, 0, 0.8832, 0.8832},  // and skewed ones lead
        {9, 0, 1, 1.0, 1.0},          // beyond 8 b in line
    };
    for (const Case& c : cases) {
        piles3d({{0, 0}, {c.y2, c.z2}});
        PILEARR1(*rc, c.d);
        EXPECT_NEAR(rc->wk.PFAC(1), c.f1, 1e-4) << c.y2 << "," << c.z2 << " d " << c.d;
        EXPECT_NEAR(rc->wk.PFAC(2), c.f2, 1e-4) << c.y2 << "," << c.z2 << " d " << c.d;
        EXPECT_EQ(rc->wk.YFAC(1), 1.0);
        // movement along Z: the same with the axes exchanged
        piles3d({{0, 0}, {c.z2, c.y2}});
        PILEARR2(*rc, c.d);
        EXPECT_NEAR(rc->wk.PFACZ(1), c.f1, 1e-4);
        EXPECT_NEAR(rc->wk.PFACZ(2), c.f2, 1e-4);
        EXPECT_EQ(rc->wk.YFACZ(2), 1.0);
    }
}

TEST_F(SoilGroup, RowsOfTheTwoDimensionalModel) {
    rc->inp.c.IDIM = 2;
    rc->inp.NGRP = 1;
    rc->wk.GPROP(1) = 1;
    rc->wk.GNPIL(1) = 3;
    rc->wk.GSPAC(1) = 2.0;
    PILEARR1(*rc, 1);
    const double f2 = 0.64 * std::pow(2.0, 0.34);  // 0.8101
    EXPECT_NEAR(rc->wk.PFAC(1), (f2 * f2 + 2 * f2) / 3, 1e-6);
    EXPECT_NEAR(rc->wk.PFAC(1), 0.7588, 1e-4);
    // two piles at spacing s stand s/2 either side: one neighbour at s
    rc->wk.GNPIL(1) = 2;
    PILEARR1(*rc, 1);
    EXPECT_NEAR(rc->wk.PFAC(1), f2, 1e-6);
    rc->wk.GNPIL(1) = 1;
    PILEARR1(*rc, 1);
    EXPECT_EQ(rc->wk.PFAC(1), 1.0);
    EXPECT_EQ(rc->wk.GYCW(1), rc->wk.GYCOR(1));
}

TEST_F(SoilGroup, AverageDiameterOfMixedPairs) {
    piles3d({{0, 0}, {0, 2.25}});
    rc->wk.GPROP(2) = 2;  // widths 1.0 and 0.5
    rc->inp.c.KAVGDIA = 1;
    PILEARR1(*rc, 1);
    EXPECT_NEAR(rc->wk.PFAC(1), 0.64 * std::pow(3.0, 0.34), 1e-6);  // 2.25 / 0.75
    rc->inp.c.KAVGDIA = 0;
    PILEARR1(*rc, 1);
    EXPECT_NEAR(rc->wk.PFAC(1), 0.64 * std::pow(2.25, 0.34), 1e-6);  // first group's width
}

// Piles whose heads meet are not one pile: their spacing is where they
// enter the soil, GGRND below the heads down their axes; where they meet
// there too, or they are two rows of the plane model at one Y, neither
// reduces the other (a factor of 0 took all their soil).
TEST_F(SoilGroup, PilesWhoseHeadsMeetAreApartAtTheGroundLine) {
    const double deg = std::numbers::pi / 180.0, t15 = std::tan(15.0 * deg);
    struct Case {
        int idim;
        double bat1, bat2;  // batter along Y of each pile (deg)
        double ground;      // head to ground line (widths)
        double u;           // spacing at the ground line along Y (widths)
        bool apart;
    } cases[] = {
        {3, 15, -15, 2.0, 4 * t15, true},   // batter pair meeting at the cap
        // two rows of the plane model at one Y, whether their piles meet or
        // alternate along the row: their spacing is never known, and
        // neither reduces the other
        {2, 15, -15, 2.0, 4 * t15, false},  // the pair's plane twin
        {2, 0, 15, 2.0, 2 * t15, false},    // a vertical and a battered row
        {2, 0, 15, 0.0, 0.0, false},        // ground line at the heads
        {3, 0, 0, 2.0, 0.0, false},         // two vertical piles at one point
    };
    for (const Case& c : cases) {
        piles3d({{0, 0}, {0, 0}});
        rc->inp.c.IDIM = c.idim;
        const double bat[2] = {c.bat1, c.bat2};
        for (int g = 1; g <= 2; ++g) {
            rc->wk.GGRND(g) = c.ground;
            rc->wk.GBATR(g) = bat[g - 1] * deg;  // plane: batter from the vertical
            rc->wk.GBETA(g) = (90.0 - std::fabs(bat[g - 1])) * deg;  // space: Y-ward
            rc->wk.GALPHA(g) = bat[g - 1] < 0 ? std::numbers::pi : 0.0;
        }
        // along +Y the pile that enters the soil ahead leads
        double lead = 1.0, trail = 1.0;
        if (c.apart) {
            lead = std::min(1.0, sp(0.70f) * std::pow(c.u, sp(0.26f)));
            trail = std::min(1.0, sp(0.48f) * std::pow(c.u, sp(0.38f)));
        }
        const bool first_leads = c.bat1 > c.bat2;
        PILEARR1(*rc, 1.0);
        const std::string at = std::to_string(c.idim) + " " + std::to_string(c.bat1) + " " +
                               std::to_string(c.bat2) + " " + std::to_string(c.ground);
        EXPECT_NEAR(rc->wk.PFAC(1), first_leads ? lead : trail, 1e-12) << at;
        EXPECT_NEAR(rc->wk.PFAC(2), first_leads ? trail : lead, 1e-12) << at;
        ASSERT_EQ(rc->soil.arr_meet.size(), 1u) << at;
        EXPECT_EQ(rc->soil.arr_meet[0].g1, 1);
        EXPECT_EQ(rc->soil.arr_meet[0].g2, 2);
        EXPECT_EQ(rc->soil.arr_meet[0].apart, c.apart) << at;
    }
    // the pair: a 610 mm pipe, ground 2 m down, +-15 degrees:
    // 1.76 b apart, 0.81 leading and 0.595 trailing
    const double u = 4 * t15 / 0.61;
    EXPECT_NEAR(sp(0.70f) * std::pow(u, sp(0.26f)), 0.81, 0.005);
    EXPECT_NEAR(sp(0.48f) * std::pow(u, sp(0.38f)), 0.595, 0.001);
    // piles apart at their heads are untouched and named nowhere
    piles3d({{0, 0}, {3, 0}});
    PILEARR1(*rc, 1.0);
    EXPECT_TRUE(rc->soil.arr_meet.empty());
    EXPECT_NEAR(rc->wk.PFAC(2), 0.9314, 1e-4);
}

}  // namespace
}  // namespace tolve
