// Point of definition of a load case: the loads and displacements that the
// case prescribes at a point, in the vectors the cap solvers work with.
#pragma once

#include "frame/context.h"

namespace tolve {

/// The point-of-definition vectors of load case `lc`, in the cap degree of
/// freedom order, times the case's scale factor: the loads at the point
/// moved to the origin (ORG), the loads at the point (PLD), the prescribed
/// displacements (PDS), the point's coordinates (PXY: X, Y, Z, 0, 0, 0) and
/// the flags per degree of freedom (FLG: 0 displacement given, 1 load
/// given).  The four real vectors are cleared first; for LCSPEC 0 nothing
/// more is done and the flags keep what they held.  In the plane model the
/// moment stays in slot 6 of ORG, PDS and FLG (the caller moves it to 3)
/// and is in slot 3 of PLD.
void PTDEFLC(const RunContext& rc, int lc, double* ORG, double* PLD, double* PDS, double* PXY,
             int* FLG);
/// The three-dimensional part of PTDEFLC, without the scale factor.
void PTDEF3D(const RunContext& rc, int lc, double* ORG, double* PLD, double* PDS, double* PXY,
             int* FLG);

}  // namespace tolve
