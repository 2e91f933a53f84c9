// Placeholders of the result writers that the cap solvers call, until the
// result tables land.  Each only records its call (with the words it would
// read) in the cap solvers' call log.
#pragma once

#include "frame/context.h"
#include "report/envewr.h"

namespace tolve {

/// Per-pile results of one pushover point in the plane model.
void ENVEWR2DP(RunContext& rc);
/// Equivalent-stiffness tables (3D, 2D).
void EQSTFOUT(RunContext& rc);
void EQSTF2D(RunContext& rc);

}  // namespace tolve
