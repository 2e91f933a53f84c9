// Secant flexural rigidity of a pile from the curvature of its deflected
// shape and the bending behaviour of its sections.
//
// What a row takes its rigidity from depends only on its depth and the
// section and moment-curvature tables (the set of its section, the limit
// form's values) and, for user curves, on the axial force (the curves that
// bracket it).  A pile's iteration keeps these words per group (EiPlan,
// formed by EIPLAN once per solve and formed again only where what they
// were formed from changed) and evaluates only the curvature-dependent part
// at each iteration, with the same operations on the same operands as the
// fresh evaluation EIUPDIR, so the rigidities are the same to the last bit.
#pragma once

#include "frame/context.h"
#include "pile/pile_state.h"

namespace tolve {

/// Rewrites EI(i) and the yield flag F(i) for the rows i = 4..n+4 of group
/// g from the curvature of Y: dir 0 bending about local z (moment-curvature
/// set of SECIXZ, limit values about z), 1 about local y.  P is the axial
/// force that selects and interpolates the user curves.  Where no rigidity
/// can be formed at a row (no point data, zero divisors) the row keeps the
/// last rigidity formed in this call, or its own value when there is none.
/// Forms every word afresh and evaluates the rows one by one.
void EIUPDIR(const RunContext& rc, int g, int dir, double P, RowVec& EI, const RowVec& Y,
             RowFlag& F);

/// Brings plan up to date for directions 0..nd-1 of group g under the axial
/// force P: the rows' words are formed again when the plan was formed for
/// another group, pile type, increment count, head or node distances, or
/// another epoch of the tables; the curves of each user set are chosen
/// again when P differs, bit for bit, from the force they were chosen for.
void EIPLAN(const RunContext& rc, int g, int nd, double P, EiPlan& plan);

/// EIUPDIR of direction dir from a plan that EIPLAN brought up to date for
/// the same group and axial force.  User curves of few points whose
/// curvatures rise strictly are evaluated over the rows at once (each
/// row's segment chosen by comparisons, the same operations as row by row).
void EIUPPLAN(const RunContext& rc, const EiPlan& plan, int dir, RowVec& EI, const RowVec& Y,
              RowFlag& F);

/// Secant rigidity and yield flag of the computed nonlinear section of
/// moment-curvature set k at curvature phi (limit values at zero axial
/// force).  Returns false, leaving EI and F alone, when no rigidity can be
/// formed (a zero divisor).
bool EINLSEC(const RunContext& rc, int k, double phi, double& EI, int& F);

}  // namespace tolve
