// Read-back of the equivalent stiffness file written by the last solve.
#pragma once

#include "frame/context.h"

namespace tolve {

/// Reads the equivalent stiffness file (unit 23) into EQKP1, EQKAX, EQKTOR
/// (space model) and EQKNOD (node springs times their tributary lengths
/// h/2, h, ..., h/2; in space the larger of the two directions).  Returns
/// true when the file held the matrix block and every pile group's block;
/// false when it ended early (a solve that wrote no stiffness tables) or
/// lost a write (it is then not read), and then the arrays of the groups
/// not read keep their values.
bool EQSTFRD(RunContext& rc);

}  // namespace tolve
