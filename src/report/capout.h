// Pile-cap results of one converged pushover point: its number and load
// factor, the equivalent concentrated load and the displacement of the cap
// at the origin, on the summary, the results report and the per-node file.
#pragma once

#include "frame/context.h"

namespace tolve {

/// idim 2: three components (FX, FY, MZ / UX, UY, RZ); otherwise six.
/// N is the point's loop number, fac its load factor; L and D hold the cap
/// loads and displacements at the origin in internal units.  Loads reach
/// the reports through CVKIP and the per-node file as stored; displacements
/// and rotations are never converted.
void CAPOUT(RunContext& rc, int idim, int N, double fac, const double* L, const double* D);

}  // namespace tolve
