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
// evaluation of every row one by one, so the rigidities are the same to the
// last bit.
#pragma once

#include "frame/context.h"
#include "pile/pile_state.h"

namespace tolve {

/// Brings plan up to date for directions 0..nd-1 of group g under the axial
/// force P: the rows' words are formed again when the plan was formed for
/// another group, pile type, increment count, head or node distances, or
/// another epoch of the tables; the curves of each user set are chosen
/// again when P differs, bit for bit, from the force they were chosen for.
void EIPLAN(const RunContext& rc, int g, int nd, double P, EiPlan& plan);

/// Rewrites EI(i) and the yield flag F(i) for the rows i = 4..n+4 of group
/// g from the curvature of Y, with the plan that EIPLAN brought up to date
/// for the group and its axial force: dir 0 bending about local z
/// (moment-curvature set of SECIXZ, limit values about z), 1 about local y.
/// Where no rigidity can be formed at a row (no point data, zero divisors)
/// the row keeps the last rigidity formed in this call, or its own value
/// when there is none.  The flag is 1 where the section is past its
/// elastic limit: at or beyond the limit curvature of a given capacity or
/// of an elastic-plastic set, or at or beyond the end of a user curve's
/// first slope (on either side), with two curves interpolated, of either.
/// A user curve holds its end moment beyond an end of its curvature (its
/// last point at a positive curvature, its first at a negative one), as the
/// elastic-plastic form holds its limit moment.  A row is held where its
/// moment stays whatever its curvature: beyond such an end or on a segment
/// of one moment of either of two interpolated curves, past the limit of
/// an elastic-plastic set or of a given capacity.  When held is given and
/// any row is so held, held(i) is set to 1 at those rows and to 0 at every
/// other, and the call returns true; otherwise held is left alone and the
/// call returns false.  With top given, top(i) is set at the held rows to
/// the rigidity at which the row leaves its segment of one moment towards
/// zero curvature (the end moment over the end's curvature, the limit
/// moment over the limit curvature): the largest the row takes while it is
/// held there.  User curves of few points whose
/// curvatures rise strictly are evaluated over the rows at once (each row's
/// segment chosen by comparisons, the same operations as row by row); with
/// rows_at_once false every row is evaluated one by one, the reference the
/// rows at once agree with bit for bit.
bool EIUPPLAN(const RunContext& rc, const EiPlan& plan, int dir, RowVec& EI, const RowVec& Y,
              RowFlag& F, bool rows_at_once = true, RowFlag* held = nullptr, RowVec* top = nullptr);

/// Secant rigidity and yield flag of the computed nonlinear section of
/// moment-curvature set k at curvature phi (limit values at zero axial
/// force).  Returns false, leaving EI and F alone, when no rigidity can be
/// formed (a zero divisor).
bool EINLSEC(const RunContext& rc, int k, double phi, double& EI, int& F);

}  // namespace tolve
