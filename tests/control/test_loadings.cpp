// An analysis under static or cyclic loading gives the same results whatever
// the analyses run before it under the other loading; the p-y curves printed
// after the analyses are those of the last one's loading, and say so.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "control/switch_runs.h"
#include "support/edit.h"
#include "support/rundir.h"

namespace tolve {
namespace {

const char* const kSwitches = "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 0 0\n";

/// The first two records of a case or combination: static, or cyclic with
/// 20 cycles.
std::string loading(bool cyclic) {
    return std::string(cyclic ? "0 0 0 0 20 100 150\n" : "0 0 0 1 0 100 100\n") + "1.0E-5 1.0E-5 1.0 0.1\n";
}

/// A load case of 400 kips down and 60 kips across at the origin.
std::string load_case(bool cyclic) {
    return loading(cyclic) + (cyclic ? "CYCLIC\n" : "STATIC\n") + "0 0 0 0 0 0 0 0\n2 5 1.0 0 0.0 0.0 0 0 0 0 0\n0\n" +
           kSwitches + "1\n4.0E5 6.0E4 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n0\n0\n0\n0 0 0 0 0 0 0 0\n0\n";
}

/// The front row of the wharf bent alone (four fixed-head 24 in. pipes, 40
/// increments) in its soft clay over sand over stiff clay, the lower layers
/// at their equivalent depths, under the load cases and combinations given.
std::string row(const std::vector<std::string>& cases, const std::string& combinations = "0 0 0 0 0\n") {
    std::string t =
        "ONE ROW OF THE WHARF BENT\nSTATIC AND CYCLIC LOADING\n* CONTROL DATA\n"
        "1 2 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 1 0 0 0 0\n* PILE CAP\n30.0 40.0 4.0 0.0 0.0 0\n* LOAD CASES\n" +
        std::to_string(cases.size()) + " 0 2 1 0\n";
    for (const std::string& c : cases) t += c;
    return t + "* LOAD COMBINATIONS\n" + combinations +
           "* SETS OF DISTRIBUTED LOAD\n0\n* SETS OF SOIL MOVEMENT\n0\n"
           "* PILE GROUPS\n1\n2 4 1 0 0 0 1\n0.0 6.0 1.0 1.0 1.0\n0.0 0.0 0.0 5.0\n"
           "* PILE PROPERTIES\n1\n1 1\n40 80.0 1\n0.0 80.0 1\n"
           "* CROSS SECTIONS\n1\n1 0 1 0\n'PIPE 24 X 0.50'\n24.0 23.0 0.0 0.0 0.0 0.0 0.0 0.5\n"
           "11.5E6 36.91 2549.4 2549.4 0.0 5.864E10 1.381E7 5.537E5 29.0E6 0.0 75.40 1 1.381E7 5.537E5 0\n"
           "12 0 0.5 1 0 0\n'NONE'\n"
           "* SOIL LAYERS\n3\n"
           "1 1\n5.0 20.0\n2 9\n50.0 400.0 0.0 30.0 0.0 0.02 0.0 350.0 3600.0\n"
           "50.0 600.0 0.0 30.0 0.0 0.02 0.0 500.0 5400.0\n"
           "2 4\n20.0 45.0\n2 9\n60.0 0.0 34.0 90.0 0.0 0.0 0.0 800.0 80000.0\n"
           "62.0 0.0 36.0 90.0 0.0 0.0 0.0 1400.0 120000.0\n"
           "3 3\n45.0 100.0\n2 9\n62.0 2000.0 0.0 500.0 0.0 0.005 0.0 1500.0 18000.0\n"
           "64.0 3000.0 0.0 500.0 0.0 0.004 0.0 2000.0 27000.0\n"
           "* GENERATED LOAD-SETTLEMENT CURVES\n1\n1\n"
           "* MOMENT-CURVATURE SETS\n0\n* NONLINEAR SECTION CURVES, FIRST FAMILY\n0\n"
           "* NONLINEAR SECTION CURVES, SECOND FAMILY\n0\n";
}

/// The block of the per-node file under the heading `head` ("LOAD CASE :
/// 2"), up to the next heading.
std::string node_block(const std::string& node, const std::string& head) {
    const std::size_t a = node.find(head + "\n");
    if (a == std::string::npos) return {};
    const std::size_t b = node.find("\nLOAD ", a + head.size());
    return node.substr(a + head.size(), b == std::string::npos ? std::string::npos : b - a - head.size());
}

/// The per-node results of the analysis under `head` in a run of `input`.
std::string analysis(const std::string& input, const std::string& head) {
    test::RunDir dir("loadings");
    EXPECT_EQ(dir.run(input), 0) << dir.read(10);
    const std::string b = node_block(dir.read(12), head);
    EXPECT_GT(b.size(), 1000u) << head;
    return b;
}

// The equivalent depths of the sand and the stiff clay below the soft clay
// follow the loading (the cyclic curves collect less resistance above
// them): an analysis after one under the other loading forms them again
// under its own, so that its results are those it has alone, to the last
// digit of the per-node file.
TEST(Loadings, AnAnalysisIsTheSameAfterOneUnderTheOtherLoading) {
    const std::string alone_static = analysis(row({load_case(false)}), "LOAD CASE :     1");
    const std::string alone_cyclic = analysis(row({load_case(true)}), "LOAD CASE :     1");
    ASSERT_NE(alone_static, alone_cyclic);  // the loading moves the results
    const struct {
        const char* what;
        std::string input, head;
        const std::string& alone;
    } rows[] = {
        {"a cyclic case after a static one", row({load_case(false), load_case(true)}), "LOAD CASE :     2",
         alone_cyclic},
        {"a static case after a cyclic one", row({load_case(true), load_case(false)}), "LOAD CASE :     2",
         alone_static},
    };
    for (const auto& r : rows) EXPECT_EQ(analysis(r.input, r.head), r.alone) << r.what;
}

/// The shipped wharf bent without its combination, printing the p-y curves of
/// its front row at 10 ft (soft clay) and 30 ft (sand), under `n` load cases
/// taken from its own: the static case 1 and the cyclic case 2 of 20 cycles.
std::string wharf(const std::string& cases, int n) {
    std::string t = test::example(test::kWharf);
    t = test::replaced(t, "0 0 0 1 0 100 100 ", "* LOAD COMBINATIONS", cases);
    t = test::replaced(t, "* LOAD COMBINATIONS", "* SETS OF DISTRIBUTED LOAD", "* LOAD COMBINATIONS\n0 0 0 0 0\n");
    t = test::swapped(t, "* GENERATED LOAD-SETTLEMENT CURVES",
                      "* P-Y CURVES TO PRINT\n2\n1 10.0\n0\n1 30.0\n0\n* GENERATED LOAD-SETTLEMENT CURVES");
    t = test::line_edited(t, "2 1 2 1 0 ", std::to_string(n) + " 1 2 1 0");
    return test::line_edited(t, "1 2 0 0 0 0 0 1 0 0 1 0 ", "1 2 0 0 0 0 0 1 0 0 1 1 0 0 1 1 0 0 0 1 0 0 1 0");
}

/// Table N of the echo of a run of `input`, to the end of the file.
std::string table_n(const std::string& input) {
    const test::Outcome r = test::run(input);
    const std::size_t at = r.echo.find("* TABLE N *");
    EXPECT_NE(at, std::string::npos) << test::log_tail(r);
    return at == std::string::npos ? std::string() : r.echo.substr(at);
}

// The printed curves are generated under the loading of the last analysis,
// which the table's heading names: whichever case ran before it, they are
// those of a run of that case alone, to the last digit.
TEST(Loadings, ThePrintedCurvesAreUnderTheLastLoadingAndSaySo) {
    const std::string w = test::example(test::kWharf);
    const std::size_t c1 = w.find("0 0 0 1 0 100 100 "), c2 = w.find("0 0 0 0 20 100 150"),
                      end = w.find("* LOAD COMBINATIONS");
    ASSERT_TRUE(c1 < c2 && c2 < end);
    const std::string stat = w.substr(c1, c2 - c1), cyc = w.substr(c2, end - c2);
    const struct {
        const char* what;
        std::string last, before, heading;
    } rows[] = {
        {"the cyclic case last", cyc, stat, "THE LOADING OF THE LAST ANALYSIS IS CYCLIC, NO. OF CYCLES =       20."},
        {"the static case last", stat, cyc, "THE LOADING OF THE LAST ANALYSIS IS STATIC"},
    };
    std::string curves[2];
    for (int k = 0; k < 2; ++k) {
        const auto& r = rows[k];
        const std::string both = table_n(wharf(r.before + r.last, 2));
        EXPECT_NE(both.find("     * GENERATED P-Y CURVES *\n     " + r.heading + "\n\n     NUMBER OF CURVES  :    2\n"),
                  std::string::npos)
            << r.what << "\n" << both.substr(0, 400);
        EXPECT_EQ(both, table_n(wharf(r.last, 1))) << r.what;
        curves[k] = both.substr(std::min(both.find("CURVE NUMBER"), both.size()));
        EXPECT_GT(curves[k].size(), 2000u) << r.what;
    }
    EXPECT_NE(curves[0], curves[1]);  // the loading moves the curves
}

}  // namespace
}  // namespace tolve
