// A distributed-load set that reaches the pile's tip loads every node, the
// tip too, whatever the increment.  One pile hanging from a cap held still
// (every freedom prescribed 0 at a point of definition), without soil
// resistance (P-FACTOR 0): the cap's load at the origin is then the
// reaction of the set alone, its resultant and its moment about the head,
// by hand.  A 16 m pipe under a set rising from 0 at 12 m to 40 kN/m at
// the tip (80 kN at 14.667 m), at increments whose summed length falls
// short of the tip and at others; plane and space; a battered pile under
// the set along global Y, whose part square to the pile (the node loads)
// is R cos b at the same point of action, the part along it (R sin b)
// going to the head as a load.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "control/switch_runs.h"
#include "support/rundir.h"
#include "support/text.h"

namespace tolve::test {
namespace {

std::string hanging_pile(int dim, int incs, double batter) {
    const std::string ones = "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n";
    std::string s = "HANGING PILE\nSI UNITS\n* CONTROL DATA\n2 " + std::to_string(dim) +
                    " 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0\n* PILE CAP\n4.0 5.0 1.2 0.0 0.0 0\n";
    // the cap held at the origin; one entry of the set along global Y,
    // its axial part brought to the head
    s += "* LOAD CASES\n1 0 0 0 0\n0 0 0 1 0 100 100\n1.0E-6 1.0E-9 1.0 0.1\nHELD\n0 0 0 0 0 0 1 1\n"
         "2 1 1.0 0 0.0 0.0 0 0 0 0 0\n0\n" + ones + "0\n1\n1 1 1 1 0 1 1.0 0 0.0\n0\n"
         "0 0 0 0 0 0\n0.0 0.0 0.0 0.0 0.0 0.0\n0.0 0.0 0.0 0.0 0.0 0.0\n0.0 0.0 0.0\n"
         "0\n0 0 0 0 0 0 0 0\n0\n* LOAD COMBINATIONS\n0 0 0 0 0\n";
    s += "* SETS OF DISTRIBUTED LOAD\n1\n2\n12.0 0.0\n16.0 40.0\n* SETS OF SOIL MOVEMENT\n0\n* PILE GROUPS\n1\n";
    const std::string b = std::to_string(batter), beta = std::to_string(90.0 - batter);
    s += dim == 3 ? "2 2 1 0 0 0 0 0 1 1\n0.0 0.0 0.0 1.0 0.0 1.0 1.0\n0.0 0.0 0.0 0.0 " + beta + " 0.0 0.0\n"
                  : "2 1 1 0 0 0 1\n0.0 1.8 0.0 1.0 1.0\n0.0 0.0 " + b + " 0.0\n";
    s += "* PILE PROPERTIES\n1\n1 1\n" + std::to_string(incs) + " 16.0 1\n0.0 16.0 1\n* CROSS SECTIONS\n1\n"
         "1 0 1 0\n'PIPE 610 X 12.7'\n610.0 584.6 0.0 0.0 0.0 0.0 0.0 12.7\n"
         "77.0E6 23831.0 1.0633E9 1.0633E9 0.0 163740.0 1630.0 2460.0 200.0E6 0.0 1916.0 0 1630.0 2460.0 0\n"
         "12 0 12.7 1 0 0\n'NONE'\n";
    const std::string soil = "9.0 0.0 0.0 20000.0 0.0 0.0 0.0 50.0 2000.0\n";
    s += "* SOIL LAYERS\n1\n1 12\n0.0 40.0\n2 9\n" + soil + soil + "* GENERATED LOAD-SETTLEMENT CURVES\n1\n1\n";
    if (dim == 3) s += "* GENERATED TORQUE-ROTATION CURVES\n1\n1\n";
    s += "* MOMENT-CURVATURE SETS\n0\n* NONLINEAR SECTION CURVES, FIRST FAMILY\n0\n"
         "* NONLINEAR SECTION CURVES, SECOND FAMILY\n0\n";
    return s;
}

/// The cap's load at the origin (X, Y, ..., moment about Z last) from the
/// per-node result file's nine digits.
std::vector<double> origin_load(const std::string& node) {
    const std::vector<std::string> lines = lines_of(node);
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].find("* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *") != std::string::npos)
            return numbers(lines[i + 1]);
    return {};
}

TEST(LoadSetRuns, ASetReachingTheTipGivesTheCapItsResultantAtEveryIncrement) {
    const double R = 80.0, M = 80.0 * (12.0 + 2.0 * 4.0 / 3.0);  // 0 to 40 kN/m over 12..16 m
    // 37 increments put the tip past the summed depth of its row, 100 not
    for (int incs : {37, 100, 23})
        for (int dim : {2, 3})
            for (double batter : {0.0, 10.0}) {
                SCOPED_TRACE(std::to_string(incs) + " increments, " + (dim == 2 ? "plane" : "space") +
                             ", batter " + std::to_string(batter));
                RunDir dir("load-set");
                dir.run(hanging_pile(dim, incs, batter));
                const std::vector<double> F = origin_load(dir.read(12));
                ASSERT_GE(F.size(), 3u);
                const double X = F[0], Y = F[1], Mz = F.back();
                // the pile carries the set's part square to it, R cos b
                // (its part along it goes to the head as a load), at the
                // set's point of action along the pile
                const double b = batter * std::acos(-1.0) / 180.0, lateral = R * std::cos(b);
                EXPECT_NEAR(std::hypot(X, Y), lateral, 1e-6 * R);
                EXPECT_NEAR(std::fabs(Y), lateral * std::cos(b), 1e-6 * R);
                EXPECT_NEAR(std::fabs(X), lateral * std::sin(b), 1e-6 * R);
                EXPECT_NEAR(std::fabs(Mz), M * std::cos(b), 1e-6 * M);
            }
}

}  // namespace
}  // namespace tolve::test
