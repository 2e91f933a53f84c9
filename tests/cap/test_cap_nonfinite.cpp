// A number that is not finite in the cap solution ends the run with a
// message naming what was being computed, never a completed analysis.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "cap/cap_fixture.h"
#include "cap/capfiles.h"

namespace tolve {
namespace {

TEST(CapNonFinite, NamesWhatWasComputedAndEndsTheRun) {
    test::CapCase c{3};
    RunContext& r = c.ctx();
    const double good[3] = {1.0, -2.0, 3.0e300}, bad[3] = {1.0, NAN, 3.0}, inf[2] = {0.0, -INFINITY};
    int st = 0;
    EXPECT_TRUE(cap_finite(r, good, 3, "THE FORCES OF THE PILES AT THE CAP", 1, 1, st));
    EXPECT_EQ(st, 0);
    EXPECT_EQ(c.text(10), "");
    EXPECT_FALSE(cap_finite(r, bad, 3, "THE DISPLACEMENTS OF THE PILE CAP", 2, 7, st));
    EXPECT_EQ(st, kStatusNonFinite);
    const std::string block =
        "\n     **** FATAL ERROR ****\n     A NUMBER THAT IS NOT FINITE AROSE IN THE DISPLACEMENTS OF "
        "THE PILE CAP\n     LOAD STEP    2, ITERATION    7\n";
    EXPECT_EQ(c.text(10), block);
    EXPECT_EQ(c.text(16), block);
    // an earlier status is kept
    st = 14;
    EXPECT_FALSE(cap_finite(r, inf, 2, "THE STIFFNESS OF THE PILE GROUP", 1, 1, st));
    EXPECT_EQ(st, 14);
}

}  // namespace
}  // namespace tolve
