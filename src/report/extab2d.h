// Per-pile extreme-value tables of a plane analysis, envelope or pushover
// point, read back from the pile result scratch file (pilescr.h).
//
// EXTAB2D writes one table per call to the output summary file (a row per
// pile group, then the smallest and largest value of every column with
// the pile group where it occurs) and its short form (headings and extreme
// rows) to the case summary scratch file; TOPTAB2D writes the six tables
// of one analysis with their titles.  EXTAB2DP writes the extreme rows of
// a pushover point, without rows per pile group, to the output summary
// file and, from print level 2, to the output results file.
//
// kind 1 global axes, 2 pile axes, 3 effects along the piles; what 1
// displacements (minima for kind 3), 2 reactions (maxima).  A scratch file
// that ends early or holds a field that is not a number ends the reading:
// the table closes over the complete groups read and the runtime file gets
// one warning naming the file.
#pragma once

#include "frame/context.h"
#include "report/outsel.h"

namespace tolve {

/// One extreme-value table of the plane model (kind, what: the analysis and the value).
void EXTAB2D(RunContext& rc, int kind, int what, int ngrp, const SelFlags& sel);
/// The six tables of one analysis with their titles.
void TOPTAB2D(RunContext& rc, int ngrp, const SelFlags& sel);
/// The extreme rows of a table of a pushover point.
void EXTAB2DP(RunContext& rc, int kind, int what, int ngrp, const SelFlags& sel, PrintLevel level);

}  // namespace tolve
