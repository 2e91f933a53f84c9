// Node extremes of one pile: for each of the 29 per-node quantities the
// smallest and the largest value over the pile's nodes with the depth below
// the head where it first occurs, appended as records 5 to 8 of the pile
// group's entry in the pile result scratch file (pilescr.h).
#pragma once

#include "frame/context.h"
#include "report/report_state.h"

namespace tolve {

/// Writes the four extreme records of pile group p (positions 4..last,
/// increment h) to unit 13, which the caller holds open.  Quantities 9 to
/// 23 in report force units, depths in feet or metres.  A pile without
/// nodes (last below 4) gets records of zeros at depth 0, so the readers
/// always find eight records per group.
void NODEXTR(RunContext& rc, int p, int last, double h, const PileNodeTable& table);
/// The same with the model dimension before h (not read).
void NODEXTR(RunContext& rc, int p, int last, int idim, double h, const PileNodeTable& table);

/// Which of the 29 quantities group g's pile carries: all, but a pile on a
/// user load-settlement curve computes no axial displacement along it,
/// and so neither quantity 1 nor the displacements in global axes (5 to
/// 8), which its own tables leave out.  The summaries take each extreme
/// over the piles that carry the quantity.
void pile_carries(const RunContext& rc, int g, bool carried[29]);

/// Group g's extremes over its nodes (side 1 the minima, 2 the maxima) as
/// NODEXTR last wrote them, whole (the records keep five digits); null
/// for a group outside the tables.
const double* pile_extreme_keys(const RunContext& rc, int g, int side);

/// The extremes and their depths without writing (stored units): what
/// NODEXTR writes before the force conversion.
void node_extremes(int last, double h, const PileNodeTable& table, double vmin[29],
                   double vmax[29], double dmin[29], double dmax[29]);

}  // namespace tolve
