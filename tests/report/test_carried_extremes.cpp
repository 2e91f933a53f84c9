// The summaries' extremes over the piles are of what each pile carries: a
// pile on a user load-settlement curve computes no axial displacement along
// it, so neither the axial displacement nor the displacements in global
// axes (its own tables leave them out), and the summary's minimum and
// maximum of those quantities are over the other piles.  Oracle: the
// summary's own rows of the piles.  Where the rows' five digits tie, the
// pile of the larger value is named (MINMAXC on its keys).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "control/switch_runs.h"
#include "report/minmax.h"
#include "support/rundir.h"
#include "support/text.h"

namespace tolve::test {
namespace {

/// The wharf's load case 1 (its axial variation on) with row 2 on a
/// straight user load-settlement curve.
std::string wharf_row2_on_a_user_curve() {
    std::string t = example(kWharf);
    t = replaced(t, "1 2 0 0 0 0 0 1 0 0 1", "    ! 24 control integers", "1 2 0 0 0 1 0 1 0 0 1 0 0 0 1 1 0 0 0 1 0 0 1 0");
    t = replaced(t, "2 4 1 0 0 0 1                                      ! middle row", "\n0.0 6.0", "2 4 1 0 1 0 1");
    t = replaced(t, "* MOMENT-CURVATURE SETS", "\n0",
                 "* USER AXIAL CURVES\n1\n1 3\n-2.0E6 -1.0\n0.0 0.0\n2.0E6 1.0\n* MOMENT-CURVATURE SETS");
    return t;
}

/// One table of the summary's minima or maxima: its column titles (second
/// heading line), the value row of each pile and the closing rows.
struct Table {
    std::vector<std::string> titles;
    std::vector<std::vector<double>> piles;  // the pile number first
    std::vector<double> extreme;
    std::vector<double> named;
};

Table first_table(const std::string& sum, const std::string& heading, const std::string& closing) {
    Table t;
    const std::vector<std::string> lines = lines_of(sum.substr(sum.find(heading)));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        if (i == 3) {
            for (std::size_t at = 0; (at = l.find("-DIR", at)) != std::string::npos; at += 4)
                t.titles.push_back(l.substr(l.rfind(' ', at) + 1, at + 4 - l.rfind(' ', at) - 1));
        }
        const std::size_t at = l.find(closing);
        if (at != std::string::npos && at <= 10) {
            // the numbers after the row's label
            t.extreme = numbers(l.substr(at + closing.size()));
            const std::string& n = lines[i + 1];
            t.named = numbers(n.substr(n.find("N.") + 2));
            break;
        }
        if (i > 5 && l.find("x(") == std::string::npos && !numbers(l).empty()) t.piles.push_back(numbers(l));
    }
    return t;
}

TEST(CarriedExtremes, ThePilesOfAUserAxialCurveLeaveItsAxialQuantitiesOut) {
    RunDir dir("carried");
    dir.run(wharf_row2_on_a_user_curve());
    const std::string sum = dir.read(8);
    for (const bool minimum : {true, false}) {
        SCOPED_TRACE(minimum ? "minima" : "maxima");
        const Table t = first_table(sum, minimum ? "* MINIMUM VALUES AND LOCATIONS *" : "* MAXIMUM VALUES AND LOCATIONS *",
                                    minimum ? "Min." : "Max.");
        ASSERT_EQ(t.piles.size(), 3u);
        ASSERT_FALSE(t.extreme.empty());
        ASSERT_EQ(t.named.size(), t.extreme.size());
        // the first four columns: the displacements x (axial), y, X and Y
        ASSERT_GE(t.titles.size(), 4u);
        for (std::size_t j = 0; j < 4; ++j) {
            const bool axial = t.titles[j] != "y-DIR";
            double want = 0.0;
            int pile = 0;  // the first pile that carries the quantity sets it
            for (const std::vector<double>& row : t.piles) {
                const int p = static_cast<int>(row[0]);
                if (axial && p == 2) continue;  // row 2 carries none
                const double v = row[j + 1];
                if (pile == 0 || (minimum ? v < want : v > want)) {
                    want = v;
                    pile = p;
                }
            }
            EXPECT_DOUBLE_EQ(t.extreme[j], want) << t.titles[j];
            // the pile named carries the quantity and prints the extreme
            // (of piles whose digits tie, the one of the larger value)
            const int named = static_cast<int>(t.named[j]);
            ASSERT_GE(named, 1);
            ASSERT_LE(named, 3);
            EXPECT_FALSE(axial && named == 2) << t.titles[j];
            EXPECT_DOUBLE_EQ(t.piles[static_cast<std::size_t>(named - 1)][j + 1], want) << t.titles[j];
        }
    }
}

TEST(CarriedExtremes, TiedDigitsNameThePileOfTheLargerValue) {
    // three piles whose printed values tie, whose whole values do not; the
    // second quantity carried by pile 2 alone
    const double values[3][2] = {{1.7649, 5.0}, {1.7649, 7.0}, {1.7649, 9.0}};
    const double keys[3][2] = {{1.7648536, 5.0}, {1.7648906, 7.0}, {1.7648700, 9.0}};
    const bool carried[3][2] = {{true, false}, {true, true}, {true, false}};
    CarriedExtremes c;
    double vmin[2], vmax[2], lmin[2], lmax[2];
    int pmin[2], pmax[2];
    const double loc[3][2] = {{1.0, 1.0}, {2.0, 2.0}, {3.0, 3.0}};
    for (int i = 1; i <= 3; ++i)
        MINMAXC(i, 2, values[i - 1], keys[i - 1], carried[i - 1], loc[i - 1], c, vmin, vmax, pmin, pmax, lmin,
                lmax);
    EXPECT_EQ(pmax[0], 2);
    EXPECT_EQ(pmin[0], 1);
    EXPECT_EQ(lmax[0], 2.0);
    EXPECT_EQ(vmax[0], 1.7649);
    EXPECT_EQ(pmin[1], 2);
    EXPECT_EQ(pmax[1], 2);
    EXPECT_EQ(vmin[1], 7.0);
    EXPECT_EQ(vmax[1], 7.0);
}

}  // namespace
}  // namespace tolve::test
