// Pile arrangement and the P-FACTOR of closely spaced piles.
//
// Every individual pile of every group is laid out, and each pile's
// multiplier is the product over every other pile of a factor by spacing
// (relative to the width) and by position: side by side, leading, trailing
// or skewed with respect to the direction of movement.  A group's P-FACTOR
// is the mean of its piles' multipliers; its Y-FACTOR is 1.  Serial only.
#pragma once

#include "frame/context.h"

namespace tolve {

/// Movement along Y with the direction of the sign of d: writes PFAC, YFAC, GYCW.
void PILEARR1(RunContext& rc, double d);
/// Movement along Z with the direction of the sign of d: writes PFACZ, YFACZ, GYCW.
void PILEARR2(RunContext& rc, double d);

}  // namespace tolve
