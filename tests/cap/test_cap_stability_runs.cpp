// Stability belongs to the cap and its piles together.  A pile whose axial
// force has turned its own head stiffness negative (its head, free to sway
// with its rotation held, pushes along its movement) stands where the other
// piles of the cap hold it: the run completes on it.  Piles each stable with
// their heads held can leave a cap that they cannot hold, their heads
// turning with it: no such state is completed, and the piles whose own
// head stiffness is negative are named.  A twist of the cap is no bending
// of its piles.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "support/rundir.h"
#include "support/text.h"

namespace tolve {
namespace {

/// The text with every `key` replaced by `value`.
std::string put(std::string t, const std::string& key, double value) {
    std::ostringstream o;
    o.precision(10);
    o << value;
    for (std::size_t at; (at = t.find(key)) != std::string::npos;) t.replace(at, key.size(), o.str());
    return t;
}
std::string put(std::string t, const std::string& key, const std::string& value) {
    for (std::size_t at; (at = t.find(key)) != std::string::npos;) t.replace(at, key.size(), value);
    return t;
}

// The 610 x 12.7 mm pipe (EI = 212,660 kN-m2), 30 m in 200 increments, in
// an elastic subgrade of Es = 12,200 kN/m2, on a stiff linear axial curve;
// the 1500 x 25 mm pipe beside it.
const char* const kSoilAndSections = R"(* PILE PROPERTIES
2
1 1
200 30.0 1
0.0 30.0 1
2 1
200 30.0 1
0.0 30.0 2
* CROSS SECTIONS
2
1 0 1 0
'PIPE 610 X 12.7'
610.0 584.6 0.0 0.0 0.0 0.0 0.0 12.7
77.0E6 23831.0 1.0633E9 1.0633E9 0.0 163740.0 1.0E6 1.0E6 200.0E6 0.0 1916.0 1 1.0E6 1.0E6 0
12 0 12.7 1 0 0
'NONE'
2 0 1 0
'PIPE 1500 X 25'
1500.0 1450.0 0.0 0.0 0.0 0.0 0.0 25.0
77.0E6 115846.0 3.1503E10 3.1503E10 0.0 4.85E6 1.0E7 1.0E7 200.0E6 0.0 4712.0 1 1.0E7 1.0E7 0
12 0 25.0 1 0 0
'NONE'
* SOIL LAYERS
1
1 12
0.0 60.0
2 9
9.0 0.0 0.0 20000.0 0.0 0.0 0.0 0.0 0.0
9.0 0.0 0.0 20000.0 0.0 0.0 0.0 0.0 0.0
)";

const char* const kAxial = R"(1
1 3
-1.0E7 -1.0
0.0 0.0
1.0E7 1.0
)";

const char* const kNoCurves = R"(* MOMENT-CURVATURE SETS
0
* NONLINEAR SECTION CURVES, FIRST FAMILY
0
* NONLINEAR SECTION CURVES, SECOND FAMILY
0
)";

/// A plane model: V down and H across at the origin, the cap's rotation
/// prescribed 0 by a point of definition (its translations loads, or with
/// `prescribed` the horizontal one a displacement of H metres); its rows
/// given.
std::string plane(double V, double H, const std::string& rows, bool prescribed = false) {
    std::string m = R"(PLANE CAP HELD AGAINST TURNING
PILES UNDER AXIAL FORCE
* CONTROL DATA
2 2 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0
* PILE CAP
4.0 4.0 1.0 0.0 0.0 0
* LOAD CASES
1 0 0 0 0
0 0 0 1 0 100 200
1.0E-9 1.0E-12 0.1 0.001
DOWN AND ACROSS
0 0 0 0 0 0 0 1
2 1 1.0 0 0.0 0.0 0 0 0 0 0
0
1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 0 0
1
@V@ @H@ 0.0 0.0 0.0 0.0 0.0 0.0 0.0
0
0
1 @F@ 0 1 1 1
0.0 @V@ @H@ @H@ 0.0 0.0
0.0 0.0 0.0 0.0 0.0 0.0
0.0 0.0 0.0
0
0 0 0 0 0 0 0 0
0
* LOAD COMBINATIONS
0 0 0 0 0
* SETS OF DISTRIBUTED LOAD
0
* SETS OF SOIL MOVEMENT
0
* PILE GROUPS
@ROWS@)";
    m += kSoilAndSections;
    m += "* GENERATED LOAD-SETTLEMENT CURVES\n0\n* USER AXIAL LOAD-DISPLACEMENT CURVES\n";
    m += kAxial;
    m += kNoCurves;
    m = put(m, "@ROWS@", rows);
    m = put(m, "@F@", prescribed ? "0" : "1");
    return put(put(m, "@V@", V), "@H@", H);
}

