// Cap flexibility estimation: the opening of each degree-of-freedom point
// and, after the last one, the flexibility and stiffness matrices per load
// level with their report.
#pragma once

#include "frame/context.h"

namespace tolve {

/// Opens flexibility point d (1..ncomp): its heading on the results,
/// summary and per-node result files.  When |F0(d)| is below 1.0E-12 the
/// point is skipped (skipped = 1): the skip message, two completion lines
/// per level and, per level, a unit-vector record on the flexibility
/// scratch file (unit 11) and a placeholder line on the per-node file.
void CAPFLXDF(RunContext& rc, int d, int IDIM, int NL, int ncomp, const double* F0, int& skipped);

/// When kprint is set: the heading and units table of the stiffness
/// estimation, then per load level the flexibility matrix gathered from the
/// flexibility scratch file (diagonal only when kuncpl is set), inverted into
/// the cap stiffness matrix and printed.  A component whose own record entry
/// is exactly 1.0 (a unit-vector record, or a record the file lacks) is
/// named as not estimated.  A singular flexibility matrix prints zeros with
/// the warning of a zero determinant.  levels is 1-based (L(1..NL)).
/// Nothing is printed when a write of the scratch file failed.
void CAPSTFRS(RunContext& rc, bool kprint, bool kuncpl, int NL, int ncomp, int ld,
              const double* levels);

}  // namespace tolve
