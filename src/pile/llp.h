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
#include "pile/pile_state.h"
#include "pile/records.h"

namespace tolve {

/// The working arrays of one pile solution, rows 1..207 (head row 4).
/// Direction index d: 0 bending in the pile's x-y plane (deflection along
/// local y, the only direction of the plane model), 1 along local z.
struct PileWork {
    RowVec y[2], yold[2];  // deflection, and of the previous iteration
    RowVec ei[2], ein[2];  // rigidity used, and recomputed from the latest deflection
    RowFlag flag[2];       // yield flags of the rigidity update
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

/// Plane model.  g pile group; yt head deflection and theta head rotation
/// (pile axes); Ph axial head force (already times the group's axial-load
/// factor).  Returns the lateral head force Vh (the trapezoidal integral of
/// the net soil reaction) and the head moment Mh = -EI·y'' at the head.
/// uh axial head displacement; T the 3 by 3 transformation (column by
/// column) of (axial, lateral, moment) at the head into cap axes; uax, nax
/// the axial displacement and force along the pile from the axial head
/// response.  On the result pass (KSTAT 1) and the equivalent-stiffness
/// pass (KSTAT 2) the group's records are filed into own.
/// Vh and Mh are 0 whenever the solve ends without closure or on a failure,
/// and when it is called with a nonzero status (it then returns at once).
void LLP2D(const RunContext& rc, PileRows& own, PileWork& wk, Sink& sink, int& kfail, int g,
           double yt, double theta, double Ph, double& Vh, double& Mh, int& status, double uh,
           const double* T, const RowVec& uax, const RowVec& nax);

/// Pile in space.  yt, zt head deflections along local y and z; th1, th2
/// the prescribed head slopes of the two directions (th1 the negated
/// rotation about local z, th2 the rotation about local y); N axial head
/// force; T head torque (carried into the records).  Returns the head
/// shears Vy, Vz and the head moments M1, M2 of the two directions.  d6 the
/// six head displacements in pile axes and T6 the 6 by 6 rotation from pile
/// axes to global axes (for the records); uax, nax as for LLP2D.  The
/// outputs are 0 whenever the solve does not produce them.
void LLP3D(const RunContext& rc, PileRows& own, PileWork& wk, Sink& sink, int& kfail, int g,
           double yt, double th1, double zt, double th2, double N, double T, double& Vy, double& Vz,
           double& M1, double& M2, int& status, const double* d6, const double* T6,
           const RowVec& uax, const RowVec& nax);

}  // namespace tolve
