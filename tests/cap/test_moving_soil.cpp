// A free cap on piles in stiff clay without free water, no load, and the
// soil moving the same at every depth: the piles, and so the cap, move with
// the soil.  The quarter-power p-y curve is unbounded in slope where the
// pile moves with its soil, which threw the cap's iteration across its
// answer ever wider, and the pile deflections, solved to their tolerance
// of 2.5E-7 m, left several kN of head force at the answer itself.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "support/rundir.h"
#include "support/text.h"

namespace tolve {
namespace {

/// Two rows of three fixed-head 610 mm pipes 15 m long (100 increments) in
/// stiff clay of 100 kPa, the soil moving 0.01 m along +Y at every depth;
/// the front row battered `b` degrees.
std::string rows(double b) {
    std::string m = R"(TWO ROWS OF PIPES IN STIFF CLAY MOVING WITH THE SOIL
SI
* CONTROL DATA
2 2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0
* PILE CAP
4.0 6.0 1.0 0.0 0.0 0
* LOAD CASES
1 0 0 0 0
0 0 0 1 0 100 100
1.0E-5 2.5E-7 1.0 0.1
SOIL MOVEMENT ALONE
0 0 0 0 0 0 0 0
2 10 1.0 0 0.0 0.0 0 0 0 0 0
0
1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 0 0
0
0
0
0
0 0 0 0 0 0 0 0
1
1 0 1 2 1 1 1.0 0 0.0
* LOAD COMBINATIONS
0 0 0 0 0
* SETS OF DISTRIBUTED LOAD
0
* SETS OF SOIL MOVEMENT
1
2
0.0 0.01
40.0 0.01
* PILE GROUPS
2
2 3 1 0 0 0 1
0.0 1.8 1.0 1.0 1.0
0.0 -1.5 @B@ 0.0
2 3 1 0 0 0 1
0.0 1.8 1.0 1.0 1.0
0.0 1.5 @B@ 0.0
* PILE PROPERTIES
1
1 1
100 15.0 1
0.0 15.0 1
* CROSS SECTIONS
1
1 0 1 0
'PIPE 610 X 12.7'
610.0 584.6 0.0 0.0 0.0 0.0 0.0 12.7
77.0E6 23831.0 1.0633E9 1.0633E9 0.0 163740.0 1.0E6 1.0E6 200.0E6 0.0 1916.0 1 1.0E6 1.0E6 0
12 0 12.7 1 0 0
'NONE'
* SOIL LAYERS
1
1 3
0.0 40.0
2 9
9.5 100.0 0.0 135000.0 0.0 0.005 0.0 70.0 900.0
10.0 100.0 0.0 135000.0 0.0 0.004 0.0 95.0 1350.0
* GENERATED LOAD-SETTLEMENT CURVES
1
1
* MOMENT-CURVATURE SETS
0
* NONLINEAR SECTION CURVES, FIRST FAMILY
0
* NONLINEAR SECTION CURVES, SECOND FAMILY
0
)";
    const std::string bb = std::to_string(b);
    for (std::size_t at; (at = m.find("@B@")) != std::string::npos;) m.replace(at, 3, bb);
    return m;
}

// The vertical rows and the rows battered 5 degrees: the cap lands where
// the soil carries it, the battered rows at (-s sin b cos b, s cos^2 b)
// along and across the cap (the movement square to the piles).  Before,
// the vertical rows swung about 0.0100 m ever wider and ended "3 NO
// CONVERGENCE ON PILE CAP"; held near the answer they stayed 5 to 7 kN out
// of balance, the head force of deflections known to 2.5E-7 m.
TEST(MovingSoil, AFreeCapInStiffClayMovesWithItsSoil) {
    const double s = 0.01;
    for (double b : {0.0, 5.0}) {
        test::RunDir dir("movingsoil");
        ASSERT_EQ(dir.run(rows(b)), 0) << b << "\n" << dir.read(10);
        EXPECT_EQ(dir.read(11).find("NO CONVERGENCE"), std::string::npos) << dir.read(11);
        const std::vector<double> u =
            test::numbers_after(dir.read(12), "* DISPLACEMENT OF PILE CAP AT ORIGIN *");
        ASSERT_EQ(u.size(), 3u);
        const double r = b * std::acos(-1.0) / 180.0;
        EXPECT_NEAR(u[0], -s * std::sin(r) * std::cos(r), 1e-4 * s) << b;
        EXPECT_NEAR(u[1], s * std::cos(r) * std::cos(r), 1e-4 * s) << b;
        EXPECT_NEAR(u[2], 0.0, 1e-6) << b;
    }
}

/// A space model in English units: fixed-head 24 in pipes 60 ft long under
/// a free cap, no load, the soil moving by the record-m entry `entry` of
/// the sets `sets`, over the pile groups `groups` and the soil layers
/// `layers` (the section bodies).
std::string space_pipes(const std::string& entry, const std::string& sets, const std::string& groups,
                        const std::string& layers) {
    return R"(FIXED-HEAD PIPES UNDER A FREE CAP, THE SOIL MOVING
SPACE, ENGLISH
* CONTROL DATA
1 3 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0
* PILE CAP
4.0 4.0 2.0 0.0 0.0 0
* LOAD CASES
1 0 0 0 0
0 0 0 1 0 100 100
1.0E-5 1.0E-5 1.0 0.1
SOIL MOVEMENT ALONE
0 0 0 0 0 0 0 0
2 10 1.0 0 0.0 0.0 0 0 0 0 0
0
1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1
0
0
0
0
0 0 0 0 0 0 0 0
1
)" + entry + R"(
* LOAD COMBINATIONS
0 0 0 0 0
* SETS OF DISTRIBUTED LOAD
0
* SETS OF SOIL MOVEMENT
)" + sets + R"(* PILE GROUPS
)" + groups + R"(* PILE PROPERTIES
1
1 1
100 60.0 1
0.0 60.0 1
* CROSS SECTIONS
1
1 0 1 0
'PIPE 24'
24.0 23.0 0.0 0.0 0.0 0.0 0.0 0.5
11.2E6 36.91 2549.4 2549.4 0.0 5.71E10 1.0E10 1.0E9 29.0E6 0.0 75.4 1 1.0E10 1.0E9 0
12 0 0.5 1 0 0
'NONE'
* SOIL LAYERS
)" + layers + R"(* GENERATED LOAD-SETTLEMENT CURVES
1
1
* GENERATED TORQUE-ROTATION CURVES
1
1
* MOMENT-CURVATURE SETS
0
* NONLINEAR SECTION CURVES, FIRST FAMILY
0
* NONLINEAR SECTION CURVES, SECOND FAMILY
0
)";
}

