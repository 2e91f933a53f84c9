// Placeholders of the result writers that the cap solvers call, until the
// result tables land.  Each only records its call (with the words it would
// read) in the cap solvers' call log.
#pragma once

#include "frame/context.h"
#include "report/envewr.h"
#include "report/eqstf.h"

namespace tolve {

/// Per-pile results of one pushover point in the plane model.
void ENVEWR2DP(RunContext& rc);

}  // namespace tolve