/// A row of the plane model: connection, piles, property, head Y, ground
/// below the head.
std::string row(int connection, int piles, int property, double y, double ground) {
    std::ostringstream o;
    o.precision(10);
    o << connection << ' ' << piles << ' ' << property << " 0 1 0 0\n0.0 3.0 1.0 1.0 1.0\n0.0 " << y << " 0.0 "
      << ground << "\n";
    return o.str();
}

/// A space model of fixed-head piles of property 1, 4.9 m above the ground,
/// at the Y given, V down and H along Z or Y at the origin; with `flags` a point of definition at
/// the origin whose freedoms (X, Y, rotation Z, Z, rotation Y, rotation X)
/// the flags make loads (1) or prescribed 0 (0).
std::string space(double V, double H, bool along_z, const std::vector<double>& ys, const std::string& flags = "") {
    std::string m = R"(SPACE CAP ON FIXED-HEAD PILES
PILES UNDER AXIAL FORCE
* CONTROL DATA
2 3 0 0 0 1 1 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0
* PILE CAP
4.0 4.0 1.0 0.0 0.0 0
* LOAD CASES
1 0 0 0 0
0 0 0 1 0 100 200
1.0E-9 1.0E-12 0.1 0.001
DOWN AND ACROSS
0 0 0 0 0 0 0 @POD@
2 1 1.0 0 0.0 0.0 0 0 0 0 0
0
1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 0 0
1
@V@ @HY@ 0.0 @HZ@ 0.0 0.0 0.0 0.0 0.0
0
0
@POINT@0
0 0 0 0 0 0 0 0
0
* LOAD COMBINATIONS
0 0 0 0 0
* SETS OF DISTRIBUTED LOAD
0
* SETS OF SOIL MOVEMENT
0
* PILE GROUPS
@GROUPS@)";
    std::ostringstream g;
    g << ys.size() << "\n";
    for (double y : ys) g << "2 2 1 0 1 1 0 0 0 0\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n0.0 " << y << " 0.0 0.0 90.0 0.0 4.9\n";
    m = put(m, "@GROUPS@", g.str());
    m += kSoilAndSections;
    m += "* GENERATED LOAD-SETTLEMENT CURVES\n0\n* GENERATED TORQUE-ROTATION CURVES\n0\n"
         "* USER AXIAL LOAD-DISPLACEMENT CURVES\n";
    m += kAxial;
    m += "* USER TORQUE-ROTATION CURVES\n";
    m += kAxial;
    m += kNoCurves;
    m = put(m, "@POD@", flags.empty() ? "0" : "1");
    m = put(m, "@POINT@", flags.empty() ? std::string()
                                         : flags + "\n0.0 @V@ 0.0 @HY@ 0.0 0.0\n0.0 @HZ@ 0.0 0.0 0.0 0.0\n0.0 0.0 0.0\n");
    m = put(m, "@HY@", along_z ? 0.0 : H);
    m = put(m, "@HZ@", along_z ? H : 0.0);
    return put(m, "@V@", V);
}

/// What a run tells: its completion lines, its runtime file, and the
/// local pile-top values of each group (displacements x, y (and z), the
/// slope or rotations, then the forces).
struct CapRun {
    int status = 0;
    std::string codes, log;
    std::vector<std::vector<double>> tops;
    bool completed() const {
        return codes.find("ANALYSIS COMPLETED") != std::string::npos && codes.find("SOLUTION AT") == std::string::npos &&
               log.find("PILE BUCKLED") == std::string::npos;
    }
};

CapRun run_model(const std::string& input) {
    test::RunDir dir("capstab");
    CapRun r;
    r.status = dir.run(input);
    r.codes = dir.read(11);
    r.log = dir.read(10);
    const std::vector<std::string> lines = test::lines_of(dir.read(12));
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].find("PILE TOP DISP. AND REACT. LOCAL") != std::string::npos) {
            std::vector<double> v = test::numbers(lines[i + 1]);
            // the space model's forces stand on the line after
            if (v.size() == 6 && i + 2 < lines.size())
                for (double x : test::numbers(lines[i + 2])) v.push_back(x);
            r.tops.push_back(v);
        }
    return r;
}

