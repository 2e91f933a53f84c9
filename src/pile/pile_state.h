// Words of the single-pile solvers, and the working tables they read that
// have no home yet.
#pragma once

#include <atomic>

#include "core/array.h"
#include "frame/extents.h"

namespace tolve {

inline constexpr int MXPTYPW = 51;  // pile types plus the cap's own member
inline constexpr int MXUCRV = 50;   // user head curves, and points per curve
inline constexpr int MXJ2PT = 25;   // soil-movement points of the input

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

    /// Head-response warning counters (bearing, pull-out, torsion).  Raised
    /// from the worker threads of the loops over piles, one per written
    /// warning block; cleared and read by the cap solvers.
    std::atomic<int> NWBEAR{0}, NWPULL{0}, NWTORS{0};

    // ---- words of the cap solvers that the pile routines read (kept here
    // until the cap solvers' state carries them):
    int KSTAT = 0;  // result-pass word: 0 head forces only, 1 results pass, 2 equivalent stiffness
    int KWARN = 0;  // 1 while head-response warnings are written and counted

    // ---- stand-ins until the echo's tables and the input areas land:
    // user axial head curves (working copy): points, displacement, load
    Fixed<int, MXUCRV> UAXPTS;
    Fixed<double, MXUCRV, MXUCRV> UAXDSP, UAXLD;  // (curve, point)
    // user torque-rotation curves (working copy): points, rotation, torque
    Fixed<int, MXUCRV> UTRPTS;
    Fixed<double, MXUCRV, MXUCRV> UTRROT, UTRTOR;  // (curve, point)
    // soil-movement points of the input (TABLE J2): depth, movement along
    // global Y and along global Z
    Fixed<double, MXJ2PT> J2DEP, J2MY, J2MZ;
    // working moment-curvature sets; the tables are allocated by whoever
    // fills them (set k, curve c, point j)
    Array<int, 1> MCNCRV;         // (k) curves of the set
    Array<double, 2> MCLOAD;      // (k, c) axial load of the curve, ascending
    Array<int, 2> MCNPT;          // (k, c) points of the curve
    Array<double, 3> MCMOM, MCCURV;  // (k, c, j)
    Array<int, 1> MCNLSEC;        // (k) 1: elastic-plastic form of a computed section
    Array<double, 3> NLMOM, NLCURV;  // (k, c, j) points of the elastic-plastic form
};

}  // namespace tolve
