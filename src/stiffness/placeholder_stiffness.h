// Placeholders of the cap stiffness estimation and the pushover analysis
// (headings, point tables, flexibility and stiffness results, equivalent
// stiffness matrix) with their real signatures, until that subsystem lands.
// They keep only what the analysis loops need to run: the skip decision of
// a flexibility degree of freedom, the scratch-file closes, the factor of
// the target iteration and the read-back of the equivalent stiffness file.
#pragma once

#include "frame/context.h"

namespace tolve {

/// Heading of a pile-cap stiffness estimation (method 0 load levels, 1 target).
void CAPSTFHD(RunContext& rc, int method, int idim);
/// Title of flexibility degree of freedom j; skip = 1 when its base load is
/// below 1E-12 in magnitude (the degree of freedom is then not analysed).
void CAPFLXDF(RunContext& rc, int kind, int j, int idim, int npts, int ncomp, const double* base,
              int& skip);
/// Flexibility and stiffness results from the flexibility scratch file
/// (unit 11) when kres is 1; closes the file then.
void CAPSTFRS(RunContext& rc, int kres, int klay, int npts, int ncomp, int six,
              const double* stlev);
/// Heading of an incremental (pushover) analysis.
void PUSHHD(RunContext& rc);
/// Table of a flexibility loop from the point scratch file (unit 12); does
/// nothing unless kpoint is 2; closes the file and clears the open flag.
void PUSHTAB(RunContext& rc, int kpoint, int loop, int npts, int idim, int ncomp, int& kpntopn);
/// Next load factor of the target-deflection iteration into TGFACT.
void TARGFAC(RunContext& rc);
/// Reads the equivalent stiffness file (unit 23) back into EQKP1, EQKAX,
/// EQKTOR, EQKNOD; stops quietly where the file ends.
void EQSTFRD(RunContext& rc);
/// Equivalent stiffness matrix of the group at the origin (3 x 3 or 6 x 6,
/// column by column) into K.
void CAPTSTF(RunContext& rc, int& status, int kax, int nlev, int npoint, double level,
             const double* loads, const double* disp, double* K);

}  // namespace tolve
