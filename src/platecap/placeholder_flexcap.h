// Placeholder of the plate model of a flexible cap, until it lands.
#pragma once

#include "frame/context.h"

namespace tolve {

/// The whole analysis of a flexible cap under the origin loads L (6).
/// Records its call only.
void FLEXCAP(RunContext& rc, const double* L);

}  // namespace tolve
