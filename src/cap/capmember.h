// The cap's own member: the entry after the last pile group, a vertical
// member from the cap top down through the cap thickness with lateral soil
// springs only.  Its discretisation, its response in space and in the
// plane, its force vector at the origin and its numerical tangent.  Every
// routine here runs on the caller's thread, never inside a loop over piles.
//
// A status word handed in is never cleared: a failure found earlier stays.
#pragma once

#include "core/run_status.h"
#include "frame/context.h"

namespace tolve {

/// Checks, before the first analysis, what the cap member needs of the
/// input: its increments within 1..200 when the springs are used.  A fault
/// writes its message to the output results file and the runtime file and
/// sets irstat to 38.
void CAPCHK(RunContext& rc, int& irstat);

/// Increments, node depths and layer node ranges of the member; IRSTAT 3
/// when it reaches below the deepest layer (38 for increments outside
/// 1..200).
void PILEDIV2(RunContext& rc, int& IRSTAT);

/// Soil springs in two lateral directions: head deflection Y and rotation
/// RZ (direction y), Z and RY (direction z) in member axes; the lateral
/// forces and moments at the member head and, when S is given, the sums of
/// the member's secant stiffness S = (sum L E, sum L E t, sum L a E,
/// sum L a E t) over the nodes from the head down (t a node's distance
/// below the head, L and a its tributary length and arm).  False, the
/// outputs untouched, on a failure.
bool PYSEC3(RunContext& rc, double Y, double RZ, double Z, double RY, double& FY, double& FZ,
            double& MZ, double& MY, int& IRSTAT, double* S = nullptr);
/// The same in one direction: lateral force P and moment M (and S).
void PYSEC2(RunContext& rc, double Y, double R, double& P, double& M, int& IRSTAT,
            double* S = nullptr);
/// Two-dimensional member: forces F (3) at the origin for the cap
/// displacement U (3), in the sign of FVEC2D's result; F = 0 on a failure.
void PILERSP1(RunContext& rc, double* F, const double* U, int& IRSTAT);

/// The member's forces at the origin (sign of FVEC) for the cap
/// displacements U.
void FVECS(RunContext& rc, double* F, const double* U, int& IRSTAT);
/// The same with, when K is given, the member's secant stiffness at the
/// origin (6 by 6, column by column, in the sign of F): the node moduli of
/// its soil springs held, F = K U exactly.
void cap_member_secant(RunContext& rc, double* F, double* K, const double* U, int& IRSTAT);
/// The plane model's counterpart of PILERSP1 with its secant stiffness K
/// (3 by 3, F = K U).
void cap_member_secant2(RunContext& rc, double* F, double* K, const double* U, int& IRSTAT);
/// Its 6 by 6 tangent by central differences, each perturbed state
/// preceded by the group force vector there.  U is perturbed during the
/// call and restored bit for bit.  Ends early when IRSTAT becomes nonzero.
void STIFNUMS(RunContext& rc, double* K, double* U, const double* D, int ITER, int FLAG,
              int& IRSTAT);
/// Adjusts the difference steps HT, HR to the last increment D.
void PERTSTEP(const double* D, double& HT, double& HR, int FLAG, int ITER);

}  // namespace tolve
