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


// An iteration whose increment, displacements or norms are no longer finite
// has diverged: the runtime file says so in words, never with the numbers,
// and the step fails as at a singular tangent; at the minimum increment the
// warning says why the cap did not converge.
TEST(CapNonFinite, ADivergedIterationIsSaidInWordsAndFailsItsStep) {
    test::CapCase c{3};
    RunContext& r = c.ctx();
    const double dU[3] = {1.0, -2.0, 3.0e300}, U[3] = {0.5, 0.5, 0.5};
    const CapNorms fine{1.0, 2.0, 1.0};
    struct Row {
        const char* what;
        double value;     // put into the increment
        CapNorms d;       // the displacements' norms
    } rows[] = {
        {"finite", 1.0, fine},
        {"NaN increment", NAN, fine},
        {"infinite increment", -INFINITY, fine},
        {"overflowed norm", 1.0, {INFINITY, INFINITY, 1.0}},
        {"overflowed error", 1.0, {1.0e300, 1.0e-300, 1.0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        c.rc->units[kLog].clear_memory();
        r.cap.KFAIL = kFailNone;
        double inc[3] = {dU[0], dU[1], dU[2]};
        inc[1] = row.value;
        const bool finite = row.value == 1.0 && row.d.inc == fine.inc;
        EXPECT_EQ(cap_iteration_finite(r, 20, {inc, U}, row.d, fine), finite);
        EXPECT_EQ(r.cap.KFAIL, finite ? kFailNone : kFailDiverged);
        EXPECT_EQ(c.text(10), finite ? "" : "     ITERATION   20 DIVERGED: DISPLACEMENTS NOT FINITE\n");
        EXPECT_EQ(c.text(16), "");
    }
    EXPECT_FALSE(is_failure(kFailDiverged));
    EXPECT_EQ(failed_first_step(kFailDiverged), CompletionCode::NoCapConvergence);
    c.rc->units[kLog].clear_memory();
    cap_minstep_warning(r, CapRole::total_load(), kFailDiverged, 100, 0.5);
    const std::string said = "\n\n     ** WARNING **  PILE CAP DISPL DOES NOT CONVERGE: ITS ITERATION DIVERGED\n\n";
    EXPECT_EQ(c.text(10), said);
}

}  // namespace
}  // namespace tolve
