// Group g's own rows for one call of a per-pile routine from a test, handed
// as the run's own callers hand them: the plot points of the run's soil
// state (read by curve generation only) and, for a serial caller, the run
// constant pi.  The head-response warnings the call counted are added to
// the run's counters when the rows go, as a loop's merge adds them.
#pragma once

#include "frame/context.h"
#include "soil/pilerows.h"

namespace tolve::test {

/// Who calls: a pile of a parallel loop (its messages in a pile's buffer),
/// or a serial caller (messages to the run's units), which alone may write
/// the run's constants.
enum class Caller { PileLoop, Serial };

class Rows {
public:
    Rows(RunContext& rc, int g, Caller caller = Caller::PileLoop)
        : rc_(rc), pts_(plot_points(rc.soil)), r_(rc, g) {
        r_.plot = &pts_;
        if (caller == Caller::Serial) r_.run_pi = &rc.inp.k.PI;
    }
    Rows(const Rows&) = delete;
    Rows& operator=(const Rows&) = delete;
    ~Rows() {
        if (r_.warn.bear == 0 && r_.warn.pull == 0 && r_.warn.tors == 0) return;
        rc_.pile.NWBEAR += r_.warn.bear;
        rc_.pile.NWPULL += r_.warn.pull;
        rc_.pile.NWTORS += r_.warn.tors;
    }
    operator PileRows&() { return r_; }
    PileRows& operator*() { return r_; }

private:
    RunContext& rc_;
    PlotPoints pts_;
    PileRows r_;
};

}  // namespace tolve::test
