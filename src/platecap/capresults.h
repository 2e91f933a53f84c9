// Results of a converged load step of the plate model: displacements and
// reactions on the listing (CAPDISP); stress resultants at the Gauss points
// with their extremes on the listing, and the nodal displacements with the
// averaged resultants on the step-data file (CAPSTRS).
#pragma once

#include "frame/context.h"

namespace tolve {

/// Displacements ASDIS and reactions RCTVEC of the step, by node number,
/// on the listing `out` (the model's listing, or the unit where the driver
/// holds the tables of a step).
void CAPDISP(RunContext& rc, const ColArray<double, 1>& ASDIS, const ColArray<double, 1>& RCTVEC,
             const ColArray<int, 1>& FIXNOD, const ColArray<int, 2>& FIXCOD, io::Unit& out);

/// Stress resultants of every Gauss point from the stress-recovery records
/// (read from the start of their unit), their extremes, and the step-data
/// block of the step, on the listing `out` and the step data `steps`.  A
/// recovery record that cannot be read gives status 46 with its line on
/// the listing; records that the unit lost as they were written give
/// status 50 (kStatusWriteFailed), and nothing is read from them.
void CAPSTRS(RunContext& rc, const ColArray<double, 2>& XYNOD, const ColArray<double, 1>& ASDIS,
             const ColArray<int, 2>& ELNOD, const ColArray<int, 1>& NDLABL,
             const ColArray<int, 1>& ELLABL, ColArray<double, 2>& STRNOD, ColArray<double, 1>& WGTNOD,
             io::Unit& out, io::Unit& steps, int& irstat);

}  // namespace tolve
