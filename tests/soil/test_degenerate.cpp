// Degenerate soil values through every criterion: no undefined value ever
// reaches a reaction or a modulus, and a refusal comes only with its own
// status word.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "soil/crit_fixture.h"

namespace tolve {
namespace {

class Degenerate : public test::CritTest {};

TEST_F(Degenerate, NoUndefinedValues) {
    const double deg = std::numbers::pi / 180;
    const test::End ends[] = {
        {.gam = 0.035},                                              // nothing but weight
        {.gam = 0.035, .c = 0, .phi = 1e-4},                         // friction barely there
        {.gam = 0.035, .c = 2, .phi = 5 * deg, .k = 1},              // soft everything
        {.gam = 0.035, .c = 20, .phi = 50 * deg, .k = 5000, .er = 1, .e50 = 1e-6, .rqd = 100},
        {.gam = 0.0, .c = 5, .phi = 30 * deg},                       // no weight
        {.gam = 0.035, .c = 5, .phi = 30 * deg, .er = 0, .e50 = 0},  // no rock modulus or strain
    };
    for (int code : {1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14}) {
        for (const test::End& e : ends) {
            for (int kload : {0, 1}) {
                build(code, e);
                rc->ctl.cc.STATIC = kload == 1;
                rc->ctl.cc.NCYCLE = kload == 0 ? 0 : 10;
                for (double y : {0.0, 1e-15, 1e-3, 0.4, 5.0}) {
                    cols = test::NodeCols{};
                    for (int i = 1; i <= 101; ++i) cols.Y(i) = y * (i % 2 ? 1 : -1);
                    const int st = run();
                    const bool refused = st == 21 || st == 28 || st == 29 || st == 30;
                    EXPECT_TRUE(st == 0 || refused) << code << " status " << st;
                    for (int i = 1; i <= 101; ++i) {
                        ASSERT_TRUE(std::isfinite(cols.P(i))) << code << " y " << y << " node " << i;
                        ASSERT_TRUE(std::isfinite(cols.ES(i))) << code << " y " << y << " node " << i;
                    }
                }
                // and the generated curves
                buf.clear();
                const int st = generate(120.0, true);
                for (const auto& [gy, gp] : points())
                    ASSERT_TRUE(std::isfinite(gy) && std::isfinite(gp)) << code << " status " << st;
            }
        }
    }
}

}  // namespace
}  // namespace tolve
