// The stiffness estimation and the pushover of the shipped examples with
// their first load case turned into either: a target search meets a target
// of either sign as its mirrored twin does, and one that reaches its
// iteration limit away from its target says so; a pushover point that
// ended short or failed says so under its own heading; every block of the
// cap stiffness matrix file names its case and level, a level without a
// matrix included.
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

using test::count_of;
using test::lines_of;

/// One run's files: results, summary, runtime, completion codes and the
/// cap stiffness matrix file.
struct Files {
    std::string out, sum, log, cmp, ksm;
};

Files run(const std::string& input) {
    test::RunDir dir("lev");
    dir.run(input);
    return {dir.read(7), dir.read(8), dir.read(10), dir.read(11), dir.read(20)};
}

/// The level list of a target search of one level of 1.0 on freedom 2 (Y):
/// target y, tolerance tol %, at most `iter` solves.
std::string search(double y, double tol, int iter) {
    return "13\n1.0\n1\n2\n0\n" + std::to_string(y) + "\n0\n0\n0\n0\n" + std::to_string(tol) + "\n" +
           std::to_string(iter) + "\n0\n0\n";
}

/// The bridge pier's case 1 as a stiffness estimation whose braking load
/// (Y and its moment about Z) has the sign `s`, target s x 0.008 m; case 2
/// is left out. The pier is symmetric about Y.
std::string pier(double s) {
    std::string t = test::example(test::kPier);
    t = test::swapped(t, "SERVICE: DEAD LOAD AND BRAKING FORCE\n0 0 0 0 0 0 0 0",
                      "SERVICE: DEAD LOAD AND BRAKING FORCE\n0 11 0 0 0 0 0 0");
    const std::string load = s > 0 ? "0.0 600.0 -1800.0" : "0.0 -600.0 1800.0";
    t = test::replaced(t, "0.0 600.0 -1800.0", "0\n0 0 0 0 0 0 0 0",
                       load + " 0.0 0.0 0.0 -1.5 0.0 0.0\n0\n" + search(s * 0.008, 1.0, 10));
    return test::swapped(t, "2 10 1.0 1 1.0E-4 1.0E-5 1 0 1 0 0", "2 10 1.0 1 1.0E-4 1.0E-5 1 1 1 0 0");
}

/// The wharf bent's case 1 with the analysis mode, the levels and the
/// pushover factors given (the loads as shipped).
std::string wharf(int mode, const std::string& levels, const std::vector<double>& push = {}) {
    std::string t = test::example(test::kWharf);
    t = test::swapped(t, "DEAD LOAD PLUS LIVE LOAD, STATIC\n0 0 0 0 0 0 0 0",
                      "DEAD LOAD PLUS LIVE LOAD, STATIC\n0 " + std::to_string(mode) + " 0 0 0 0 0 0");
    std::string pushed = "0\n";
    if (!push.empty()) {
        t = test::swapped(t, "2 5 1.0 0 0.0 0.0 1 0 0 0 0",
                          "2 5 1.0 0 0.0 0.0 1 0 0 1 " + std::to_string(push.size()));
        pushed = std::to_string(push.size()) + "\n";
        for (double f : push) pushed += std::to_string(f) + "\n";
    }
    return test::replaced(t, "1.2E6 8.0E4", "0 0 0 0 0 0 0 0",
                          "1.2E6 8.0E4 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n0\n" + levels + pushed);
}

/// The wharf bent mirrored about its X axis: the rows' Y, the batter, the
/// horizontal load and the target change sign.
std::string mirrored_wharf(const std::string& levels) {
    std::string t = wharf(11, levels);
    t = test::swapped(t, "1.2E6 8.0E4", "1.2E6 -8.0E4");
    t = test::swapped(t, "0.0 -10.0 0.0 5.0", "0.0 10.0 0.0 5.0");
    return test::swapped(t, "0.0 10.0 14.0 5.0", "0.0 -10.0 -14.0 5.0");
}

/// The completion-code file's lines of load case 1.
std::vector<std::string> case1(const std::string& cmp) {
    std::vector<std::string> v;
    bool in = false;
    for (const std::string& l : lines_of(cmp)) {
        if (l.rfind("LOAD CASE :", 0) == 0) in = l == "LOAD CASE :     1";
        else if (in) v.push_back(l);
    }
    return v;
}

