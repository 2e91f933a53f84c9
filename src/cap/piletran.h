// The four 6 by 6 matrices between the cap axes at the origin and the axes
// of one pile head (three-dimensional model), column by column.
#pragma once

#include "frame/workarrays.h"

namespace tolve {

/// For pile group IP:
///  TOFF   offset: cap displacements at the origin -> head displacements in
///         global axes (translation + rotation x head position);
///  TOFFT  its transpose: head forces in global axes -> forces at the origin;
///  TROT   rotation: global axes -> pile axes (two equal 3 by 3 blocks Q,
///         row i of Q being pile axis i in global components);
///  TROTT  its transpose: pile axes -> global axes.
/// Each argument is 36 doubles; all four are cleared and filled.
void PILETRAN(const WorkArrays& wk, int IP, double* TOFFT, double* TOFF, double* TROTT,
              double* TROT);

}  // namespace tolve