TEST(CapStability, APileWhoseNegativeHeadStiffnessTheCapHoldsIsNotBuckled) {
    // The slender pile stands 4.9 m above the ground: with its rotation held
    // its head sways at about 32,970 kN, and it buckles with its head held
    // at 50,936 kN.  Beside ten stout piles (a row) the cap holds it at
    // 36,000 kN (an eleventh of the load: the axial curves are alike); alone
    // under a prescribed displacement, at 40,000 kN.  Either way its head
    // pushes the cap along its movement, and the group carries the load.
    {
        SCOPED_TRACE("the slender pile beside ten stout ones");
        const double H = 10.0;
        const CapRun r = run_model(plane(11 * 36000.0, H, "2\n" + row(2, 1, 1, 0.0, 4.9) + row(2, 10, 2, 3.0, -0.001)));
        ASSERT_TRUE(r.completed()) << r.codes << r.log;
        ASSERT_EQ(r.tops.size(), 2u);
        const std::vector<double>& slender = r.tops[0];
        const std::vector<double>& stout = r.tops[1];
        EXPECT_NEAR(slender[3], 36000.0, 1.0);
        EXPECT_GT(slender[1], 0.0);
        EXPECT_LT(slender[4] / slender[1], 0.0) << "the slender pile's head stiffness";
        EXPECT_NEAR(slender[4] + 10.0 * stout[4], H, 1e-6 * H) << "the cap's balance across";
    }
    {
        SCOPED_TRACE("the slender pile alone, its cap's displacement prescribed");
        const double y = 1.0e-4;
        const CapRun r = run_model(plane(40000.0, y, "1\n" + row(2, 1, 1, 0.0, 4.9), true));
        ASSERT_TRUE(r.completed()) << r.codes << r.log;
        ASSERT_EQ(r.tops.size(), 1u);
        EXPECT_NEAR(r.tops[0][1], y, 1e-9);
        EXPECT_LT(r.tops[0][4], 0.0) << "the head force along the movement";
    }
}

TEST(CapStability, ACapItsPilesCannotHoldEndsShortAndNamesThem) {
    // Two fixed-head piles at Y = -1.5 and 1.5 m, 4.9 m above the ground: the
    // cap's turn about Y rests on their bending alone, so their heads turn
    // with it and sway at about 8,560 kN each.  Under 20,000 kN each the
    // cap's only state near its load moves against it: the run ends short,
    // naming both piles.  Under 5,000 kN each each pile is a head free to
    // turn under 5 kN: the plane pile pinned under a cap held against
    // turning is its twin.
    const CapRun over = run_model(space(40000.0, 10.0, true, {-1.5, 1.5}));
    EXPECT_EQ(over.codes.find("ANALYSIS COMPLETED"), std::string::npos) << over.codes;
    EXPECT_NE(over.codes.find("SOLUTION AT"), std::string::npos) << over.codes;
    EXPECT_NE(over.log.find("CAP UNSTABLE"), std::string::npos) << over.log;
    for (const char* g : {"PILE GROUP    1", "PILE GROUP    2"}) {
        bool named = false;
        for (const std::string& l : test::lines_of(over.log))
            named = named || (l.find("PILE BUCKLED: LATERAL STABILITY LOST") != std::string::npos &&
                              l.find(g) != std::string::npos);
        EXPECT_TRUE(named) << g << "\n" << over.log;
    }
    ASSERT_EQ(over.tops.size(), 2u);
    EXPECT_GT(over.tops[0][2], 0.0) << "the cap moves along its load where the run ends";

    const CapRun under = run_model(space(10000.0, 10.0, true, {-1.5, 1.5}));
    const CapRun twin = run_model(plane(5000.0, 5.0, "1\n" + row(1, 1, 1, 0.0, 4.9)));
    ASSERT_TRUE(under.completed()) << under.codes << under.log;
    ASSERT_TRUE(twin.completed()) << twin.codes << twin.log;
    ASSERT_EQ(under.tops.size(), 2u);
    ASSERT_EQ(twin.tops.size(), 1u);
    for (const std::vector<double>& top : under.tops) EXPECT_NEAR(top[2], twin.tops[0][1], 5e-3 * twin.tops[0][1]);
}

TEST(CapStability, AFreeTwistOfTheCapLeavesItsPilesBendingHeld) {
    // One fixed-head pile, 4.9 m above the ground, under 20,000 kN (below
    // its sway load with its rotation held), the cap's rotations about Y
    // and Z prescribed 0: a twist given as a load (none) or prescribed
    // moves the pile alike.
    const CapRun twist = run_model(space(20000.0, 10.0, false, {0.0}, "1 1 0 1 0 1"));
    const CapRun held = run_model(space(20000.0, 10.0, false, {0.0}, "1 1 0 1 0 0"));
    ASSERT_TRUE(twist.completed()) << twist.codes << twist.log;
    ASSERT_TRUE(held.completed()) << held.codes << held.log;
    ASSERT_EQ(twist.tops.size(), 1u);
    ASSERT_EQ(held.tops.size(), 1u);
    EXPECT_GT(held.tops[0][1], 0.0);
    EXPECT_NEAR(twist.tops[0][1], held.tops[0][1], 1e-3 * held.tops[0][1]);
}

}  // namespace
}  // namespace tolve
