// A Newton iteration about an equilibrium where the force grows as a power
// of the movement below one half (a pile carried by stiff clay whose p-y
// curve is a quarter power): the swing that widens is shortened to the
// equilibrium; one that narrows is left alone.
#include <gtest/gtest.h>

#include <cmath>

#include "cap/capfiles.h"

namespace tolve {
namespace {

struct Outcome {
    int iterations;      // to within 1E-9 of the equilibrium, or the limit
    double error;        // the last distance from it
    int shortened;       // corrections shortened
};

/// Newton on f(u) = sign(u - s) |u - s|^a along the horizontal (index 1 of
/// a plane model's X, Y, rotation) from u = 0, the tangent the exact
/// derivative; the rotation follows the translation as a tenth of it.
Outcome newton(double a, double s, bool swing, int limit = 60) {
    CapSwing sw;
    sw.start();
    double u = 0.0;
    Outcome o{limit, 0.0, 0};
    for (int k = 1; k <= limit; ++k) {
        const double e = u - s;
        o.error = std::fabs(e);
        if (o.error < 1e-9) {
            o.iterations = k;
            break;
        }
        const double f = std::copysign(std::pow(std::fabs(e), a), e);
        const double df = a * std::pow(std::fabs(e), a - 1.0);
        double dU[3] = {0.5 * (-f / df), -f / df, 0.1 * (-f / df)};
        if (swing && cap_swing_shortened(sw, dU, 3, 1, 1e-12)) ++o.shortened;
        EXPECT_DOUBLE_EQ(dU[2], 0.1 * dU[1]);   // the rotation shortened alike
        u += dU[1];
    }
    return o;
}

TEST(CapSwing, AWideningSwingIsShortenedToItsEquilibrium) {
    // a = 7/16: a beam on quarter-power springs answers its head's
    // movement as that power; Newton swings out by 9/7 each time
    for (double s : {0.01, -0.6, 2.0}) {
        const Outcome plain = newton(7.0 / 16.0, s, false);
        EXPECT_GT(plain.error, std::fabs(s));  // runs away without the rule
        const Outcome held = newton(7.0 / 16.0, s, true);
        EXPECT_LT(held.error, 1e-9) << s;
        EXPECT_LE(held.iterations, 6) << s;
        EXPECT_EQ(held.shortened, 1) << s;  // the meeting point is exact for any power
    }
    // a quarter power itself: a swing of 3 times
    EXPECT_LT(newton(0.25, 0.4, true).error, 1e-9);
}

TEST(CapSwing, ANarrowingSwingAndAOneSidedApproachAreLeftAlone) {
    // a = 0.6: Newton crosses the equilibrium and comes back closer
    const Outcome narrowing = newton(0.6, 0.3, true);
    EXPECT_EQ(narrowing.shortened, 0);
    EXPECT_LT(narrowing.error, 1e-9);
    // a power above one: Newton approaches from one side
    EXPECT_EQ(newton(1.5, 0.3, true).shortened, 0);
    // one widening turn is an ordinary iteration finding its way
    CapSwing sw;
    sw.start();
    double d1[3] = {0.0, 1.0, 0.0}, d2[3] = {0.0, -2.0, 0.0}, d3[3] = {0.0, 1.5, 0.0};
    EXPECT_FALSE(cap_swing_shortened(sw, d1, 3, 1, 1e-12));
    EXPECT_FALSE(cap_swing_shortened(sw, d2, 3, 1, 1e-12));
    EXPECT_FALSE(cap_swing_shortened(sw, d3, 3, 1, 1e-12));  // narrows: 1.5 < 2
    EXPECT_EQ(d3[1], 1.5);
}

TEST(CapSwing, InSpaceTheTwoHorizontalsSwingTogetherAndTheVerticalIsKept) {
    CapSwing sw;
    sw.start();
    double d1[6] = {0.3, 0.6, 0.8, 0.0, 0.0, 0.0};  // |h| = 1
    double d2[6] = {0.3, -0.9, -1.2, 1e-3, 2e-3, 3e-3};  // back, |h| = 1.5
    double d3[6] = {0.3, 1.2, 1.6, 0.0, 0.0, 1e-3};  // forth, |h| = 2
    EXPECT_FALSE(cap_swing_shortened(sw, d1, 6, 2, 1e-12));
    EXPECT_FALSE(cap_swing_shortened(sw, d2, 6, 2, 1e-12));
    EXPECT_TRUE(cap_swing_shortened(sw, d3, 6, 2, 1e-12));
    const double a = 1.5 / (1.5 + 2.0);
    EXPECT_DOUBLE_EQ(d3[0], 0.3);
    EXPECT_DOUBLE_EQ(d3[1], 1.2 * a);
    EXPECT_DOUBLE_EQ(d3[2], 1.6 * a);
    EXPECT_DOUBLE_EQ(d3[5], 1e-3 * a);
    // corrections within the tangent's difference step turn nothing
    CapSwing tiny;
    tiny.start();
    double t1[6] = {0, 1e-13, 0, 0, 0, 0}, t2[6] = {0, -2e-13, 0, 0, 0, 0}, t3[6] = {0, 4e-13, 0, 0, 0, 0};
    cap_swing_shortened(tiny, t1, 6, 2, 1e-12);
    cap_swing_shortened(tiny, t2, 6, 2, 1e-12);
    EXPECT_FALSE(cap_swing_shortened(tiny, t3, 6, 2, 1e-12));
}

}  // namespace
}  // namespace tolve
