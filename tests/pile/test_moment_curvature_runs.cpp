// Whole runs of the every-section example with its nonlinear section as a
// user-defined EI section on moment-curvature set 1 about both axes: an
// elastic-plastic set of five points (a plateau of +/-1.2E7 lb-in from
// +/-5.0E-5 to +/-1.0E-3 1/in), read by its limit values, and the same set
// with one more point on the plateau (1.2E7 at 5.0E-4), read as user
// curves.  They are one section: the same moments and the same plastic
// hinges, also bent past the six-point set's last point, where the curve
// keeps its last moment.  And the bridge pier, whose heads are bent past
// the last points of their section's computed curves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support/edit.h"
#include "support/rundir.h"
#include "support/text.h"

namespace tolve {
namespace {

/// The text with the piece from `from` up to `to` (which stays) replaced
/// by `put`.
std::string replaced(std::string t, const std::string& from, const std::string& to, const std::string& put) {
    const std::size_t a = t.find(from), b = a == std::string::npos ? a : t.find(to, a);
    EXPECT_NE(b, std::string::npos) << from;
    if (b != std::string::npos) t.replace(a, b - a, put);
    return t;
}

constexpr double kPlateau = 1.2e7;

/// The example with section 2 on set 1 (at the pushover factor 1.5 of load
/// case 1 the head of group 4 is on the plateau; at 2.0 it is bent past the
/// six-point set's last point), and set 1 of five points or of six, the
/// last pushover factor `last`.
/// The example with section 2 on set 1 of the points given (the count
/// record and one record per point, moment and curvature), the last
/// pushover factor `last`.
std::string model_on(const std::string& points, const std::string& last = "1.5") {
    std::string t = test::slurp(std::string(TOLVE_SOURCE_DIR) + "/examples/every_section_3d_english.inp");
    t = test::swapped(t, "\n2 0.0 0.0 36.0", "\n10 0.0 0.0 36.0");  // a user-defined EI section
    t = test::line_edited(t, "0 0 0 0 1 0 0 1 0.01", "0 0 1 1 1 0 0 1 0.01 0.02 0.12 0 1.4 0.0 0.0 0");  // on set 1
    t = test::swapped(t, "\n0.5\n1.0\n1.5\n", "\n0.5\n1.0\n" + last + "\n");
    return replaced(t, "0 4\n0.0 0.0", "* NONLINEAR SECTION CURVES, FIRST FAMILY", points);
}

std::string model(bool six, const std::string& last = "1.5") {
    const std::string points = six ? "0 6\n-1.2E7 -1.0E-3\n-1.2E7 -5.0E-5\n0.0 0.0\n1.2E7 5.0E-5\n1.2E7 5.0E-4\n1.2E7 1.0E-3\n"
                                   : "0 5\n-1.2E7 -1.0E-3\n-1.2E7 -5.0E-5\n0.0 0.0\n1.2E7 5.0E-5\n1.2E7 1.0E-3\n";
    return model_on(points, last);
}

/// The cap's displacements at the origin of every analysis of a run of
/// `input`, in order; its completion lines besides.
std::vector<std::vector<double>> cap_moves(const std::string& input, std::string& log) {
    test::RunDir dir("mphicap");
    dir.run(input);
    log = dir.read(11);
    std::vector<std::vector<double>> moves;
    const std::vector<std::string> lines = test::lines_of(dir.read(7));
    for (std::size_t i = 0; i + 2 < lines.size(); ++i)
        if (lines[i].find("DISPLACEMENT OF PILE CAP AT ORIGIN") != std::string::npos) moves.push_back(test::numbers(lines[i + 2]));
    return moves;
}

struct Twin {
    std::vector<std::string> hinges;  // the hinge lines of the results file
    std::vector<int> marks;           // quantities 28 and 29 of every node of load case 1
    double top_moment = 0.0;          // the largest |Mz|, |My| along group 4 in load case 1
    std::string log;
};

Twin run_twin(bool six, const std::string& last = "1.5") {
    test::RunDir dir("mphi");
    dir.run(model(six, last));
    Twin r;
    r.log = dir.read(10);
    bool hinge_block = false;
    for (const std::string& l : test::lines_of(dir.read(7))) {
        if (l.find("FORMATION OF PLASTIC HINGES IN PILES") != std::string::npos) hinge_block = true;
        if (hinge_block && l.find("-DIR") != std::string::npos) r.hinges.push_back(l);
        if (l.find("FACTOR :") != std::string::npos) hinge_block = false;
    }
    // the per-node file: a node's line holds its depth and the 27 quantities
    // the file writes (24 and 25 left out), the hinge marks last
    int group = 0;
    bool case1 = true;
    for (const std::string& l : test::lines_of(dir.read(12))) {
        if (l.rfind("LOAD C", 0) == 0) case1 = l.rfind("LOAD CASE :     1", 0) == 0;  // not its envelopes
        if (l.find("* PILE GROUP *") != std::string::npos) group = static_cast<int>(test::numbers(l.substr(l.rfind('*') + 1)).at(0));
        const std::vector<double> v = test::numbers(l);
        if (!case1 || v.size() != 28) continue;
        r.marks.push_back(static_cast<int>(v[26]));
        r.marks.push_back(static_cast<int>(v[27]));
        if (group == 4) r.top_moment = std::max({r.top_moment, std::fabs(v[9]), std::fabs(v[10])});
    }
    return r;
}

TEST(MomentCurvatureTwins, OneMorePointOnThePlateauMarksTheSameHingesAndHoldsThePlateau) {
    const Twin five = run_twin(false), six = run_twin(true);
    for (const Twin* r : {&five, &six}) ASSERT_NE(r->log.find("ANALYSIS COMPLETED"), std::string::npos) << r->log;
    // group 4's head yields about z
    ASSERT_FALSE(five.hinges.empty());
    EXPECT_EQ(six.hinges, five.hinges);
    ASSERT_FALSE(five.marks.empty());
    EXPECT_GT(std::count(five.marks.begin(), five.marks.end(), 1), 0);
    EXPECT_EQ(six.marks, five.marks);
    // group 4's head is on the plateau, at the same moment in both
    EXPECT_NEAR(five.top_moment, kPlateau, 1e-3 * kPlateau);
    EXPECT_NEAR(six.top_moment, five.top_moment, 1e-6 * five.top_moment);
}

// Bent past the last point of the six-point set, the section keeps the
// plateau's moment, as the five-point set's elastic-plastic form does: the
// last point's secant held would raise the moment along it (to 1.31E7).
TEST(MomentCurvatureTwins, PastTheLastPointTheMomentStaysOnThePlateau) {
    const Twin five = run_twin(false, "2.0"), six = run_twin(true, "2.0");
    for (const Twin* r : {&five, &six}) ASSERT_NE(r->log.find("ANALYSIS COMPLETED"), std::string::npos) << r->log;
    EXPECT_NEAR(five.top_moment, kPlateau, 1e-3 * kPlateau);
    EXPECT_NEAR(six.top_moment, five.top_moment, 1e-6 * five.top_moment);
    EXPECT_EQ(six.hinges, five.hinges);
}

// A non-symmetric section's curve of one side serves the other side at its
// first slope, whichever side it gives: the same as the curve with a point
// far out on that slope on the other side.  (A curve ending at zero
// curvature left its positive side at the section's own rigidity, E I of
// record 5.1, and moved the cap 1.2 % less.)
TEST(MomentCurvatureTwins, ACurveOfOneSideServesTheOtherAtItsFirstSlope) {
    struct Case {
        const char* side;
        std::string one, twin;
    } cases[] = {
        {"negative", "0 3\n-1.2E7 -1.0E-3\n-1.2E7 -5.0E-5\n0.0 0.0\n",
         "0 4\n-1.2E7 -1.0E-3\n-1.2E7 -5.0E-5\n0.0 0.0\n2.4E11 1.0\n"},
        {"positive", "0 3\n0.0 0.0\n1.2E7 5.0E-5\n1.2E7 1.0E-3\n",
         "0 4\n-2.4E11 -1.0\n0.0 0.0\n1.2E7 5.0E-5\n1.2E7 1.0E-3\n"},
    };
    for (const Case& c : cases) {
        std::string log1, log2;
        const auto one = cap_moves(model_on(c.one), log1), twin = cap_moves(model_on(c.twin), log2);
        ASSERT_NE(log1.find("ANALYSIS COMPLETED"), std::string::npos) << log1;
        ASSERT_EQ(log1.find("SOLUTION AT"), std::string::npos) << log1;
        ASSERT_EQ(log2.find("SOLUTION AT"), std::string::npos) << log2;
        ASSERT_GE(one.size(), 3u) << c.side;
        ASSERT_EQ(one.size(), twin.size()) << c.side;
        for (std::size_t a = 0; a < one.size(); ++a) {
            ASSERT_EQ(one[a].size(), 6u);
            ASSERT_EQ(twin[a].size(), 6u);
            for (int j = 1; j < 6; ++j)  // UX is 0 to round-off
                EXPECT_NEAR(one[a][j], twin[a][j], 1e-5 * std::fabs(twin[a][j]) + 1e-12)
                    << c.side << " side given, analysis " << a + 1 << ", component " << j + 1;
        }
    }
}

/// The displacements of the foundation at the origin of every analysis
/// of a run of `input` that moves it as a whole (the load cases' results
/// and the combinations'), in order, six components each; its completion
/// lines besides.
std::vector<std::vector<double>> foundation_moves(const std::string& input, std::string& log) {
    test::RunDir dir("mphifound");
    dir.run(input);
    log = dir.read(11);
    std::vector<std::vector<double>> moves;
    const std::vector<std::string> lines = test::lines_of(dir.read(7));
    for (std::size_t i = 0; i + 7 < lines.size(); ++i)
        if (lines[i].find("DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN") != std::string::npos) {
            std::vector<double> v = test::numbers(lines[i + 4]);
            for (double x : test::numbers(lines[i + 7])) v.push_back(x);
            moves.push_back(v);
        }
    return moves;
}

// A non-symmetric set whose plateaus (-8.0E6 and 1.2E7 lb-in) lie inside
// its curve, given out to -1.0 and 1.0 1/in, and the same set ending at
// its plateaus, which it holds beyond them: one section.  The pushover of
// load case 1 completes at every factor with the default iteration limit
// and the cap moves alike; so does the combination, whose shafts bend a
// run of neighbouring rows onto the plateau, from which all but the
// hinge's own rows must leave.  (The rows on the flat segments took the
// plain update, and the first factor ended at 87.50 %; the rows leaving
// the hinge crept off the plateau by a step of a hundredth of their
// rigidity's logarithm per iteration, and the combination ended at 87.50 %
// on either set.)
TEST(MomentCurvatureTwins, PlateausInsideTheCurveCloseAsTheHeldEndsDo) {
    const std::string inside = "0 7\n-8.0E6 -1.0\n-8.0E6 -1.0E-3\n-8.0E6 -3.3333E-5\n0.0 0.0\n1.2E7 5.0E-5\n1.2E7 1.0E-3\n1.2E7 1.0\n";
    const std::string held = "0 3\n-8.0E6 -3.3333E-5\n0.0 0.0\n1.2E7 5.0E-5\n";
    std::string log1, log2;
    const auto one = cap_moves(model_on(inside), log1), two = cap_moves(model_on(held), log2);
    for (const std::string* l : {&log1, &log2}) {
        const std::string case1 = l->substr(0, l->find("LOAD CASE :     2"));
        EXPECT_EQ(case1.find("SOLUTION AT"), std::string::npos) << *l;
        EXPECT_EQ(test::count_of(case1, "ANALYSIS COMPLETED"), 4) << *l;  // three factors and the total load
    }
    ASSERT_GE(one.size(), 3u);
    ASSERT_GE(two.size(), 3u);
    for (std::size_t a = 0; a < 3; ++a)
        for (int j = 1; j < 6; ++j)
            EXPECT_NEAR(one[a][j], two[a][j], 1e-4 * std::fabs(two[a][j]) + 1e-12) << "factor " << a + 1 << ", component " << j + 1;
    // every analysis, the combination's too, completes alike
    const auto whole1 = foundation_moves(model_on(inside), log1), whole2 = foundation_moves(model_on(held), log2);
    for (const std::string* l : {&log1, &log2}) EXPECT_EQ(l->find("SOLUTION AT"), std::string::npos) << *l;
    ASSERT_GE(whole1.size(), 3u);  // two cases and the combination
    ASSERT_EQ(whole1.size(), whole2.size());
    for (std::size_t a = 0; a < whole1.size(); ++a) {
        ASSERT_EQ(whole1[a].size(), 6u);
        ASSERT_EQ(whole2[a].size(), 6u);
        for (int j = 0; j < 6; ++j)
            EXPECT_NEAR(whole1[a][j], whole2[a][j], 1e-4 * std::fabs(whole2[a][j]) + 1e-12) << "analysis " << a + 1 << ", component " << j + 1;
    }
}

// The bridge pier's piles bend on two computed curves of their section,
// at 0 kN (largest moment 350 kN-m, at 0.04 1/m) and at 1000 kN (395
// kN-m, at 0.035 1/m), interpolated in the axial force.  Under the ship
// impact the heads of piles 7 and 9 are bent past both curves' last
// points: every node's moment about either axis stays within the largest
// moment of the curves at its axial force (to the closure of the pile
// iteration), where the last points' secants held let them rise 2 % past
// it; the case completes.
TEST(MomentCurvatureTwins, TheBridgePiersHeadsBentPastTheirCurvesKeepTheirLargestMoments) {
    test::RunDir dir("pierhold");
    dir.run(test::slurp(std::string(TOLVE_SOURCE_DIR) + "/examples/bridge_pier_3d_si.inp"));
    const std::string log = dir.read(10);
    ASSERT_NE(log.find("ANALYSIS COMPLETED"), std::string::npos) << log;
    ASSERT_EQ(log.find("SOLUTION AT"), std::string::npos) << log;
    int analysis = 0, nodes = 0;  // analysis: 1 in a load case
    double worst = 0.0;
    for (const std::string& l : test::lines_of(dir.read(12))) {
        if (l.rfind("LOAD C", 0) == 0) analysis = l.rfind("LOAD CASE :", 0) == 0 ? 1 : 0;  // not the combinations' envelopes
        const std::vector<double> v = test::numbers(l);
        if (analysis == 0 || v.size() != 28) continue;
        ++nodes;
        const double P = std::clamp(v[18], 0.0, 1000.0);
        const double largest = 350.0 + 45.0 * P / 1000.0;
        worst = std::max({worst, std::fabs(v[9]) / largest, std::fabs(v[10]) / largest});
    }
    EXPECT_GT(nodes, 0);
    EXPECT_GT(worst, 0.999);  // the heads reach the largest moments
    EXPECT_LT(worst, 1.0005);
}

// The bridge pier with each of its curves given out to 1.0 1/m (one more
// point on its plateau, 350 and 395 kN-m): its heads bend onto that flat
// segment inside the curves, where the shipped curves end and hold their
// last moments.  The two are one section: the pier completes at the
// default iteration limit and its cap moves as the shipped pier's (to the
// closure of the piles).  (The plain update closed on the flat segment by
// a few percent of the way per iteration: the ship impact ended at 93.75 %
// with piles that did not close in 100 iterations.)
TEST(MomentCurvatureTwins, TheBridgePierWithItsCurvesOutToOnePerMetreIsTheShippedPier) {
    const std::string shipped = test::slurp(std::string(TOLVE_SOURCE_DIR) + "/examples/bridge_pier_3d_si.inp");
    std::string out = shipped;
    const std::size_t a = out.find("* NONLINEAR SECTION CURVES, FIRST FAMILY");
    const std::size_t b = out.find("* NONLINEAR SECTION CURVES, SECOND FAMILY");
    ASSERT_NE(b, std::string::npos);
    std::string block = out.substr(a, b - a);
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"\n1 5\n", "\n1 6\n"},
                                   {"\n350.0 0.04\n", "\n350.0 0.04\n350.0 1.0\n"},
                                   {"\n395.0 0.035\n", "\n395.0 0.035\n395.0 1.0\n"}})
        for (std::size_t at = block.find(from); at != std::string::npos; at = block.find(from, at + to.size()))
            block.replace(at, from.size(), to);
    ASSERT_EQ(std::count(block.begin(), block.end(), '\n') - std::count(shipped.begin() + a, shipped.begin() + b, '\n'), 4);
    out.replace(a, b - a, block);
    auto moves = [](const std::string& input, std::string& log) {
        test::RunDir dir("pierout");
        dir.run(input);
        log = dir.read(10);
        std::vector<double> v;
        const std::vector<std::string> lines = test::lines_of(dir.read(7));
        for (std::size_t i = 0; i + 7 < lines.size(); ++i)
            if (lines[i].find("DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN") != std::string::npos)
                for (std::size_t k : {i + 4, i + 7})
                    for (double x : test::numbers(lines[k])) v.push_back(x);
        return v;
    };
    std::string log1, log2;
    const std::vector<double> one = moves(out, log1), two = moves(shipped, log2);
    for (const std::string* l : {&log1, &log2}) {
        ASSERT_NE(l->find("ANALYSIS COMPLETED"), std::string::npos) << *l;
        ASSERT_EQ(l->find("SOLUTION AT"), std::string::npos) << *l;
    }
    ASSERT_EQ(one.size(), 12u);  // two cases, six components
    ASSERT_EQ(two.size(), one.size());
    for (std::size_t j = 0; j < one.size(); ++j) EXPECT_NEAR(one[j], two[j], 1e-4 * std::fabs(two[j]) + 1e-9) << j;
}

}  // namespace
}  // namespace tolve
