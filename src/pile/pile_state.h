// Words of the single-pile solvers.
#pragma once

#include "core/array.h"
#include "frame/extents.h"

namespace tolve {

inline constexpr int MXPTYPW = 51;  // pile types plus the cap's own member

/// One row vector of the pile solvers: 207 positions, head at row 4.
using RowVec = Fixed<double, MXNPOS>;
/// One row vector of integer flags.
using RowFlag = Fixed<int, MXNPOS>;

struct PileState {
    PileState() = default;
    PileState(const PileState&) = delete;
    PileState& operator=(const PileState&) = delete;

    /// Increment length h = length / increments of each pile type; set once,
    /// serially, by PILEPREP before any parallel loop over piles.
    Fixed<double, MXPTYPW> INCLEN;

    /// Head-response warning counters (bearing, pull-out, torsion): the
    /// piles' counts (PileRows::warn), added after each loop over piles in
    /// pile order; cleared and read by the cap solvers.
    int NWBEAR = 0, NWPULL = 0, NWTORS = 0;

    // ---- words of the cap solvers that the pile routines read (kept here
    // until the cap solvers' state carries them):
    int KSTAT = 0;  // result-pass word: 0 head forces only, 1 results pass, 2 equivalent stiffness
    int KWARN = 0;  // 1 while head-response warnings are written and counted
};

}  // namespace tolve
