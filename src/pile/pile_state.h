// Words of the single-pile solvers.
#pragma once

#include <cstdint>

#include "core/array.h"
#include "frame/extents.h"
#include "soil/soil_state.h"

namespace tolve {

inline constexpr int MXPTYPW = 51;  // pile types plus the cap's own member

/// One row vector of the pile solvers: 207 positions, head at row 4.
using RowVec = Fixed<double, MXNPOS>;
/// One row vector of integer flags.
using RowFlag = Fixed<int, MXNPOS>;

// ---- the kept words of the rigidity update (pile/eisecant.h)

/// Distinct moment-curvature sets along one pile and bending direction: a
/// pile type names one set per section segment.
inline constexpr int MXEIFAM = MXSEG;

/// One moment-curvature curve as the rigidity update reads it: its points
/// (curvature cu[j - 1] and moment mo[j - 1] of point j, in the working
/// sets), the two rigidities that do not depend on the curvature, at or
/// below the first point and beyond the last, and the curvatures at which
/// it leaves its first slope on either side (its elastic limits).
struct EiCurve {
    const double* cu;
    const double* mo;
    int n;             // points; below 1 the curve gives no rigidity
    bool low_ok;       // a rigidity at or below the first point
    bool high_ok;      // a rigidity beyond the last point
    bool hold_low;     // the first point lies at negative curvature: M1 held below it
    bool hold_high;    // the last point lies at positive curvature: Mn held beyond it
    bool lanes;        // few points of strictly rising curvature: evaluated by rows
    bool flat;         // a segment of the curve keeps one moment (of two points)
    double low, high;  // M1/C1 (M2/C2 when C1 = 0), Mn/Cn
    double elo, ehi;   // elastic limits: -inf, +inf where the curve has no point on that side
};

/// One moment-curvature set met along a pile, with what the update reads
/// of it.  An elastic-plastic set: its limit values at zero axial force.
/// User curves: the curve of the axial force last asked for and the next
/// one, with the words of the interpolation between them.
struct EiFamily {
    int k;                  // the set
    double c[2], m[2];      // limit curvature and moment of sides 1 and 2
    double ratio[2];        // m / c (only read where c is not 0)
    int pformed;            // 1: the curves below are those of the force pbits
    std::uint64_t pbits;    // the axial force, bit for bit
    EiCurve lo, hi;         // curve o and curve o + 1
    bool two;               // interpolate between them in the axial force
    double a, dl;           // load(o + 1) - P, load(o + 1) - load(o)
    double held_below;      // a curvature below this, or above held_above, lies
    double held_above;      // past an end whose moment either curve holds (-inf, +inf: none)
    bool flat;              // either curve has a segment of one moment
};

/// What a row of a pile takes its rigidity from.
enum class EiRow : signed char {
    Elastic,  // no moment-curvature data or capacity: the rigidity stays, flag 0
    Limit,    // the limit form of a specified moment capacity
    Keep,     // a set without curves: rigidity and flag stay
    Section,  // an elastic-plastic set (family fam)
    Curves,   // user curves of a set (family fam)
};

/// One bending direction of a pile: each row's source (rows 4..n+4 at
/// index row_incs(i)), the limit form's curvature, moment and the section's
/// own rigidity by row, the sets met.
struct EiDirPlan {
    int nfam;
    EiFamily fam[MXEIFAM];
    EiRow kind[MXNODE];
    unsigned char famof[MXNODE];
    double clim[MXNODE], mn[MXNODE], ei[MXNODE];
    int nrun;                    // runs of rows of user curves of one set
    short run[MXNODE][2];        // a run's first row and the row after it (indices)
    int nother;                  // the other rows, in order
    short other[MXNODE];
};

/// The words of the rigidity update of one pile group that depend only on
/// the depth of its rows and on the section and moment-curvature tables,
/// with the axial force's choice of curves, and what they were formed from.
/// All zero (as allocated): never formed.
struct EiPlan {
    int epoch;          // in place while it equals PileState::ei_epoch
    int g, t, n;        // pile group, pile type, increments
    int formed[2];      // 1: direction d formed
    double head;        // GHEAD(g)
    double x[MXNODE];   // NDIST(g, m), m = 1..n+1, at x[m - 1]
    EiDirPlan dir[2];
};

/// What a pile evaluation is asked for besides its head forces: every
/// caller names the pass it runs, down to the laterally loaded pile.
enum class PilePass {
    HeadForces,           // the head forces only (the iterations, their checks and tangents)
    Results,              // the results pass: the group's result records are filed
    PointResults,         // the results pass of a pushover point: its current results only
    EquivalentStiffness,  // the equivalent-stiffness pass: the group's secant rows are filed
};

/// Whether the axial and torsional head responses write their warning
/// blocks and count them: on for the group force vector of the cap
/// iterations (rigid and flexible cap alike), off for every other
/// evaluation (tangents, checks, result passes).
enum class HeadWarnings { Off, On };

struct PileState {
    PileState() {
        // Left unallocated when the memory cannot be had: each pile then
        // forms its words in its thread's work storage at every solve.
        ei_plan.allocate(MXGRP1);
    }
    PileState(const PileState&) = delete;
    PileState& operator=(const PileState&) = delete;

    /// Increment length h = length / increments of each pile type; set once,
    /// serially, by PILEPREP before any parallel loop over piles.
    Fixed<double, MXPTYPW> INCLEN;

    /// Head-response warning counters (bearing, pull-out, torsion): the
    /// piles' counts (PileRows::warn), added after each loop over piles in
    /// pile order; cleared and read by the cap solvers.
    int NWBEAR = 0, NWPULL = 0, NWTORS = 0;

    /// Per pile group: the kept words of its rigidity update (pile/eisecant.h),
    /// written only by the thread that evaluates the group, through its
    /// PileRows.  The section and moment-curvature tables are not part of
    /// what a plan compares: whoever changes them after the input echo
    /// moves ei_epoch on (serially, outside the loops over piles), which
    /// puts every plan out of place.  No routine of the run does.
    Array<EiPlan, 1> ei_plan;  // (g)
    int ei_epoch = 1;          // plans of another epoch are not in place
};

}  // namespace tolve