/// A vertical pile group at (y, z) ft.
std::string pipe_at(double y, double z) {
    return "2 2 1 0 0 0 0 0 1 1\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n0.0 " + std::to_string(y) + " " +
           std::to_string(z) + " 0.0 90.0 0.0 0.0\n";
}

/// A soil layer of type `type` from `top` to `bottom` ft, one row of values
/// for both its top and its bottom.
std::string layer(int type, double top, double bottom, const std::string& row) {
    return "1 " + std::to_string(type) + "\n" + std::to_string(top) + " " + std::to_string(bottom) +
           "\n2 9\n" + row + "\n" + row + "\n";
}

const char* const kStiffClay = "60.0 2000.0 0.0 0.0 0.0 0.005 0.0 0.0 0.0";

/// The cap's displacements at the origin (X, Y, Z and the three turns).
std::vector<double> cap_at(const test::RunDir& dir) {
    return test::numbers_after(dir.read(12), "* DISPLACEMENT OF PILE CAP AT ORIGIN *");
}

// One pipe under a free cap in stiff clay of 2000 psf, the soil moving the
// same at every depth along +Z, +Y or -Y: the cap moves with the soil, and
// the Z twin lands where its Y twin does.  Before, the tangent of the cap's
// iteration was differenced over steps of 1E-7 to 1E-11 in, within the
// pile tolerance of 1E-5 in, where the quarter-power curves leave the head
// forces uncertain by a good part of their resistance: its terms coupling
// the pile's translation and turn came out at 1E+10 of either sign, the
// turn wandered, and five of the nine runs ended short or unsolved.
TEST(MovingSoil, ASinglePipeInStiffClayMovesWithItsSoilAlongYAndZ) {
    const std::string sets1 = "1\n2\n0.0 @S@\n100.0 @S@\n";
    const std::string layers = "1\n" + layer(3, 0.0, 100.0, kStiffClay);
    for (double s : {0.6, 1.0, 2.0}) {
        std::string sets = sets1;
        const std::string sv = std::to_string(s);
        for (std::size_t at; (at = sets.find("@S@")) != std::string::npos;) sets.replace(at, 3, sv);
        struct Way {
            const char* entry;
            int along;     // the cap's displacement that carries the movement
            double sign;
        };
        const Way ways[] = {{"1 0 1 1 1 0 0.0 1 1.0", 2, 1.0},
                            {"1 0 1 1 1 1 1.0 0 0.0", 1, 1.0},
                            {"1 0 1 1 1 1 -1.0 0 0.0", 1, -1.0}};
        std::vector<double> at[3];
        for (int w = 0; w < 3; ++w) {
            test::RunDir dir("onepipe");
            ASSERT_EQ(dir.run(space_pipes(ways[w].entry, sets, "1\n" + pipe_at(0.0, 0.0), layers)), 0)
                << s << " " << ways[w].entry << "\n" << dir.read(10);
            at[w] = cap_at(dir);
            ASSERT_EQ(at[w].size(), 6u) << s << " " << ways[w].entry;
            for (int i = 0; i < 6; ++i) {
                const double want = i == ways[w].along ? ways[w].sign * s : 0.0;
                EXPECT_NEAR(at[w][i], want, i < 3 ? 1e-4 * s : 1e-6) << s << " " << ways[w].entry << " " << i;
            }
        }
        // the Z twin is the Y twin turned: its translation the same, its
        // turn about Y the negative of the Y twin's about Z
        EXPECT_NEAR(at[0][2], at[1][1], 1e-4 * s) << s;
        EXPECT_NEAR(at[1][1], -at[2][1], 1e-4 * s) << s;
    }
}

