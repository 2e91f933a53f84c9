// The equivalent stiffness matrix of a stiffness estimation is the secant
// of the state it is formed at: the matrix times the cap's displacements
// gives the load of that state, whether the piles bend at their section's
// E I or at the rigidity the moment-curvature curves give.  The bridge pier
// at 0.1 % of its service load on a linear elastic subgrade, one level;
// twins: its nonlinear section (curves starting at 180 / 0.0015 = 120,000
// kN-m^2) and the section elastic at its equivalent E I (102,510 kN-m^2).
// Then a group whose heads hinge: four fixed-head 610 mm pipes with a
// moment capacity of 300 kN-m that holds the moment (control item 9), from
// elastic to hinged heads and beyond, plane and space.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "control/switch_runs.h"
#include "support/rundir.h"
#include "support/text.h"

namespace tolve::test {
namespace {

std::string pier(bool nonlinear) {
    std::string t = example(kPier);
    const std::string ones = "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n";
    // case 1 alone, at 0.1 % of its loads, in stiffness estimation (mode 11)
    t = replaced(t, "* LOAD CASES", "* LOAD COMBINATIONS",
                 "* LOAD CASES\n1 0 0 0 0\n0 0 0 1 0 100 100\n1.0E-5 2.5E-7 1.0 0.1\nSERVICE\n0 11 0 0 0 0 0 0\n"
                 "2 10 1.0 0 0.0 0.0 1 0 1 0 0\n0\n" + ones +
                     "2\n9.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n0.0 0.6 -1.8 0.0 0.0 0.0 -1.5 0.0 0.0\n"
                     "0\n1\n1.0\n0\n0 0 0 0 0 0 0 0\n0\n");
    const std::string soil = "9.0 0.0 0.0 20000.0 0.0 0.0 0.0 40.0 2000.0\n";
    t = replaced(t, "* SOIL LAYERS", "* GENERATED LOAD-SETTLEMENT", "* SOIL LAYERS\n1\n1 12\n2.0 30.0\n2 9\n" + soil + soil);
    if (!nonlinear)
        t = replaced(t, "* CROSS SECTIONS", "* SOIL LAYERS",
                     "* CROSS SECTIONS\n1\n1 0 0 0\n'PC450 ELASTIC'\n508.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n"
                     "12.0E6 202500.0 3.417E9 3.417E9 0.0 72000.0 350.0 300.0 30.0E6 0.0 1800.0 0 350.0 300.0 0\n"
                     "0 0 0.0 0 0 0\n'NONE'\n");
    return t;
}

/// The level's load and displacement at the origin and its matrix, as the
/// per-node result file gives them (eight digits).
struct Level {
    std::vector<double> load, disp;
    std::vector<std::vector<double>> K;
};

Level level(const std::string& node) {
    Level l;
    const std::vector<std::string> lines = lines_of(node);
    for (std::size_t i = 0; i + 10 < lines.size(); ++i) {
        if (lines[i].find("* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *") == std::string::npos) continue;
        l.load = numbers(lines[i + 1]);
        l.disp = numbers(lines[i + 3]);
        for (int r = 0; r < 6; ++r) {
            std::vector<double> v = numbers(lines[i + 5 + r]);
            if (!v.empty()) v.erase(v.begin());  // the row's number
            l.K.push_back(v);
        }
        break;
    }
    return l;
}

TEST(StateStiffness, TheMatrixTimesTheDisplacementsGivesTheLoad) {
    double k22[2] = {};
    for (bool nonlinear : {false, true}) {
        SCOPED_TRACE(nonlinear ? "nonlinear section" : "elastic section");
        RunDir dir("state-stiffness");
        dir.run(pier(nonlinear));
        const Level l = level(dir.read(12));
        ASSERT_EQ(l.load.size(), 6u);
        ASSERT_EQ(l.disp.size(), 6u);
        ASSERT_EQ(l.K.size(), 6u);
        for (int r = 0; r < 6; ++r) {
            ASSERT_EQ(l.K[r].size(), 6u);
            double ku = 0.0;
            for (int c = 0; c < 6; ++c) ku += l.K[r][c] * l.disp[c];
            // the loaded components (9 kN down, 0.6 kN along Y, -2.7 kN-m
            // about Z) within 0.1 %, the others 0 within rounding
            EXPECT_NEAR(ku, l.load[r], 1e-3 * std::fabs(l.load[r]) + 1e-9) << "component " << r + 1;
        }
        k22[nonlinear] = l.K[1][1];
    }
    // the curves' first slope is stiffer than the section's E I: so is the
    // state's lateral stiffness
    EXPECT_GT(k22[1], 1.03 * k22[0]);
}

/// Every level's load, displacement and matrix (n by n), in order.
std::vector<Level> levels(const std::string& node, int n) {
    std::vector<Level> all;
    const std::vector<std::string> lines = lines_of(node);
    for (std::size_t i = 0; i + 5 + n < lines.size(); ++i) {
        if (lines[i].find("* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *") == std::string::npos) continue;
        Level l;
        l.load = numbers(lines[i + 1]);
        l.disp = numbers(lines[i + 3]);
        for (int r = 0; r < n; ++r) {
            std::vector<double> v = numbers(lines[i + 5 + r]);
            if (!v.empty()) v.erase(v.begin());
            l.K.push_back(v);
        }
        all.push_back(l);
    }
    return all;
}

/// The 610 x 12.7 mm pipe, 15 m at 75 increments, of moment and shear
/// capacity `capacity` (kN-m, kN), in one elastic-subgrade layer whose
/// two rows are `soil`.
std::string pipes_in_subgrade(const std::string& capacity, const std::string& soil) {
    return "* PILE PROPERTIES\n1\n1 1\n75 15.0 1\n0.0 15.0 1\n* CROSS SECTIONS\n1\n"
           "1 0 1 0\n'PIPE 610 X 12.7'\n610.0 584.6 0.0 0.0 0.0 0.0 0.0 12.7\n"
           "77.0E6 23831.0 1.0633E9 1.0633E9 0.0 163740.0 " + capacity + " 200.0E6 0.0 1916.0 1 " + capacity +
           " 0\n12 0 12.7 1 0 0\n'NONE'\n* SOIL LAYERS\n1\n1 12\n0.0 30.0\n2 9\n" + soil + "\n" + soil + "\n";
}

/// 2 x 2 fixed-head 610 x 12.7 mm pipes, 15 m at 75 increments, 3 m apart,
/// on an elastic subgrade, straight user head curves (axial 200,000 kN/m,
/// torsion 10,000 kN-m/rad), Mn = 300 kN-m held from its limit curvature
/// on; 2000 kN down and 1000 kN along Y at levels 0.5, 1.0, 1.2 and 1.5,
/// the piles' axial force in the matrix or not.
std::string hinging_group(int dim, bool axial) {
    const std::string ones = "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n";
    std::string s = "GROUP 2X2\nSI UNITS\n* CONTROL DATA\n2 " + std::to_string(dim) + " 0 0 0 1 " +
                    (dim == 3 ? "1" : "0") + " 0 1 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0\n";
    s += "* PILE CAP\n4.0 5.0 1.2 0.0 0.0 0\n";
    s += "* LOAD CASES\n1 0 0 0 0\n0 0 0 1 0 100 100\n1.0E-5 2.5E-7 1.0 0.1\nSERVICE\n0 11 0 0 0 0 0 0\n"
         "2 10 1.0 0 0.0 0.0 0 0 0 0 0\n0\n" + ones + "1\n2000.0 1000.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n0\n";
    s += axial ? "16\n0.5\n1.0\n1.2\n1.5\n0\n2\n0.0\n0.0\n0.0\n0.0\n0.0\n0.0\n1.0\n10\n1\n0\n"
               : "4\n0.5\n1.0\n1.2\n1.5\n";
    s += "0\n0 0 0 0 0 0 0 0\n0\n* LOAD COMBINATIONS\n0 0 0 0 0\n";
    s += "* SETS OF DISTRIBUTED LOAD\n0\n* SETS OF SOIL MOVEMENT\n0\n* PILE GROUPS\n";
    if (dim == 3) {
        s += "4\n";
        for (const char* at : {"-1.5 -1.5", "-1.5 1.5", "1.5 -1.5", "1.5 1.5"})
            s += std::string("2 2 1 0 1 1 0 0 0 0\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n0.0 ") + at + " 0.0 90.0 0.0 0.0\n";
    } else {
        s += "2\n";
        for (const char* y : {"-1.5", "1.5"})
            s += std::string("2 2 1 0 1 0 0\n0.0 3.0 1.0 1.0 1.0\n0.0 ") + y + " 0.0 0.0\n";
    }
    s += pipes_in_subgrade("300.0 2460.0", "9.0 0.0 0.0 20000.0 0.0 0.0 0.0 50.0 2000.0");
    s += "* GENERATED LOAD-SETTLEMENT CURVES\n0\n";
    if (dim == 3) s += "* GENERATED TORQUE-ROTATION CURVES\n0\n";
    s += "* USER AXIAL CURVES\n1\n1 3\n-20000.0 -0.1\n0.0 0.0\n20000.0 0.1\n";
    if (dim == 3) s += "* USER TORQUE CURVES\n1\n1 2\n0.0 0.0\n1000.0 0.1\n";
    s += "* MOMENT-CURVATURE SETS\n0\n* NONLINEAR SECTION CURVES, FIRST FAMILY\n0\n"
         "* NONLINEAR SECTION CURVES, SECOND FAMILY\n0\n";
    return s;
}

TEST(StateStiffness, AtAHingedStateTheMatrixTimesTheDisplacementsGivesTheLoad) {
    // The heads reach their capacity between levels 0.5 and 1.0: the
    // matrix must hold each hinge at its node, as the piles' solution
    // does, and give back every level's load within 1 % of the row's
    // terms; plane and space the same, the axial force of the piles in
    // the matrix or not (the state's own is small beside the bending).
    for (int dim : {2, 3})
        for (bool axial : {false, true}) {
            SCOPED_TRACE(std::string(dim == 2 ? "plane" : "space") + (axial ? ", axial force" : ""));
            RunDir dir("hinged-stiffness");
            dir.run(hinging_group(dim, axial));
            const int n = dim == 2 ? 3 : 6;
            const std::vector<Level> all = levels(dir.read(12), n);
            ASSERT_GE(all.size(), 4u);
            for (std::size_t k = 0; k < 4; ++k) {
                const Level& l = all[k];
                ASSERT_EQ(l.load.size(), static_cast<std::size_t>(n));
                ASSERT_EQ(l.disp.size(), static_cast<std::size_t>(n));
                for (int r = 0; r < n; ++r) {
                    ASSERT_EQ(l.K[r].size(), static_cast<std::size_t>(n));
                    double ku = 0.0, size = std::fabs(l.load[r]);
                    for (int c = 0; c < n; ++c) {
                        ku += l.K[r][c] * l.disp[c];
                        size += std::fabs(l.K[r][c] * l.disp[c]);
                    }
                    EXPECT_NEAR(ku, l.load[r], 1e-2 * size + 1e-6) << "level " << k + 1 << ", row " << r + 1;
                }
            }
            // the hinges soften the group: the lateral stiffness falls
            // from level to level
            EXPECT_LT(all[3].K[1][1], 0.8 * all[0].K[1][1]);
        }
}

/// Two rows of two fixed-head 610 x 12.7 mm pipes, 15 m at 75 increments,
/// elastic (item 9 on, the rigidity the section's), in a soft elastic
/// subgrade with 150 kPa of side friction on their generated curve; 8000
/// kN down and 400 kN across at levels 0.5 to 1.5, the piles' axial force
/// in the matrix, with the variation of the axial load or without it.
std::string friction_rows(bool variation) {
    const std::string ones = "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n";
    std::string s = "FRICTION PIPES IN TWO ROWS\nSI UNITS\n* CONTROL DATA\n"
                    "2 2 0 0 0 0 0 0 1 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0\n* PILE CAP\n4.0 5.0 1.2 0.0 0.0 0\n";
    s += std::string("* LOAD CASES\n1 0 0 0 0\n0 0 0 1 0 100 100\n1.0E-5 2.5E-7 1.0 0.1\nSERVICE\n0 11 0 0 0 0 0 0\n") +
         "2 10 1.0 0 0.0 0.0 " + (variation ? "1" : "0") + " 0 0 0 0\n0\n" + ones +
         "1\n8000.0 400.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n0\n"
         "16\n0.5\n1.0\n1.2\n1.5\n0\n2\n0.0\n0.0\n0.0\n0.0\n0.0\n0.0\n1.0\n10\n1\n0\n";
    s += "0\n0 0 0 0 0 0 0 0\n0\n* LOAD COMBINATIONS\n0 0 0 0 0\n";
    s += "* SETS OF DISTRIBUTED LOAD\n0\n* SETS OF SOIL MOVEMENT\n0\n* PILE GROUPS\n2\n";
    for (const char* y : {"-1.5", "1.5"}) s += std::string("2 2 1 0 0 0 1\n0.0 3.0 1.0 1.0 1.0\n0.0 ") + y + " 0.0 0.0\n";
    s += pipes_in_subgrade("1.0E6 1.0E6", "9.0 0.0 0.0 2000.0 0.0 0.0 0.0 150.0 0.0");
    s += "* GENERATED LOAD-SETTLEMENT CURVES\n1\n1\n* MOMENT-CURVATURE SETS\n0\n"
         "* NONLINEAR SECTION CURVES, FIRST FAMILY\n0\n* NONLINEAR SECTION CURVES, SECOND FAMILY\n0\n";
    return s;
}

TEST(StateStiffness, WithTheAxialForceAlongThePilesTheMatrixTimesTheDisplacementsGivesTheLoad) {
    // The state's piles carry the walk's force, falling down each pile:
    // the matrix takes it node by node as their solve did, and gives back
    // every level's load.  Taking the head force all along, it overstated
    // the P-delta softening and missed the lateral load by 1 to 2 %.
    for (bool variation : {false, true}) {
        SCOPED_TRACE(variation ? "the walk's force" : "the head force all along");
        RunDir dir("friction-stiffness");
        dir.run(friction_rows(variation));
        const std::vector<Level> all = levels(dir.read(12), 3);
        ASSERT_GE(all.size(), 4u);
        for (std::size_t k = 0; k < 4; ++k) {
            const Level& l = all[k];
            ASSERT_EQ(l.load.size(), 3u);
            ASSERT_EQ(l.disp.size(), 3u);
            for (int r = 0; r < 3; ++r) {
                ASSERT_EQ(l.K[r].size(), 3u);
                double ku = 0.0, size = std::fabs(l.load[r]);
                for (int c = 0; c < 3; ++c) {
                    ku += l.K[r][c] * l.disp[c];
                    size += std::fabs(l.K[r][c] * l.disp[c]);
                }
                EXPECT_NEAR(ku, l.load[r], 1e-4 * size + 1e-6) << "level " << k + 1 << ", row " << r + 1;
            }
        }
    }
}

}  // namespace
}  // namespace tolve::test
