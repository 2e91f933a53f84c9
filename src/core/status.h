// Per-pile status and failure slots of the parallel loops over piles.
//
// Inside a loop over piles every pile writes only its own slot; after the
// loop the caller merges the slots in pile order:
//  - the run status word takes the first nonzero status in pile order;
//  - the pile-level failure code KFAIL takes the most severe code seen:
//    5 (user curves shorter than the pile) over 1 (a pile did not close)
//    over 4 (no tip movement matched the head movement, informational) over
//    0, and any other code (2, 3: the cap solvers' own) over all of them.
//    A failure is therefore never hidden by an informational 4, and the
//    merged word is the same whatever the thread count or schedule.
#pragma once

#include "core/sink.h"

namespace tolve {

inline int kfail_rank(int k) {
    switch (k) {
        case 0: return 0;
        case 4: return 1;
        case 1: return 2;
        case 5: return 3;
        default: return 4;
    }
}

/// Merges one pile's KFAIL into the running value (call in pile order).
inline void merge_kfail(int& into, int pile) {
    if (kfail_rank(pile) > kfail_rank(into)) into = pile;
}

/// Merges one pile's status into the run status (call in pile order).
inline void merge_status(int& into, int pile) {
    if (into == 0) into = pile;
}

/// Head-response warning blocks written (bearing, pull-out, torsion).
struct WarnCounts {
    int bear = 0, pull = 0, tors = 0;
    WarnCounts& operator+=(const WarnCounts& o) {
        bear += o.bear;
        pull += o.pull;
        tors += o.tors;
        return *this;
    }
};

/// What one pile writes during a parallel loop.
struct PileSlot {
    int status = 0;
    int kfail = 0;
    WarnCounts warn;
    PileBuffer buf;
    void reset() {
        status = 0;
        kfail = 0;
        warn = {};
        buf.clear();
    }
};

}  // namespace tolve
