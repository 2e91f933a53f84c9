// Group factors of closely spaced piles in force for the direction of the
// cap's movement, the passive resistance of an embedded cap, and two
// numerical cap tangents: the whole group's with its factors (which the
// space solver takes in place of the group stiffness) and the passive
// resistance's (added to it).
// All run on the caller's thread; their force evaluations are parallel
// loops of their own.
#pragma once

#include "frame/context.h"

namespace tolve {

/// Brings PFAC and YFAC of every group to the direction of the cap
/// displacements U where they carry every pile head along them (else of
/// the loads P, or Y and Z alike under a twist), or of the predefined
/// movement, blending the factors along Y and along Z.
void GRPFACT(RunContext& rc, const double* U, const double* P, int ITER, int TORSONLY);

/// Central differences of the group force vector with the group factors
/// re-evaluated at every perturbed state.  Twelve evaluations; ends early
/// when STATUS becomes nonzero.
void STIFNUMG(RunContext& rc, double* KG, const double* U, const double* DU, const double* P,
              int ITER, int FLAG, int TORSONLY, int& STATUS);

/// Passive force FC (6) of the embedded cap at the origin for the cap
/// displacements U: the group force vector is evaluated first (it leaves
/// the cap-level soil values of every pile at U), then averaged and spread
/// over the embedded height of the cap.
void CAPPASS(RunContext& rc, double* FC, const double* U, int& STATUS);

/// CAPPASS with, when KC is given, the passive force's secant stiffness
/// (6 by 6, column by column, FC = KC U): the resultant and its moment held
/// and divided by the horizontal movement |U(2)| + |U(3)| between which
/// they are shared.  KC is zero where the cap does not move sideways.
void cap_passive_secant(RunContext& rc, double* FC, double* KC, const double* U, int& STATUS);
/// The same from the cap-level soil words that the last group force vector
/// left (the mean ground depth and passive pressure of the pile groups),
/// without evaluating the piles or recording the cap's movement.
void cap_passive_force(const RunContext& rc, double* FC, double* KC, const double* U);

/// Central differences of CAPPASS; each perturbed state is preceded by the
/// group force vector there.  Ends early when STATUS becomes nonzero.
void STIFNUMP(RunContext& rc, double* KC, const double* U, const double* DU, int ITER, int FLAG,
              int& STATUS);

}  // namespace tolve
