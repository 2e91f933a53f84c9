// Per-pile summary tables of one three-dimensional analysis or envelope,
// read back from the pile result scratch file: one row per pile group for
// the pile-top displacements and reactions in global and pile axes, the
// pile-top stress and the extreme effects along every pile, each table
// closed by the smallest and largest value of every column and the pile
// group where it occurs.  The titles, headings and closing rows also go to
// the case summary scratch file.
#pragma once

#include "frame/context.h"
#include "report/outsel.h"

namespace tolve {

/// All seven tables with their system titles, on the output summary file
/// (unit 18) and the case summary scratch file (unit 30).
void SUMTABS(RunContext& rc, int ngrp, const SelFlags& sel);

/// One table: S 1 global axes, 2 pile axes, 3 effects along the piles; Q 1
/// displacements (minima for S 3), 2 reactions (maxima), 3 the stress.
void PILESUM(RunContext& rc, int S, int Q, int ngrp, const SelFlags& sel);

/// The heading line of the summary's pile-top columns (force, length and
/// rotation labels as the unit labels give them), also the displacement
/// heading of a pushover point's extreme-value tables: which 1
/// displacements in global axes, 2 reactions in global axes, 3
/// displacements in pile axes, 4 reactions in pile axes.  lead is the text
/// before the titles.
void top_titles(RunContext& rc, io::Unit& u, int which, const char* lead);

}  // namespace tolve
