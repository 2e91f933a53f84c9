// Whole runs of the every-section example with its nonlinear section as a
// user-defined EI section on moment-curvature set 1 about both axes: an
// elastic-plastic set of five points (a plateau of +/-1.2E7 lb-in from
// +/-5.0E-5 to +/-1.0E-3 1/in), read by its limit values, and the same set
// with one more point on the plateau (1.2E7 at 5.0E-4), read as user
// curves.  They are one section: the same moments and the same plastic
// hinges.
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
/// case 1 the head of group 4 is on the plateau), and set 1 of five points
/// or of six.
std::string model(bool six) {
    std::string t = test::slurp(std::string(TOLVE_SOURCE_DIR) + "/examples/every_section_3d_english.inp");
    t = test::swapped(t, "\n2 0.0 0.0 36.0", "\n10 0.0 0.0 36.0");  // a user-defined EI section
    t = test::line_edited(t, "0 0 0 0 1 0 0 1 0.01", "0 0 1 1 1 0 0 1 0.01 0.02 0.12 0 1.4 0.0 0.0 0");  // on set 1
    const std::string points = six ? "0 6\n-1.2E7 -1.0E-3\n-1.2E7 -5.0E-5\n0.0 0.0\n1.2E7 5.0E-5\n1.2E7 5.0E-4\n1.2E7 1.0E-3\n"
                                   : "0 5\n-1.2E7 -1.0E-3\n-1.2E7 -5.0E-5\n0.0 0.0\n1.2E7 5.0E-5\n1.2E7 1.0E-3\n";
    return replaced(t, "0 4\n0.0 0.0", "* NONLINEAR SECTION CURVES, FIRST FAMILY", points);
}

struct Twin {
    std::vector<std::string> hinges;  // the hinge lines of the results file
    std::vector<int> marks;           // quantities 28 and 29 of every node of load case 1
    double top_moment = 0.0;          // the largest |Mz|, |My| along group 4 in load case 1
    std::string log;
};

Twin run_twin(bool six) {
    test::RunDir dir("mphi");
    dir.run(model(six));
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

}  // namespace
}  // namespace tolve
