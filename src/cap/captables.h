// Writers shared by the two cap solvers' outcomes: the closely-spaced
// reduction factors in force, the results pass, the equivalent stiffness
// matrix, the value lines of the cap tables.
#pragma once

#include "cap/caprole.h"
#include "frame/context.h"

namespace tolve {

/// "REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS" on the results,
/// summary and per-node result files (nothing when the option is off).
void cap_group_factors(RunContext& rc, bool twod);

/// A result pass (results or equivalent stiffness) of the analysis of the
/// role at the final displacements: the pile result scratch file open
/// around the group force vector.  False when the run status is then
/// nonzero.
bool cap_results_pass(RunContext& rc, const CapRole& role, PilePass pass, const double* U,
                      bool twod, int& IRSTAT);

/// "* EQV. STIFFNESS MATRIX AT ORIGIN *" and the n rows of K (n by n,
/// column by column) on the equivalent stiffness file.
void cap_eqv_matrix(RunContext& rc, const double* K, int n);

/// lead blanks, then the values with width w and d significant digits,
/// and the end of the line.
void cap_values(io::Unit& u, int lead, int w, int d, const double* v, int n);
/// The per-node result file's line: values of width 18 with 8 digits, each
/// followed by 5 blanks.
void cap_values14(io::Unit& u, const double* v, int n);

}  // namespace tolve
