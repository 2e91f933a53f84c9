// Whole runs of a stiffness estimation in the shipped examples: a target
// search that meets a state short of its load goes on from the load that
// state carries, and a level without solution says so on the reports.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "control/switch_runs.h"
#include "support/edit.h"
#include "support/rundir.h"
#include "support/text.h"

namespace tolve {
namespace {

using test::example;
using test::has;
using test::swapped;

/// The pier with its case 1 a stiffness estimation by target deflection:
/// one level, the cap's Y displacement to reach `target` (m) within 1 %
/// in at most 10 points, every load component scaled by the factor.  The
/// braking force is turned to -Y, so that the cap moves towards -Y.
std::string pier_target(const std::string& target) {
    std::string t = example(test::kPier);
    t = test::line_edited(t, "0 0 0 0 0 0 0 0", "0 12 0 0 0 0 0 0");
    t = swapped(t, "0.0 600.0 -1800.0 0.0 0.0 0.0 -1.5 0.0 0.0          ! braking force along Y (kN) with its moment about Z (kN-m), at X -1.5 m\n0\n0\n",
                "0.0 -600.0 1800.0 0.0 0.0 0.0 -1.5 0.0 0.0\n0\n13\n1.0\n1\n2\n0\n" + target +
                    "\n0\n0\n0\n0\n1.0\n10\n1\n0\n");
    return t;
}

/// The wharf with its case 1 a stiffness estimation at the levels given.
std::string wharf_levels(const std::string& levels, int n) {
    std::string t = example(test::kWharf);
    t = swapped(t, "0 0 0 0 0 0 0 0                                    ! load type DL",
                "0 11 0 0 0 0 0 0");
    t = swapped(t, "0                                                  ! no stiffness levels",
                std::to_string(n) + "\n" + levels);
    return t;
}

struct Reports {
    std::string log, results, summary, completion, ksm;
};

Reports run(const std::string& input) {
    test::RunDir dir("stiff");
    dir.run(input);
    return {dir.read(10), dir.read(7), dir.read(8), dir.read(11), dir.read(20)};
}

int count(const std::string& t, const std::string& what) {
    int n = 0;
    for (std::size_t at = t.find(what); at != std::string::npos; at = t.find(what, at + 1)) ++n;
    return n;
}

/// The completion lines of load case 1 (up to case 2).
std::vector<std::string> case1_lines(const std::string& completion) {
    std::vector<std::string> v;
    bool in = false;
    for (const std::string& l : test::lines_of(completion)) {
        if (l.rfind("LOAD CASE :", 0) == 0) {
            if (in) break;
            in = l == "LOAD CASE :     1";
            continue;
        }
        if (in) v.push_back(l);
    }
    return v;
}

/// The pier's search for a Y of -0.03 m: its third point asks for more load
/// than the cap carries and reaches half of it.  The search goes on from
/// the load that state carries and ends on a state that carries its whole
/// load within the tolerance ("1 ANALYSIS COMPLETED", where the asked
/// factor recorded with it left the search at a part of its load, "2
/// SOLUTION AT 50.00 %").
TEST(StiffnessRuns, TargetSearchGoesOnFromTheLoadAShortStateCarries) {
    const Reports r = run(pier_target("-0.03"));
    ASSERT_FALSE(has(r.log, "ERROR IN")) << r.log;
    const std::vector<std::string> lines = case1_lines(r.completion);
    ASSERT_GE(lines.size(), 4u);
    // no point of the search ends at a part of its load
    int short_points = 0;
    for (const std::string& l : lines) short_points += has(l, "2 SOLUTION AT    50.00 %");
    EXPECT_EQ(short_points, 0) << r.completion;
    // the level ends whole, then the total load
    EXPECT_EQ(lines[lines.size() - 3], "    1 ANALYSIS COMPLETED") << r.completion;
    EXPECT_EQ(lines.back(), "    1 ANALYSIS COMPLETED");
    // the last computed value within the tolerance of the target
    std::string last;
    for (const std::string& l : test::lines_of(r.log))
        if (has(l, "STIFFNESS ESTIMATION,  COMPUTED DEF.:")) last = l;
    const auto after = [&](const char* w) {
        const std::size_t at = last.find(w);
        const std::vector<double> v = test::numbers(at == std::string::npos ? "" : last.substr(at + std::string(w).size()));
        return v.empty() ? NAN : v[0];
    };
    EXPECT_LE(after("ERROR(%):"), 1.0) << last;
    EXPECT_NEAR(after("COMPUTED DEF.:"), -0.03, 0.0003) << last;
    // the search asked more than the cap carries once, and then no more
    // than the carried factor that met the target
    std::vector<double> asked;
    for (const std::string& l : test::lines_of(r.log))
        if (has(l, "STIFFNESS ESTIMATION, ITER :")) asked.push_back(test::numbers(l.substr(l.find("FACTOR :") + 8))[0]);
    ASSERT_GE(asked.size(), 4u);
    EXPECT_GT(asked[2], 2.0);
    for (std::size_t k = 3; k < asked.size(); ++k) EXPECT_LT(asked[k], 1.3) << k;
}

/// A level whose solve finds no solution prints, as a pushover point does,
/// "** SOLUTION NOT ACHIEVED" and the words of its completion line under
/// its heading on the results report and the summary; the other levels
/// print none.
TEST(StiffnessRuns, FailedLevelSaysSoOnTheReports) {
    struct Case {
        const char* what;
        std::string input;
        const char* heading;  // the failed level's
        int levels;
    };
    const Case cases[] = {
        {"pier, target beyond collapse", pier_target("-0.5"), "       N:    1  FACTOR :    1.0000\n", 1},
        {"wharf, levels 0.5 1000 1.0", wharf_levels("0.5\n1000\n1.0", 3),
         "       N:    2  FACTOR : 1000.0000\n", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Reports r = run(c.input);
        ASSERT_FALSE(has(r.log, "ERROR IN")) << r.log;
        // the level's completion line, as the cap stiffness file names it
        const std::string none = "NO STIFFNESS MATRIX AT THIS LEVEL: ";
        const std::size_t at = r.ksm.find(none);
        ASSERT_NE(at, std::string::npos) << r.ksm;
        std::string code = r.ksm.substr(at + none.size(), r.ksm.find('\n', at) - at - none.size());
        EXPECT_EQ(count(r.ksm, none), 1);
        ASSERT_TRUE(has(r.completion, "    " + code)) << code;
        const std::string words = code.substr(code.find(' ') + 1);
        const std::string lines = "    ** SOLUTION NOT ACHIEVED \n    ** " + words + "\n";
        EXPECT_EQ(count(r.summary, "\n" + std::string(c.heading) + lines), 1) << r.summary;
        EXPECT_EQ(count(r.results, "\n" + std::string(c.heading)), 1);
        EXPECT_EQ(count(r.results, lines), 1);
        EXPECT_EQ(count(r.summary, "SOLUTION NOT ACHIEVED"), 1);
        // the lines follow the level's heading, before the next level's
        const std::size_t h = r.results.find(c.heading), n = r.results.find(lines);
        EXPECT_LT(h, n);
        EXPECT_EQ(r.results.find("       N:", h + 1) > n, true);
        EXPECT_EQ(count(r.summary, "\n       N:"), c.levels);
    }
}

}  // namespace
}  // namespace tolve
