// Division of one pile into its increments: node distances along the pile
// and node depths, the node range of every soil layer, and the check that
// the pile stays within the soil profile.
#pragma once

#include "core/sink.h"
#include "frame/context.h"
#include "soil/pilerows.h"

namespace tolve {

/// Sets the increment length INCLEN of every pile type.  Serial: call once
/// after the section table is filled and before any loop over piles.
void PILEPREP(RunContext& rc);

/// Discretises the pile of group g of the three-dimensional model (head
/// coordinate GXCOR) into own's node tables.  A pile reaching below the deepest layer (generated
/// p-y curves only), or a pile type whose increments are outside 1..200 or
/// whose length is not positive, writes its fatal lines to units 16 and 10
/// of the sink and sets status to 3.  Otherwise status is not changed.
void PILEDIV(const RunContext& rc, PileRows& own, Sink& sink, int g, int& status);
/// The same for the two-dimensional model (head coordinate GHEAD, status 13).
void PILEDIV2D(const RunContext& rc, PileRows& own, Sink& sink, int g, int& status);

}  // namespace tolve
