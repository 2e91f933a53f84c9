// Secant flexural rigidity of a pile from the curvature of its deflected
// shape and the bending behaviour of its sections.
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
void EIUPDIR(const RunContext& rc, int g, int dir, double P, RowVec& EI, const RowVec& Y,
             RowFlag& F);

/// Secant rigidity and yield flag of the computed nonlinear section of
/// moment-curvature set k at curvature phi (limit values at zero axial
/// force).  Returns false, leaving EI and F alone, when no rigidity can be
/// formed (a zero divisor).
bool EINLSEC(const RunContext& rc, int k, double phi, double& EI, int& F);

}  // namespace tolve