/// The factors of the search (its ITER lines), and the line that closes it.
std::vector<std::string> iterations(const std::string& cmp, std::string& closing) {
    std::vector<std::string> it;
    const std::vector<std::string> c = case1(cmp);
    for (std::size_t i = 0; i < c.size(); ++i)
        if (c[i].find("ITER :") != std::string::npos) {
            it.push_back(c[i]);
            closing = i + 1 < c.size() ? c[i + 1] : "";
        }
    return it;
}

/// The target and the computed value of the level's TARGET line.
void target_line(const std::string& out, double& target, double& computed) {
    const std::size_t at = out.find("TARGET =");
    ASSERT_NE(at, std::string::npos);
    const std::size_t c = out.find("COMPUTED =", at);
    target = std::stod(out.substr(at + 8, 13));
    computed = std::stod(out.substr(c + 10, 13));
}

TEST(TargetSearch, ATargetOfEitherSignMeetsTheFactorsOfItsMirror) {
    struct Pair {
        const char* name;
        std::string down, up;  // the target below zero, its mirror above
    };
    const std::string wharf_levels = search(-0.004, 1.0, 10);
    const Pair pairs[] = {
        {"space: the bridge pier", pier(-1.0), pier(1.0)},
        {"plane: the wharf bent", wharf(11, wharf_levels), mirrored_wharf(search(0.004, 1.0, 10))},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.name);
        const Files down = run(p.down), up = run(p.up);
        std::string close_down, close_up;
        const std::vector<std::string> fd = iterations(down.cmp, close_down);
        const std::vector<std::string> fu = iterations(up.cmp, close_up);
        ASSERT_GE(fu.size(), 3u) << up.cmp;
        EXPECT_EQ(fd, fu) << down.cmp;
        EXPECT_EQ(close_up, "    1 ANALYSIS COMPLETED");
        EXPECT_EQ(close_down, "    1 ANALYSIS COMPLETED");
        double td = 0, cd = 0, tu = 0, cu = 0;
        target_line(down.out, td, cd);
        target_line(up.out, tu, cu);
        EXPECT_EQ(td, -tu);
        EXPECT_EQ(cd, -cu);
        EXPECT_LE(std::fabs(cd - td), 0.01 * std::fabs(td)) << cd;
    }
}

/// The wharf bent's search stopped after three solves, 18.19 % away from its
/// target (factors 0, 1 and the one they point to): the level keeps its last solve, and its
/// completion line and the reports say that the target was not met, the
/// error the one between the level's target and computed value; with a
/// tolerance of 30 % the same solve meets it.
TEST(TargetSearch, ASearchThatReachesItsLimitAwayFromItsTargetSaysSo) {
    const Files f = run(wharf(11, search(-0.004, 1.0, 3)));
    std::string closing;
    EXPECT_EQ(iterations(f.cmp, closing).size(), 3u);
    EXPECT_EQ(closing, "    4 MAX. ITER. REACHED, TARGET NOT MET") << f.cmp;
    const std::string warning = "** WARNING **    MAX. ITER. REACHED, TARGET NOT MET\n"
                                "                      RESULTS ARE FOR AN ERROR OF    18.19% (TOLERANCE     1.00%)\n";
    for (const std::string* r : {&f.out, &f.sum, &f.log}) EXPECT_EQ(count_of(*r, warning), 1) << *r;
    double target = 0, computed = 0;
    target_line(f.out, target, computed);
    EXPECT_NEAR(100.0 * std::fabs(computed - target) / std::fabs(target), 18.19, 0.005) << computed;
    // below the level's load and displacement, above its matrix
    const std::size_t at = f.out.find(warning);
    EXPECT_LT(f.out.find("   DISP "), at);
    EXPECT_GT(f.out.find("* EQUIVALENT STIFFNESS MATRIX AT ORIGIN *"), at);
    EXPECT_TRUE(test::has(f.log, "1 OF 4 ANALYSES ENDED WITHOUT A FULL SOLUTION")) << f.log;

    const Files met = run(wharf(11, search(-0.004, 30.0, 3)));
    EXPECT_EQ(iterations(met.cmp, closing).size(), 3u);
    EXPECT_EQ(closing, "    1 ANALYSIS COMPLETED");
    EXPECT_FALSE(test::has(met.out, "TARGET NOT MET"));
}