// Four pipes through soft clay, sand and stiff clay, the soil moving 1.0 in
// along Y and 0.6 in along Z at every depth: the cap moves with the soil,
// no pile is named buckled (none carries an axial load worth the name).
// Before, the noisy tangent threw the cap away and the run ended "7
// SINGULAR STIFFNESS MATRIX".
TEST(MovingSoil, FourPipesInLayersMoveWithTheirSoilAcrossBothDirections) {
    const std::string sets = "2\n2\n0.0 1.0\n100.0 1.0\n2\n0.0 0.6\n100.0 0.6\n";
    const std::string groups = "4\n" + pipe_at(-3.0, -3.0) + pipe_at(-3.0, 3.0) + pipe_at(3.0, -3.0) +
                               pipe_at(3.0, 3.0);
    const std::string layers = "3\n" + layer(1, 0.0, 10.0, "50.0 500.0 0.0 0.0 0.0 0.02 0.0 0.0 0.0") +
                               layer(4, 10.0, 25.0, "60.0 0.0 35.0 0.0 0.0 0.0 0.0 0.0 0.0") +
                               layer(3, 25.0, 100.0, kStiffClay);
    test::RunDir dir("fourpipes");
    ASSERT_EQ(dir.run(space_pipes("1 0 1 4 1 1 1.0 2 1.0", sets, groups, layers)), 0) << dir.read(10);
    EXPECT_EQ(dir.read(11).find("BUCKLED"), std::string::npos);
    EXPECT_EQ(dir.read(10).find("BUCKLED"), std::string::npos);
    const std::vector<double> u = cap_at(dir);
    ASSERT_EQ(u.size(), 6u);
    EXPECT_NEAR(u[1], 1.0, 1e-4);
    EXPECT_NEAR(u[2], 0.6, 1e-4 * 0.6);
    EXPECT_NEAR(u[0], 0.0, 1e-6);
    for (int i = 3; i < 6; ++i) EXPECT_NEAR(u[i], 0.0, 1e-6) << i;
}

/// One fixed-head 610 mm pipe 15 m long under a cap, plane or space, in the
/// stiff clay of `rows`, no load; the soil moves by the (depth, movement
/// along +Y) points `pts`, given as a set of soil movement that record m
/// applies, or as the soil movement profile.  The head is at X = 0, where
/// the set's depths along the pile and the profile's depths meet.
std::string one_pile(bool space, bool profile, const std::vector<std::pair<double, double>>& pts) {
    std::string points;
    for (const auto& [d, m] : pts)
        points += std::to_string(d) + " " + std::to_string(m) + (profile ? " 0.0\n" : "\n");
    const std::string n = std::to_string(pts.size()) + "\n";
    std::string m = std::string("ONE PILE IN STIFF CLAY MOVING WITH THE SOIL\nSI\n* CONTROL DATA\n2 ") +
                    (space ? "3" : "2") + " 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 " +
                    (profile ? "1" : "0") + R"( 0 0
* PILE CAP
4.0 6.0 1.0 0.0 0.0 0
* LOAD CASES
1 0 0 0 0
0 0 0 1 0 100 100
1.0E-5 2.5E-7 1.0 0.1
SOIL MOVEMENT ALONE
0 0 0 0 0 0 0 0
2 10 1.0 0 0.0 0.0 0 0 0 0 0
0
1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 0 0
0
0
0
0
0 0 0 0 0 0 0 0
)";
    m += profile ? "0\n" : "1\n1 0 1 1 1 1 1.0 0 0.0\n";
    m += "* LOAD COMBINATIONS\n0 0 0 0 0\n* SETS OF DISTRIBUTED LOAD\n0\n* SETS OF SOIL MOVEMENT\n";
    m += profile ? "0\n" : "1\n" + n + points;
    m += "* PILE GROUPS\n1\n";
    m += space ? "2 2 1 0 0 0 0 0 1 1\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n0.0 0.0 0.0 0.0 90.0 0.0 0.0\n"
               : "2 1 1 0 0 0 1\n0.0 1.8 1.0 1.0 1.0\n0.0 0.0 0.0 0.0\n";
    m += R"(* PILE PROPERTIES
