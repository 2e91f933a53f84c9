// The output data of one pile group, gathered on the calling thread before
// the group's output region of a result writer.
#pragma once

#include "frame/context.h"
#include "report/report_state.h"

namespace tolve {

/// Gathers pile group g's data from the arrays of the extreme (0 the
/// current analysis, 1 the minimum envelope, 2 the maximum envelope): its
/// last node position n + 4, increment length, user axial curve, the
/// pile-top sets (idim 2: 3 + 3 + the stress; otherwise 6 + 6 + the
/// stress, the pile-axes set closed by the stress of the global set) and
/// the node table at positions 4..n + 4.
void gather_pile(const RunContext& rc, int idim, int extreme, int g, PileOut& p);

/// The pile group's eight records of the pile result scratch file on unit
/// u: the four pile-top records (reactions and stress in report force
/// units) and the node extremes.
void pile_scratch_records(RunContext& rc, io::Unit& u, const PileOut& p, int idim);

/// 1 when every pile group 1..ngrp has a user axial load-settlement curve
/// (also when there is none), otherwise -1.
int user_curve_indicator(const RunContext& rc, int ngrp);

}  // namespace tolve
