// The laterally loaded pile: a nonlinear finite-difference beam-column on
// p-y springs under a prescribed head deflection, in the plane (LLP2D) and
// in two lateral directions in space (LLP3D).
//
// Both run inside the parallel loops over piles.  They allocate nothing:
// every working array lives in the caller's PileWork (one per thread), the
// run is read through a const context, what they file of the group (its
// node tables, the p-y evaluation's words, its records) goes to its own
// rows (PileRows), messages go through the pile's sink, and the status word
// and KFAIL are the pile's own slots, merged by the caller after the loop.  Every call
// starts afresh from zero deflection; nothing is kept between calls.
//
// With soil movement the soil acts on the deflection relative to the soil,
// as a vector: the criteria take its size, |y - s| over the two directions
// in space and y - s with the movement's own sign in the plane; the
// reaction acts against it, along it, and the soil-movement term es·s of
// each direction goes on the right-hand side, for the criteria and the
// whole-pile user curves alike.
#pragma once

#include "core/sink.h"
#include "frame/context.h"
#include "pile/headaxes.h"
#include "pile/pile_state.h"
#include "pile/records.h"

namespace tolve {

/// The rows of one bending direction whose user curve holds its end moment
/// at their curvature, and what the steps of their rigidity keep from one
/// iteration to the next: the logarithm of the rigidity last given (x) and
/// of the one before (xp), the plain step last taken from xp (r), and how
/// much of this is known (0 nothing, 1 x, 2 all).
struct HoldSteps {
    bool any = false;  // some row held at the last update (on is then whole)
    RowFlag on;
    RowFlag known;
    RowVec x, xp, r;
    RowVec hi;      // the rigidity at which the row leaves its segment (EIUPPLAN's top)
    RowFlag how;    // how it is given: plain, widened, or leaving the segment
};

/// The working arrays of one pile solution, rows 1..207 (head row 4).
/// Direction index d: 0 bending in the pile's x-y plane (deflection along
/// local y, the only direction of the plane model), 1 along local z.
struct PileWork {
    RowVec y[2], yold[2];  // deflection, and of the previous iteration
    RowVec ei[2], ein[2];  // rigidity used, and recomputed from the latest deflection
    RowFlag flag[2];       // yield flags of the rigidity update
    HoldSteps hold[2];     // rows on a held end moment, and their steps
    RowVec w[2];           // lateral load on the right-hand side
    RowVec dl[2];          // distributed load by node (row = node + 3)
    RowVec sm[2];          // soil movement by node (row = node + 3)
    RowVec a[2], b[2], c[2];  // recursion coefficients
    RowVec p;              // axial force used in the equations
    RowVec es;             // soil secant modulus
    RowVec ydef;           // deflection handed to the p-y evaluation
    RowVec zero;           // no soil movement: the second movement component of the
                           // plane model, both components of the pile in space
    RowVec pm, psoil;      // soil-movement term and soil reaction of the p-y evaluation
    RowVec uax, nax;       // axial displacement and force along the pile
    // results after closure
    RowVec S[2], M[2], V[2], ps[2];
    RowVec sigma, mratio, sratio;
    RowVec gx, gy, gz;     // displacements in global axes
    RowVec res[4];         // resultants: deflection, moment, shear, soil reaction
    RowVec gyz;            // resultant of the global Y and Z displacements
    PileRecord rec;
    int iterations = 0;  // solutions made by the last call (by its last iteration)
    // the rigidity update's words when the run has no table of them per
    // group (formed afresh at every solve)
    EiPlan ei_plan{};
};

/// The head of a pile in the plane model, as LLP2D is given it.  Lengths
/// and forces are in the run's internal units (inches and pounds, or metres
/// and kilonewtons), rotations in radians.
struct PlaneHead {
    int g = 0;                 // pile group (a row of identical piles)
    double yt = 0.0;           // lateral head deflection, pile axes
    double theta = 0.0;        // head rotation, pile axes
    double Ph = 0.0;           // axial head force, already times the group's axial-load factor
    double uh = 0.0;           // axial head displacement: the secant Ph/uh of the
                               // equivalent-stiffness pass, and the records
    const double* T = nullptr;  // 3 by 3 transformation, column by column, of (axial,
                                // lateral, moment) at the head into cap axes (records)
    double cap_move = 0.0;      // the cap's horizontal movement, for the p-y evaluation
                                // at the cap's level (PyNodes::cap_move)
    const RowVec& uax;  // axial displacement along the pile, rows 4..n+4, and axial
    const RowVec& nax;  // force, from the axial head response
};

/// The head forces LLP2D returns, pile axes: all 0 whenever the solve ends
/// without closure or on a failure, and when it is called with a nonzero
/// status (it then returns at once).
struct PlaneHeadForces {
    double Vh = 0.0;  // lateral head force: the trapezoidal integral of the net soil reaction
    double Mh = 0.0;  // head moment, -EI·y'' at the head
};

/// Plane model: the pile's lateral response to the head movement h, and
/// its head forces.  On the results pass and the equivalent-stiffness pass
/// the group's records are filed into own.
PlaneHeadForces LLP2D(const RunContext& rc, PileRows& own, PileWork& wk, Sink& sink, int& kfail,
                      int& status, PilePass pass, const PlaneHead& h);

/// The head of a pile in space, as LLP3D is given it; units as PlaneHead's.
struct SpaceHead {
    int g = 0;                  // pile group (one pile)
    double yt = 0.0, zt = 0.0;  // head deflections along local y and z
    OfDirections slope;         // prescribed head slopes of the two bending directions
                                // (to_directions of the head rotations)
    double N = 0.0;             // axial head force, already times the group's axial-load factor
    double T = 0.0;             // head torque (carried into the records)
    const double* d6 = nullptr;  // the six head displacements in pile axes (the
                                 // equivalent-stiffness pass's secants, the records)
    const double* T6 = nullptr;  // 6 by 6 rotation from pile axes to global axes (records)
    double cap_move = 0.0;       // as PlaneHead's
    const RowVec& uax;  // axial displacement and force along the pile, as
    const RowVec& nax;  // PlaneHead's
};

/// The head forces LLP3D returns, pile axes: all 0 whenever the solve does
/// not produce them.
struct SpaceHeadForces {
    double Vy = 0.0, Vz = 0.0;  // head shears of the y and z directions
    double M1 = 0.0, M2 = 0.0;  // head moments of the y and z directions
    /// The head moments about the local y and z axes.
    AboutAxes moments() const { return to_axes({.y = M1, .z = M2}); }
};

/// Pile in space: the lateral response in both directions to the head
/// movement h, and its head forces; the passes file as LLP2D's.
SpaceHeadForces LLP3D(const RunContext& rc, PileRows& own, PileWork& wk, Sink& sink, int& kfail,
                      int& status, PilePass pass, const SpaceHead& h);

}  // namespace tolve
