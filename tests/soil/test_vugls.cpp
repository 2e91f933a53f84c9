// Vuggy limestone: the worked node, the reaction at and beyond y2, zero
// strength, and the generated curve.
#include <gtest/gtest.h>

#include <cmath>

#include "core/numeric.h"
#include "soil/crit_fixture.h"

namespace tolve {
namespace {

class Vuggy : public test::CritTest {};

TEST_F(Vuggy, WorkedNodeAndDefaults) {
    auto& t = *this;
    t.build(6, {.gam = 0.05, .c = 2000});
    // k1 = 2e6, y1 = 0.0096, p1 = 19200, pu = 24000, y2 = 0.0576
    struct Case {
        double y, p;
    } cases[] = {{0.0048, 9600},  {0.0096, 19200}, {0.0336, 21600},
                 {0.0576, 24000}, {0.1, 24000},    {5.0, 24000}};
    for (const Case& k : cases) EXPECT_NEAR(t.at(11, k.y).first, k.p, 1e-3) << k.y;
    EXPECT_NEAR(t.at(11, 0.0576 * (1 - 1e-12)).first, 24000, 1e-3);  // continuous at y2 and y1
    EXPECT_NEAR(t.at(11, 0.0096 * (1 - 1e-12)).first, 19200, 1e-3);
    // zero deflection: p = 0, the modulus k1 over the Y-FACTOR
    t.rc->wk.YFAC(1) = 2.0;
    const auto [p0, e0] = t.at(11, 0.0);
    EXPECT_EQ(p0, 0.0);
    EXPECT_DOUBLE_EQ(e0, 1e6);
    // defaults 0 .. 16/15 y2 in steps of 0.00016 b
    t.rc->wk.YFAC(1) = 1.0;
    ASSERT_EQ(t.generate(120.0, true), 0);
    const auto pts = t.points();
    for (int k = 0; k < 17; ++k) EXPECT_NEAR(pts[k].first, k * 0.0024 / 15 * 24, 1e-7) << k;
    EXPECT_EQ(t.rc->soil.PYGKIND, 6);
    // zero strength: no resistance, finite default deflections
    t.build(6, {.gam = 0.05, .c = 0});
    ASSERT_EQ(t.generate(120.0, true), 0);
    for (const auto& [y, p] : t.points()) {
        EXPECT_TRUE(std::isfinite(y));
        EXPECT_EQ(p, 0.0);
    }
    // printed block
    t.build(6, {.gam = 0.05, .c = 2000});
    ASSERT_EQ(t.generate(120.0, false), 0);
    const auto echo = t.lines(t.bytes(32));
    ASSERT_EQ(echo.size(), 6u + 17u);
    EXPECT_EQ(echo[1], "          DEPTH BELOW GS     DIAM        C       ");
    EXPECT_EQ(echo[2], "                FT            IN     LBS/IN**2 ");
    EXPECT_EQ(echo[3], "               10.00         24.000   0.1E+04");
    EXPECT_EQ(echo[4], "                                      Y                   P");
    const auto plot = t.lines(t.bytes(17));
    EXPECT_EQ(plot[2].substr(plot[2].size() - 2), "  ");
}

}  // namespace
}  // namespace tolve
