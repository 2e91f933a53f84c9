// Per-pile status and failure slots of the parallel loops over piles.
//
// Inside a loop over piles every pile writes only its own slot; after the
// loop the caller merges the slots in pile order:
//  - the run status word takes the first nonzero status in pile order;
//  - the pile-level failure code KFAIL takes the most severe code seen
//    (merge_kfail, with the codes' table in core/run_status.h).
#pragma once

#include "core/run_status.h"
#include "core/sink.h"

namespace tolve {

/// Merges one pile's status into the run status (call in pile order).
inline void merge_status(int& into, int pile) {
    if (into == 0) into = pile;
}

/// Head-response warning blocks written (bearing, pull-out, torsion).
struct WarnCounts {
    int bear = 0, pull = 0, tors = 0;
    // lateral solves of a pile whose head, free to turn, its axial force
    // has left without lateral stiffness (no warning: the cap weighs it)
    int sway = 0;
    WarnCounts& operator+=(const WarnCounts& o) {
        bear += o.bear;
        pull += o.pull;
        tors += o.tors;
        sway += o.sway;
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
