// The piles of the run at the pile-head points of the plate of a flexible
// cap: each pile's head stiffness and head forces at the plate's
// displacement there, in group axes.  The plate calls them one pile at a
// time on the cap solver's thread, outside every parallel loop: the
// evaluations use one thread's solver arrays of the cap solvers' scratch
// and a serial sink, so their messages reach the run's units at once.
//
// Failures are gathered, not ignored: the first nonzero status of a pile
// evaluation (a pile below the deepest soil layer, a soil or curve fault)
// ends the run with that status, as it ends the rigid cap's iteration; the
// pile-level failure code of the evaluations since the last reset tells
// the plate that the current attempt failed (a pile that did not close, or
// p-y curves shorter than the pile).  The head forces the plate balances
// are evaluated with the head-response warnings on, as the rigid caps
// evaluate their residual, and with the plate's horizontal movement at the
// pile's head as the cap's (for the soil at the cap's level, which the
// plate itself never reads): each pile keeps the warnings of its last
// evaluation (the hand-over's, once a step has converged), which
// hand_warnings() gives to the cap's summary of the pile warnings.
#pragma once

#include <memory>

#include "core/status.h"
#include "frame/context.h"
#include "platecap/platecap_state.h"

namespace tolve {

struct PileLink : PlatePiles {
    /// reports: the piles copy their warnings to the results report (the
    /// analysis is reported, cap_reported).
    explicit PileLink(RunContext& rc, bool reports = true) : rc(rc), reports(reports) {}
    RunContext& rc;
    bool reports;
    int st = 0;     // first nonzero status of a pile evaluation
    int kfail = 0;  // failure code merged over the evaluations since reset_attempt()

    /// 6 x 6 head stiffness S (column by column, group axes) of pile r at
    /// its head displacement y (group axes): central differences with the
    /// fixed steps (full translation step, rotation step 1.0E-11).
    void stiffness(int r, const double* y, double* S) override;
    /// Head forces F (group axes) that pile r exerts at its head for the
    /// head displacement y.
    void forces(int r, const double* y, double* F) override;

    /// The head's X (GXCOR), the arm below the plate.
    double head_level(int r) const override;
    int status() const override { return st; }
    /// A pile that did not close (or p-y curves shorter than the pile).
    bool attempt_failed() const override { return is_failure(kfail); }
    void reset_attempt() override { kfail = kFailNone; }

    /// The warnings of every pile's last force evaluation, in pile order,
    /// into the cap's warning scratch and the run's warning counters.
    void hand_warnings();

private:
    std::unique_ptr<PileSlot[]> last;  // last[r - 1]: pile r's last force evaluation
    int nlast = 0;
    PileSlot& last_of(int r);
};

}  // namespace tolve
