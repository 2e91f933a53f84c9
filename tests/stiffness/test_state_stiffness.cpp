// The equivalent stiffness matrix of a stiffness estimation is the secant
// of the state it is formed at: the matrix times the cap's displacements
// gives the load of that state, whether the piles bend at their section's
// E I or at the rigidity the moment-curvature curves give.  The bridge pier
// at 0.1 % of its service load on a linear elastic subgrade, one level;
// twins: its nonlinear section (curves starting at 180 / 0.0015 = 120,000
// kN-m^2) and the section elastic at its equivalent E I (102,510 kN-m^2).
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

}  // namespace
}  // namespace tolve::test
