// Pile-head stiffness of one pile by a chain of beam-column elements on the
// node springs read back from the equivalent stiffness file, condensed from
// the tip up and joined to the cap by the head's connection.
#pragma once

#include "core/sink.h"
#include "frame/context.h"

namespace tolve {

/// Plane model: K (3 by 3, column by column; axial, transverse, rotation in
/// pile axes) of pile group p, with the axial force of the pile in every
/// element when KAXLD is 1.  The trace (pile line, axial stiffness, node
/// springs) goes to unit 29 of the sink.  K(1,1) is the axial head stiffness.
void PILEST2(const RunContext& rc, Sink& sink, int p, int KAXLD, double* K);

/// Space model: K (6 by 6; displacements along and rotations about the pile
/// axes x, y, z).  K(1,1) and K(4,4) are the axial and torsional head
/// stiffnesses.
void PILEST3(const RunContext& rc, Sink& sink, int p, int KAXLD, double* K);

/// The head connection on one bending plane of the n by n head matrix K:
/// rotation degree t, transverse degree r; a free head (or a spring S of
/// exactly 0) frees the rotation, a spring puts S in series with it, a
/// fixed head leaves it turning with the cap.  A rotation term that leaves no
/// stiffness to divide by (exactly 0) drops the rotation's row and column.
void head_connection(double* K, int n, int t, int r, HeadConnection code, double S);

}  // namespace tolve
