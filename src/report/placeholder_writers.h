// Placeholders of the result writers that the cap solvers call, until the
// result tables land.  Each only records its call (with the words it would
// read) in the cap solvers' call log.
#pragma once

#include "frame/context.h"
#include "report/envewr.h"
#include "report/envewr2d.h"

namespace tolve {

/// Per-pile results of one pushover point (3D).
void ENVEWRP(RunContext& rc);
/// Cap table of one pushover point: NF factors, point IP at factor FAC,
/// final loads L and displacements D at the origin (6 in 3D, 3 in 2D).
void CAPOUT(RunContext& rc, int NF, int IDIM, int IP, double FAC, const double* L,
            const double* D);
/// Equivalent-stiffness tables (3D, 2D).
void EQSTFOUT(RunContext& rc);
void EQSTF2D(RunContext& rc);

}  // namespace tolve
