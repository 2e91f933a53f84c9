// Tables of a flexibility point and the heading of a pushover analysis.
#pragma once

#include "cap/caprole.h"
#include "frame/context.h"

namespace tolve {

/// After a loop of points of the kind given, for a flexibility loop only:
/// the load-displacement table and the flexibility table of point h from
/// the point scratch file (unit 12, two records per level), read from its
/// start; a level whose mark is not positive prints "NO
/// CONVERGENCE ON PILE CAP".  The tables end where the file ends; a file
/// that lost a write gives no table.  Leaves unit 12 closed and open12 = 0.
void PUSHTAB(RunContext& rc, CapRoleKind kind, int h, int NL, int IDIM, int n, int& open12);

/// Heading of an incremental (pushover) analysis.
void PUSHHD(RunContext& rc);

}  // namespace tolve