/// The block of pushover point n in a results or summary report: from its
/// heading to the next point's, or to the next case.
std::string point_block(const std::string& rep, int n) {
    const std::string head = "       N:    " + std::to_string(n) + "  FACTOR :";
    const std::size_t at = rep.find(head);
    if (at == std::string::npos) return {};
    std::size_t end = std::min(rep.find("       N:", at + 1), rep.find("LOAD CASE :", at));
    return rep.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

/// Factor 12 carries 37.5 % of its load (factor 4.5): the point says so
/// below the load it carried, in the words of its completion line; factor
/// 60 fails at its first step and every shorter one, its piles not closing,
/// and says so under its own heading.  (So far past the piles' bearing the
/// cap iteration runs away, and whether the piles or the cap's matrix give
/// out first turns on the factor: from 50 to 80 it is the piles.)
TEST(Pushover, APointThatEndedShortOrFailedSaysSoUnderItsHeading) {
    const Files f = run(wharf(0, "0\n", {0.5, 12.0}));
    const std::vector<std::string> c = case1(f.cmp);
    ASSERT_GE(c.size(), 4u) << f.cmp;
    EXPECT_EQ(c[3], "    2 SOLUTION AT    37.50 % OF THE TOTAL LOAD");
    const std::string warning = "** WARNING **    TOLVE COULD NOT GET SOLUTION FOR 100% OF THE LOAD\n"
                                "                      RESULTS ARE FOR    37.50% OF THE TOTAL LOAD\n";
    for (const std::string* r : {&f.out, &f.sum}) {
        const std::string p1 = point_block(*r, 1), p2 = point_block(*r, 2);
        EXPECT_FALSE(test::has(p1, "COULD NOT GET SOLUTION")) << p1;
        ASSERT_TRUE(test::has(p2, warning)) << p2;
        // the load printed above it is the part carried: 4.5 x 80 kips
        EXPECT_LT(p2.find("360.000"), p2.find(warning));
    }

    const Files g = run(wharf(0, "0\n", {0.5, 60.0}));
    const std::vector<std::string> d = case1(g.cmp);
    ASSERT_GE(d.size(), 4u) << g.cmp;
    EXPECT_EQ(d[3], "    6 NO CONVERGENCE ON PILES   ");
    for (const std::string* r : {&g.out, &g.sum}) {
        const std::string p2 = point_block(*r, 2);
        EXPECT_EQ(p2.rfind("       N:    2  FACTOR :   60.0000\n"
                           "    ** SOLUTION NOT ACHIEVED \n"
                           "    ** NO CONVERGENCE ON PILES\n", 0), 0u)
            << p2;
        EXPECT_FALSE(test::has(point_block(*r, 1), "SOLUTION NOT ACHIEVED"));
    }
}

/// Levels 0.5, 60 and 1.0: the second fails on its piles, and the cap
/// stiffness matrix file says so in its place, each block naming its level.
TEST(CapStiffnessFile, EveryBlockNamesItsCaseAndLevel) {
    const Files f = run(wharf(11, "3\n0.5\n60.0\n1.0\n"));
    const std::vector<std::string> k = lines_of(f.ksm);
    std::vector<std::string> named;
    for (std::size_t i = 0; i + 1 < k.size(); ++i)
        if (k[i] == "     * EQV. STIFFNESS MATRIX AT ORIGIN *") named.push_back(k[i + 1]);
    const std::vector<std::string> want = {
        "     LOAD CASE :    1   N:    1  FACTOR :    0.5000",
        "     LOAD CASE :    1   N:    2  FACTOR :   60.0000",
        "     LOAD CASE :    1   N:    3  FACTOR :    1.0000",
    };
    EXPECT_EQ(named, want) << f.ksm;
    EXPECT_TRUE(test::has(f.ksm, want[1] + "\n     NO STIFFNESS MATRIX AT THIS LEVEL: 6 NO CONVERGENCE ON PILES\n"
                                           "     * EQV. STIFFNESS MATRIX AT ORIGIN *\n" + want[2] + "\n"))
        << f.ksm;
    EXPECT_TRUE(test::has(f.cmp, "    6 NO CONVERGENCE ON PILES"));
}

}  // namespace
}  // namespace tolve
