#pragma once

#include "frame/context.h"

namespace tolve {

/// Writes the date-and-time block of the analysis on units 10, 14, 16, 18
/// and 32, from one reading of the local clock.
void RUNDATE(RunContext& rc);

}  // namespace tolve
