// Extreme-value tables of one three-dimensional pushover point, read back
// from the pile result scratch file: the smallest and largest value of
// every column over all pile groups with the pile group where it occurs
// (and, for the effects along the piles, the depth), without rows per pile
// group.
#pragma once

#include "frame/context.h"
#include "report/outsel.h"

namespace tolve {

/// kind 2: pile-top values in pile axes, what 1 displacements, 2 reactions;
/// kind 3: effects along the piles, what 1 minima, 2 maxima.  Output
/// summary file always; output results file when the level prints along the piles
/// (titles, headings and rows alike).  Only the effects tables read sel.
void PTOPSUM(RunContext& rc, int kind, int what, int ngrp, int idim, const SelFlags& sel,
             PrintLevel level);

}  // namespace tolve
