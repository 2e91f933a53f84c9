// The case summary scratch file (unit 30, record 26 of the file-name list):
// a short summary of every load case, combination and envelope collected
// while the run proceeds and appended to the output summary file at its
// end.  The run frame opens it empty at the start of the run and copies it
// at the end; the writers only append lines.
#pragma once

#include "frame/context.h"

namespace tolve {

/// Heading of the load cases (comb 0) or of the load combinations.
void casesum_phase(RunContext& rc, int comb);
/// Line of load case n (comb 0) or of combination n, before its results.
void casesum_case(RunContext& rc, int comb, int n);

}  // namespace tolve
