// The convergence test both cap solvers share: the iteration gates, the
// relative error, the floors of each model and the alternate tolerances.
// Each case passes by one rule only: the relative error (increment over
// total) stays above the tolerance wherever a floor is meant to decide.
// With an embedded cap, an increment that moves the pile heads no more
// than the piles' own tolerance, and no less than the one before, closes
// the step once the cap's resistance enters by its secant.
#include <gtest/gtest.h>

#include <string>

#include "cap/capfiles.h"
#include "core/numeric.h"
#include "frame/context.h"

namespace tolve {
namespace {

// The floors of the two models: the plane model 1.0E-10 throughout, the
// space model 1.0E-12, relaxed to 1.0E-8 past iteration 40.
const CapFloors kPlane{sp(1e-10f), 0.0, 0};
const CapFloors kSpace{sp(1e-12f), sp(1e-8f), 40};

struct Case {
    const char* what;
    CapFloors floors;
    int iter, sm, kaltol;
    CapNorms d, r;
    int expected;
    // an embedded cap: the largest pile-head movement of the increment and
    // of the one before (negative: none)
    double heads = -1.0, before = -1.0;
};

TEST(CapConvergence, GatesFloorsAndTolerances) {
    const CapNorms zero{0.0, 0.0, 0.0}, far{1.0, 2.0, 1.0};
    const Case cases[] = {
        {"first iteration never converges", kSpace, 1, 0, 0, zero, zero, 0},
        {"second iteration with nothing moving", kSpace, 2, 0, 0, zero, zero, 1},
        {"soil movement: eleven iterations at least", kSpace, 11, 1, 0, zero, zero, 0},
        {"soil movement: the twelfth may converge", kSpace, 12, 1, 0, zero, zero, 1},
        {"relative error within the tolerance", kPlane, 3, 0, 0, {1e-4, 1.0, 9.0}, {2e-4, 1.0, 9.0}, 1},
        {"rotations not within it", kPlane, 3, 0, 0, {1e-4, 1.0, 9.0}, far, 0},
        {"plane floor on the increment", kPlane, 3, 0, 0, {5e-11, 1e-9, 9.0}, {5e-11, 1e-9, 9.0}, 1},
        {"plane floor on the total", kPlane, 3, 0, 0, {1.0, 5e-11, 9.0}, {1.0, 5e-11, 9.0}, 1},
        {"plane: no relaxation for long steps", kPlane, 45, 0, 0, {5e-9, 1e-8, 9.0}, {5e-9, 1e-8, 9.0}, 0},
        {"space floor", kSpace, 3, 0, 0, {5e-13, 1e-11, 9.0}, {1.0, 5e-13, 9.0}, 1},
        {"space: the plane floor is above its own", kSpace, 3, 0, 0, {5e-11, 1e-9, 9.0}, {5e-11, 1e-9, 9.0}, 0},
        {"space: not relaxed at iteration 40", kSpace, 40, 0, 0, {5e-9, 1e-8, 9.0}, {5e-9, 1e-8, 9.0}, 0},
        {"space: relaxed at iteration 41", kSpace, 41, 0, 0, {5e-9, 1e-8, 9.0}, {1.0, 5e-9, 9.0}, 1},
        {"alternate tolerances on the largest component", kPlane, 3, 0, 1, {1.0, 2.0, 0.01}, {1.0, 2.0, 0.02}, 1},
        {"alternate tolerances switched off", kPlane, 3, 0, 0, {1.0, 2.0, 0.01}, {1.0, 2.0, 0.02}, 0},
        {"one rotation above its alternate tolerance", kPlane, 3, 0, 1, {1.0, 2.0, 0.01}, {1.0, 2.0, 0.03}, 0},
        {"at the iteration limit: go on", kPlane, 50, 0, 0, far, far, 0},
        {"past the iteration limit: the step fails", kPlane, 51, 0, 0, far, far, -1},
        // an embedded cap past its tenth iteration: an increment within the
        // piles' deflection tolerance (1e-5) that no longer shrinks
        {"heads wandering within the piles' tolerance", kSpace, 11, 0, 0, far, far, 1, 8e-6, 5e-6},
        {"the same in the plane", kPlane, 11, 0, 0, far, far, 1, 8e-6, 8e-6},
        {"heads at the tolerance", kSpace, 11, 0, 0, far, far, 1, 1e-5, 1e-5},
        {"not in the tenth iteration", kSpace, 10, 0, 0, far, far, 0, 8e-6, 5e-6},
        {"an increment still shrinking", kSpace, 11, 0, 0, far, far, 0, 5e-6, 8e-6},
        {"heads beyond the tolerance", kSpace, 11, 0, 0, far, far, 0, 2e-5, 1e-5},
        {"the step's first tested increment", kSpace, 11, 0, 0, far, far, 0, 8e-6, -1.0},
        {"no embedded cap", kSpace, 11, 0, 0, far, far, 0, -1.0, -1.0},
        {"under soil movement not before the twelfth", kSpace, 11, 1, 0, far, far, 0, 8e-6, 5e-6},
        {"wandering past the limit still fails", kPlane, 51, 0, 0, far, far, -1, 2e-5, 2e-5},
    };
    RunContext rc;
    for (const Case& c : cases) {
        CaseRecord& cc = rc.ctl.cc;
        cc.TOLCAP = 1e-3;
        cc.KALTOL = c.kaltol;
        cc.TOLDSP = 0.01;
        cc.TOLROT = 0.025;
        cc.MAXITF = 50;
        cc.TOLPIL = 1e-5;
        EXPECT_EQ(cap_converged(rc, c.iter, c.sm, c.d, c.r, c.floors, c.heads, c.before), c.expected)
            << c.what;
    }
}

TEST(CapConvergence, TheLogShowsTheErrorsItTested) {
    RunContext rc;
    rc.units[kLog].open_memory();
    rc.ctl.cc.KALTOL = 1;
    cap_converged(rc, 7, 0, {1.0, 4.0, 0.5}, {3.0, 0.0, 0.125}, kPlane);
    const std::string log(rc.units[kLog].memory_bytes());
    EXPECT_EQ(log,
              "     ITERATION    7\n"
              "                   - ErrDsp   0.25000D+00, IncDsp   0.10000D+01, TotDsp   0.40000D+01\n"
              "                   - ErrRot   0.30000D+01, IncRot   0.30000D+01, TotRot   0.00000D+00\n"
              "                   - MaxDsp   0.50000D+00, MaxRot   0.12500D+00\n");
}

}  // namespace
}  // namespace tolve
