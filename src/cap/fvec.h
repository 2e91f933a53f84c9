// The group force vector and the group stiffness: every pile's response to
// the cap displacements, run as parallel loops over the piles.
//
// Each loop uses a static schedule; every pile reads the run through a
// const context and writes its forces (or its matrix), its status, its
// failure code and its warning counts to its own slot, its messages to its
// own buffers and its filed values to its own rows (PileRows); after the
// loop the slots are combined in pile order, so the results and every file
// are the same whatever the thread count.
#pragma once

#include <cmath>

#include "core/sink.h"
#include "frame/context.h"
#include "soil/pilerows.h"

namespace tolve {

struct ThreadWork;

/// The magnitude of the horizontal movement, sqrt(U(2)^2 + U(3)^2), of the
/// displacements U (6, global axes; X vertical): the cap's horizontal
/// movement that the piles' soil at the cap's level takes.
inline double cap_movement(const double* U) { return std::sqrt(U[1] * U[1] + U[2] * U[2]); }

/// Forces F (6, global axes) that pile group IP exerts on the cap at its
/// head, for the head displacements V (6, global axes): axial and
/// torsional head responses, discretisation, the laterally loaded pile in
/// space, in the pass asked for and with the head warnings on or off.
/// cap_move: the magnitude of the cap's horizontal movement in the state
/// evaluated, for the soil at the cap's level (PyNodes::cap_move).
/// F = 0 when STATUS is nonzero after the lateral solve.  STATUS is never
/// cleared.  Per-pile code: it reads the run through rc and writes only own
/// (the rows of group IP), its thread's work tw, the sink, kfail and STATUS.
void PILERESP(const RunContext& rc, PileRows& own, ThreadWork& tw, Sink& sink, int& kfail, int IP,
              double* F, const double* V, double cap_move, int& STATUS, PilePass pass,
              HeadWarnings warnings);

/// Resultant at the origin of the forces of all piles on the cap for the
/// cap displacements U (three-dimensional model).  Every pile takes the
/// cap's horizontal movement as that of U, sqrt(U(2)^2 + U(3)^2).  After the loop STATUS
/// is the first nonzero pile status in pile order (kept when nonzero on
/// entry), KFAIL merges the piles' codes, messages are written in pile
/// order; F sums the piles whose evaluation ended with status 0.  Every
/// pile runs the pass asked for, with the head warnings on or off.
void FVEC(RunContext& rc, double* F, const double* U, int& STATUS, PilePass pass,
          HeadWarnings warnings);

/// The rotation that turns a point a metre away by the length l (in or m):
/// the difference step of the rotations that matches a translation's.
double over_a_metre(const RunContext& rc, double l);

/// Perturbation steps of the numerical tangents: dt for translations, dr
/// for rotations, from the last Newton increment DU (6), the iteration
/// number and the fixed-step flag; while the soil moves, no less than the
/// pile tolerance and it over a metre (CapState::TANSTEP).
void CAPSTEPS(const RunContext& rc, const double* DU, int ITER, int FLAG, double& dt,
              double& dr);

/// Numerical 6 by 6 head stiffness of pile IP (column by column) by
/// central differences of PILERESP at the head displacements W: thirteen
/// evaluations (unperturbed, +1..+6, -1..-6) of the head forces, without
/// head warnings, all at the cap's horizontal movement cap_move.
void PHSTIFF(const RunContext& rc, PileRows& own, ThreadWork& tw, Sink& sink, int& kfail, int IP,
             double* KH, const double* W, double cap_move, const double* DU, int ITER, int FLAG,
             int& STATUS);

/// Tangent K (6 by 6, column by column) of FVEC at U: every pile's head
/// stiffness carried to the origin, summed in pile order.
void STIFF(RunContext& rc, double* K, const double* U, const double* DU, int ITER, int FLAG,
           int& STATUS);

/// Two-dimensional group force vector: vertical force, horizontal force and
/// moment at the origin for the cap displacement U (u, v, theta), with the
/// sign of the applied load; pass and warnings as FVEC's, the cap's
/// horizontal movement |v|.
void FVEC2D(RunContext& rc, const double* U, double* F, int& STATUS, PilePass pass,
            HeadWarnings warnings);

/// The group force vector of the space (ndof 6, FVEC) or plane (ndof 3,
/// FVEC2D) model at U for a check that leaves no trace in the iteration (the
/// head forces only, without head warnings): the piles' messages are
/// dropped, their failure codes
/// go to kfail instead of KFAIL.  STATUS as FVEC's.
void group_forces_quiet(RunContext& rc, int ndof, const double* U, double* F, int& STATUS,
                        int& kfail);

}  // namespace tolve
