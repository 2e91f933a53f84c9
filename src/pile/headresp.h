// Axial and torsional head response of one pile: interpolation in the
// group's pile-head curve, the force held at or dropped beyond the curve's
// ends, and the warning blocks of those cases.
#pragma once

#include "axial/axial.h"
#include "core/sink.h"
#include "frame/context.h"
#include "pile/pile_state.h"
#include "soil/pilerows.h"

namespace tolve {

/// Axial head force F of group g for the axial head displacement d[0] (the
/// first of the head displacements in pile axes), before the group's
/// axial-load factor: the head curve's, whether the variation of axial load
/// applies or not.  uax and nax (rows 1..207) are cleared and, when the
/// variation of axial load applies to a generated curve, receive the axial
/// displacement and the axial force (times the axial-load factor) along the
/// pile of the walk whose head force is F, which the beam-column carries
/// node by node.  A displacement beyond the curve writes one warning block to unit
/// 25 of the sink (the movement against the end it passed, "<" below the
/// first point, ">" beyond the last) and counts it in own.warn (bearing or pull-out), only with
/// warnings On.
/// status and kfail (4: no tip movement matched) are the pile's slots,
/// handed to the distribution, which works in aw (the caller's, one per
/// thread).  Three-dimensional model.
void AXRESP(const RunContext& rc, PileRows& own, Sink& sink, int& kfail, AxWork& aw, int g,
            double& F, const double* d, RowVec& uax, RowVec& nax, int& status,
            HeadWarnings warnings);
/// The same with the warning texts of the two-dimensional model.
void AXRESP2D(const RunContext& rc, PileRows& own, Sink& sink, int& kfail, AxWork& aw, int g,
              double& F, const double* d, RowVec& uax, RowVec& nax, int& status,
              HeadWarnings warnings);

/// Slope of group g's axial head curve: flag 0 the secant over the whole
/// curve, otherwise the segment ending at the first point (from the second
/// on) whose movement is not negative.  0 for a curve without a segment.
void AXSLOPE(const RunContext& rc, int g, int flag, double& slope);

/// Head torque T of group g for the twist d[3] from its torque-rotation
/// curve (three-dimensional model); a curve that starts at (0, 0) and goes
/// one way gives the other sign of twist the opposite torque.  With
/// warnings On, its warnings to unit 25, counted in own.warn.
void TORSRESP(const RunContext& rc, PileRows& own, Sink& sink, int g, double& T, const double* d,
              HeadWarnings warnings);

/// Slope of group g's torque-rotation curve, with the rule of AXSLOPE.
void TRSLOPE(const RunContext& rc, int g, int flag, double& slope);

}  // namespace tolve
