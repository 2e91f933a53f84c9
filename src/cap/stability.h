// The stability of the cap and its piles together.  A pile under a large
// axial force can lose its own lateral stiffness at the head (its head
// moving against its load) and still stand, held by the other piles of
// the cap; and piles each stable with their heads held can together leave
// a cap they cannot hold (each of them swaying with the cap, their heads
// turning with it).  A state that the cap's iteration closes on is stable
// where the tangent of the cap's free freedoms, the piles' head stiffnesses
// assembled as the cap solvers assemble them with the prescribed freedoms
// held, is positive definite.
#pragma once

#include "frame/context.h"

namespace tolve {

/// Whether the tangent K (ndof 3 or 6, column by column) of a cap, in the
/// sense of the resistance (the force against the displacement), is
/// positive definite over the cap's free freedoms: all of them, or, with a
/// point of definition (its coordinates point, its flags: 0 a prescribed
/// displacement, otherwise a load), those the point loads, its prescribed
/// displacements held: no principal minor negative, each freedom scaled by
/// its own stiffness (for a symmetric tangent, positive definite; a
/// freedom of no stiffness and a tangent that misses by rounding pass).
bool cap_free_definite(int ndof, const double* K, const double* point, const int* flags);

/// Whether the cap and its piles hold the state at the displacements U
/// (ndof 3 or 6) that a load step closed on, its free freedoms as
/// cap_free_definite's.  Where no pile's head, free to turn, has lost its
/// lateral stiffness to its axial force (the lateral solves count it), the
/// piles' head stiffnesses are each positive and so is the cap's: it holds.
/// Otherwise each group's part of the tangent is formed by central
/// differences of its forces at the origin, in the sense of the
/// resistance, with steps beyond the noise of the piles' closure; where
/// their sum is not positive definite over the free freedoms, each group
/// in compression whose part has a negative principal minor is a cause
/// and is named with its axial head force ("PILE BUCKLED: LATERAL
/// STABILITY LOST UNDER AN AXIAL FORCE OF"), below the cap's warning, on
/// the runtime file and, where `report`, the results file, and the state
/// is not held.  A sum that fails without a cause is rounding.  The
/// evaluations leave no trace in the iteration; STATUS as FVEC's (not
/// held where it turns nonzero).
bool cap_holds(RunContext& rc, int ndof, const double* U, const double* point, const int* flags, bool report,
               int& STATUS);

}  // namespace tolve
