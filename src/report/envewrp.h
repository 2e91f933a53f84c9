// Pile results of one converged pushover point in the three-dimensional
// model: the per-node file's pile blocks, the pile result scratch file, the
// extreme-value tables of the point and the plastic hinges along the piles.
#pragma once

#include "frame/context.h"

namespace tolve {

/// The pile results of the converged pushover point in hand.
void ENVEWRP(RunContext& rc);

}  // namespace tolve
