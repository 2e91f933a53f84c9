// Plot data file records of the axial and torsional load-transfer curves:
// per plot node of a pile, the nodal spring made of the side curves of the
// half increments above and below it (and, for the axial tip node, the tip
// curve).  Serial, after all load cases and combinations.
#pragma once

#include "frame/context.h"

namespace tolve {

/// Axial records (kind 2) of pile p on the plot data file.  status: 32 or
/// 33 from the tip checks of a driven pile in clay, 22 to 27 from the soil
/// lookups; on a nonzero status the records stop where it arose (a call
/// that starts with one stops at its first node with a curve).
void TZPLOT(RunContext& rc, int p, int& status);

/// Torsional records (kind 3) of pile p (three-dimensional runs): twist
/// and torque of the side curves at the increments' radii.  status: 22 to
/// 27 from the soil lookups, as for TZPLOT.
void TQPLOT(RunContext& rc, int p, int& status);

}  // namespace tolve