1
1 1
100 15.0 1
0.0 15.0 1
* CROSS SECTIONS
1
1 0 1 0
'PIPE 610 X 12.7'
610.0 584.6 0.0 0.0 0.0 0.0 0.0 12.7
77.0E6 23831.0 1.0633E9 1.0633E9 0.0 163740.0 1.0E6 1.0E6 200.0E6 0.0 1916.0 1 1.0E6 1.0E6 0
12 0 12.7 1 0 0
'NONE'
* SOIL LAYERS
1
1 3
0.0 40.0
2 9
9.5 100.0 0.0 135000.0 0.0 0.005 0.0 70.0 900.0
10.0 100.0 0.0 135000.0 0.0 0.004 0.0 95.0 1350.0
* GENERATED LOAD-SETTLEMENT CURVES
1
1
)";
    if (space) m += "* GENERATED TORQUE-ROTATION CURVES\n1\n1\n";
    m += "* MOMENT-CURVATURE SETS\n0\n* NONLINEAR SECTION CURVES, FIRST FAMILY\n0\n"
         "* NONLINEAR SECTION CURVES, SECOND FAMILY\n0\n";
    if (profile) m += "* SOIL MOVEMENT PROFILE\n" + n + points;
    return m;
}

// The soil movement profile is soil movement to the cap's iteration as a
// set that record m applies is: brought on over the first iterations of
// the step, the step held open meanwhile, the swings of the cap shortened.
// The twins land together, the cap carried with the soil at the head: the
// whole movement, and the profile's slope as the turn of a tapered one.
// Before, the profile came on whole at the first iteration and the free
// pile ended "7 SINGULAR STIFFNESS MATRIX" or "6 NO CONVERGENCE ON PILES".
// In space the tangent's differences take fixed steps with a profile (and
// not with a set), so there the twins agree to the piles' tolerance only.
TEST(MovingSoil, AProfileMovesACapAsTheSameSetOfSoilMovementDoes) {
    const std::vector<std::pair<double, double>> uniform{{0.0, 0.01}, {40.0, 0.01}};
    const std::vector<std::pair<double, double>> tapered{{0.0, 0.05}, {10.0, 0.0}, {40.0, 0.0}};
    for (bool space : {false, true})
        for (const auto* pts : {&uniform, &tapered}) {
            std::vector<double> u[2];
            for (bool profile : {false, true}) {
                test::RunDir dir("movingsoil");
                const std::string at = std::string(space ? "space" : "plane") +
                                       (profile ? " profile " : " set ") + std::to_string((*pts)[0].second);
                ASSERT_EQ(dir.run(one_pile(space, profile, *pts)), 0) << at << "\n" << dir.read(10);
                EXPECT_EQ(dir.read(11).find("NO CONVERGENCE"), std::string::npos) << at;
                u[profile] = test::numbers_after(dir.read(12), "* DISPLACEMENT OF PILE CAP AT ORIGIN *");
                ASSERT_EQ(u[profile].size(), space ? 6u : 3u) << at;
            }
            const double s = (*pts)[0].second, turn = pts == &tapered ? -0.005 : 0.0;
            const std::size_t rz = space ? 5 : 2;  // the turn about Z; the translations come first
            for (std::size_t i = 0; i < u[0].size(); ++i) {
                const bool turn_i = i >= (space ? 3u : 2u);
                const double close = turn_i ? (space ? 1e-6 : 1e-7) : (space ? 2.5e-7 : 1e-8);
                EXPECT_NEAR(u[1][i], u[0][i], close) << space << s << i;
            }
            EXPECT_NEAR(u[1][1], s, 1e-5 * s) << space << s;
            EXPECT_NEAR(u[1][rz], turn, 1e-6) << space << s;
        }
}

}  // namespace
}  // namespace tolve
