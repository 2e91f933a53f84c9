// Solves whose cracked rows close slowly: the bridge pier's concrete piles
// on their moment-curvature data, where the plain rigidity update of rows
// that are not held leaves a solve open at the iteration limit a little
// above the tolerance, and the load step with it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/switch_runs.h"
#include "support/edit.h"

namespace tolve {
namespace {

constexpr const char* kPrintedCurves = R"(* P-Y CURVES TO PRINT
6
1 4.0
0
1 4.0
3
0.001 0.01 0.1
1 10.0
0
1 10.0
3
0.001 0.01 0.1
1 16.0
0
1 16.0
3
0.001 0.01 0.1
)";

/// The pier with its impact case on the rigidities of the previous
/// iteration, its piles turned by THETA, p-y curves printed (item 17 as
/// given) and the soils below.
std::string pier_variant(int item17, const std::string& soils) {
    using test::line_edited;
    std::string m = test::example(test::kPier);
    m = line_edited(m, "2 3 0 0 0 0 0 2 1 0 0 0",
                    "2 3 0 0 0 0 0 2 1 0 0 1 0 0 1 1 " + std::to_string(item17) + " 0 0 0 0 0 0 0");
    m = line_edited(m, "0 0 0 1 0 100 100                                  ! case 2", "0 0 0 0 50 100 100");
    m = line_edited(m, "0.0 -1.5 -1.5 225.0", "0.0 -1.5 -1.5 0.0 80.54 225.0 2.0");
    m = line_edited(m, "0.0 -1.5 1.5 135.0", "0.0 -1.5 1.5 0.0 80.54 135.0 2.0");
    m = line_edited(m, "0.0 1.5 -1.5 315.0", "0.0 1.5 -1.5 0.0 80.54 315.0 2.0");
    m = line_edited(m, "0.0 1.5 1.5 45.0", "0.0 1.5 1.5 0.0 80.54 45.0 2.0");
    return test::replaced(m, "1 1                                                ! soft clay",
                          "* GENERATED LOAD-SETTLEMENT CURVES", soils + kPrintedCurves);
}

TEST(SlowRows, ThePiersImpactOnCrackedRowsCompletesAtTheDefaultLimits) {
    struct Case {
        const char* name;
        std::string input;
    };
    const std::vector<Case> cases = {
        {"soft clay with k, stiff clay with free water, soft clay",
         pier_variant(0, R"(1 11
2.0 6.0
2 9
9.0 0.0 0.0 0.0 0.0 0.0 0.0 15.0 180.0
9.5 0.0 0.0 0.0 0.0 0.0 0.0 22.0 270.0
2 12
6.0 14.0
2 9
9.0 50.0 0.0 30000.0 0.0 0.01 0.0 40.0 4000.0
9.5 70.0 0.0 30000.0 0.0 0.01 0.0 70.0 6000.0
3 13
14.0 30.0
2 9
6.0 20.0 0.0 8000.0 0.0 0.02 0.5 70.0 900.0
6.0 30.0 0.0 8000.0 0.0 0.02 0.5 95.0 1350.0
)")},
        {"stiff clay with free water over stiff clay without",
         pier_variant(1, R"(1 2
2.0 6.0
2 9
9.5 100.0 0.0 135000.0 0.0 0.005 0.0 15.0 180.0
10.0 150.0 0.0 135000.0 0.0 0.004 0.0 22.0 270.0
2 2
6.0 14.0
2 9
9.5 100.0 0.0 135000.0 0.0 0.005 0.0 40.0 4000.0
10.0 150.0 0.0 135000.0 0.0 0.004 0.0 70.0 6000.0
3 3
14.0 30.0
2 9
9.5 100.0 0.0 135000.0 0.0 0.005 0.0 70.0 900.0
10.0 150.0 0.0 135000.0 0.0 0.004 0.0 95.0 1350.0
)")},
        {"the shipped soils, the lateral loads 1.55 times",
         test::line_edited(test::line_edited(test::example(test::kPier), "0.0 600.0 -1800.0",
                                             "0.0 930.0 -2790.0 0.0 0.0 0.0 -1.5 0.0 0.0"),
                           "6000.0 0.0 0.0 1200.0 0.0 2400.0", "6000.0 0.0 0.0 1860.0 0.0 3720.0 0.0 0.0 0.0")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const test::Outcome r = test::run(c.input);
        test::expect_completed(r);
        EXPECT_FALSE(test::has(r.completion, "SOLUTION AT")) << r.completion;
    }
}

}  // namespace
}  // namespace tolve
